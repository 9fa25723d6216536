// Step 5 of the database wizard for type 4 and what it shares with the
// corrections: the sale-time point counts and points of the supplement in
// hand, the stored supplements of the database and their saving.

#include "dbsi/dbsinames.h"
#include "dbsi/ui/databasewizard.h"
#include "dbsi/ui/recordspage.h"
#include "dbsi/ui/salepage.h"
#include "dbsi/ui/sublistpage.h"
#include "dbsi/ui/summarypage.h"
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

// Handles the type-4 sale-time steps and the supplements those steps read and write.
// showPointCounts and backToSalePrices switch column 5 of the price grid between point counts and
// sale prices, and reset its titles to match. BuildSaleTimeGrid checks the counts and expands each
// variant into one row per point on the sale page. ValidateSalePage checks that page and stores
// the points in the session; in review it also steps through the supplements one at a time.
// listSupplements and readCurrentSupplement find the supplement files and load the current one
// into the session state those steps share.
void DatabaseWizard::showPointCounts()
{
    const QString sp = QStringLiteral(" ");
    const DbsiDatabase &db = m_s.db;
    // Modes 3 and 4 take the counts from the supplement loaded by readCurrentSupplement; every
    // other mode takes them from the database's own revenue variants.
    const bool reviewing = m_s.flow.formMode == 3 || m_s.flow.formMode == 4;
    WizardGrid *grid = m_subLists->priceGrid;
    QList<QStringList> rows = grid->grid()->rows();
    for (QStringList &row : rows) {
        // Column 0 holds the record label and column 4 the variant label; a negative index from
        // rowLabelIndex fails every range check below, so that row gets an empty count.
        const int rec = rowLabelIndex(row.value(0));
        const int var = rowLabelIndex(row.value(4));
        // Only variants that existed before this pass get a count. For example, with held = 2,
        // variants 0 and 1 show a number and variant 2 shows a blank cell.
        const int held = rec >= 0 && rec < m_s.previousVariantCounts.size() ? m_s.previousVariantCounts[rec].first : 0;
        QString count;
        if (var >= 0 && var < held) {
            int n = 0;
            // QList::value returns 0 for an index outside the stored supplement, so a variant with
            // no stored points shows 0.
            if (reviewing)
                n = m_s.supplementPointCounts.value(rec).value(var);
            else if (rec < db.RevenueVariants.size() && var < db.RevenueVariants[rec].size())
                n = db.RevenueVariants[rec][var].PointCount;
            count = QString::number(n);
        }
        // Short rows are padded so column 5 exists. The price shown there is overwritten, not
        // kept; backToSalePrices reads the prices back from RevenueVariants.
        while (row.size() < 6)
            row << QString();
        row[5] = count;
    }
    grid->grid()->setRows(rows);
    // This must come before setSubGridTitles, because the title of the price grid's last column
    // depends on showsPointCounts().
    m_subLists->showPointCounts(true);
    // Counts can be typed in every mode, even where backToSalePrices locks the prices.
    grid->setTypingLocked(false);
    setSubGridTitles();
    m_subLists->variantTitle->setText(text(215) + sp + m_v.SourceShortName + sp + text(35) + sp + m_v.ModeGroupAbbrev
                                      + QStringLiteral(":"));
    // Step 4 with pointCountStage set marks the second stage of page 4, the counts rather than the
    // prices.
    m_s.flow.step = 4;
    m_s.flow.pointCountStage = true;
    showPage(m_subLists);
    grid->setFocus();
    updateCaption();
}

