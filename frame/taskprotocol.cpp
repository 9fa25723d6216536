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
    state.TaskProtocol.clear();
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

    const auto bytes = readWholeFile(path, kMaxProtocolBytes);
    QString fault; // the field that made the file unusable, when one did
    if (bytes) {
        ProtocolParseResult parsed = decodeTaskProtocol(*bytes);
        if (parsed.status == ProtocolParse::Ok) {
            state.TaskProtocol = std::move(parsed.records);
            return ProtocolLoad::Loaded;
        }
        if (parsed.status == ProtocolParse::BadValue)
            fault = QStringLiteral(" (") + parsed.field + QStringLiteral(", ") + state.text(1351) + QLatin1Char(' ')
                    + QString::number(parsed.record) + QLatin1Char(')');
    }

    // The file is not a protocol this program can use: keep it for the user.
    const QString aside = asideName(path);
    if (aside.isEmpty() || !QFile::rename(path, aside)) {
        messages.error(state.text(405) + QStringLiteral(" !!!\n") + path);
        return ProtocolLoad::Blocked;
    }
    messages.warning(state.text(642) + QStringLiteral(" !!!") + fault + QLatin1Char('\n') + aside);
    if (!saveFileAtomically(path, empty)) {
        messages.error(state.text(405) + QStringLiteral(" !!!"));
        return ProtocolLoad::CreateFailed;
    }
    return ProtocolLoad::KeptAside;
}

QString saveTaskProtocolFile(const QString &programDir, const QList<TaskProtocolRecord> &records)
{
    const QString path = programPath(programDir, kTaskProtocolPath);
    // A file that is not a usable protocol (one the start-up could not move
    // aside) is the user's data: it is never replaced by the list in memory.
    if (QFileInfo::exists(path)) {
        const auto old = readWholeFile(path, kMaxProtocolBytes);
        if (!old || decodeTaskProtocol(*old).status != ProtocolParse::Ok)
            return path + QStringLiteral(": not a task protocol, left as it is");
    }
    return saveFileAtomically(path, encodeTaskProtocol(records)).message();
}
