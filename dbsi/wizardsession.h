#pragma once
// The database wizard without its window: the working database, the
// supplement in hand, the deletion marks, the entries of the pages as the
// user typed them, and the step operations that check a page and move along
// the path of the mode and the task type (dbsi/wizardflow.h). The window
// (dbsi/ui/databasewizard.h) shows the page of the current step, has the
// page store its entries before Next and Back, and shows the failure (its
// message, the field it names), the notices and the second warnings a step
// leaves. Nothing reaches the disk before the last step. Tests drive the
// session alone.

#include "dbsi/correctedrecords.h"
#include "dbsi/dbsifile.h"
#include "dbsi/dbsiimport.h"
#include "dbsi/wizardchecks.h"
#include "dbsi/wizardflow.h"
#include "frame/databasecatalog.h"
#include "frame/programcontext.h"
#include "frame/shelltexts.h"
#include "frame/result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>

// What the frame hands over to the wizard.
struct DatabaseWizardContext : WizardProgramContext {
    DatabaseWizardContext() = default;
    explicit DatabaseWizardContext(const WizardProgramContext &program) : WizardProgramContext(program) {}
    QString ModeCode;
    // The program's database catalog: read for the ciphers taken; a new
    // database saved is added to it.
    DatabaseCatalog *Catalog = nullptr;
    // The saved tasks of the program's protocol with the records they chose:
    // a correction that would move their records asks first. None: no task.
    SavedTaskChoices SavedTasks;
};

// The entries of the identity page.
struct DatabaseIdentityEntries {
    int taskType = 1;
    int dbsiKind = 0;      // 0 unlimited, 1 limited sources
    int creationMode = 1;  // type 4: both files (1), main file (2), supplement only (3)
    QString code, name, supplementCode, supplementName;
};

// The entries of the parameters page; a unit not offered reads as "".
struct DatabaseParameterEntries {
    QString moneyUnit, timeUnit;
    QString countText;        // the number of types (not for types 2 and 5)
    QString thresholdText;    // the threshold ratio (types 1, 5, 6, 7)
    int databaseImport = 0;   // mode 2: the database list's item (0 "none")
    int supplementImport = 0; // mode 2: the supplement list's item (0 "none")
};

class DatabaseWizardSession {
public:
    DatabaseWizardSession(const DatabaseWizardContext &context, DatabaseWizardMode mode,
                          const QString &fileStem = QString());

    // The set-up: an empty database (new, import) or the stored one of
    // fileStem (correction, viewing; a damaged file is refused with its
    // message). Leaves the wizard on the identity page.
    Status setUp();

    // ---- the step machine --------------------------------------------------
    int step() const { return flow.step(); }
    WizardPage page() const { return flow.page(); }
    QString caption() const;
    bool backEnabled() const { return !flow.walk.atFirst() && !m_backLocked; }
    // Next: runs the current page's step operation; on success moves on.
    Status next() { return flow.walk.next(*this); }
    // Back: to the page before on the path; the parameters are emptied on the
    // way back to the identity (new and import modes).
    void back();
    bool finished() const { return m_finished; }
    // Before the last step of a correction: the codes of the saved tasks on
    // this database whose chosen records the save would remove or renumber
    // (correctedRecordNumbers, tasksMovedByCorrection); empty in other modes
    // and at other steps.
    QStringList tasksMovedBySave() const;
    // Information boxes a step left (they do not stop it); emptied by reading.
    QStringList takeNotices();
    // Warnings shown after a failure's own message; emptied by reading.
    QStringList takeSecondWarnings();

    // ---- the import panels of the parameters page (mode 2) -------------------
    // The items of the lists after "none": "[cipher] name".
    QStringList databaseImportItems() const;
    QStringList supplementImportItems() const;
    // The database chosen in the list (parameters.databaseImport; "none"
    // empties the parameters); the supplement chosen; a workbook of either.
    Status importListedDatabase();
    Status importDatabaseWorkbook(const QString &path);
    Status importListedSupplement();
    Status importSupplementWorkbook(const QString &path);

    // ---- for the pages -------------------------------------------------------
    const ShellTables &shell() const { return *context.Shell; }
    QString text(int n) const { return shell().text(n); }
    QChar separator() const { return context.DecimalSeparator; }
    bool correcting() const { return mode == DatabaseWizardMode::Correct || mode == DatabaseWizardMode::View; }
    bool viewing() const { return mode == DatabaseWizardMode::View; }
    // A type-4 supplement made for an existing database takes no input in the
    // record grid, nor in the sale prices.
    bool supplementOnlyLocked() const;
    // Supplements the summary counts: those stored (correction, viewing) or
    // the one made.
    int summarySupplementCount() const;
    // The numbers of types the count lines show: entered, and kept once the
    // record grid (or the distribution summary) has passed.
    int enteredTypeCount() const { return m_enteredTypes; }

