/*
 * Implements three wizard pages: a form of seven numeric limits, a grid of distribution panels
 * that shows one kind at a time, and a read-only review of the chosen types. Each load keeps a
 * pointer to the session, builds its widgets when needed and refills captions and values from the
 * session. Each store writes the widgets back into the session: the form into input.risk, the grid
 * into the panel rows of the shown kind. firstFocus and controlAt map the session and a Failure to
 * the control that should take focus. The panel page rebuilds its grid whenever the shown kind or
 * the working task type changes.
 */
#include "task/ui/riskpages.h"

#include "kit/ui/wizardgrid.h"
#include "task/ui/wizardpassport.h"
#include "task/wizardrisksteps.h"
#include "task/wizardselection.h"
#include "task/wizardsession.h"
#include "task/wizardvariants.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
const QString kSp = QStringLiteral(" ");
// Wraps a unit for a caption: unit(u) gives " (u)", which the callers place between the caption
// text and its colon.
QString unit(const QString &u) { return QStringLiteral(" (") + u + QLatin1Char(')'); }
} // namespace

TaskRiskLimitsPage::TaskRiskLimitsPage(QWidget *parent) : TaskWizardPage(parent) {}

// The form is built only on the first call, which is detected by m_ownFundsEdit still being null.
// Later calls only refresh captions, visibility and values, so the texts follow the current
// session.
void TaskRiskLimitsPage::load(TaskWizardSession &s)
{
    m_session = &s;
    if (!m_ownFundsEdit) {
        auto *layout = new QVBoxLayout(this);
        addPassport(layout);
        auto *form = new QFormLayout;
        // Each call appends its label to m_labels, so the indices set below follow these calls in
        // order: 0 sale term, 1 own funds, 2 credit, 3 threshold count, 4 reduction minimum, 5
        // reduction maximum, 6 reduction count. Reordering the calls would put captions on the
        // wrong rows.
        auto row = [&](RiskLimitField field, QLineEdit *&edit) {
            QLabel *label = fieldCaption();
            m_labels << label;
            edit = numericEdit(numericField(field), s);
            edit->setFixedWidth(130);
            form->addRow(label, edit);
            return label;
        };
        // Only the sale-term label is also kept apart, so that it can be hidden together with its
        // edit.
        m_termLabel = row(RiskLimitField::SaleTerm, m_saleTermEdit);
        row(RiskLimitField::OwnFunds, m_ownFundsEdit);
        row(RiskLimitField::Credit, m_creditEdit);
        row(RiskLimitField::ThresholdCount, m_thresholdCountEdit);
        row(RiskLimitField::ReductionMin, m_reductionMinEdit);
        row(RiskLimitField::ReductionMax, m_reductionMaxEdit);
        row(RiskLimitField::ReductionCount, m_reductionCountEdit);
        layout->addLayout(form);
        layout->addStretch(1);
    }
    passport()->render(s, TaskPassport::Detail::Database);
    const QString mu = s.db.Header.MoneyUnit, ssn = s.words.SourceShortName;
    // The session's separator goes into the bounds shown in the captions; with ',' label 4 ends in
    // "(>=0,2):" and label 5 in "(<=1,0):".
    const QString sep = QString(s.separator());
    m_labels[0]->setText(s.text(1584) + unit(s.db.Header.TimeUnit) + QLatin1Char(':'));
    m_labels[1]->setText(s.text(693) + QStringLiteral(" (>=0)") + unit(mu) + QLatin1Char(':'));
    m_labels[2]->setText(s.text(692) + QStringLiteral(" (>=0)") + unit(mu) + QLatin1Char(':'));
    m_labels[3]->setText(QStringLiteral("1) ") + s.text(1580) + kSp + ssn + QStringLiteral(" (>=1, <=8):"));
    m_labels[4]->setText(QStringLiteral("2) ") + s.text(1581) + QStringLiteral(" (>=0") + sep + QStringLiteral("2):"));
    m_labels[5]->setText(s.text(1582) + QStringLiteral(" (<=1") + sep + QStringLiteral("0):"));
    m_labels[6]->setText(s.text(1583) + QStringLiteral(" (>=3, <=15):"));
    // The sale-term row is shown only for working task type 2. For other types it stays hidden,
    // but its text is still loaded and stored.
    const bool type2 = s.workingTaskType == 2;
    m_termLabel->setVisible(type2);
    m_saleTermEdit->setVisible(type2);
    const RiskLimitPage &p = s.input.risk;
    m_saleTermEdit->setText(p.SaleTerm);
    m_ownFundsEdit->setText(p.OwnFunds);
    m_creditEdit->setText(p.Credit);
    m_thresholdCountEdit->setText(p.ThresholdCount);
    m_reductionMinEdit->setText(p.ReductionMin);
    m_reductionMaxEdit->setText(p.ReductionMax);
    m_reductionCountEdit->setText(p.ReductionCount);
}

