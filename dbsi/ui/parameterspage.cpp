/*
 * Builds the wizard page of database parameters: money and time units, a record count, a threshold
 * and, in import mode, an import panel for a database or a supplement. The first load runs setUp,
 * which captions the page from the session's texts and connects the panels' buttons to the import
 * slots; later loads only refresh the entries. Each import stores the page into the session and
 * calls the session's import. It then goes through imported, which warns on failure or reloads the
 * page on success while keeping the lists' choices. store and load move the entries between the
 * widgets and the session's DatabaseParameterEntries.
 */
#include "dbsi/ui/parameterspage.h"

#include "dbsi/ui/wizardpagelayout.h"

#include "dbsi/dbsifile.h"
#include "dbsi/ui/fieldkeyrules.h"
#include "dbsi/wizardsession.h"
#include "frame/paths.h"
#include "frame/texttrim.h"
#include "frame/ui/messages.h"
#include "kit/numtext.h"
#include "kit/ui/importpanel.h"
#include "kit/ui/openworkbook.h"

#include <QComboBox>
#include <QPushButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
using wizardlayout::plainLabel;

QComboBox *unitBox(QWidget *parent)
{
    auto *cb = new QComboBox(parent);
    cb->setMinimumWidth(122);
    return cb;
}

// A field as wide as its longest entry in the current font.
QLineEdit *field(QWidget *parent, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setMaxLength(maxLength);
    // With maxLength 4 the field is as wide as "00000" plus 12 pixels, which leaves room for one
    // extra digit.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(maxLength + 1, QLatin1Char('0'))) + 12);
    return e;
}

// A row of captions and entries, pushed to the left.
QHBoxLayout *row(std::initializer_list<QWidget *> widgets, int gap)
{
    auto *r = new QHBoxLayout;
    r->setSpacing(gap);
    for (QWidget *w : widgets)
        r->addWidget(w);
    r->addStretch(1);
    return r;
}
} // namespace

ParametersPage::ParametersPage(const FieldTextForm &number, QWidget *parent) : DatabaseWizardPage(parent)
{
    headingArea = new HeadingLines(HeadingLines::Shape::OneColumn, this);

    m_moneyLabel = plainLabel(this);
    moneyUnitBox = unitBox(this);
    m_timeLabel = plainLabel(this);
    timeUnitBox = unitBox(this);
    m_countLabel = plainLabel(this);
    countEdit = field(this, 4);
    thresholdLabel = plainLabel(this, true);
    thresholdLabel->setFixedWidth(420); // the caption is fitted to this width
    thresholdEdit = field(this, 6);
    // Each entry is named by its caption for assistive tools.
    m_moneyLabel->setBuddy(moneyUnitBox);
    m_timeLabel->setBuddy(timeUnitBox);
    m_countLabel->setBuddy(countEdit);
    thresholdLabel->setBuddy(thresholdEdit);
    // The count takes the count rule, and the threshold takes the ratio rule in the number form
    // given to the constructor.
    setDatabaseFieldRule(countEdit, DatabaseFieldRule::Count);
    setDatabaseFieldRule(thresholdEdit, DatabaseFieldRule::Ratio, number);

    // Enter in the panels goes on to the next step, whatever button has the focus.
    databaseImportPanel = new ImportPanel(ImportPanel::Arrangement::HeadingAbove, this);
    supplementImportPanel = new ImportPanel(ImportPanel::Arrangement::HeadingAbove, this);
    for (ImportPanel *p : {databaseImportPanel, supplementImportPanel}) {
        p->importButton()->setAutoDefault(false);
        p->workbookButton()->setAutoDefault(false);
        // Both panels start hidden; load shows the one that the import stage needs.
        p->hide();
    }

    // After row() the layout holds the label, the box and the stretch. Inserting at indexes 2, 3
    // and 4 puts the spacing, the time label and the time box before the stretch, which ends up at
    // index 5.
    auto *units = row({m_moneyLabel, moneyUnitBox}, 10);
    units->insertSpacing(2, 10);
    units->insertWidget(3, m_timeLabel);
    units->insertWidget(4, timeUnitBox);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(10, 4, 10, 4);
    page->setSpacing(6);
    page->addWidget(headingArea);
    page->addLayout(units);
    page->addLayout(row({m_countLabel, countEdit}, 15));
    page->addLayout(row({thresholdLabel, thresholdEdit}, 10));
    page->addStretch(1);
    // The panels come after the stretch, so they sit at the bottom of the page.
    page->addWidget(databaseImportPanel);
    page->addWidget(supplementImportPanel);
}

