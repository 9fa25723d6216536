// Steps 3 to 5 of the database wizard for types 2 and 5: the number of types
// per distribution kind, one grid per kind, and the summary that stores the
// records ordered by kind.

#include "dbsi/ui/databasewizard.h"
#include "dbsi/ui/distributionsummarypage.h"
#include "dbsi/ui/fieldkeyfilter.h"
#include "dbsi/ui/kindcountspage.h"
#include "dbsi/ui/kindgridspage.h"
#include "dbsi/ui/summarypage.h"
#include "dbsi/wizarddistribution.h"
#include "frame/appstate.h"
#include "frame/ui/messages.h"
#include "kit/ui/wizardgrid.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The kind grids' mark columns and typing limits follow the working header.
void DatabaseWizard::setKindGridRules()
{
    // Kinds run from 1 to 5, and the grid and count-edit arrays are indexed by the kind itself.
    for (int k = 1; k <= 5; ++k) {
        const KindGridColumns c = kindGridColumns(k);
        // The column layout is copied now, but the header is read each time a lambda runs, so
        // later changes to DbsiKind or TaskType change the marks and limits.
        m_kindGrids->grid[k]->isMarkColumn = [this, c](int col) {
            // The stock column counts as a mark column only while DbsiKind is 0.
            return col == c.mark || (col == c.stock && m_s.db.Header.DbsiKind == 0);
        };
        m_kindGrids->grid[k]->columnLimit = [this, k](int col) {
            return kindGridLimit(k, col, m_s.db.Header.TaskType, m_s.db.Header.DbsiKind);
        };
    }
}

// The fields of step 3 show the stored number of types of each kind.
void DatabaseWizard::fillKindCounts()
{
    const auto index = kindRecordIndex(m_s.db);
    for (int k = 1; k <= 5; ++k) {
        // Each count starts as the size of kind k's entry in the record index, that is, the stored
        // number of records of that kind.
        m_kindCounts->countEdit[k]->setText(QString::number(index[k - 1].size()));
        // formMode 4 makes the counts read-only and the kind grids view-only.
        m_kindCounts->countEdit[k]->setEnabled(m_s.flow.formMode != 4);
        m_kindGrids->grid[k]->setViewOnly(m_s.flow.formMode == 4);
    }
}

void DatabaseWizard::setKindTitles()
{
    const QString sp = QStringLiteral(" ");
    const DbsiHeader &h = m_s.db.Header;
    const WizardVocabulary &v = m_v;
    const QString ssn = v.SourceShortName;
    const QString money = QStringLiteral(" (") + h.MoneyUnit + QStringLiteral(")");
    const QString perTime = QStringLiteral(" (") + h.MoneyUnit + QStringLiteral("/") + h.TimeUnit + QStringLiteral(")");
    const QString number = trimmedText(text(904)) + sp + ssn;
    const QString description = trimmedText(text(590)) + sp + ssn;
    const QString cost = text(880) + sp + v.ModeGroupWord1 + sp + ssn + money;
    // Only task type 2 gets an income title; other types keep an empty title in that position so
    // the later columns do not shift.
    const QString income = h.TaskType == 2 ? text(915) + sp + v.ModeGroupWord2 + sp + ssn + perTime : QString();
    const QString deletion = text(706) + sp + ssn + QStringLiteral(" (*)");
    // DbsiKind 1 gets a stock title with a "<10000" limit; other kinds get the given text marked
    // "(*)".
    auto stock = [&](int unlimitedText) {
        return h.DbsiKind == 1 ? text(953) + sp + ssn + QStringLiteral(" (<10000)")
                               : text(unlimitedText) + sp + ssn + QStringLiteral(" (*)");
    };
    const QString fixed = h.TaskType == 2 ? text(557) + sp + v.ModeGroupWord1 + sp + ssn + money
                                          : text(573) + sp + v.ModeGroupWord1 + sp + ssn + perTime;
    const QString value = m_state.shortText(18), probability = trimmedText(m_state.shortText(8));
    // Indexed by kind, with entry 0 unused; kind 5 alternates value and probability, four pairs in
    // all.
    const QStringList parameters[6] = {
        {},
        {fixed},
        {text(862) + sp + ssn, text(869) + sp + ssn},
        {text(357) + sp + ssn, text(866) + sp + ssn},
        {text(357) + sp + ssn, text(339) + sp + ssn},
        {value, probability, value, probability, value, probability, value, probability},
    };
    for (int k = 1; k <= 5; ++k) {
        QStringList t{number, description, cost, income};
        // Each grid's titles run number, description, cost, income, the kind's parameters, stock
        // and deletion; kind 1 takes stock text 697, kind 5 text 695, the others 696.
        t << parameters[k] << stock(k == 1 ? 697 : k == 5 ? 695 : 696) << deletion;
        m_rawTitles[m_kindGrids->grid[k]] = t;
        applyTitles(m_kindGrids->grid[k]);
    }
    m_rawTitles[m_distributionSummary->grid] = {number, description, cost, income, text(772) + sp + ssn, text(862), text(306), stock(696),
                            deletion};
    applyTitles(m_distributionSummary->grid);
    m_kindGrids->title->setText(text(211) + sp + v.ModeGroupName + sp + text(15) + QStringLiteral(":"));
}

