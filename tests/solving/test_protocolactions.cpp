/*
 * Tests the protocol actions against a temporary folder: deleting a task's six files, refusing
 * codes that could reach other paths, handing the input over to the Solving folder, choosing which
 * buttons a record offers, and filtering and labelling the protocol list. Two helpers build the
 * test data. One builds a record with a fixed creation time. The other builds a task head whose
 * first 32-bit integer is the mode. Each test makes its own TestFolder, writes files into it, then
 * checks what is left on disk and in the record.
 */
#include "frame/binio.h"
#include "frame/oledate.h"
#include "solving/protocolactions.h"
#include "tests/support/testfolder.h"

#include <QDir>
#include <QLocale>
#include <gtest/gtest.h>

namespace {
// Status defaults to 0, and the name is "Task " plus the code, which is why protocolItemText later
// yields "[AAA001] Task AAA001".
TaskProtocolRecord record(const QString &code, qint32 status = 0)
{
    TaskProtocolRecord r;
    r.Code = code;
    r.Name = QStringLiteral("Task ") + code;
    r.Status = status;
    r.CreatedTime = 46000.5;
    return r;
}

// 4 bytes of mode and 244 zero bytes, 248 in all; buildProtocolListMap reads the mode from this
// head, while a 2-byte file is too short to hold one.
QByteArray taskHead(qint32 mode)
{
    ByteWriter w;
    w.int32(mode);
    w.zeros(244);
    return w.data();
}

// The four Data files and the two Solving files of one code; deleteTaskFiles must remove these and
// nothing else.
const char *kSixFiles[] = {"Data/ye_ABC123.dat",      "Data/ye_ABC123_in.dat",    "Data/ye_ABC123_out.dat",
                           "Data/ye_ABC123_stat.dat", "Solving/ye_ABC123_in.dat", "Solving/ye_ABC123_out.dat"};
} // namespace

TEST(ProtocolDelete, RemovesExactlyTheSixFilesOfTheTask)
{
    TestFolder f;
    for (const char *p : kSixFiles)
        f.write(QString::fromLatin1(p), "x");
    // Neighbours that only look alike stay.
    f.write(QStringLiteral("Data/ye_ABC1234.dat"), "keep");
    // ABC12 and ABC1234 differ from ABC123 by one character, so a prefix or substring match on the
    // code would wrongly take them.
    f.write(QStringLiteral("Data/ye_ABC12.dat"), "keep");
    f.write(QStringLiteral("Data/ye_XYZ999_in.dat"), "keep");
    f.write(QStringLiteral("Solving/ye_XYZ999_in.dat"), "keep");
    f.write(QStringLiteral("Dbsi/11_001_dbsi_eng.dat"), "keep");

    // Returns true here, with all six files present.
    EXPECT_TRUE(deleteTaskFiles(f.dir(), QStringLiteral("ABC123")));
    for (const char *p : kSixFiles)
        EXPECT_FALSE(f.exists(QString::fromLatin1(p))) << p;
    for (const char *p : {"Data/ye_ABC1234.dat", "Data/ye_ABC12.dat", "Data/ye_XYZ999_in.dat",
                          "Solving/ye_XYZ999_in.dat", "Dbsi/11_001_dbsi_eng.dat"})
        EXPECT_TRUE(f.exists(QString::fromLatin1(p))) << p;

    // Some files already gone: the others still go, no failure.
    f.write(QStringLiteral("Data/ye_XYZ999.dat"), "x");
    // XYZ999 has only three of its six files at this point (the one just written plus the two
    // "keep" files above), and deletion still reports success.
    EXPECT_TRUE(deleteTaskFiles(f.dir(), QStringLiteral("XYZ999")));
    EXPECT_FALSE(f.exists(QStringLiteral("Data/ye_XYZ999.dat")));
    EXPECT_FALSE(f.exists(QStringLiteral("Solving/ye_XYZ999_in.dat")));
}

