/*
 * Holds the database wizard's key filters and the checks of its identity, parameters and
 * record-grid pages, all over plain strings, each returning a Status, a result struct or a message
 * built from numbered shell texts and the vocabulary's words. Every check stops at the first
 * refused value and names it through failAt (for the grid, also its row and column), so the window
 * can show the message and focus that field. recordGridColumns is the one map from task type to
 * grid columns, and the limits, the checks and the reading all go through it, so they agree on
 * which cell holds what. readRecordGrid falls back to zero on text it cannot parse, so it is meant
 * to run after checkRecordGrid has passed.
 */
#include "dbsi/wizardchecks.h"

#include "dbsi/dbsifile.h"
#include "dbsi/dbsinames.h"
#include "frame/paths.h"
#include "frame/storabletext.h"
#include "kit/fieldkeyrule.h"
#include "kit/numtext.h"

#include <cmath>

static const QChar kQuote = QLatin1Char('"');

// The field's text, selection and caret go into a FieldKeyState and its typed() applies the key,
// so every filter below judges the text the key would leave.
QString wouldBeText(const QString &text, int selectionStart, int selectionLength, int caret, QChar ch)
{
    return FieldKeyState{text, selectionStart, selectionLength, caret}.typed(ch).text;
}

static bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Codes become parts of file names, so only '0' to '9' pass; digits of other scripts fail
// isAsciiDigit.
bool codeKeyAccepted(QChar ch)
{
    return ch.unicode() == kBackspace || isAsciiDigit(ch);
}

// Backspace always passes, even when it would empty the field. A digit passes only when the whole
// would-be text is digits and its value is at most 1000: "100" plus '0' gives "1000" and passes,
// "100" plus '1' gives "1001" and is refused.
bool recordCountKeyAccepted(const QString &wouldBe, QChar ch)
{
    if (ch.unicode() == kBackspace)
        return true;
    if (!isAsciiDigit(ch) || !isDigitsOnly(wouldBe, -1))
        return false;
    const auto n = numtext::parseInt(wouldBe);
    return n && *n <= kMaxRecordCount;
}

bool thresholdKeyAccepted(const QString &wouldBe, QChar ch, QChar separator)
{
    if (ch.unicode() == kBackspace)
        return true;
    // Control characters other than Backspace are refused, and so is '-', so a negative ratio can
    // never be typed.
    if (ch.unicode() < 32 || ch == QLatin1Char('-'))
        return false;
    const auto x = numtext::parseReal(wouldBe, separator);
    if (!x)
        return false;
    // The value must equal itself rounded to thousandths. "1,234" passes, but "1,2345" is off by
    // 0.0005, well above 1e-10, and is refused.
    if (std::fabs(*x - std::round(*x * 1000.0) / 1000.0) > 1e-10)
        return false;
    return *x <= 100.0;
}

// The task type and the kind are written as plain numbers ahead of the underscore: (3, 1, "042")
// gives "31_042".
QString dbsiCipherOf(int taskType, int dbsiKind, const QString &code)
{
    return QString::number(taskType) + QString::number(dbsiKind) + QLatin1Char('_') + code;
}

// A length of -1 skips the length test. Empty text is refused whatever the length: ("12", 3) and
// ("", -1) both give false.
bool isDigitsOnly(const QString &text, int length)
{
    if (length >= 0 && text.size() != length)
        return false;
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!isAsciiDigit(c))
            return false;
    return true;
}

// Each folder name is tested against the mask built from the cipher, and the loop stops at the
// first match.
bool cipherFileExists(const QStringList &names, const QString &cipher)
{
    const QString mask = cipher + QStringLiteral("_dbsi_???.dat");
    for (const QString &n : names)
        if (maskMatches(mask, n))
            return true;
    return false;
}

bool supplementFileExists(const QStringList &names, const QString &supplementCipher)
{
    // The same search as for a database file, with the supplement's own mask.
    const QString mask = supplementCipher + QStringLiteral("#_???.dat");
    for (const QString &n : names)
        if (maskMatches(mask, n))
            return true;
    return false;
}