    // ---- state -----------------------------------------------------------------
    DatabaseWizardContext context;
    DatabaseWizardMode mode;
    QString fileStem;              // the stored database of correction and viewing
    WizardVocabulary vocabulary;   // of the database's mode
    QString title;                 // the window's title

    DbsiDatabase db;               // the working database
    DbsiSupplement supplement;     // the supplement in hand
    QList<bool> deleteMarks;       // per record row
    QList<DbsiSupplementListEntry> supplementList;                // stored supplements (type 4)
    QList<std::pair<QString, DbsiSupplement>> pendingSupplements; // corrected, written at the last step
    WizardFlow flow;

    QString cipher;            // of the database being made or corrected
    QString supplementCipher;  // cipher + "_" + supplement code
    QString listCipher;        // whose supplements the import lists show (the imported database's)
    int previousRecordCount = 0;
    int enteredRecordCount = 0;
    int keptRecordCount = 0;
    int storedRecordCount = 0;     // correction: records of the stored database
    QList<int> rowStoredRecords;   // correction: per working record, the stored one it holds (from 1; 0 new)
    QList<std::pair<int, int>> previousVariantCounts; // per row: sub-records held before the record page
    QList<qint32> loadedRevenueCounts;                // per stored row: its revenue variants
    QList<QList<QList<TablePoint>>> saleTimes;        // sale-time points of the supplement in hand
    QList<QList<int>> supplementPointCounts;          // point counts read from the supplement in hand
    std::array<int, 5> kindCounts{};                  // records per distribution kind (types 2, 5)
    QString kindsText;                                // the kinds of sources the summaries name

    // The entries of the pages, and the rows of their grids (cells by column).
    DatabaseIdentityEntries identity;
    DatabaseParameterEntries parameters;
    std::array<QString, 5> kindCountTexts{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                          QStringLiteral("0"), QStringLiteral("0")};
    QList<QStringList> recordRows;                    // step 3 (types 1, 3, 4, 6, 7)
    QList<QStringList> subListRows;                   // step 4: purchase variants, sale prices or point counts, table points
    QList<QStringList> saleRows;                      // step 5: sale variants (3) or sale-time points (4)
    std::array<QList<QStringList>, 5> kindRows;       // step 4 of types 2, 5: one grid per kind
    QList<QStringList> distributionSummaryRows;       // step 5 of types 2, 5

    // ---- the step operations of the path's table (dbsi/wizardflow.cpp) ------
    // One per page (dbsi/wizardsteps.cpp): each checks its page and prepares
    // the next; the walk then moves on.
    Status leaveIdentity();
    Status leaveParameters();
    Status leaveRecords();
    Status leaveKindCounts();
    Status leaveKindGrid();
    Status leaveVariants();
    Status leavePointCounts();
    Status leaveSales();
    Status save();
    // The kind grid's next round: the next kind with records and its rows;
    // false after the last kind.
    bool showNextKind();

private:
    Status takeParentDatabase();
    Status saveCorrectedType4();
    Status listSupplements();
    Status readCurrentSupplement();
    void fillPointCountRows();
    void backToSalePrices();
    void fillRecordRows();
    void fillSubListRows();
    void fillKindRows(int kind);
    void refillFromImport();
    void takeImport(const DbsiImport &import);
    void takeSupplementImport(const SupplementImport &import);
    QStringList dbsiFolderNames() const;

    QList<int> m_importListIndex; // catalog index of each database import list item after "none"
    int m_enteredTypes = 0;
    bool m_backLocked = false;
    bool m_finished = false;
    QStringList m_notices;
    QStringList m_secondWarnings;
};

// The header fields a task type fixes: IncomeKind, VariableYield, PaybackFactor, SaleMode.
void applyTaskTypeFlags(DbsiHeader &header, int taskType);

// Back from the parameters to the identity (new and import modes), and the
// import choice "none": the units, the number of types, the threshold ratio,
// the date and every list of records and sub-records go; the identity and the
// task type's fields stay.
void clearParameters(DbsiDatabase &db);

// Per row of a record grid of recordCount rows: the sub-records the row's
// record held before the record page (purchase and sale variants of type 3,
// revenue variants of type 4, table points of type 7), {0, 0} for a row at or
// past previousRecordCount or without a record.
QList<std::pair<int, int>> heldSubRecordCounts(const DbsiDatabase &db, int recordCount, int previousRecordCount);

// The checked rows of the record grid into the working database's records of
// its task type (the type's own fields, stock or absence mark by DbsiKind,
// the table-point lists of type 7 sized), and their deletion marks. Returns
// the number of records kept (not marked for deletion).
int takeRecordRows(DbsiDatabase &db, const QList<RecordRowValues> &rows, QList<bool> &deleteMarks);
