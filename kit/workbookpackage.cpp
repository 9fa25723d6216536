/*
 * Checks the raw bytes of a zip package before a workbook is read from them. rawDirectory() parses
 * the end record and the central directory by hand, refusing 64-bit markers, too many parts and
 * too many unpacked bytes. checkWorkbookPackage() then opens the same bytes with libzip under its
 * consistency check and requires its entries to match that directory name by name and size by
 * size. Only then does checkPart() unpack each part, counting bytes, text runs, rows and cells as
 * it streams. The first failure ends the check and names what is wrong.
 */
#include "kit/workbookpackage.h"

#include <QList>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <memory>

namespace {

// One entry of the zip directory: its raw name and sizes.
struct PartInfo {
    QByteArray name;
    quint64 packed = 0;
    quint64 unpacked = 0;
};

// Reads `bytes` bytes at `at` as a little-endian number: 50 4B 05 06 gives 0x06054b50. The caller
// keeps at + bytes within b.
quint32 le(const QByteArray &b, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

// The directory the way the spreadsheet library reads it: the end record
// found last in the file, then the entries' 32-bit fields as they stand.
Result<QList<PartInfo>> rawDirectory(const QByteArray &b)
{
    // 22 is the size of the end record without an archive comment.
    constexpr qsizetype kEndSize = 22;
    if (b.size() < kEndSize)
        return fail(QStringLiteral("not a zip package"));
    qsizetype end = -1;
    // Searches backwards over at most 65535 bytes, the longest archive comment, and keeps the
    // match nearest the end.
    for (qsizetype at = b.size() - kEndSize; at >= 0 && at >= b.size() - kEndSize - 65535; --at)
        if (le(b, at, 4) == 0x06054b50u) {
            end = at;
            break;
        }
    if (end < 0)
        return fail(QStringLiteral("not a zip package"));
    // An end record that does not sit exactly at the end means a comment or trailing bytes follow
    // it, so the package is refused.
    if (end != b.size() - kEndSize)
        return fail(QStringLiteral("a damaged zip directory"));
    const quint32 entries = le(b, end + 10, 2);
    const quint32 dirSize = le(b, end + 12, 4);
    const quint32 dirOffset = le(b, end + 16, 4);
    // All-ones values mark 64-bit fields, which these 32-bit reads cannot follow.
    if (entries == 0xFFFFu || dirSize == 0xFFFFFFFFu || dirOffset == 0xFFFFFFFFu)
        return fail(QStringLiteral("parts too large"));
    if (entries > quint32(kMaxWorkbookParts))
        return fail(QStringLiteral("too many parts"));
    // The directory must lie wholly before the end record.
    if (qint64(dirOffset) + qint64(dirSize) > end)
        return fail(QStringLiteral("a damaged zip directory"));
    QList<PartInfo> parts;
    parts.reserve(entries);
    qint64 total = 0;
    qsizetype at = dirOffset;
    for (quint32 i = 0; i < entries; ++i) {
        // 46 is the fixed length of a directory entry before its name. Each entry must start with
        // its signature.
        if (at + 46 > end || le(b, at, 4) != 0x02014b50u)
            return fail(QStringLiteral("a damaged zip directory"));
        PartInfo p;
        // Offsets 20, 24 and 28 hold the packed size, the unpacked size and the name length.
        // Offsets 30 and 32 hold the extra and comment lengths.
        p.packed = le(b, at + 20, 4);
        p.unpacked = le(b, at + 24, 4);
        const qsizetype nameSize = le(b, at + 28, 2);
        if (p.unpacked == 0xFFFFFFFFu || p.packed == 0xFFFFFFFFu)
            return fail(QStringLiteral("parts too large"));
        if (qint64(p.packed) > b.size())
            return fail(QStringLiteral("a part larger than the file"));
        // Summed in 64 bits, so even the largest allowed count of 32-bit sizes cannot overflow
        // before the limit check.
        total += qint64(p.unpacked);
        if (total > kMaxWorkbookUnpackedBytes)
            return fail(QStringLiteral("parts too large"));
        if (at + 46 + nameSize > end)
            return fail(QStringLiteral("a damaged zip directory"));
        p.name = b.mid(at + 46, nameSize);
        parts << p;
        // The next entry follows the name, the extra field and the entry comment.
        at += 46 + nameSize + qsizetype(le(b, at + 30, 2)) + qsizetype(le(b, at + 32, 2));
    }
    return parts;
}

// zip_discard() closes the archive without writing anything back.
struct ZipCloser {
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

QString partName(const QByteArray &raw) { return QString::fromUtf8(raw); }

bool hasAttribute(const QXmlStreamReader &xml, const char *name)
{
    for (const QXmlStreamAttribute &a : xml.attributes())
        if (a.name() == QLatin1String(name))
            return true;
    return false;
}

// An .ods repetition count (1 when absent or malformed), at most 2^31.
qint64 repetitions(const QXmlStreamReader &xml, const char *name)
{
    for (const QXmlStreamAttribute &a : xml.attributes())
        if (a.name() == QLatin1String(name)) {
            bool ok = false;
            const qint64 n = a.value().toLongLong(&ok);
            return ok && n >= 1 ? std::min<qint64>(n, qint64(1) << 31) : 1;
        }
    return 1;
}

// Unpacks one part piece by piece; when it begins as XML, checks that it is
// one well-formed document of exactly its stated size.
Status checkPart(zip_t *za, zip_uint64_t index, const PartInfo &info)
{
    std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(za, index, 0));
    if (!file)
        return fail(QStringLiteral("the part %1 cannot be unpacked").arg(partName(info.name)));
    enum class Kind { Unknown, Xml } kind = Kind::Unknown;
    bool bomSeen = false;
    QXmlStreamReader xml;
    QByteArray lead; // the start of the part until its first byte that is no blank
    quint64 seen = 0;
    qint64 run = 0;  // bytes since the last mark of markup
    int rows = 0;    // row elements of the sheet read last
    qint64 cells = 0; // cell elements of the part
    qint64 rowRepeat = 1;     // .ods: the times the current row stands
    qint64 valueCells = 0;    // .ods: cells with a value, repetitions counted
    // Pieces of 64 KiB; the whole part is never held at once.
    char piece[64 * 1024];
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), piece, sizeof piece);
        if (n < 0)
            return fail(QStringLiteral("the part %1 is damaged").arg(partName(info.name)));
        if (n == 0)
            break;
        seen += quint64(n);
        // Reading stops as soon as a part unpacks past its stated size.
        if (seen > info.unpacked)
            return fail(QStringLiteral("the part %1 is larger than stated").arg(partName(info.name)));
        QByteArray chunk(piece, qsizetype(n));
        if (kind == Kind::Unknown) {
            // The library skips a byte-order mark, then blanks and control
            // bytes, and refuses a part that does not go on with "<".
            lead += chunk;
            const QByteArray bom("\xEF\xBB\xBF");
            // A first piece such as EF BB may still become the byte-order mark, so more bytes are
            // awaited before deciding.
            if (!bomSeen && lead.size() < bom.size() && bom.startsWith(lead))
                continue;
            qsizetype at = 0;
            if (!bomSeen && lead.startsWith(bom))
                at = bom.size();
            bomSeen = true;
            while (at < lead.size() && quint8(lead[at]) <= 0x20)
                ++at;
            // Only blanks so far: they are dropped and reading goes on. bomSeen stays set, so a
            // mark found later is not skipped.
            if (at == lead.size()) {
                lead.clear();
                continue;
            }
            // A part that does not start with "<" is accepted without further checks.
            if (lead[at] != '<')
                return {};
            kind = Kind::Xml;
            chunk = lead.mid(at);
            lead.clear();
        }
        if (chunk.contains('\0'))
            return fail(QStringLiteral("the part %1 is not XML").arg(partName(info.name)));
        for (const char ch : std::as_const(chunk)) {
            // The count carries over from one piece to the next, so a long text split across
            // pieces is still caught.
            run = (ch == '<' || ch == '>') ? 0 : run + 1;
            if (run > kMaxWorkbookTextRun)
                return fail(QStringLiteral("the part %1 holds a text too long for a workbook").arg(partName(info.name)));
        }
        xml.addData(chunk);
        // The reader takes tokens as far as the data goes. Running out mid-document only sets
        // PrematureEndOfDocumentError, which the check below lets pass until more data arrives.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            // .xlsx: <sheetData> holds <row>s; .ods: <table:table> holds <table:table-row>s.
            const QStringView name = xml.name();
            // The count restarts at each sheet, so the row limit applies per sheet. Names are
            // compared without their prefixes.
            if (name == QLatin1String("sheetData") || name == QLatin1String("table"))
                rows = 0;
            else if ((name == QLatin1String("row") || name == QLatin1String("table-row")) && ++rows > kMaxWorkbookRows)
                return fail(QStringLiteral("the part %1 holds a sheet of more than %2 rows")
                                .arg(partName(info.name))
                                .arg(kMaxWorkbookRows));
            // Each row sets the repeat for the cells that follow it. In an .xlsx part it stays 1.
            if (name == QLatin1String("table-row"))
                rowRepeat = repetitions(xml, "number-rows-repeated");
            if (name == QLatin1String("c") || name == QLatin1String("table-cell")
                || name == QLatin1String("covered-table-cell")) {
                if (++cells > kMaxWorkbookCells)
                    return fail(QStringLiteral("the part %1 holds more than %2 cells")
                                    .arg(partName(info.name))
                                    .arg(kMaxWorkbookCells));
                // Repeated rows and columns of .ods stand for as many cells.
                if (hasAttribute(xml, "value-type")) {
                    // A row repeated 1000 times holding a cell repeated 1000 times counts 1000000
                    // value cells.
                    valueCells += rowRepeat * repetitions(xml, "number-columns-repeated");
                    if (valueCells > kMaxWorkbookCells)
                        return fail(QStringLiteral("the part %1 holds more than %2 cells")
                                        .arg(partName(info.name))
                                        .arg(kMaxWorkbookCells));
                }
            }
        }
        if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            return fail(QStringLiteral("the part %1 is not well-formed XML").arg(partName(info.name)));
    }
    // A part must unpack to exactly its stated size.
    if (seen != info.unpacked)
        return fail(QStringLiteral("the part %1 is shorter than stated").arg(partName(info.name)));
    // At the end an unfinished document is refused as well.
    if (kind == Kind::Xml && xml.hasError())
        return fail(QStringLiteral("the part %1 is not complete XML").arg(partName(info.name)));
    return {};
}

} // namespace

