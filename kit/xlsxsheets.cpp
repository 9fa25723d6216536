/*
 * Reads an .xlsx package into an XlsxWorkbook: sheet names in tab order, the cells of each sheet
 * sorted by position, and one list of texts used by all cells. readXlsxWorkbook follows the
 * package relationships from the root to the workbook part, then to the shared texts and each
 * worksheet part. It streams every part through QXmlStreamReader from a PartDevice, so no part is
 * held whole. Shared texts are read first because their count bounds the indices that t="s" cells
 * may name, and SheetReader appends inline, formula and malformed-number texts after them. One
 * cell counter runs across all sheets, and each limit of kit/workbookpackage.h becomes a refusal
 * that names the part or sheet.
 */
#include "kit/xlsxsheets.h"

#include <QDir>
#include <QHash>
#include <QIODevice>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace {

struct ZipCloser {
    // zip_discard closes the archive without writing anything back, which suits a package opened
    // read-only.
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

// One part of the package as a device the XML reader pulls from piece by
// piece, so no part is held whole.
class PartDevice : public QIODevice {
public:
    // Takes ownership of the zip file handle and opens itself for reading at once, so it can be
    // handed straight to a QXmlStreamReader.
    explicit PartDevice(zip_file_t *file) : m_file(file) { open(QIODevice::ReadOnly); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Passes on up to maxSize bytes from zip_fread; 0 marks the end of the part and a libzip
        // error becomes -1.
        const zip_int64_t n = zip_fread(m_file.get(), data, zip_uint64_t(maxSize));
        return n < 0 ? -1 : qint64(n);
    }
    qint64 writeData(const char *, qint64) override { return -1; }
    // A zip part streams forward only, so the device is sequential and has no seekable size.
    bool isSequential() const override { return true; }

private:
    std::unique_ptr<zip_file_t, ZipFileCloser> m_file;
};

class Package {
public:
    explicit Package(const QByteArray &bytes)
    {
        zip_error_t error;
        zip_error_init(&error);
        // libzip reads from the caller's buffer and, with freep 0, never frees it, so bytes must
        // outlive the Package; readXlsxWorkbook keeps it alive for the whole read.
        if (zip_source_t *src = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error)) {
            m_zip.reset(zip_open_from_source(src, ZIP_RDONLY, &error));
            // When zip_open_from_source fails the source still belongs to the caller, so it is
            // freed here; on success the archive owns it and zip_discard releases it.
            if (!m_zip)
                zip_source_free(src);
        }
        zip_error_fini(&error);
    }
    bool valid() const { return bool(m_zip); }
    // The part as a device; nullptr when the package has no such part.
    std::unique_ptr<PartDevice> part(const QString &name) const
    {
        // ZIP_FL_ENC_RAW compares the name with the entry's stored bytes, here the UTF-8 of name;
        // an unknown name gives nullptr.
        zip_file_t *f = zip_fopen(m_zip.get(), name.toUtf8().constData(), ZIP_FL_ENC_RAW);
        return f ? std::make_unique<PartDevice>(f) : nullptr;
    }

private:
    std::unique_ptr<zip_t, ZipCloser> m_zip;
};

// A relationship target made a part name: relative to the folder of the
// part that names it, or from the package root when it starts with "/".
QString resolveTarget(const QString &fromPart, const QString &target)
{
    // Examples: from "xl/workbook.xml", "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml"
    // and "../a.xml" cleans to "a.xml"; "/xl/b.xml" becomes "xl/b.xml". From the empty root name
    // the folder is empty.
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    const qsizetype slash = fromPart.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : fromPart.left(slash + 1);
    return QDir::cleanPath(folder + target);
}

// Examples: "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; the empty name (slash -1) gives
// "_rels/.rels", the package's own relationships.
QString relsPartOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

struct Relationship {
    QString type;
    QString target;
};

