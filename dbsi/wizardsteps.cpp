// The database wizard's step operations: each checks the entries of its page,
// takes them into the working database and prepares what the next page
// shows. A refusal names the field at fault; nothing reaches the disk before
// the last step.
#include "dbsi/wizardsession.h"

#include "dbsi/dbsiimport.h"
#include "dbsi/dbsilist.h"
#include "dbsi/dbsinames.h"
#include "kit/numtext.h"
#include "dbsi/wizarddistribution.h"
#include "dbsi/wizardsubgrids.h"
#include "frame/fileio.h"
#include "frame/paths.h"
#include "frame/storabletext.h"

#include <QFileInfo>

QStringList DatabaseWizardSession::dbsiFolderNames() const
{
    return findFiles(programPath(context.ProgramDir, QStringLiteral("Dbsi")), QStringLiteral("*"));
}

// ---- identity ------------------------------------------------------------------

Status DatabaseWizardSession::leaveIdentity()
{
    // The step can refuse at several points below, and each refusal returns at once. Whatever was
    // changed before that point stays changed: the flow flags, the composed names, the parameter
    // texts and, once the field check has passed, the header fields set next.
    DbsiHeader &h = db.Header;
    const int type = identity.taskType;
    // The creation mode matters only for type 4; every other type is treated as mode 1. For
    // example, type 4 with mode 3 writes only a supplement, mode 2 writes only the main file, and
    // mode 1 writes both. Any other type writes the main file and no supplement.
    const int cm = type == 4 ? identity.creationMode : 1;
    flow.writeMainFile = cm != 3;
    flow.writeSupplement = type == 4 && cm != 2;
    // The parameters page shows the working header again.
    parameters.moneyUnit = h.MoneyUnit;
    parameters.timeUnit = h.TimeUnit;
    parameters.countText = QString::number(h.RecordCount);
    // The threshold text is formatted with the session's decimal separator, so it reads back
    // through the same parser in leaveParameters.
    parameters.thresholdText = numtext::formatGeneral(h.ThresholdRatio, separator());

    // The names are taken composed, checked and kept so (frame/storabletext.h).
    identity.name = composedText(identity.name);
    identity.supplementName = composedText(identity.supplementName);
    // The checks work on this copy of the page's entries; nothing in the header changes until
    // checkIdentityFields accepts them.
    IdentityInput in;
    in.newDatabase = flow.newDatabase();
    in.writeMainFile = flow.writeMainFile;
    in.writeSupplement = flow.writeSupplement;
    in.code = identity.code;
    in.name = identity.name;
    in.supplementCode = identity.supplementCode;
    in.supplementName = identity.supplementName;
    // The cipher is derived from the task type, the database kind and the code. The same cipher
    // names the main file, the supplements and the catalog entry.
    in.cipher = dbsiCipherOf(type, identity.dbsiKind, in.code);
    // Without a catalog the listed ciphers stay empty, so the check has nothing listed to compare
    // against.
    if (context.Catalog)
        for (const DbsiListEntry &e : context.Catalog->entries())
            in.listedCiphers << e.Cipher;
    if (const Status fields = checkIdentityFields(in, shell(), vocabulary); !fields)
        return fields;
    applyTaskTypeFlags(h, type);
    flow.taskType = type;
    h.DbsiKind = identity.dbsiKind;
    h.Code = in.code;
    // In supplement-only mode the header keeps its name. takeParentDatabase then replaces the
    // whole working database with the stored parent.
    if (flow.writeMainFile)
        h.Name = in.name;
    cipher = in.cipher;
    // listCipher is reset to this database's own cipher here; only takeImport points it at an
    // imported database.
    listCipher = cipher;
    // The supplement's cipher is the database cipher, an underscore and the supplement code;
    // cipher "abc" with code "7" gives "abc_7".
    supplementCipher = cipher + QLatin1Char('_') + identity.supplementCode;
    if (flow.writeSupplement) {
        supplement.Header.Cipher = cipher;
        supplement.Header.SupplementCode = identity.supplementCode;
        supplement.Header.Name = identity.supplementName;
    }
    // The cipher must be new: not listed, and no file of it on disk in any
    // mode or language, so a save never replaces another database.
    in.dbsiFolderNames = dbsiFolderNames();
    // This check runs after the header and the supplement header were updated above, so a refusal
    // here leaves those new values in place.
    if (const Status unique = checkCipherUnique(in, shell(), vocabulary); !unique)
        return unique;
    // A new database with its supplement: no supplement file of that cipher
    // may be left on disk either, in any language.
    if (flow.newDatabase() && flow.writeMainFile && flow.writeSupplement
        && supplementFileExists(in.dbsiFolderNames, supplementCipher))
        return failAt(DatabaseWizardField::SupplementCode, supplementTakenMessage(shell(), vocabulary));
    // Only a new database takes the context's localization mode; a corrected one keeps the mode it
    // was stored with.
    if (flow.newDatabase())
        h.LocalizationMode = context.LocalizationMode;
    // This is the supplement-only case of a new type-4 database: the parent database is read from
    // disk and becomes the working one.
    if (type == 4 && flow.newDatabase() && !flow.writeMainFile && flow.writeSupplement) {
        if (const Status parent = takeParentDatabase(); !parent)
            return parent;
    }
    // The prefix is the task type's digits followed by the kind's digits; type 4 with kind 2 gives
    // "42". m_importListIndex holds the catalog positions of the matching entries, in catalog
    // order. databaseImport is set to 0, which importListedDatabase treats as "no import".
    if (mode == DatabaseWizardMode::Import) {
        m_importListIndex.clear();
        parameters.databaseImport = 0;
        const QString prefix = QString::number(type) + QString::number(identity.dbsiKind);
        if (context.Catalog)
            for (int i = 0; i < context.Catalog->entries().size(); ++i)
                if (context.Catalog->entries().at(i).Cipher.startsWith(prefix))
                    m_importListIndex << i;
    }
    // The supplement counter starts again at the first supplement on every pass through this step.
    flow.currentSupplement = 0;
    return {};
}

