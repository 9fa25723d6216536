// Steps 4 and 5 of the database wizard for the types whose records own
// sub-lists: purchase and sale variants (type 3), sale prices, sale-time
// point counts and sale-time points (type 4), table functions (type 7).

#include "dbsi/dbsinames.h"
#include "dbsi/ui/databasewizard.h"
#include "dbsi/ui/recordspage.h"
#include "dbsi/ui/salepage.h"
#include "dbsi/ui/sublistpage.h"
#include "dbsi/ui/summarypage.h"
#include "dbsi/ui/wizardpagelayout.h"
#include "dbsi/wizardchecks.h"
#include "dbsi/wizardsubgrids.h"
#include "frame/binio.h"
#include "frame/fileio.h"
#include "frame/paths.h"
#include "frame/textslot.h"
#include "frame/ui/hyphenatelabel.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "kit/numtext.h"
#include "kit/ui/wizardgrid.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace wizardlayout;

// Builds the raw column titles of all five sub-list grids into m_rawTitles and applies them. Each
// list matches, by position, the rows built in buildStep4Grid, ValidateVariantGrids or
// BuildSaleTimeGrid.
void DatabaseWizard::setSubGridTitles()
{
    const QString sp = QStringLiteral(" ");
    const WizardVocabulary &v = m_v;
    const DbsiHeader &h = m_s.db.Header;
    const QString ssn = v.SourceShortName;
    const QString number = trimmedText(text(904)) + sp + ssn;
    const QString description = trimmedText(text(590)) + sp + ssn;
    const QString mark = text(707) + QStringLiteral(" (*)");
    const QString money = QStringLiteral(" (") + h.MoneyUnit + QStringLiteral(")");
    const QString revenueVariant = text(49) + sp + ssn;
    // There are seven titles, in the order of a type-3 row: label, description, mark, variant,
    // then minimum lot, maximum lot and unit cost.
    m_rawTitles[m_subLists->purchaseGrid] = {number, description, mark, text(50) + sp + ssn, text(362) + sp + ssn + sp + text(39),
                            text(345) + sp + ssn + sp + text(39),
                            text(225) + sp + v.ModeGroupWord1 + sp + ssn + money};
    // The sixth title follows whatever column 5 currently holds, so this must run after each call
    // to showPointCounts.
    m_rawTitles[m_subLists->priceGrid] = {number,
                            description,
                            text(880) + sp + v.ModeGroupWord1 + sp + ssn + money,
                            mark,
                            revenueVariant,
                            !m_subLists->showsPointCounts() ? text(557) + sp + v.ModeGroupWord1 + sp + ssn + QStringLiteral(" (")
                                                        + text(933) + QStringLiteral(")") + money
                                                  : text(959) + sp + ssn + QStringLiteral(" (0, >=2 и <=10)")};
    // The titles match a type-7 row: label, description, mark, point label, argument and value.
    m_rawTitles[m_subLists->pointGrid] = {number,
                           description,
                           mark,
                           text(520),
                           text(228) + sp + ssn + sp + text(248) + QStringLiteral(" (") + h.TimeUnit + QStringLiteral(")"),
                           text(232) + sp + ssn + QStringLiteral("; 2)") + text(773) + sp + ssn};
    m_rawTitles[m_sales->saleVariantGrid] = {number,
                           description,
                           mark,
                           revenueVariant,
                           text(558) + sp + ssn + QStringLiteral(" (") + text(787) + QStringLiteral(")") + money,
                           text(561) + sp + ssn + QStringLiteral(" (1/") + h.TimeUnit + QStringLiteral(")")};
    // The titles follow BuildSaleTimeGrid's rows, with variant in column 3, point in column 4,
    // then argument and value.
    m_rawTitles[m_sales->saleTimeGrid] = {number,
                            description,
                            mark,
                            revenueVariant,
                            text(520) + sp + ssn,
                            text(229) + QStringLiteral(" (") + h.TimeUnit + QStringLiteral(")"),
                            text(235) + sp + ssn};
    // applyTitles reads the lists just stored in m_rawTitles.
    for (WizardGrid *g : {m_subLists->purchaseGrid, m_subLists->priceGrid, m_subLists->pointGrid, m_sales->saleVariantGrid,
                          m_sales->saleTimeGrid})
        applyTitles(g);
}

