#pragma once
// The one message box helper: modal boxes with a shell text plus its fixed suffix.

#include <QString>

class QWidget;

void showWarning(QWidget *parent, const QString &text);
void showError(QWidget *parent, const QString &text);
void showInformation(QWidget *parent, const QString &text);
// Yes/No confirmation; true for Yes.
bool askYesNo(QWidget *parent, const QString &text);

// Tests replace the boxes: every box is handed to the hook instead of being
// shown; the hook's answer stands for Yes/No.
struct MessageRecord {
    enum Kind { Warning, Error, Information, Confirmation } kind;
    QString text;
};
using MessageHook = bool (*)(const MessageRecord &);
void setMessageHook(MessageHook hook);
