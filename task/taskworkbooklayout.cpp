/*
 * Maps a task's values to workbook cells. layoutColumn turns a task type and its variant into one
 * of the twelve columns of kRows. passportRow takes a field's 1-based row from that table and
 * makes it 0-based, so an empty entry becomes -1. selectionColumns gives the columns of sheet 3.
 * taskWorkbookValueCells puts the passport, the investment variants and the type selections at
 * these positions, and writes no cell for a field whose row is -1.
 */
#include "task/taskworkbooklayout.h"

#include "kit/numtext.h"

#include <array>

namespace {

// Columns of the passport table: the task type and, for types 3, 4 and 7,
// its variant.
int layoutColumn(qint32 taskType, qint32 variant)
{
    switch (taskType) {
    case 1: return 0;
    case 2: return 1;
    // For types 3 and 4, variant 0 and 1 get their own columns and any other variant takes the
    // third one: type 4 with variant 2 gives column 5 + 2 = 7. Type 7 with variant 1 gives column
    // 10, and with any other variant column 11.
    case 3: return 2 + (variant == 0 ? 0 : variant == 1 ? 1 : 2);
    case 4: return 5 + (variant == 0 ? 0 : variant == 1 ? 1 : 2);
    case 5: return 8;
    case 6: return 9;
    case 7: return variant == 1 ? 10 : 11;
    default: return -1;
    }
}

// 1-based sheet rows (0: not in the layout), columns as layoutColumn:
//                         1   2  3P0 3P1 3P2 4P0 4P1 4P2  5   6  7E1 7E2
using LayoutRow = std::array<int, 12>;
// Indexed by int(PassportField), so the rows must stay in the enum's order. An entry of 0 means
// the layout has no such row. For type 3, MarkdownSale and MaxUnsoldProbability share sheet row
// 16.
constexpr LayoutRow kRows[] = {
    /* SupplementCode      */ {0, 0, 0, 0, 0, 9, 9, 9, 0, 0, 0, 0},
    /* TypeCount           */ {9, 9, 9, 9, 9, 10, 10, 10, 9, 9, 9, 9},
    /* VariantCount        */ {10, 10, 10, 10, 10, 11, 11, 11, 10, 10, 10, 10},
    /* RevenueDistribution */ {0, 15, 0, 0, 0, 0, 0, 0, 13, 0, 0, 0},
    /* SaleTerm            */ {0, 14, 15, 15, 15, 16, 16, 16, 0, 0, 0, 0},
    /* SaleTermAccounting  */ {0, 0, 14, 14, 14, 15, 15, 15, 0, 0, 0, 0},
    /* MarkdownSale        */ {0, 0, 16, 16, 16, 0, 0, 0, 0, 0, 0, 0},
    /* MaxUnsoldProbability*/ {0, 0, 16, 16, 16, 17, 17, 17, 0, 0, 0, 0},
    /* PaybackVariant      */ {0, 0, 18, 18, 18, 19, 19, 19, 0, 0, 0, 0},
    /* ExploitationVariant */ {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 14, 14},
    /* VariationThreshold  */ {0, 17, 0, 0, 0, 0, 0, 0, 15, 0, 0, 0},
    /* ReductionMin        */ {0, 20, 0, 0, 0, 0, 0, 0, 18, 0, 0, 0},
    /* ReductionMax        */ {0, 21, 0, 0, 0, 0, 0, 0, 19, 0, 0, 0},
    /* ReductionCount      */ {0, 22, 0, 0, 0, 0, 0, 0, 20, 0, 0, 0},
    /* PaybackFixed        */ {0, 0, 0, 20, 23, 0, 21, 24, 0, 0, 17, 16},
    /* PaybackRangeMax     */ {0, 0, 0, 22, 20, 0, 23, 21, 0, 0, 16, 18},
    /* PaybackRangeMin     */ {0, 0, 0, 23, 21, 0, 24, 22, 0, 0, 0, 19},
    /* PaybackValueCount   */ {0, 0, 0, 24, 22, 0, 25, 23, 0, 0, 0, 20},
    /* CreditRate          */ {15, 25, 21, 27, 0, 22, 28, 0, 23, 16, 20, 23},
    /* RoundingMode        */ {16, 26, 22, 28, 26, 23, 29, 27, 24, 17, 21, 24},
    /* Tact                */ {17, 27, 23, 29, 27, 24, 30, 28, 25, 18, 22, 25},
    /* ScaleFactor         */ {19, 29, 25, 31, 29, 26, 32, 30, 27, 20, 24, 27},
    /* DbsiCorrection      */ {21, 31, 27, 33, 31, 28, 34, 32, 29, 22, 26, 29},
};

} // namespace

int passportRow(qint32 taskType, qint32 variant, PassportField field)
{
    const int col = layoutColumn(taskType, variant);
    const int f = int(field);
    // An unknown type or a field outside the table gives -1. Example: type 4, variant 1,
    // CreditRate gives column 6; kRows[18][6] is 28, so the result is 27.
    if (col < 0 || f < 0 || f >= int(std::size(kRows)))
        return -1;
    return kRows[f][size_t(col)] - 1;
}

SelectionColumns selectionColumns(qint32 taskType)
{
    switch (taskType) {
    // The values are in member order: RecordNo, InitialCount, RequestedCount, MinCount, MaxCount,
    // Markdown, Last. No type puts a value in column 1, and only type 3 has a RequestedCount
    // column.
    case 3: return {0, 2, 3, 4, 5, 6, 6};
    case 4: return {0, 2, -1, 3, 4, 5, 5};
    default: return {0, -1, -1, 2, 3, -1, 3};
    }
}

