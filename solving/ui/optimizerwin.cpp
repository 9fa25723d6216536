/*
 * A fixed-size dialog that leads through the steps of an optimisation run: the choice between the
 * batch mode and one task, the task code (one task only), and four numeric parameters, then the
 * start. Each step hides the widgets of the one before, moves to a new Stage and makes its forward
 * button the default. The run itself goes to a BackgroundOptimizationRun, whose signals write the
 * progress lines. While it is on, an application-wide event filter swallows input to the window
 * and closing is refused. Built with a task code, the window goes through the same steps by itself
 * and, after a successful run, imports the result.
 */
#include "solving/ui/optimizerwin.h"

#include "frame/paths.h"
#include "frame/programcontext.h"
#include "frame/taskprotocolmodel.h"
#include "frame/ui/accessibility.h"
#include "frame/ui/buttonwidth.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "kit/numtext.h"
#include "kit/ui/keyrulefield.h"
#include "solving/backgroundrun.h"
#include "solving/optimizationrun.h"
#include "solving/resultimport.h"
#include "solving/ui/schemeentry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
// Green marks the accepted task code, blue the accepted parameters, maroon the sixth progress line
// and red the error line.
const QColor kGreen(0, 128, 0);
const QColor kBlue(0, 0, 255);
const QColor kMaroon(128, 0, 0);
const QColor kRed(255, 0, 0);

// Only the WindowText role of a palette copy is changed, so the label's other colours stay.
void setColour(QLabel *label, const QColor &c)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, c);
    label->setPalette(p);
}

void setColourDefault(QLabel *label)
{
    // A default-constructed palette undoes the colour that setColour gave.
    label->setPalette(QPalette());
}

int labelWidth(QLabel *label)
{
    // The label is fitted to its text first; some callers use this only for that refit, after the
    // text changed.
    label->adjustSize();
    return label->width();
}

// The rows of the four parameter captions in the entry stage; their edits sit 3 pixels higher.
const int kOptionY[4] = {72, 96, 120, 144};
// The buttons stand centred on this column, the least wide as designed.
const int kButtonCentreX = 307;
// The narrowest a button may be; kButtonGap is the space between the three bottom buttons.
const int kButtonWidth = 90;
const int kButtonGap = 22;

} // namespace

