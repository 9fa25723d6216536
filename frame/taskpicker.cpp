/*
 * Decides which protocol records the task picker offers. Each record must first have a code that
 * can name a file, then pass the command's purpose filter. Unless the mode is the all-modes value,
 * it must also match the localization mode read from the head of its task file. A task file is
 * opened only when the purpose-4 check or a mode comparison needs it, and a failed read drops that
 * one task without ending the listing.
 */
#include "frame/taskpicker.h"

#include "frame/binio.h"
#include "frame/fileio.h"
#include "frame/paths.h"

#include <QFileInfo>

QString taskFileStem(const QString &programDir, const QString &code)
{
    // Callers append the suffix: ".dat" for the task itself, "_stat.dat" for its statistics.
    return programPath(programDir, QStringLiteral("Data/ye_") + code);
}

QString taskPickerLine(const TaskProtocolRecord &record)
{
    return QLatin1Char('[') + record.Code + QStringLiteral("] ") + record.Name;
}

namespace {
bool passesCommandFilter(const TaskProtocolRecord &r, qint32 purpose, const QString &programDir)
{
    switch (purpose) {
    case 1:
        return true;
    case 2:
        return r.Status == TaskSolved;
    case 3:
        return r.Status == TaskEntered;
    case 4:
        // A directory bearing the statistics name fails isFile(), so the task is not listed.
        return r.Status == TaskSolved
            && QFileInfo(taskFileStem(programDir, r.Code) + QStringLiteral("_stat.dat")).isFile();
    default:
        return false;
    }
}

// The localization mode stored in a task file's header; nothing when the file
// cannot be read or is shorter than the header.
std::optional<qint32> storedTaskMode(const QString &stem)
{
    const auto head = readFileHead(stem + QStringLiteral(".dat"), kTaskHeaderSize);
    if (!head || head->size() < kTaskHeaderSize)
        return std::nullopt;
    ByteReader r(*head);
    // Only the first four bytes are decoded, yet a file shorter than the whole header was refused
    // above.
    return r.int32();
}
} // namespace

QList<int> listPickerTasks(const QList<TaskProtocolRecord> &protocol, qint32 purpose, qint32 localizationMode,
                           const QString &programDir)
{
    QList<int> listed;
    for (int k = 0; k < protocol.size(); ++k) {
        const TaskProtocolRecord &r = protocol[k];
        // The code is checked before any path is built from it.
        if (!isSafeTaskCode(r.Code) || !passesCommandFilter(r, purpose, programDir))
            continue;
        if (localizationMode != kAllModesLocalization) {
            const auto mode = storedTaskMode(taskFileStem(programDir, r.Code));
            if (!mode || *mode != localizationMode)
                continue;
        }
        listed << k;
    }
    return listed;
}
