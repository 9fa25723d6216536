/*
 * Writes a workbook of plain cell texts as a spreadsheet file through libxlsxwriter. A Workbook
 * holds WorkbookSheets, each with its cells, its format ranges applied in order, and its column
 * widths and row heights. save() first makes every sheet name legal and distinct, then has
 * writeSheet write each sheet into a file in a temporary folder, and finally reads that file back
 * and hands its bytes to saveFileAtomically for the real path. writeSheet merges the format ranges
 * cell by cell, writes a text as a number only when cellNumber takes it back unchanged, and shares
 * one format cache across all sheets.
 */
#include "kit/workbook.h"

#include "kit/cnumericlocale.h"
#include "kit/numtext.h"
#include "kit/workbookpackage.h"
#include "frame/fileio.h"
#include "frame/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

#include <xlsxwriter.h>

namespace {

// These are the format's limits: 1048576 rows, 16384 columns and 31 characters in a sheet name.
// kMaxFormattedCells caps the total number of cells that a sheet's format ranges cover.
constexpr int kMaxRows = 1048576;
constexpr int kMaxCols = 16384;
constexpr int kMaxSheetNameChars = 31;
constexpr qint64 kMaxFormattedCells = 4 * 1024 * 1024;
// Longer texts are cut: the reader takes no longer cell text.
constexpr int kMaxCellChars = kMaxWorkbookCellChars;

// The row sits above bit 16 and the column in the low 16 bits. Every column below kMaxCols fits
// there, so the writer can split a key back into its row and column. For example, row 2, column 3
// gives 131075.
qint64 cellKey(int row, int col) { return (qint64(row) << 16) | qint64(col); }

// A range must have its first row and column at or before its last ones, and it must lie wholly
// inside the sheet.
bool rangeInsideSheet(const CellRange &r)
{
    return r.firstRow >= 0 && r.firstCol >= 0 && r.firstRow <= r.lastRow && r.firstCol <= r.lastCol
           && r.lastRow < kMaxRows && r.lastCol < kMaxCols;
}

// Column letters to a 0-based column; -1 when malformed.
int columnFromLetters(const QString &letters)
{
    // Reads the letters in base 26 with A as 1. For example, "AB" gives 1*26+2 = 28, so column 27.
    // Three letters can go past kMaxCols, and parseAddress rejects those.
    if (letters.isEmpty() || letters.size() > 3)
        return -1;
    int col = 0;
    for (QChar ch : letters) {
        const QChar u = ch.toUpper();
        if (u < QLatin1Char('A') || u > QLatin1Char('Z'))
            return -1;
        col = col * 26 + (u.unicode() - 'A' + 1);
    }
    return col - 1;
}

std::optional<std::pair<int, int>> parseAddress(const QString &address)
{
    // An address is 1 to 3 letters followed by 1 to 7 digits, with surrounding blanks trimmed. For
    // example, "b12" gives (11, 1), and "A0" is refused because its row would be -1.
    static const QRegularExpression re(QStringLiteral("^([A-Za-z]{1,3})([0-9]{1,7})$"));
    const auto m = re.match(address.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int col = columnFromLetters(m.captured(1));
    const int row = m.captured(2).toInt() - 1;
    if (col < 0 || col >= kMaxCols || row < 0 || row >= kMaxRows)
        return std::nullopt;
    return std::make_pair(row, col);
}

// The most digits of a figure written with a fixed count of decimals (from
// its first digit that is not 0), and the most decimals: a spreadsheet
// program keeps 15 significant digits.
constexpr int kMaxFigureDigits = 15;

// The count of decimals of a plain figure: an optional "-", digits, and the
// separator followed by digits; -1 for any other text or one with more
// digits or decimals than kMaxFigureDigits.
int plainFigureDecimals(const QString &text, QChar separator)
{
    // The separator counts only once, and only after at least one integer digit. digits counts
    // only from the first digit that is not 0. For example, "-0.050" ends with integerDigits 1,
    // decimals 3 and digits 2, and returns 3.
    qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    int integerDigits = 0;
    int decimals = 0;
    int digits = 0;
    bool afterSeparator = false;
    for (; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == separator && !afterSeparator && integerDigits > 0) {
            afterSeparator = true;
            continue;
        }
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return -1;
        if (afterSeparator)
            ++decimals;
        else
            ++integerDigits;
        if (digits > 0 || ch != QLatin1Char('0'))
            ++digits;
    }
    // Texts such as "", "-" and "5." are refused, and so is ".5", because its separator falls
    // through to the non-digit check.
    if (integerDigits == 0 || (afterSeparator && decimals == 0) || digits > kMaxFigureDigits
        || decimals > kMaxFigureDigits)
        return -1;
    return decimals;
}

// The text a format cache knows a merged format by.
QString formatKey(const CellFormat &f)
{
    // An unset bool is '-', so it stays apart from false. The key covers every field, including
    // text, which makeFormat does not use, and it puts the font name and size between '|' marks.
    auto b = [](const std::optional<bool> &v) { return v ? (*v ? '1' : '0') : '-'; };
    return QStringLiteral("%1%2%3%4%5%6%9|%7|%8")
        .arg(QChar::fromLatin1(b(f.bold)), QChar::fromLatin1(b(f.italic)), QChar::fromLatin1(b(f.wrap)),
             QString::number(f.hAlign ? int(*f.hAlign) : -1), QString::number(f.vAlign ? int(*f.vAlign) : -1),
             QChar::fromLatin1(b(f.border)), f.fontName.value_or(QString()),
             f.fontSize ? QString::number(*f.fontSize) : QString(), QChar::fromLatin1(b(f.text)));
}

lxw_format *makeFormat(lxw_workbook *wb, const CellFormat &f)
{
    // Only true flags and set values change the library's defaults. General and Bottom alignment
    // leave the format untouched, and a font size that is not above 0 or not below 410 is left
    // out.
    lxw_format *fmt = workbook_add_format(wb);
    if (!fmt)
        return nullptr;
    if (f.bold.value_or(false))
        format_set_bold(fmt);
    if (f.italic.value_or(false))
        format_set_italic(fmt);
    if (f.wrap.value_or(false))
        format_set_text_wrap(fmt);
    if (f.hAlign) {
        switch (*f.hAlign) {
        case HAlign::General: break;
        case HAlign::Left: format_set_align(fmt, LXW_ALIGN_LEFT); break;
        case HAlign::Centre: format_set_align(fmt, LXW_ALIGN_CENTER); break;
        case HAlign::Right: format_set_align(fmt, LXW_ALIGN_RIGHT); break;
        }
    }
    if (f.vAlign) {
        switch (*f.vAlign) {
        case VAlign::Bottom: break;
        case VAlign::Top: format_set_align(fmt, LXW_ALIGN_VERTICAL_TOP); break;
        case VAlign::Centre: format_set_align(fmt, LXW_ALIGN_VERTICAL_CENTER); break;
        }
    }
    if (f.border.value_or(false))
        format_set_border(fmt, LXW_BORDER_THIN);
    if (f.fontName && !f.fontName->isEmpty())
        format_set_font_name(fmt, f.fontName->toUtf8().constData());
    if (f.fontSize && *f.fontSize > 0 && *f.fontSize < 410)
        format_set_font_size(fmt, *f.fontSize);
    return fmt;
}

QString lxwError(const QString &what, lxw_error e)
{
    // Adds the library's own text for the error code after the label.
    return QStringLiteral("%1: %2").arg(what, QString::fromUtf8(lxw_strerror(e)));
}

constexpr double kDefaultColumnWidth = 8.43; // characters
constexpr double kLineHeight = 15;           // points, a line of the standard font

// The lines a wrapped text takes in a column of the given width: words are
// laid out greedily at about one character per width unit (the unit is the
// width of a digit; letters of the regular font are a little narrower).
int wrappedLines(const QString &text, double width, bool bold)
{
    // Regular text fits about 1.15 characters per width unit. For example, width 10 holds 11
    // regular characters but 10 bold ones.
    const int capacity = std::max(1, int(width * (bold ? 1.0 : 1.15)));
    int lines = 0;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        int used = 0;
        ++lines;
        for (const QString &word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const int n = int(word.size());
            if (used > 0 && used + 1 + n > capacity) {
                ++lines;
                used = 0;
            }
            if (used > 0)
                ++used;
            used += n;
            while (used > capacity) { // a word longer than the line breaks inside
                ++lines;
                used -= capacity;
            }
        }
    }
    return lines;
}