OptimizerWindow::OptimizerWindow(const ProgramContext &context, TaskProtocolModel &protocol,
                                 const QString &solveNowTaskCode, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_context(context), m_protocol(protocol), m_solveNowTaskCode(solveNowTaskCode)
{
    // Closing deletes the window, which is why closeEvent refuses while a run is on.
    setAttribute(Qt::WA_DeleteOnClose);
    // Widgets below are placed in absolute pixels of this size, for example the error line down to
    // 384 and the bottom buttons at 392.
    setFixedSize(614, 428);

    auto label = [this] { return new QLabel(this); };
    auto button = [this] {
        auto *b = new QPushButton(this);
        b->resize(90, 25);
        // Auto-default, so enterStage's setDefault decides which button Enter presses.
        b->setAutoDefault(true); // Enter presses the focused button
        return b;
    };
    m_modeTitle = label();
    m_batchCaption = label();
    m_oneTaskCaption = label();
    // The two radios form the choice of mode, named by its title for
    // assistive tools.
    m_modeChoice = new QWidget(this);
    m_modeChoice->setGeometry(200, 75, 220, 24);
    m_batchRadio = new QRadioButton(m_modeChoice);
    m_oneTaskRadio = new QRadioButton(m_modeChoice);
    m_batchRadio->setChecked(true);
    m_modeNextButton = button();
    m_codeLabel = label();
    m_codeEdit = new QLineEdit(this);
    // Six characters, the length of the six wildcard characters in the batch file pattern.
    m_codeEdit->setMaxLength(6);
    setFieldKeyRule(m_codeEdit, latinCodeKeyAccepted, kCodeForm);
    m_codeEdit->resize(80, 22);
    m_codeNextButton = button();
    m_parametersTitle = label();
    for (QLabel *&caption : m_parameterCaptions)
        caption = label();
    // One per parameter in the order relaxation coefficient, stop criterion, check sparseness,
    // iteration limit; the defaults "0,9", "0,001", "5" and "3000" fit.
    const int maxLen[4] = {4, 5, 2, 6};
    for (int i = 0; i < 4; ++i) {
        auto *e = new QLineEdit(this);
        e->setMaxLength(maxLen[i]);
        e->resize(70, 22);
        // The first two fields take a decimal separator and group separators; the last two are
        // whole numbers.
        const bool real = i < 2;
        setFieldKeyRule(
            e,
            [this, real](const FieldKeyState &, QChar ch) {
                return schemeKeyAccepted(ch, real, m_context.decimalSeparator());
            },
            real ? numberForm(m_context.decimalSeparator(), m_context.GroupSeparator) : numberForm());
        m_parameterEdits[i] = e;
    }
    m_parametersNextButton = button();
    m_startButton = button();
    m_resetButton = button();
    m_endButton = button();
    for (QLabel *&line : m_runLines)
        line = label();
    QLabel *const startLine = runLine(RunLine::Start), *const endLine = runLine(RunLine::End);
    QLabel *const errorLine = runLine(RunLine::Error), *const solvedLine = runLine(RunLine::Stage4);
    QFont bold = startLine->font();
    bold.setBold(true);
    startLine->setFont(bold);
    endLine->setFont(bold);
    setColour(runLine(RunLine::Stage6), kMaroon);
    setColour(errorLine, kRed);
    // The progress lines show only once the parameters were accepted and moved
    // to the top right, so they take the middle of the window. The line of a
    // solved variant and the error line are long: they wrap.
    solvedLine->setWordWrap(true);
    errorLine->setWordWrap(true);
    // Lines stack from y 96, 18 pixels each (34 for the wrapping solved line) plus a gap of 2; the
    // error line is left out here and fills what remains.
    int y = 96;
    for (QLabel *l : m_runLines) {
        if (l == errorLine)
            continue;
        const int h = l == solvedLine ? 34 : 18;
        l->setGeometry(10, y, 594, h);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The progress lines lie over the entry widgets' area, so they must let clicks through to
        // them.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        y += h + 2;
    }
    // The error line starts 4 pixels below the last progress line and ends at 384, just above the
    // bottom buttons.
    errorLine->setGeometry(10, y + 4, 594, 384 - (y + 4));
    errorLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    errorLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Only y counts here; placeButtons sets x and width from the captions.
    m_modeNextButton->move(262, 150);
    m_codeNextButton->move(262, 160);
    m_parametersNextButton->move(262, 176);

    // Keyboard, mouse and assistive tools all change the checked state.
    connect(m_batchRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            BatchMode = 1;
    });
    connect(m_oneTaskRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            BatchMode = 0;
    });
    connect(m_modeNextButton, &QPushButton::clicked, this, &OptimizerWindow::chooseMode);
    connect(m_codeNextButton, &QPushButton::clicked, this, &OptimizerWindow::takeTaskCode);
    connect(m_parametersNextButton, &QPushButton::clicked, this, &OptimizerWindow::takeParameters);
    connect(m_startButton, &QPushButton::clicked, this, &OptimizerWindow::startRun);
    connect(m_resetButton, &QPushButton::clicked, this, &OptimizerWindow::reset);
    connect(m_endButton, &QPushButton::clicked, this, &QWidget::close);

    m_run = new BackgroundOptimizationRun(this);
    // placeButtons sized the start button for this running text too, so it fits without a new
    // layout.
    connect(m_run, &BackgroundOptimizationRun::runStarted, this, [this] { m_startButton->setText(m_context.text(765)); });
    connect(m_run, &BackgroundOptimizationRun::lineShown, this,
            [this](int line, const QString &text) { runLine(RunLine(line))->setText(text); });
    connect(m_run, &BackgroundOptimizationRun::runFinished, this, &OptimizerWindow::runFinished);

    // Activation: captions, placement, identity lines, defaults, visibility.
    const ProgramContext &st = m_context;
    // The captions must be set first, since the placing below centres labels by their text widths.
    setCaptions();
    placeEntryStage();
    centreLabel(m_modeTitle, 311, 60);
    centreLabel(m_batchCaption, 240, 100);
    centreLabel(m_oneTaskCaption, 363, 100);
    // The radios are children of m_modeChoice, so its position is subtracted: 240 − 8 − 200 = 32
    // and 80 − 75 = 5 put the batch radio 8 pixels left of its caption's centre.
    m_batchRadio->move(240 - 8 - m_modeChoice->x(), 80 - m_modeChoice->y());
    m_oneTaskRadio->move(363 - 8 - m_modeChoice->x(), 80 - m_modeChoice->y());
    // "Info." on the original platform: the file Info, its name in any case.
    const QString infoName = findFileNoCase(st.path(QStringLiteral("System")), QStringLiteral("Info"));
    // Without a file found the name Info is used; readSystemInfoLines is given the lines built
    // from texts 1000 and 1001 as its defaults.
    SystemInfoLines = readSystemInfoLines(st.path(QStringLiteral("System/") + (infoName.isEmpty() ? QStringLiteral("Info") : infoName)),
                                          defaultSystemInfoLines(st.text(1000), st.text(1001)));
    const QChar sep = st.decimalSeparator();
    // Built with the current decimal separator, so the defaults match what the field key rule
    // accepts.
    const QString defaults[4] = {QStringLiteral("0") + sep + QStringLiteral("9"), QStringLiteral("0") + sep + QStringLiteral("001"),
                                 QStringLiteral("5"), QStringLiteral("3000")};
    for (int i = 0; i < 4; ++i)
        m_parameterEdits[i]->setText(defaults[i]);
    // The radio was checked before its toggled handler was connected, so the mode is set by hand
    // as well.
    BatchMode = 1;
    // Only the mode choice is visible at first; the other steps show their widgets when reached.
    for (QWidget *w : std::initializer_list<QWidget *>{m_codeEdit, m_codeLabel, m_startButton, m_resetButton, m_endButton, m_codeNextButton, m_parametersNextButton,
                                                       m_parametersTitle})
        w->hide();
    for (int i = 0; i < 4; ++i) {
        m_parameterCaptions[i]->hide();
        m_parameterEdits[i]->hide();
    }
    clearProgress();
    runLine(RunLine::Error)->clear();
    enterStage(Stage::ModeChoice);

    // The automatic run starts once the window is shown.
    if (!m_solveNowTaskCode.isEmpty())
        QTimer::singleShot(0, this, &OptimizerWindow::autoRun);
}