// The directory is parsed first, so an oversized or 64-bit package is refused before libzip reads
// it.
Status checkWorkbookPackage(const QByteArray &bytes)
{
    auto raw = rawDirectory(bytes);
    if (!raw)
        return raw.failure();
    const QList<PartInfo> &parts = *raw;

    zip_error_t error;
    zip_error_init(&error);
    // With 0 as its third argument the source does not free the bytes, so they must outlive za,
    // which they do here.
    zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return fail(QStringLiteral("not a zip package"));
    }
    std::unique_ptr<zip_t, ZipCloser> za(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    zip_error_fini(&error);
    if (!za) {
        // A source whose open failed still belongs to the caller; an opened archive owns its
        // source and frees it with za.
        zip_source_free(source);
        return fail(QStringLiteral("a damaged zip package"));
    }
    int commentSize = 0;
    // Any archive comment is refused, as the end-record check already does for the raw directory.
    if (zip_get_archive_comment(za.get(), &commentSize, ZIP_FL_ENC_RAW) && commentSize > 0)
        return fail(QStringLiteral("a damaged zip directory"));
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count < 0 || count != parts.size())
        return fail(QStringLiteral("a damaged zip directory"));

    bool xlsx = false;
    bool ods = false;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za.get(), zip_uint64_t(i), ZIP_FL_ENC_RAW, &st) != 0 || !st.name
            || !(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE))
            return fail(QStringLiteral("a damaged zip directory"));
        const PartInfo &p = parts[i];
        // Names are compared as raw bytes, and both sizes must match the directory read by hand.
        if (QByteArray(st.name) != p.name || st.size != p.unpacked || st.comp_size != p.packed)
            return fail(QStringLiteral("a damaged zip directory"));
        xlsx = xlsx || p.name == "[Content_Types].xml";
        ods = ods || p.name == "content.xml";
    }
    if (!xlsx && !ods)
        return fail(QStringLiteral("no workbook parts"));
    // Parts are unpacked only after every entry has matched.
    for (zip_int64_t i = 0; i < count; ++i)
        if (Status part = checkPart(za.get(), zip_uint64_t(i), parts[i]); !part)
            return part;
    return {};
}
