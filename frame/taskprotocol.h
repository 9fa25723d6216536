#pragma once
// Loading and saving the task protocol file System/protocol.ptl.
//
// A protocol that cannot be used (unknown header, a count that does not fit
// the file, unreadable) is never overwritten: it is renamed aside
// (protocol.ptl.bak, protocol.ptl.bak2, ...) before a new empty one is
// created, and the user is told where it went. Saving writes a whole new file
// and replaces the old one only when every byte was written.

#include "frame/protocolfile.h"
#include "frame/result.h"
#include "frame/shelltexts.h"

#include <QList>
#include <QString>

struct AppState;

// Shell text of a protocol that could not be saved.
inline constexpr int kTextProtocolNotSaved = 406; // + " !!!"

// Where the start-up's messages go (message boxes in the program, a list in tests).
class StartupMessages {
public:
    virtual ~StartupMessages() = default;
    virtual void warning(const QString &text) = 0;
    virtual void error(const QString &text) = 0;
};

enum class ProtocolLoad {
    Loaded,        // the file was read
    Created,       // it was missing and is now an empty protocol
    CreateFailed,  // it was missing and could not be created: empty list
    KeptAside,     // it could not be used, was renamed aside, an empty one replaces it
    Blocked,       // it could not be used nor moved aside: empty list, never saved over
};

// Fills state.TaskProtocol from the file of state.ProgramDir.
ProtocolLoad LoadTaskProtocol(AppState &state, StartupMessages &messages);

// Writes the list to the protocol file of the program folder. An existing
// file that is not a usable protocol is refused, never replaced. A failure is
// told as shell text 406, " !!!", a new line and the reason.
Status saveTaskProtocolFile(const QString &programDir, const QList<TaskProtocolRecord> &records,
                            const ShellTables &shell);