OptimizerWindow::~OptimizerWindow()
{
    // The filter is on the application, which would otherwise call into a deleted window.
    if (m_running)
        qApp->removeEventFilter(this);
    // m_run is a child; deleting it here takes it off the children list, so QWidget's destructor
    // does not delete it again.
    delete m_run;
}

void OptimizerWindow::setCaptions()
{
    const ProgramContext &st = m_context;
    setWindowTitle(st.text(376));
    m_modeTitle->setText(st.text(129) + QStringLiteral(":"));
    m_batchCaption->setText(st.text(647));
    m_oneTaskCaption->setText(st.text(268));
    nameChoice(m_modeChoice, st.text(129));
    nameByCaption(m_batchCaption, m_batchRadio);
    nameByCaption(m_oneTaskCaption, m_oneTaskRadio);
    // The three forward buttons share one caption.
    for (QPushButton *b : {m_modeNextButton, m_codeNextButton, m_parametersNextButton})
        b->setText(st.text(161));
    m_startButton->setText(st.text(0).trimmed());
    m_resetButton->setText(st.text(806));
    m_endButton->setText(st.text(150));
    // Kept to pass into the run's settings.
    RunMessagePrefix = st.text(221);
    // Called last, since the button widths follow the captions just set.
    placeButtons();
}

