/*
 * The database page: a kind filter, the database list (or, in the supplement phase, the supplement
 * list), a correction question, and the credit-rate and variant-count prompts. load keeps a
 * pointer to the session, builds the widgets once, and then refreshes everything from
 * s.input.database. Toggling a kind rebuilds the session's choice list through buildDbsiChoiceList
 * and refills the combo. Picking a database calls chooseDatabase and re-decides whether the
 * correction question shows. In both combos, index i stands for stored index i-1, so index 0 is
 * the stored -1. m_filling keeps the combo's own index changes during a refill from counting as
 * the user's choice.
 */
#include "task/ui/databasepage.h"

#include "frame/ui/accessibility.h"
#include "frame/ui/messages.h"
#include "task/ui/numericedit.h"
#include "task/ui/wizardpassport.h"
#include "task/wizardsteps.h"
#include "task/wizardvariants.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TaskDatabasePage::TaskDatabasePage(QWidget *parent) : TaskWizardPage(parent) {}

// Called once, after every widget exists, so the mode-group words and the separator shown here are
// those of the first load's session.
void TaskDatabasePage::caption(TaskWizardSession &s)
{
    const QString sp = QStringLiteral(" "), mga = s.words.ModeGroupAbbrev;
    m_kindCaption->setText(s.text(131) + sp + s.words.ModeGroupName + QStringLiteral(" (") + mga + QStringLiteral("), ")
                           + s.text(302) + QStringLiteral(":"));
    m_anyKind->setText(s.text(332));
    m_unlimitedKind->setText(s.text(1026));
    m_limitedKind->setText(s.text(1027));
    m_supplementCaption->setText(s.text(120) + sp + mga + QStringLiteral(":"));
    m_correctionCaption->setText(s.text(29) + sp + mga + sp + s.text(549) + QStringLiteral("?"));
    m_correctionNote->setText(QStringLiteral("(") + s.text(894) + QStringLiteral(")"));
    m_correctionYes->setText(s.trimmed(2));
    m_correctionNo->setText(s.text(515));
    m_creditRateCaption->setText(s.text(80) + QStringLiteral(" (>=0):"));
    // The caption spells out the accepted range for the variant count: above 0 and at most 10.
    m_variantCountCaption->setText(s.text(1028) + QStringLiteral(" (>0 ") + s.trimmed(1) + QStringLiteral(" <=10):"));
    m_separatorCaption->setText(s.text(173) + QStringLiteral(" -"));
    m_separatorSign->setText(QString(s.separator()));
    // Each caption's text is handed to the accessibility helpers together with the control it
    // labels.
    nameChoice(m_kindChoice, m_kindCaption->text());
    nameChoice(m_correctionQuestion, m_correctionCaption->text());
    nameByCaption(m_supplementCaption, m_supplementList);
    nameByCaption(m_creditRateCaption, m_creditRateEdit);
    nameByCaption(m_variantCountCaption, m_variantCountEdit);
}

