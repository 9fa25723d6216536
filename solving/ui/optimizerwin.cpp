#include "solving/ui/optimizerwin.h"

#include "dbsi/numtext.h"
#include "frame/paths.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "solving/backgroundrun.h"
#include "solving/optimizationrun.h"
#include "solving/resultimport.h"
#include "solving/ui/schemeentry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
const QColor kGreen(0, 128, 0);
const QColor kBlue(0, 0, 255);
const QColor kMaroon(128, 0, 0);
const QColor kRed(255, 0, 0);

void setColour(QLabel *label, const QColor &c)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, c);
    label->setPalette(p);
}

void setColourDefault(QLabel *label)
{
    label->setPalette(QPalette());
}

int labelWidth(QLabel *label)
{
    label->adjustSize();
    return label->width();
}

const int kOptionY[4] = {72, 96, 120, 144};
} // namespace

OptimizerWindow::OptimizerWindow(const QString &solveNowTaskCode, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_solveNowTaskCode(solveNowTaskCode)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(614, 428);

    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto button = [this](const char *name) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->resize(90, 25);
        b->setAutoDefault(true); // Enter presses the focused button
        return b;
    };
    Label0 = label("Label0");
    Label0_1 = label("Label0_1");
    Label0_2 = label("Label0_2");
    RB1 = new QRadioButton(this);
    RB2 = new QRadioButton(this);
    RB1->setChecked(true);
    BNext1 = button("BNext1");
    Label1 = label("Label1");
    MaskEdit1_3 = new QLineEdit(this);
    MaskEdit1_3->setObjectName(QStringLiteral("MaskEdit1_3"));
    MaskEdit1_3->setMaxLength(6);
    MaskEdit1_3->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]{0,6}")), MaskEdit1_3));
    MaskEdit1_3->resize(80, 22);
    connect(MaskEdit1_3, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = MaskEdit1_3->cursorPosition();
        MaskEdit1_3->setText(t.toUpper());
        MaskEdit1_3->setCursorPosition(pos);
    });
    BNext2 = button("BNext2");
    LOPRM = label("LOPRM");
    LOPT1 = label("LOPT1");
    LOPT2 = label("LOPT2");
    LOPT3 = label("LOPT3");
    LOPT4 = label("LOPT4");
    const int maxLen[4] = {4, 5, 2, 6};
    QLineEdit **fields[4] = {&ME1, &ME2, &ME3, &ME4};
    for (int i = 0; i < 4; ++i) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("ME%1").arg(i + 1));
        e->setMaxLength(maxLen[i]);
        e->resize(70, 22);
        e->installEventFilter(this);
        *fields[i] = e;
    }
    BNext3 = button("BNext3");
    BStart = button("BStart");
    BReset = button("BReset");
    BEnd = button("BEnd");
    Label_Start = label("Label_Start");
    Label2 = label("Label2");
    Label3 = label("Label3");
    Label4 = label("Label4");
    Label5 = label("Label5");
    Label6 = label("Label6");
    Label7 = label("Label7");
    Label_End = label("Label_End");
    Label8 = label("Label8");
    QFont bold = Label_Start->font();
    bold.setBold(true);
    Label_Start->setFont(bold);
    Label_End->setFont(bold);
    setColour(Label7, kMaroon);
    setColour(Label8, kRed);
    // The progress lines show only once the parameters were accepted and moved
    // to the top right, so they take the middle of the window. The line of a
    // solved variant and the error line are long: they wrap.
    Label5->setWordWrap(true);
    Label8->setWordWrap(true);
    int y = 96;
    for (QLabel *l : {Label_Start, Label2, Label3, Label4, Label5, Label6, Label7, Label_End}) {
        const int h = l == Label5 ? 34 : 18;
        l->setGeometry(10, y, 594, h);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        y += h + 2;
    }
    Label8->setGeometry(10, y + 4, 594, 384 - (y + 4));
    Label8->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label8->setAttribute(Qt::WA_TransparentForMouseEvents);
    BNext1->move(262, 150);
    BNext2->move(262, 160);
    BNext3->move(262, 176);
    BStart->move(150, 392);
    BReset->move(262, 392);
    BEnd->move(374, 392);

    connect(RB1, &QRadioButton::clicked, this, [this] {
        RB1->setChecked(true);
        BatchMode = 1;
    });
    connect(RB2, &QRadioButton::clicked, this, [this] {
        RB2->setChecked(true);
        BatchMode = 0;
    });
    connect(BNext1, &QPushButton::clicked, this, &OptimizerWindow::Next1);
    connect(BNext2, &QPushButton::clicked, this, &OptimizerWindow::Next2);
    connect(BNext3, &QPushButton::clicked, this, &OptimizerWindow::Next3);
    connect(BStart, &QPushButton::clicked, this, &OptimizerWindow::Main);
    connect(BReset, &QPushButton::clicked, this, &OptimizerWindow::BResetClick);
    connect(BEnd, &QPushButton::clicked, this, &QWidget::close);

    m_run = new BackgroundOptimizationRun(this);
    connect(m_run, &BackgroundOptimizationRun::runStarted, this, [this] { BStart->setText(appState().text(765)); });
    connect(m_run, &BackgroundOptimizationRun::lineShown, this,
            [this](int line, const QString &text) { lineLabel(RunLine(line))->setText(text); });
    connect(m_run, &BackgroundOptimizationRun::runFinished, this, &OptimizerWindow::runFinished);

    // Activation: captions, placement, identity lines, defaults, visibility.
    const AppState &st = appState();
    setCaptions();
    placeEntryStage();
    centreLabel(Label0, 311, 60);
    centreLabel(Label0_1, 240, 100);
    centreLabel(Label0_2, 363, 100);
    RB1->move(240 - 8, 80);
    RB2->move(363 - 8, 80);
    // "Info." on the original platform: the file Info, its name in any case.
    const QString infoName = findFileNoCase(st.path(QStringLiteral("System")), QStringLiteral("Info"));
    SystemInfoLines = readSystemInfoLines(st.path(QStringLiteral("System/") + (infoName.isEmpty() ? QStringLiteral("Info") : infoName)),
                                          defaultSystemInfoLines(st.text(1000), st.text(1001)));
    const QChar sep = st.decimalSeparator();
    ME1->setText(QStringLiteral("0") + sep + QStringLiteral("9"));
    ME2->setText(QStringLiteral("0") + sep + QStringLiteral("001"));
    ME3->setText(QStringLiteral("5"));
    ME4->setText(QStringLiteral("3000"));
    BatchMode = 1;
    for (QWidget *w : std::initializer_list<QWidget *>{MaskEdit1_3, Label1, BStart, BReset, BEnd, BNext2, BNext3,
                                                       LOPRM, LOPT1, LOPT2, LOPT3, LOPT4, ME1, ME2, ME3, ME4})
        w->hide();
    clearProgress();
    Label8->clear();
    m_stage = Stage::ModeChoice;

    // The automatic run starts once the window is shown.
    if (!m_solveNowTaskCode.isEmpty())
        QTimer::singleShot(0, this, &OptimizerWindow::autoRun);
}