// The relationships of a part by their ids (none when the package has no rels part).
Result<QHash<QString, Relationship>> readRelationships(const Package &pkg, const QString &part)
{
    QHash<QString, Relationship> out;
    const QString relsName = relsPartOf(part);
    auto dev = pkg.part(relsName);
    if (!dev)
        return out;
    QXmlStreamReader xml(dev.get());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Relationship"))
            continue;
        const auto a = xml.attributes();
        // Capped at four for each possible sheet, 1,024 relationships, checked before inserting;
        // an Id given twice keeps its last entry, since QHash::insert replaces.
        if (out.size() >= kMaxWorkbookSheets * 4)
            return fail(QStringLiteral("the part %1 holds too many relationships").arg(relsName));
        out.insert(a.value(QLatin1String("Id")).toString(),
                   {a.value(QLatin1String("Type")).toString(), a.value(QLatin1String("Target")).toString()});
    }
    if (xml.hasError())
        return fail(QStringLiteral("the part %1 is not well-formed XML").arg(relsName));
    return out;
}

// Reads the text of the current element (and of its children, except a
// phonetic run) up to its end, refusing more than a cell holds.
bool readCellText(QXmlStreamReader &xml, QString &out)
{
    // depth counts open elements, starting at 1 for the element being read; phonetic holds the
    // depth of an open rPh so that a <t> inside it is skipped. Example:
    // <si><t>A</t><rPh><t>x</t></rPh></si> gives "A". Returns false once the text passes
    // kMaxWorkbookCellChars; an XML error ends the loop with true and is left to the caller's
    // hasError.
    int depth = 1;
    int phonetic = 0;
    bool inT = false;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.name() == QLatin1String("rPh"))
                phonetic = depth;
            inT = xml.name() == QLatin1String("t") && phonetic == 0;
            break;
        case QXmlStreamReader::EndElement:
            if (depth == phonetic)
                phonetic = 0;
            --depth;
            inT = false;
            break;
        case QXmlStreamReader::Characters:
            if (inT) {
                out += xml.text();
                if (out.size() > kMaxWorkbookCellChars)
                    return false;
            }
            break;
        default:
            break;
        }
    }
    return true;
}

// The text of an element without children (<v>), up to its end.
bool readValueText(QXmlStreamReader &xml, QString &out)
{
    // Any nested elements are only counted, and their text is kept as well; the loop stops after
    // the element's own end tag.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: ++depth; break;
        case QXmlStreamReader::EndElement: --depth; break;
        case QXmlStreamReader::Characters:
            out += xml.text();
            if (out.size() > kMaxWorkbookCellChars)
                return false;
            break;
        default: break;
        }
    }
    return true;
}

const QString kTooLong = QStringLiteral("a cell text longer than %1 characters").arg(kMaxWorkbookCellChars);

Result<QStringList> readSharedTexts(const Package &pkg, const QString &part)
{
    QStringList texts;
    auto dev = pkg.part(part);
    // With no shared-texts part the table is empty, and any t="s" cell then fails SheetReader's
    // index check.
    if (!dev)
        return texts;
    QXmlStreamReader xml(dev.get());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("si"))
            continue;
        // The table may hold no more entries than the workbook may hold cells.
        if (texts.size() >= kMaxWorkbookCells)
            return fail(QStringLiteral("the part %1 holds too many texts").arg(part));
        QString text;
        if (!readCellText(xml, text))
            return fail(QStringLiteral("the part %1 holds ").arg(part) + kTooLong);
        texts << text;
    }
    if (xml.hasError())
        return fail(QStringLiteral("the part %1 is not well-formed XML").arg(part));
    return texts;
}

// "B5" -> row 4, column 1; false when malformed or beyond the ceiling.
bool parseCellRef(QStringView ref, int &row, int &col)
{
    // Letters count in base 26 with A as 1: "AB" is 1×26+2 = 28, column index 27. Both numbers are
    // clamped one past their ceiling, so a long run of letters or digits cannot overflow and still
    // ends up out of range for the caller's checks.
    qsizetype i = 0;
    qint64 c = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > kMaxWorkbookColumns + 1)
            c = kMaxWorkbookColumns + 1;
        ++i;
    }
    qint64 r = 0;
    const qsizetype digits = i;
    while (i < ref.size() && ref[i].isDigit() && ref[i].unicode() < 128) {
        r = std::min<qint64>(r * 10 + (ref[i].unicode() - '0'), qint64(kMaxWorkbookRows) + 1);
        ++i;
    }
    // Refused: no letters, no digits, characters after the digits, or row 0.
    if (digits == 0 || i == digits || i != ref.size() || r == 0)
        return false;
    row = int(r - 1);
    col = int(c - 1);
    return true;
}

