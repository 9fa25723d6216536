#pragma once
// System/Config: a text file whose line 16 may hold a mode code that fixes the
// localization mode for the whole run. Nothing else in it is used, and the
// program never writes it.

#include <QByteArray>
#include <QString>

inline const QString kConfigFolder = QStringLiteral("System");
inline const QString kConfigFileName = QStringLiteral("Config");

// The mode named by line 16 of the file's text (trimmed, compared exactly with
// the twelve mode codes); 0 when the file has fewer lines, line 16 is empty or
// holds anything else. Lines end at CR, LF or CR LF.
int modeFromConfigText(const QByteArray &content);
// The mode of the program folder's System/Config; 0 when the file is missing
// or cannot be read (the mode window then lets the user choose).
int readConfigMode(const QString &programDir);