void TaskDatabasePage::load(TaskWizardSession &s)
{
    // The pointer is kept for the signal handlers, fillList, showQuestion and firstFocus. It is
    // refreshed on every load, and the session must outlive the page's use of it.
    m_session = &s;
    if (!m_built) {
        m_built = true;
        auto *layout = new QVBoxLayout(this);
        addPassport(layout);
        m_kindChoice = new QGroupBox(this);
        auto *kinds = new QHBoxLayout(m_kindChoice);
        m_kindCaption = new QLabel(m_kindChoice);
        m_kindCaption->setWordWrap(true);
        m_anyKind = new QRadioButton(m_kindChoice);
        m_unlimitedKind = new QRadioButton(m_kindChoice);
        m_limitedKind = new QRadioButton(m_kindChoice);
        kinds->addWidget(m_kindCaption, 1);
        kinds->addWidget(m_anyKind);
        kinds->addWidget(m_unlimitedKind);
        kinds->addWidget(m_limitedKind);
        layout->addWidget(m_kindChoice);

        m_databaseBox = new QGroupBox(this);
        auto *l1 = new QHBoxLayout(m_databaseBox);
        m_databaseCaption = new QLabel(m_databaseBox);
        m_databaseList = new QComboBox(m_databaseBox);
        l1->addWidget(m_databaseCaption);
        l1->addWidget(m_databaseList, 1);
        layout->addWidget(m_databaseBox);
        m_supplementBox = new QGroupBox(this);
        auto *l2 = new QHBoxLayout(m_supplementBox);
        m_supplementCaption = new QLabel(m_supplementBox);
        m_supplementList = new QComboBox(m_supplementBox);
        l2->addWidget(m_supplementCaption);
        l2->addWidget(m_supplementList, 1);
        layout->addWidget(m_supplementBox);

        m_correctionQuestion = new QGroupBox(this);
        auto *q = new QHBoxLayout(m_correctionQuestion);
        auto *qtext = new QVBoxLayout;
        m_correctionCaption = new QLabel(m_correctionQuestion);
        m_correctionCaption->setWordWrap(true);
        m_correctionNote = new QLabel(m_correctionQuestion);
        qtext->addWidget(m_correctionCaption);
        qtext->addWidget(m_correctionNote);
        m_correctionYes = new QRadioButton(m_correctionQuestion);
        m_correctionNo = new QRadioButton(m_correctionQuestion);
        q->addLayout(qtext, 1);
        q->addWidget(m_correctionYes);
        q->addWidget(m_correctionNo);
        layout->addWidget(m_correctionQuestion);

        m_creditRatePrompt = new QWidget(this);
        auto *cr = new QHBoxLayout(m_creditRatePrompt);
        cr->setContentsMargins(0, 0, 0, 0);
        m_creditRateCaption = new QLabel(m_creditRatePrompt);
        // The edits take their key rules from their TaskDatabaseField entries. controlAt maps
        // those same fields back to them.
        m_creditRateEdit = createNumericEdit(numericField(TaskDatabaseField::CreditRate), s, m_creditRatePrompt);
        m_creditRateEdit->setFixedWidth(70);
        cr->addWidget(m_creditRateCaption);
        cr->addWidget(m_creditRateEdit);
        cr->addWidget(new QLabel(QStringLiteral("%"), m_creditRatePrompt));
        cr->addStretch(1);
        layout->addWidget(m_creditRatePrompt);
        m_variantCountPrompt = new QWidget(this);
        auto *vc = new QHBoxLayout(m_variantCountPrompt);
        vc->setContentsMargins(0, 0, 0, 0);
        m_variantCountCaption = new QLabel(m_variantCountPrompt);
        m_variantCountEdit = createNumericEdit(numericField(TaskDatabaseField::VariantCount), s, m_variantCountPrompt);
        m_variantCountEdit->setFixedWidth(40);
        vc->addWidget(m_variantCountCaption);
        vc->addWidget(m_variantCountEdit);
        vc->addStretch(1);
        layout->addWidget(m_variantCountPrompt);
        m_separatorLine = new QWidget(this);
        auto *dl = new QHBoxLayout(m_separatorLine);
        dl->setContentsMargins(0, 0, 0, 0);
        m_separatorCaption = new QLabel(m_separatorLine);
        m_separatorSign = new QLabel(m_separatorLine);
        dl->addStretch(1);
        dl->addWidget(m_separatorCaption);
        dl->addWidget(m_separatorSign);
        layout->addWidget(m_separatorLine);
        layout->addStretch(1);
        // caption writes to every caption widget, so it must run after all of them are created.
        caption(s);
        // Keyboard, mouse and assistive tools all change the checked state.
        const std::pair<QRadioButton *, int> kindRadios[] = {{m_anyKind, -1}, {m_unlimitedKind, 0}, {m_limitedKind, 1}};
        // Kinds -1, 0 and 1 are any, unlimited and limited, the same coding load reads from
        // KindFilter. toggled fires for both the button turned off and the one turned on, so the
        // on test gives one kindClicked per change.
        for (const auto &[button, kind] : kindRadios)
            connect(button, &QRadioButton::toggled, this, [this, kind = kind](bool on) {
                if (on)
                    kindClicked(kind);
            });
        // The handler is connected after the first fill in load, and m_filling guards every later
        // refill.
        connect(m_databaseList, &QComboBox::currentIndexChanged, this, &TaskDatabasePage::listChanged);
    }
    const TaskDatabaseInput &in = s.input.database;
    passport()->render(s, TaskPassport::Detail::Objective);
    // This caption is rebuilt on every load because it shows the working task type.
    m_databaseCaption->setText(s.text(116) + QLatin1Char(' ') + s.words.ModeGroupAbbrev + QLatin1Char(' ') + s.text(183)
                               + QLatin1Char(' ') + QString::number(s.workingTaskType) + QStringLiteral(":"));
    nameByCaption(m_databaseCaption, m_databaseList);
    {
        // Showing the stored filter is no choice of the user's.
        const QSignalBlocker quiet2(m_anyKind), quiet0(m_unlimitedKind), quiet1(m_limitedKind);
        (in.KindFilter < 0 ? m_anyKind : in.KindFilter == 0 ? m_unlimitedKind : m_limitedKind)->setChecked(true);
    }
    // The kind filter can be changed only outside the supplement phase.
    for (QRadioButton *r : {m_anyKind, m_unlimitedKind, m_limitedKind})
        r->setEnabled(!s.supplementPhase);
    // Restoring the kind above has its signals blocked, so no buildDbsiChoiceList runs here. The
    // list shows whatever choice list the session holds now.
    fillList();
    // Exactly one of the two lists is shown, chosen by the phase.
    m_databaseBox->setVisible(!s.supplementPhase);
    m_supplementBox->setVisible(s.supplementPhase);
    m_supplementList->clear();
    m_supplementList->addItems(supplementChoiceItems(s));
    // A ChosenSupplement of -1 selects index 0. This combo has no handler, so only store reads it.
    m_supplementList->setCurrentIndex(in.ChosenSupplement + 1);
    (in.CorrectionYes ? m_correctionYes : m_correctionNo)->setChecked(true);
    // showQuestion reads the stored Chosen from the session, not the combo.
    showQuestion();
    m_creditRateEdit->setText(in.CreditRate);
    m_variantCountEdit->setText(in.VariantCount);
    m_creditRatePrompt->setVisible(creditRatePromptShown(s));
    m_variantCountPrompt->setVisible(variantCountPromptShown(s));
    // isHidden tests only each prompt's own flag. isVisible would be false while the page itself
    // is not yet shown, which would hide the separator line on a first visit.
    m_separatorLine->setVisible(!m_creditRatePrompt->isHidden() || !m_variantCountPrompt->isHidden());
}