void ParametersPage::caption(const QString &moneyCaption, const QString &timeCaption, const QString &countCaption,
                             const QStringList &moneyUnits, const QStringList &timeUnits)
{
    m_moneyLabel->setText(moneyCaption);
    m_timeLabel->setText(timeCaption);
    m_countLabel->setText(countCaption);
    moneyUnitBox->clear();
    moneyUnitBox->addItems(moneyUnits);
    // An index of -1 leaves no unit selected until load picks the stored one.
    moneyUnitBox->setCurrentIndex(-1);
    timeUnitBox->clear();
    timeUnitBox->addItems(timeUnits);
    timeUnitBox->setCurrentIndex(-1);
}

void ParametersPage::showInputsFor(int taskType)
{
    // Task type 1 hides the time unit. Types 1 and 5 and above show the threshold, and types 2 and
    // 5 hide the count. Type 5, for example, shows time and threshold but no count.
    m_timeLabel->setVisible(taskType != 1);
    timeUnitBox->setVisible(taskType != 1);
    const bool threshold = taskType == 1 || taskType >= 5;
    thresholdLabel->setVisible(threshold);
    thresholdEdit->setVisible(threshold);
    const bool count = taskType != 2 && taskType != 5;
    m_countLabel->setVisible(count);
    countEdit->setVisible(count);
}

void ParametersPage::viewOnly()
{
    for (QWidget *w : std::initializer_list<QWidget *>{moneyUnitBox, timeUnitBox, countEdit, thresholdEdit})
        w->setEnabled(false);
}

// ---- the session ---------------------------------------------------------------

void ParametersPage::setUp(const DatabaseWizardSession &s)
{
    const QString sp = QStringLiteral(" ");
    const WizardVocabulary &v = s.vocabulary;
    // The count caption carries its accepted range in brackets. The money list gets four units and
    // the time list two.
    caption(s.text(123), s.text(236),
            s.text(64) + sp + v.ModeGroupName + QStringLiteral(" (") + v.SourceShortName
                + QStringLiteral(") (>0 и <=1000):"),
            {s.shell().shortText(11), s.shell().shortText(14), s.shell().shortText(16), s.shell().shortText(61)},
            {trimmedText(s.text(184)), s.text(351)});
    ImportPanel *panels[2] = {databaseImportPanel, supplementImportPanel};
    // The first entry holds the database panel's text ids and the second the supplement panel's;
    // none is the text shown while nothing has been taken.
    struct Texts { int heading, list, none; } texts[2] = {{134, 116, 391}, {133, 119, 393}};
    for (int i = 0; i < 2; ++i) {
        const QString abbr = v.ModeGroupAbbrev;
        panels[i]->caption(s.text(texts[i].heading) + sp + abbr + QStringLiteral(":"),
                           s.text(texts[i].list) + sp + abbr + QStringLiteral(", ") + s.text(845) + QStringLiteral(":"),
                           (i == 0 ? abbr + sp + s.text(180) : s.text(185) + sp + abbr + sp + s.text(180))
                               + QStringLiteral(":"),
                           s.text(250), s.text(251));
        panels[i]->showSource(s.text(texts[i].none));
        // Both panels start on the file source.
        panels[i]->chooseSource(false);
    }
    // setUp runs only on the first load, so each button is connected once and an import runs once
    // per click.
    connect(databaseImportPanel->importButton(), &QPushButton::clicked, this, &ParametersPage::importDatabase);
    connect(supplementImportPanel->importButton(), &QPushButton::clicked, this, &ParametersPage::importSupplement);
    connect(databaseImportPanel->workbookButton(), &QPushButton::clicked, this,
            &ParametersPage::importDatabaseWorkbook);
    connect(supplementImportPanel->workbookButton(), &QPushButton::clicked, this,
            &ParametersPage::importSupplementWorkbook);
    if (s.viewing())
        viewOnly();
}

