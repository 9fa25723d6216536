#pragma once
// The one way the program reads a spreadsheet workbook (.xlsx or .ods, told
// apart by their content). The whole file is read at open; sheets are then
// taken by their tab position and cells as texts, the way the imports want
// them: a number in the general format with the user's decimal separator, a
// text unchanged (shared or inline), an empty cell as the empty text, a truth
// value as "TRUE"/"FALSE", a formula by its stored result. A number cell whose
// stored text is not exactly one finite number (kit/xlsxsheets.h) reads as
// that text and is named by firstMalformedNumber().

#include "frame/result.h"
#include "kit/workbook.h"

#include <QChar>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

class WorkbookReader {
public:
    explicit WorkbookReader(QChar decimalSeparator);
    ~WorkbookReader();
    WorkbookReader(const WorkbookReader &) = delete;
    WorkbookReader &operator=(const WorkbookReader &) = delete;

    // Reads the workbook at path. A refusal names the file and the reason
    // (missing, too large, not a workbook, a package that fails
    // checkWorkbookPackage (kit/workbookpackage.h), damaged, beyond the
    // ceiling of kit/xlsxsheets.h: more sheets, rows, columns, cells or
    // longer texts than a workbook of the program holds).
    Status open(const QString &path);
    // The same for a workbook image already in memory; name stands for the
    // file in the messages.
    Status openImage(const QByteArray &bytes, const QString &name);

    int sheetCount() const;
    QString sheetName(int sheet) const;
    // The number of rows (from row 0) and columns (from column 0) that hold
    // any cell on the sheet; 0 for an empty or missing sheet.
    int usedRows(int sheet) const;
    int usedColumns(int sheet) const;

    // One cell as text; empty for a missing sheet or a cell outside the sheet.
    QString cellText(int sheet, int row, int col) const;
    // The block from A1 of rows x cols cells as texts; refused when the sheet
    // is missing or the block is larger than any workbook the program reads
    // (more than 1,048,576 rows, 1,024 columns or 4,194,304 cells).
    Result<CellBlock> block(int sheet, int rows, int cols) const;

    // The first number cell (row, column) inside the block from A1 of rows x
    // cols whose stored text is no number; nothing when there is none.
    std::optional<std::pair<int, int>> firstMalformedNumber(int sheet, int rows, int cols) const;

    // Files larger than this are refused at open.
    static constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

private:
    struct Impl;
    QChar m_separator;
    std::unique_ptr<Impl> d;
};