// The buttons as wide as their longest captions need (the start button reads
// the running text during a run), the row of three equally wide, each
// centred on the window's button column as designed.
void OptimizerWindow::placeButtons()
{
    const ProgramContext &st = m_context;
    for (QPushButton *b : {m_modeNextButton, m_codeNextButton, m_parametersNextButton}) {
        // Each forward button gets its own width, at least kButtonWidth, centred on the column at
        // its current y.
        const int width = buttonWidthFor(b, {b->text()}, kButtonWidth);
        b->setGeometry(kButtonCentreX - width / 2, b->y(), width, b->height());
    }
    // One width for the start, reset and end buttons: the widest any of their captions needs, the
    // start button's running text included.
    const int width = std::max({buttonWidthFor(m_startButton, {st.text(0).trimmed(), st.text(765)}, kButtonWidth),
                            buttonWidthFor(m_resetButton, {m_resetButton->text()}, kButtonWidth),
                            buttonWidthFor(m_endButton, {m_endButton->text()}, kButtonWidth)});
    // The middle button is centred on the column: with width 90, x = 307 − 45 − 22 − 90 = 150, so
    // the buttons stand at 150, 262 and 374.
    int x = kButtonCentreX - width / 2 - kButtonGap - width;
    for (QPushButton *b : {m_startButton, m_resetButton, m_endButton}) {
        b->setGeometry(x, 392, width, b->height());
        x += width + kButtonGap;
    }
}

// The entry-stage captions, colours and places of the code prompt and the
// parameter labels (also what the reset gives back).
void OptimizerWindow::placeEntryStage()
{
    const ProgramContext &st = m_context;
    const QString orWord = st.text(1).trimmed();
    m_codeLabel->setText(st.text(86) + QStringLiteral(":"));
    setColourDefault(m_codeLabel);
    m_codeLabel->move(154, 120);
    // The edit starts 15 pixels past the label's right edge (154 + width + 15).
    m_codeEdit->move(labelWidth(m_codeLabel) + 169, 116);
    m_parametersTitle->setText(st.text(77) + QStringLiteral(":"));
    setColourDefault(m_parametersTitle);
    centreLabel(m_parametersTitle, 311, 41);
    m_parameterCaptions[0]->setText(st.text(578) + QStringLiteral(" (>=0,1 ") + orWord + QStringLiteral(" <1,0)"));
    m_parameterCaptions[1]->setText(st.text(285) + QStringLiteral(" (>=0,001 ") + orWord + QStringLiteral(" <=0,1)"));
    m_parameterCaptions[2]->setText(st.text(322) + QStringLiteral(" (>=1)"));
    m_parameterCaptions[3]->setText(st.text(331) + QStringLiteral(" (>=10)"));
    for (int i = 0; i < 4; ++i) {
        QLabel *l = m_parameterCaptions[i];
        setColourDefault(l);
        l->move(64, kOptionY[i]);
        // Each edit starts 15 pixels past its caption (64 + width + 15) and 3 pixels above it.
        m_parameterEdits[i]->move(labelWidth(l) + 79, kOptionY[i] - 3);
    }
    // The entries are named by their captions for assistive tools.
    m_codeLabel->setBuddy(m_codeEdit);
    for (int i = 0; i < 4; ++i)
        m_parameterCaptions[i]->setBuddy(m_parameterEdits[i]);
    nameFieldsByCaptions(this);
}

void OptimizerWindow::centreLabel(QLabel *label, int centreX, int y)
{
    const int w = labelWidth(label);
    // Rounded to the nearest pixel: width 101 about centre 311 gives 260.5, which the default
    // rounding mode makes 260.
    label->move(int(std::nearbyint(centreX - w / 2.0)), y);
}

QPushButton *OptimizerWindow::button(Button b) const
{
    // A value outside the enum gives nullptr.
    switch (b) {
    case Button::ModeNext: return m_modeNextButton;
    case Button::CodeNext: return m_codeNextButton;
    case Button::ParametersNext: return m_parametersNextButton;
    case Button::Start: return m_startButton;
    case Button::Reset: return m_resetButton;
    case Button::End: return m_endButton;
    }
    return nullptr;
}

