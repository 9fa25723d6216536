#include "frame/binio.h"
#include "frame/taskpicker.h"
#include "tests/support/testfolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
QByteArray taskFile(qint32 mode, int size = kTaskHeaderSize)
{
    ByteWriter w;
    w.int32(mode);
    QByteArray b = w.data();
    b.append(QByteArray(size - b.size(), '\x11'));
    return b;
}

TaskProtocolRecord task(const char *code, qint32 status)
{
    TaskProtocolRecord r;
    r.Code = QString::fromLatin1(code);
    r.Name = QStringLiteral("Task ") + r.Code;
    r.Status = status;
    return r;
}

// A protocol whose tasks cover every status, two stored modes, present and
// missing statistics, and task files that are missing, short or not files.
struct PickerFixture {
    TestFolder folder;
    QList<TaskProtocolRecord> protocol;

    void add(const char *code, qint32 status, std::optional<QByteArray> file, bool stats)
    {
        protocol << task(code, status);
        const QString stem = QStringLiteral("Data/ye_") + QString::fromLatin1(code);
        if (file)
            folder.write(stem + QStringLiteral(".dat"), *file);
        if (stats)
            folder.write(stem + QStringLiteral("_stat.dat"), QByteArray(92, '\0'));
    }

    PickerFixture()
    {
        add("AAA001", TaskEntered, taskFile(7, 1000), false);      // 0
        add("AAA002", TaskHandedToSolver, taskFile(7), false);     // 1
        add("AAA003", TaskSolved, taskFile(7), true);              // 2
        add("AAA004", TaskSolved, taskFile(7), false);             // 3: no statistics, a folder in its place
        QDir().mkpath(folder.path(QStringLiteral("Data/ye_AAA004_stat.dat")));
        add("AAA005", TaskSolved, taskFile(9), true);              // 4: entered under mode 9
        add("MISSIN", TaskEntered, std::nullopt, false);           // 5: no task file
        add("SHORTF", TaskSolved, taskFile(7, 247), true);         // 6: one byte short of its header
        add("AAA008", TaskEntered, taskFile(7), false);            // 7: after the broken ones
        add("DIR001", TaskSolved, std::nullopt, false);            // 8: its task "file" is a folder
        QDir().mkpath(folder.path(QStringLiteral("Data/ye_DIR001.dat")));
        add("..\\x/y", TaskEntered, std::nullopt, false);          // 9: a code that cannot name a file
    }
};
} // namespace

TEST(TaskPicker, FilterByCommandStatusModeAndStatistics)
{
    PickerFixture f;
    struct Case {
        qint32 formMode;
        qint32 localization;
        QList<int> expected;
    };
    const QList<Case> cases = {
        // Mode 7: the headers decide; missing, short and folder task files are
        // skipped and the listing goes on past them.
        {1, 7, {0, 1, 2, 3, 7}},
        {2, 7, {2, 3}},
        {3, 7, {0, 7}},
        {4, 7, {2}},
        // Mode 9: a mode-9 task is the only one, even for viewing input.
        {1, 9, {4}},
        {2, 9, {4}},
        {3, 9, {}},
        {4, 9, {4}},
        // Mode 12 opens no task file: missing and short files are listed.
        {1, 12, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {2, 12, {2, 3, 4, 6, 8}},
        {3, 12, {0, 5, 7}},
        {4, 12, {2, 4, 6}},
        // No command of the picker uses other form modes.
        {0, 12, {}},
        {5, 7, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(listPickerTasks(f.protocol, c.formMode, c.localization, f.folder.dir()), c.expected)
            << "purpose " << c.formMode << ", mode " << c.localization;
}

TEST(TaskPicker, EmptyProtocolAndUnreadableFile)
{
    TestFolder folder;
    EXPECT_TRUE(listPickerTasks({}, 1, 7, folder.dir()).isEmpty());

    folder.write(QStringLiteral("Data/ye_LOCKED.dat"), taskFile(7));
    QFile(folder.path(QStringLiteral("Data/ye_LOCKED.dat"))).setPermissions(QFileDevice::WriteOwner);
    folder.write(QStringLiteral("Data/ye_OPEN01.dat"), taskFile(7));
    const QList<TaskProtocolRecord> protocol = {task("LOCKED", TaskEntered), task("OPEN01", TaskEntered)};
    QFile probe(folder.path(QStringLiteral("Data/ye_LOCKED.dat")));
    const bool readable = probe.open(QIODevice::ReadOnly); // a superuser still reads it
    const QList<int> expected = readable ? QList<int>{0, 1} : QList<int>{1};
    EXPECT_EQ(listPickerTasks(protocol, 3, 7, folder.dir()), expected);
}

TEST(TaskPicker, LineAndStem)
{
    TaskProtocolRecord r = task("ABC123", TaskEntered);
    r.Name = QStringLiteral("Доходный дом");
    EXPECT_EQ(taskPickerLine(r), QStringLiteral("[ABC123] Доходный дом"));
    EXPECT_EQ(taskFileStem(QStringLiteral("/opt/orvix"), QStringLiteral("ABC123")),
              QStringLiteral("/opt/orvix/Data/ye_ABC123"));
}