// Spreadsheet programs fit a row to its wrapped cells when a program sets
// the wrap, but not always when they open a file. So rows without a height
// of their own get the height their wrapped texts need, when that is more
// than one line.
QList<std::pair<int, double>> wrappedRowHeights(const WorkbookSheet &sheet)
{
    // A column without a width of its own is reckoned at the default width.
    QHash<int, double> widths;
    for (const auto &[col, width] : sheet.columnWidths())
        widths.insert(col, width);
    QHash<int, int> lines;
    for (const auto &rf : sheet.formats()) {
        if (!rf.format.wrap.value_or(false))
            continue;
        // Rows and columns that have no cell text are skipped. formatAt merges every range again,
        // so a later range that turns wrap off wins over an earlier one that turned it on.
        const int lastRow = std::min(rf.range.lastRow, int(sheet.cells.size()) - 1);
        for (int r = rf.range.firstRow; r <= lastRow; ++r)
            for (int c = rf.range.firstCol; c <= rf.range.lastCol && c < sheet.cells[r].size(); ++c) {
                const QString &text = sheet.cells[r][c];
                const CellFormat f = sheet.formatAt(r, c);
                if (text.isEmpty() || !f.wrap.value_or(false))
                    continue;
                const int n = wrappedLines(text, widths.value(c, kDefaultColumnWidth), f.bold.value_or(false));
                // A row takes the most lines that any of its wrapped cells needs.
                lines[r] = std::max(lines.value(r, 1), n);
            }
    }
    QList<std::pair<int, double>> heights;
    for (auto it = lines.constBegin(); it != lines.constEnd(); ++it) {
        // A row with its own height keeps that height. Any other row needs at least 2 lines and
        // gets 15 points per line, capped at the 409-point row limit. For example, 3 lines give 45
        // points.
        const bool own = std::any_of(sheet.rowHeights().begin(), sheet.rowHeights().end(),
                                     [&](const std::pair<int, double> &h) { return h.first == it.key(); });
        if (!own && it.value() > 1)
            heights.append({it.key(), std::min(409.0, kLineHeight * it.value())});
    }
    return heights;
}

