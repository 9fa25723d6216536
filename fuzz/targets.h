#pragma once
// One entry per file reader of the program, taking an arbitrary byte image
// the way a damaged or foreign file would arrive. The libFuzzer targets call
// them (fuzz/fuzzmain.cpp, built when ORVIX_FUZZ is on), and an ordinary test
// replays the corpus in fuzz/corpus/<name>/ through them in every build, so a
// fault found once stays fixed. Each returns 0 (libFuzzer's convention).

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace fuzz {

using Target = int (*)(const std::uint8_t *data, std::size_t size);

int shell(const std::uint8_t *data, std::size_t size);
int protocol(const std::uint8_t *data, std::size_t size);
int configuration(const std::uint8_t *data, std::size_t size);
int database(const std::uint8_t *data, std::size_t size);
// The first bytes give the shape of the database the supplement belongs to.
int supplement(const std::uint8_t *data, std::size_t size);
int taskFile(const std::uint8_t *data, std::size_t size);
int solverInput(const std::uint8_t *data, std::size_t size);
// The first two bytes give the type and variant counts of the task.
int resultFile(const std::uint8_t *data, std::size_t size);
// The first byte gives the variant count of the task.
int statisticsFile(const std::uint8_t *data, std::size_t size);
int workbook(const std::uint8_t *data, std::size_t size);
// The task wizard's import from a task workbook (.xlsx or .ods).
int taskWorkbook(const std::uint8_t *data, std::size_t size);
// The task wizard's import from another task's file.
int taskImport(const std::uint8_t *data, std::size_t size);
// The views' loader of a task's files, with the task and solution view
// models built from what it loads. The image holds up to four files - the
// task file, its database, its supplement, its result - parted by
// kFileSeparator; the database and the supplement are put where the task's
// cipher points.
int viewFiles(const std::uint8_t *data, std::size_t size);

// The statistics builder on a task's files: its request check, its reading
// of the inputs, its input check and its computation (the fewest cycles, one
// thread). The image is parted as viewFiles parts it.
int statisticsFiles(const std::uint8_t *data, std::size_t size);

inline constexpr const char *kFileSeparator = "\n--next-file--\n";
// The files of a viewFiles image.
QList<QByteArray> splitFiles(const QByteArray &bytes);
// Lays the files of such an image into a program folder as the task
// taskCode's: the task file and its result in "Data", the database and the
// supplement (English) where the task's cipher points - the supplement only
// where a reader takes its code, since every reader refuses any other code
// before it builds a path from it. A part left out or null is no file.
// Returns the paths of the database and the supplement laid.
QStringList placeTaskFiles(const QString &programDir, const QString &taskCode, const QList<QByteArray> &parts);

struct NamedTarget {
    const char *name; // also the corpus folder's name
    Target run;
};
inline constexpr NamedTarget kTargets[] = {
    {"shell", shell},
    {"protocol", protocol},
    {"configuration", configuration},
    {"database", database},
    {"supplement", supplement},
    {"taskfile", taskFile},
    {"solverinput", solverInput},
    {"resultfile", resultFile},
    {"statistics", statisticsFile},
    {"workbook", workbook},
    {"taskworkbook", taskWorkbook},
    {"taskimport", taskImport},
    {"viewfiles", viewFiles},
    {"statsfiles", statisticsFiles},
};

} // namespace fuzz
