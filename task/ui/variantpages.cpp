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
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            return k->key() == Qt::Key_Insert && (k->modifiers() & Qt::ShiftModifier);
        }
        return false;
    }
};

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
    if (!m_built) {
        m_built = true;
        auto *layout = new QVBoxLayout(this);
        addPassport(layout);
        PaybackLines = new QWidget(this);
        auto *form = new QFormLayout(PaybackLines);
        form->setContentsMargins(0, 0, 0, 0);
        LtxtTm_3 = new QLabel(PaybackLines);
        LtxtKok_3 = new QLabel(PaybackLines);
        txtTm_3 = createNumericEdit(QStringLiteral("txtTm_3"), s, true, PaybackLines);
        txtKok_3 = createNumericEdit(QStringLiteral("txtKok_3"), s, true, PaybackLines);
        txtTm_3->setFixedWidth(90);
        txtKok_3->setFixedWidth(60);
        form->addRow(LtxtTm_3, txtTm_3);
        form->addRow(LtxtKok_3, txtKok_3);
        layout->addWidget(PaybackLines);
        StringGrid = new WizardGrid(QStringLiteral("StringGrid"), 3, this);
        StringGrid->grid()->setEditableColumns({1, 2});
        StringGrid->cellKeyRule = [](const QString &text, int column, QChar ch) {
            return (column == 1 || column == 2) && variantGridKeyAccepted(text, ch);
        };
        StringGrid->setColumnWidths({90, 200, 200});
        StringGrid->installEventFilter(new NoShiftInsert(StringGrid));
        layout->addWidget(StringGrid, 1);
        Label68 = separatorLine(s, this);
        layout->addWidget(Label68, 0, Qt::AlignRight);
    }
    passport()->render(s, TaskPassport::Detail::Database);
    StringGrid->grid()->setTitles({s.text(517), s.text(693) + QStringLiteral(" (>=0) (") + mu + QLatin1Char(')'),
                                   s.text(692) + QStringLiteral(" (>=0) (") + mu + QLatin1Char(')')});
    QList<QStringList> rows;
    for (int r = 0; r < h.VariantCount; ++r) {
        const QStringList cells = s.input.variants.Grid.value(r, {s.moneyText(0), s.moneyText(0)});
        rows << QStringList{QString::number(r + 1), cells.value(0), cells.value(1)};
    }
    StringGrid->grid()->setRows(rows);
    m_paybackShown = h.ExploitationVariant == 1;
    PaybackLines->setVisible(m_paybackShown);
    LtxtTm_3->setText(s.text(82) + QStringLiteral(" (>0) (") + tu + QStringLiteral("):"));
    LtxtKok_3->setText(s.text(68) + QStringLiteral(" (>0 ") + s.trimmed(1) + QStringLiteral(" <=1):"));
    txtTm_3->setText(s.input.variants.Period);
    txtKok_3->setText(s.input.variants.Coefficient);
}

void TaskVariantGridPage::store(TaskWizardSession &s)
{
    s.input.variants.Grid.clear();
    for (const QStringList &r : StringGrid->grid()->rows())
        s.input.variants.Grid << QStringList{r.value(1), r.value(2)};
    if (m_paybackShown) {
        s.input.variants.Period = txtTm_3->text();
        s.input.variants.Coefficient = txtKok_3->text();
    }
}

QWidget *TaskVariantGridPage::firstFocus() const
{
    return m_paybackShown ? static_cast<QWidget *>(txtTm_3) : StringGrid;
}

TaskPaybackPage::TaskPaybackPage(QWidget *parent) : TaskWizardPage(parent) {}