// Writes one sheet's cells, formats and sizes.
Status writeSheet(lxw_workbook *wb, lxw_worksheet *ws, const WorkbookSheet &sheet, QChar separator,
                  QHash<QString, lxw_format *> &formatCache)
{
    // The row count is checked before any format is merged or any cell is written.
    if (sheet.cells.size() > kMaxRows)
        return fail(QStringLiteral("too many rows"));
    // Merged formats by cell, in the order the ranges were given.
    QHash<qint64, CellFormat> merged;
    qint64 formatted = 0;
    for (const auto &rf : sheet.formats()) {
        if (!rangeInsideSheet(rf.range))
            return fail(QStringLiteral("a format range lies outside the sheet"));
        // Counting each range before expanding it bounds the size of the merged table. Overlapping
        // ranges count once each.
        formatted += qint64(rf.range.lastRow - rf.range.firstRow + 1) * (rf.range.lastCol - rf.range.firstCol + 1);
        if (formatted > kMaxFormattedCells)
            return fail(QStringLiteral("too many formatted cells"));
        for (int r = rf.range.firstRow; r <= rf.range.lastRow; ++r)
            for (int c = rf.range.firstCol; c <= rf.range.lastCol; ++c) {
                // Ranges are merged in the order they were given, so fields set by a later range
                // override earlier ones.
                CellFormat &cf = merged[cellKey(r, c)];
                cf = cf.mergedWith(rf.format);
            }
    }
    // The cell's merged format, with the number format of a count of
    // decimals when decimals >= 0; nullptr when the cell has neither.
    auto formatOf = [&](int r, int c, int decimals = -1) -> lxw_format * {
        const auto it = merged.constFind(cellKey(r, c));
        if (it == merged.constEnd() && decimals < 0)
            return nullptr;
        const CellFormat f = it == merged.constEnd() ? CellFormat() : *it;
        QString key = formatKey(f);
        if (decimals >= 0)
            key += QLatin1Char('#') + QString::number(decimals);
        auto cached = formatCache.constFind(key);
        if (cached != formatCache.constEnd())
            return *cached;
        lxw_format *fmt = makeFormat(wb, f);
        if (fmt && decimals >= 0) {
            // The format code always uses '.', whatever the sheet's decimal separator is. For
            // example, 0 decimals give "0" and 3 give "0.000".
            const QByteArray code = decimals == 0 ? QByteArray("0") : "0." + QByteArray(decimals, '0');
            format_set_num_format(fmt, code.constData());
        }
        formatCache.insert(key, fmt);
        return fmt;
    };

    for (int r = 0; r < sheet.cells.size(); ++r) {
        const QStringList &row = sheet.cells[r];
        if (row.size() > kMaxCols)
            return fail(QStringLiteral("too many columns"));
        for (int c = 0; c < row.size(); ++c) {
            const QString &text = row[c];
            const auto cellFormat = merged.constFind(cellKey(r, c));
            // A cell marked as text stays a string even when it reads as a number, such as "07".
            const bool keepText = cellFormat != merged.constEnd() && cellFormat->text.value_or(false);
            lxw_error e = LXW_NO_ERROR;
            // An empty cell is written only when it carries a format.
            if (text.isEmpty()) {
                if (lxw_format *fmt = formatOf(r, c))
                    e = worksheet_write_blank(ws, lxw_row_t(r), lxw_col_t(c), fmt);
            } else if (const auto number = keepText ? std::nullopt : cellNumber(text, separator)) {
                // With decimals -1, the cell gets only its merged format, or none at all.
                e = worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), number->value,
                                           formatOf(r, c, number->decimals));
            } else {
                lxw_format *fmt = formatOf(r, c);
                // Control characters other than tab and line breaks have no place in a cell.
                QString clean = text.left(kMaxCellChars);
                clean.removeIf([](QChar ch) {
                    return ch.unicode() < 32 && ch != QLatin1Char('\t') && ch != QLatin1Char('\n') && ch != QLatin1Char('\r');
                });
                const QByteArray utf8 = clean.toUtf8();
                e = worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), utf8.constData(), fmt);
            }
            // The error names the cell by its address. For example, column 1, row 0 is "B1".
            if (e != LXW_NO_ERROR)
                return fail(lxwError(QStringLiteral("cell %1%2").arg(columnLetters(c)).arg(r + 1), e));
            // The merged table keeps only formatted cells that have no text, and the next loop
            // writes those as blanks.
            merged.remove(cellKey(r, c));
        }
    }
    // Formatted cells outside the block: blank cells carrying their format.
    for (auto it = merged.constBegin(); it != merged.constEnd(); ++it) {
        // Splits the key back into row and column as cellKey packed them.
        const int r = int(it.key() >> 16);
        const int c = int(it.key() & 0xFFFF);
        if (lxw_format *fmt = formatOf(r, c))
            worksheet_write_blank(ws, lxw_row_t(r), lxw_col_t(c), fmt);
    }
    for (const auto &[col, width] : sheet.columnWidths())
        worksheet_set_column(ws, lxw_col_t(col), lxw_col_t(col), width, nullptr);
    for (const auto &[row, height] : sheet.rowHeights())
        worksheet_set_row(ws, lxw_row_t(row), height, nullptr);
    // These come after the explicit heights, but wrappedRowHeights skips rows that have one, so an
    // explicit height stays.
    for (const auto &[row, height] : wrappedRowHeights(sheet))
        worksheet_set_row(ws, lxw_row_t(row), height, nullptr);
    return {};
}

} // namespace