QLabel *OptimizerWindow::caption(Caption c) const
{
    switch (c) {
    case Caption::ModeTitle: return m_modeTitle;
    case Caption::BatchMode: return m_batchCaption;
    case Caption::OneTaskMode: return m_oneTaskCaption;
    case Caption::Code: return m_codeLabel;
    case Caption::ParametersTitle: return m_parametersTitle;
    }
    return nullptr;
}

void OptimizerWindow::enterStage(Stage stage)
{
    m_stage = stage;
    QPushButton *forward = nullptr;
    // No step forward in NoInput, so no button is default and Enter presses none unless a focused
    // one.
    switch (stage) {
    case Stage::ModeChoice: forward = m_modeNextButton; break;
    case Stage::CodeEntry: forward = m_codeNextButton; break;
    case Stage::Parameters: forward = m_parametersNextButton; break;
    // Ready and Running both keep Start as the default.
    case Stage::Ready:
    case Stage::Running: forward = m_startButton; break;
    case Stage::NoInput: break;
    }
    for (QPushButton *b : {m_modeNextButton, m_codeNextButton, m_parametersNextButton, m_startButton})
        b->setDefault(b == forward);
}

void OptimizerWindow::clearProgress()
{
    // Stage1 .. Stage6 are taken as consecutive enum values; the Start and Error lines are left
    // for reset to clear.
    for (int line = int(RunLine::Stage1); line <= int(RunLine::Stage6); ++line)
        m_runLines[line]->clear();
    runLine(RunLine::End)->clear();
}

void OptimizerWindow::showParameterStage()
{
    m_parametersTitle->show();
    for (int i = 0; i < 4; ++i) {
        m_parameterCaptions[i]->show();
        m_parameterEdits[i]->show();
    }
    m_parametersNextButton->show();
    // The first parameter edit takes the focus, so typing can begin at once.
    m_parameterEdits[0]->setFocus();
    enterStage(Stage::Parameters);
}

void OptimizerWindow::chooseMode()
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_modeNextButton, m_modeTitle, m_batchCaption, m_oneTaskCaption, m_batchRadio, m_oneTaskRadio,
                                                        m_modeChoice})
        w->hide();
    if (BatchMode == 0) {
        // One task means one task to run; its code comes from the next step.
        RunTaskCount = 1;
        m_codeEdit->show();
        m_codeLabel->show();
        m_codeNextButton->show();
        m_codeEdit->setFocus();
        enterStage(Stage::CodeEntry);
        return;
    }
    m_codeEdit->hide();
    m_codeLabel->hide();
    m_codeNextButton->hide();
    const ProgramContext &st = m_context;
    // Batch mode collects every input file in the Solving folder whose name has six characters
    // between ye_ and _in.dat.
    RunFileNames = findFiles(st.path(QStringLiteral("Solving")), QStringLiteral("ye_??????_in.dat"));
    RunTaskCount = qint32(RunFileNames.size());
    // No input: the error line explains it, only the end button is shown and no step follows.
    if (RunTaskCount == 0) {
        runLine(RunLine::Error)->setText(st.text(18) + QStringLiteral(". ") + st.text(740) + QStringLiteral("."));
        m_endButton->show();
        enterStage(Stage::NoInput);
        return;
    }
    showParameterStage();
}

bool OptimizerWindow::takeTaskCode()
{
    const ProgramContext &st = m_context;
    // In the automatic run the code given to the window wins over the edit, which was never
    // filled.
    RunTaskCode = m_solveNowTaskCode.isEmpty() ? m_codeEdit->text() : m_solveNowTaskCode;
    m_codeEdit->hide();
    // The prompt becomes a green confirmation of the code at the top left.
    m_codeLabel->setText(st.text(980).trimmed() + QStringLiteral(" - \"") + RunTaskCode + QStringLiteral("\"."));
    setColour(m_codeLabel, kGreen);
    // Called only to refit the label to its longer text.
    labelWidth(m_codeLabel);
    m_codeLabel->move(10, 16);
    m_codeNextButton->hide();
    // The run finds the input whatever the case of its name's letters; so does this test.
    const bool there = isSafeTaskCode(RunTaskCode)
                       && !findFileNoCase(st.path(QStringLiteral("Solving")),
                                          QStringLiteral("ye_") + RunTaskCode + QStringLiteral("_in.dat"))
                               .isEmpty();
    // The window stops in NoInput with only the end button, and the message names the file looked
    // for.
    if (!there) {
        runLine(RunLine::Error)->setText(st.text(18) + QStringLiteral(". ") + st.text(738) + QStringLiteral(" \"ye_")
                                         + RunTaskCode + QStringLiteral("_in.dat\"."));
        m_endButton->show();
        enterStage(Stage::NoInput);
        return false;
    }
    showParameterStage();
    return true;
}

