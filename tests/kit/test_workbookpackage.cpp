// Workbook packages are checked before the spreadsheet library reads them:
// hostile sizes, damaged directories and truncated XML parts are refused
// quickly, with the file named, and without unpacking beyond the ceiling.

#include "kit/workbook.h"
#include "kit/workbookpackage.h"
#include "kit/workbookreader.h"
#include "tests/support/rawimage.h"
#include "tests/support/testfolder.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

const QChar kComma = QLatin1Char(',');

QByteArray corpusFile(const char *name)
{
    QFile f(QStringLiteral(FUZZ_CORPUS_DIR "/workbook/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The peak resident memory of the process so far, in KiB.
long peakKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

QByteArray goodWorkbook(TestFolder &folder)
{
    Workbook wb(kComma);
    wb.addSheet().cells = {{QStringLiteral("Code"), QStringLiteral("1.5")}, {QStringLiteral("x")}};
    const QString path = folder.path(QStringLiteral("Export/good.xlsx"));
    EXPECT_TRUE(wb.save(path).ok());
    return folder.read(QStringLiteral("Export/good.xlsx"));
}

} // namespace

TEST(WorkbookPackage, RefusesTheFoundDamagedWorkbooksFastAndSmall)
{
    struct Case {
        const char *name;
        const char *reason;
    } cases[] = {
        // The directory claims a 3 GiB packed part in a file of 1,013 bytes.
        {"workbook_bigalloc_min.ods", "a part larger than the file"},
        // The sheet part ends right after "<row".
        {"workbook_overread_sheet_truncated_after_name.xlsx", "xl/worksheets/sheet1.xml is not complete XML"},
    };
    TestFolder folder;
    const long before = peakKiB();
    for (const Case &c : cases) {
        const QByteArray bytes = corpusFile(c.name);
        ASSERT_FALSE(bytes.isEmpty()) << c.name;
        const QString path = folder.path(QStringLiteral("Export/") + QLatin1String(c.name));
        folder.write(QStringLiteral("Export/") + QLatin1String(c.name), bytes);
        WorkbookReader reader(kComma);
        const QString message = reader.open(path).message();
        EXPECT_TRUE(message.startsWith(path + QStringLiteral(": the file is not a readable workbook"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.reason))) << message.toStdString();
        EXPECT_EQ(reader.sheetCount(), 0);
    }
    EXPECT_LT(peakKiB() - before, 16 * 1024);
}

TEST(WorkbookPackage, RefusesDamagedPackagesAndTakesGoodOnes)
{
    TestFolder folder;
    const RawImage good(goodWorkbook(folder));
    ASSERT_TRUE(checkWorkbookPackage(good).ok()) << checkWorkbookPackage(good).message().toStdString();

    const qsizetype end = good.data().lastIndexOf(QByteArray("PK\x05\x06", 4));
    ASSERT_EQ(end, good.size() - 22);
    const qsizetype dir = good.u32At(end + 16);
    const auto changed = [&](qsizetype at, quint32 v, int bytes = 4) {
        return bytes == 2 ? RawImage(good).set16(at, v).data() : RawImage(good).set32(at, v).data();
    };
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
        {"packed larger than the file", changed(dir + 20, 0xC0000000u), "a part larger than the file"},
        {"unpacks beyond the ceiling", changed(dir + 24, 300u * 1024 * 1024), "parts too large"},
        {"zip64 sizes", changed(dir + 24, 0xFFFFFFFFu), "parts too large"},
        {"too many parts", RawImage(good).set16(end + 8, 20000).set16(end + 10, 20000), "too many parts"},
        {"end record in a comment", RawImage(good).set16(end + 20, 4).bytes(QByteArray("PK\x05\x06", 4)),
         "a damaged zip"},
        {"unpacks to more than stated", changed(dir + 24, good.u32At(dir + 24) - 1), "a damaged zip"},
        {"directory names another part", RawImage(good).set16(dir + 28, good.u16At(dir + 28) - 1), "a damaged zip"},
        {"cut in half", good.data().left(good.size() / 2), "not a zip package"},
        {"no workbook parts", storedZip({{"a.txt", "x"}}), "no workbook parts"},
    };
    for (const Case &c : cases) {
        const Status s = checkWorkbookPackage(c.bytes);
        EXPECT_FALSE(s.ok()) << c.name;
        EXPECT_TRUE(s.message().contains(QLatin1String(c.reason))) << c.name << ": " << s.message().toStdString();
    }
}

TEST(WorkbookPackage, EveryPartThatBeginsAsXmlMustBeWellFormed)
{
    struct Case {
        const char *name;
        QByteArray part;
        bool ok;
    } cases[] = {
        {"a picture", QByteArray("\x89PNG\r\n\x1a\n<row", 12), true},
        {"mark and blanks, then XML", QByteArray("\xEF\xBB\xBF \n<a x=\"1\"/>"), true},
        {"empty", QByteArray(), true},
        {"cut after a name", QByteArray("<?xml version=\"1.0\"?><worksheet><row"), false},
        {"blanks, then cut after a name", QByteArray("\x01 \t<row"), false},
        {"cut after an attribute name", QByteArray("<a><b c"), false},
        {"cut in a value", QByteArray("<a b=\"1"), false},
        {"unclosed", QByteArray("<a><b/>"), false},
        {"mismatched", QByteArray("<a></b>"), false},
        {"two roots", QByteArray("<a/><b/>"), false},
        {"a nul byte", QByteArray("<a>\0</a>", 8), false},
    };
    const QByteArray types("<?xml version=\"1.0\"?><Types/>");
    for (const Case &c : cases) {
        const Status s = checkWorkbookPackage(storedZip({{"[Content_Types].xml", types}, {"xl/part.bin", c.part}}));
        EXPECT_EQ(s.ok(), c.ok) << c.name << ": " << s.message().toStdString();
        if (!c.ok) {
            EXPECT_TRUE(s.message().contains(QLatin1String("xl/part.bin"))) << c.name;
        }
    }
    // A large sheet is read piece by piece.
    QByteArray big("<sheet>");
    while (big.size() < 3 * 1024 * 1024)
        big += "<row r=\"1\"><c>12345</c></row>";
    EXPECT_TRUE(checkWorkbookPackage(storedZip({{"[Content_Types].xml", types}, {"s.xml", big + "</sheet>"}})).ok());
    EXPECT_FALSE(checkWorkbookPackage(storedZip({{"[Content_Types].xml", types}, {"s.xml", big + "<row"}})).ok());
}

namespace {

// Writes an .xlsx of one sheet whose sheet part is made by kind, with true
// sizes in the package; false when python3 cannot make it.
bool writeCeilingCase(const QString &path, const char *kind)
{

    QProcess proc;
    proc.start(QStringLiteral("python3"), {QStringLiteral(SOURCE_DIR "/tests/support/ceilingworkbook.py"), path, QLatin1String(kind)});
    return proc.waitForFinished(120000) && proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0;
}

} // namespace

// Workbooks far beyond what a task or database workbook holds are refused
// while they are read, before they cost much memory: a sheet unpacking to
// 250 MB of blanks, a 200 MB text, a million rows, a cell text longer than
// any value of the layouts, an .ods row of values repeated 100,000 times.
TEST(WorkbookCeiling, WorkbooksBeyondTheLayoutsAreRefusedSmall)
{
    struct Case {
        const char *kind;
        const char *reason;
    } cases[] = {
        {"blanks", "parts too large"},
        {"longtext", "parts too large"},
        {"rows", "xl/worksheets/sheet1.xml holds a sheet of more than 131072 rows"},
        {"celltext", "the sheet 'Big' holds a cell text longer than 1024 characters"},
        {"odsrepeat", "the part content.xml holds more than 1048576 cells"},
    };
    TestFolder folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        const QString path = folder.path(QStringLiteral("Export/") + QLatin1String(c.kind) + QStringLiteral(".xlsx"));
        if (!writeCeilingCase(path, c.kind))
            GTEST_SKIP() << "python3 cannot make the workbook";
        const long before = peakKiB();
        WorkbookReader reader(kComma);
        const QString message = reader.open(path).message();
        EXPECT_TRUE(message.contains(QLatin1String(c.reason))) << message.toStdString();
        EXPECT_EQ(reader.sheetCount(), 0);
        EXPECT_LT(peakKiB() - before, 64 * 1024);
        QFile::remove(path);
    }
}
