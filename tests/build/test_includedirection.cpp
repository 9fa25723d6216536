// The include direction of the repository: a folder includes only the folders
// below it in the layout (app, stats, views, solving, task, dbsi, kit, frame),
// and a folder's headless core never includes a window header (ui/), its own
// or a lower folder's. Tests, benchmarks, fuzz targets and tools sit on top
// and may include anything, and the start-up (app) every window below it.
// Every include of the source tree is checked.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Where a file of the repository sits: its folder's height in the layout
// (none for a path outside the checked folders) and whether it is a window.
struct Place {
    std::optional<int> height;
    bool window = false;
};

constexpr int kTop = 8; // tests, bench, fuzz, tools

Place placeOf(const QString &repoPath)
{
    static const QStringList layers = {
        QStringLiteral("frame"), QStringLiteral("kit"),     QStringLiteral("dbsi"),  QStringLiteral("task"),
        QStringLiteral("solving"), QStringLiteral("views"), QStringLiteral("stats"), QStringLiteral("app"),
    };
    static const QStringList top = {QStringLiteral("tests"), QStringLiteral("bench"), QStringLiteral("fuzz"),
                                    QStringLiteral("tools")};
    const QStringList parts = repoPath.split(QLatin1Char('/'));
    if (parts.size() < 2)
        return {};
    if (top.contains(parts[0]))
        return {kTop, true};
    const qsizetype layer = layers.indexOf(parts[0]);
    if (layer < 0)
        return {};
    // The program's start-up (app) has no core of its own: it wires the windows.
    const bool window = parts[0] == QLatin1String("app") || (parts.size() > 2 && parts[1] == QLatin1String("ui"));
    return {int(layer), window};
}

// Why the file at `from` may not include the file at `to` (paths from the
// repository root); nothing when it may.
std::optional<QString> includeFault(const QString &from, const QString &to)
{
    const Place a = placeOf(from);
    const Place b = placeOf(to);
    if (!a.height || !b.height)
        return std::nullopt;
    if (*b.height > *a.height)
        return QStringLiteral("a folder above its own");
    if (!a.window && b.window)
        return QStringLiteral("a window header into a core file");
    return std::nullopt;
}

// The repository path an include names: a path next to the including file
// when one is there, else a path from the repository root.
QString includedPath(const QDir &root, const QString &from, const QString &target)
{
    const QString sibling = QDir::cleanPath(QFileInfo(from).path() + QLatin1Char('/') + target);
    if (QFileInfo::exists(root.filePath(sibling)))
        return sibling;
    return QDir::cleanPath(target);
}

// Every include of the checked folders that breaks the direction, as
// "file:line: includes "target": reason".
QStringList directionFaults(const QString &rootPath)
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*["<]([^">]+)[">])"));
    const QDir root(rootPath);
    QStringList faults;
    for (const QString &folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!placeOf(folder + QStringLiteral("/x")).height)
            continue;
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = root.relativeFilePath(it.next());
            QFile f(root.filePath(from));
            if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
                faults << from + QStringLiteral(": cannot be read");
                continue;
            }
            QTextStream in(&f);
            for (int line = 1; !in.atEnd(); ++line) {
                const QRegularExpressionMatch m = include.match(in.readLine());
                if (!m.hasMatch())
                    continue;
                if (const auto fault = includeFault(from, includedPath(root, from, m.captured(1))))
                    faults << QStringLiteral("%1:%2: includes \"%3\": %4").arg(from).arg(line).arg(m.captured(1), *fault);
            }
        }
    }
    return faults;
}

} // namespace

TEST(IncludeDirection, FoldersIncludeOnlyBelowThemAndCoresNoWindows)
{
    struct Case {
        const char *from;
        const char *to;
        bool allowed;
    };
    const Case cases[] = {
        // Down the layout, and a window onto its own core.
        {"dbsi/wizardsteps.cpp", "frame/result.h", true},
        {"kit/numtext.cpp", "frame/textslot.h", true},
        {"task/ui/wizardpage.cpp", "task/wizardsession.h", true},
        {"task/ui/wizardpage.cpp", "kit/ui/wizardpagebase.h", true},
        {"stats/ui/builderwindow.cpp", "frame/ui/outputview.h", true},
        {"app/windows.cpp", "stats/ui/builderwindow.h", true},
        {"tests/task/gui_taskwizard.cpp", "solving/ui/optimizerwin.h", true},
        {"tools/solve.cpp", "tests/support/taskfixtures.h", true},
        {"dbsi/dbsifile.cpp", "QString", true},
        // Up the layout.
        {"dbsi/dbsilist.cpp", "task/taskfile.h", false},
        {"kit/numtext.cpp", "dbsi/dbsifile.h", false},
        {"frame/ui/mainwin.cpp", "kit/ui/printjob.h", false},
        {"views/ui/taskviewwin.cpp", "stats/statsfile.h", false},
        {"stats/statsfile.cpp", "app/windows.h", false},
        {"solving/optimizationrun.cpp", "tests/support/taskfixtures.h", false},
        // A core onto a window header, its own folder's or a lower one's.
        {"task/wizardsteps.cpp", "task/ui/wizardpage.h", false},
        {"dbsi/wizardsteps.cpp", "frame/ui/messages.h", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(!includeFault(QString::fromLatin1(c.from), QString::fromLatin1(c.to)), c.allowed)
            << c.from << " -> " << c.to;
}

TEST(IncludeDirection, AnIncludeNextToItsFileIsCheckedWhereItLeads)
{
    const QDir root(QStringLiteral(SOURCE_DIR));
    // "ui/..." written in a core file of dbsi names dbsi's own window header.
    const QString target = includedPath(root, QStringLiteral("dbsi/dbsifile.cpp"), QStringLiteral("ui/identitypage.h"));
    EXPECT_EQ(target, QStringLiteral("dbsi/ui/identitypage.h"));
    EXPECT_TRUE(includeFault(QStringLiteral("dbsi/dbsifile.cpp"), target));
}

TEST(IncludeDirection, TheSourceTreeKeepsIt)
{
    const QStringList faults = directionFaults(QStringLiteral(SOURCE_DIR));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