// Reverses showPointCounts: column 5 gets each variant's price back from RevenueVariants, and the
// grid lock and titles return to price mode.
void DatabaseWizard::backToSalePrices()
{
    const QString sp = QStringLiteral(" ");
    WizardGrid *grid = m_subLists->priceGrid;
    QList<QStringList> rows = grid->grid()->rows();
    for (QStringList &row : rows) {
        const int rec = rowLabelIndex(row.value(0));
        const int var = rowLabelIndex(row.value(4));
        QString price;
        if (rec >= 0 && rec < m_s.db.RevenueVariants.size() && var >= 0 && var < m_s.db.RevenueVariants[rec].size()) {
            double &x = m_s.db.RevenueVariants[rec][var].SalePrice;
            // A value below kWizardTolerance, negative ones included, is set to 0 in the database
            // itself, not only in the text shown.
            if (x < kWizardTolerance)
                x = 0;
            price = numtext::formatGeneral(x, m_separator);
        }
        while (row.size() < 6)
            row << QString();
        row[5] = price;
    }
    grid->grid()->setRows(rows);
    m_subLists->showPointCounts(false);
    // Prices stay read-only when mode 1 or 2 writes only a supplement.
    grid->setTypingLocked((m_s.flow.formMode == 1 || m_s.flow.formMode == 2) && !m_s.flow.writeMainFile);
    setSubGridTitles();
    m_subLists->variantTitle->setText(text(m_s.flow.writeMainFile ? 210 : 107) + sp + m_v.SourceShortName + sp
                                      + text(38) + sp + m_v.ModeGroupAbbrev + QStringLiteral(":"));
    showPage(m_subLists);
    grid->setFocus();
}

void DatabaseWizard::BuildSaleTimeGrid()
{
    DbsiDatabase &db = m_s.db;
    bool anyZero = false;
    // checkPointCounts also reports through anyZero whether a count was 0. A failure scrolls to
    // the failing row and leaves the page as it is.
    const Status c = checkPointCounts(m_subLists->priceGrid->grid()->rows(), m_state.Shell, &anyZero);
    if (!c)
        return showGridFailure(m_subLists->priceGrid, c);
    // A zero count is allowed: the wizard only shows a notice and goes on.
    if (anyZero)
        showInformation(this, recordWithoutTableNotice(m_state.Shell, m_v));
    // Held points: the points of the supplement read (review) or entered before.
    const QList<QList<QList<TablePoint>>> held = m_s.saleTimes;
    // Column 1 of the type-4 record grid holds the record's description, which is shown on the
    // first point row of each variant.
    const QList<QStringList> &recordRows = m_records->grid(4)->grid()->rows();
    QList<QStringList> rows;
    int lastRecord = -1;
    for (const QStringList &row : m_subLists->priceGrid->grid()->rows()) {
        // Column 3 is the deletion mark, so records marked " *" get no point rows.
        if (!trimmedText(row.value(3)).isEmpty())
            continue;
        const int rec = rowLabelIndex(row.value(0));
        const int var = rowLabelIndex(row.value(4));
        // A count that does not parse as an integer gives no rows.
        const int count = numtext::parseInt(row.value(5)).value_or(0);
        for (int j = 0; j < count; ++j) {
            // Trace for record 0 with two variants of two points each. The rows are: "1" with the
            // description; then "  1"; then "  1" with "  " plus the description on variant 2's
            // first point. Only the record's first row and each variant's first point are
            // unindented in their column.
            const bool firstOfRecord = rec != lastRecord;
            lastRecord = rec;
            QStringList out{(firstOfRecord ? QString() : QStringLiteral("  ")) + QString::number(rec + 1),
                            j == 0 ? (firstOfRecord ? QString() : QStringLiteral("  ")) + recordRows.value(rec).value(1)
                                   : QString(),
                            QString(),
                            (j == 0 ? QString() : QStringLiteral("  ")) + QString::number(var + 1),
                            subLabel(j, 9)};
            // Held points fill the argument and value columns only for records that existed before
            // and for indices inside the held lists; other rows are left for typing.
            const bool inRange = rec < m_s.previousRecordCount && rec < held.size() && var < held[rec].size()
                                 && j < held[rec][var].size();
            if (inRange) {
                // p is a local copy, so the clamp to 0 below changes only the text shown, not
                // saleTimes.
                TablePoint p = held[rec][var][j];
                out << numtext::formatGeneral(p.Argument < kWizardTolerance ? 0 : p.Argument, m_separator)
                    << numtext::formatGeneral(p.Value < kWizardTolerance ? 0 : p.Value, m_separator);
            }
            rows << out;
        }
    }
    m_sales->saleTimeGrid->grid()->setRows(std::move(rows));
    Q_UNUSED(db);
    m_s.flow.step = 5;
    showPage(m_sales);
    m_sales->saleTimeGrid->setFocus();
    updateCaption();
}

