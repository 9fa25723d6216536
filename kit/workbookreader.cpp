/*
 * Opens a workbook and serves its sheets and cells as text through one interface over two
 * backends. open() checks the file and reads it whole, then openImage() runs the package check,
 * detects the format from the bytes, and fills Impl with either an XlsxWorkbook from
 * readXlsxWorkbook or a liborcus document read through BoundedFactory. Every query first checks
 * the sheet index against sheetCount(), then branches on whether xlsx is set. The orcus branch
 * wraps its library calls in try blocks and answers 0 or empty text when they throw.
 */
#include "kit/workbookreader.h"

#include "kit/xlsxsheets.h"
#include "kit/cnumericlocale.h"
#include "kit/numtext.h"
#include "kit/workbookpackage.h"
#include "frame/fileio.h"
#include "kit/cnumericlocale.h"
#include "kit/numtext.h"
#include "kit/workbookpackage.h"

#include <QFileInfo>

#include <orcus/format_detection.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>

#include <ixion/address.hpp>
#include <ixion/cell_access.hpp>
#include <ixion/model_context.hpp>

#include <exception>
#include <optional>
#include <stdexcept>

namespace {
// An .ods sheet costs memory for each column it may hold, whether used or
// not, so the reader takes the columns of the classic .ods sheet (A to AMJ)
// and a bounded number of sheets; a workbook beyond them is refused. The
// sheet keeps the rows of a spreadsheet program's sheet, since such a
// program saves its blank rows to the end as one repeated row; the cells
// with values are bounded by the package check (kit/workbookpackage.h).
constexpr int kMaxRows = 1048576;
// Both limits are shared with the package check, so the two checks agree on what a workbook may
// hold. The document is sized to these columns and kMaxRows rows.
constexpr int kMaxCols = kMaxWorkbookColumns;
constexpr int kMaxSheets = kMaxWorkbookSheets;
// The largest block() hands out, 4,194,304 cells, for example 4,096 rows by all 1,024 columns.
constexpr qint64 kMaxBlockCells = 4 * 1024 * 1024;

// The model's factory, refusing a workbook with more sheets than the reader takes.
class BoundedFactory : public orcus::spreadsheet::import_factory {
public:
    using orcus::spreadsheet::import_factory::import_factory;
    // Called once for each sheet as the .ods is parsed. The 257th call throws, and openImage turns
    // the exception text into the refusal reason "too many sheets".
    orcus::spreadsheet::iface::import_sheet *append_sheet(orcus::spreadsheet::sheet_t index,
                                                         std::string_view name) override
    {
        if (++m_sheets > kMaxSheets)
            throw std::runtime_error("too many sheets");
        return orcus::spreadsheet::import_factory::append_sheet(index, name);
    }

private:
    // Counts the sheets of one read; each openImage call builds its own factory, so the count
    // starts again at 0.
    int m_sheets = 0;
};
} // namespace

// An .xlsx workbook is read by the program itself (kit/xlsxsheets.h), an
// .ods one by liborcus into its document model.
struct WorkbookReader::Impl {
    // After a successful open exactly one of xlsx and doc is set; the queries tell the formats
    // apart by whether xlsx holds a value.
    std::optional<XlsxWorkbook> xlsx;
    std::unique_ptr<orcus::spreadsheet::document> doc;
};

WorkbookReader::WorkbookReader(QChar decimalSeparator) : m_separator(decimalSeparator) {}
WorkbookReader::~WorkbookReader() = default;

Status WorkbookReader::open(const QString &path)
{
    // Drops any earlier workbook first, so a failed open leaves the reader empty and every query
    // answers 0 or nothing.
    d.reset();
    const QFileInfo info(path);
    if (!info.isFile())
        return fail(QStringLiteral("%1: the file does not exist").arg(path));
    // Refuses an oversized file by its size before loading anything; readWholeFile is still given
    // the same ceiling, so the read itself is bounded too.
    if (info.size() > kMaxFileBytes)
        return fail(QStringLiteral("%1: the file is too large for a workbook").arg(path));
    const Result<QByteArray> bytes = readWholeFile(path, kMaxFileBytes);
    if (!bytes)
        return fail(QStringLiteral("%1: the file cannot be read").arg(path));
    return openImage(*bytes, path);
}