OptimizerWindow::~OptimizerWindow()
{
    if (m_running)
        qApp->removeEventFilter(this);
    delete m_run;
}

void OptimizerWindow::setCaptions()
{
    const AppState &st = appState();
    setWindowTitle(st.text(376));
    Label0->setText(st.text(129) + QStringLiteral(":"));
    Label0_1->setText(st.text(647));
    Label0_2->setText(st.text(268));
    for (QPushButton *b : {BNext1, BNext2, BNext3})
        b->setText(st.text(161));
    BStart->setText(st.text(0).trimmed());
    BReset->setText(st.text(806));
    BEnd->setText(st.text(150));
    RunMessagePrefix = st.text(221);
}

// The entry-stage captions, colours and places of the code prompt and the
// parameter labels (also what the reset gives back).
void OptimizerWindow::placeEntryStage()
{
    const AppState &st = appState();
    const QString orWord = st.text(1).trimmed();
    Label1->setText(st.text(86) + QStringLiteral(":"));
    setColourDefault(Label1);
    Label1->move(154, 120);
    MaskEdit1_3->move(labelWidth(Label1) + 169, 116);
    LOPRM->setText(st.text(77) + QStringLiteral(":"));
    setColourDefault(LOPRM);
    centreLabel(LOPRM, 311, 41);
    LOPT1->setText(st.text(578) + QStringLiteral(" (>=0,1 ") + orWord + QStringLiteral(" <1,0)"));
    LOPT2->setText(st.text(285) + QStringLiteral(" (>=0,001 ") + orWord + QStringLiteral(" <=0,1)"));
    LOPT3->setText(st.text(322) + QStringLiteral(" (>=1)"));
    LOPT4->setText(st.text(331) + QStringLiteral(" (>=10)"));
    for (int i = 0; i < 4; ++i) {
        QLabel *l = optionAt(i);
        setColourDefault(l);
        l->move(64, kOptionY[i]);
        fieldAt(i)->move(labelWidth(l) + 79, kOptionY[i] - 3);
    }
}

