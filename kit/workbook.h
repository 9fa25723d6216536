#pragma once
// The one way the program writes a spreadsheet workbook (.xlsx). Every export
// (databases, tasks, solutions, statistics) fills a Workbook the same way:
//   - add sheets and name them (names are made valid when saved),
//   - give each sheet one block of cell texts, row by row from A1,
//   - format cells by ranges (formats of overlapping ranges are merged per
//     cell, a later range winning where both set the same property),
//   - set column widths (character units) and row heights (points); a row
//     without a height of its own whose wrapped cells need more than one
//     line gets the height they need, as a spreadsheet program fits it,
//   - save into a path; the file appears whole or not at all.
// A cell text that reads as a plain number in the user's number format is
// stored as a number, as a spreadsheet program stores what is typed into it,
// whatever its count of decimals (cellNumber): a figure the general number
// format gives back unchanged ("1500", "0,25", "1E-7") keeps the general
// number format; one that shows a fixed count of decimals the general format
// would drop ("96,00", "247,50", "0,30") gets the number format of that count
// ("0.00"), so the spreadsheet shows what the view shows. Every other text
// (codes with leading zeros, "  2", "1.1.1", "+1", "-0,00", more than 15
// digits, ...) stays a text. Cells of ranges marked as text (codes, names, a
// mode code such as "3.1") are stored as texts whatever they look like, as a
// spreadsheet program stores what is typed after an apostrophe; no number
// format is set for them. Read back (kit/workbookreader.h), a number gives
// its general form ("96,00" gives "96"), the same value.
//
// An export goes: build a Workbook, writeExportWorkbook() it into the folder
// Export of the program folder, then hand the path to showExportedWorkbook()
// (kit/ui/openworkbook.h), which opens it with the desktop's spreadsheet
// program and shows the path; a failure shows shell text 643 + "...".

#include "frame/result.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

using CellBlock = QList<QStringList>; // rows of cell texts; rows may differ in length

// A rectangle of cells, rows and columns counted from 0, both ends included.
struct CellRange {
    int firstRow = 0;
    int firstCol = 0;
    int lastRow = 0;
    int lastCol = 0;

    static CellRange cell(int row, int col) { return {row, col, row, col}; }
    // From two addresses such as "a1" and "e13" (letters then digits, any case);
    // nothing when either address is malformed.
    static std::optional<CellRange> fromAddresses(const QString &from, const QString &to);
};

// Column letters of a 0-based column ("A", ..., "Z", "AA", ...) and back.
QString columnLetters(int col);

enum class HAlign { General, Left, Centre, Right };
enum class VAlign { Bottom, Top, Centre };

// What a range asks of its cells; properties left unset keep what earlier
// ranges gave the cell.
struct CellFormat {
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> wrap;
    std::optional<HAlign> hAlign;
    std::optional<VAlign> vAlign;
    std::optional<bool> border; // a thin line on all four sides
    std::optional<QString> fontName;
    std::optional<double> fontSize; // points
    std::optional<bool> text;       // stored as a text even when it reads as a number

    static CellFormat makeBold() { CellFormat f; f.bold = true; return f; }
    static CellFormat makeItalic() { CellFormat f; f.italic = true; return f; }
    static CellFormat makeWrap() { CellFormat f; f.wrap = true; return f; }
    static CellFormat makeLeft() { CellFormat f; f.hAlign = HAlign::Left; return f; }
    static CellFormat makeText() { CellFormat f; f.text = true; return f; }
    // This format with every property that other sets taken from other.
    CellFormat mergedWith(const CellFormat &other) const;
    bool operator==(const CellFormat &) const = default;
};

class WorkbookSheet {
public:
    QString name;       // as asked; made valid when the workbook is saved
    CellBlock cells;    // row r, column c -> cell (r, c)

    // A range without cells (its last row above its first, as the rows of an
    // empty block give) formats nothing.
    void format(const CellRange &range, const CellFormat &f)
    {
        if (range.lastRow >= range.firstRow && range.lastCol >= range.firstCol)
            m_formats.append({range, f});
    }
    void setColumnWidth(int col, double characters) { setColumnWidths(col, col, characters); }
    void setColumnWidths(int firstCol, int lastCol, double characters);
    void setRowHeight(int row, double points);

    // The merged format of one cell (what the file will hold).
    CellFormat formatAt(int row, int col) const;

    struct RangeFormat {
        CellRange range;
        CellFormat format;
    };
    const QList<RangeFormat> &formats() const { return m_formats; }
    const QList<std::pair<int, double>> &columnWidths() const { return m_widths; }
    const QList<std::pair<int, double>> &rowHeights() const { return m_heights; }

private:
    QList<RangeFormat> m_formats;
    QList<std::pair<int, double>> m_widths;  // column, width (the last one set counts)
    QList<std::pair<int, double>> m_heights; // row, points
};

class Workbook {
public:
    // decimalSeparator: the user's, used to recognise numbers among the texts.
    explicit Workbook(QChar decimalSeparator);

    // Adds a sheet at the end and returns it (valid until the next addSheet).
    WorkbookSheet &addSheet(const QString &name = QString());
    int sheetCount() const { return int(m_sheets.size()); }
    WorkbookSheet &sheet(int i) { return m_sheets[i]; }
    const WorkbookSheet &sheet(int i) const { return m_sheets[i]; }

    // The sheet names as the file will hold them.
    QStringList validSheetNames() const;

    // Writes the workbook into path through a temporary file: on failure the
    // file at path is as before and nothing half-written is left. A failure
    // names the file and the reason.
    Status save(const QString &path) const;

private:
    QChar m_separator;
    QList<WorkbookSheet> m_sheets;
};

// A sheet name the format accepts: at most 31 characters, none of []:*?/\,
// no apostrophe at either end, not empty, not "History", and not equal (case
// aside) to any of taken. A distinguishing end such as " (1)" is kept when the name is cut;
// a clash gets " (2)", " (3)", ... appended.
QString validSheetName(const QString &wanted, const QStringList &taken);

// How a text is written as a number cell: its value, and the count of
// decimals of its number format, -1 for the general number format.
struct CellNumber {
    double value = 0;
    int decimals = -1;
    bool operator==(const CellNumber &) const = default;
};

// The number cell a text is written as: the number when the text is the
// general form of a number with the given separator ("1500", "0,25",
// "1E-7"), or a plain figure with a fixed count of decimals, at most 15 of
// them and at most 15 digits from the first one that is not 0 (an optional
// "-", digits without a leading 0, the separator and digits: "96,00",
// "0,30", "-247,50"), which gets that count; nothing when it stays a text.
std::optional<CellNumber> cellNumber(const QString &text, QChar decimalSeparator);

// Where an export goes: <programDir>/Export/<name>.xlsx, or, when that file
// exists, "<name> (2).xlsx", "<name> (3).xlsx", ... (an existing file is never
// overwritten). Characters a file name cannot hold become "_". Creates the
// folder Export when missing; empty when no free name can be made.
QString exportWorkbookPath(const QString &programDir, const QString &name);

// exportWorkbookPath() and save() in one: the workbook under a fresh name
// made from name in <programDir>/Export; gives the path it was written to.
Result<QString> writeExportWorkbook(const Workbook &wb, const QString &programDir, const QString &name);