// Only a supplement is made: the database it belongs to must exist; it is
// read whole, its record count stays as stored (the supplement must match it)
// and the supplement code must be new, on disk in any language too.
Status DatabaseWizardSession::takeParentDatabase()
{
    // The parent's file stem is built from the cipher set in leaveIdentity, using the current
    // language suffix.
    const QString stem = dbsiFileStem(context.ProgramDir, cipher, context.LanguageSuffix);
    if (!QFileInfo::exists(stem + QStringLiteral(".dat")))
        return failAt(DatabaseWizardField::Code, missingParentMessage(shell(), vocabulary, cipher));
    Result<DbsiDatabase> parent = ReadDbsiFile(stem, shell());
    if (!parent)
        return failAt(DatabaseWizardField::StoredFile, parent.message());
    // The parent replaces the whole working database, including every record that was held before.
    db = std::move(parent).value();
    // This shape, the revenue-variant count of each record, is kept so that readCurrentSupplement
    // can read stored supplements against the database as it was read.
    loadedRevenueCounts = revenueVariantCounts(db);
    previousRecordCount = db.Header.RecordCount;
    parameters.moneyUnit = db.Header.MoneyUnit;
    parameters.timeUnit = db.Header.TimeUnit;
    parameters.countText = QString::number(db.Header.RecordCount);
    // listCipher equals cipher here (set in leaveIdentity), so the parent's own supplements are
    // listed.
    if (const Status listed = listSupplements(); !listed)
        return listed;
    // The code counts as taken if a supplement file of this cipher exists on disk in any language,
    // or if a listed supplement carries it.
    bool taken = supplementFileExists(dbsiFolderNames(), supplementCipher);
    for (const DbsiSupplementListEntry &e : supplementList)
        taken = taken || e.SupplementCipher == supplementCipher;
    if (taken)
        return failAt(DatabaseWizardField::SupplementCode, supplementTakenMessage(shell(), vocabulary));
    flow.supplementCount = 0; // the new supplement is the one in hand
    return {};
}

// The stored supplements of the database in hand (or of the imported one).
Status DatabaseWizardSession::listSupplements()
{
    // If listCipher is empty the database's own cipher is listed instead. A misnamed file stops
    // the listing rather than being skipped.
    SupplementListing listing = listDbsiSupplements(context.ProgramDir, listCipher.isEmpty() ? cipher : listCipher,
                                                    context.LanguageSuffix, MisnamedSupplement::StopsListing);
    // On a misnamed file no partial list is kept: the list is emptied and the count set to zero.
    // The message then names the file and the cipher and code that its header carries.
    if (!listing.misnamedFile.isEmpty()) {
        supplementList.clear();
        flow.supplementCount = 0;
        return fail(supplementNameMismatchMessage(shell(), vocabulary, listing.misnamedFile,
                                                  listing.misnamedHeader.Cipher, listing.misnamedHeader.SupplementCode,
                                                  context.LanguageSuffix));
    }
    supplementList = std::move(listing.entries);
    // The supplement count always equals the list's size after a listing succeeds;
    // readCurrentSupplement relies on this when it indexes supplementList.
    flow.supplementCount = int(supplementList.size());
    return {};
}

