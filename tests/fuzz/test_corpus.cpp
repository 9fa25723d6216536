// Replays the fuzz corpus (fuzz/corpus/<target>/: good files, broken files
// and every file a fuzz run once found) through the readers' fuzz entries,
// so each fault found stays fixed in every build, sanitizers or not. Every
// file also goes through every other reader: a file of one kind is a foreign
// file to all the others.

#include "fuzz/targets.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList corpus(const char *target)
{
    const QDir dir(QStringLiteral(FUZZ_CORPUS_DIR "/") + QLatin1String(target));
    QStringList files;
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

void run(fuzz::Target target, const QByteArray &bytes)
{
    target(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
}

} // namespace

TEST(FuzzCorpus, EveryTargetHasGoodAndBrokenFiles)
{
    for (const fuzz::NamedTarget &t : fuzz::kTargets)
        EXPECT_GE(corpus(t.name).size(), 2) << t.name;
}

TEST(FuzzCorpus, EveryFileGoesThroughEveryReader)
{
    for (const fuzz::NamedTarget &own : fuzz::kTargets)
        for (const QString &file : corpus(own.name)) {
            SCOPED_TRACE(file.toStdString());
            const QByteArray bytes = contents(file);
            for (const fuzz::NamedTarget &t : fuzz::kTargets)
                run(t.run, bytes);
        }
}