QList<TaskWorkbookCell> taskWorkbookValueCells(const TaskFile &task, const QString &modeCode, QChar sep)
{
    const TaskHeader &h = task.Header;
    const qint32 type = h.TaskType;
    // passportRow uses the variant only for types 3, 4 and 7, so other types may pass either
    // value.
    const qint32 variant = type == 7 ? h.ExploitationVariant : h.PaybackVariant;
    QList<TaskWorkbookCell> cells;
    auto at = [&](int sheet, int row, int col, const QString &text) { cells << TaskWorkbookCell{sheet, row, col, text}; };
    // Fields the type's layout lacks give row -1 and are dropped, so every type goes through the
    // same list of calls.
    auto field = [&](PassportField f, const QString &text) {
        const int row = passportRow(type, variant, f);
        if (row >= 0)
            at(kTaskSheetPassport, row, kPassportValueColumn, text);
    };
    auto real = [&](double v) { return numtext::formatGeneral(v, sep); };
    auto integer = [](qint64 v) { return numtext::formatInt(v); };

    at(kTaskSheetPassport, kPassportModeRow, kPassportValueColumn, modeCode);
    at(kTaskSheetPassport, kPassportCipherRow, kPassportValueColumn, h.DbsiCipher);
    field(PassportField::SupplementCode, h.SupplementCode);
    field(PassportField::TypeCount, integer(h.TypeCount));
    field(PassportField::VariantCount, integer(h.VariantCount));
    field(PassportField::RevenueDistribution, integer(h.RevenueDistribution));
    field(PassportField::SaleTerm, real(h.SaleTerm));
    field(PassportField::SaleTermAccounting, integer(h.SaleTermAccounting));
    // The two fields share one row for type 3, so only the one chosen by SaleTermAccounting is
    // written. For type 4, MarkdownSale has no row, so with SaleTermAccounting 1 neither field
    // reaches the sheet.
    if (h.SaleTermAccounting == 1)
        field(PassportField::MarkdownSale, integer(h.MarkdownSale));
    else
        field(PassportField::MaxUnsoldProbability, real(h.MaxUnsoldProbability));
    field(PassportField::PaybackVariant, integer(h.PaybackVariant));
    field(PassportField::ExploitationVariant, integer(h.ExploitationVariant));
    field(PassportField::VariationThresholdCount, integer(task.RiskLimits.VariationThresholdCount));
    field(PassportField::ReductionMin, real(task.RiskLimits.ReductionMin));
    field(PassportField::ReductionMax, real(task.RiskLimits.ReductionMax));
    field(PassportField::ReductionCount, integer(task.RiskLimits.ReductionCount));
    field(PassportField::PaybackFixed, real(h.PaybackFixed));
    field(PassportField::PaybackRangeMax, real(h.PaybackRangeMax));
    field(PassportField::PaybackRangeMin, real(h.PaybackRangeMin));
    field(PassportField::PaybackValueCount, integer(h.PaybackValueCount));
    field(PassportField::CreditRate, real(h.CreditRate));
    field(PassportField::RoundingMode, integer(h.RoundingMode));
    field(PassportField::Tact, real(h.Tact));
    field(PassportField::ScaleFactor, real(h.ScaleFactor));
    // The correction is written only when the cipher's second character is "1".
    if (h.DbsiCipher.mid(1, 1) == QStringLiteral("1"))
        field(PassportField::DbsiCorrection, integer(h.DbsiCorrection));

    // Variant k (0-based) goes on row k + 1, with its 1-based number in column A: the first
    // variant is on sheet row 2 and numbered 1.
    for (qsizetype k = 0; k < task.InvestmentVariants.size(); ++k) {
        at(kTaskSheetVariants, kVariantFirstRow + int(k), 0, integer(k + 1));
        at(kTaskSheetVariants, kVariantFirstRow + int(k), kVariantOwnFundsColumn, real(task.InvestmentVariants[k].OwnFunds));
        at(kTaskSheetVariants, kVariantFirstRow + int(k), kVariantCreditColumn, real(task.InvestmentVariants[k].Credit));
    }
    const SelectionColumns c = selectionColumns(type);
    const int row0 = kTypeFirstRow;
    // Only one of the two selection lists is written, chosen by taskUsesSelectionsEx. The other
    // list is ignored even if it is not empty.
    if (taskUsesSelectionsEx(type)) {
        for (qsizetype i = 0; i < task.TypeSelectionsEx.size(); ++i) {
            const TypeSelectionEx &s = task.TypeSelectionsEx[i];
            const int row = row0 + int(i);
            at(kTaskSheetTypes, row, c.RecordNo, integer(s.RecordNo));
            at(kTaskSheetTypes, row, c.InitialCount, integer(s.InitialCount));
            if (c.RequestedCount >= 0)
                at(kTaskSheetTypes, row, c.RequestedCount, integer(s.RequestedCount));
            at(kTaskSheetTypes, row, c.MinCount, integer(s.MinCount));
            at(kTaskSheetTypes, row, c.MaxCount, integer(s.MaxCount));
            at(kTaskSheetTypes, row, c.Markdown, real(s.Markdown));
        }
    } else {
        // Plain selections carry only the record number and the count limits, in the columns the
        // type's SelectionColumns gives.
        for (qsizetype i = 0; i < task.TypeSelections.size(); ++i) {
            const TypeSelection &s = task.TypeSelections[i];
            at(kTaskSheetTypes, row0 + int(i), c.RecordNo, integer(s.RecordNo));
            at(kTaskSheetTypes, row0 + int(i), c.MinCount, integer(s.MinCount));
            at(kTaskSheetTypes, row0 + int(i), c.MaxCount, integer(s.MaxCount));
        }
    }
    return cells;
}