void OptimizerWindow::centreLabel(QLabel *label, int centreX, int y)
{
    const int w = labelWidth(label);
    label->move(int(std::nearbyint(centreX - w / 2.0)), y);
}

QLineEdit *OptimizerWindow::fieldAt(int i) const
{
    QLineEdit *const f[4] = {ME1, ME2, ME3, ME4};
    return f[i];
}

QLabel *OptimizerWindow::optionAt(int i) const
{
    QLabel *const l[4] = {LOPT1, LOPT2, LOPT3, LOPT4};
    return l[i];
}

void OptimizerWindow::clearProgress()
{
    for (QLabel *l : {Label2, Label3, Label4, Label5, Label6, Label7, Label_End})
        l->clear();
}

void OptimizerWindow::showParameterStage()
{
    for (QWidget *w : std::initializer_list<QWidget *>{LOPRM, LOPT1, LOPT2, LOPT3, LOPT4, ME1, ME2, ME3, ME4, BNext3})
        w->show();
    ME1->setFocus();
    m_stage = Stage::Parameters;
}

void OptimizerWindow::Next1()
{
    for (QWidget *w : std::initializer_list<QWidget *>{BNext1, Label0, Label0_1, Label0_2, RB1, RB2})
        w->hide();
    if (BatchMode == 0) {
        RunTaskCount = 1;
        MaskEdit1_3->show();
        Label1->show();
        BNext2->show();
        MaskEdit1_3->setFocus();
        m_stage = Stage::CodeEntry;
        return;
    }
    MaskEdit1_3->hide();
    Label1->hide();
    BNext2->hide();
    const AppState &st = appState();
    RunFileNames = findFiles(st.path(QStringLiteral("Solving")), QStringLiteral("ye_??????_in.dat"));
    RunTaskCount = qint32(RunFileNames.size());
    if (RunTaskCount == 0) {
        Label8->setText(st.text(18) + QStringLiteral(". ") + st.text(740) + QStringLiteral("."));
        BEnd->show();
        m_stage = Stage::NoInput;
        return;
    }
    showParameterStage();
}