// The code is checked first, the name only when the main file is written, and the supplement
// fields only for a new database that writes a supplement. An empty name gets its own message
// before its storability is checked. Each message ends with the vocabulary's abbreviation, and
// reaching the end returns an empty Status.
Status checkIdentityFields(const IdentityInput &in, const ShellTables &s, const WizardVocabulary &v)
{
    const QString abbr = QLatin1Char(' ') + v.ModeGroupAbbrev + QLatin1Char('.');
    // The codes become parts of file names: digits only, whatever was loaded.
    if (!isDigitsOnly(in.code, 3))
        return failAt(DatabaseWizardField::Code, s.text(400) + abbr);
    if (in.writeMainFile) {
        if (in.name.isEmpty())
            return failAt(DatabaseWizardField::Name, s.text(72) + abbr);
        if (Status st = checkStorableText(in.name, s, DatabaseWizardField::Name); !st)
            return st;
    }
    if (in.newDatabase && in.writeSupplement) {
        if (!isDigitsOnly(in.supplementCode, 2))
            return failAt(DatabaseWizardField::SupplementCode, s.text(401) + abbr);
        if (in.supplementName.isEmpty())
            return failAt(DatabaseWizardField::SupplementName, s.text(74) + abbr);
        if (Status st = checkStorableText(in.supplementName, s, DatabaseWizardField::SupplementName); !st)
            return st;
    }
    return {};
}

Status checkCipherUnique(const IdentityInput &in, const ShellTables &s, const WizardVocabulary &v)
{
    // Outside new mode, or without a main file to write, nothing is created, so there is nothing
    // to collide with.
    if (!in.writeMainFile || !in.newDatabase)
        return {};
    // A match on disk or among the listed ciphers makes it taken. The loop keeps running after a
    // hit, but the result cannot change back.
    bool taken = cipherFileExists(in.dbsiFolderNames, in.cipher);
    for (const QString &c : in.listedCiphers)
        taken = taken || c == in.cipher;
    if (!taken)
        return {};
    return failAt(DatabaseWizardField::Code, s.text(917) + QLatin1Char(' ') + v.ModeGroupAbbrev + QLatin1Char(' ')
                                                    + s.text(803) + QStringLiteral(". ") + s.text(973) + QLatin1Char(' ')
                                                    + v.ModeGroupAbbrev + QLatin1Char('.'));
}

QString missingParentMessage(const ShellTables &s, const WizardVocabulary &v, const QString &cipher)
{
    return s.text(610) + QLatin1Char(' ') + v.ModeGroupAbbrev + QLatin1Char(' ') + s.text(805) + QLatin1Char(' ') + kQuote
           + cipher + kQuote + QStringLiteral(", ") + s.text(969) + QStringLiteral(". ") + s.text(682) + QLatin1Char(' ')
           + v.ModeGroupAbbrev + QLatin1Char('.');
}

QString supplementNameMismatchMessage(const ShellTables &s, const WizardVocabulary &v, const QString &fileName,
                                      const QString &headerCipher, const QString &headerCode,
                                      const QString &languageSuffix)
{
    // The expected name is rebuilt from the header's cipher and code with the language suffix, so
    // the message can show the name the file should have.
    return misnamedFileMessage(s, 476, fileName, s.text(926) + QLatin1Char(' ') + v.ModeGroupAbbrev, 663,
                               supplementFileName(supplementCipher(headerCipher, headerCode), languageSuffix));
}

QString supplementTakenMessage(const ShellTables &s, const WizardVocabulary &v)
{
    return s.text(919) + QLatin1Char(' ') + v.ModeGroupAbbrev + QLatin1Char(' ') + s.text(802) + QStringLiteral(". ")
           + s.text(972) + QLatin1Char('.');
}

