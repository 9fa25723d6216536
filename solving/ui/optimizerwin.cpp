#include "solving/ui/optimizerwin.h"

#include "frame/paths.h"
#include "frame/programcontext.h"
#include "frame/taskprotocolmodel.h"
#include "frame/ui/accessibility.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "kit/numtext.h"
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

OptimizerWindow::OptimizerWindow(const ProgramContext &context, TaskProtocolModel &protocol,
                                 const QString &solveNowTaskCode, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_context(context), m_protocol(protocol), m_solveNowTaskCode(solveNowTaskCode)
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
    modeTitle = label("Label0");
    batchCaption = label("Label0_1");
    oneTaskCaption = label("Label0_2");
    // The two radios form the choice of mode, named by its title for
    // assistive tools.
    modeChoice = new QWidget(this);
    modeChoice->setObjectName(QStringLiteral("modeChoice"));
    modeChoice->setGeometry(200, 75, 220, 24);
    batchRadio = new QRadioButton(modeChoice);
    oneTaskRadio = new QRadioButton(modeChoice);
    batchRadio->setChecked(true);
    modeNextButton = button("BNext1");
    codeLabel = label("Label1");
    codeEdit = new QLineEdit(this);
    codeEdit->setObjectName(QStringLiteral("MaskEdit1_3"));
    codeEdit->setMaxLength(6);
    codeEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]{0,6}")), codeEdit));
    codeEdit->resize(80, 22);
    connect(codeEdit, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = codeEdit->cursorPosition();
        codeEdit->setText(t.toUpper());
        codeEdit->setCursorPosition(pos);
    });
    codeNextButton = button("BNext2");
    parametersTitle = label("LOPRM");
    parameterCaption1 = label("LOPT1");
    parameterCaption2 = label("LOPT2");
    parameterCaption3 = label("LOPT3");
    parameterCaption4 = label("LOPT4");
    const int maxLen[4] = {4, 5, 2, 6};
    QLineEdit **fields[4] = {&parameterEdit1, &parameterEdit2, &parameterEdit3, &parameterEdit4};
    for (int i = 0; i < 4; ++i) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("ME%1").arg(i + 1));
        e->setMaxLength(maxLen[i]);
        e->resize(70, 22);
        e->installEventFilter(this);
        *fields[i] = e;
    }
    parametersNextButton = button("BNext3");
    startButton = button("BStart");
    resetButton = button("BReset");
    endButton = button("BEnd");
    startLine = label("Label_Start");
    stageLine1 = label("Label2");
    stageLine2 = label("Label3");
    stageLine3 = label("Label4");
    stageLine4 = label("Label5");
    stageLine5 = label("Label6");
    stageLine6 = label("Label7");
    endLine = label("Label_End");
    errorLine = label("Label8");
    QFont bold = startLine->font();
    bold.setBold(true);
    startLine->setFont(bold);
    endLine->setFont(bold);
    setColour(stageLine6, kMaroon);
    setColour(errorLine, kRed);
    // The progress lines show only once the parameters were accepted and moved
    // to the top right, so they take the middle of the window. The line of a
    // solved variant and the error line are long: they wrap.
    stageLine4->setWordWrap(true);
    errorLine->setWordWrap(true);
    int y = 96;
    for (QLabel *l : {startLine, stageLine1, stageLine2, stageLine3, stageLine4, stageLine5, stageLine6, endLine}) {
        const int h = l == stageLine4 ? 34 : 18;
        l->setGeometry(10, y, 594, h);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        y += h + 2;
    }
    errorLine->setGeometry(10, y + 4, 594, 384 - (y + 4));
    errorLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    errorLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    modeNextButton->move(262, 150);
    codeNextButton->move(262, 160);
    parametersNextButton->move(262, 176);
    startButton->move(150, 392);
    resetButton->move(262, 392);
    endButton->move(374, 392);

    // Keyboard, mouse and assistive tools all change the checked state.
    connect(batchRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            BatchMode = 1;
    });
    connect(oneTaskRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            BatchMode = 0;
    });
    connect(modeNextButton, &QPushButton::clicked, this, &OptimizerWindow::chooseMode);
    connect(codeNextButton, &QPushButton::clicked, this, &OptimizerWindow::takeTaskCode);
    connect(parametersNextButton, &QPushButton::clicked, this, &OptimizerWindow::takeParameters);
    connect(startButton, &QPushButton::clicked, this, &OptimizerWindow::startRun);
    connect(resetButton, &QPushButton::clicked, this, &OptimizerWindow::reset);
    connect(endButton, &QPushButton::clicked, this, &QWidget::close);

    m_run = new BackgroundOptimizationRun(this);
    connect(m_run, &BackgroundOptimizationRun::runStarted, this, [this] { startButton->setText(m_context.text(765)); });
    connect(m_run, &BackgroundOptimizationRun::lineShown, this,
            [this](int line, const QString &text) { lineLabel(RunLine(line))->setText(text); });
    connect(m_run, &BackgroundOptimizationRun::runFinished, this, &OptimizerWindow::runFinished);

    // Activation: captions, placement, identity lines, defaults, visibility.
    const ProgramContext &st = m_context;
    setCaptions();
    placeEntryStage();
    centreLabel(modeTitle, 311, 60);
    centreLabel(batchCaption, 240, 100);
    centreLabel(oneTaskCaption, 363, 100);
    batchRadio->move(240 - 8 - modeChoice->x(), 80 - modeChoice->y());
    oneTaskRadio->move(363 - 8 - modeChoice->x(), 80 - modeChoice->y());
    // "Info." on the original platform: the file Info, its name in any case.
    const QString infoName = findFileNoCase(st.path(QStringLiteral("System")), QStringLiteral("Info"));
    SystemInfoLines = readSystemInfoLines(st.path(QStringLiteral("System/") + (infoName.isEmpty() ? QStringLiteral("Info") : infoName)),
                                          defaultSystemInfoLines(st.text(1000), st.text(1001)));
    const QChar sep = st.decimalSeparator();
    parameterEdit1->setText(QStringLiteral("0") + sep + QStringLiteral("9"));
    parameterEdit2->setText(QStringLiteral("0") + sep + QStringLiteral("001"));
    parameterEdit3->setText(QStringLiteral("5"));
    parameterEdit4->setText(QStringLiteral("3000"));
    BatchMode = 1;
    for (QWidget *w : std::initializer_list<QWidget *>{codeEdit, codeLabel, startButton, resetButton, endButton, codeNextButton, parametersNextButton,
                                                       parametersTitle, parameterCaption1, parameterCaption2, parameterCaption3, parameterCaption4, parameterEdit1, parameterEdit2, parameterEdit3, parameterEdit4})
        w->hide();
    clearProgress();
    errorLine->clear();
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
    const ProgramContext &st = m_context;
    setWindowTitle(st.text(376));
    modeTitle->setText(st.text(129) + QStringLiteral(":"));
    batchCaption->setText(st.text(647));
    oneTaskCaption->setText(st.text(268));
    nameChoice(modeChoice, st.text(129));
    nameByCaption(batchCaption, batchRadio);
    nameByCaption(oneTaskCaption, oneTaskRadio);
    for (QPushButton *b : {modeNextButton, codeNextButton, parametersNextButton})
        b->setText(st.text(161));
    startButton->setText(st.text(0).trimmed());
    resetButton->setText(st.text(806));
    endButton->setText(st.text(150));
    RunMessagePrefix = st.text(221);
}