Status WorkbookReader::openImage(const QByteArray &image, const QString &path)
{
    d.reset();
    // Checked again here because openImage is also called directly with an image already in
    // memory.
    if (image.size() > kMaxFileBytes)
        return fail(QStringLiteral("%1: the file is too large for a workbook").arg(path));
    const QByteArray *bytes = &image;
    // The package check runs before either parser sees the bytes, for both formats.
    if (const Status package = checkWorkbookPackage(*bytes); !package)
        return fail(QStringLiteral("%1: the file is not a readable workbook (%2)").arg(path, package.message()));
    const CNumericLocale cNumbers;
    try {
        // The format is decided by the bytes, not by the file's extension; anything detect names
        // other than xlsx or ods is refused below.
        const auto format = orcus::detect(reinterpret_cast<const unsigned char *>(bytes->constData()),
                                          size_t(bytes->size()));
        auto impl = std::make_unique<Impl>();
        if (format == orcus::format_t::xlsx) {
            Result<XlsxWorkbook> wb = readXlsxWorkbook(*bytes);
            if (!wb)
                return fail(QStringLiteral("%1: the workbook cannot be read (%2)").arg(path, wb.message()));
            impl->xlsx = std::move(*wb);
        } else if (format == orcus::format_t::ods) {
            // Sizes each sheet of the document to kMaxRows by kMaxCols.
            impl->doc = std::make_unique<orcus::spreadsheet::document>(
                orcus::spreadsheet::range_size_t{kMaxRows, kMaxCols});
            BoundedFactory factory(*impl->doc);
            orcus::orcus_ods filter(&factory);
            filter.read_stream(std::string_view(bytes->constData(), size_t(bytes->size())));
        } else {
            return fail(QStringLiteral("%1: the file is not an .xlsx or .ods workbook").arg(path));
        }
        // d is set only once the whole read has succeeded; an early return or an exception leaves
        // it empty, as reset above.
        d = std::move(impl);
    } catch (const std::exception &e) {
        return fail(QStringLiteral("%1: the workbook cannot be read (%2)").arg(path, QString::fromUtf8(e.what())));
    } catch (...) {
        return fail(QStringLiteral("%1: the workbook cannot be read").arg(path));
    }
    return {};
}

int WorkbookReader::sheetCount() const
{
    if (!d)
        return 0;
    // 0 before a successful open; the other queries rely on this to reject every sheet index while
    // d is empty.
    return d->xlsx ? int(d->xlsx->Sheets.size()) : int(d->doc->get_sheet_count());
}

