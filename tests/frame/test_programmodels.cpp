// The state the frame hands to the windows: the task protocol model (its
// changes and their signal, saving, the tasks under correction), the
// database catalog, and the frame's state starting afresh.
#include "frame/appstate.h"
#include "frame/protocolfile.h"
#include "frame/taskprotocol.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

namespace {

TaskProtocolRecord record(const char *code, qint32 status = TaskEntered)
{
    TaskProtocolRecord r;
    r.Code = QString::fromLatin1(code);
    r.Name = QStringLiteral("Задача ") + r.Code;
    r.Status = status;
    return r;
}

QStringList codes(const TaskProtocolModel &m)
{
    QStringList out;
    for (const TaskProtocolRecord &r : m.records())
        out << r.Code;
    return out;
}

// Counts the change signals of a model.
template <class Model> struct Changes {
    int count = 0;
    explicit Changes(Model &m) { QObject::connect(&m, &Model::changed, [this] { ++count; }); }
};

} // namespace

TEST(TaskProtocolModel, EveryChangeSignalsAndAChangeOutOfRangeChangesNothing)
{
    ProgramContext program;
    TaskProtocolModel m(program);
    Changes changes(m);
    m.replace({record("AAA001"), record("BBB002")});
    m.append(record("CCC003"));
    m.update(1, record("BBB002", TaskSolved));
    m.removeAt(0);
    EXPECT_EQ(changes.count, 4);
    EXPECT_EQ(codes(m), (QStringList{"BBB002", "CCC003"}));
    EXPECT_EQ(m.records()[0].Status, TaskSolved);
    EXPECT_EQ(m.indexOf(QStringLiteral("CCC003")), 1);
    EXPECT_EQ(m.indexOf(QStringLiteral("AAA001")), -1);

    for (int index : {-1, 2}) {
        m.update(index, record("ZZZ999"));
        m.removeAt(index);
    }
    EXPECT_EQ(changes.count, 4);
    EXPECT_EQ(codes(m), (QStringList{"BBB002", "CCC003"}));
}

TEST(TaskProtocolModel, SavesIntoTheFolderTheContextNamesWhenItSaves)
{
    TestFolder f;
    ProgramContext program;
    TaskProtocolModel m(program);
    m.replace({record("AAA001"), record("BBB002", TaskHandedToSolver)});
    // The start-up sets the folder after the model exists.
    program.ProgramDir = f.dir();
    ASSERT_TRUE(m.save().ok()) << m.save().message().toStdString();
    const auto read = decodeTaskProtocol(f.read(kTaskProtocolPath), program.Shell);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read->size(), 2);
    EXPECT_EQ((*read)[1].Code, QStringLiteral("BBB002"));
    EXPECT_EQ((*read)[1].Status, TaskHandedToSolver);

    // A file that is not a protocol is the user's: it stays, the save fails.
    program.Shell.texts.resize(kTextProtocolNotSaved + 1);
    program.Shell.texts[kTextProtocolNotSaved] = QStringLiteral("not saved");
    f.write(kTaskProtocolPath, "not a protocol");
    const Status refused = m.save();
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.message().startsWith(QStringLiteral("not saved !!!"))) << refused.message().toStdString();
    EXPECT_EQ(f.read(kTaskProtocolPath), QByteArray("not a protocol"));
}

TEST(TaskProtocolModel, ATaskStaysUnderCorrectionUntilItsLastWizardCloses)
{
    ProgramContext program;
    TaskProtocolModel m(program);
    Changes changes(m);
    const QString code = QStringLiteral("AAA001");
    m.endCorrection(code); // never begun: nothing to end
    EXPECT_FALSE(m.underCorrection(code));
    m.beginCorrection(code);
    m.beginCorrection(code); // a second wizard on the same task
    m.endCorrection(code);
    EXPECT_TRUE(m.underCorrection(code));
    EXPECT_FALSE(m.underCorrection(QStringLiteral("BBB002")));
    m.endCorrection(code);
    EXPECT_FALSE(m.underCorrection(code));
    EXPECT_EQ(changes.count, 0); // the list itself did not change

    m.beginCorrection(code);
    m.clear();
    EXPECT_FALSE(m.underCorrection(code));
}

TEST(DatabaseCatalog, RebuiltAndExtendedWithTheirSignal)
{
    DatabaseCatalog catalog;
    Changes changes(catalog);
    catalog.replace({{QStringLiteral("11_001"), QStringLiteral("Flats")}});
    catalog.add({QStringLiteral("21_002"), QStringLiteral("Shares")});
    EXPECT_EQ(changes.count, 2);
    ASSERT_EQ(catalog.entries().size(), 2);
    EXPECT_EQ(catalog.entries()[1].Cipher, QStringLiteral("21_002"));
}

TEST(AppState, ResetForgetsTheContextTheRecordsTheCorrectionsAndTheDatabases)
{
    AppState s;
    s.ProgramDir = QStringLiteral("/somewhere");
    s.LocalizationMode = 5;
    s.StartupFinished = true;
    s.TaskProtocol.append(record("AAA001"));
    s.TaskProtocol.beginCorrection(QStringLiteral("AAA001"));
    s.DbsiList.add({QStringLiteral("11_001"), QStringLiteral("Flats")});
    s.reset();
    EXPECT_TRUE(s.ProgramDir.isEmpty());
    EXPECT_EQ(s.LocalizationMode, 0);
    EXPECT_FALSE(s.StartupFinished);
    EXPECT_TRUE(s.TaskProtocol.records().isEmpty());
    EXPECT_FALSE(s.TaskProtocol.underCorrection(QStringLiteral("AAA001")));
    EXPECT_TRUE(s.DbsiList.entries().isEmpty());
    // Afterwards the protocol saves into the state's new folder.
    TestFolder f;
    s.ProgramDir = f.dir();
    s.TaskProtocol.append(record("BBB002"));
    ASSERT_TRUE(s.TaskProtocol.save().ok());
    EXPECT_EQ(f.read(kTaskProtocolPath), encodeTaskProtocol({record("BBB002")}));
}
