#include "task/ui/databasepage.h"

#include "frame/ui/accessibility.h"
#include "frame/ui/messages.h"
#include "task/ui/numericedit.h"
#include "task/ui/wizardpassport.h"
#include "task/wizardsteps.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TaskDatabasePage::TaskDatabasePage(QWidget *parent) : TaskWizardPage(parent) {}

static QRadioButton *radio(const char *name, QWidget *parent)
{
    auto *r = new QRadioButton(parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

void TaskDatabasePage::caption(TaskWizardSession &s)
{
    const QString sp = QStringLiteral(" "), mga = s.words.ModeGroupAbbrev;
    Label8->setText(s.text(131) + sp + s.words.ModeGroupName + QStringLiteral(" (") + mga + QStringLiteral("), ")
                    + s.text(302) + QStringLiteral(":"));
    tdb2->setText(s.text(332));
    tdb0->setText(s.text(1026));
    tdb1->setText(s.text(1027));
    L_list2->setText(s.text(120) + sp + mga + QStringLiteral(":"));
    Lprk_1->setText(s.text(29) + sp + mga + sp + s.text(549) + QStringLiteral("?"));
    Lprk_4->setText(QStringLiteral("(") + s.text(894) + QStringLiteral(")"));
    Prk1->setText(s.trimmed(2));
    Prk0->setText(s.text(515));
    Label7->setText(s.text(80) + QStringLiteral(" (>=0):"));
    _Label4->setText(s.text(1028) + QStringLiteral(" (>0 ") + s.trimmed(1) + QStringLiteral(" <=10):"));
    Label68->setText(s.text(173) + QStringLiteral(" -"));
    Decimal_22->setText(QString(s.separator()));
    nameChoice(GB1, Label8->text());
    nameChoice(DbsiCorrectionQuestion, Lprk_1->text());
    nameByCaption(L_list2, List2);
    nameByCaption(Label7, txtPS);
    nameByCaption(_Label4, txtNSG);
}

void TaskDatabasePage::load(TaskWizardSession &s)
{
    m_session = &s;
    if (!m_built) {
        m_built = true;
        auto *layout = new QVBoxLayout(this);
        addPassport(layout);
        GB1 = new QGroupBox(this);
        GB1->setObjectName(QStringLiteral("GB1"));
        auto *kinds = new QHBoxLayout(GB1);
        Label8 = new QLabel(GB1);
        Label8->setWordWrap(true);
        tdb2 = radio("tdb2", GB1);
        tdb0 = radio("tdb0", GB1);
        tdb1 = radio("tdb1", GB1);
        kinds->addWidget(Label8, 1);
        kinds->addWidget(tdb2);
        kinds->addWidget(tdb0);
        kinds->addWidget(tdb1);
        layout->addWidget(GB1);

        GB21 = new QGroupBox(this);
        auto *l1 = new QHBoxLayout(GB21);
        L_list1 = new QLabel(GB21);
        List1 = new QComboBox(GB21);
        List1->setObjectName(QStringLiteral("List1"));
        l1->addWidget(L_list1);
        l1->addWidget(List1, 1);
        layout->addWidget(GB21);
        GB22 = new QGroupBox(this);
        auto *l2 = new QHBoxLayout(GB22);
        L_list2 = new QLabel(GB22);
        List2 = new QComboBox(GB22);
        List2->setObjectName(QStringLiteral("List2"));
        l2->addWidget(L_list2);
        l2->addWidget(List2, 1);
        layout->addWidget(GB22);

        DbsiCorrectionQuestion = new QGroupBox(this);
        DbsiCorrectionQuestion->setObjectName(QStringLiteral("DbsiCorrectionQuestion"));
        auto *q = new QHBoxLayout(DbsiCorrectionQuestion);
        auto *qtext = new QVBoxLayout;
        Lprk_1 = new QLabel(DbsiCorrectionQuestion);
        Lprk_1->setWordWrap(true);
        Lprk_4 = new QLabel(DbsiCorrectionQuestion);
        qtext->addWidget(Lprk_1);
        qtext->addWidget(Lprk_4);
        Prk1 = radio("Prk1", DbsiCorrectionQuestion);
        Prk0 = radio("Prk0", DbsiCorrectionQuestion);
        q->addLayout(qtext, 1);
        q->addWidget(Prk1);
        q->addWidget(Prk0);
        layout->addWidget(DbsiCorrectionQuestion);

        CreditRatePrompt = new QWidget(this);
        auto *cr = new QHBoxLayout(CreditRatePrompt);
        cr->setContentsMargins(0, 0, 0, 0);
        Label7 = new QLabel(CreditRatePrompt);
        txtPS = createNumericEdit(QStringLiteral("txtPS"), s, true, CreditRatePrompt);
        txtPS->setFixedWidth(70);
        cr->addWidget(Label7);
        cr->addWidget(txtPS);
        cr->addWidget(new QLabel(QStringLiteral("%"), CreditRatePrompt));
        cr->addStretch(1);
        layout->addWidget(CreditRatePrompt);
        VariantCountPrompt = new QWidget(this);
        auto *vc = new QHBoxLayout(VariantCountPrompt);
        vc->setContentsMargins(0, 0, 0, 0);
        _Label4 = new QLabel(VariantCountPrompt);
        txtNSG = createNumericEdit(QStringLiteral("txtNSG"), s, true, VariantCountPrompt);
        txtNSG->setFixedWidth(40);
        vc->addWidget(_Label4);
        vc->addWidget(txtNSG);
        vc->addStretch(1);
        layout->addWidget(VariantCountPrompt);
        DecimalLine = new QWidget(this);
        auto *dl = new QHBoxLayout(DecimalLine);
        dl->setContentsMargins(0, 0, 0, 0);
        Label68 = new QLabel(DecimalLine);
        Decimal_22 = new QLabel(DecimalLine);
        dl->addStretch(1);
        dl->addWidget(Label68);
        dl->addWidget(Decimal_22);
        layout->addWidget(DecimalLine);
        layout->addStretch(1);
        caption(s);
        // Keyboard, mouse and assistive tools all change the checked state.
        const std::pair<QRadioButton *, int> kindRadios[] = {{tdb2, -1}, {tdb0, 0}, {tdb1, 1}};
        for (const auto &[button, kind] : kindRadios)
            connect(button, &QRadioButton::toggled, this, [this, kind = kind](bool on) {
                if (on)
                    kindClicked(kind);
            });
        connect(List1, &QComboBox::currentIndexChanged, this, &TaskDatabasePage::listChanged);
    }
    const TaskDatabaseInput &in = s.input.database;
    passport()->render(s, TaskPassport::Detail::Objective);
    L_list1->setText(s.text(116) + QLatin1Char(' ') + s.words.ModeGroupAbbrev + QLatin1Char(' ') + s.text(183)
                     + QLatin1Char(' ') + QString::number(s.workingTaskType) + QStringLiteral(":"));
    nameByCaption(L_list1, List1);
    {
        // Showing the stored filter is no choice of the user's.
        const QSignalBlocker quiet2(tdb2), quiet0(tdb0), quiet1(tdb1);
        (in.KindFilter < 0 ? tdb2 : in.KindFilter == 0 ? tdb0 : tdb1)->setChecked(true);
    }
    for (QRadioButton *r : {tdb2, tdb0, tdb1})
        r->setEnabled(!s.supplementPhase);
    fillList();
    GB21->setVisible(!s.supplementPhase);
    GB22->setVisible(s.supplementPhase);
    List2->clear();
    List2->addItems(supplementChoiceItems(s));
    List2->setCurrentIndex(in.ChosenSupplement + 1);
    (in.CorrectionYes ? Prk1 : Prk0)->setChecked(true);
    showQuestion();
    txtPS->setText(in.CreditRate);
    txtNSG->setText(in.VariantCount);
    CreditRatePrompt->setVisible(creditRatePromptShown(s));
    VariantCountPrompt->setVisible(variantCountPromptShown(s));
    DecimalLine->setVisible(!CreditRatePrompt->isHidden() || !VariantCountPrompt->isHidden());
}

void TaskDatabasePage::fillList()
{
    m_filling = true;
    List1->clear();
    List1->addItems(dbsiChoiceItems(*m_session));
    List1->setCurrentIndex(m_session->input.database.Chosen + 1);
    m_filling = false;
}

void TaskDatabasePage::kindClicked(int kind)
{
    if (!m_session)
        return;
    buildDbsiChoiceList(*m_session, kind);
    fillList();
}

void TaskDatabasePage::listChanged(int item)
{
    if (m_filling || !m_session)
        return;
    const Status st = chooseDatabase(*m_session, item - 1);
    if (!st)
        showWarning(this, st.message());
    showQuestion();
}

void TaskDatabasePage::showQuestion()
{
    const bool shown = m_session->input.database.Chosen >= 0 ? correctionQuestionShown(*m_session)
                                                               : m_session->workingDbsiCipher.isEmpty();
    DbsiCorrectionQuestion->setVisible(shown);
}

void TaskDatabasePage::store(TaskWizardSession &s)
{
    TaskDatabaseInput &in = s.input.database;
    in.Chosen = List1->currentIndex() - 1;
    in.ChosenSupplement = List2->currentIndex() - 1;
    in.CorrectionYes = Prk1->isChecked();
    in.CreditRate = txtPS->text();
    in.VariantCount = txtNSG->text();
}

QWidget *TaskDatabasePage::firstFocus() const
{
    if (m_session && m_session->supplementPhase)
        return List2;
    return txtPS && !CreditRatePrompt->isHidden() ? static_cast<QWidget *>(txtPS) : List1;
}