// Checks run in a fixed order: money unit, time unit (if shown), count (if shown), threshold (if
// shown). The first failure returns, and whatever was read before it stays set in the result.
ParametersResult checkParameters(const ParametersInput &in, const ShellTables &s, const WizardVocabulary &v)
{
    ParametersResult r;
    if (Status st = checkStorableText(in.moneyUnit, s, DatabaseWizardField::MoneyUnit); !st) {
        r.check = st;
        return r;
    }
    if (in.timeShown) {
        if (Status st = checkStorableText(in.timeUnit, s, DatabaseWizardField::TimeUnit); !st) {
            r.check = st;
            return r;
        }
    }
    if (in.countShown) {
        const auto m = numtext::parseInt(in.countText);
        if (!m) {
            // Text that does not parse gets an empty message, while a parsed value out of range
            // gets its own text.
            r.check = failAt(DatabaseWizardField::RecordCount, QString());
            return r;
        }
        if (*m < 1) {
            r.check = failAt(DatabaseWizardField::RecordCount,
                                        s.text(431) + QLatin1Char(' ') + v.SourceShortName + QLatin1Char('.'));
            return r;
        }
        if (*m > kMaxRecordCount) {
            r.check = failAt(DatabaseWizardField::RecordCount,
                                        s.text(822) + QLatin1Char(' ') + v.SourceShortName + QStringLiteral(" (> 1000)."));
            return r;
        }
        r.recordCount = *m;
        r.countRead = true;
    }
    if (in.thresholdShown) {
        const auto x = numtext::parseReal(in.thresholdText, in.separator);
        if (!x) {
            r.check = failAt(DatabaseWizardField::Threshold, QString());
            return r;
        }
        // The value and thresholdRead are set before the range tests, so a refused threshold still
        // comes back with its value.
        r.threshold = *x;
        r.thresholdRead = true;
        // With incomeKind 1 the ratio must exceed 1 by more than the tolerance: 1 is refused and
        // 1,001 passes. Any other kind only needs a value above 1e-8, so 0 is refused.
        if (in.incomeKind == 1 && *x < 1.0 + kWizardTolerance) {
            r.check = failAt(DatabaseWizardField::Threshold, s.text(410) + QStringLiteral(" (<= 1)."));
            return r;
        }
        if (in.incomeKind != 1 && *x < kWizardTolerance) {
            r.check = failAt(DatabaseWizardField::Threshold, s.text(433) + QLatin1Char('.'));
            return r;
        }
    }
    return r;
}

// Column 0 is the type number and the description stays at column 1 for every type. Type 3 has no
// cost or income but two counts. Types 4 and 7 put count1 between income and stock. Every other
// type has no counts. count is one past the mark: type 4 has 8 columns.
RecordGridColumns recordGridColumns(int taskType)
{
    RecordGridColumns c;
    switch (taskType) {
    case 3: c.count1 = 2; c.count2 = 3; c.stock = 4; c.mark = 5; c.count = 6; break;
    case 4: c.cost = 2; c.income = 3; c.count1 = 4; c.stock = 5; c.mark = 6; c.count = 7; break;
    case 7: c.cost = 2; c.income = 3; c.count1 = 4; c.stock = 5; c.mark = 6; c.count = 7; break;
    default: c.cost = 2; c.income = 3; c.stock = 4; c.mark = 5; c.count = 6; break;
    }
    return c;
}

// -1 refuses all typing: the mark column, columns the type lacks, and the stock column unless
// dbsiKind is 1. Count widths fit the ranges checkRecordGrid allows (one digit for 1..5 in type 3,
// two digits for up to 10 otherwise), and four stock digits fit kMaxStock.
int recordGridLimit(int taskType, int dbsiKind, int column)
{
    const RecordGridColumns c = recordGridColumns(taskType);
    if (column == c.description)
        return 50;
    if (column == c.cost || column == c.income)
        return 10;
    if (column == c.count1 || column == c.count2)
        return taskType == 3 ? 1 : 2;
    if (column == c.stock)
        return dbsiKind == 1 ? 4 : -1;
    return -1;
}

FieldTextForm databaseGridForm(int column, const FieldTextForm &number)
{
    // A default RecordGridColumns is enough here, since every task type keeps the description at
    // column 1.
    if (column == RecordGridColumns().description)
        return {};
    return number;
}

static QString cell(const QStringList &row, int col)
{
    // A short row or a column of -1 reads as an empty cell, so the emptiness checks refuse it.
    return col >= 0 && col < row.size() ? row[col] : QString();
}

static bool isEmptyCell(const QString &t) { return trimmedText(t).isEmpty(); }

// A row's description as the record keeps it.
static QString keptDescription(const QStringList &row, const RecordGridColumns &c)
{
    // The check and readRecordGrid cut the description the same way, so the text that is checked
    // is the text that gets kept.
    return slotCellText(cell(row, c.description), kDbsiDescriptionChars);
}