static void fillList(QComboBox *list, const QStringList &items, int current)
{
    list->clear();
    list->addItem(QStringLiteral("none"));
    list->addItems(items);
    // Entry 0 is "none" and the listed items start at 1. A stored index out of range falls back to
    // 0: with three items, index 5 exceeds the count of 4 and selects "none".
    list->setCurrentIndex(current >= 0 && current < list->count() ? current : 0);
}

void ParametersPage::load(DatabaseWizardSession &s)
{
    // m_session is set only after this check, so later loads skip setUp and do not repeat its
    // connections.
    if (!m_session)
        setUp(s);
    m_session = &s;
    const DbsiHeader &h = s.db.Header;
    const DatabaseParameterEntries &e = s.parameters;
    showInputsFor(h.TaskType);
    // findText gives -1 when the unit is not listed, which leaves no selection. Money units match
    // without regard to case, while time units must match exactly.
    moneyUnitBox->setCurrentIndex(e.moneyUnit.isEmpty() ? -1 : moneyUnitBox->findText(e.moneyUnit, Qt::MatchFixedString));
    timeUnitBox->setCurrentIndex(e.timeUnit.isEmpty() ? -1 : timeUnitBox->findText(e.timeUnit, Qt::MatchExactly));
    countEdit->setText(e.countText);
    thresholdEdit->setText(e.thresholdText);
    // The count is also locked while the session allows only a supplement.
    countEdit->setEnabled(!s.viewing() && !s.supplementOnlyLocked());
    const QString sp = QStringLiteral(" ");
    // IncomeKind 1 selects text 70 and "(>1)", any other value text 71 and "(>0)"; the result is
    // fitted to the label's fixed width.
    thresholdLabel->setText(fit(s.text(h.IncomeKind == 1 ? 70 : 71) + sp + s.vocabulary.ModeGroupWord1 + sp
                                    + s.vocabulary.SourceShortName + sp + s.text(238)
                                    + (h.IncomeKind == 1 ? QStringLiteral(" (>1):") : QStringLiteral(" (>0):")),
                                thresholdLabel));
    showHeadings(headingArea, s);
    const bool importing = s.mode == DatabaseWizardMode::Import;
    // Only one panel is shown at a time: the supplement panel during the supplement import stage,
    // the database panel otherwise, and neither outside import mode.
    databaseImportPanel->setVisible(importing && !s.flow.supplementImportStage());
    supplementImportPanel->setVisible(importing && s.flow.supplementImportStage());
    if (importing) {
        fillList(databaseImportPanel->list(), s.databaseImportItems(), e.databaseImport);
        fillList(supplementImportPanel->list(), s.supplementImportItems(), e.supplementImport);
    }
}

void ParametersPage::store(DatabaseWizardSession &s)
{
    DatabaseParameterEntries &e = s.parameters;
    // No selection is stored as an empty string, which load turns back into -1.
    e.moneyUnit = moneyUnitBox->currentIndex() >= 0 ? moneyUnitBox->currentText() : QString();
    e.timeUnit = timeUnitBox->currentIndex() >= 0 ? timeUnitBox->currentText() : QString();
    e.countText = countEdit->text();
    e.thresholdText = thresholdEdit->text();
    e.databaseImport = databaseImportPanel->list()->currentIndex();
    e.supplementImport = supplementImportPanel->list()->currentIndex();
}

