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
//    stated size and is a well-formed XML document.
// Parts are unpacked in small pieces; nothing larger than one piece is held.

#include "frame/result.h"

#include <QByteArray>

inline constexpr int kMaxWorkbookParts = 10000;
inline constexpr qint64 kMaxWorkbookUnpackedBytes = 256 * 1024 * 1024;

// Ok, or the reason in a few words ("a damaged zip directory", "the part
// xl/worksheets/sheet1.xml is not complete XML", ...).
Status checkWorkbookPackage(const QByteArray &bytes);