std::optional<CellRange> CellRange::fromAddresses(const QString &from, const QString &to)
{
    // The corners may come in either order. For example, "C5" and "A2" give rows 1..4 and columns
    // 0..2.
    const auto a = parseAddress(from);
    const auto b = parseAddress(to);
    if (!a || !b)
        return std::nullopt;
    return CellRange{std::min(a->first, b->first), std::min(a->second, b->second), std::max(a->first, b->first),
                     std::max(a->second, b->second)};
}

QString columnLetters(int col)
{
    // This is the inverse of columnFromLetters, in base 26 with no zero digit. For example, col 27
    // gives n = 28: the last letter is (27 % 26) = 'B', then n = 1 gives 'A', so the result is
    // "AB".
    QString s;
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        s.prepend(QChar(QLatin1Char('A').unicode() + (n - 1) % 26));
    return s;
}

CellFormat CellFormat::mergedWith(const CellFormat &o) const
{
    // Each field that o sets replaces this format's field, and a field o leaves unset keeps its
    // present value.
    CellFormat f = *this;
    if (o.bold) f.bold = o.bold;
    if (o.italic) f.italic = o.italic;
    if (o.wrap) f.wrap = o.wrap;
    if (o.hAlign) f.hAlign = o.hAlign;
    if (o.vAlign) f.vAlign = o.vAlign;
    if (o.border) f.border = o.border;
    if (o.fontName) f.fontName = o.fontName;
    if (o.fontSize) f.fontSize = o.fontSize;
    if (o.text) f.text = o.text;
    return f;
}

