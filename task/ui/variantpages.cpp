/*
 * Builds the two investment-variant pages and moves their entries as text between the widgets and
 * the session's variants input. Each page builds its controls once, on the first load, guarded by
 * m_built. Every load then refreshes the passport, the captions and the values from the session.
 * store writes the texts back unchanged and leaves the checks to the session. controlAt maps a
 * failure's field to the control to focus, and firstFocus picks where entry starts. The grid page
 * shows its payback lines only for exploitation variant 1, and the payback page hides the credit
 * for payback variant 2.
 */
#include "task/ui/variantpages.h"

#include "kit/ui/wizardgrid.h"
#include "task/ui/numericedit.h"
#include "task/ui/wizardpassport.h"
#include "task/wizardsession.h"
#include "task/wizardvariants.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Shift+Insert does not paste into the variant grid.
class NoShiftInsert : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows a Shift+Insert key press on the grid; every other event passes on.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            return k->key() == Qt::Key_Insert && (k->modifiers() & Qt::ShiftModifier);
        }
        return false;
    }
};

// This is the note at the foot of each page that names the decimal separator the entries use.
QLabel *separatorLine(const TaskWizardSession &s, QWidget *parent)
{
    return new QLabel(s.text(173) + QStringLiteral(" - ") + s.separator(), parent);
}
} // namespace

TaskVariantGridPage::TaskVariantGridPage(QWidget *parent) : TaskWizardPage(parent) {}

void TaskVariantGridPage::load(TaskWizardSession &s)
{
    const TaskHeader &h = s.task.Header;
    const QString mu = s.db.Header.MoneyUnit, tu = s.db.Header.TimeUnit;
    // The controls need the session (the field rules, the number entry form, the separator), so
    // they are built on the first load and only refreshed afterwards.
    if (!m_built) {
        m_built = true;
        auto *layout = new QVBoxLayout(this);
        addPassport(layout);
        m_paybackLines = new QWidget(this);
        auto *form = new QFormLayout(m_paybackLines);
        form->setContentsMargins(0, 0, 0, 0);
        m_periodCaption = fieldCaption(m_paybackLines);
        m_coefficientCaption = fieldCaption(m_paybackLines);
        m_periodEdit = createNumericEdit(numericField(VariantGridField::Period), s, m_paybackLines);
        m_coefficientEdit = createNumericEdit(numericField(VariantGridField::Coefficient), s, m_paybackLines);
        m_periodEdit->setFixedWidth(90);
        m_coefficientEdit->setFixedWidth(60);
        form->addRow(m_periodCaption, m_periodEdit);
        form->addRow(m_coefficientCaption, m_coefficientEdit);
        layout->addWidget(m_paybackLines);
        m_grid = new WizardGrid(3, this);
        // Only the own-funds and credit columns are editable; the first column holds the variant
        // number.
        m_grid->grid()->setEditableColumns({kOwnFundsColumn, kCreditColumn});
        // A key is accepted only in the two money columns, and only when variantGridKeyAccepted
        // allows it for the cell's current text.
        m_grid->cellKeyRule = [](const QString &text, int column, QChar ch) {
            return (column == kOwnFundsColumn || column == kCreditColumn) && variantGridKeyAccepted(text, ch);
        };
        // Every column uses the session's number entry form, captured once at build time.
        m_grid->columnForm = [form = s.numberEntry()](int) { return form; };
        m_grid->setColumnWidths({90, 200, 200});
        // The filter is parented to the grid and is deleted with it.
        m_grid->installEventFilter(new NoShiftInsert(m_grid));
        layout->addWidget(m_grid, 1);
        m_separatorLine = separatorLine(s, this);
        layout->addWidget(m_separatorLine, 0, Qt::AlignRight);
    }
    passport()->render(s, TaskPassport::Detail::Database);
    // Both money column titles carry the >=0 bound and the database's money unit.
    m_grid->setTitles({s.text(517), s.text(693) + QStringLiteral(" (>=0) (") + mu + QLatin1Char(')'),
                               s.text(692) + QStringLiteral(" (>=0) (") + mu + QLatin1Char(')')});
    QList<QStringList> rows;
    // There is one row per variant of the header's count. A variant with no stored row starts at
    // zero money in both columns, and stored rows beyond the count are dropped. For example,
    // VariantCount 3 with two stored rows gives a third row numbered 3 holding two zeros.
    for (int r = 0; r < h.VariantCount; ++r) {
        const QStringList cells = s.input.variants.Grid.value(r, {s.moneyText(0), s.moneyText(0)});
        rows << QStringList{QString::number(r + 1), cells.value(0), cells.value(1)};
    }
    m_grid->grid()->setRows(rows);
    // m_paybackShown also decides what store keeps and where focus starts.
    m_paybackShown = h.ExploitationVariant == 1;
    m_paybackLines->setVisible(m_paybackShown);
    m_periodCaption->setText(s.text(82) + QStringLiteral(" (>0) (") + tu + QStringLiteral("):"));
    m_coefficientCaption->setText(s.text(68) + QStringLiteral(" (>0 ") + s.trimmed(1) + QStringLiteral(" <=1):"));
    // Period and coefficient are filled even while hidden, so showing the lines later finds the
    // input's values.
    m_periodEdit->setText(s.input.variants.Period);
    m_coefficientEdit->setText(s.input.variants.Coefficient);
}

