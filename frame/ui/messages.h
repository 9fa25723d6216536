#pragma once
// The one message box helper: modal boxes with a shell text plus its fixed suffix.

#include <QString>

class QWidget;

void showWarning(QWidget *parent, const QString &text);
void showError(QWidget *parent, const QString &text);
void showInformation(QWidget *parent, const QString &text);
// Yes/No confirmation; true for Yes. Escape answers No; Enter the default
// answer, Yes unless the question asks for No (a question whose Yes loses
// something the user may not see).
enum class DefaultAnswer { Yes, No };
bool askYesNo(QWidget *parent, const QString &text, DefaultAnswer byDefault = DefaultAnswer::Yes);

// Tests replace the boxes: every box is handed to the hook instead of being
// shown; the hook's answer stands for Yes/No.
struct MessageRecord {
    enum Kind { Warning, Error, Information, Confirmation } kind;
    QString text;
    DefaultAnswer byDefault = DefaultAnswer::Yes; // of a confirmation
};
using MessageHook = bool (*)(const MessageRecord &);
void setMessageHook(MessageHook hook);