void TaskRiskLimitsPage::store(TaskWizardSession &s)
{
    // All seven texts are stored as typed, without checking, in the order of the aggregate's
    // fields. The hidden sale term is included.
    s.input.risk = RiskLimitPage{m_saleTermEdit->text(),       m_ownFundsEdit->text(),     m_creditEdit->text(),
                                 m_thresholdCountEdit->text(), m_reductionMinEdit->text(), m_reductionMaxEdit->text(),
                                 m_reductionCountEdit->text()};
}

QWidget *TaskRiskLimitsPage::firstFocus(const TaskWizardSession &) const
{
    // Uses the session kept by load rather than the argument. Before the first load m_session is
    // null, so this returns m_ownFundsEdit, which is itself still null then.
    return m_session && m_session->workingTaskType == 2 ? m_saleTermEdit : m_ownFundsEdit;
}

QWidget *TaskRiskLimitsPage::controlAt(const Failure &failure) const
{
    // A failure that names no risk-limit field falls back to Keep and yields nullptr.
    switch (failure.fieldOf<RiskLimitField>().value_or(RiskLimitField::Keep)) {
    case RiskLimitField::SaleTerm: return m_saleTermEdit;
    case RiskLimitField::OwnFunds: return m_ownFundsEdit;
    case RiskLimitField::Credit: return m_creditEdit;
    case RiskLimitField::ThresholdCount: return m_thresholdCountEdit;
    case RiskLimitField::ReductionMin: return m_reductionMinEdit;
    case RiskLimitField::ReductionMax: return m_reductionMaxEdit;
    case RiskLimitField::ReductionCount: return m_reductionCountEdit;
    case RiskLimitField::Keep: break;
    }
    return nullptr;
}

// Builds the parts that never change: the passport, the kind label and the select-all check box.
// The grid is added later by load.
TaskDistributionPanelPage::TaskDistributionPanelPage(QWidget *parent) : TaskWizardPage(parent)
{
    m_layout = new QVBoxLayout(this);
    addPassport(m_layout);
    m_kindLabel = new QLabel(this);
    m_layout->addWidget(m_kindLabel);
    m_all = new QCheckBox(this);
    m_layout->addWidget(m_all);
    // The click first stores the grid so that typed edits are not lost. It then sets Mark to "*"
    // on every available row of the shown kind, or clears it, and always clears it on unavailable
    // rows. Finally it reloads the grid from the session. Nothing happens before the first load.
    connect(m_all, &QCheckBox::clicked, this, [this](bool checked) {
        if (!m_session || !m_grid)
            return;
        store(*m_session);
        for (PanelRow &row : m_session->panels.rows(m_kind))
            if (!row.Unavailable)
                row.Mark = checked ? QStringLiteral("*") : QString();
            else
                row.Mark.clear();
        m_grid->grid()->setRows(panelGridRows(*m_session, m_kind));
        m_grid->setFocus();
    });
}