// ---- parameters ------------------------------------------------------------------

Status DatabaseWizardSession::leaveParameters()
{
    DbsiHeader &h = db.Header;
    // Both counters are reset before any branch, so the supplement passes of step 4 always start
    // from the first one.
    flow.supplementCount = 0;
    flow.currentSupplement = 0;
    // On the first leave of a type-4 import that writes both files, the walk moves to the
    // supplement import stage and this call returns there. The unit, count and threshold checks
    // below run on a later leave.
    if (flow.taskType == 4 && mode == DatabaseWizardMode::Import && flow.writeMainFile && flow.writeSupplement
        && !flow.supplementImportStage()) {
        // The supplement import stage: the supplements of the database in hand
        // (the imported one, or the new one's own cipher) are offered there,
        // where a refusal of them is shown.
        flow.walk.forward(*this);
        // supplementImport is set to 0, which importListedSupplement treats as "no import".
        parameters.supplementImport = 0;
        if (const Status listed = listSupplements(); !listed)
            return listed;
        for (const DbsiSupplementListEntry &e : supplementList)
            if (e.SupplementCipher == supplementCipher)
                return failAt(DatabaseWizardField::SupplementCode, supplementTakenMessage(shell(), vocabulary));
        return {};
    }
    const int type = flow.taskType;
    // The units are taken composed, checked and kept so (frame/storabletext.h).
    parameters.moneyUnit = composedText(parameters.moneyUnit);
    parameters.timeUnit = composedText(parameters.timeUnit);
    ParametersInput in;
    in.moneyUnit = parameters.moneyUnit;
    // Type 1 shows no time unit. Types 2 and 5 show no record count, because their count comes
    // from the kind counts. The threshold shows for type 1 and for types 5 and above.
    in.timeShown = type != 1;
    in.timeUnit = parameters.timeUnit;
    in.countShown = type != 2 && type != 5;
    in.countText = parameters.countText;
    in.thresholdShown = type == 1 || type >= 5;
    in.thresholdText = parameters.thresholdText;
    in.incomeKind = h.IncomeKind;
    in.separator = separator();
    // The count is saved before the header's count is overwritten below, so previousRecordCount
    // holds the count from before this pass.
    if (in.countShown)
        previousRecordCount = h.RecordCount;
    const ParametersResult r = checkParameters(in, shell(), vocabulary);
    // A readable threshold is stored in the header before the overall result is tested, so it is
    // kept even when another field is refused.
    if (r.thresholdRead)
        h.ThresholdRatio = r.threshold;
    if (!r.check)
        return r.check;
    // When the count was not read (it is not shown), the header keeps its count and
    // enteredRecordCount is left unchanged.
    if (r.countRead) {
        h.RecordCount = r.recordCount;
        enteredRecordCount = r.recordCount;
    }
    // A correction of a type-4 database lists its stored supplements again here; the sub-list step
    // reads them one by one.
    if (correcting() && h.TaskType == 4) {
        if (const Status listed = listSupplements(); !listed)
            return listed;
    }
    // Sub-records each row held before this pass, for pre-filling step 4.
    previousVariantCounts = heldSubRecordCounts(db, h.RecordCount, previousRecordCount);
    h.MoneyUnit = parameters.moneyUnit;
    // Type 1 keeps no time unit, so the header's time unit is cleared.
    h.TimeUnit = type != 1 ? parameters.timeUnit : QString();
    fillRecordRows();
    // Distribution types set m_enteredTypes later, from the sum of the kind counts in
    // leaveKindCounts.
    if (!flow.distribution())
        m_enteredTypes = h.RecordCount;
    return {};
}

// ---- records -----------------------------------------------------------------------

Status DatabaseWizardSession::leaveRecords()
{
    DbsiHeader &h = db.Header;
    RecordGridInput in;
    in.taskType = h.TaskType;
    in.dbsiKind = h.DbsiKind;
    in.incomeKind = h.IncomeKind;
    in.threshold = h.ThresholdRatio;
    in.separator = separator();
    in.rows = recordRows;
    // The grid is checked as a whole first; the working database changes only after the check
    // passes.
    if (const Status check = checkRecordGrid(in, shell(), vocabulary); !check)
        return check;
    // A record without a table only adds a notice; it does not stop the step.
    if (hasRecordWithoutTable(in))
        m_notices << recordWithoutTableNotice(shell(), vocabulary);
    // Rows marked for deletion count against the kept records; takeRecordRows returns how many
    // remain.
    keptRecordCount = takeRecordRows(db, readRecordGrid(in), deleteMarks);
    // Row r holds working record r; rows past the records held are new.
    rowStoredRecords.resize(db.rowCount());
    m_enteredTypes = h.RecordCount;
    // The sub-list rows are prepared only if the walk will actually go through the variants stage.
    if (flow.walk.takes(WizardStage::Variants, *this))
        fillSubListRows();
    return {};
}