TEST(ProtocolDelete, ADamagedCodeNamesNoFile)
{
    TestFolder f;
    // Files that a code with separators or wildcards could reach.
    f.write(QStringLiteral("System/protocol.ptl"), "keep");
    f.write(QStringLiteral("Data/ye_..dat"), "keep");
    f.write(QStringLiteral("Data/ye_a/b_in.dat"), "keep");
    f.write(QStringLiteral("Data/ye_ABC12.dat"), "keep");
    // Separators, dot-dot, an empty code, a space, wildcards, a wrong length and non-Latin letters
    // are all refused, even the six-character Cyrillic code.
    for (const char *code : {"../Sys", "a/b", "..", "", "ABC12", "ABC1234", "ABC 12", "ABC?23", "ABC*23", "ПРОБА1"}) {
        const QString c = QString::fromUtf8(code);
        EXPECT_TRUE(taskFilePaths(f.dir(), c).isEmpty()) << code;
        EXPECT_FALSE(deleteTaskFiles(f.dir(), c)) << code;
        TaskProtocolRecord r = record(c);
        // An input file exists under each damaged code, so a NoInput result cannot hide the
        // refusal: hand-over must answer UnsafeCode.
        f.write(QStringLiteral("Data/ye_") + c + QStringLiteral("_in.dat"), "input");
        EXPECT_EQ(handTaskOver(f.dir(), r, QDateTime::currentDateTime()), HandOverResult::UnsafeCode) << code;
        EXPECT_EQ(r.Status, 0);
        // A refused code also gets no hand-over or load button.
        const ProtocolButtons b = protocolButtonsFor(r, f.dir());
        EXPECT_FALSE(b.handOver);
        EXPECT_FALSE(b.loadResults);
    }
    for (const char *p : {"System/protocol.ptl", "Data/ye_..dat", "Data/ye_a/b_in.dat", "Data/ye_ABC12.dat"})
        EXPECT_TRUE(f.exists(QString::fromLatin1(p))) << p;
    // No refused hand-over copied anything into Solving.
    EXPECT_TRUE(QDir(f.path(QStringLiteral("Solving"))).entryList(QDir::Files).isEmpty());
}

TEST(ProtocolHandOver, CopiesTheInputByteForByteAndMarksTheTaskSent)
{
    TestFolder f;
    // Every index times 7 gives bytes of every value, including zeros and high bytes, so any
    // conversion or cut in the copy would change the result.
    QByteArray input(5000, '\0');
    for (int i = 0; i < input.size(); ++i)
        input[i] = char(i * 7);
    f.write(QStringLiteral("Data/ye_ABC123_in.dat"), input);
    // An earlier copy is already in place and must be replaced by the new input.
    f.write(QStringLiteral("Solving/ye_ABC123_in.dat"), "older copy, longer than nothing");
    TaskProtocolRecord r = record(QStringLiteral("ABC123"));
    const QDateTime now(QDate(2026, 3, 4), QTime(10, 30));
    // Done sets Status to 1 and SentTime to the OLE date of the given time.
    ASSERT_EQ(handTaskOver(f.dir(), r, now), HandOverResult::Done);
    EXPECT_EQ(f.read(QStringLiteral("Solving/ye_ABC123_in.dat")), input);
    EXPECT_EQ(r.Status, 1);
    EXPECT_DOUBLE_EQ(r.SentTime, toOleDate(now));

    // No input: nothing happens.
    TaskProtocolRecord other = record(QStringLiteral("XYZ999"));
    // XYZ999 has no Data input, so the record keeps status 0 and sent time 0 and no copy appears.
    EXPECT_EQ(handTaskOver(f.dir(), other, now), HandOverResult::NoInput);
    EXPECT_EQ(other.Status, 0);
    EXPECT_EQ(other.SentTime, 0.0);
    EXPECT_FALSE(f.exists(QStringLiteral("Solving/ye_XYZ999_in.dat")));
}

TEST(ProtocolHandOver, AFailedCopyLeavesTheRecordAsItWas)
{
    TestFolder f;
    f.write(QStringLiteral("Data/ye_ABC123_in.dat"), "input");
    // Without the Solving folder the copy fails, and the record must not be marked as sent.
    QDir(f.path(QStringLiteral("Solving"))).removeRecursively();
    TaskProtocolRecord r = record(QStringLiteral("ABC123"));
    EXPECT_EQ(handTaskOver(f.dir(), r, QDateTime::currentDateTime()), HandOverResult::CopyFailed);
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.SentTime, 0.0);
}

