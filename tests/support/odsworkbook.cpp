/*
 * Writes a workbook as an OpenDocument spreadsheet. contentXml turns every sheet into a table of
 * rows and cells: a cell is a float when cellNumber reads its text and its format does not mark it
 * as text, and a string otherwise. saveAsOds packs three parts with libzip: the mime type stored
 * unpacked, then the manifest and the content deflated. If a part cannot be added, the package is
 * discarded and nothing is written.
 */
#include "tests/support/odsworkbook.h"

#include <QByteArray>
#include <QXmlStreamWriter>

#include <zip.h>

namespace {

// The OpenDocument namespaces for the office, table and text elements, bound below to their usual
// prefixes.
const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

QByteArray contentXml(const Workbook &wb, QChar separator)
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument();
    x.writeNamespace(kOffice, QStringLiteral("office"));
    x.writeNamespace(kTable, QStringLiteral("table"));
    x.writeNamespace(kText, QStringLiteral("text"));
    x.writeStartElement(kOffice, QStringLiteral("document-content"));
    x.writeAttribute(kOffice, QStringLiteral("version"), QStringLiteral("1.2"));
    x.writeStartElement(kOffice, QStringLiteral("body"));
    x.writeStartElement(kOffice, QStringLiteral("spreadsheet"));
    // Sheet names are taken by index; QStringList::value gives an empty name for an index past the
    // end.
    const QStringList names = wb.validSheetNames();
    for (int s = 0; s < wb.sheetCount(); ++s) {
        const WorkbookSheet &sheet = wb.sheet(s);
        x.writeStartElement(kTable, QStringLiteral("table"));
        x.writeAttribute(kTable, QStringLiteral("name"), names.value(s));
        for (int r = 0; r < sheet.cells.size(); ++r) {
            x.writeStartElement(kTable, QStringLiteral("table-row"));
            const QStringList &row = sheet.cells[r];
            // A row with no cells is still written, holding one empty cell.
            if (row.isEmpty())
                x.writeEmptyElement(kTable, QStringLiteral("table-cell"));
            for (int c = 0; c < row.size(); ++c) {
                const QString &text = row[c];
                // A blank cell gets no value type and no paragraph.
                if (text.isEmpty()) {
                    x.writeEmptyElement(kTable, QStringLiteral("table-cell"));
                    continue;
                }
                x.writeStartElement(kTable, QStringLiteral("table-cell"));
                // A format that marks the cell as text keeps it a string even if it reads as a
                // number; otherwise cellNumber with the given separator decides.
                const auto number = sheet.formatAt(r, c).text.value_or(false) ? std::nullopt
                                                                              : cellNumber(text, separator);
                if (number) {
                    x.writeAttribute(kOffice, QStringLiteral("value-type"), QStringLiteral("float"));
                    // Seventeen significant digits let the double be read back exactly: 0.1 is
                    // written as 0.10000000000000001.
                    x.writeAttribute(kOffice, QStringLiteral("value"), QString::number(number->value, 'g', 17));
                } else {
                    x.writeAttribute(kOffice, QStringLiteral("value-type"), QStringLiteral("string"));
                }
                // Numbers and strings both carry their text as the paragraph, so a number is shown
                // as it was typed while its value attribute holds the parsed value.
                x.writeTextElement(kText, QStringLiteral("p"), text);
                x.writeEndElement();
            }
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    x.writeEndDocument();
    return out;
}

// The mime type part has no trailing newline. The manifest lists the package root and content.xml.
const QByteArray kMimeType = "application/vnd.oasis.opendocument.spreadsheet";
const QByteArray kManifest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
    "manifest:version=\"1.2\">\n"
    "<manifest:file-entry manifest:full-path=\"/\" "
    "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>\n"
    "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
    "</manifest:manifest>\n";

// Adds a part; the first (the mime type) is stored unpacked, as the format asks.
bool addPart(zip_t *z, const char *name, const QByteArray &bytes, bool packed)
{
    // With freep 0, libzip never frees these bytes; the QByteArray keeps owning them.
    zip_source_t *src = zip_source_buffer(z, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    if (!src)
        return false;
    // On failure libzip has not taken the source, so it is freed here. ZIP_FL_OVERWRITE replaces a
    // part of the same name.
    const zip_int64_t index = zip_file_add(z, name, src, ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(src);
        return false;
    }
    // Sets the method for this entry only: store for the mime type, deflate for the rest.
    return zip_set_file_compression(z, zip_uint64_t(index), packed ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) == 0;
}

} // namespace

bool saveAsOds(const Workbook &wb, QChar decimalSeparator, const QString &path)
{
    const QByteArray content = contentXml(wb, decimalSeparator);
    int error = 0;
    // Creates the file, or empties one that exists; the path is passed in the local 8-bit
    // encoding.
    zip_t *z = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return false;
    // libzip reads the buffers when the package is closed: they live until then.
    const bool added = addPart(z, "mimetype", kMimeType, false) && addPart(z, "META-INF/manifest.xml", kManifest, true)
                       && addPart(z, "content.xml", content, true);
    // Drops the package without writing it and frees the handle.
    if (!added) {
        zip_discard(z);
        return false;
    }
    // The parts are written at close; a failure here also returns false.
    return zip_close(z) == 0;
}
