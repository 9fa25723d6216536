#pragma once
// The task workbook: where a task's values stand in the workbook that the
// task export writes and the task import reads. This is the one place that
// names these positions; the import reads by them and the export writes by
// them (taskWorkbookValueCells).
//
// Sheet 1 (the passport): column B holds the values, rows 1 to 34; B1 the
// mode code, B5 the database cipher (its first character is the task type,
// its second the database kind); the other rows by task type (passportRow).
// Sheet 2: investment variant k (from 1) on row k + 1, B own funds, C credit.
// Sheet 3: selected type i (from 1) on row i + 1, the columns by task type
// (selectionColumns). Column A of sheets 1 and 2 and any cell not named here
// are free for captions.
// Rows and columns below are 0-based (row 0 is row 1 of the sheet).

#include "task/taskfile.h"

#include <QChar>
#include <QList>
#include <QString>

inline constexpr int kTaskSheetPassport = 0;
inline constexpr int kTaskSheetVariants = 1;
inline constexpr int kTaskSheetTypes = 2;
inline constexpr int kTaskWorkbookSheets = 3;

inline constexpr int kPassportRowCount = 34;  // A1:B34
inline constexpr int kPassportValueColumn = 1; // B
inline constexpr int kPassportModeRow = 0;     // B1
inline constexpr int kPassportCipherRow = 4;   // B5

inline constexpr int kVariantOwnFundsColumn = 1; // B
inline constexpr int kVariantCreditColumn = 2;   // C
inline constexpr int kVariantFirstRow = 1;       // variant 1 on row 2
inline constexpr int kTypeFirstRow = 1;          // type 1 on row 2

// The passport values whose row depends on the task type and its variant.
enum class PassportField {
    SupplementCode,
    TypeCount,
    VariantCount,
    RevenueDistribution,
    SaleTerm,
    SaleTermAccounting,
    MarkdownSale,          // type 3, read when SaleTermAccounting is 1
    MaxUnsoldProbability,  // types 3, 4, read when SaleTermAccounting is not 1
    PaybackVariant,
    ExploitationVariant,
    VariationThresholdCount,
    ReductionMin,
    ReductionMax,
    ReductionCount,
    PaybackFixed,
    PaybackRangeMax,
    PaybackRangeMin,
    PaybackValueCount,
    CreditRate,
    RoundingMode,
    Tact,
    ScaleFactor,
    DbsiCorrection, // limited databases only
};

// The 0-based passport row of a field for a task type and its variant
// (PaybackVariant for types 3 and 4, ExploitationVariant for type 7; ignored
// for the others); -1 when the layout has no such row. The variant's own
// row does not depend on the variant.
int passportRow(qint32 taskType, qint32 variant, PassportField field);

// The columns of sheet 3 for a task type; -1 where the type has none.
struct SelectionColumns {
    int RecordNo = 0;
    int InitialCount = -1;
    int RequestedCount = -1;
    int MinCount = -1;
    int MaxCount = -1;
    int Markdown = -1;
    int Last = 0; // the rightmost column read
};
SelectionColumns selectionColumns(qint32 taskType);

// A value cell of the workbook as the export writes it.
struct TaskWorkbookCell {
    int Sheet = 0;
    int Row = 0;
    int Column = 0;
    QString Text;
};

// Every cell the import reads, filled from a task (numbers in the general
// form with the separator); modeCode goes into B1.
QList<TaskWorkbookCell> taskWorkbookValueCells(const TaskFile &task, const QString &modeCode, QChar separator);
