/*
 * Runs a dialog that builds a task's statistics in the background. startClicked checks the task
 * code, cycle count and yes/no answer, asks before replacing an existing statistics file, then
 * starts the run. While it runs, a 100 ms timer copies the run's progress onto a 0..1000 bar.
 * runFinished reports cancellation, failure or success, unlocks the controls and emits runEnded.
 * setRunning keeps the controls in step with the run state.
 */
#include "stats/ui/builderwindow.h"

#include "frame/ui/accessibility.h"

#include "frame/programcontext.h"
#include "frame/texttrim.h"
#include "frame/ui/messages.h"
#include "kit/ui/keyrulefield.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

StatisticsBuilderWindow::StatisticsBuilderWindow(const ProgramContext &context, QWidget *parent)
    : QWidget(parent, Qt::Dialog), m_context(context)
{
    // The window deletes itself when closed, taking its child run object with it.
    setAttribute(Qt::WA_DeleteOnClose);
    const ProgramContext &s = m_context;
    setWindowTitle(s.text(995));

    auto *outer = new QVBoxLayout(this);
    auto *form = new QGridLayout;
    auto *codeLabel = new QLabel(s.text(996) + QStringLiteral(":"), this);
    m_code = new QLineEdit(this);
    m_code->setMaxLength(6);
    m_code->setFixedWidth(74);
    // Latin letters and digits, the letters entering in capitals.
    setFieldKeyRule(m_code, latinCodeKeyAccepted, kCodeForm);
    m_code->setStyleSheet(QStringLiteral("background-color: #87ceeb;"));
    codeLabel->setBuddy(m_code);
    form->addWidget(codeLabel, 0, 0, Qt::AlignRight);
    form->addWidget(m_code, 0, 1, Qt::AlignLeft);
    auto *cyclesLabel = new QLabel(s.text(217) + QStringLiteral(" (>=100 ") + trimmedText(s.text(1))
                                       + QStringLiteral(" <=100000):"),
                                   this);
    cyclesLabel->setWordWrap(true);
    m_cycles = new QLineEdit(QStringLiteral("10000"), this);
    m_cycles->setMaxLength(6);
    m_cycles->setFixedWidth(60);
    setFieldKeyRule(m_cycles, cycleCountKeyAccepted, numberForm());
    m_cycles->setStyleSheet(QStringLiteral("background-color: #87ceeb;"));
    cyclesLabel->setBuddy(m_cycles);
    form->addWidget(cyclesLabel, 1, 0);
    form->addWidget(m_cycles, 1, 1, Qt::AlignLeft);
    outer->addLayout(form);

    auto *question = new QLabel(s.text(690), this);
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignCenter);
    outer->addWidget(question);
    // The answers form one choice, named by the question for assistive tools.
    auto *choice = new QWidget(this);
    nameChoice(choice, s.text(690));
    auto *answers = new QHBoxLayout(choice);
    answers->setContentsMargins(0, 0, 0, 0);
    m_yes = new QRadioButton(trimmedText(s.text(2)), choice);
    // Yes is checked from the start and is sent as answer 1, No as 0.
    m_yes->setChecked(true);
    m_no = new QRadioButton(s.text(515), choice);
    answers->addStretch();
    answers->addWidget(m_yes);
    answers->addSpacing(80);
    answers->addWidget(m_no);
    answers->addStretch();
    outer->addWidget(choice);

    m_progressLabel = new QLabel(s.text(242) + QStringLiteral(" ..."), this);
    m_progressLabel->setStyleSheet(QStringLiteral("color: red;"));
    m_progressLabel->setAlignment(Qt::AlignCenter);
    m_progress = new QProgressBar(this);
    // Range 0..1000 matches updateProgress, which scales the run's progress by 1000.
    m_progress->setRange(0, 1000);
    m_progress->setAccessibleName(s.text(242));
    outer->addWidget(m_progressLabel);
    outer->addWidget(m_progress);

    auto *buttons = new QHBoxLayout;
    m_start = new QPushButton(trimmedText(s.text(0)), this);
    m_start->setDefault(true);
    m_cancel = new QPushButton(s.text(1661), this);
    m_exit = new QPushButton(s.text(150), this);
    buttons->addStretch();
    buttons->addWidget(m_start);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    buttons->addWidget(m_exit);
    outer->addLayout(buttons);
    connect(m_start, &QPushButton::clicked, this, &StatisticsBuilderWindow::startClicked);
    connect(m_cancel, &QPushButton::clicked, this, &StatisticsBuilderWindow::cancelClicked);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);

    m_run = new BackgroundStatisticsRun(this);
    connect(m_run, &BackgroundStatisticsRun::runFinished, this, &StatisticsBuilderWindow::runFinished);
    m_timer = new QTimer(this);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &StatisticsBuilderWindow::updateProgress);
    // Starts idle: cancel disabled, progress label and bar hidden.
    setRunning(false);
    resize(512, 323);
}