QString WorkbookReader::sheetName(int sheet) const
{
    if (sheet < 0 || sheet >= sheetCount())
        return {};
    if (d->xlsx)
        return d->xlsx->Sheets[sheet].Name;
    const auto name = d->doc->get_sheet_name(orcus::spreadsheet::sheet_t(sheet));
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

int WorkbookReader::usedRows(int sheet) const
{
    if (sheet < 0 || sheet >= sheetCount())
        return 0;
    if (d->xlsx)
        return d->xlsx->Sheets[sheet].UsedRows;
    try {
        const auto range = d->doc->get_model_context().get_data_range(ixion::sheet_t(sheet));
        // The range's last row is 0-based, so a sheet whose last value sits at index 4 reports 5
        // rows, counting any empty rows above it; an invalid range means an empty sheet.
        return range.valid() ? int(range.last.row) + 1 : 0;
    } catch (...) {
        return 0;
    }
}

int WorkbookReader::usedColumns(int sheet) const
{
    if (sheet < 0 || sheet >= sheetCount())
        return 0;
    if (d->xlsx)
        return d->xlsx->Sheets[sheet].UsedColumns;
    try {
        const auto range = d->doc->get_model_context().get_data_range(ixion::sheet_t(sheet));
        return range.valid() ? int(range.last.column) + 1 : 0;
    } catch (...) {
        return 0;
    }
}

QString WorkbookReader::cellText(int sheet, int row, int col) const
{
    // The kMaxRows and kMaxCols bounds keep the ixion address inside the size the document was
    // given.
    if (sheet < 0 || sheet >= sheetCount() || row < 0 || row >= kMaxRows || col < 0 || col >= kMaxCols)
        return {};
    if (d->xlsx) {
        const XlsxCell *cell = d->xlsx->Sheets[sheet].find(row, col);
        if (!cell)
            return {};
        switch (cell->Type) {
        case XlsxCell::Kind::Number: return numtext::formatGeneral(cell->Number, m_separator);
        case XlsxCell::Kind::Truth: return cell->Truth ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        case XlsxCell::Kind::Text:
        // A malformed number reads as its stored text; QList::value gives an empty text for an
        // index outside Texts.
        case XlsxCell::Kind::MalformedNumber: return d->xlsx->Texts.value(cell->TextIndex);
        }
        return {};
    }
    try {
        const auto &cxt = d->doc->get_model_context();
        const ixion::cell_access ca = cxt.get_cell_access(ixion::abs_address_t(ixion::sheet_t(sheet), row, col));
        switch (ca.get_value_type()) {
        case ixion::cell_value_t::numeric:
            return numtext::formatGeneral(ca.get_numeric_value(), m_separator);
        case ixion::cell_value_t::string: {
            const auto s = ca.get_string_value();
            return QString::fromUtf8(s.data(), qsizetype(s.size()));
        }
        case ixion::cell_value_t::boolean:
            return ca.get_boolean_value() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        default:
            return {};
        }
    } catch (...) {
        return {}; // a formula without a stored result, an error value
    }
}

Result<CellBlock> WorkbookReader::block(int sheet, int rows, int cols) const
{
    if (sheet < 0 || sheet >= sheetCount())
        return fail(QStringLiteral("the workbook has no sheet %1").arg(sheet + 1));
    // The product is taken in qint64 so it cannot overflow. Example: 1,048,576 rows by 5 columns
    // passes both single limits but is 5,242,880 cells, more than kMaxBlockCells, and is refused.
    if (rows < 0 || cols < 0 || rows > kMaxRows || cols > kMaxCols || qint64(rows) * cols > kMaxBlockCells)
        return fail(QStringLiteral("a block of %1 x %2 cells is beyond any workbook the program reads")
                        .arg(rows)
                        .arg(cols));
    // Positions outside the used range are filled with empty texts without calling cellText. A
    // request for 10 rows on a sheet using 3 gives rows 3 to 9 empty, and the block always has
    // exactly rows x cols entries.
    const int dataRows = std::min(rows, usedRows(sheet));
    const int dataCols = std::min(cols, usedColumns(sheet));
    CellBlock out;
    out.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        row.reserve(cols);
        for (int c = 0; c < cols; ++c)
            row << (r < dataRows && c < dataCols ? cellText(sheet, r, c) : QString());
        out << row;
    }
    return out;
}

std::optional<std::pair<int, int>> WorkbookReader::firstMalformedNumber(int sheet, int rows, int cols) const
{
    // Only the xlsx reader keeps malformed numbers, so an .ods workbook always answers nothing.
    if (sheet < 0 || sheet >= sheetCount() || !d->xlsx)
        return std::nullopt;
    // Cells are sorted by row and then column, so the first match is the topmost and then leftmost
    // one in the block.
    for (const XlsxCell &cell : d->xlsx->Sheets[sheet].Cells)
        if (cell.Type == XlsxCell::Kind::MalformedNumber && cell.Row < rows && cell.Column < cols)
            return std::make_pair(cell.Row, cell.Column);
    return std::nullopt;
}