// ---- distribution kinds (types 2, 5) ---------------------------------------------------

Status DatabaseWizardSession::leaveKindCounts()
{
    // There is one count text per distribution kind, five in all. A refusal leaves the earlier
    // kind counts in place.
    const KindCountsResult r = checkKindCounts(kindCountTexts, shell(), vocabulary);
    if (!r.check)
        return r.check;
    kindCounts = r.counts;
    // Every pass through step 3 clears the delete marks.
    deleteMarks = QList<bool>(db.Records.size(), false);
    int sum = 0;
    flow.kindsWithRecords.clear();
    // Kinds are numbered 1 to 5, and kindsWithRecords keeps the kinds with a positive count, in
    // ascending order. For counts {0,3,0,2,0} the sum is 5 and the kinds are [2,4].
    for (int k = 1; k <= 5; ++k) {
        sum += kindCounts[k - 1];
        if (kindCounts[k - 1] > 0)
            flow.kindsWithRecords << k;
    }
    m_enteredTypes = sum;
    int single = 0, used = 0;
    for (int k = 1; k <= 5; ++k)
        if (kindCounts[k - 1] > 0) {
            ++used;
            single = k;
        }
    // A kind name is shown only when exactly one kind is used and it is kind 2 or above. Counts
    // {0,0,4,0,0} give kind 3's name; counts {0,3,0,2,0}, or only kind 1, give text 840.
    kindsText = used == 1 && single >= 2 ? distributionKindName(shell(), single) : text(840);
    // When no kind has records the current kind is 0, and leaveKindGrid then keeps the walk on its
    // page.
    flow.currentKind = flow.kindsWithRecords.isEmpty() ? 0 : flow.kindsWithRecords.first();
    fillKindRows(flow.currentKind);
    return {};
}

Status DatabaseWizardSession::leaveKindGrid()
{
    const int kind = flow.currentKind;
    // A current kind of 0, meaning no kind has records, keeps the page without an error.
    if (kind < 1 || kind > 5) {
        flow.walk.stay();
        return {};
    }
    if (const Status c = checkKindGrid(kindRows[kind - 1], kind, db.Header, separator(), shell(), vocabulary); !c)
        return c;
    // While another kind with records remains, nextKind moves to it and this step ends after
    // checking only the current grid.
    if (flow.nextKind())
        return {}; // the next kind's grid (showNextKind)
    // After the last kind, the grids of all used kinds are gathered here. Kinds with a zero count
    // keep an empty grid.
    std::array<QList<QStringList>, 5> grids;
    // Row r of a kind's grid holds the kind's r-th working record
    // (fillKindGrid); the records become the grids' rows in kind order.
    const std::array<QList<int>, 5> held = kindRecordIndex(db);
    QList<int> stored;
    for (int k = 1; k <= 5; ++k)
        if (kindCounts[k - 1] > 0) {
            grids[k - 1] = kindRows[k - 1];
            for (qsizetype r = 0; r < grids[k - 1].size(); ++r)
                stored << rowStoredRecords.value(held[k - 1].value(r, -1));
        }
    // rowStoredRecords now follows the grids' row order, kind after kind, rather than the order of
    // the records step.
    rowStoredRecords = stored;
    distributionSummaryRows = buildDistributionSummary(grids, db, deleteMarks, separator(), shell());
    // The entered count covers every working record; the kept count leaves out the marked ones.
    // With 5 records and 2 marks, 3 are kept.
    enteredRecordCount = int(db.Records.size());
    keptRecordCount = 0;
    for (bool marked : deleteMarks)
        keptRecordCount += marked ? 0 : 1;
    return {};
}

// ---- sub-lists (types 3, 4, 7) -----------------------------------------------------------

