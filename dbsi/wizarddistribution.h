#pragma once
// The distribution pages of the database wizard (types 2 and 5): the counts
// per distribution kind, the layout of each kind's grid, and the summary that
// stores the records ordered by kind: every kind-1 type first, then kinds 2
// to 5, each in its grid's row order.

#include "dbsi/dbsifile.h"
#include "dbsi/wizardchecks.h"

#include <QList>
#include <QStringList>
#include <array>

struct KindCountsResult {
    Status check; // a refusal names the kind whose count gets the focus (KindCount, row 1..5)
    std::array<int, 5> counts{};
};
// Step 3: the five count texts. An unreadable field only takes the focus.
KindCountsResult checkKindCounts(const std::array<QString, 5> &texts, const ShellTables &s, const WizardVocabulary &v);

// Columns of a kind's grid.
struct KindGridColumns {
    QList<int> parameters; // parameter columns in order
    int stock = 0;         // stock or absence mark
    int mark = 0;          // delete mark
    int count = 0;         // columns in all
};
KindGridColumns kindGridColumns(int kind);
// Typing limit of a column (-1 refuses every key).
int kindGridLimit(int kind, int column, int taskType, int dbsiKind);

// The working records of each kind, in record order (KindRecordIndex).
std::array<QList<int>, 5> kindRecordIndex(const DbsiDatabase &db);

// The rows of a kind's grid filled from the working database: rows below the
// kind's loaded records show record KindRecordIndex[kind][r] (values below
// the tolerance set to 0 in the record), others are new rows. firstNumber is
// the type number of row 0 (the numbers run on from kind to kind).
QList<QStringList> fillKindGrid(DbsiDatabase &db, const QList<bool> &marks, int kind, int rows, int firstNumber,
                                QChar separator);

// Checks one kind's grid row by row (a refused row names its row and the
// column of the refused cell), then refuses a grid whose every row is marked
// for deletion.
Status checkKindGrid(const QList<QStringList> &rows, int kind, const DbsiHeader &h, QChar separator,
                          const ShellTables &s, const WizardVocabulary &v);

// The summary: the kinds' grids (index 0 = kind 1) become the records and
// distributions of db in kind order; marks receives the delete marks. Returns
// the summary rows (number, description, cost, income, distribution name,
// mean, variation, stock/absence, delete mark).
QList<QStringList> buildDistributionSummary(const std::array<QList<QStringList>, 5> &grids, DbsiDatabase &db,
                                            QList<bool> &marks, QChar separator, const ShellTables &s);
