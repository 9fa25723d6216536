/*
 * Builds spreadsheet workbooks from a database: a passport sheet of header fields, a record sheet
 * whose columns depend on TaskType, and sub-list sheets for types 3, 4 and 7. Type 4 databases
 * also get one supplement workbook per supplement file. ExportTexts gathers the shell texts,
 * mode-group words and units once, so every label is built the same way. SheetBuilder sizes a
 * block of empty cells before it is filled. ExportDbsiToWorkbook reads the file, then builds and
 * writes each workbook, collecting the written paths and stopping at the first failure.
 */
#include "dbsi/dbsiexport.h"

#include "dbsi/dbsinames.h"
#include "frame/localization.h"
#include "frame/paths.h"
#include "frame/texttrim.h"
#include "kit/numtext.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Joins the parts of every composed label.
const QString kSp = QStringLiteral(" ");

QString intText(qint64 v) { return numtext::formatInt(v); }

// The words the labels use: those of the database's stored mode. A mode
// below 1 counts as group 1, one above 12 as group 5.
ModeGroupWords storedModeWords(qint32 mode, const ShellTables &shell)
{
    // The clamp keeps the lookup inside 1..12 whatever mode the file stored.
    return modeGroupWords(std::clamp<qint32>(mode, 1, 12), shell);
}

// A sheet filled cell by cell into a block of fixed size.
struct SheetBuilder {
    WorkbookSheet &sheet;
    int rows;
    int cols;

    // Replaces any earlier cells with r rows of c empty texts. set() writes by index, so every row
    // and column a caller writes must lie inside this block.
    SheetBuilder(WorkbookSheet &s, int r, int c) : sheet(s), rows(r), cols(c)
    {
        sheet.cells = CellBlock(r, QStringList(c));
    }
    void set(int row, int col, const QString &text) { sheet.cells[row][col] = text; }
    // Bold and wrapped headers in row 1 with its height, and each column's width.
    void headers(const QStringList &titles, const QList<double> &widths, double headerHeight)
    {
        for (int c = 0; c < titles.size(); ++c)
            set(0, c, titles[c]);
        CellFormat f;
        f.bold = true;
        f.wrap = true;
        // Bold and wrap cover all cols of row 0, including columns that have no title.
        sheet.format({0, 0, 0, cols - 1}, f);
        sheet.setRowHeight(0, headerHeight);
        for (int c = 0; c < widths.size(); ++c)
            sheet.setColumnWidth(c, widths[c]);
    }
};

// The cells of a column below its header stay texts: sub-record numbers and
// kind cells whose blanks ("1", " 2", "  3") show as steps only as texts.
void textColumn(WorkbookSheet &sheet, int col)
{
    // A sheet with only its header row has no range below it, and that range would run from row 1
    // up to row 0.
    if (sheet.cells.size() > 1)
        sheet.format({1, col, int(sheet.cells.size()) - 1, col}, CellFormat::makeText());
}

// The sub-record number k + 1 after k blanks, at most maxBlanks of them.
QString subNumber(int k, int maxBlanks)
{
    // subNumber(2, 4) gives "  3"; subNumber(6, 4) gives "    7", since the blanks stop at four.
    return QString(std::min(k, maxBlanks), QLatin1Char(' ')) + intText(k + 1);
}

// Holds the shell by reference, so the shell must outlive it. The group words and the money and
// time units come from the database header.
struct ExportTexts {
    const ShellTables &shell;
    ModeGroupWords w;
    QString money;
    QString time;

    QString t(int n) const { return shell.text(n); }
    // The shell text is trimmed before the short source name is joined on.
    QString numberHeader() const { return trimmedText(t(904)) + kSp + w.SourceShortName; }
    QString descriptionHeader() const { return trimmedText(t(590)) + kSp + w.SourceShortName; }
    QString costHeader() const
    {
        return t(880) + kSp + w.ModeGroupWord1 + kSp + w.SourceShortName + QStringLiteral(" (") + money + QLatin1Char(')');
    }
    QString stockHeader(bool limited) const
    {
        // A limited database (DbsiKind 1) titles a count column. Otherwise a different text marked
        // "(*)" is used, because the cell then holds the record's absence mark.
        return limited ? t(953) + kSp + w.SourceShortName : t(697) + kSp + w.SourceShortName + QStringLiteral(" (*)");
    }
    QString perTime() const { return QStringLiteral(" (") + money + QLatin1Char('/') + time + QLatin1Char(')'); }
    QString listName(const QString &suffix = QString()) const { return t(648) + kSp + w.SourceShortName + suffix; }
};