Status DatabaseWizardSession::leaveVariants()
{
    const int type = db.Header.TaskType;
    if (type == 3) {
        // The variant lists are resized to the record count and to each record's purchase-variant
        // count, so the check can write into them by position.
        db.PurchaseVariants.resize(db.Type3Records.size());
        QList<qint32> counts;
        for (qsizetype r = 0; r < db.Type3Records.size(); ++r) {
            db.PurchaseVariants[r].resize(db.Type3Records[r].PurchaseVariantCount);
            counts << db.Type3Records[r].PurchaseVariantCount;
        }
        QString second;
        // The check writes the accepted variants straight into db.PurchaseVariants. A second
        // warning is kept only when the check refuses.
        if (const Status c = checkPurchaseVariants(subListRows, counts, separator(), db.PurchaseVariants, shell(),
                                                   vocabulary, &second);
            !c) {
            if (!second.isEmpty())
                m_secondWarnings << second;
            return c;
        }
        // Step 5's grid: the sale variants.
        QList<QStringList> rows;
        // Each record gets one row per sale variant. The record's name appears only on its first
        // row, and " *" marks a record with a delete mark.
        for (int r = 0; r < db.Type3Records.size(); ++r) {
            // previousVariantCounts[r].second is the number of sale variants record r held before
            // this pass. Only those variants are pre-filled; later ones start empty.
            const int held = r < previousVariantCounts.size() ? previousVariantCounts[r].second : 0;
            for (int i = 0; i < db.Type3Records[r].SaleVariantCount; ++i) {
                QStringList row{recordLabel(r, i), i ? QString() : recordRows.value(r).value(1),
                                deleteMarks.value(r) ? QStringLiteral(" *") : QString(), subLabel(i, 4)};
                if (i < held && r < db.SaleVariants.size() && i < db.SaleVariants[r].size()) {
                    SaleVariant &sv = db.SaleVariants[r][i];
                    // sv is a reference, so a value below the tolerance is set to 0 in the working
                    // database as well as in the shown row.
                    if (sv.RetailPrice < kWizardTolerance)
                        sv.RetailPrice = 0;
                    if (sv.RequestIntensity < kWizardTolerance)
                        sv.RequestIntensity = 0;
                    row << numtext::formatGeneral(sv.RetailPrice, separator())
                        << numtext::formatGeneral(sv.RequestIntensity, separator());
                }
                rows << row;
            }
        }
        saleRows = std::move(rows);
        return {};
    }
    // Type 7 has no further sub-steps: the table-function grid is checked into db.TablePoints and
    // that result ends the step.
    if (type == 7)
        return checkTableFunctionGrid(subListRows, separator(), db.TablePoints, shell());
    // Type 4: the sale prices are checked once, on the first pass.
    if (flow.currentSupplement == 0) {
        // The prices are checked on a resized copy, which is written back only if the check
        // passes. A refusal leaves db.RevenueVariants as it was.
        QList<QList<RevenueVariant>> prices = db.RevenueVariants;
        prices.resize(db.Type4Records.size());
        for (qsizetype r = 0; r < db.Type4Records.size(); ++r)
            prices[r].resize(db.Type4Records[r].RevenueVariantCount);
        if (const Status c = checkSalePrices(subListRows, separator(), prices, shell()); !c)
            return c;
        db.RevenueVariants = prices;
    }
    if (correcting() && flow.supplementCount > 0) {
        // The stored supplements are read one after another: no way back.
        m_backLocked = true;
        if (const Status read = readCurrentSupplement(); !read)
            return read;
    }
    // A correction with no stored supplements has nothing to rewrite, so no supplement is written.
    if (correcting() && flow.supplementCount == 0)
        flow.writeSupplement = false;
    if (flow.writeMainFile && !flow.writeSupplement)
        return {}; // no supplement: the summary
    // Every other case goes on to the point counts of the supplement in hand.
    fillPointCountRows();
    return {};
}

Status DatabaseWizardSession::readCurrentSupplement()
{
    // The index stays below supplementCount (leaveSales advances it only while another supplement
    // remains), and supplementCount equals supplementList's size after listing.
    const DbsiSupplementListEntry &e = supplementList[flow.currentSupplement];
    const QString stem = supplementFileStem(context.ProgramDir, e.SupplementCipher, context.LanguageSuffix);
    // The file holds the shape of the database as it was read.
    Result<DbsiSupplement> read = readDbsiSupplementShaped(stem, loadedRevenueCounts, shell());
    if (!read)
        return failAt(DatabaseWizardField::StoredFile, read.message());
    supplement = std::move(read).value();
    saleTimes = supplement.SaleTimePoints;
    supplementPointCounts.clear();
    // supplementPointCounts gets one entry per record, each listing the number of points per
    // variant. For example, a record whose variants hold 3 and 0 points gives {3,0}.
    for (const auto &record : supplement.SaleTimePoints) {
        QList<int> counts;
        for (const auto &variant : record)
            counts << int(variant.size());
        supplementPointCounts << counts;
    }
    // The supplement cipher is rebuilt from the code stored in the file read, so
    // pendingSupplements saves it under its own name.
    supplementCipher = cipher + QLatin1Char('_') + supplement.Header.SupplementCode;
    return {};
}

