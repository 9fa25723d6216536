#pragma once
// The database wizard's session: everything the wizard works on between its
// pages, without any window. The pages show it and hand their input back;
// the step machine (flow) routes between them; nothing reaches the disk
// before the last step.

#include "dbsi/dbsifile.h"
#include "dbsi/wizardchecks.h"
#include "dbsi/wizardflow.h"

#include <QList>
#include <QString>
#include <array>
#include <utility>

// What the wizard is opened for.
enum class DatabaseWizardMode { Create = 1, Import = 2, Correct = 3, View = 4 };

struct DatabaseWizardSession {
    // What the wizard was opened for, and the stored database it corrects or shows.
    int mode = 1;
    QString fileStem;

    // The working database, the supplement in hand and the deletion mark of each record row.
    DbsiDatabase db;
    DbsiSupplement supplement;
    QList<bool> deleteMarks;
    // The stored supplements of a type-4 database (correction and view).
    QList<DbsiSupplementListEntry> supplementList;
    // Corrected supplements, written with the main file at the last step.
    QList<std::pair<QString, DbsiSupplement>> pendingSupplements;
    WizardFlow flow;

    QString cipher;            // of the database being made or corrected
    QString supplementCipher;  // cipher + "_" + supplement code
    QString listCipher;        // whose supplements the import lists show (the imported database's)
    int previousRecordCount = 0;
    int enteredRecordCount = 0;
    int keptRecordCount = 0;
    QList<std::pair<int, int>> previousVariantCounts; // per row: sub-records held before the record page
    QList<qint32> loadedRevenueCounts;                // per stored row: its revenue variants
    QList<QList<QList<TablePoint>>> saleTimes;        // sale-time points of the supplement in hand
    QList<QList<int>> supplementPointCounts;          // point counts read from the supplement in hand
    std::array<int, 5> kindCounts{};                  // records per distribution kind (types 2, 5)

    bool correcting() const { return mode == 3 || mode == 4; }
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