QWidget *ParametersPage::firstFocus(const DatabaseWizardSession &s) const
{
    if (s.viewing())
        return nullptr;
    // isVisibleTo asks about visibility relative to the page, so it answers correctly even before
    // the page itself is shown.
    if (countEdit->isVisibleTo(this))
        return countEdit;
    return thresholdEdit->isVisibleTo(this) ? thresholdEdit : nullptr;
}

QWidget *ParametersPage::controlAt(const Failure &f) const
{
    // A failure that names no database field maps to StoredFile, which reaches default and gets no
    // control.
    switch (f.fieldOf<DatabaseWizardField>().value_or(DatabaseWizardField::StoredFile)) {
    case DatabaseWizardField::MoneyUnit: return moneyUnitBox;
    case DatabaseWizardField::TimeUnit: return timeUnitBox;
    case DatabaseWizardField::RecordCount: return countEdit;
    case DatabaseWizardField::Threshold: return thresholdEdit;
    default: return nullptr;
    }
}

// ---- the import panels (mode 2) --------------------------------------------------------

bool ParametersPage::imported(const Status &st)
{
    // On failure only the warning appears; the page is not reloaded.
    if (!st) {
        showWarning(window(), st.message());
        return false;
    }
    // The entries show what the import brought; the choices in the lists stay.
    DatabaseParameterEntries &e = m_session->parameters;
    // The import may replace the session's entries, so the lists' current indexes are written back
    // before load refills the lists from them.
    e.databaseImport = databaseImportPanel->list()->currentIndex();
    e.supplementImport = supplementImportPanel->list()->currentIndex();
    load(*m_session);
    return true;
}

void ParametersPage::importDatabase()
{
    // The page is stored first so that the import works from the current entries. k is read
    // beforehand because imported reloads the page and refills the list.
    store(*m_session);
    const int k = databaseImportPanel->list()->currentIndex();
    if (!imported(m_session->importListedDatabase()))
        return;
    // Index 0 ("none") or no selection shows text 391 with a full stop instead of a list item.
    databaseImportPanel->showSource(k >= 1 ? databaseImportPanel->list()->itemText(k)
                                           : m_session->text(391) + QLatin1Char('.'));
}

void ParametersPage::importSupplement()
{
    store(*m_session);
    const int k = supplementImportPanel->list()->currentIndex();
    // List index k maps to supplementList[k - 1]. With two supplements, k = 3 gives 2 >= 2, so the
    // no-supplement text is shown and no import runs.
    if (k < 1 || k - 1 >= m_session->supplementList.size()) {
        supplementImportPanel->showSource(m_session->text(393) + QLatin1Char('.'));
        return;
    }
    if (imported(m_session->importListedSupplement()))
        supplementImportPanel->showSource(supplementImportPanel->list()->itemText(k));
}

// The open dialog both imports share, so that it offers the file last
// chosen; it starts in the folder the exports write to.
static QString chooseWorkbook(QWidget *wizard, const DatabaseWizardSession &session)
{
    return chooseWorkbookToOpen(wizard, session.shell(), programPath(session.context.ProgramDir, QStringLiteral("Export")));
}

void ParametersPage::importDatabaseWorkbook()
{
    const QString path = chooseWorkbook(window(), *m_session);
    // An empty path returns before store, so the session is left unchanged.
    if (path.isEmpty())
        return;
    store(*m_session);
    if (imported(m_session->importDatabaseWorkbook(path)))
        databaseImportPanel->showWorkbook(m_session->text(144) + QLatin1Char(':'), path);
}

void ParametersPage::importSupplementWorkbook()
{
    const QString path = chooseWorkbook(window(), *m_session);
    if (path.isEmpty())
        return;
    store(*m_session);
    imported(m_session->importSupplementWorkbook(path));
    // The supplement panel names the workbook chosen also when it was refused,
    // under a fixed caption, whatever the shell.
    supplementImportPanel->showWorkbook(QStringLiteral("Выбранный файл:"), path);
}