// The point counts passed: the sale-time grid of every variant kept.
Status DatabaseWizardSession::leavePointCounts()
{
    bool anyZero = false;
    // A count of zero passes the check; it only adds the notice below.
    if (const Status c = checkPointCounts(subListRows, shell(), &anyZero); !c)
        return c;
    if (anyZero)
        m_notices << recordWithoutTableNotice(shell(), vocabulary);
    // Held points: the points of the supplement read (review) or entered before.
    const QList<QList<QList<TablePoint>>> held = saleTimes;
    QList<QStringList> rows;
    int lastRecord = -1;
    // Rows with text in column 3 get no sale-time rows; leaveSales skips the same rows when it
    // takes the counts.
    for (const QStringList &row : subListRows) {
        if (!trimmedText(row.value(3)).isEmpty())
            continue;
        // The labels give zero-based indexes: record and variant are shown as rec + 1 and var + 1.
        const int rec = rowLabelIndex(row.value(0));
        const int var = rowLabelIndex(row.value(4));
        // An unreadable count counts as 0, which gives no rows for that variant.
        const int count = numtext::parseInt(row.value(5)).value_or(0);
        for (int j = 0; j < count; ++j) {
            // A record's first row is unindented and later rows are indented by two spaces. The
            // record name is shown only on each variant's first point.
            const bool firstOfRecord = rec != lastRecord;
            lastRecord = rec;
            QStringList out{(firstOfRecord ? QString() : QStringLiteral("  ")) + QString::number(rec + 1),
                            j == 0 ? (firstOfRecord ? QString() : QStringLiteral("  ")) + recordRows.value(rec).value(1)
                                   : QString(),
                            QString(),
                            (j == 0 ? QString() : QStringLiteral("  ")) + QString::number(var + 1),
                            subLabel(j, 9)};
            // Only records held before this pass (rec < previousRecordCount), with a held point at
            // that position, are pre-filled. With previousRecordCount 2, record index 2 starts
            // empty.
            const bool inRange = rec < previousRecordCount && rec < held.size() && var < held[rec].size()
                                 && j < held[rec][var].size();
            if (inRange) {
                const TablePoint p = held[rec][var][j];
                out << numtext::formatGeneral(p.Argument < kWizardTolerance ? 0 : p.Argument, separator())
                    << numtext::formatGeneral(p.Value < kWizardTolerance ? 0 : p.Value, separator());
            }
            rows << out;
        }
    }
    saleRows = std::move(rows);
    return {};
}

Status DatabaseWizardSession::leaveSales()
{
    if (db.Header.TaskType == 3) {
        // For type 3 the sale variants are resized to each record's count, then checked and
        // written in place.
        db.SaleVariants.resize(db.Type3Records.size());
        for (qsizetype r = 0; r < db.Type3Records.size(); ++r)
            db.SaleVariants[r].resize(db.Type3Records[r].SaleVariantCount);
        return checkSaleVariants(saleRows, separator(), db.SaleVariants, shell(), vocabulary);
    }
    // With no supplement to write, the page stays.
    if (!flow.writeSupplement) {
        flow.walk.stay();
        return {};
    }
    // Each kept row's point count is taken into its revenue variant. Labels out of range are
    // ignored, and an unreadable count becomes 0.
    for (const QStringList &row : subListRows) {
        if (!trimmedText(row.value(3)).isEmpty())
            continue;
        const int rec = rowLabelIndex(row.value(0));
        const int var = rowLabelIndex(row.value(4));
        if (rec >= 0 && rec < db.RevenueVariants.size() && var >= 0 && var < db.RevenueVariants[rec].size())
            db.RevenueVariants[rec][var].PointCount = numtext::parseInt(row.value(5)).value_or(0);
    }
    // The held points are reshaped to record, then variant, then point count. Points still in
    // range keep their values as pre-fill, and the rest are cut or added.
    QList<QList<QList<TablePoint>>> times = saleTimes;
    times.resize(db.Type4Records.size());
    for (qsizetype r = 0; r < db.Type4Records.size(); ++r) {
        times[r].resize(db.Type4Records[r].RevenueVariantCount);
        for (qsizetype v = 0; v < times[r].size(); ++v)
            times[r][v].resize(db.RevenueVariants.value(r).value(v).PointCount);
    }
    saleTimes = times;
    // The check writes the grid into saleTimes. Only after it passes do the points go into the
    // supplement.
    if (const Status c = checkSaleTimeGrid(saleRows, separator(), saleTimes, shell()); !c)
        return c;
    supplement.SaleTimePoints = saleTimes;
    if (correcting() && flow.supplementCount > 0) {
        // Correction keeps each supplement until the last step writes every file together.
        if (mode == DatabaseWizardMode::Correct)
            pendingSupplements.append({supplementCipher, supplement});
        // If another stored supplement remains, the counter moves to it and the walk returns to
        // the point counts.
        if (flow.currentSupplement < flow.supplementCount - 1) {
            // The next supplement's point counts, read there (a refusal shows there).
            ++flow.currentSupplement;
            flow.walk.enter(WizardStage::PointCounts, *this);
            // currentSupplement is now above 0, so leaveVariants skips the price check. It reads
            // the next stored supplement and fills its point-count rows.
            return leaveVariants();
        }
    }
    return {};
}