bool OptimizerWindow::Next2()
{
    const AppState &st = appState();
    RunTaskCode = m_solveNowTaskCode.isEmpty() ? MaskEdit1_3->text() : m_solveNowTaskCode;
    MaskEdit1_3->hide();
    Label1->setText(st.text(980).trimmed() + QStringLiteral(" - \"") + RunTaskCode + QStringLiteral("\"."));
    setColour(Label1, kGreen);
    labelWidth(Label1);
    Label1->move(10, 16);
    BNext2->hide();
    // The run finds the input whatever the case of its name's letters; so does this test.
    const bool there = isSafeTaskCode(RunTaskCode)
                       && !findFileNoCase(st.path(QStringLiteral("Solving")),
                                          QStringLiteral("ye_") + RunTaskCode + QStringLiteral("_in.dat"))
                               .isEmpty();
    if (!there) {
        Label8->setText(st.text(18) + QStringLiteral(". ") + st.text(738) + QStringLiteral(" \"ye_") + RunTaskCode
                        + QStringLiteral("_in.dat\"."));
        BEnd->show();
        m_stage = Stage::NoInput;
        return false;
    }
    showParameterStage();
    return true;
}

bool OptimizerWindow::Next3()
{
    const AppState &st = appState();
    const QString texts[4] = {ME1->text(), ME2->text(), ME3->text(), ME4->text()};
    const SchemeFieldCheck c = checkSchemeFields(texts, st.decimalSeparator(), Parameters);
    if (c.field >= 0) {
        if (c.parsed)
            showWarning(this, st.text(c.messageText) + QStringLiteral("."));
        fieldAt(c.field)->setFocus();
        return false;
    }
    const QChar sep = st.decimalSeparator();
    for (QWidget *w : std::initializer_list<QWidget *>{ME1, ME2, ME3, ME4, BNext3})
        w->hide();
    LOPRM->setText(st.text(657) + QStringLiteral(":"));
    LOPT1->setText(st.shortText(51) + QStringLiteral(" = ") + numtext::formatFixed(Parameters.RelaxationCoefficient, 2, sep));
    LOPT2->setText(st.shortText(29) + QStringLiteral(" = ") + numtext::formatFixed(Parameters.StopCriterion, 3, sep));
    LOPT3->setText(st.shortText(27) + QStringLiteral(" = ") + numtext::formatInt(Parameters.CheckSparseness));
    LOPT4->setText(st.shortText(31) + QStringLiteral(" = ") + numtext::formatInt(Parameters.IterationLimit));
    setColour(LOPRM, kBlue);
    labelWidth(LOPRM);
    LOPRM->move(396, 5);
    const int y[4] = {23, 39, 55, 71};
    // A long value (an iteration limit of six digits) is moved in so that it
    // is not cut at the window's edge.
    int widest = 0;
    for (int i = 0; i < 4; ++i)
        widest = std::max(widest, labelWidth(optionAt(i)));
    const int x = std::min(538, width() - 2 - widest);
    for (int i = 0; i < 4; ++i) {
        setColour(optionAt(i), kBlue);
        optionAt(i)->move(x, y[i]);
    }
    BStart->show();
    BStart->setFocus();
    BReset->setVisible(BatchMode == 0);
    BEnd->show();
    m_stage = Stage::Ready;
    return true;
}

void OptimizerWindow::BResetClick()
{
    if (m_running)
        return;
    const AppState &st = appState();
    placeEntryStage();
    MaskEdit1_3->show();
    MaskEdit1_3->setFocus();
    Label1->show();
    BNext2->show();
    for (QWidget *w : std::initializer_list<QWidget *>{LOPRM, LOPT1, LOPT2, LOPT3, LOPT4})
        w->hide();
    clearProgress();
    Label8->clear();
    Label_Start->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{BStart, BReset, BEnd})
        w->hide();
    BStart->setText(st.text(0).trimmed());
    m_stage = Stage::CodeEntry;
}

namespace {
bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}
} // namespace