void DatabaseWizard::buildPage4Captions()
{
    const QString sp = QStringLiteral(" ");
    const int type = m_s.db.Header.TaskType;
    // Page 4 always opens on the prices, so the title set below takes the price wording.
    m_subLists->showPointCounts(false);
    setSubGridTitles();
    m_subLists->showFor(type);
    if (type == 3)
        m_subLists->variantTitle->setText(text(212) + sp + m_v.ModeGroupName + QStringLiteral(":"));
    if (type == 4)
        m_subLists->variantTitle->setText(text(m_s.flow.writeMainFile ? 210 : 107) + sp + m_v.SourceShortName + sp
                                          + text(38) + sp + m_v.ModeGroupAbbrev + QStringLiteral(":"));
    if (type == 7)
        m_subLists->tableTitle->setText(text(216) + sp + m_v.SourceShortName + QStringLiteral(" (") + text(276)
                                        + QStringLiteral("):"));
}

// One row per sub-record of every record, pre-filled from the sub-records held
// before step 3 (a value below the tolerance shows as 0).
void DatabaseWizard::buildStep4Grid()
{
    DbsiDatabase &db = m_s.db;
    const int type = db.Header.TaskType;
    const QList<QStringList> &recordRows = recordGrid()->grid()->rows();
    // The lambda takes a reference, so opening step 4 also sets stored values below the tolerance
    // to 0.
    auto real = [this](double &x) {
        if (x < kWizardTolerance)
            x = 0;
        return numtext::formatGeneral(x, m_separator);
    };
    QList<QStringList> rows;
    for (int r = 0; r < recordRows.size(); ++r) {
        // deleteMarks is read by record; value() gives false past its end.
        const QString mark = m_s.deleteMarks.value(r) ? QStringLiteral(" *") : QString();
        // Only the first held sub-records are pre-filled. For example, with held 2 and 4 variants,
        // rows 0 and 1 get values and rows 2 and 3 stay blank.
        const int held = r < m_s.previousVariantCounts.size() ? m_s.previousVariantCounts[r].first : 0;
        const QString desc = recordRows[r].value(1);
        if (type == 3) {
            // Type3Records, Type4Records and Records are indexed by grid row without a bound
            // check, so each must have at least as many entries as the record grid has rows.
            const int n = db.Type3Records[r].PurchaseVariantCount;
            for (int i = 0; i < n; ++i) {
                QStringList row{recordLabel(r, i), i ? QString() : desc, mark, subLabel(i, 4)};
                if (i < held && r < db.PurchaseVariants.size() && i < db.PurchaseVariants[r].size()) {
                    PurchaseVariant &p = db.PurchaseVariants[r][i];
                    // A maximum lot below 1 shows as an empty cell.
                    row << QString::number(p.MinLot) << (p.MaxLot < 1 ? QString() : QString::number(p.MaxLot))
                        << real(p.UnitCost);
                }
                rows << row;
            }
        } else if (type == 4) {
            const int n = db.Type4Records[r].RevenueVariantCount;
            for (int i = 0; i < n; ++i) {
                // The type-4 row layout is read by position in showPointCounts, BuildSaleTimeGrid
                // and ValidateSalePage: mark in column 3, variant in column 4, value in column 5.
                QStringList row{recordLabel(r, i), i ? QString() : desc, i ? QString() : recordRows[r].value(2), mark,
                                subLabel(i, 9)};
                if (i < held && r < db.RevenueVariants.size() && i < db.RevenueVariants[r].size())
                    row << real(db.RevenueVariants[r][i].SalePrice);
                rows << row;
            }
        } else {
            const int n = db.Records[r].TablePointCount;
            for (int i = 0; i < n; ++i) {
                QStringList row{recordLabel(r, i), i ? QString() : desc, mark, subLabel(i, 9)};
                if (i < held && r < db.TablePoints.size() && i < db.TablePoints[r].size()) {
                    TablePoint &p = db.TablePoints[r][i];
                    row << real(p.Argument) << real(p.Value);
                }
                rows << row;
            }
        }
    }
    WizardGrid *g = m_subLists->grid(type);
    // This is the same lock rule backToSalePrices applies.
    g->setTypingLocked(type == 4 && (m_s.flow.formMode == 1 || m_s.flow.formMode == 2) && !m_s.flow.writeMainFile);
    g->grid()->setRows(std::move(rows));
}

// Callers return this call's result, so a failed check leaves the current page and step unchanged.
void DatabaseWizard::showGridFailure(WizardGrid *grid, const Status &check, const QString &second)
{
    grid->scrollRowToTop(check.failure().row);
    showWarning(this, check.message());
    if (!second.isEmpty())
        showWarning(this, second);
    grid->setFocus();
}