Status checkRecordGrid(const RecordGridInput &in, const ShellTables &s, const WizardVocabulary &v)
{
    const RecordGridColumns c = recordGridColumns(in.taskType);
    const QString dot = QStringLiteral(".");
    // The tail shared by the cost messages: the vocabulary's words, a quoted ellipsis and shell
    // text 33.
    const QString costTail = QLatin1Char(' ') + v.ModeGroupWord1 + QLatin1Char(' ') + v.SourceShortName
                             + QStringLiteral(" ...\" ") + s.text(33) + dot;
    // The row and the column whose value is refused.
    auto fail = [&](int r, int col, const QString &m) { return failAt(DatabaseWizardField::Grid, m, r, col); };
    // Builds the threshold message, showing the ratio in the user's decimal separator.
    auto threshold = [&](int n) {
        return s.text(n) + QLatin1Char(' ') + v.SourceShortName + QLatin1Char(' ') + s.text(238) + QStringLiteral(" (=")
               + numtext::formatGeneral(in.threshold, in.separator) + QStringLiteral(").");
    };
    for (int r = 0; r < in.rows.size(); ++r) {
        const QStringList &row = in.rows[r];
        const QString description = keptDescription(row, c);
        if (description.isEmpty())
            return fail(r, c.description, s.text(626) + dot);
        if (!storableText(description))
            return fail(r, c.description, s.text(kTextUnstorableCharacters) + dot);
        // Stays 0 for type 3, which has no cost column; it is read again by the income comparison
        // of the other types.
        double cost = 0;
        if (c.cost >= 0) {
            const QString t = cell(row, c.cost);
            if (isEmptyCell(t))
                return fail(r, c.cost, s.text(630) + costTail);
            const auto x = numtext::parseReal(t, in.separator);
            if (!x)
                return fail(r, c.cost, s.text(499) + costTail);
            if (*x < kWizardTolerance)
                return fail(r, c.cost, s.text(444) + costTail);
            cost = *x;
        }
        if (in.taskType == 3) {
            const QString p = cell(row, c.count1);
            if (isEmptyCell(p))
                return fail(r, c.count1, s.text(634) + dot);
            const auto pn = numtext::parseInt(p);
            if (!pn)
                return fail(r, c.count1, s.text(503) + dot);
            if (*pn < 1 || *pn > 5)
                return fail(r, c.count1, s.text(425) + dot);
            const QString q = cell(row, c.count2);
            if (isEmptyCell(q))
                return fail(r, c.count2, s.text(633) + dot);
            const auto qn = numtext::parseInt(q);
            if (!qn)
                return fail(r, c.count2, s.text(502) + dot);
            if (*qn < 1 || *qn > 5)
                return fail(r, c.count2, s.text(424) + dot);
        } else if (in.taskType == 4) {
            const QString t = cell(row, c.income);
            if (isEmptyCell(t))
                return fail(r, c.income, s.text(631) + dot);
            const auto x = numtext::parseReal(t, in.separator);
            if (!x)
                return fail(r, c.income, s.text(500) + dot);
            if (*x < -kWizardTolerance)
                return fail(r, c.income, s.text(453) + dot);
            const QString n = cell(row, c.count1);
            if (isEmptyCell(n))
                return fail(r, c.count1, s.text(632) + dot);
            const auto k = numtext::parseInt(n);
            if (!k)
                return fail(r, c.count1, s.text(501) + dot);
            if (*k < 1 || *k > 10)
                return fail(r, c.count1, s.text(423) + dot);
        } else {
            // absolute only chooses between two message texts; the test itself is the same either
            // way.
            const bool absolute = in.taskType != 7 && in.incomeKind == 1;
            const QString t = cell(row, c.income);
            if (isEmptyCell(t))
                return fail(r, c.income, s.text(absolute ? 623 : 625) + dot);
            const auto x = numtext::parseReal(t, in.separator);
            if (!x)
                return fail(r, c.income, s.text(absolute ? 493 : 495) + dot);
            // Income must exceed cost times the ratio, less the tolerance. With cost 10 and ratio
            // 1,2: 12 passes, 11,99 is refused.
            if (cost * in.threshold - kWizardTolerance >= *x)
                return fail(r, c.income, threshold(absolute ? 831 : 832));
            if (in.taskType == 7) {
                const QString n = cell(row, c.count1);
                if (isEmptyCell(n))
                    return fail(r, c.count1, s.text(638) + dot);
                const auto k = numtext::parseInt(n);
                if (!k)
                    return fail(r, c.count1, s.text(507) + dot);
                // Type 7 allows 0 or 2..10 points and refuses 1. A row with 0 is what
                // hasRecordWithoutTable reports.
                if (*k < 0 || *k == 1 || *k > 10)
                    return fail(r, c.count1, s.text(428) + dot);
            }
        }
        // Stock is checked only when dbsiKind is 1; otherwise that column holds an absence mark,
        // which needs no check.
        if (in.dbsiKind == 1) {
            const QString t = cell(row, c.stock);
            if (isEmptyCell(t))
                return fail(r, c.stock, s.text(636) + dot);
            const auto k = numtext::parseInt(t);
            if (!k)
                return fail(r, c.stock, s.text(505) + dot);
            if (*k < 0)
                return fail(r, c.stock, s.text(454) + dot);
            // The file holds at most 9999 per type: a larger stock read in is refused.
            if (*k > kMaxStock)
                return fail(r, c.stock, s.text(953) + QLatin1Char(' ') + v.SourceShortName + QStringLiteral(" (<10000)."));
        }
    }
    // Runs only after every row passes. A grid with every row marked for deletion is refused, and
    // so is an empty grid, since allMarked starts true.
    bool allMarked = true;
    for (const QStringList &row : in.rows)
        allMarked = allMarked && !isEmptyCell(cell(row, c.mark));
    if (allMarked)
        return failAt(DatabaseWizardField::Grid, s.text(48) + QStringLiteral(". ")
                                                        + s.text(in.taskType == 4 ? 842 : 841) + QLatin1Char(' ')
                                                        + v.SourceShortName + QStringLiteral(" (") + s.text(323)
                                                        + QStringLiteral(")."));
    return {};
}