bool OptimizerWindow::eventFilter(QObject *watched, QEvent *event)
{
    // While the run is on, the window is painted but takes no input.
    if (m_running && isUserInput(event->type()) && watched->isWidgetType()
        && (watched == this || isAncestorOf(static_cast<QWidget *>(watched))))
        return true;
    if (event->type() == QEvent::KeyPress) {
        int field = -1;
        for (int i = 0; i < 4; ++i)
            if (watched == fieldAt(i))
                field = i;
        if (field >= 0) {
            auto *ke = static_cast<QKeyEvent *>(event);
            const int key = ke->key();
            if (key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Tab || key == Qt::Key_Backtab
                || ke->text().isEmpty())
                return QWidget::eventFilter(watched, event);
            if (!schemeKeyAccepted(ke->text().at(0), field < 2, appState().decimalSeparator()))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OptimizerWindow::closeEvent(QCloseEvent *event)
{
    if (m_running) {
        event->ignore();
        return;
    }
    event->accept();
}

QLabel *OptimizerWindow::lineLabel(RunLine line) const
{
    switch (line) {
    case RunLine::Start: return Label_Start;
    case RunLine::Stage1: return Label2;
    case RunLine::Stage2: return Label3;
    case RunLine::Stage3: return Label4;
    case RunLine::Stage4: return Label5;
    case RunLine::Stage5: return Label6;
    case RunLine::Stage6: return Label7;
    case RunLine::Error: return Label8;
    case RunLine::End: return Label_End;
    }
    return Label8;
}

bool OptimizerWindow::Main()
{
    if (m_running)
        return false;
    const AppState &st = appState();
    OptimizationRunSettings settings;
    settings.ProgramDir = st.ProgramDir;
    settings.Shell = &st.Shell;
    settings.DecimalSeparator = st.decimalSeparator();
    settings.BatchMode = BatchMode != 0;
    settings.RunFileNames = RunFileNames;
    settings.RunTaskCode = RunTaskCode;
    settings.Scheme = Parameters;
    settings.SystemInfoLines = SystemInfoLines;
    settings.RunMessagePrefix = RunMessagePrefix;
    settings.Threads = RunThreads;
    settings.Now = RunClock;
    if (!m_run->start(settings))
        return false;
    m_running = true;
    m_stageBeforeRun = m_stage;
    m_stage = Stage::Running;
    qApp->installEventFilter(this);
    setCursor(Qt::BusyCursor);
    return true;
}

void OptimizerWindow::runFinished(const QList<TaskOutcome> &outcomes)
{
    const AppState &st = appState();
    BStart->setText(st.text(0).trimmed());
    m_running = false;
    m_stage = m_stageBeforeRun;
    qApp->removeEventFilter(this);
    unsetCursor();
    // A task that could not be read or whose result could not be written is
    // reported in a box as well: the line keeps only the last message.
    QStringList fileErrors;
    for (const TaskOutcome &o : outcomes)
        if (o.Kind == TaskOutcomeKind::NotRead || !o.ResultWritten)
            fileErrors << o.Message;
    if (!fileErrors.isEmpty())
        showError(this, fileErrors.join(QLatin1Char('\n')));
    emit runEnded(fileErrors.isEmpty() && !outcomes.isEmpty());
}

void OptimizerWindow::autoRun()
{
    const QString code = m_solveNowTaskCode;
    BatchMode = 0;
    RB2->setChecked(true);
    Next1();
    if (!Next2() || !Next3())
        return; // the step's message stands; only BEnd is of use now
    // Only a run that went through closes the window and loads the result.
    connect(this, &OptimizerWindow::runEnded, this, [this, code](bool ok) {
        if (ok)
            loadAutoRunResult(code);
    }, Qt::SingleShotConnection);
    Main();
}

void OptimizerWindow::loadAutoRunResult(const QString &code)
{
    AppState &st = appState();
    const ResultImportContext ctx = currentImportContext(st.ProgramDir, st.LanguageSuffix, &st.Shell);
    close();
    const ImportOutcome out = importResultAfterRun(ctx, st.TaskProtocol, code);
    if (out.status == ImportStatus::Failed)
        showError(mainWindow(), st.text(1260) + QStringLiteral(" \"") + code + QStringLiteral("\": ") + out.message);
}