void DatabaseWizard::ValidateVariantGrids()
{
    DbsiDatabase &db = m_s.db;
    const int type = db.Header.TaskType;
    const QString sp = QStringLiteral(" ");
    m_sales->title->setText(type == 3 ? text(214) + sp + m_v.ModeGroupName + QStringLiteral(":")
                                      : text(210) + sp + m_v.SourceShortName + sp + text(35) + sp
                                            + m_v.ModeGroupAbbrev + QStringLiteral(":"));
    m_sales->showFor(type);
    if (type == 3) {
        // Slots are sized before the check so checkPurchaseVariants can write into them; counts
        // holds the same numbers per record.
        db.PurchaseVariants.resize(db.Type3Records.size());
        QList<qint32> counts;
        for (qsizetype r = 0; r < db.Type3Records.size(); ++r) {
            db.PurchaseVariants[r].resize(db.Type3Records[r].PurchaseVariantCount);
            counts << db.Type3Records[r].PurchaseVariantCount;
        }
        QString second;
        const Status c = checkPurchaseVariants(m_subLists->purchaseGrid->grid()->rows(), counts, m_separator,
                                               db.PurchaseVariants, m_state.Shell, m_v, &second);
        if (!c)
            return showGridFailure(m_subLists->purchaseGrid, c, second);
        // Step 5's grid: the sale variants.
        QList<QStringList> rows;
        const QList<QStringList> &recordRows = m_records->grid(3)->grid()->rows();
        for (int r = 0; r < db.Type3Records.size(); ++r) {
            // Sale variants use the second held count, purchase variants the first.
            const int held = r < m_s.previousVariantCounts.size() ? m_s.previousVariantCounts[r].second : 0;
            for (int i = 0; i < db.Type3Records[r].SaleVariantCount; ++i) {
                QStringList row{recordLabel(r, i), i ? QString() : recordRows.value(r).value(1),
                                m_s.deleteMarks.value(r) ? QStringLiteral(" *") : QString(), subLabel(i, 4)};
                if (i < held && r < db.SaleVariants.size() && i < db.SaleVariants[r].size()) {
                    SaleVariant &sv = db.SaleVariants[r][i];
                    // The clamp is written into the database as well as shown.
                    if (sv.RetailPrice < kWizardTolerance)
                        sv.RetailPrice = 0;
                    if (sv.RequestIntensity < kWizardTolerance)
                        sv.RequestIntensity = 0;
                    row << numtext::formatGeneral(sv.RetailPrice, m_separator)
                        << numtext::formatGeneral(sv.RequestIntensity, m_separator);
                }
                rows << row;
            }
        }
        m_sales->saleVariantGrid->grid()->setRows(std::move(rows));
        m_s.flow.forward();
        showPage(m_sales);
        m_sales->saleVariantGrid->setFocus();
        updateCaption();
        return;
    }
    // checkTableFunctionGrid writes into TablePoints, and type 7 goes straight to the summary.
    if (type == 7) {
        const Status c =
            checkTableFunctionGrid(m_subLists->pointGrid->grid()->rows(), m_separator, db.TablePoints, m_state.Shell);
        if (!c)
            return showGridFailure(m_subLists->pointGrid, c);
        m_s.flow.forward();
        showPage(m_summary);
        updateCaption();
        return;
    }
    // Type 4: the sale prices are checked once, on the first pass.
    if (m_s.flow.currentSupplement == 0) {
        // The check works on a resized copy, so a failed check leaves RevenueVariants unchanged.
        QList<QList<RevenueVariant>> prices = db.RevenueVariants;
        prices.resize(db.Type4Records.size());
        for (qsizetype r = 0; r < db.Type4Records.size(); ++r)
            prices[r].resize(db.Type4Records[r].RevenueVariantCount);
        const Status c = checkSalePrices(m_subLists->priceGrid->grid()->rows(), m_separator, prices, m_state.Shell);
        if (!c)
            return showGridFailure(m_subLists->priceGrid, c);
        db.RevenueVariants = prices;
    }
    const bool reviewing = m_s.flow.formMode == 3 || m_s.flow.formMode == 4;
    if (reviewing && m_s.flow.supplementCount > 0) {
        // In review, Prev is disabled and the supplement at currentSupplement is read; if reading
        // fails, the error has already been shown and nothing moves on.
        btnPrev->setEnabled(false);
        if (!readCurrentSupplement())
            return;
    }
    // Summary field 6 shows the number of supplements: all of those found in review, otherwise 1
    // or 0.
    m_summary->value[6]->setText(QString::number(reviewing ? m_s.flow.supplementCount : (m_s.flow.writeSupplement ? 1 : 0)));
    if (reviewing && m_s.flow.supplementCount == 0)
        m_s.flow.writeSupplement = false;
    // When only the main file is written, the point-count stage is skipped.
    if (m_s.flow.writeMainFile && !m_s.flow.writeSupplement) {
        m_s.flow.step = 6;
        showPage(m_summary);
        updateCaption();
        return;
    }
    showPointCounts();
}