void WorkbookSheet::setColumnWidths(int firstCol, int lastCol, double characters)
{
    // Only columns 0 through kMaxCols-1 are set. A column set again drops its old entry, so every
    // column has at most one width.
    for (int c = std::max(0, firstCol); c <= lastCol && c < kMaxCols; ++c) {
        m_widths.removeIf([c](const std::pair<int, double> &w) { return w.first == c; });
        m_widths.append({c, characters});
    }
}

void WorkbookSheet::setRowHeight(int row, double points)
{
    // A row outside the sheet is ignored, and a second call for the same row replaces the first
    // height.
    if (row < 0 || row >= kMaxRows)
        return;
    m_heights.removeIf([row](const std::pair<int, double> &h) { return h.first == row; });
    m_heights.append({row, points});
}

CellFormat WorkbookSheet::formatAt(int row, int col) const
{
    // Merges every range that covers the cell, in the order given, just as writeSheet does.
    CellFormat f;
    for (const auto &rf : m_formats)
        if (row >= rf.range.firstRow && row <= rf.range.lastRow && col >= rf.range.firstCol && col <= rf.range.lastCol)
            f = f.mergedWith(rf.format);
    return f;
}

Workbook::Workbook(QChar decimalSeparator) : m_separator(decimalSeparator) {}

WorkbookSheet &Workbook::addSheet(const QString &name)
{
    // The reference holds only until the next addSheet, which may move the list's storage.
    m_sheets.append(WorkbookSheet());
    m_sheets.last().name = name;
    return m_sheets.last();
}

QStringList Workbook::validSheetNames() const
{
    QStringList names;
    for (int i = 0; i < m_sheets.size(); ++i) {
        // An unnamed sheet is called "Sheet<n>" by its position, and each name is made distinct
        // from the names chosen before it.
        const QString wanted = m_sheets[i].name.isEmpty() ? QStringLiteral("Sheet%1").arg(i + 1) : m_sheets[i].name;
        names << validSheetName(wanted, names);
    }
    return names;
}

Status Workbook::save(const QString &path) const
{
    if (m_sheets.isEmpty())
        return fail(QStringLiteral("%1: a workbook needs a sheet").arg(path));
    // The file is first written into a temporary folder that is removed when tmp goes out of
    // scope. A failed write therefore never leaves a partial file at path.
    QTemporaryDir tmp;
    if (!tmp.isValid())
        return fail(QStringLiteral("%1: no temporary folder").arg(path));
    const QString tmpFile = tmp.filePath(QStringLiteral("workbook.xlsx"));
    const QByteArray tmpName = QDir::toNativeSeparators(tmpFile).toUtf8();
    const CNumericLocale cNumbers;
    lxw_workbook_options options{};
    const QByteArray tmpDir = QDir::toNativeSeparators(tmp.path()).toUtf8();
    // The library's own working files go into the same temporary folder. The const_cast is needed
    // only because the option field is a non-const char pointer.
    options.tmpdir = const_cast<char *>(tmpDir.constData());
    lxw_workbook *wb = workbook_new_opt(tmpName.constData(), &options);
    if (!wb)
        return fail(QStringLiteral("%1: the workbook cannot be created").arg(path));

    QString error;
    QHash<QString, lxw_format *> formatCache;
    const QStringList names = validSheetNames();
    for (int i = 0; i < m_sheets.size(); ++i) {
        const QByteArray name = names[i].toUtf8();
        lxw_worksheet *ws = workbook_add_worksheet(wb, name.constData());
        if (!ws) {
            error = QStringLiteral("sheet \"%1\" cannot be added").arg(names[i]);
            break;
        }
        if (const Status written = writeSheet(wb, ws, m_sheets[i], m_separator, formatCache); !written) {
            error = QStringLiteral("sheet \"%1\": %2").arg(names[i], written.message());
            break;
        }
    }
    // The close runs even after a sheet error, so the workbook is freed. A sheet error is reported
    // in preference to a close error.
    const lxw_error closed = workbook_close(wb); // frees the workbook in every case
    if (!error.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(path, error));
    if (closed != LXW_NO_ERROR)
        return fail(lxwError(path, closed));
    // The written file is read back with a limit of 2^31 bytes.
    const Result<QByteArray> bytes = readWholeFile(tmpFile, qint64(1) << 31);
    if (!bytes)
        return fail(QStringLiteral("%1: the written workbook cannot be read back").arg(path));
    return saveFileAtomically(path, *bytes);
}