void TaskDatabasePage::fillList()
{
    // clear, addItems and setCurrentIndex can each emit currentIndexChanged. Without the flag,
    // listChanged would call chooseDatabase with passing indices, such as 0 right after the first
    // item is added.
    m_filling = true;
    m_databaseList->clear();
    m_databaseList->addItems(dbsiChoiceItems(*m_session));
    // A Chosen of -1 selects index 0, and a Chosen of 2 selects index 3.
    m_databaseList->setCurrentIndex(m_session->input.database.Chosen + 1);
    m_filling = false;
}

void TaskDatabasePage::kindClicked(int kind)
{
    // A toggle before any load has no session to work on.
    if (!m_session)
        return;
    // This page hands the kind to the session only here; store never writes KindFilter.
    buildDbsiChoiceList(*m_session, kind);
    fillList();
}

void TaskDatabasePage::listChanged(int item)
{
    if (m_filling || !m_session)
        return;
    // item - 1 turns the combo index into the list index, so index 0 asks for -1. A refused choice
    // shows its message, and the question is re-decided either way from what the session then
    // holds.
    const Status st = chooseDatabase(*m_session, item - 1);
    if (!st)
        showWarning(this, st.message());
    showQuestion();
}

void TaskDatabasePage::showQuestion()
{
    // With a database chosen, correctionQuestionShown decides. With none chosen (-1), the question
    // shows only when workingDbsiCipher is empty.
    const bool shown = m_session->input.database.Chosen >= 0 ? correctionQuestionShown(*m_session)
                                                               : m_session->workingDbsiCipher.isEmpty();
    m_correctionQuestion->setVisible(shown);
}

void TaskDatabasePage::store(TaskWizardSession &s)
{
    TaskDatabaseInput &in = s.input.database;
    // Combo index 0 stores -1, the same offset load applies.
    in.Chosen = m_databaseList->currentIndex() - 1;
    in.ChosenSupplement = m_supplementList->currentIndex() - 1;
    // The answer is stored even while the question is hidden.
    in.CorrectionYes = m_correctionYes->isChecked();
    in.CreditRate = m_creditRateEdit->text();
    in.VariantCount = m_variantCountEdit->text();
}

QWidget *TaskDatabasePage::firstFocus(const TaskWizardSession &) const
{
    // Focus order: the supplement list in the supplement phase, then the credit rate when its
    // prompt is not hidden, then the database list. The null test covers a call before the first
    // load.
    if (m_session && m_session->supplementPhase)
        return m_supplementList;
    if (m_creditRateEdit && !m_creditRatePrompt->isHidden())
        return m_creditRateEdit;
    return m_databaseList;
}

QWidget *TaskDatabasePage::controlAt(const Failure &failure) const
{
    // A failure without a TaskDatabaseField becomes -1, which matches no case and falls through to
    // nullptr.
    switch (failure.fieldOf<TaskDatabaseField>().value_or(TaskDatabaseField(-1))) {
    case TaskDatabaseField::DatabaseList: return m_databaseList;
    case TaskDatabaseField::SupplementList: return m_supplementList;
    case TaskDatabaseField::CreditRate: return m_creditRateEdit;
    case TaskDatabaseField::VariantCount: return m_variantCountEdit;
    }
    return nullptr;
}