// Type 3 ends here after checking the sale variants. Type 4 first copies the point counts back,
// then checks the sale-time points against them.
void DatabaseWizard::ValidateSalePage()
{
    DbsiDatabase &db = m_s.db;
    if (db.Header.TaskType == 3) {
        // SaleVariants is sized record by record before the check, so checkSaleVariants fills
        // slots that match the record counts.
        db.SaleVariants.resize(db.Type3Records.size());
        for (qsizetype r = 0; r < db.Type3Records.size(); ++r)
            db.SaleVariants[r].resize(db.Type3Records[r].SaleVariantCount);
        const Status c = checkSaleVariants(m_sales->saleVariantGrid->grid()->rows(), m_separator,
                                                db.SaleVariants, m_state.Shell, m_v);
        if (!c)
            return showGridFailure(m_sales->saleVariantGrid, c);
        m_s.flow.step = 6;
        showPage(m_summary);
        updateCaption();
        return;
    }
    // With no supplement to write, type 4 does nothing and the page stays open.
    if (!m_s.flow.writeSupplement)
        return;
    // The typed counts go back into PointCount in the same row order showPointCounts used; marked
    // rows are skipped and unparseable counts become 0.
    for (const QStringList &row : m_subLists->priceGrid->grid()->rows()) {
        if (!trimmedText(row.value(3)).isEmpty())
            continue;
        const int rec = rowLabelIndex(row.value(0));
        const int var = rowLabelIndex(row.value(4));
        if (rec >= 0 && rec < db.RevenueVariants.size() && var >= 0 && var < db.RevenueVariants[rec].size())
            db.RevenueVariants[rec][var].PointCount = numtext::parseInt(row.value(5)).value_or(0);
    }
    // Existing points are kept where they still fit. If 5 points were held and the count is now 3,
    // resize keeps the first 3; a larger count adds default points. saleTimes takes this shape
    // before the check, whether or not the check passes.
    QList<QList<QList<TablePoint>>> times = m_s.saleTimes;
    times.resize(db.Type4Records.size());
    for (qsizetype r = 0; r < db.Type4Records.size(); ++r) {
        times[r].resize(db.Type4Records[r].RevenueVariantCount);
        for (qsizetype v = 0; v < times[r].size(); ++v)
            times[r][v].resize(db.RevenueVariants.value(r).value(v).PointCount);
    }
    m_s.saleTimes = times;
    const Status c =
        checkSaleTimeGrid(m_sales->saleTimeGrid->grid()->rows(), m_separator, m_s.saleTimes, m_state.Shell);
    if (!c)
        return showGridFailure(m_sales->saleTimeGrid, c);
    // The supplement receives the points only after the check has passed.
    m_s.supplement.SaleTimePoints = m_s.saleTimes;
    const bool reviewing = m_s.flow.formMode == 3 || m_s.flow.formMode == 4;
    // In mode 3, each supplement is queued together with its cipher for saveCorrectedType4.
    if (reviewing && m_s.flow.supplementCount > 0) {
        // Correction keeps each supplement until the last step writes every file together.
        if (m_s.flow.formMode == 3)
            m_s.pendingSupplements.append({m_s.supplementCipher, m_s.supplement});
        // With 3 supplements, indices 0 and 1 go on to the next one and index 2 falls through to
        // the summary.
        if (m_s.flow.currentSupplement < m_s.flow.supplementCount - 1) {
            m_s.flow.forward(); // the next supplement's point counts
            m_s.flow.step = 4;
            // ValidateVariantGrids then reads the supplement at currentSupplement and shows its
            // point counts.
            ValidateVariantGrids();
            return;
        }
    }
    m_s.flow.step = 6;
    showPage(m_summary);
    updateCaption();
}