bool OptimizerWindow::takeParameters()
{
    const ProgramContext &st = m_context;
    QString texts[4];
    for (int i = 0; i < 4; ++i)
        texts[i] = m_parameterEdits[i]->text();
    // The check fills Parameters; a field number of 0 or more is the one to correct.
    const SchemeFieldCheck c = checkSchemeFields(texts, st.decimalSeparator(), Parameters);
    if (c.field >= 0) {
        // A warning box only when c.parsed is set; either way the focus goes to that field and the
        // step does not move on.
        if (c.parsed)
            showWarning(this, st.text(c.messageText) + QStringLiteral("."));
        m_parameterEdits[c.field]->setFocus();
        return false;
    }
    const QChar sep = st.decimalSeparator();
    for (QLineEdit *e : m_parameterEdits)
        e->hide();
    m_parametersNextButton->hide();
    // The captions now show the accepted values in blue, a small block at the top right, 16 pixels
    // per row.
    m_parametersTitle->setText(st.text(657) + QStringLiteral(":"));
    m_parameterCaptions[0]->setText(st.shortText(51) + QStringLiteral(" = ") + numtext::formatFixed(Parameters.RelaxationCoefficient, 2, sep));
    m_parameterCaptions[1]->setText(st.shortText(29) + QStringLiteral(" = ") + numtext::formatFixed(Parameters.StopCriterion, 3, sep));
    m_parameterCaptions[2]->setText(st.shortText(27) + QStringLiteral(" = ") + numtext::formatInt(Parameters.CheckSparseness));
    m_parameterCaptions[3]->setText(st.shortText(31) + QStringLiteral(" = ") + numtext::formatInt(Parameters.IterationLimit));
    setColour(m_parametersTitle, kBlue);
    labelWidth(m_parametersTitle);
    m_parametersTitle->move(396, 5);
    const int y[4] = {23, 39, 55, 71};
    // A long value (an iteration limit of six digits) is moved in so that it
    // is not cut at the window's edge.
    int widest = 0;
    for (int i = 0; i < 4; ++i)
        widest = std::max(widest, labelWidth(m_parameterCaptions[i]));
    // Example: a widest caption of 70 gives min(538, 614 − 2 − 70 = 542) = 538; one of 100 gives
    // 512.
    const int x = std::min(538, width() - 2 - widest);
    for (int i = 0; i < 4; ++i) {
        setColour(m_parameterCaptions[i], kBlue);
        m_parameterCaptions[i]->move(x, y[i]);
    }
    m_startButton->show();
    m_startButton->setFocus();
    // Reset only in one-task mode, where it leads back to the code entry.
    m_resetButton->setVisible(BatchMode == 0);
    m_endButton->show();
    enterStage(Stage::Ready);
    return true;
}

void OptimizerWindow::reset()
{
    // Input is filtered during a run, but a call from code is refused here as well.
    if (m_running)
        return;
    const ProgramContext &st = m_context;
    // The parameter edits stay hidden but keep their texts, so the next code leads back to the
    // last values.
    placeEntryStage();
    m_codeEdit->show();
    m_codeEdit->setFocus();
    m_codeLabel->show();
    m_codeNextButton->show();
    m_parametersTitle->hide();
    for (QLabel *l : m_parameterCaptions)
        l->hide();
    clearProgress();
    runLine(RunLine::Error)->clear();
    runLine(RunLine::Start)->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{m_startButton, m_resetButton, m_endButton})
        w->hide();
    // Restores the start caption in case the running text was left on it.
    m_startButton->setText(st.text(0).trimmed());
    enterStage(Stage::CodeEntry);
}