// Exactly one finite number in the file's notation: [+-]digits[.digits][(e|E)[+-]digits].
std::optional<double> strictNumber(const QString &text)
{
    // Only ASCII signs, digits, the point and the exponent letter pass the scan below; toLatin1
    // turns any other character into a byte the scan rejects.
    const QByteArray s = text.trimmed().toLatin1();
    qsizetype i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    qsizetype mantissa = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i, ++mantissa;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, ++mantissa;
    }
    // At least one digit before or after the point is needed, so ".5" and "5." pass while "." and
    // "-" do not.
    if (mantissa == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        qsizetype exponent = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, ++exponent;
        if (exponent == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    // std::from_chars takes no leading '+', so it is skipped, while a '-' is left in. Example:
    // "+1.5e3" gives 1500; "1e999" is out of range for a double and is refused.
    const char *begin = s.constData() + (s.startsWith('+') ? 1 : 0);
    double v = 0;
    const auto [end, ec] = std::from_chars(begin, s.constData() + s.size(), v);
    if (ec != std::errc() || end != s.constData() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

class SheetReader {
public:
    // cells is the counter for the whole workbook, shared by every SheetReader; sharedTexts is the
    // size of the shared table before any other text was appended.
    SheetReader(XlsxWorkbook &wb, XlsxSheet &sheet, qint64 sharedTexts, qint64 &cells)
        : m_wb(wb), m_sheet(sheet), m_shared(sharedTexts), m_cells(cells)
    {
    }

    Status read(QIODevice *dev, const QString &part)
    {
        QXmlStreamReader xml(dev);
        // row starts at -1 so that a first <row> without r becomes row 0; each <row> resets
        // nextCol, the column taken by a <c> without r.
        int row = -1;
        int nextCol = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("row")) {
                const QStringView r = xml.attributes().value(QLatin1String("r"));
                int col = 0;
                if (r.isEmpty())
                    ++row;
                else if (!parseCellRef(QStringLiteral("A") + r.toString(), row, col))
                    return fail(QStringLiteral("the part %1 has a damaged row number").arg(part));
                if (row >= kMaxWorkbookRows)
                    return fail(QStringLiteral("the sheet '%1' has more than %2 rows").arg(m_sheet.Name).arg(kMaxWorkbookRows));
                nextCol = 0;
            } else if (xml.name() == QLatin1String("c")) {
                if (Status s = readCell(xml, part, row, nextCol); !s)
                    return s;
            }
        }
        if (xml.hasError())
            return fail(QStringLiteral("the part %1 is not well-formed XML").arg(part));
        // Sorted by (Row, Column) so XlsxSheet::find can binary-search. The sort is stable, so
        // cells at the same position keep their order in the part and the later one wins in the
        // merge below.
        std::stable_sort(m_sheet.Cells.begin(), m_sheet.Cells.end(), [](const XlsxCell &a, const XlsxCell &b) {
            return a.Row != b.Row ? a.Row < b.Row : a.Column < b.Column;
        });
        // A position given twice keeps its last value.
        QList<XlsxCell> unique;
        unique.reserve(m_sheet.Cells.size());
        for (const XlsxCell &c : std::as_const(m_sheet.Cells)) {
            if (!unique.isEmpty() && unique.last().Row == c.Row && unique.last().Column == c.Column)
                unique.last() = c;
            else
                unique << c;
        }
        m_sheet.Cells = std::move(unique);
        return {};
    }

private:
    Status readCell(QXmlStreamReader &xml, const QString &part, int &row, int &nextCol)
    {
        const auto attrs = xml.attributes();
        const QStringView ref = attrs.value(QLatin1String("r"));
        const QString type = attrs.value(QLatin1String("t")).toString();
        // Without r the cell takes the current row (0 before any <row>) and the column after the
        // previous cell; with r both come from the reference, and the next cell without r follows
        // it.
        int r = std::max(row, 0);
        int c = nextCol;
        if (!ref.isEmpty() && !parseCellRef(ref, r, c))
            return fail(QStringLiteral("the part %1 has a damaged cell reference").arg(part));
        nextCol = c + 1;
        QString value;
        QString inlineText;
        bool hasValue = false;
        bool hasInline = false;
        int depth = 1;
        // Only <v> and <is> directly inside <c> are read. Their readers consume up to their own
        // end tag, so depth is not raised for them; anything else, such as <f>, is skipped by
        // counting depth.
        while (depth > 0 && !xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement) {
                --depth;
            } else if (token == QXmlStreamReader::StartElement) {
                if (depth == 1 && xml.name() == QLatin1String("v")) {
                    hasValue = true;
                    if (!readValueText(xml, value))
                        return fail(QStringLiteral("the sheet '%1' holds ").arg(m_sheet.Name) + kTooLong);
                } else if (depth == 1 && xml.name() == QLatin1String("is")) {
                    hasInline = true;
                    if (!readCellText(xml, inlineText))
                        return fail(QStringLiteral("the sheet '%1' holds ").arg(m_sheet.Name) + kTooLong);
                } else {
                    ++depth;
                }
            }
        }
        if (xml.hasError())
            return {}; // reported by the caller
        XlsxCell cell;
        cell.Row = r;
        cell.Column = c;
        // An inlineStr cell takes its text from <is> and ignores <v>; every other type needs a
        // <v>.
        if (type == QLatin1String("inlineStr")) {
            if (!hasInline)
                return {};
            cell.Type = XlsxCell::Kind::Text;
            cell.TextIndex = addText(inlineText);
        } else if (!hasValue) {
            return {}; // a blank cell, or a formula without a stored result
        } else if (type == QLatin1String("s")) {
            bool ok = false;
            const qint64 index = value.trimmed().toLongLong(&ok);
            // The index must name a text of the shared table; m_shared leaves out texts appended
            // later, so a cell cannot reach an inline text.
            if (!ok || index < 0 || index >= m_shared)
                return fail(QStringLiteral("the sheet '%1' refers to a text the workbook does not hold").arg(m_sheet.Name));
            cell.Type = XlsxCell::Kind::Text;
            cell.TextIndex = qint32(index);
        } else if (type == QLatin1String("b")) {
            cell.Type = XlsxCell::Kind::Truth;
            // Only "1" or "true" counts as true; any other value is false.
            cell.Truth = value.trimmed() == QLatin1String("1") || value.trimmed() == QLatin1String("true");
        } else if (type == QLatin1String("e")) {
            return {}; // an error value reads as an empty cell
        } else if (type == QLatin1String("str") || type == QLatin1String("d")) {
            cell.Type = XlsxCell::Kind::Text;
            cell.TextIndex = addText(value);
        } else if (const auto number = strictNumber(value)) {
            cell.Type = XlsxCell::Kind::Number;
            cell.Number = *number;
        } else {
            cell.Type = XlsxCell::Kind::MalformedNumber;
            cell.TextIndex = addText(value);
        }
        // The limits are checked after the element has been read to its end; a cell with no stored
        // value has already returned above and counts against none of them.
        if (r >= kMaxWorkbookRows)
            return fail(QStringLiteral("the sheet '%1' has more than %2 rows").arg(m_sheet.Name).arg(kMaxWorkbookRows));
        if (c >= kMaxWorkbookColumns)
            return fail(QStringLiteral("the sheet '%1' has more than %2 columns").arg(m_sheet.Name).arg(kMaxWorkbookColumns));
        if (++m_cells > kMaxWorkbookCells)
            return fail(QStringLiteral("the workbook holds more than %1 cells").arg(kMaxWorkbookCells));
        // Used rows and columns count from index 0: a single cell at B5 gives 5 rows and 2
        // columns.
        m_sheet.UsedRows = std::max(m_sheet.UsedRows, r + 1);
        m_sheet.UsedColumns = std::max(m_sheet.UsedColumns, c + 1);
        m_sheet.Cells << cell;
        return {};
    }

    // Appends after the shared table and returns the new index; Texts only grows during the read,
    // so earlier indices stay valid.
    qint32 addText(const QString &text)
    {
        m_wb.Texts << text;
        return qint32(m_wb.Texts.size() - 1);
    }

    XlsxWorkbook &m_wb;
    XlsxSheet &m_sheet;
    qint64 m_shared = 0; // texts of the shared table: the ones a t="s" cell may name
    qint64 &m_cells;
};

} // namespace