// The common distribution kind of TaskType 2 and 5: the one kind all records
// share, "0" when they are mixed or there are none.
QString commonDistributionKind(const DbsiDatabase &db)
{
    // Slots 1..5 count each kind; slot 0 stays unused, and kinds outside 1..5 are ignored. Kinds
    // {5, 5, 5} give "5", {2, 5} give "0", and no distributions give "0".
    int counts[6] = {0, 0, 0, 0, 0, 0};
    for (const DbsiDistribution &d : db.Distributions)
        if (d.Kind >= 1 && d.Kind <= 5)
            ++counts[d.Kind];
    int kind = 0, used = 0;
    for (int k = 1; k <= 5; ++k)
        if (counts[k] > 0) {
            kind = k;
            ++used;
        }
    return used == 1 ? intText(kind) : QStringLiteral("0");
}

void passportSheet(WorkbookSheet &sheet, const DbsiDatabase &db, const ExportTexts &x, QChar sep)
{
    const DbsiHeader &h = db.Header;
    const int type = h.TaskType;
    // Passport rows by type: 12 for type 1, 11 for types 3 and 4, and 13 for the rest (2, 5, 6,
    // 7).
    const int n = type == 1 ? 12 : (type == 3 || type == 4) ? 11 : 13;
    SheetBuilder b(sheet, n, 2);
    auto t = [&x](int k) { return x.t(k); };
    const QString abbrev = x.w.ModeGroupAbbrev;
    const QString ssn = x.w.SourceShortName;
    const int L = h.LocalizationMode;
    b.set(0, 0, t(783));
    b.set(0, 1, modeCodeOf(L));
    b.set(1, 0, t(771));
    // A negative text number means the mode has no text, and the cell stays empty.
    b.set(1, 1, modeTextNumber(L) >= 0 ? t(modeTextNumber(L)) : QString());
    b.set(2, 0, t(977) + kSp + x.w.ModeGroupName + QStringLiteral(" (") + abbrev + QStringLiteral(") = <A><B>_<C>, где:"));
    // The cipher is the type, the kind, "_" and the code, cut to six characters. Type 2, kind 1
    // and code "001" give "21_001".
    b.set(2, 1, (intText(type) + intText(h.DbsiKind) + QLatin1Char('_') + h.Code).left(6));
    b.set(3, 0, QStringLiteral("  A - ") + t(909));
    b.set(3, 1, intText(type));
    b.set(4, 0, QStringLiteral("  B - ") + trimmedText(t(903)) + kSp + abbrev + QStringLiteral(" (") + t(3) + QLatin1Char(')'));
    // Any non-zero kind shows as "1" here, while the cipher above writes the kind's own digits.
    b.set(4, 1, h.DbsiKind != 0 ? QStringLiteral("1") : QStringLiteral("0"));
    b.set(5, 0, QStringLiteral("  C - ") + trimmedText(t(292)) + kSp + abbrev);
    b.set(5, 1, h.Code);
    b.set(6, 0, t(385) + kSp + abbrev);
    b.set(6, 1, h.Name);

    // The threshold ratio is formatted once, with the chosen decimal separator, for the types that
    // show it.
    const QString real = numtext::formatGeneral(h.ThresholdRatio, sep);
    const QString count = intText(h.RecordCount);
    const QString created = t(168) + kSp + abbrev;
    const QString threshold = t(679) + QStringLiteral(" 1 ") + ssn + kSp + t(238);
    // Rows 0..6 are the same for every type; from row 7 on, the rows follow the type.
    switch (type) {
    case 1:
        b.set(7, 0, t(196)); b.set(7, 1, h.MoneyUnit);
        b.set(8, 0, t(195)); b.set(8, 1, QStringLiteral("-"));
        b.set(9, 0, trimmedText(t(958)) + kSp + ssn); b.set(9, 1, count);
        b.set(10, 0, t(678) + kSp + x.w.ModeGroupWord1 + kSp + ssn + kSp + t(238)); b.set(10, 1, real);
        b.set(11, 0, created); b.set(11, 1, h.CreationDate);
        break;
    case 2:
    case 5:
        b.set(7, 0, t(196)); b.set(7, 1, h.MoneyUnit);
        b.set(8, 0, t(195)); b.set(8, 1, h.TimeUnit);
        b.set(9, 0, t(888) + kSp + ssn); b.set(9, 1, count);
        // For types 2 and 5, row 10 shows the one distribution kind the records share, or "0".
        b.set(10, 0, t(772) + kSp + ssn + QStringLiteral(": ") + t(1004));
        b.set(10, 1, commonDistributionKind(db));
        if (type == 2) {
            b.set(11, 0, created); b.set(11, 1, h.CreationDate);
        } else {
            b.set(11, 0, threshold); b.set(11, 1, real);
            b.set(12, 0, created); b.set(12, 1, h.CreationDate);
        }
        break;
    case 3:
    case 4:
        b.set(7, 0, t(196)); b.set(7, 1, h.MoneyUnit);
        b.set(8, 0, t(195)); b.set(8, 1, h.TimeUnit);
        b.set(9, 0, trimmedText(t(958)) + kSp + ssn); b.set(9, 1, count);
        b.set(10, 0, created); b.set(10, 1, h.CreationDate);
        break;
    // Covers types 6 and 7 and any other type; row 7 shows "1" only for type 7.
    default: // 6, 7
        b.set(7, 0, kSp + t(709)); b.set(7, 1, type == 7 ? QStringLiteral("1") : QStringLiteral("0"));
        b.set(8, 0, t(196)); b.set(8, 1, h.MoneyUnit);
        b.set(9, 0, t(195)); b.set(9, 1, h.TimeUnit);
        b.set(10, 0, trimmedText(t(958)) + kSp + ssn); b.set(10, 1, count);
        b.set(11, 0, threshold); b.set(11, 1, real);
        b.set(12, 0, created); b.set(12, 1, h.CreationDate);
        break;
    }
    // Labels are left-aligned, values are bold and left-aligned, and the mode text in (1, 1)
    // wraps.
    CellFormat left = CellFormat::makeLeft();
    sheet.format({0, 0, n - 1, 0}, left);
    sheet.setColumnWidth(0, 68);
    if (type == 2 || type == 5)
        sheet.format(CellRange::cell(10, 0), CellFormat::makeWrap());
    CellFormat boldLeft = left;
    boldLeft.bold = true;
    sheet.format({0, 1, n - 1, 1}, boldLeft);
    sheet.setColumnWidth(1, 70);
    sheet.format(CellRange::cell(1, 1), CellFormat::makeWrap());
    // The mode code, its text, the cipher, the code, the name, the units and
    // the date stay texts whatever they look like ("3.1" is a mode code).
    const int money = type == 6 || type == 7 ? 8 : 7;
    const int date = type == 2 ? 11 : n - 1;
    for (int row : {0, 1, 2, 5, 6, money, money + 1, date})
        sheet.format(CellRange::cell(row, 1), CellFormat::makeText());
    // Sheets are named after filling, from shell text 533 and the abbreviation.
    sheet.name = t(533) + kSp + abbrev;
}