void TaskDistributionPanelPage::load(TaskWizardSession &s)
{
    m_session = &s;
    const int kind = s.panels.ShownKind;
    const PanelGridColumns c = panelGridColumns(s.workingTaskType, kind);
    // A new grid is needed when the kind or the task type changes, because panelGridColumns gives
    // each pair its own column set. Deleting a null m_grid on the first call does nothing.
    if (!m_grid || kind != m_kind || m_type != s.workingTaskType) {
        delete m_grid;
        m_kind = kind;
        m_type = s.workingTaskType;
        m_grid = new WizardGrid(c.columns, this);
        // Only the two columns right after the mark column take input; for example, a mark column
        // of 3 makes columns 4 and 5 editable.
        m_grid->grid()->setEditableColumns({c.mark + 1, c.mark + 2});
        // Columns right of the mark get the limit 3; the rest get -1.
        m_grid->columnLimit = [c](int column) { return column > c.mark ? 3 : -1; };
        m_grid->isMarkColumn = [c](int column) { return column == c.mark; };
        m_grid->columnForm = [form = s.numberEntry()](int) { return form; };
        // Reads availability from the session each time it is called. QList::value gives a
        // default-constructed row for an out-of-range index instead of failing.
        m_grid->cellLocked = [this](int row, int) {
            return m_session && m_session->panels.rows(m_kind).value(row).Unavailable;
        };
        // The first two columns have fixed widths and every further column gets 80; for 6 columns
        // this gives 60, 220, 80, 80, 80, 80.
        QList<int> widths{60, 220};
        while (widths.size() < c.columns)
            widths << 80;
        m_grid->setColumnWidths(widths);
        // The grid is inserted at layout index 2 with stretch 1 rather than appended, because the
        // label and check box were added by the constructor.
        m_layout->insertWidget(2, m_grid, 1);
    }
    passport()->render(s, TaskPassport::Detail::Database);
    const QString ssn = s.words.SourceShortName, mu = s.db.Header.MoneyUnit, tu = s.db.Header.TimeUnit;
    m_kindLabel->setText(s.text(1585) + QStringLiteral(": ") + s.text(kindNameText(kind)) + QStringLiteral(" (")
                         + QString::number(s.panels.kindCount(kind)) + QLatin1Char(')'));
    QStringList titles{s.trimmed(904) + kSp + ssn, s.trimmed(590) + kSp + ssn,
                       s.text(880) + kSp + s.words.ModeGroupWord1 + kSp + ssn + unit(mu)};
    if (m_type == 2)
        titles << s.text(915) + kSp + s.words.ModeGroupWord2 + kSp + ssn + unit(mu + QLatin1Char('/') + tu);
    // The parameters of the kind: 1 the value; 2 mean and standard deviation;
    // 3 minimum and mean deviation; 4 minimum and maximum; 5 four value/probability pairs.
    const QString u = unit(m_type == 2 ? mu : mu + QLatin1Char('/') + tu);
    // Kinds 1 to 4 add one or two parameter titles. Kind 5, and any other value, takes the default
    // branch, which adds eight titles alternating value with unit and probability, for example "…
    // 1 (u)", "… 1", up to "… 4".
    switch (kind) {
    case 1: titles << s.text(1590) + u; break;
    case 2: titles << s.text(1586) + u << s.text(1591) + u; break;
    case 3: titles << s.text(1592) + u << s.text(1593) + u; break;
    case 4: titles << s.text(1592) + u << s.text(1594) + u; break;
    default:
        for (int p = 1; p <= 4; ++p)
            titles << s.text(1595) + kSp + QString::number(p) + u << s.text(1596) + kSp + QString::number(p);
        break;
    }
    titles << s.text(698) + kSp + ssn + QStringLiteral(" (*)") << s.text(366) + kSp + ssn
           << s.text(188) + kSp + ssn + QStringLiteral(" (<=10)");
    m_grid->setTitles(titles, 1);
    m_grid->grid()->setRows(panelGridRows(s, kind));
    // Every panel shown (the next kind, the first again) opens at its first
    // cell that takes input, also when it is the one that showed before.
    m_grid->startAtFirstInputCell();
    m_all->setText(s.trimmed(138) + kSp + s.words.ModeGroupAbbrev + kSp + s.text(106) + kSp + ssn);
}

// Before the first load there is no grid, and nothing is stored.
void TaskDistributionPanelPage::store(TaskWizardSession &s)
{
    if (m_grid)
        storePanelGridRows(s, m_kind, m_grid->grid()->rows());
}

QWidget *TaskDistributionPanelPage::firstFocus(const TaskWizardSession &) const { return m_grid; }

QWidget *TaskDistributionPanelPage::controlAt(const Failure &failure) const
{
    return failure.isAt(PanelPageField::Grid) ? m_grid : nullptr;
}

TaskPanelReviewPage::TaskPanelReviewPage(QWidget *parent) : TaskGridViewPage(TaskWizardGrids::Review, parent) {}

void TaskPanelReviewPage::store(TaskWizardSession &s) { backToFirstPanel(s.panels); }

// Type 2 adds one more cost column; the other titles are the same for every type.
QStringList TaskPanelReviewPage::titles(const TaskWizardSession &s) const
{
    const QString ssn = s.words.SourceShortName, mu = s.db.Header.MoneyUnit, tu = s.db.Header.TimeUnit;
    QStringList t{s.text(518), s.text(143) + kSp + ssn, s.trimmed(590) + kSp + ssn,
                  s.text(880) + kSp + s.words.ModeGroupWord1 + kSp + ssn + unit(mu)};
    if (s.workingTaskType == 2)
        t << s.text(915) + kSp + s.words.ModeGroupWord2 + kSp + ssn + unit(mu + QLatin1Char('/') + tu);
    t << s.text(1585) << s.text(1586) << s.text(1587) << s.text(366) + kSp + ssn << s.text(188) + kSp + ssn;
    return t;
}

QString TaskPanelReviewPage::note(const TaskWizardSession &s) const
{
    // Takes the kind from the task header, not from the panel state that drives the panel page.
    const int kind = s.task.Header.RevenueDistribution;
    return s.text(1585) + QStringLiteral(": ") + s.text(kindNameText(kind)) + QStringLiteral("; ")
           + s.text(1589) + QStringLiteral(": ") + QString::number(s.task.Header.VariantCount);
}