// The entry-stage captions, colours and places of the code prompt and the
// parameter labels (also what the reset gives back).
void OptimizerWindow::placeEntryStage()
{
    const ProgramContext &st = m_context;
    const QString orWord = st.text(1).trimmed();
    codeLabel->setText(st.text(86) + QStringLiteral(":"));
    setColourDefault(codeLabel);
    codeLabel->move(154, 120);
    codeEdit->move(labelWidth(codeLabel) + 169, 116);
    parametersTitle->setText(st.text(77) + QStringLiteral(":"));
    setColourDefault(parametersTitle);
    centreLabel(parametersTitle, 311, 41);
    parameterCaption1->setText(st.text(578) + QStringLiteral(" (>=0,1 ") + orWord + QStringLiteral(" <1,0)"));
    parameterCaption2->setText(st.text(285) + QStringLiteral(" (>=0,001 ") + orWord + QStringLiteral(" <=0,1)"));
    parameterCaption3->setText(st.text(322) + QStringLiteral(" (>=1)"));
    parameterCaption4->setText(st.text(331) + QStringLiteral(" (>=10)"));
    for (int i = 0; i < 4; ++i) {
        QLabel *l = optionAt(i);
        setColourDefault(l);
        l->move(64, kOptionY[i]);
        fieldAt(i)->move(labelWidth(l) + 79, kOptionY[i] - 3);
    }
    // The entries are named by their captions for assistive tools.
    codeLabel->setBuddy(codeEdit);
    for (int i = 0; i < 4; ++i)
        optionAt(i)->setBuddy(fieldAt(i));
    nameFieldsByCaptions(this);
}