void DatabaseWizard::EnterDistributionPanels()
{
    setKindTitles();
    std::array<QString, 5> texts;
    for (int k = 1; k <= 5; ++k)
        texts[k - 1] = m_kindCounts->countEdit[k]->text();
    const KindCountsResult r = checkKindCounts(texts, m_state.Shell, m_v);
    // On a failed check the page stays at step 3: a message is shown if there is one, and the
    // failing kind's edit takes focus when the row is a kind from 1 to 5.
    if (!r.check) {
        if (!r.check.message().isEmpty())
            showWarning(this, r.check.message());
        const Failure f = r.check.failure();
        if (f.isAt(DatabaseWizardField::KindCount) && f.row >= 1 && f.row <= 5)
            m_kindCounts->countEdit[f.row]->setFocus();
        return;
    }
    m_s.kindCounts = r.counts;
    // Every pass through step 3 clears the delete marks.
    m_s.deleteMarks = QList<bool>(m_s.db.Records.size(), false);
    // Counts 2, 0, 3, 0, 0 give a sum of 5 and kindsWithRecords {1, 3}.
    int sum = 0;
    m_s.flow.kindsWithRecords.clear();
    for (int k = 1; k <= 5; ++k) {
        sum += m_s.kindCounts[k - 1];
        if (m_s.kindCounts[k - 1] > 0)
            m_s.flow.kindsWithRecords << k;
    }
    // The sum is set before updateCountLines, which reads this field.
    m_summary->value[4]->setText(QString::number(sum));
    updateCountLines();
    m_s.flow.forward();
    showPage(m_kindGrids);
    // The grid opened is the kind the flow moved to, filled afresh.
    openKind(m_s.flow.currentKind, true);
}

void DatabaseWizard::openKind(int kind, bool refill)
{
    m_kindGrids->showKind(kind);
    if (kind < 1 || kind > 5)
        return;
    if (refill) {
        // first is the running number of the kind's first row across all kinds: with counts 2, 0,
        // 3, kind 3 starts at 1 + 2 + 0 = 3.
        int first = 1;
        for (int k = 1; k < kind; ++k)
            first += m_s.kindCounts[k - 1];
        m_kindGrids->grid[kind]->grid()->setRows(fillKindGrid(m_s.db, m_s.deleteMarks, kind, m_s.kindCounts[kind - 1], first, m_separator));
        const KindGridColumns c = kindGridColumns(kind);
        QList<int> editable;
        // Column 0 is never editable; any other column is editable where kindGridLimit is not
        // negative.
        for (int col = 1; col < c.count; ++col)
            if (kindGridLimit(kind, col, m_s.db.Header.TaskType, m_s.db.Header.DbsiKind) >= 0)
                editable << col;
        m_kindGrids->grid[kind]->grid()->setEditableColumns(editable);
    }
    m_kindGrids->kindLine->setText(text(772) + QLatin1Char(' ') + m_v.SourceShortName + QStringLiteral(" - ")
                     + distributionKindName(m_state.Shell, kind) + QStringLiteral(" (")
                     + QString::number(m_s.kindCounts[kind - 1]) + QLatin1Char(')'));
    m_kindGrids->grid[kind]->setFocus();
    updateCaption();
}

void DatabaseWizard::ValidateDistributionGrid()
{
    const int kind = m_s.flow.currentKind;
    if (kind < 1 || kind > 5)
        return;
    // Counts 0, 3, 0, 0, 0 give used 1 and single 2, so kind 2's own name is shown; several kinds,
    // or kind 1 alone, take text 840.
    int single = 0, used = 0;
    for (int k = 1; k <= 5; ++k)
        if (m_s.kindCounts[k - 1] > 0) {
            ++used;
            single = k;
        }
    const QString kindText = used == 1 && single >= 2 ? distributionKindName(m_state.Shell, single) : text(840);
    m_distributionSummary->kindLine->setText(text(772) + QLatin1Char(' ') + m_v.SourceShortName + QStringLiteral(" - ") + kindText);
    m_summary->value[7]->setText(kindText);
    WizardGrid *g = m_kindGrids->grid[kind];
    const Status c = checkKindGrid(g->grid()->rows(), kind, m_s.db.Header, m_separator, m_state.Shell, m_v);
    if (!c) {
        // A failure with a row scrolls that row to the top; the flow does not move on.
        if (c.failure().row >= 0)
            g->scrollRowToTop(c.failure().row);
        showWarning(this, c.message());
        g->setFocus();
        return;
    }
    m_s.flow.forward();
    // Still at step 4 after moving forward means another kind with records follows, and its grid
    // is filled.
    if (m_s.flow.step == 4) {
        openKind(m_s.flow.currentKind, true);
        return;
    }
    std::array<QList<QStringList>, 5> grids;
    // Only kinds with records pass their rows; the other entries stay empty lists.
    for (int k = 1; k <= 5; ++k)
        if (m_s.kindCounts[k - 1] > 0)
            grids[k - 1] = m_kindGrids->grid[k]->grid()->rows();
    m_distributionSummary->grid->grid()->setRows(buildDistributionSummary(grids, m_s.db, m_s.deleteMarks, m_separator, m_state.Shell));
    // The entered count is every record of the database, and the kept count is those not marked
    // for deletion.
    m_s.enteredRecordCount = int(m_s.db.Records.size());
    m_s.keptRecordCount = 0;
    for (bool marked : m_s.deleteMarks)
        m_s.keptRecordCount += marked ? 0 : 1;
    m_summary->value[5]->setText(QString::number(m_s.keptRecordCount));
    // Entered and kept numbers of types on the left, the kind on the right.
    const QString sp = QStringLiteral(" ");
    m_distributionSummary->countLine->setText(text(273) + sp + m_v.SourceShortName + QStringLiteral(": ") + QString::number(m_s.enteredRecordCount)
                  + QStringLiteral("   ") + text(529) + sp + m_v.SourceShortName + QStringLiteral(": ")
                  + QString::number(m_s.keptRecordCount));
    showPage(m_distributionSummary);
    updateCaption();
}

void DatabaseWizard::LeaveDistributionSummary()
{
    // The distribution summary is left without further checks.
    m_s.flow.forward();
    showPage(m_summary);
    updateCaption();
}
