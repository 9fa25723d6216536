// The task protocol file: created when missing, loaded, an unusable file kept
// aside, saving through a temporary file.
#include "frame/appstate.h"
#include "frame/binio.h"
#include "frame/taskprotocol.h"
#include "tests/support/testfolder.h"

#include <QDir>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// Collects the startup messages instead of showing them, so each test can compare the exact
// warning and error texts LoadTaskProtocol reports and how many there were.
struct Recorder : StartupMessages {
    QStringList warnings, errors;
    void warning(const QString &t) override { warnings << t; }
    void error(const QString &t) override { errors << t; }
};

// Builds n distinct records: codes are zero-padded to three digits (TSK000, TSK001, …), status
// cycles 0, 1, 2, and CreatedTime is 45000.25 + i. For example, record 1 gets 45001.25, which the
// round-trip test reads back after a save and load.
QList<TaskProtocolRecord> records(int n)
{
    QList<TaskProtocolRecord> out;
    for (int i = 0; i < n; ++i) {
        TaskProtocolRecord r;
        r.Code = QStringLiteral("TSK%1").arg(i, 3, 10, QLatin1Char('0'));
        r.Name = QStringLiteral("Задача %1").arg(i);
        r.Status = i % 3;
        r.CreatedTime = 45000.25 + i;
        r.SolvedTime = i;
        out << r;
    }
    return out;
}

// The state of a program folder, with the protocol's shell texts.
struct StateIn : AppState {
    // Texts are sized to 700 so indexes 395, 405, 406 and 642 exist. The expected messages are
    // these short texts plus what the loader adds, for example "missing..." and "not created !!!".
    explicit StateIn(const TestFolder &f)
    {
        ProgramDir = f.dir();
        Shell.texts.resize(700);
        Shell.texts[395] = QStringLiteral("missing");
        Shell.texts[405] = QStringLiteral("not created");
        Shell.texts[406] = QStringLiteral("not saved");
        Shell.texts[642] = QStringLiteral("foreign");
    }
};

} // namespace

TEST(TaskProtocol, CreatedWhenMissingThenLoaded)
{
    TestFolder f;
    StateIn s(f);
    Recorder msg;
    // A missing protocol is written as an empty list of 32 bytes, so the header alone takes 32
    // bytes.
    EXPECT_EQ(LoadTaskProtocol(s, msg), ProtocolLoad::Created);
    EXPECT_EQ(msg.warnings, QStringList{QStringLiteral("missing...")});
    EXPECT_EQ(f.read(kTaskProtocolPath), encodeTaskProtocol({}));
    EXPECT_EQ(f.read(kTaskProtocolPath).size(), 32);

    // Saving three records and loading them back checks that code, name, status and time survive
    // the file format.
    ASSERT_TRUE(saveTaskProtocolFile(f.dir(), records(3), s.Shell).ok());
    Recorder again;
    EXPECT_EQ(LoadTaskProtocol(s, again), ProtocolLoad::Loaded);
    EXPECT_TRUE(again.warnings.isEmpty());
    ASSERT_EQ(s.TaskProtocol.records().size(), 3);
    EXPECT_EQ(s.TaskProtocol.records()[2].Code, QStringLiteral("TSK002"));
    EXPECT_EQ(s.TaskProtocol.records()[2].Name, QStringLiteral("Задача 2"));
    EXPECT_EQ(s.TaskProtocol.records()[2].Status, 2);
    EXPECT_EQ(s.TaskProtocol.records()[1].CreatedTime, 45001.25);
}

TEST(TaskProtocol, MissingSystemFolderGivesAnEmptyListAndAnError)
{
    TestFolder f;
    // The protocol lives under System (the kept file's path ends in "System/protocol.ptl.bak"), so
    // without that folder neither creating nor saving can succeed.
    QDir(f.path(QStringLiteral("System"))).removeRecursively();
    StateIn s(f);
    Recorder msg;
    EXPECT_EQ(LoadTaskProtocol(s, msg), ProtocolLoad::CreateFailed);
    EXPECT_EQ(msg.errors, QStringList{QStringLiteral("not created !!!")});
    EXPECT_TRUE(s.TaskProtocol.records().isEmpty());
    // Saving into the missing folder fails too, and its message starts with text 406, " !!!" and a
    // line break before further detail.
    const Status saved = saveTaskProtocolFile(f.dir(), records(1), s.Shell);
    EXPECT_FALSE(saved.ok());
    EXPECT_TRUE(saved.message().startsWith(QStringLiteral("not saved !!!\n"))) << saved.message().toStdString();
}

