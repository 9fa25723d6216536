/*
 * Implements the sale page with its type grid, the review of the chosen types and the two
 * read-only lists. TaskSalePage builds its widgets in build and rebuilds them when the working
 * task type changes. load fills captions, visibility and values from the session; store writes the
 * grid rows, the select-all flag, the term, the probability and, for type 3, the markdown answer.
 * The select-all box and the markdown radios first store the page, then change the Selection grid
 * through applySelectAll or answerSaleMarkdown, then reload the rows. saleTitles serves both the
 * sale page and its review.
 */
#include "task/ui/salepages.h"

#include "frame/ui/accessibility.h"
#include "kit/ui/wizardgrid.h"
#include "task/ui/numericedit.h"
#include "task/ui/wizardpassport.h"
#include "task/wizardsalesteps.h"
#include "task/wizardselection.h"
#include "task/wizardsession.h"
#include "task/wizardvariants.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString kSp = QStringLiteral(" ");

QString unit(const QString &u) { return QStringLiteral(" (") + u + QLatin1Char(')'); }

QString costTitle(const TaskWizardSession &s)
{
    return s.text(880) + QStringLiteral(" 1 ") + s.words.SourceShortName + unit(s.db.Header.MoneyUnit);
}
QString ownershipTitle(const TaskWizardSession &s)
{
    return s.text(915) + kSp + s.words.ModeGroupWord2 + kSp + s.words.SourceShortName
           + unit(s.db.Header.MoneyUnit + QLatin1Char('/') + s.db.Header.TimeUnit);
}
QString descriptionTitle(const TaskWizardSession &s) { return s.trimmed(590) + kSp + s.words.SourceShortName; }

// Column titles of the sale page's type grid or (review) of the review grid.
QStringList saleTitles(const TaskWizardSession &s, bool review)
{
    // For the review, two leading titles take the place of the mark title. Type 3 has two titles
    // where other types have three, but adds the 1560 title, so each case yields ten titles. For
    // example, type 3 on the sale page gives: mark, description, 1556, 1557, 698, 1559, 1560, 366,
    // 188, 1561.
    const QString ssn = s.words.SourceShortName;
    QStringList t;
    if (review)
        t << s.text(518) << s.text(143) + kSp + ssn;
    else
        t << s.trimmed(904) + kSp + ssn + kSp + s.trimmed(1029) + kSp + s.words.ModeGroupAbbrev;
    t << descriptionTitle(s);
    if (s.workingTaskType == 3)
        t << s.text(1556) << s.text(1557);
    else
        t << costTitle(s) << ownershipTitle(s) << s.text(1558);
    if (!review)
        t << s.text(698) + kSp + ssn + QStringLiteral(" (*)");
    t << s.text(1559) + QStringLiteral(" (<=10)");
    if (s.workingTaskType == 3)
        t << s.text(1560) + QStringLiteral(" (<=10)");
    t << s.text(366) + kSp + ssn << s.text(188) + kSp + ssn + QStringLiteral(" (<=10)") << s.text(1561);
    return t;
}

} // namespace

TaskSalePage::TaskSalePage(QWidget *parent) : TaskWizardPage(parent) {}

