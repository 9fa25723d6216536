#pragma once
// The checks of the wizard's sub-record grids: purchase ranges and sale
// variants (type 3), sale prices and sale-time point counts (type 4) and the
// table-point rule (type 7 table functions, type 4 sale-time distributions).
// Each grid row names its own place: the record from column 0 and the
// sub-record from its number column (both 1-based, blanks around). A refused
// row names its row and the column of the refused value (a failure at
// DatabaseWizardField::Grid). Rows of a record marked for deletion are
// skipped. Values are stored into the working lists as they are checked; a
// failure leaves what was stored before it.

#include "dbsi/dbsifile.h"
#include "dbsi/wizardchecks.h"

#include <QList>
#include <QStringList>

// Index (0-based) read from a row label such as "  12"; -1 when none.
int rowLabelIndex(const QString &cell);

// The purchase-variant grid (type 3): 0 record, 1 description, 2 mark, 3 variant, 4 MinLot, 5 MaxLot, 6 UnitCost.
// counts[r] is the purchase variant count of record r. A refused range may
// leave a second message, shown after the first (secondMessage, when given).
Status checkPurchaseVariants(const QList<QStringList> &rows, const QList<qint32> &counts, QChar separator,
                             QList<QList<PurchaseVariant>> &lists, const ShellTables &s, const WizardVocabulary &v,
                             QString *secondMessage = nullptr);

// The sale-variant grid (type 3): 0 record, 1 description, 2 mark, 3 variant, 4 retail price, 5 request intensity.
Status checkSaleVariants(const QList<QStringList> &rows, QChar separator, QList<QList<SaleVariant>> &lists,
                              const ShellTables &s, const WizardVocabulary &v);

// The sale-price grid of type 4, later its point-count grid: 0 record,
// 1 description, 2 cost, 3 mark, 4 variant, 5 sale price or point count.
Status checkSalePrices(const QList<QStringList> &rows, QChar separator, QList<QList<RevenueVariant>> &lists,
                            const ShellTables &s);
// Point counts (0 or 2..10); *anyZero tells whether a kept row holds 0.
Status checkPointCounts(const QList<QStringList> &rows, const ShellTables &s, bool *anyZero);

// The cell of a point a refusal of checkTablePoint names (Failure::fieldOf).
enum class TablePointCell { Argument, Value };
// One point of a table: K its index, last the last index of its table,
// previous the point before it (K > 0). The point is stored into *point as
// its cells convert.
Status checkTablePoint(const QString &argument, const QString &value, int k, int last,
                            const TablePoint *previous, QChar separator, TablePoint &point, const ShellTables &s);

// The table-function grid (type 7): 0 record, 1 description, 2 mark, 3 point, 4 argument, 5 value.
Status checkTableFunctionGrid(const QList<QStringList> &rows, QChar separator, QList<QList<TablePoint>> &lists,
                                   const ShellTables &s);
// The sale-time grid (type 4): 0 record, 1 description, 2 mark, 3 variant, 4 point, 5 time, 6 value.
// lists[record][variant] are sized to the variants' point counts.
Status checkSaleTimeGrid(const QList<QStringList> &rows, QChar separator,
                              QList<QList<QList<TablePoint>>> &lists, const ShellTables &s);

// Row label of sub-record i of record r (0-based): "r+1" first, "  r+1" after.
QString recordLabel(int r, int i);
// Sub-record number with i blanks before it (at most maxIndent).
QString subLabel(int i, int maxIndent);
