// Loading a language shell at start-up: a shell that holds every text, and an
// older one that lacks the program's own texts (from kFirstProgramText on),
// which are then filled in from the shell sources the program carries; and
// the one reading of those sources a run makes.

#include "frame/fileio.h"
#include "frame/shellsource.h"
#include "frame/shelltexts.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QStringList englishSources()
{
    const QDir dir(QStringLiteral(":/shells/eng"));
    QStringList paths;
    for (const QString &name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

// Loads a shell of the English texts up to textCount, written to a file.
void loadShell(benchmark::State &state, int textCount)
{
    Result<ShellTables> shell = readShellSources(englishSources());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Shell (YE 2.2).eng"));
    if (!shell || !saveFileAtomically(path, buildLanguageShell([&] {
                                          ShellTables t = *shell;
                                          t.texts = t.texts.mid(0, textCount);
                                          return t;
                                      }(), false))) {
        state.SkipWithError("the shell cannot be built");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadLanguageShell(path, QStringLiteral("eng")));
}

void BM_LoadWholeShell(benchmark::State &state) { loadShell(state, 100000); }
BENCHMARK(BM_LoadWholeShell)->Unit(benchmark::kMicrosecond);

void BM_LoadShellWithoutProgramTexts(benchmark::State &state) { loadShell(state, kFirstProgramText); }
BENCHMARK(BM_LoadShellWithoutProgramTexts)->Unit(benchmark::kMicrosecond);

void BM_ReadEnglishShellSources(benchmark::State &state)
{
    const QStringList paths = englishSources();
    for (auto _ : state)
        benchmark::DoNotOptimize(readShellSources(paths));
}
BENCHMARK(BM_ReadEnglishShellSources)->Unit(benchmark::kMicrosecond);

} // namespace