// Fills supplementList from the files in the Dbsi folder that match the mask. It returns false,
// with the list emptied and supplementCount set to 0, at the first file whose name does not agree
// with its header.
bool DatabaseWizard::listSupplements()
{
    m_s.supplementList.clear();
    const QString folder = m_state.path(QStringLiteral("Dbsi"));
    // listCipher, when it is not empty, takes the place of the database cipher in the mask.
    for (const QString &name : findFiles(folder, supplementMask(m_s.listCipher.isEmpty() ? m_s.cipher : m_s.listCipher, m_state.LanguageSuffix))) {
        DbsiSupplementHeader h;
        // The header fields are fixed-width slots read in file order. If the head cannot be read,
        // h stays default-built and the name check below still runs against it.
        if (const auto head = readFileHead(folder + QLatin1Char('/') + name, kDbsiSupplementHeaderSize)) {
            ByteReader r(*head);
            h.Cipher = readSlot(r, kDbsiCipherChars);
            h.SupplementCode = readSlot(r, kSupplementCodeChars);
            h.Name = readSlot(r, kDbsiNameChars);
            h.CreationDate = readSlot(r, kDbsiDateChars);
        }
        // The entry is added before the check; a mismatch clears the whole list anyway.
        m_s.supplementList.append({name.left(kSupplementCipherChars), h.Name});
        if (!CheckDbsiSupplementFileName(name, h)) {
            m_s.supplementList.clear();
            m_s.flow.supplementCount = 0;
            showWarning(this, supplementNameMismatchMessage(m_state.Shell, m_v, name, h.Cipher, h.SupplementCode,
                                                            m_state.LanguageSuffix));
            return false;
        }
    }
    m_s.flow.supplementCount = int(m_s.supplementList.size());
    return true;
}

bool DatabaseWizard::readCurrentSupplement()
{
    // Precondition: currentSupplement must index supplementList, because operator[] does no bounds
    // check.
    const DbsiSupplementListEntry &e = m_s.supplementList[m_s.flow.currentSupplement];
    const QString stem = supplementFileStem(m_state.ProgramDir, e.SupplementCipher, m_state.LanguageSuffix);
    // The file holds the shape of the database as it was read.
    Result<DbsiSupplement> read = readDbsiSupplementShaped(stem, m_s.loadedRevenueCounts, m_state.Shell);
    if (!read) {
        showError(this, read.message());
        return false;
    }
    const DbsiSupplement sup = std::move(read).value();
    m_s.supplement = sup;
    m_s.saleTimes = sup.SaleTimePoints;
    m_s.supplementPointCounts.clear();
    // The point counts come from the sizes of the stored point lists. For example, a record whose
    // variants hold 3 and 0 points gives {3, 0}, which showPointCounts then shows in review.
    for (const auto &record : sup.SaleTimePoints) {
        QList<int> counts;
        for (const auto &variant : record)
            counts << int(variant.size());
        m_s.supplementPointCounts << counts;
    }
    // This cipher is the key stored with the supplement in pendingSupplements.
    m_s.supplementCipher = m_s.cipher + QLatin1Char('_') + sup.Header.SupplementCode;
    showSupplementInHand(sup.Header.SupplementCode, sup.Header.Name,
                         QStringLiteral("   ") + text(1018) + QStringLiteral(": ") + sup.Header.CreationDate
                             + QStringLiteral("   ") + text(681) + QStringLiteral(": ")
                             + QString::number(m_s.flow.currentSupplement + 1) + QLatin1Char(' ') + text(244)
                             + QLatin1Char(' ') + QString::number(m_s.flow.supplementCount));
    // Its point counts on page 4 name it too, with its place among the supplements.
    placeSupplementLine(m_subLists->headingArea, true,
                        sup.Header.SupplementCode + QStringLiteral(" (") + QString::number(m_s.flow.currentSupplement + 1)
                            + QLatin1Char(' ') + text(244) + QLatin1Char(' ')
                            + QString::number(m_s.flow.supplementCount) + QLatin1Char(')'),
                        sup.Header.Name);
    return true;
}