// Needs Cells sorted by (Row, Column) with no repeats, as read() leaves them; lower_bound finds
// the first cell not before the position, and it is returned only on an exact match.
const XlsxCell *XlsxSheet::find(int row, int column) const
{
    const auto it = std::lower_bound(Cells.cbegin(), Cells.cend(), std::make_pair(row, column),
                                     [](const XlsxCell &c, const std::pair<int, int> &at) {
                                         return c.Row != at.first ? c.Row < at.first : c.Column < at.second;
                                     });
    return it != Cells.cend() && it->Row == row && it->Column == column ? &*it : nullptr;
}

Result<XlsxWorkbook> readXlsxWorkbook(const QByteArray &bytes)
{
    const Package pkg(bytes);
    if (!pkg.valid())
        return fail(QStringLiteral("a damaged zip package"));

    // The workbook part: named by the package's relationships, else the usual place.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    // A root relationship whose type ends in /officeDocument replaces the default workbook part;
    // without a root rels part the default stays.
    const auto rootRels = readRelationships(pkg, QString());
    if (!rootRels)
        return rootRels.failure();
    for (const Relationship &rel : *rootRels)
        if (rel.type.endsWith(QLatin1String("/officeDocument")))
            workbookPart = resolveTarget(QString(), rel.target);
    const auto rels = readRelationships(pkg, workbookPart);
    if (!rels)
        return rels.failure();

    XlsxWorkbook wb;
    // Resolved from the workbook part's folder; without a matching relationship the default name
    // is tried.
    QString sharedPart = QStringLiteral("xl/sharedStrings.xml");
    for (const Relationship &rel : *rels)
        if (rel.type.endsWith(QLatin1String("/sharedStrings")))
            sharedPart = resolveTarget(workbookPart, rel.target);
    auto shared = readSharedTexts(pkg, sharedPart);
    if (!shared)
        return shared.failure();
    wb.Texts = std::move(*shared);
    // Taken before any sheet appends texts, since it bounds the indices of t="s" cells.
    const qint64 sharedCount = wb.Texts.size();

    // The sheets in tab order with their parts.
    QStringList sheetParts;
    {
        auto dev = pkg.part(workbookPart);
        if (!dev)
            return fail(QStringLiteral("no workbook parts"));
        QXmlStreamReader xml(dev.get());
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("sheet"))
                continue;
            if (wb.Sheets.size() >= kMaxWorkbookSheets)
                return fail(QStringLiteral("more than %1 sheets").arg(kMaxWorkbookSheets));
            XlsxSheet sheet;
            QString id;
            // The relationship id is the id attribute that has a namespace (as r:id); the name is
            // cut to kMaxWorkbookCellChars.
            for (const QXmlStreamAttribute &a : xml.attributes()) {
                if (a.name() == QLatin1String("name"))
                    sheet.Name = a.value().toString().left(kMaxWorkbookCellChars);
                else if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty())
                    id = a.value().toString();
            }
            const auto rel = rels->constFind(id);
            // A sheet whose relationship is missing or is not a worksheet keeps its place with an
            // empty part name, so sheetParts stays aligned with wb.Sheets.
            sheetParts << (rel != rels->constEnd() && rel->type.endsWith(QLatin1String("/worksheet"))
                               ? resolveTarget(workbookPart, rel->target)
                               : QString());
            wb.Sheets << sheet;
        }
        if (xml.hasError())
            return fail(QStringLiteral("the part %1 is not well-formed XML").arg(workbookPart));
    }

    // Each part is read once: sheets that share one are refused.
    QStringList seen;
    // Empty names are exempt, since several sheets may have no part.
    for (const QString &part : std::as_const(sheetParts)) {
        if (!part.isEmpty() && seen.contains(part))
            return fail(QStringLiteral("two sheets share the part %1").arg(part));
        seen << part;
    }
    // One counter across all sheets makes kMaxWorkbookCells a limit for the whole workbook.
    qint64 cells = 0;
    for (qsizetype i = 0; i < wb.Sheets.size(); ++i) {
        if (sheetParts[i].isEmpty())
            continue; // a chart sheet, or a sheet without a part: no cells
        auto dev = pkg.part(sheetParts[i]);
        if (!dev)
            return fail(QStringLiteral("the part %1 is missing").arg(sheetParts[i]));
        // Each reader fills wb.Sheets[i] and appends to wb.Texts; sheets are read in tab order, so
        // their texts are added in that order.
        SheetReader reader(wb, wb.Sheets[i], sharedCount, cells);
        if (Status s = reader.read(dev.get(), sheetParts[i]); !s)
            return s.failure();
    }
    return wb;
}