void TaskVariantGridPage::store(TaskWizardSession &s)
{
    // The stored grid is rebuilt from the rows on screen without the number column, so its length
    // follows the grid.
    s.input.variants.Grid.clear();
    for (const QStringList &r : m_grid->grid()->rows())
        s.input.variants.Grid << QStringList{r.value(kOwnFundsColumn), r.value(kCreditColumn)};
    // Hidden payback lines leave the earlier period and coefficient in the input untouched.
    if (m_paybackShown) {
        s.input.variants.Period = m_periodEdit->text();
        s.input.variants.Coefficient = m_coefficientEdit->text();
    }
}

QWidget *TaskVariantGridPage::firstFocus(const TaskWizardSession &) const
{
    return m_paybackShown ? static_cast<QWidget *>(m_periodEdit) : m_grid;
}

TaskPaybackPage::TaskPaybackPage(QWidget *parent) : TaskWizardPage(parent) {}

void TaskPaybackPage::load(TaskWizardSession &s)
{
    const TaskHeader &h = s.task.Header;
    const QString mu = s.db.Header.MoneyUnit, tu = s.db.Header.TimeUnit, ssn = s.words.SourceShortName;
    // The coefficient case (payback variant 1 or exploitation variant 2) switches the captions and
    // the rules of the fixed and range fields.
    const bool coefficient = h.PaybackVariant == 1 || h.ExploitationVariant == 2;
    if (!m_built) {
        m_built = true;
        auto *layout = new QVBoxLayout(this);
        addPassport(layout);
        m_heading = new QLabel(this);
        layout->addWidget(m_heading);
        auto *form = new QFormLayout;
        // Each caption slot is filled through a pointer to its member, so all six captions are
        // made at one call site.
        for (QLabel **caption : {&m_ownFundsCaption, &m_creditCaption, &m_fixedCaption, &m_rangeMaxCaption,
                                 &m_rangeMinCaption, &m_valueCountCaption})
            *caption = fieldCaption();
        // Own funds, credit and value count keep the rule chosen by the coefficient case of the
        // first load.
        m_ownFundsEdit = numericEdit(numericField(PaybackField::OwnFunds, coefficient), s);
        m_creditEdit = numericEdit(numericField(PaybackField::Credit, coefficient), s);
        m_fixedEdit = numericEdit(numericField(PaybackField::Fixed, coefficient), s);
        m_rangeMaxEdit = numericEdit(numericField(PaybackField::RangeMax, coefficient), s);
        m_rangeMinEdit = numericEdit(numericField(PaybackField::RangeMin, coefficient), s);
        m_valueCountEdit = numericEdit(numericField(PaybackField::ValueCount, coefficient), s);
        for (QLineEdit *e : {m_ownFundsEdit, m_creditEdit})
            e->setFixedWidth(140);
        for (QLineEdit *e : {m_fixedEdit, m_rangeMaxEdit, m_rangeMinEdit})
            e->setFixedWidth(90);
        m_valueCountEdit->setFixedWidth(40);
        form->addRow(m_ownFundsCaption, m_ownFundsEdit);
        form->addRow(m_creditCaption, m_creditEdit);
        form->addRow(m_fixedCaption, m_fixedEdit);
        form->addRow(m_rangeMaxCaption, m_rangeMaxEdit);
        form->addRow(m_rangeMinCaption, m_rangeMinEdit);
        form->addRow(m_valueCountCaption, m_valueCountEdit);
        layout->addLayout(form);
        m_separatorLine = separatorLine(s, this);
        layout->addWidget(m_separatorLine, 0, Qt::AlignRight);
        layout->addStretch(1);
    }
    passport()->render(s, TaskPassport::Detail::Database);
    // These three edits get their rule again on each load, so they follow the current coefficient
    // case rather than the case at build time.
    setNumericRule(m_fixedEdit, numericField(PaybackField::Fixed, coefficient), s);
    setNumericRule(m_rangeMaxEdit, numericField(PaybackField::RangeMax, coefficient), s);
    setNumericRule(m_rangeMinEdit, numericField(PaybackField::RangeMin, coefficient), s);
    m_heading->setText(s.text(1030) + QStringLiteral(":"));
    // The shell's own "and" joins the two limits of a prompt.
    const QString and_ = QLatin1Char(' ') + s.trimmed(1) + QLatin1Char(' ');
    // In the coefficient case the fixed field is in time units and the range limits are fractions.
    // Otherwise own funds and fixed name the source's short name, fixed becomes a fraction, and
    // the range limits are in time units.
    if (coefficient) {
        m_ownFundsCaption->setText(s.text(79) + QStringLiteral(" (>=0) (") + mu + QStringLiteral("):"));
        m_creditCaption->setText(s.text(78) + QStringLiteral(" (>=0) (") + mu + QStringLiteral("):"));
        m_fixedCaption->setText(s.text(876) + QStringLiteral(" (>0) (") + tu + QStringLiteral("):"));
        m_rangeMaxCaption->setText(s.text(341) + QStringLiteral(" (>0") + and_ + QStringLiteral("<=1):"));
        m_rangeMinCaption->setText(s.text(361) + QStringLiteral(" (>=0") + and_ + QStringLiteral("<1):"));
    } else {
        m_ownFundsCaption->setText(s.text(84) + QLatin1Char(' ') + ssn + QStringLiteral(" (>0) (") + mu + QStringLiteral("):"));
        m_fixedCaption->setText(s.text(314) + QLatin1Char(' ') + ssn + QStringLiteral(" (>0") + and_ + QStringLiteral("<=1):"));
        m_rangeMaxCaption->setText(s.text(344) + QStringLiteral(" (>0) (") + tu + QStringLiteral("):"));
        m_rangeMinCaption->setText(s.text(360) + QStringLiteral(" (>0) (") + tu + QStringLiteral("):"));
    }
    // The value count caption asks for 1 to 5 in both cases.
    m_valueCountCaption->setText(s.text(945) + QStringLiteral(" (>=1") + and_ + QStringLiteral("<=5):"));
    // The credit is asked unless the sources owned at the start pay back
    // their own cost (no investment then).
    const bool credit = h.PaybackVariant != 2;
    m_creditCaption->setVisible(credit);
    m_creditEdit->setVisible(credit);
    const TaskVariantInput &in = s.input.variants;
    // The values come from the input as text, so a revisited page shows what was stored last.
    m_ownFundsEdit->setText(in.OwnFunds);
    m_creditEdit->setText(in.Credit);
    m_fixedEdit->setText(in.Fixed);
    m_rangeMaxEdit->setText(in.RangeMax);
    m_rangeMinEdit->setText(in.RangeMin);
    m_valueCountEdit->setText(in.ValueCount);
}