void recordSheet(WorkbookSheet &sheet, const DbsiDatabase &db, const ExportTexts &x, QChar sep)
{
    const DbsiHeader &h = db.Header;
    const int type = h.TaskType;
    // Only DbsiKind 1 shows stock as an integer; any other kind shows the record's absence mark.
    const bool limited = h.DbsiKind == 1;
    const QString ssn = x.w.SourceShortName;
    auto real = [sep](double v) { return numtext::formatGeneral(v, sep); };
    auto stock = [limited](qint32 s, const QString &mark) { return limited ? intText(s) : mark; };
    const double stockWidth = limited ? 10.5 : 12.5;
    auto t = [&x](int k) { return x.t(k); };

    // Each branch sizes its block to the record count plus a header row, then writes one row per
    // record.
    switch (type) {
    case 1:
    case 6:
    case 7: {
        const int m = int(db.Records.size());
        // Type 7 adds a column, placed before the stock column, holding each record's count of
        // table points.
        const int cols = type == 7 ? 6 : 5;
        SheetBuilder b(sheet, m + 1, cols);
        QString incomeHeader;
        double incomeWidth = 17;
        if (type == 1) {
            incomeHeader = t(557) + kSp + x.w.ModeGroupWord1 + kSp + ssn + QStringLiteral(" (") + x.money + QLatin1Char(')');
        } else if (type == 6) {
            incomeHeader = t(575) + kSp + x.w.ModeGroupWord1 + kSp + ssn + x.perTime();
            incomeWidth = 20;
        } else {
            incomeHeader = t(575) + kSp + x.w.ModeGroupWord1 + kSp + ssn + kSp + t(44) + x.perTime();
            incomeWidth = 22.5;
        }
        QStringList titles{x.numberHeader(), x.descriptionHeader(), x.costHeader(), incomeHeader};
        QList<double> widths{5, 40, 11.5, incomeWidth};
        if (type == 7) {
            titles << t(965) + kSp + ssn + QStringLiteral("; 2) ") + t(773) + kSp + ssn;
            widths << 38.5;
        }
        titles << x.stockHeader(limited);
        widths << stockWidth;
        b.headers(titles, widths, type == 7 ? 66 : 55);
        for (int i = 0; i < m; ++i) {
            const DbsiRecord &r = db.Records[i];
            b.set(i + 1, 0, intText(i + 1));
            b.set(i + 1, 1, r.Description);
            b.set(i + 1, 2, real(r.Cost));
            b.set(i + 1, 3, real(r.Income));
            int c = 4;
            if (type == 7)
                b.set(i + 1, c++, intText(i < db.TablePoints.size() ? db.TablePoints[i].size() : 0));
            b.set(i + 1, c, stock(r.Stock, r.AbsenceMark));
        }
        break;
    }
    case 3: {
        const int m = int(db.Type3Records.size());
        SheetBuilder b(sheet, m + 1, 5);
        b.headers({x.numberHeader(), x.descriptionHeader(), t(942) + kSp + ssn, t(941) + kSp + ssn,
                   x.stockHeader(limited)},
                  {5, 40, 13, 15, stockWidth}, 55);
        for (int i = 0; i < m; ++i) {
            const DbsiType3Record &r = db.Type3Records[i];
            b.set(i + 1, 0, intText(i + 1));
            b.set(i + 1, 1, r.Description);
            // Counts of purchase and sale variants, 0 for a record past the end of its list.
            b.set(i + 1, 2, intText(i < db.PurchaseVariants.size() ? db.PurchaseVariants[i].size() : 0));
            b.set(i + 1, 3, intText(i < db.SaleVariants.size() ? db.SaleVariants[i].size() : 0));
            b.set(i + 1, 4, stock(r.Stock, r.AbsenceMark));
        }
        break;
    }
    case 4: {
        const int m = int(db.Type4Records.size());
        SheetBuilder b(sheet, m + 1, 6);
        b.headers({x.numberHeader(), x.descriptionHeader(), x.costHeader(),
                   t(915) + kSp + x.w.ModeGroupWord2 + kSp + ssn + x.perTime(), t(941) + kSp + ssn,
                   x.stockHeader(limited)},
                  {5, 40, 11.5, 18.5, 15, stockWidth}, 55);
        for (int i = 0; i < m; ++i) {
            const DbsiType4Record &r = db.Type4Records[i];
            b.set(i + 1, 0, intText(i + 1));
            b.set(i + 1, 1, r.Description);
            b.set(i + 1, 2, real(r.Cost));
            b.set(i + 1, 3, real(r.OwnershipIncome));
            b.set(i + 1, 4, intText(i < db.RevenueVariants.size() ? db.RevenueVariants[i].size() : 0));
            b.set(i + 1, 5, stock(r.Stock, r.AbsenceMark));
        }
        break;
    }
    // Types 2 and 5 (and any other type) use a 14-column block; type 5 drops the income column, so
    // its columns shift one to the left.
    default: { // 2, 5
        const int m = int(db.Records.size());
        const bool withIncome = type == 2;
        SheetBuilder b(sheet, m + 1, 14);
        QStringList titles{x.numberHeader(), x.descriptionHeader(), x.costHeader()};
        QList<double> widths{5, 35, 11.5};
        if (withIncome) {
            titles << t(915) + kSp + x.w.ModeGroupWord2 + kSp + ssn + x.perTime();
            widths << 18.5;
        }
        titles << x.stockHeader(limited) << t(772) + kSp + ssn + QStringLiteral(": ") + t(5);
        widths << (limited ? 11 : 12) << 22;
        if (withIncome)
            titles << QStringLiteral("1") + t(278) + kSp + x.w.ModeGroupWord1 + kSp + ssn + QStringLiteral(" (") + x.money
                          + QLatin1Char(')');
        else
            titles << QStringLiteral("1") + t(279) + QStringLiteral(" 1 ") + ssn + x.perTime();
        widths << 23;
        for (int p = 2; p <= 8; ++p) {
            titles << intText(p) + t(277);
            widths << 15;
        }
        b.headers(titles, widths, 67.5);
        for (int i = 0; i < m; ++i) {
            const DbsiRecord &r = db.Records[i];
            // A record with no distribution gets a default-built one, so its parameter cells are
            // still written.
            const DbsiDistribution d = i < db.Distributions.size() ? db.Distributions[i] : DbsiDistribution();
            int c = 0;
            b.set(i + 1, c++, intText(i + 1));
            b.set(i + 1, c++, r.Description);
            b.set(i + 1, c++, real(r.Cost));
            if (withIncome)
                b.set(i + 1, c++, real(r.Income));
            b.set(i + 1, c++, stock(r.Stock, r.AbsenceMark));
            if (d.Kind >= 1 && d.Kind <= 5) {
                // A kind equal to the one on the row above gets two leading blanks, so kinds 3, 3,
                // 5 show as "3", "  3", "5". textColumn keeps those blanks.
                const bool sameAsPrevious = i > 0 && i - 1 < db.Distributions.size()
                                            && db.Distributions[i - 1].Kind == d.Kind;
                b.set(i + 1, c, (sameAsPrevious ? QStringLiteral("  ") : QString()) + intText(d.Kind));
            }
            // The column advances even when the kind cell is left empty, so the parameters keep
            // their places.
            ++c;
            // The first parameter is always written, the second only for kinds 2 and up, and the
            // rest only for kind 5.
            b.set(i + 1, c++, real(d.Parameters[0]));
            if (d.Kind >= 2)
                b.set(i + 1, c, real(d.Parameters[1]));
            ++c;
            if (d.Kind == 5)
                for (int p = 2; p < kDistributionParameters; ++p)
                    b.set(i + 1, c + p - 2, real(d.Parameters[p]));
        }
        // The kind column is column 5 when there is an income column, column 4 when there is not.
        textColumn(sheet, withIncome ? 5 : 4);
        break;
    }
    }
    // Descriptions are texts ("1500" names a type here, it is no amount).
    if (sheet.cells.size() > 1)
        sheet.format({1, 1, int(sheet.cells.size()) - 1, 1}, CellFormat::makeText());
    // Types 3 and 4 get " (1)", since their sub-list sheets follow as " (2)" and " (3)".
    sheet.name = x.listName((type == 3 || type == 4) ? QStringLiteral(" (1)") : QString());
}