void OptimizerWindow::centreLabel(QLabel *label, int centreX, int y)
{
    const int w = labelWidth(label);
    label->move(int(std::nearbyint(centreX - w / 2.0)), y);
}

QLineEdit *OptimizerWindow::fieldAt(int i) const
{
    QLineEdit *const f[4] = {parameterEdit1, parameterEdit2, parameterEdit3, parameterEdit4};
    return f[i];
}

QLabel *OptimizerWindow::optionAt(int i) const
{
    QLabel *const l[4] = {parameterCaption1, parameterCaption2, parameterCaption3, parameterCaption4};
    return l[i];
}

void OptimizerWindow::clearProgress()
{
    for (QLabel *l : {stageLine1, stageLine2, stageLine3, stageLine4, stageLine5, stageLine6, endLine})
        l->clear();
}

void OptimizerWindow::showParameterStage()
{
    for (QWidget *w : std::initializer_list<QWidget *>{parametersTitle, parameterCaption1, parameterCaption2, parameterCaption3, parameterCaption4, parameterEdit1, parameterEdit2, parameterEdit3, parameterEdit4, parametersNextButton})
        w->show();
    parameterEdit1->setFocus();
    m_stage = Stage::Parameters;
}

void OptimizerWindow::chooseMode()
{
    for (QWidget *w : std::initializer_list<QWidget *>{modeNextButton, modeTitle, batchCaption, oneTaskCaption, batchRadio, oneTaskRadio,
                                                        modeChoice})
        w->hide();
    if (BatchMode == 0) {
        RunTaskCount = 1;
        codeEdit->show();
        codeLabel->show();
        codeNextButton->show();
        codeEdit->setFocus();
        m_stage = Stage::CodeEntry;
        return;
    }
    codeEdit->hide();
    codeLabel->hide();
    codeNextButton->hide();
    const ProgramContext &st = m_context;
    RunFileNames = findFiles(st.path(QStringLiteral("Solving")), QStringLiteral("ye_??????_in.dat"));
    RunTaskCount = qint32(RunFileNames.size());
    if (RunTaskCount == 0) {
        errorLine->setText(st.text(18) + QStringLiteral(". ") + st.text(740) + QStringLiteral("."));
        endButton->show();
        m_stage = Stage::NoInput;
        return;
    }
    showParameterStage();
}

bool OptimizerWindow::takeTaskCode()
{
    const ProgramContext &st = m_context;
    RunTaskCode = m_solveNowTaskCode.isEmpty() ? codeEdit->text() : m_solveNowTaskCode;
    codeEdit->hide();
    codeLabel->setText(st.text(980).trimmed() + QStringLiteral(" - \"") + RunTaskCode + QStringLiteral("\"."));
    setColour(codeLabel, kGreen);
    labelWidth(codeLabel);
    codeLabel->move(10, 16);
    codeNextButton->hide();
    // The run finds the input whatever the case of its name's letters; so does this test.
    const bool there = isSafeTaskCode(RunTaskCode)
                       && !findFileNoCase(st.path(QStringLiteral("Solving")),
                                          QStringLiteral("ye_") + RunTaskCode + QStringLiteral("_in.dat"))
                               .isEmpty();
    if (!there) {
        errorLine->setText(st.text(18) + QStringLiteral(". ") + st.text(738) + QStringLiteral(" \"ye_") + RunTaskCode
                        + QStringLiteral("_in.dat\"."));
        endButton->show();
        m_stage = Stage::NoInput;
        return false;
    }
    showParameterStage();
    return true;
}

