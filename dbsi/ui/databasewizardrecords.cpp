// The database wizard's record page (step 3 of the types without distribution
// kinds): the record grid of the task type, filled from the working database
// and taken back into its records.
#include "dbsi/ui/databasewizard.h"
#include "dbsi/ui/recordspage.h"
#include "dbsi/ui/sublistpage.h"
#include "dbsi/ui/summarypage.h"
#include "dbsi/ui/wizardpagelayout.h"

#include "dbsi/dbsinames.h"
#include "dbsi/ui/fieldkeyfilter.h"
#include "dbsi/ui/identitypage.h"
#include "dbsi/wizardchecks.h"
#include "frame/paths.h"
#include "frame/ui/accessibility.h"
#include "frame/ui/hyphenatelabel.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "kit/numtext.h"
#include "kit/ui/wizardgrid.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace wizardlayout;

void DatabaseWizard::fillRecordGrid()
{
    DbsiDatabase &db = m_s.db;
    const DbsiHeader &h = db.Header;
    const int type = h.TaskType;
    // One row is made per RecordCount. Rows past the stored records are blank with zero counts, so
    // raising the count on page 2 adds empty rows.
    const int m = h.RecordCount;
    const bool limited = h.DbsiKind == 1;
    // Any value under kWizardTolerance, negatives included, is set to 0 in the stored record
    // itself before it is formatted.
    auto real = [this](double &x) {
        if (x < kWizardTolerance)
            x = 0;
        return numtext::formatGeneral(x, m_separator);
    };
    // A limited database shows the stock number. Any other kind shows the record's absence mark in
    // that column.
    auto stockText = [&](qint32 stock, const QString &absence) {
        return limited ? QString::number(stock) : absence;
    };
    QList<QStringList> rows;
    rows.reserve(m);
    for (int r = 0; r < m; ++r) {
        // Column 0 is the 1-based row number, and every branch below appends that type's columns
        // after it.
        QStringList row{QString::number(r + 1)};
        switch (type) {
        case 3:
            if (r < db.Type3Records.size()) {
                const DbsiType3Record &x = db.Type3Records[r];
                row << x.Description << QString::number(x.PurchaseVariantCount) << QString::number(x.SaleVariantCount)
                    << stockText(x.Stock, x.AbsenceMark) << QString();
            } else {
                row << QString() << QStringLiteral("0") << QStringLiteral("0") << QString() << QString();
            }
            break;
        case 4:
            if (r < db.Type4Records.size()) {
                DbsiType4Record &x = db.Type4Records[r];
                row << x.Description << real(x.Cost) << real(x.OwnershipIncome)
                    << QString::number(x.RevenueVariantCount) << stockText(x.Stock, x.AbsenceMark) << QString();
            } else {
                row << QString() << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0") << QString()
                    << QString();
            }
            break;
        case 7:
            if (r < db.Records.size()) {
                DbsiRecord &x = db.Records[r];
                row << x.Description << real(x.Cost) << real(x.Income) << QString::number(x.TablePointCount)
                    << stockText(x.Stock, x.AbsenceMark) << QString();
            } else {
                row << QString() << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0") << QString()
                    << QString();
            }
            break;
        default:
            if (r < db.Records.size()) {
                DbsiRecord &x = db.Records[r];
                row << x.Description << real(x.Cost) << real(x.Income) << stockText(x.Stock, x.AbsenceMark)
                    << QString();
            } else {
                row << QString() << QStringLiteral("0") << QStringLiteral("0") << QString() << QString();
            }
            break;
        }
        rows << row;
    }
    WizardGrid *g = recordGrid();
    const RecordGridColumns c = recordGridColumns(type);
    const int kind = h.DbsiKind;
    // The columns open to typing are those from 1 up whose limit is not negative, so the row
    // number in column 0 never is.
    g->columnLimit = [type, kind](int col) { return recordGridLimit(type, kind, col); };
    // The stock column counts as a mark column only in kind 0, where it holds the absence mark.
    g->isMarkColumn = [c, kind](int col) { return col == c.mark || (col == c.stock && kind == 0); };
    QList<int> editable;
    for (int col = 1; col < c.count; ++col)
        if (recordGridLimit(type, kind, col) >= 0)
            editable << col;
    g->grid()->setEditableColumns(editable);
    // A supplement made for an existing database takes no input in the record grid.
    g->setTypingLocked(type == 4 && (m_s.flow.formMode == 1 || m_s.flow.formMode == 2) && !m_s.flow.writeMainFile);
    g->grid()->setRows(std::move(rows));
    // Money values show whole, stored or typed at their longest.
    for (int col : {c.cost, c.income})
        if (col >= 0)
            g->widenToValues(col, std::max(recordGridLimit(type, kind, col), 0));
    g->fitWidthToColumns(kPageWidth - 16);
    // Titles are fitted last, because titleWidth depends on the column widths set above.
    applyTitles(g);
}

void DatabaseWizard::applyTitles(WizardGrid *g)
{
    QStringList t = m_rawTitles.value(g);
    for (int col = 0; col < t.size(); ++col)
        if (col != 1) // the description title is not fitted
            t[col] = HyphenateCaption(Lwidth, t[col], g->titleWidth(col) - hyphenWidth());
    g->grid()->setTitles(t);
}

// ---- step 3 ----------------------------------------------------------------------

void DatabaseWizard::ValidateTypeGrid()
{
    DbsiDatabase &db = m_s.db;
    DbsiHeader &h = db.Header;
    WizardGrid *g = recordGrid();
    RecordGridInput in;
    in.taskType = h.TaskType;
    in.dbsiKind = h.DbsiKind;
    in.incomeKind = h.IncomeKind;
    in.threshold = h.ThresholdRatio;
    in.separator = m_separator;
    in.rows = g->grid()->rows();
    const Status check = checkRecordGrid(in, m_state.Shell, m_v);
    // A refused grid stores nothing. The failing row is scrolled to the top and the grid gets the
    // focus back.
    if (!check) {
        g->scrollRowToTop(check.failure().row);
        showWarning(this, check.message());
        g->setFocus();
        return;
    }
    // A record without a table is only noticed and does not stop the step.
    if (hasRecordWithoutTable(in))
        showInformation(this, recordWithoutTableNotice(m_state.Shell, m_v));

    // takeRecordRows returns the number of records kept. The summary shows that number next to the
    // header's record count.
    m_s.keptRecordCount = takeRecordRows(db, readRecordGrid(in), m_s.deleteMarks);
    m_summary->value[5]->setText(QString::number(m_s.keptRecordCount));
    m_summary->value[4]->setText(QString::number(h.RecordCount));
    updateCountLines();
    m_s.flow.forward();
    // Task types 1 and 6 have no sub-lists and go straight to the summary. The others build step
    // 4's captions and grid first, then show the sub-list grid for their type.
    if (h.TaskType == 1 || h.TaskType == 6) {
        showPage(m_summary);
    } else {
        buildPage4Captions();
        buildStep4Grid();
        showPage(m_subLists);
        m_subLists->grid(h.TaskType)->setFocus();
    }
    updateCaption();
}
