#pragma once
// The check every workbook file passes before the spreadsheet library sees
// it. Both .xlsx and .ods are zip packages; the library trusts the sizes in
// the package's directory and assumes its XML parts are complete, so a
// damaged or hostile package could make it allocate gigabytes or read past a
// part's end. The check opens the package with libzip and refuses it unless
//  - the directory is consistent (the same entries, sizes and names as the
//    library reads them, local headers that agree with the directory, no
//    archive comment, no zip64 sizes);
//  - it holds at most kMaxWorkbookParts entries, none packed larger than the
//    file and all together unpacking to at most kMaxWorkbookUnpackedBytes;
//  - it holds the parts of an .xlsx ([Content_Types].xml) or .ods
//    (content.xml) workbook;
//  - every part the library would parse as XML (one that begins with "<"
//    after an optional byte-order mark and blanks) unpacks to exactly its
//    stated size and is a well-formed XML document, with no run of more
//    than kMaxWorkbookTextRun bytes between two marks of markup, no sheet
//    of more than kMaxWorkbookRows rows (row elements) and no more than
//    kMaxWorkbookCells cells (cell elements).
// Parts are unpacked in small pieces; nothing larger than one piece is held.
// The limits fit the workbooks of the program with room to spare: the
// supplement workbook is the longest layout (one row per table point: 1,000
// records x 10 variants x 10 points), the database workbook the widest (14
// columns), and no value of a layout is longer than a line of text.

#include "frame/result.h"

#include <QByteArray>

inline constexpr int kMaxWorkbookParts = 10000;
inline constexpr qint64 kMaxWorkbookUnpackedBytes = 64 * 1024 * 1024;
inline constexpr qint64 kMaxWorkbookTextRun = 64 * 1024;
inline constexpr int kMaxWorkbookSheets = 256;
inline constexpr int kMaxWorkbookRows = 131072;
inline constexpr int kMaxWorkbookColumns = 1024;
inline constexpr qint64 kMaxWorkbookCells = 1024 * 1024;
inline constexpr int kMaxWorkbookCellChars = 1024;

// Ok, or the reason in a few words ("a damaged zip directory", "the part
// xl/worksheets/sheet1.xml is not complete XML", ...).
Status checkWorkbookPackage(const QByteArray &bytes);