// ---- the last step -------------------------------------------------------------------

Status DatabaseWizardSession::save()
{
    const QString date = dbsiDateText();
    QString saved;
    // The branches are tried in order: a type-4 correction with held supplements, then a new
    // database with a supplement, then any non-view mode that writes the main file. View mode
    // writes nothing.
    if (mode == DatabaseWizardMode::Correct && db.Header.TaskType == 4 && !pendingSupplements.isEmpty()) {
        if (const Status st = saveCorrectedType4(); !st)
            return failAt(DatabaseWizardField::StoredFile, st.message());
    } else if (flow.newDatabase() && flow.writeSupplement) {
        // The supplement header is set again from the identity page just before writing.
        supplement.Header.Cipher = cipher;
        supplement.Header.SupplementCode = identity.supplementCode;
        supplement.Header.Name = identity.supplementName;
        // With a main file, both files go through WriteDbsiFile, which reports the saved name. The
        // supplement-only write leaves saved empty.
        const Status st = flow.writeMainFile
                              ? WriteDbsiFile(context.ProgramDir, context.LanguageSuffix, db, deleteMarks, date,
                                              &supplement, supplementCipher, &saved)
                              : WriteDbsiSupplementFile(context.ProgramDir, context.LanguageSuffix, db, deleteMarks,
                                                        supplement, supplementCipher, date);
        if (!st)
            return failAt(DatabaseWizardField::StoredFile, st.message());
    } else if (mode != DatabaseWizardMode::View && flow.writeMainFile) {
        const Status st = WriteDbsiFile(context.ProgramDir, context.LanguageSuffix, db, deleteMarks, date, nullptr,
                                        QString(), &saved);
        if (!st)
            return failAt(DatabaseWizardField::StoredFile, st.message());
    }
    // The catalog grows only for a new database whose main file was written, since only then is
    // saved filled.
    if (flow.newDatabase() && !saved.isEmpty() && context.Catalog)
        context.Catalog->add(DbsiListEntry{saved, db.Header.Name});
    // The session counts as finished in every mode that returns here, including view mode, where
    // nothing is written.
    m_finished = true;
    return {};
}

// Correction of a type-4 database: the main file and every corrected
// supplement replace their old files together, or none does.
Status DatabaseWizardSession::saveCorrectedType4()
{
    const QString date = dbsiDateText();
    // The creation date is set on a copy, so the working database keeps its own date.
    DbsiDatabase toWrite = db;
    toWrite.Header.CreationDate = date;
    QList<PendingFile> files;
    files.append({dbsiFileStem(context.ProgramDir, dbsiCipher(toWrite.Header), context.LanguageSuffix)
                      + QStringLiteral(".dat"),
                  buildDbsiFile(toWrite, deleteMarks)});
    // Every supplement is built against the revenue-variant counts of the corrected database.
    const QList<qint32> shape = revenueVariantCounts(db);
    // The structured binding copies each pair, so the new date goes on the copy and
    // pendingSupplements is left as it was.
    for (auto [supplementCipherOf, sup] : pendingSupplements) {
        sup.Header.CreationDate = date;
        files.append({supplementFileStem(context.ProgramDir, supplementCipherOf, context.LanguageSuffix)
                          + QStringLiteral(".dat"),
                      buildDbsiSupplementFile(sup, shape, deleteMarks)});
    }
    return saveFilesTogether(files);
}

// ---- imports (mode 2) ------------------------------------------------------------------

QStringList DatabaseWizardSession::databaseImportItems() const
{
    // Each item reads "[cipher] name". Item i stands for the choice value i + 1, because
    // importListedDatabase treats 0 as "no import".
    QStringList items;
    if (context.Catalog)
        for (int i : m_importListIndex) {
            const DbsiListEntry &e = context.Catalog->entries().at(i);
            items << QLatin1Char('[') + e.Cipher + QStringLiteral("] ") + e.Name;
        }
    return items;
}