// Called from load only when there is no grid yet. It puts a new layout on the page, so load
// clears the old contents before calling it again.
void TaskSalePage::build(TaskWizardSession &s)
{
    m_type = s.workingTaskType;
    const SaleGridColumns c = saleGridColumns(m_type);
    auto *layout = new QVBoxLayout(this);
    addPassport(layout);
    auto *form = new QFormLayout;
    m_termLabel = fieldCaption();
    m_term = numericEdit(numericField(SaleSelectionField::SaleTerm), s);
    m_term->setFixedWidth(110);
    form->addRow(m_termLabel, m_term);
    m_probabilityLabel = fieldCaption();
    m_probability = numericEdit(numericField(SaleSelectionField::Probability), s);
    m_probability->setFixedWidth(70);
    form->addRow(m_probabilityLabel, m_probability);
    layout->addLayout(form);
    m_markdownChoice = new QWidget(this);
    auto *question = new QHBoxLayout(m_markdownChoice);
    question->setContentsMargins(0, 0, 0, 0);
    m_markdownQuestion = new QLabel(m_markdownChoice);
    m_markdownQuestion->setWordWrap(true);
    m_yes = new QRadioButton(m_markdownChoice);
    m_no = new QRadioButton(m_markdownChoice);
    auto *group = new QButtonGroup(this);
    group->addButton(m_yes);
    group->addButton(m_no);
    question->addWidget(m_markdownQuestion, 1);
    question->addWidget(m_yes);
    question->addWidget(m_no);
    layout->addWidget(m_markdownChoice);
    m_grid = new WizardGrid(c.columns, this);
    QList<int> editable;
    // Every column after the mark column takes input.
    for (int col = c.mark + 1; col < c.columns; ++col)
        editable << col;
    m_grid->grid()->setEditableColumns(editable);
    // The limit is looked up at call time. A column at or left of the mark, or one that
    // saleColumnApplies rejects for the current session, gets -1. The markdown column gets 5 and
    // the others get 3.
    m_grid->columnLimit = [this, c](int column) {
        if (column <= c.mark || !m_session || !saleColumnApplies(*m_session, column))
            return -1;
        return column == c.markdown ? 5 : 3;
    };
    m_grid->isMarkColumn = [c](int column) { return column == c.mark; };
    m_grid->columnForm = [form = s.numberEntry()](int) { return form; };
    m_grid->cellLocked = [this](int row, int) {
        return m_session && m_session->grids.value(TaskWizardGrids::Selection).unavailable.value(row);
    };
    QList<int> widths{60, 240};
    for (int col = 2; col < c.columns; ++col)
        widths << 80;
    m_grid->setColumnWidths(widths);
    layout->addWidget(m_grid, 1);
    m_all = new QCheckBox(this);
    layout->addWidget(m_all);
    // The layout handed to applySelectAll sets only the column count and the mark column; its
    // other members keep their defaults.
    connect(m_all, &QCheckBox::clicked, this, [this, c](bool checked) {
        if (!m_session)
            return;
        store(*m_session);
        TaskGridState &g = m_session->grids[TaskWizardGrids::Selection];
        SelectionGridLayout l;
        l.columns = c.columns;
        l.markColumn = c.mark;
        applySelectAll(g, l, checked);
        m_grid->grid()->setRows(g.rows);
        m_grid->setFocus();
    });
    // Stores first so that grid edits survive, then lets answerSaleMarkdown rewrite the Selection
    // grid. It reloads the rows and re-checks whether the markdown column applies.
    auto answer = [this](bool yes) {
        if (!m_session)
            return;
        store(*m_session);
        answerSaleMarkdown(*m_session, yes);
        m_grid->grid()->setRows(m_session->grids.value(TaskWizardGrids::Selection).rows);
        showMarkdownColumn();
    };
    // Keyboard, mouse and assistive tools all change the checked state.
    connect(m_yes, &QRadioButton::toggled, this, [answer](bool on) {
        if (on)
            answer(true);
    });
    connect(m_no, &QRadioButton::toggled, this, [answer](bool on) {
        if (on)
            answer(false);
    });
}

// Does nothing before load has set the session.
void TaskSalePage::showMarkdownColumn()
{
    if (m_session)
        m_grid->setColumnHidden(saleGridColumns(m_type).markdown,
                                !saleColumnApplies(*m_session, saleGridColumns(m_type).markdown));
}

