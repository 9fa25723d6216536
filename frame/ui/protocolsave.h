#pragma once
// Saving the running program's task protocol, with its failure reported.

class QWidget;

// Writes the frame's task protocol to System/protocol.ptl; on failure
// shows shell text 406 + " !!!" with the reason and returns false. Refuses
// (with the same message) while the start-up has not finished, so an empty
// list never replaces the user's protocol.
bool SaveTaskProtocol(QWidget *parent = nullptr);