bool hasRecordWithoutTable(const RecordGridInput &in)
{
    // Only type 7 has table points. Cells that do not parse are skipped here, not refused.
    if (in.taskType != 7)
        return false;
    const RecordGridColumns c = recordGridColumns(7);
    for (const QStringList &row : in.rows) {
        const auto k = numtext::parseInt(cell(row, c.count1));
        if (k && *k == 0)
            return true;
    }
    return false;
}

QString recordWithoutTableNotice(const ShellTables &s, const WizardVocabulary &v)
{
    return s.text(181) + QLatin1Char(' ') + v.SourceShortName + QLatin1Char(' ') + s.text(46) + QStringLiteral(". ")
           + s.text(813) + QLatin1Char(' ') + v.SourceShortName + QLatin1Char(' ') + s.text(30) + QLatin1Char('.');
}

// Column indices follow recordGridColumns. A value that fails to parse, or whose column the type
// lacks, is left at 0.
QList<RecordRowValues> readRecordGrid(const RecordGridInput &in)
{
    const RecordGridColumns c = recordGridColumns(in.taskType);
    QList<RecordRowValues> out;
    out.reserve(in.rows.size());
    for (const QStringList &row : in.rows) {
        RecordRowValues v;
        v.description = keptDescription(row, c);
        if (c.cost >= 0)
            v.cost = numtext::parseReal(cell(row, c.cost), in.separator).value_or(0);
        if (c.income >= 0)
            v.income = numtext::parseReal(cell(row, c.income), in.separator).value_or(0);
        if (c.count1 >= 0)
            v.count1 = numtext::parseInt(cell(row, c.count1)).value_or(0);
        if (c.count2 >= 0)
            v.count2 = numtext::parseInt(cell(row, c.count2)).value_or(0);
        // With dbsiKind 1 the stock column holds a number. Otherwise any non-blank text there
        // marks the type absent.
        if (in.dbsiKind == 1)
            v.stock = numtext::parseInt(cell(row, c.stock)).value_or(0);
        else
            v.absent = !isEmptyCell(cell(row, c.stock));
        const QString mark = trimmedText(cell(row, c.mark));
        v.deleteMark = mark.left(1);
        out.push_back(v);
    }
    return out;
}