// One row per sub-record: the record number on the record's first row, the
// sub-record number with its blanks, then the values of fill().
template <typename Item, typename Fill>
void subListRows(SheetBuilder &b, const QList<QList<Item>> &lists, qsizetype recordCount, int maxBlanks, Fill fill)
{
    // Rows run on across records, starting below the header. They must match subListTotal, which
    // sized the block, and records past recordCount or past the lists are skipped.
    int row = 1;
    for (qsizetype i = 0; i < recordCount && i < lists.size(); ++i)
        for (int k = 0; k < lists[i].size(); ++k, ++row) {
            // The record number goes only on the record's first sub-record; a record with an empty
            // list gives no rows.
            if (k == 0)
                b.set(row, 0, intText(i + 1));
            b.set(row, 1, subNumber(k, maxBlanks));
            fill(row, lists[i][k]);
        }
    textColumn(b.sheet, 1);
}

template <typename Item>
int subListTotal(const QList<QList<Item>> &lists, qsizetype recordCount)
{
    // Uses the same bounds as subListRows, so the block has exactly as many rows as are filled.
    int total = 0;
    for (qsizetype i = 0; i < recordCount && i < lists.size(); ++i)
        total += int(lists[i].size());
    return total;
}

void subListSheets(Workbook &wb, const DbsiDatabase &db, const ExportTexts &x, QChar sep)
{
    auto real = [sep](double v) { return numtext::formatGeneral(v, sep); };
    auto t = [&x](int k) { return x.t(k); };
    const QString ssn = x.w.SourceShortName;
    // Only types 3, 4 and 7 add sheets here; the other types end after the record sheet.
    switch (db.Header.TaskType) {
    case 3: {
        const qsizetype m = db.Type3Records.size();
        WorkbookSheet &s3 = wb.addSheet(x.listName(QStringLiteral(" (2)")));
        SheetBuilder b3(s3, 1 + subListTotal(db.PurchaseVariants, m), 5);
        b3.headers({x.numberHeader(), t(50) + kSp + ssn, t(362) + kSp + ssn + kSp + t(39),
                    t(345) + kSp + ssn + kSp + t(39),
                    t(225) + kSp + x.w.ModeGroupWord1 + kSp + ssn + QStringLiteral(" (") + x.money + QLatin1Char(')')},
                   {5, 11, 13.5, 14.5, 11.5}, 55);
        // Purchase and sale sub-numbers take at most 4 leading blanks; revenue variants and table
        // points take at most 9.
        subListRows(b3, db.PurchaseVariants, m, 4, [&](int row, const PurchaseVariant &v) {
            b3.set(row, 2, intText(v.MinLot));
            // A maximum lot below 1 leaves its cell empty.
            b3.set(row, 3, v.MaxLot < 1 ? QString() : intText(v.MaxLot));
            b3.set(row, 4, real(v.UnitCost));
        });
        WorkbookSheet &s4 = wb.addSheet(x.listName(QStringLiteral(" (3)")));
        SheetBuilder b4(s4, 1 + subListTotal(db.SaleVariants, m), 4);
        b4.headers({x.numberHeader(), t(49) + kSp + ssn,
                    t(558) + kSp + ssn + QStringLiteral(" (") + t(787) + QStringLiteral(") (") + x.money + QLatin1Char(')'),
                    t(561) + kSp + ssn + QStringLiteral(" (1/") + x.time + QLatin1Char(')')},
                   {5, 11.5, 21, 22}, 55);
        subListRows(b4, db.SaleVariants, m, 4, [&](int row, const SaleVariant &v) {
            b4.set(row, 2, real(v.RetailPrice));
            b4.set(row, 3, real(v.RequestIntensity));
        });
        break;
    }
    case 4: {
        const qsizetype m = db.Type4Records.size();
        WorkbookSheet &s = wb.addSheet(x.listName(QStringLiteral(" (2)")));
        SheetBuilder b(s, 1 + subListTotal(db.RevenueVariants, m), 3);
        b.headers({x.numberHeader(), t(49) + kSp + ssn,
                   t(557) + kSp + x.w.ModeGroupWord1 + kSp + ssn + QStringLiteral(" (") + t(933) + QStringLiteral(") (")
                       + x.money + QLatin1Char(')')},
                  {5, 11.5, 20}, 55);
        subListRows(b, db.RevenueVariants, m, 9,
                    [&](int row, const RevenueVariant &v) { b.set(row, 2, real(v.SalePrice)); });
        break;
    }
    case 7: {
        const qsizetype m = db.Records.size();
        WorkbookSheet &s = wb.addSheet(t(893));
        SheetBuilder b(s, 1 + subListTotal(db.TablePoints, m), 4);
        b.headers({x.numberHeader(), t(520), t(228) + kSp + ssn + kSp + t(248) + QStringLiteral(" (") + x.time + QLatin1Char(')'),
                   t(232) + kSp + ssn + QStringLiteral("; 2) ") + t(773) + kSp + ssn},
                  {5, 10.5, 22.5, 35}, 66);
        subListRows(b, db.TablePoints, m, 9, [&](int row, const TablePoint &p) {
            b.set(row, 2, real(p.Argument));
            b.set(row, 3, real(p.Value));
        });
        break;
    }
    default:
        break;
    }
}