void TaskPaybackPage::load(TaskWizardSession &s)
{
    const TaskHeader &h = s.task.Header;
    const QString mu = s.db.Header.MoneyUnit, tu = s.db.Header.TimeUnit, ssn = s.words.SourceShortName;
    const bool coefficient = h.PaybackVariant == 1 || h.ExploitationVariant == 2;
    if (!m_built) {
        m_built = true;
        auto *layout = new QVBoxLayout(this);
        addPassport(layout);
        Label261 = new QLabel(this);
        layout->addWidget(Label261);
        auto *form = new QFormLayout;
        auto label = [this] { auto *l = new QLabel(this); l->setWordWrap(true); return l; };
        Label_Sum1a = label(); Label_Sum2a = label(); Label265 = label(); Label262 = label(); Label263 = label();
        Label264 = label();
        Sum1a = createNumericEdit(QStringLiteral("Sum1a"), s, coefficient, this);
        Sum2a = createNumericEdit(QStringLiteral("Sum2a"), s, coefficient, this);
        txtKok = createNumericEdit(QStringLiteral("txtKok"), s, coefficient, this);
        txtTmx = createNumericEdit(QStringLiteral("txtTmx"), s, coefficient, this);
        txtTmn = createNumericEdit(QStringLiteral("txtTmn"), s, coefficient, this);
        txtNt = createNumericEdit(QStringLiteral("txtNt"), s, coefficient, this);
        for (QLineEdit *e : {Sum1a, Sum2a})
            e->setFixedWidth(140);
        for (QLineEdit *e : {txtKok, txtTmx, txtTmn})
            e->setFixedWidth(90);
        txtNt->setFixedWidth(40);
        form->addRow(Label_Sum1a, Sum1a);
        form->addRow(Label_Sum2a, Sum2a);
        form->addRow(Label265, txtKok);
        form->addRow(Label262, txtTmx);
        form->addRow(Label263, txtTmn);
        form->addRow(Label264, txtNt);
        layout->addLayout(form);
        Label68 = separatorLine(s, this);
        layout->addWidget(Label68, 0, Qt::AlignRight);
        layout->addStretch(1);
    }
    passport()->render(s, TaskPassport::Detail::Database);
    for (QLineEdit *e : {txtKok, txtTmx, txtTmn})
        setNumericRule(e, coefficient);
    Label261->setText(s.text(1030) + QStringLiteral(":"));
    // The shell's own "and" joins the two limits of a prompt.
    const QString and_ = QLatin1Char(' ') + s.trimmed(1) + QLatin1Char(' ');
    if (coefficient) {
        Label_Sum1a->setText(s.text(79) + QStringLiteral(" (>=0) (") + mu + QStringLiteral("):"));
        Label_Sum2a->setText(s.text(78) + QStringLiteral(" (>=0) (") + mu + QStringLiteral("):"));
        Label265->setText(s.text(876) + QStringLiteral(" (>0) (") + tu + QStringLiteral("):"));
        Label262->setText(s.text(341) + QStringLiteral(" (>0") + and_ + QStringLiteral("<=1):"));
        Label263->setText(s.text(361) + QStringLiteral(" (>=0") + and_ + QStringLiteral("<1):"));
    } else {
        Label_Sum1a->setText(s.text(84) + QLatin1Char(' ') + ssn + QStringLiteral(" (>0) (") + mu + QStringLiteral("):"));
        Label265->setText(s.text(314) + QLatin1Char(' ') + ssn + QStringLiteral(" (>0") + and_ + QStringLiteral("<=1):"));
        Label262->setText(s.text(344) + QStringLiteral(" (>0) (") + tu + QStringLiteral("):"));
        Label263->setText(s.text(360) + QStringLiteral(" (>0) (") + tu + QStringLiteral("):"));
    }
    Label264->setText(s.text(945) + QStringLiteral(" (>=1") + and_ + QStringLiteral("<=5):"));
    // The credit is asked unless the sources owned at the start pay back
    // their own cost (no investment then).
    const bool credit = h.PaybackVariant != 2;
    Label_Sum2a->setVisible(credit);
    Sum2a->setVisible(credit);
    const TaskVariantInput &in = s.input.variants;
    Sum1a->setText(in.OwnFunds);
    Sum2a->setText(in.Credit);
    txtKok->setText(in.Fixed);
    txtTmx->setText(in.RangeMax);
    txtTmn->setText(in.RangeMin);
    txtNt->setText(in.ValueCount);
}

void TaskPaybackPage::store(TaskWizardSession &s)
{
    TaskVariantInput &in = s.input.variants;
    in.OwnFunds = Sum1a->text();
    in.Credit = Sum2a->isHidden() ? QStringLiteral("0") : Sum2a->text();
    in.Fixed = txtKok->text();
    in.RangeMax = txtTmx->text();
    in.RangeMin = txtTmn->text();
    in.ValueCount = txtNt->text();
}

QWidget *TaskPaybackPage::firstFocus() const
{
    return Sum1a;
}