void TaskPaybackPage::store(TaskWizardSession &s)
{
    TaskVariantInput &in = s.input.variants;
    in.OwnFunds = m_ownFundsEdit->text();
    // A hidden credit is stored as "0", so payback variant 2 never carries a stale credit into the
    // session.
    in.Credit = m_creditEdit->isHidden() ? QStringLiteral("0") : m_creditEdit->text();
    in.Fixed = m_fixedEdit->text();
    in.RangeMax = m_rangeMaxEdit->text();
    in.RangeMin = m_rangeMinEdit->text();
    in.ValueCount = m_valueCountEdit->text();
}

QWidget *TaskPaybackPage::firstFocus(const TaskWizardSession &) const
{
    return m_ownFundsEdit;
}

QWidget *TaskVariantGridPage::controlAt(const Failure &failure) const
{
    // A failure naming no field of this page maps to -1, which matches no case, so nullptr is
    // returned and the choice of focus is left to the base page.
    switch (failure.fieldOf<VariantGridField>().value_or(VariantGridField(-1))) {
    case VariantGridField::Grid: return m_grid;
    case VariantGridField::Period: return m_periodEdit;
    case VariantGridField::Coefficient: return m_coefficientEdit;
    }
    return nullptr;
}

QWidget *TaskPaybackPage::controlAt(const Failure &failure) const
{
    // As in the grid page, a failure naming no payback field yields nullptr.
    switch (failure.fieldOf<PaybackField>().value_or(PaybackField(-1))) {
    case PaybackField::OwnFunds: return m_ownFundsEdit;
    case PaybackField::Credit: return m_creditEdit;
    case PaybackField::Fixed: return m_fixedEdit;
    case PaybackField::RangeMax: return m_rangeMaxEdit;
    case PaybackField::RangeMin: return m_rangeMinEdit;
    case PaybackField::ValueCount: return m_valueCountEdit;
    }
    return nullptr;
}