TEST(ProtocolButtons, FollowTheStatusTheResultAndTheDemonstrationCodes)
{
    TestFolder f;
    // Only RES001 and DEMR01 have a result file, which the load button needs.
    f.write(QStringLiteral("Solving/ye_RES001_out.dat"), "r");
    f.write(QStringLiteral("Solving/ye_DEMR01_out.dat"), "r");
    // In the table the hand-over button appears only at status 0, and loading only at status 1
    // with a result present. Deletion is withheld for DEMR01 and xDEME1 but not for the lower-case
    // ABdemr.
    struct Case {
        const char *code;
        qint32 status;
        bool del, hand, load;
    } cases[] = {
        {"ABC123", 0, true, true, false},  {"ABC123", 1, true, false, false}, // no result yet
        {"RES001", 1, true, false, true},  {"RES001", 2, true, false, false}, //
        {"RES001", 0, true, true, false},  {"DEMR01", 0, false, true, false}, //
        {"DEMR01", 1, false, false, true}, {"xDEME1", 2, false, false, false}, //
        {"ABdemr", 0, true, true, false},  // the match is case-sensitive
    };
    for (const Case &c : cases) {
        const ProtocolButtons b = protocolButtonsFor(record(QString::fromLatin1(c.code), c.status), f.dir());
        EXPECT_EQ(b.deleteTask, c.del) << c.code << " " << c.status;
        EXPECT_EQ(b.handOver, c.hand) << c.code << " " << c.status;
        EXPECT_EQ(b.loadResults, c.load) << c.code << " " << c.status;
    }
}

TEST(ProtocolList, ModeFilterAndChoiceAfterDelete)
{
    TestFolder f;
    f.write(QStringLiteral("Data/ye_AAA001.dat"), taskHead(3));
    f.write(QStringLiteral("Data/ye_BBB002.dat"), taskHead(5));
    f.write(QStringLiteral("Data/ye_CCC003.dat"), taskHead(3));
    f.write(QStringLiteral("Data/ye_DDD004.dat"), "ab"); // too short to hold a mode
    const QList<TaskProtocolRecord> protocol = {record(QStringLiteral("AAA001")), record(QStringLiteral("BBB002")),
                                                record(QStringLiteral("CCC003")), record(QStringLiteral("DDD004")),
                                                record(QStringLiteral("EEE005"))}; // no task file
    // Mode 12 lists all five records, and records 3 and 4 (short file, no file) appear in every
    // list.
    EXPECT_EQ(buildProtocolListMap(protocol, 12, f.dir()), (QList<int>{0, 1, 2, 3, 4}));
    // Unreadable task files do not stop the list; they stay listed for deletion.
    EXPECT_EQ(buildProtocolListMap(protocol, 3, f.dir()), (QList<int>{0, 2, 3, 4}));
    EXPECT_EQ(buildProtocolListMap(protocol, 5, f.dir()), (QList<int>{1, 3, 4}));
    // An empty protocol gives an empty map.
    EXPECT_TRUE(buildProtocolListMap({}, 3, f.dir()).isEmpty());
    EXPECT_EQ(protocolItemText(protocol[0]), QStringLiteral("[AAA001] Task AAA001"));

    // The second argument is the last index before the delete. The chosen index stays the same
    // unless it was the last one, in which case it becomes the new last: (2, 2) gives 1. When
    // nothing remains the result is -1.
    EXPECT_EQ(itemAfterDelete(0, 2), 0);
    EXPECT_EQ(itemAfterDelete(1, 2), 1);
    EXPECT_EQ(itemAfterDelete(2, 2), 1); // the last of three: the new last
    EXPECT_EQ(itemAfterDelete(0, 0), -1); // the only one
}

TEST(ProtocolList, DateTimesLeaveOutMidnightAndTheTimeZone)
{
    const QDate d(2026, 3, 4);
    // The expected date uses the system locale's short format, as the text under test does.
    const QString date = QLocale::system().toString(d, QLocale::ShortFormat);
    EXPECT_EQ(protocolDateTimeText(toOleDate(QDateTime(d, QTime(0, 0)))), date);
    const QString withTime = protocolDateTimeText(toOleDate(QDateTime(d, QTime(13, 45, 10))));
    EXPECT_TRUE(withTime.startsWith(date + QLatin1Char(' ')));
    // Only the minutes are checked, because the hour's form depends on the locale.
    EXPECT_TRUE(withTime.contains(QStringLiteral("45"))) << withTime.toStdString();
    EXPECT_FALSE(withTime.contains(QStringLiteral("UTC"))) << withTime.toStdString();
}
