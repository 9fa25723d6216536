#pragma once
// The cells of an .xlsx workbook, read straight from its package (after
// checkWorkbookPackage passed it): the sheets in tab order with their names,
// and every cell that holds a value, by the way the file stores it - a number
// (<v>), a shared text (t="s"), an inline text (t="inlineStr", as many writers
// store texts), a formula's stored result (t="str", t="b", t="e"), a truth
// value (t="b"). Cells without a value (blank cells carrying a format) are
// not kept.
//
// A number is kept only when its text is exactly one finite number in the
// file's notation (optional sign, digits with at most one '.', optional
// exponent); any other text where a number belongs (1e999, 2abc, 2,5) is
// kept as a malformed number with its text, so the imports refuse it by its
// sheet and cell.
//
// The reading keeps to what a workbook of the program can hold and refuses,
// while reading, a workbook beyond it (kit/workbookpackage.h): at most
// kMaxWorkbookSheets sheets,
// kMaxWorkbookRows rows and kMaxWorkbookColumns columns holding values,
// kMaxWorkbookCells cells with values in all, texts of at most
// kMaxWorkbookCellChars characters.

#include "kit/workbookpackage.h"
#include "frame/result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct XlsxCell {
    enum class Kind : quint8 { Number, Text, Truth, MalformedNumber };
    qint32 Row = 0;
    qint32 Column = 0;
    Kind Type = Kind::Text;
    bool Truth = false;
    double Number = 0;
    qint32 TextIndex = -1; // into XlsxWorkbook::Texts (Text, MalformedNumber)
};

struct XlsxSheet {
    QString Name;
    QList<XlsxCell> Cells; // sorted by row, then column; one per position
    int UsedRows = 0;
    int UsedColumns = 0;

    // The cell at a position; nullptr when it holds no value.
    const XlsxCell *find(int row, int column) const;
};

struct XlsxWorkbook {
    QList<XlsxSheet> Sheets;
    QStringList Texts;
};

// The reason of a refusal in a few words, naming the part or the cell.
Result<XlsxWorkbook> readXlsxWorkbook(const QByteArray &package);