QStringList DatabaseWizardSession::supplementImportItems() const
{
    QStringList items;
    // These items use the same "[cipher] name" form. The choice value k picks supplementList[k -
    // 1].
    for (const DbsiSupplementListEntry &e : supplementList)
        items << QLatin1Char('[') + e.SupplementCipher + QStringLiteral("] ") + e.Name;
    return items;
}

// An imported database becomes the working one; the parameters and the kind
// counts show what its header holds.
void DatabaseWizardSession::takeImport(const DbsiImport &import)
{
    db = import.db;
    // When the import reports a cipher, later supplement listings look at the imported database
    // instead of the new one.
    if (!import.dbsiCipher.isEmpty())
        listCipher = import.dbsiCipher;
    refillFromImport();
}

void DatabaseWizardSession::takeSupplementImport(const SupplementImport &import)
{
    // The record count is taken before the database is replaced, so leavePointCounts pre-fills by
    // the count held before the import.
    previousRecordCount = db.Header.RecordCount;
    db = import.db;
    supplement = import.sup;
    // The imported sale times become the held points that leavePointCounts shows as pre-fill.
    saleTimes = import.sup.SaleTimePoints;
}

// The parameters and the kind counts show what the working header holds.
void DatabaseWizardSession::refillFromImport()
{
    const DbsiHeader &h = db.Header;
    parameters.moneyUnit = h.MoneyUnit;
    parameters.timeUnit = h.TimeUnit;
    parameters.countText = QString::number(h.RecordCount);
    parameters.thresholdText = numtext::formatGeneral(h.ThresholdRatio, separator());
    // Each kind count text shows how many working records are of that kind.
    const KindCounts counts = countRecordsByKind(db);
    for (int k = 0; k < 5; ++k)
        kindCountTexts[k] = QString::number(counts[k]);
    enteredRecordCount = int(db.rowCount());
}

Status DatabaseWizardSession::importListedDatabase()
{
    // k counts from 1 into the import list. A value of 0 or one out of range clears the parameters
    // and lists the database's own cipher again.
    const int k = parameters.databaseImport;
    if (k >= 1 && k - 1 < m_importListIndex.size() && context.Catalog) {
        const DbsiListEntry e = context.Catalog->entries().value(m_importListIndex[k - 1]);
        const QString stem = dbsiFileStem(context.ProgramDir, e.Cipher, context.LanguageSuffix);
        // On failure the working database is left unchanged and the import's refusal is returned.
        const Result<DbsiImport> import = importDbsiFromFile(stem, e.Cipher, db, context.LocalizationMode, shell());
        if (!import)
            return import.failure();
        takeImport(*import);
        return {};
    }
    clearParameters(db);
    listCipher = cipher;
    refillFromImport();
    return {};
}

Status DatabaseWizardSession::importDatabaseWorkbook(const QString &path)
{
    // The workbook import gets the localization mode, mode code, mode-group abbreviation and
    // decimal separator through this context.
    const DbsiImportContext ctx{context.LocalizationMode, context.ModeCode, vocabulary.ModeGroupAbbrev, separator()};
    const Result<DbsiImport> import = importDbsiFromWorkbook(path, db, ctx, shell());
    if (!import)
        return import.failure();
    takeImport(*import);
    return {};
}

// Both supplement imports receive this header, built from the session's cipher and the identity
// page's supplement code and name.
static DbsiSupplementHeader supplementIdentity(const DatabaseWizardSession &s)
{
    DbsiSupplementHeader h;
    h.Cipher = s.cipher;
    h.SupplementCode = s.identity.supplementCode;
    h.Name = s.identity.supplementName;
    return h;
}

Status DatabaseWizardSession::importListedSupplement()
{
    const int k = parameters.supplementImport;
    // A value of 0, or one out of range, imports nothing and does not refuse the step.
    if (k < 1 || k - 1 >= supplementList.size())
        return {};
    const DbsiSupplementListEntry e = supplementList[k - 1];
    const QString stem = supplementFileStem(context.ProgramDir, e.SupplementCipher, context.LanguageSuffix);
    const Result<SupplementImport> r = importSupplementFromFile(stem, db, supplementIdentity(*this), shell());
    if (!r)
        return r.failure();
    takeSupplementImport(*r);
    return {};
}

Status DatabaseWizardSession::importSupplementWorkbook(const QString &path)
{
    const DbsiImportContext ctx{context.LocalizationMode, context.ModeCode, vocabulary.ModeGroupAbbrev, separator()};
    // The workbook import also gets listCipher, the database whose supplements are listed.
    const Result<SupplementImport> r =
        importSupplementFromWorkbook(path, db, supplementIdentity(*this), listCipher, ctx, shell());
    if (!r)
        return r.failure();
    takeSupplementImport(*r);
    return {};
}