// The run object is a child: destroying it cancels a run still on and waits for it.
StatisticsBuilderWindow::~StatisticsBuilderWindow() = default;

// One flag drives every control. While a run is on, start shows text 765 and is disabled, cancel
// is enabled, the inputs are locked, and the progress label and bar show from 0.
void StatisticsBuilderWindow::setRunning(bool on)
{
    const ProgramContext &s = m_context;
    m_start->setText(on ? s.text(765) : trimmedText(s.text(0)));
    m_start->setEnabled(!on);
    m_cancel->setEnabled(on);
    m_code->setEnabled(!on);
    m_cycles->setEnabled(!on);
    m_yes->setEnabled(!on);
    m_no->setEnabled(!on);
    m_progressLabel->setVisible(on);
    m_progress->setVisible(on);
    m_progress->setValue(0);
}

void StatisticsBuilderWindow::startClicked()
{
    // A click while a run is still going does nothing.
    if (m_run->isRunning())
        return;
    const ProgramContext &s = m_context;
    const Result<AcceptedRequest> accepted = checkStatisticsRequest(
        s.ProgramDir, s.LanguageSuffix, m_code->text(), m_cycles->text(), m_yes->isChecked() ? 1 : 0, s.Shell);
    // A refusal tagged with the cycles field is shown as an error and focuses the cycles field;
    // any other shows as a warning and focuses the code. An empty message shows nothing but still
    // moves focus.
    if (!accepted) {
        const Failure refusal = accepted.failure();
        const bool cycles = refusal.isAt(StatisticsRequestField::Cycles);
        if (!refusal.message.isEmpty()) {
            if (cycles)
                showError(this, refusal.message);
            else
                showWarning(this, refusal.message);
        }
        (cycles ? m_cycles : m_code)->setFocus();
        return;
    }
    const AcceptedRequest &check = *accepted;
    const QString statPath = statisticsFilePath(s.ProgramDir, check.Request.TaskCode);
    // If the stored header cannot be read, an empty StatisticsHeader goes into the question. A No
    // answer starts nothing and returns focus to the code.
    if (QFileInfo::exists(statPath)) {
        const auto stored = readStatisticsHeader(statPath, s.Shell);
        if (!askYesNo(this, replaceQuestion(check.Request.TaskCode, stored ? *stored : StatisticsHeader{},
                                            check.Header, s.Shell))) {
            m_code->setFocus();
            return;
        }
    }
    // Keeps the code the run started with for the success message in runFinished.
    m_runCode = check.Request.TaskCode;
    setRunning(true);
    m_run->start(check.Request, s.Shell);
    m_timer->start();
}

void StatisticsBuilderWindow::cancelClicked()
{
    m_run->cancel();
}

void StatisticsBuilderWindow::updateProgress()
{
    // A progress of 0.25 sets the bar to 250.
    m_progress->setValue(int(m_run->progress() * 1000));
}

void StatisticsBuilderWindow::runFinished()
{
    // Polling stops first. Cancellation is reported before any outcome. A missing or failed
    // outcome shows its message, or an empty one. Success adds the elapsed time from the built
    // file's header.
    m_timer->stop();
    const bool cancelled = m_run->cancelled();
    const auto &outcome = m_run->outcome();
    setRunning(false);
    const ProgramContext &s = m_context;
    if (cancelled) {
        showInformation(this, s.text(1662));
    } else if (!outcome || !outcome->ok()) {
        showError(this, outcome ? outcome->message() : QString());
    } else {
        showInformation(this, statisticsBuiltMessage(m_runCode, s.Shell) + QStringLiteral("\n") + s.text(1663)
                                  + QStringLiteral(": ") + (*outcome)->File.Header.ElapsedTime);
    }
    m_code->setFocus();
    emit runEnded();
}

void StatisticsBuilderWindow::closeEvent(QCloseEvent *event)
{
    // Closing during a run cancels it; the run object, freed with the window,
    // waits for its thread, so nothing is written.
    m_run->cancel();
    QWidget::closeEvent(event);
}