ExportTexts exportTexts(const DbsiDatabase &db, const ShellTables &shell)
{
    // The group words come from the stored mode, and the units from the header.
    return ExportTexts{shell, storedModeWords(db.Header.LocalizationMode, shell), db.Header.MoneyUnit,
                       db.Header.TimeUnit};
}

} // namespace

Workbook buildDbsiWorkbook(const DbsiDatabase &db, const ShellTables &shell, QChar separator)
{
    const ExportTexts x = exportTexts(db, shell);
    Workbook wb(separator);
    // Sheets are added in a fixed order: passport, records, then the sub-lists of the type.
    passportSheet(wb.addSheet(), db, x, separator);
    recordSheet(wb.addSheet(), db, x, separator);
    subListSheets(wb, db, x, separator);
    return wb;
}

Workbook buildDbsiSupplementWorkbook(const DbsiDatabase &db, const DbsiSupplement &sup, const ShellTables &shell,
                                     QChar separator)
{
    const ExportTexts x = exportTexts(db, shell);
    auto t = [&x](int k) { return x.t(k); };
    auto real = [separator](double v) { return numtext::formatGeneral(v, separator); };
    const QString abbrev = x.w.ModeGroupAbbrev;
    const QString ssn = x.w.SourceShortName;
    Workbook wb(separator);

    // The supplement's passport holds four label and value rows: cipher, supplement code, name and
    // date.
    WorkbookSheet &s1 = wb.addSheet(t(535));
    SheetBuilder b1(s1, 4, 2);
    b1.set(0, 0, t(979) + kSp + abbrev);
    b1.set(0, 1, sup.Header.Cipher);
    b1.set(1, 0, t(286) + kSp + abbrev + QStringLiteral(" (") + t(743) + QLatin1Char(')'));
    b1.set(1, 1, sup.Header.SupplementCode);
    b1.set(2, 0, t(386));
    b1.set(2, 1, sup.Header.Name);
    b1.set(3, 0, t(169));
    b1.set(3, 1, sup.Header.CreationDate);
    CellFormat left = CellFormat::makeLeft();
    s1.format({0, 0, 3, 0}, left);
    s1.setColumnWidth(0, 68);
    CellFormat boldLeft = left;
    boldLeft.bold = true;
    s1.format({0, 1, 3, 1}, boldLeft);
    s1.setColumnWidth(1, 70);
    s1.format(CellRange::cell(1, 1), CellFormat::makeWrap());
    // The whole value column stays text, so ciphers, codes and dates are kept as written.
    s1.format({0, 1, 3, 1}, CellFormat::makeText());

    const qsizetype m = db.Type4Records.size();
    WorkbookSheet &s2 = wb.addSheet(x.listName(QStringLiteral(" (1)")));
    // One row per revenue variant, showing how many sale-time points it holds.
    SheetBuilder b2(s2, 1 + subListTotal(db.RevenueVariants, m), 3);
    b2.headers({x.numberHeader(), t(49) + kSp + ssn, t(960) + kSp + ssn}, {5, 11.5, 27}, 55);
    subListRows(b2, db.RevenueVariants, m, 9,
                [&](int row, const RevenueVariant &v) { b2.set(row, 2, intText(v.PointCount)); });

    // Sale-time points: one row per point, by record, variant and point.
    int q = 0;
    // q counts the points of every variant within the same bounds as the loop that fills them, so
    // the block fits exactly.
    for (qsizetype i = 0; i < m && i < sup.SaleTimePoints.size(); ++i)
        for (const auto &points : sup.SaleTimePoints[i])
            q += int(points.size());
    WorkbookSheet &s3 = wb.addSheet(x.listName(QStringLiteral(" (2)")));
    SheetBuilder b3(s3, 1 + q, 5);
    b3.headers({x.numberHeader(), t(49) + kSp + ssn, t(520), t(229) + QStringLiteral(" (") + x.time + QLatin1Char(')'),
                t(235)},
               {5, 11.5, 10, 20, 15}, 55);
    int row = 1;
    for (qsizetype i = 0; i < m && i < sup.SaleTimePoints.size(); ++i) {
        // The record number goes on the record's first written row, even when its first variants
        // are empty. The variant number goes on the first point of each variant. For a record with
        // variants of 2 and 1 points, rows 1 to 3 read "1 | 1 | 1", " | | 2", " | 2 | 1".
        bool firstOfRecord = true;
        for (int v = 0; v < sup.SaleTimePoints[i].size(); ++v) {
            const QList<TablePoint> &points = sup.SaleTimePoints[i][v];
            for (int k = 0; k < points.size(); ++k, ++row) {
                if (firstOfRecord)
                    b3.set(row, 0, intText(i + 1));
                firstOfRecord = false;
                if (k == 0)
                    b3.set(row, 1, intText(v + 1));
                b3.set(row, 2, subNumber(k, 9));
                b3.set(row, 3, real(points[k].Argument));
                b3.set(row, 4, real(points[k].Value));
            }
        }
    }
    // The sub-numbers in column 2 keep their blanks as text.
    textColumn(s3, 2);
    return wb;
}