TEST(TaskProtocol, HeaderBytesSevenToTwentyThreeAreNotCompared)
{
    TestFolder f;
    QByteArray file = encodeTaskProtocol(records(2));
    // Bytes 10 and 23 are changed, yet the file still loads.
    file[10] = 'x';
    file[23] = '\x7f';
    f.write(kTaskProtocolPath, file);
    StateIn s(f);
    Recorder msg;
    EXPECT_EQ(LoadTaskProtocol(s, msg), ProtocolLoad::Loaded);
    EXPECT_EQ(s.TaskProtocol.records().size(), 2);
}

TEST(TaskProtocol, UnusableFileIsKeptAsideAndReplacedByAnEmptyOne)
{
    // Each variant damages a valid two-record file. Byte 3 lies in the magic and byte 24 is the
    // version. The count sits in bytes 28 to 31 with the low byte first: byte 28 set to 3
    // announces three records, and 0x80 in byte 31 sets the sign bit, making the count negative.
    const QByteArray good = encodeTaskProtocol(records(2));
    QByteArray wrongMagic = good;
    wrongMagic[3] = 'X';
    QByteArray version2 = good;
    version2[24] = 2;
    QByteArray countBeyond = good;
    countBeyond[28] = 3; // three records announced, two stored
    QByteArray negative = good;
    negative[31] = '\x80';

    struct Case { const char *what; QByteArray file; } cases[] = {
        {"wrong magic", wrongMagic},
        {"version 2", version2},
        {"count beyond the file", countBeyond},
        {"negative count", negative},
        {"shorter than the header", good.left(10)},
        {"empty file", QByteArray()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder f;
        f.write(kTaskProtocolPath, c.file);
        StateIn s(f);
        // Filling the list beforehand shows that a refused file leaves the list empty, not holding
        // what was there before.
        s.TaskProtocol.replace(records(1));
        Recorder msg;
        EXPECT_EQ(LoadTaskProtocol(s, msg), ProtocolLoad::KeptAside);
        EXPECT_TRUE(s.TaskProtocol.records().isEmpty());
        // The unusable bytes are kept unchanged beside the protocol, an empty protocol is written
        // in their place, and the warning ends with the kept file's path.
        EXPECT_EQ(f.read(kTaskProtocolPath + QStringLiteral(".bak")), c.file);
        EXPECT_EQ(f.read(kTaskProtocolPath), encodeTaskProtocol({}));
        ASSERT_EQ(msg.warnings.size(), 1);
        EXPECT_TRUE(msg.warnings[0].startsWith(QStringLiteral("foreign !!!")));
        EXPECT_TRUE(msg.warnings[0].endsWith(QStringLiteral("System/protocol.ptl.bak")));
    }
}

// A record the program never writes makes the whole file unusable: it is kept
// aside like any damaged protocol, and the warning names the field.
TEST(TaskProtocol, RecordsOutOfTheirRangeAreRefusedNamingTheField)
{
    // Every case damages list[1], which the message reports as "record 2", so records are counted
    // from one there.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char *field;
        std::function<void(TaskProtocolRecord &)> damage;
    } cases[] = {
        {"Status", [](TaskProtocolRecord &r) { r.Status = 77; }},
        {"Status", [](TaskProtocolRecord &r) { r.Status = -1; }},
        {"Code", [](TaskProtocolRecord &r) { r.Code = QStringLiteral("../x/y"); }},
        {"Code", [](TaskProtocolRecord &r) { r.Code.clear(); }},
        {"CreatedTime", [=](TaskProtocolRecord &r) { r.CreatedTime = nan; }},
        {"SolvedTime", [=](TaskProtocolRecord &r) { r.SolvedTime = -std::numeric_limits<double>::infinity(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        QList<TaskProtocolRecord> list = records(3);
        c.damage(list[1]);
        const QByteArray file = encodeTaskProtocol(list);
        TestFolder f;
        StateIn s(f);
        // Text 1351 supplies the word "record" in the message, so the texts are grown to hold that
        // index.
        s.Shell.texts.resize(1400);
        s.Shell.texts[1351] = QStringLiteral("record");

        // Decoding alone must refuse the list and name the field. Loading must then keep the same
        // file aside, with the warning starting with that message and a line break.
        const auto parsed = decodeTaskProtocol(file, s.Shell);
        EXPECT_FALSE(parsed.ok());
        EXPECT_EQ(parsed.message(),
                  QStringLiteral("foreign !!! (") + QLatin1String(c.field) + QStringLiteral(", record 2)"));

        f.write(kTaskProtocolPath, file);
        Recorder msg;
        EXPECT_EQ(LoadTaskProtocol(s, msg), ProtocolLoad::KeptAside);
        EXPECT_EQ(f.read(kTaskProtocolPath + QStringLiteral(".bak")), file);
        ASSERT_EQ(msg.warnings.size(), 1);
        EXPECT_TRUE(msg.warnings[0].startsWith(QStringLiteral("foreign !!! (") + QLatin1String(c.field)
                                               + QStringLiteral(", record 2)\n")))
            << msg.warnings[0].toStdString();
    }
}

// An existing ".bak" is left alone and the newly refused file goes to ".bak2". "second" is not a
// protocol, so it is kept aside.
TEST(TaskProtocol, AnEarlierKeptFileIsNotOverwritten)
{
    TestFolder f;
    f.write(kTaskProtocolPath + QStringLiteral(".bak"), "first");
    f.write(kTaskProtocolPath, "second");
    StateIn s(f);
    Recorder msg;
    EXPECT_EQ(LoadTaskProtocol(s, msg), ProtocolLoad::KeptAside);
    EXPECT_EQ(f.read(kTaskProtocolPath + QStringLiteral(".bak")), QByteArray("first"));
    EXPECT_EQ(f.read(kTaskProtocolPath + QStringLiteral(".bak2")), QByteArray("second"));
}

// After saving three records over five, the file is 32 + 3 × 144 = 464 bytes: each record takes
// 144 bytes and no tail of the longer file remains. The temporary ".tmp~" file is gone afterwards.
TEST(TaskProtocol, SaveOverALongerFileLeavesExactlyTheNewList)
{
    TestFolder f;
    StateIn s(f);
    ASSERT_TRUE(saveTaskProtocolFile(f.dir(), records(5), s.Shell).ok());
    ASSERT_TRUE(saveTaskProtocolFile(f.dir(), records(3), s.Shell).ok());
    EXPECT_EQ(f.read(kTaskProtocolPath).size(), 32 + 3 * 144);
    EXPECT_FALSE(f.exists(kTaskProtocolPath + QStringLiteral(".tmp~")));
    Recorder msg;
    EXPECT_EQ(LoadTaskProtocol(s, msg), ProtocolLoad::Loaded);
    EXPECT_EQ(s.TaskProtocol.records().size(), 3);
    ASSERT_TRUE(saveTaskProtocolFile(f.dir(), {}, s.Shell).ok());
    EXPECT_EQ(f.read(kTaskProtocolPath), encodeTaskProtocol({}));
}

// Plain text and a protocol whose count runs past its end are both refused on save, and each file
// is left exactly as it was.
TEST(TaskProtocol, SaveNeverReplacesAFileThatIsNotAProtocol)
{
    TestFolder f;
    const StateIn s(f);
    QByteArray damaged = encodeTaskProtocol(records(2));
    damaged[28] = 9; // count beyond the file
    for (const QByteArray &file : {QByteArray("user data"), damaged}) {
        f.write(kTaskProtocolPath, file);
        const Status saved = saveTaskProtocolFile(f.dir(), records(1), s.Shell);
        EXPECT_FALSE(saved.ok());
        EXPECT_TRUE(saved.message().startsWith(QStringLiteral("not saved !!!\n"))) << saved.message().toStdString();
        EXPECT_EQ(f.read(kTaskProtocolPath), file);
    }
}