QString validSheetName(const QString &wanted, const QStringList &taken)
{
    QString name;
    // Forbidden characters and control characters each become '_'. Leading and trailing
    // apostrophes are then removed, and a blank result becomes "Sheet".
    for (QChar ch : wanted) {
        static const QString forbidden = QStringLiteral("[]:*?/\\");
        name += (forbidden.contains(ch) || ch.unicode() < 32) ? QLatin1Char('_') : ch;
    }
    while (name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    if (name.trimmed().isEmpty())
        name = QStringLiteral("Sheet");

    // Splits off a distinguishing end " (n)" that must survive cutting.
    static const QRegularExpression suffixRe(QStringLiteral(" \\(\\d{1,6}\\)$"));
    // Cuts the head so that head and suffix together take at most 31 characters. A trailing high
    // surrogate is dropped so that no character is split in half, and apostrophes the cut exposes
    // at the end are removed too.
    auto fit = [](QString head, const QString &suffix) {
        int room = kMaxSheetNameChars - int(suffix.size());
        if (head.size() > room) {
            head.truncate(room);
            if (!head.isEmpty() && head.back().isHighSurrogate())
                head.chop(1);
            while (head.endsWith(QLatin1Char('\'')))
                head.chop(1);
        }
        return head + suffix;
    };
    QString head = name;
    QString suffix;
    const auto m = suffixRe.match(name);
    // An existing " (n)" ending is kept whole when the name is cut. Because the match must not
    // start at 0, a name that is only " (3)" stays a plain head.
    if (m.hasMatch() && m.capturedStart() > 0) {
        head = name.left(m.capturedStart());
        suffix = m.captured(0);
    }
    QString candidate = fit(head, suffix);
    auto isTaken = [&taken](const QString &n) {
        // Spreadsheet programs keep the name "History" for themselves.
        if (n.compare(QStringLiteral("History"), Qt::CaseInsensitive) == 0)
            return true;
        for (const QString &t : taken)
            if (t.compare(n, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // A clash, compared without case, tries " (2)", " (3)" and so on after the whole name. For
    // example, "Data" becomes "Data (2)", and a taken "Report (2)" becomes "Report (2) (2)". After
    // 99999 tries the last candidate is returned.
    for (int k = 2; isTaken(candidate) && k < 100000; ++k)
        candidate = fit(head + suffix, QStringLiteral(" (%1)").arg(k));
    return candidate;
}

std::optional<CellNumber> cellNumber(const QString &text, QChar decimalSeparator)
{
    // A text that the general form of its value gives back exactly is a number with no decimal
    // format (-1). Anything else is tried as a fixed figure: "2.50" counts only if the two-decimal
    // form of its value is "2.50" again.
    const auto v = numtext::parseReal(text, decimalSeparator);
    if (!v)
        return std::nullopt;
    if (numtext::formatGeneral(*v, decimalSeparator) == text)
        return CellNumber{*v, -1};
    // A figure with a fixed count of decimals reads as a number only when
    // the fixed form of its value gives it back: no leading 0, no "+", no
    // blanks, no "-0,00", no digit a double cannot keep.
    const int decimals = plainFigureDecimals(text, decimalSeparator);
    if (decimals < 0 || numtext::formatFixed(*v, decimals, decimalSeparator) != text)
        return std::nullopt;
    return CellNumber{*v, decimals};
}

QString exportWorkbookPath(const QString &programDir, const QString &name)
{
    // A blank name, or one that starts with '.', gets "Export" put in front of it. For example,
    // ".x" becomes "Export.x".
    QString stem = name.trimmed();
    if (stem.isEmpty() || stem.startsWith(QLatin1Char('.')))
        stem.prepend(QStringLiteral("Export"));
    return freshFilePath(programPath(programDir, QStringLiteral("Export")), stem, QStringLiteral(".xlsx"));
}

Result<QString> writeExportWorkbook(const Workbook &wb, const QString &programDir, const QString &name)
{
    const QString path = exportWorkbookPath(programDir, name);
    // An empty path means that no free file name was found in the Export folder.
    if (path.isEmpty())
        return fail(QStringLiteral("%1: no free file name in the folder Export").arg(name));
    if (Status saved = wb.save(path); !saved)
        return saved.failure();
    return path;
}
