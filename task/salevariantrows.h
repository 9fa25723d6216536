#pragma once
// The read-only pages that show the sub-lists of the chosen records of task
// types 3 and 4: purchase-cost variants and sale variants (type 3), revenue
// variants and the sale-time distributions of the chosen supplement (type 4).
//
// Row layout: column 0 the running row number; a record's number and
// description stand on its first row, its continuation rows carry the
// number after two blanks and no description; a sub-list entry's own number
// k is written after k - 1 blanks (at most 4 on the type 3 pages, 9 on the
// type 4 pages).
//
// The values these pages show that lie below the wizard's tolerance are 0
// in the wizard's copy of the database and supplement: zeroSaleVariantValues
// is the step that does it (through the one zeroing function of the task
// saving), run when the selection is taken, whatever pages are shown later.

#include "dbsi/dbsifile.h"
#include "task/taskfile.h"

#include <QChar>
#include <QList>
#include <QStringList>

using PageRows = QList<QStringList>;

// The number k of a sub-list entry after k - 1 blanks, at most maxBlanks.
QString indentedNumber(int k, int maxBlanks);

// The zeroing step: every value the pages of the task's chosen records show
// becomes exactly 0 when it lies below 1e-8 (negatives included).
void zeroSaleVariantValues(const TaskFile &task, DbsiDatabase &db, DbsiSupplement *sup);

// Columns: 0 row, 1 record, 2 description, 3 variant, 4 lower lot, 5 upper lot
// (empty when open), 6 unit cost.
PageRows purchaseVariantRows(const TaskFile &task, const DbsiDatabase &db, QChar separator);
// Columns: 0 row, 1 record, 2 description, 3 variant, 4 retail price, 5 request intensity.
PageRows saleVariantRows(const TaskFile &task, const DbsiDatabase &db, QChar separator);
// Columns: 0 row, 1 record, 2 description, 3 cost (first row of a record),
// 4 variant, 5 sale price, 6 points in the supplement.
PageRows revenueVariantRows(const TaskFile &task, const DbsiDatabase &db, QChar separator);
// Columns: 0 row, 1 record, 2 description (first row of a record; again
// after two blanks on the first row of each further variant), 3 revenue
// variant (after two blanks on its continuation rows), 4 point, 5 time until
// a sale request arrives, 6 value of its distribution function.
PageRows saleTimeRows(const TaskFile &task, const DbsiDatabase &db, const DbsiSupplement &sup, QChar separator);
