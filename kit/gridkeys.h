#pragma once
// The key rule of a grid cell, apart from any widget.

#include <QChar>
#include <QString>

inline constexpr char16_t kBackspace = 8;
// Grid cells limit by length only (limit < 0: every key refused). Backspace,
// Ctrl+C, Ctrl+V and Ctrl+X always pass.
bool gridKeyAccepted(const QString &cellText, QChar ch, int limit);