void TaskSalePage::load(TaskWizardSession &s)
{
    m_session = &s;
    // The grid's columns come from saleGridColumns of the type, so a new type needs a new grid.
    if (m_grid && m_type != s.workingTaskType) {
        clearContents();
        m_grid = nullptr;
    }
    if (!m_grid)
        build(s);
    const TaskHeader &h = s.task.Header;
    const QString ssn = s.words.SourceShortName;
    passport()->render(s, TaskPassport::Detail::Database);
    m_termLabel->setText(s.text(1562) + QStringLiteral(" (") + s.db.Header.TimeUnit + QStringLiteral("):"));
    // The bounds include the session separator; with ',' the caption ends in "(>0, <=0,3):".
    m_probabilityLabel->setText(s.text(1563) + QStringLiteral(" (>0, <=0") + s.separator() + QStringLiteral("3):"));
    m_markdownQuestion->setText(s.text(1564));
    m_yes->setText(s.text(1565));
    m_no->setText(s.text(1566));
    nameChoice(m_markdownChoice, m_markdownQuestion->text());
    // The probability row appears only when SaleTermAccounting is 2. The markdown question appears
    // only for type 3 with accounting 1. Only its three children are hidden, not the container.
    const bool byProbability = h.SaleTermAccounting == 2;
    m_probabilityLabel->setVisible(byProbability);
    m_probability->setVisible(byProbability);
    const bool question = m_type == 3 && h.SaleTermAccounting == 1;
    m_markdownQuestion->setVisible(question);
    m_yes->setVisible(question);
    m_no->setVisible(question);
    m_term->setText(s.input.sale.SaleTerm);
    m_probability->setText(s.input.sale.Probability);
    {
        // Showing the stored answer is no answer of the user's.
        const QSignalBlocker quietYes(m_yes), quietNo(m_no);
        (s.input.sale.MarkdownYes ? m_yes : m_no)->setChecked(true);
    }
    m_all->setText(s.trimmed(138) + kSp + s.words.ModeGroupAbbrev + kSp + s.text(106) + kSp + ssn);
    const TaskGridState &g = s.grids.value(TaskWizardGrids::Selection);
    m_grid->setTitles(saleTitles(s, false), 1);
    m_grid->grid()->setRows(g.rows);
    // setChecked does not emit clicked, so loading the flag does not apply select-all again.
    m_all->setChecked(g.selectAll);
    // Runs after the rows are set, because the stored answer decides whether the markdown column
    // applies.
    showMarkdownColumn();
}

void TaskSalePage::store(TaskWizardSession &s)
{
    TaskGridState &g = s.grids[TaskWizardGrids::Selection];
    g.rows = m_grid->grid()->rows();
    g.selectAll = m_all->isChecked();
    s.input.sale.SaleTerm = m_term->text();
    s.input.sale.Probability = m_probability->text();
    // The answer is kept only for type 3; other types leave the stored value as it was.
    if (m_type == 3)
        s.input.sale.MarkdownYes = m_yes->isChecked();
}

QWidget *TaskSalePage::firstFocus(const TaskWizardSession &) const { return m_term; }

QWidget *TaskSalePage::controlAt(const Failure &failure) const
{
    // Fields that are not listed fall through and yield nullptr.
    switch (failure.fieldOf<SaleSelectionField>().value_or(SaleSelectionField(0))) {
    case SaleSelectionField::SaleTerm: return m_term;
    case SaleSelectionField::Probability: return m_probability;
    case SaleSelectionField::Grid: return m_grid;
    }
    return nullptr;
}

TaskSaleReviewPage::TaskSaleReviewPage(QWidget *parent) : TaskGridViewPage(TaskWizardGrids::Review, parent) {}

QStringList TaskSaleReviewPage::titles(const TaskWizardSession &s) const { return saleTitles(s, true); }

// The flag chooses which session grid the page shows and which titles and note it uses.
TaskSaleListPage::TaskSaleListPage(bool second, QWidget *parent)
    : TaskGridViewPage(second ? TaskWizardGrids::SaleSecond : TaskWizardGrids::SaleFirst, parent), m_second(second)
{
}

// Four title sets, chosen by type 3 or not and by first or second list. Each set starts with the
// same three titles.
QStringList TaskSaleListPage::titles(const TaskWizardSession &s) const
{
    const QString ssn = s.words.SourceShortName, mu = s.db.Header.MoneyUnit, tu = s.db.Header.TimeUnit;
    QStringList t{s.text(518), s.text(143) + kSp + ssn, descriptionTitle(s)};
    if (s.workingTaskType == 3 && !m_second)
        t << s.text(520) << s.text(1567) << s.text(1568)
          << s.text(225) + kSp + s.words.ModeGroupWord1 + kSp + ssn + unit(mu);
    else if (s.workingTaskType == 3)
        t << s.text(520) << s.text(557) + kSp + s.words.ModeGroupWord1 + kSp + ssn + unit(mu)
          << s.text(561) + kSp + ssn + unit(QStringLiteral("1/") + tu);
    else if (!m_second)
        t << costTitle(s) << s.text(520) << s.text(557) + kSp + s.words.ModeGroupWord1 + kSp + ssn + unit(mu)
          << s.text(1573);
    else
        t << s.text(1574) << s.text(1575) << s.text(229) + unit(tu) << s.text(1577);
    return t;
}

QString TaskSaleListPage::note(const TaskWizardSession &s) const
{
    // Only the second list has a note, and its text depends on whether the type is 3.
    return m_second ? s.text(s.workingTaskType == 3 ? 1578 : 1579) : QString();
}