namespace {
bool isUserInput(QEvent::Type type)
{
    // Pointer, key, shortcut, context-menu, touch and tablet events count as input; paint, resize
    // and timer events pass, so the window keeps updating.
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
    // Events of other windows, and any when no run is on, go through unchanged.
    return QWidget::eventFilter(watched, event);
}

void OptimizerWindow::closeEvent(QCloseEvent *event)
{
    // Closing would delete the window in the middle of the run.
    if (m_running) {
        event->ignore();
        return;
    }
    event->accept();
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
    // The settings take copies of the window's values; later edits do not change a started run.
    settings.BatchMode = BatchMode != 0;
    settings.RunFileNames = RunFileNames;
    settings.RunTaskCode = RunTaskCode;
    settings.Scheme = Parameters;
    settings.SystemInfoLines = SystemInfoLines;
    settings.RunMessagePrefix = RunMessagePrefix;
    settings.Threads = RunThreads;
    settings.Now = RunClock;
    // A run that does not start leaves the stage, cursor and filter as they were.
    if (!m_run->start(settings))
        return false;
    m_running = true;
    // Kept so that runFinished can give back the step shown before the run, mostly Ready.
    m_stageBeforeRun = m_stage;
    enterStage(Stage::Running);
    // On the application, so input to every child widget of the window passes the filter first.
    qApp->installEventFilter(this);
    setCursor(Qt::BusyCursor);
    return true;
}

void OptimizerWindow::runFinished(const QList<TaskOutcome> &outcomes)
{
    const ProgramContext &st = m_context;
    // The start button reads its idle caption again once the run is over.
    m_startButton->setText(st.text(0).trimmed());
    m_running = false;
    enterStage(m_stageBeforeRun);
    qApp->removeEventFilter(this);
    unsetCursor();
    // A task that could not be read or whose result could not be written is
    // reported in a box as well: the line keeps only the last message.
    QStringList fileErrors;
    // A task counts as a file error when it was not read or when its result was not written.
    for (const TaskOutcome &o : outcomes)
        if (o.Kind == TaskOutcomeKind::NotRead || !o.ResultWritten)
            fileErrors << o.Message;
    if (!fileErrors.isEmpty())
        showError(this, fileErrors.join(QLatin1Char('\n')));
    // Success needs at least one outcome and no file error.
    emit runEnded(fileErrors.isEmpty() && !outcomes.isEmpty());
}

void OptimizerWindow::autoRun()
{
    // Copied, because the connection below outlives this call.
    const QString code = m_solveNowTaskCode;
    BatchMode = 0;
    // Checking the radio also sets BatchMode through its toggled handler.
    m_oneTaskRadio->setChecked(true);
    chooseMode();
    // The steps run as if the user had clicked each forward button, with the default parameters.
    if (!takeTaskCode() || !takeParameters())
        return; // the step's message stands; only m_endButton is of use now
    // Only a run that went through closes the window and loads the result.
    connect(this, &OptimizerWindow::runEnded, this, [this, code](bool ok) {
        if (ok)
            loadAutoRunResult(code);
    }, Qt::SingleShotConnection);
    // The handler is connected before the start, since runFinished emits runEnded.
    startRun();
}

void OptimizerWindow::loadAutoRunResult(const QString &code)
{
    const ProgramContext &st = m_context;
    // The import context is taken before the window closes.
    const ResultImportContext ctx = currentImportContext(st.ProgramDir, st.LanguageSuffix, &st.Shell);
    // With delete-on-close, Qt deletes the window later through the event loop, so this call can
    // still finish.
    close();
    // The import works on a copy, which replaces the protocol only when a result was loaded.
    QList<TaskProtocolRecord> records = m_protocol.records();
    const ImportOutcome out = importResultAfterRun(ctx, records, code);
    if (out.status == ImportStatus::Loaded)
        m_protocol.replace(std::move(records));
    if (out.status == ImportStatus::Failed)
        showError(mainWindow(), st.text(1260) + QStringLiteral(" \"") + code + QStringLiteral("\": ") + out.message);
}