bool OptimizerWindow::takeParameters()
{
    const ProgramContext &st = m_context;
    const QString texts[4] = {parameterEdit1->text(), parameterEdit2->text(), parameterEdit3->text(), parameterEdit4->text()};
    const SchemeFieldCheck c = checkSchemeFields(texts, st.decimalSeparator(), Parameters);
    if (c.field >= 0) {
        if (c.parsed)
            showWarning(this, st.text(c.messageText) + QStringLiteral("."));
        fieldAt(c.field)->setFocus();
        return false;
    }
    const QChar sep = st.decimalSeparator();
    for (QWidget *w : std::initializer_list<QWidget *>{parameterEdit1, parameterEdit2, parameterEdit3, parameterEdit4, parametersNextButton})
        w->hide();
    parametersTitle->setText(st.text(657) + QStringLiteral(":"));
    parameterCaption1->setText(st.shortText(51) + QStringLiteral(" = ") + numtext::formatFixed(Parameters.RelaxationCoefficient, 2, sep));
    parameterCaption2->setText(st.shortText(29) + QStringLiteral(" = ") + numtext::formatFixed(Parameters.StopCriterion, 3, sep));
    parameterCaption3->setText(st.shortText(27) + QStringLiteral(" = ") + numtext::formatInt(Parameters.CheckSparseness));
    parameterCaption4->setText(st.shortText(31) + QStringLiteral(" = ") + numtext::formatInt(Parameters.IterationLimit));
    setColour(parametersTitle, kBlue);
    labelWidth(parametersTitle);
    parametersTitle->move(396, 5);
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
    startButton->show();
    startButton->setFocus();
    resetButton->setVisible(BatchMode == 0);
    endButton->show();
    m_stage = Stage::Ready;
    return true;
}

void OptimizerWindow::reset()
{
    if (m_running)
        return;
    const ProgramContext &st = m_context;
    placeEntryStage();
    codeEdit->show();
    codeEdit->setFocus();
    codeLabel->show();
    codeNextButton->show();
    for (QWidget *w : std::initializer_list<QWidget *>{parametersTitle, parameterCaption1, parameterCaption2, parameterCaption3, parameterCaption4})
        w->hide();
    clearProgress();
    errorLine->clear();
    startLine->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{startButton, resetButton, endButton})
        w->hide();
    startButton->setText(st.text(0).trimmed());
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
            if (!schemeKeyAccepted(ke->text().at(0), field < 2, m_context.decimalSeparator()))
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
    case RunLine::Start: return startLine;
    case RunLine::Stage1: return stageLine1;
    case RunLine::Stage2: return stageLine2;
    case RunLine::Stage3: return stageLine3;
    case RunLine::Stage4: return stageLine4;
    case RunLine::Stage5: return stageLine5;
    case RunLine::Stage6: return stageLine6;
    case RunLine::Error: return errorLine;
    case RunLine::End: return endLine;
    }
    return errorLine;
}

bool OptimizerWindow::startRun()
{
    if (m_running)
        return false;
    const ProgramContext &st = m_context;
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
    const ProgramContext &st = m_context;
    startButton->setText(st.text(0).trimmed());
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
    oneTaskRadio->setChecked(true);
    chooseMode();
    if (!takeTaskCode() || !takeParameters())
        return; // the step's message stands; only endButton is of use now
    // Only a run that went through closes the window and loads the result.
    connect(this, &OptimizerWindow::runEnded, this, [this, code](bool ok) {
        if (ok)
            loadAutoRunResult(code);
    }, Qt::SingleShotConnection);
    startRun();
}

void OptimizerWindow::loadAutoRunResult(const QString &code)
{
    const ProgramContext &st = m_context;
    const ResultImportContext ctx = currentImportContext(st.ProgramDir, st.LanguageSuffix, &st.Shell);
    close();
    QList<TaskProtocolRecord> records = m_protocol.records();
    const ImportOutcome out = importResultAfterRun(ctx, records, code);
    if (out.status == ImportStatus::Loaded)
        m_protocol.replace(std::move(records));
    if (out.status == ImportStatus::Failed)
        showError(mainWindow(), st.text(1260) + QStringLiteral(" \"") + code + QStringLiteral("\": ") + out.message);
}
