#include "frame/taskprotocol.h"

#include "frame/appstate.h"
#include "frame/fileio.h"
#include "frame/paths.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The first free name beside the protocol: protocol.ptl.bak, .bak2, .bak3, ...
QString asideName(const QString &path)
{
    QString candidate = path + QStringLiteral(".bak");
    for (int k = 2; QFileInfo::exists(candidate) && k < 1000; ++k)
        candidate = path + QStringLiteral(".bak%1").arg(k);
    return QFileInfo::exists(candidate) ? QString() : candidate;
}

// A protocol holds at most this many bytes: 144-byte records, far beyond any real list.
constexpr qint64 kMaxProtocolBytes = 256 * 1024 * 1024;

} // namespace

ProtocolLoad LoadTaskProtocol(AppState &state, StartupMessages &messages)
{
    state.TaskProtocol.replace({});
    const QString path = state.path(kTaskProtocolPath);
    const QByteArray empty = encodeTaskProtocol({});

    if (!QFileInfo::exists(path)) {
        messages.warning(state.text(395) + QStringLiteral("..."));
        if (!saveFileAtomically(path, empty)) {
            messages.error(state.text(405) + QStringLiteral(" !!!"));
            return ProtocolLoad::CreateFailed;
        }
        return ProtocolLoad::Created;
    }

    // A file that cannot be read is refused as an empty one is.
    const auto bytes = readWholeFile(path, kMaxProtocolBytes);
    auto parsed = decodeTaskProtocol(bytes ? *bytes : QByteArray(), state.Shell);
    if (parsed) {
        state.TaskProtocol.replace(std::move(*parsed));
        return ProtocolLoad::Loaded;
    }

    // The file is not a protocol this program can use: keep it for the user.
    const QString aside = asideName(path);
    if (aside.isEmpty() || !QFile::rename(path, aside)) {
        messages.error(state.text(405) + QStringLiteral(" !!!\n") + path);
        return ProtocolLoad::Blocked;
    }
    messages.warning(parsed.message() + QLatin1Char('\n') + aside);
    if (!saveFileAtomically(path, empty)) {
        messages.error(state.text(405) + QStringLiteral(" !!!"));
        return ProtocolLoad::CreateFailed;
    }
    return ProtocolLoad::KeptAside;
}

Status saveTaskProtocolFile(const QString &programDir, const QList<TaskProtocolRecord> &records,
                            const ShellTables &shell)
{
    auto notSaved = [&shell](const QString &reason) {
        return fail(shell.text(kTextProtocolNotSaved) + QStringLiteral(" !!!\n") + reason);
    };
    const QString path = programPath(programDir, kTaskProtocolPath);
    // A file that is not a usable protocol (one the start-up could not move
    // aside) is the user's data: it is never replaced by the list in memory.
    if (QFileInfo::exists(path)) {
        const auto old = readWholeFile(path, kMaxProtocolBytes);
        if (!old || !decodeTaskProtocol(*old, shell))
            return notSaved(path + QStringLiteral(": not a task protocol, left as it is"));
    }
    if (const Status written = saveFileAtomically(path, encodeTaskProtocol(records)); !written)
        return notSaved(written.message());
    return {};
}