DbsiExport ExportDbsiToWorkbook(const QString &programDir, const QString &languageSuffix, const QString &fileStem,
                                const QString &chosenCipher, const ShellTables &shell, QChar separator)
{
    DbsiExport result;
    // On a failed read, the read's own failure is returned and no path is set.
    Result<DbsiDatabase> read = ReadDbsiFile(fileStem, shell);
    if (!read) {
        result.status = read.failure();
        return result;
    }
    DbsiDatabase db = std::move(read).value();
    // One failure text (shell text 643 and "...") is used both for a failed write and for a
    // supplement that cannot be read.
    const QString failed = shell.text(643) + QStringLiteral("...");
    // A successful write adds its path. A failed one sets the failure and returns false, the
    // caller returns at once, and the paths already written stay in the result.
    auto write = [&](const Workbook &wb, const QString &name) {
        const Result<QString> written = writeExportWorkbook(wb, programDir, name);
        if (!written) {
            result.status = fail(failed);
            return false;
        }
        result.paths << *written;
        return true;
    };
    const QString cipher = dbsiCipher(db.Header);
    // The main workbook is named "[cipher] name", with the name trimmed.
    if (!write(buildDbsiWorkbook(db, shell, separator),
               QStringLiteral("[%1] %2").arg(cipher, db.Header.Name.trimmed())))
        return result;
    // Supplement files are only looked for when the database is of type 4.
    if (db.Header.TaskType != 4)
        return result;
    const QString folder = dbsiFolder(programDir);
    // Supplements are found by chosenCipher and the language suffix. The last four characters of
    // each file name are dropped to get the stem the reader takes.
    for (const QString &file : findFiles(folder, supplementMask(chosenCipher, languageSuffix))) {
        const QString stem = QDir(folder).filePath(file.left(file.size() - 4));
        const Result<DbsiSupplement> sup = ReadDbsiSupplementFile(stem, db, shell);
        if (!sup) {
            result.status = fail(failed);
            return result;
        }
        if (!write(buildDbsiSupplementWorkbook(db, *sup, shell, separator),
                   QStringLiteral("[%1] %2").arg(file.left(kSupplementCipherChars), sup->Header.Name.trimmed())))
            return result;
    }
    return result;
}
