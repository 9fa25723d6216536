/*
 * Routes every warning, error, information and confirmation through one show function. With a hook
 * set, the record goes to the hook and the hook's return value is the answer. Otherwise a modal
 * QMessageBox titled with the application name opens. Only a confirmation gives a meaningful
 * answer; the other kinds return true once shown, and their wrappers discard it.
 */
#include "frame/ui/messages.h"

#include <QApplication>
#include <QMessageBox>

static MessageHook g_hook = nullptr;

void setMessageHook(MessageHook hook)
{
    g_hook = hook;
}

static bool show(MessageRecord::Kind kind, QWidget *parent, const QString &text,
                 DefaultAnswer byDefault = DefaultAnswer::Yes)
{
    // The hook also receives byDefault, so tests can check which answer a confirmation would
    // default to.
    if (g_hook)
        return g_hook(MessageRecord{kind, text, byDefault});
    const QString title = QApplication::applicationName();
    switch (kind) {
    case MessageRecord::Warning:
        QMessageBox::warning(parent, title, text);
        return true;
    case MessageRecord::Error:
        QMessageBox::critical(parent, title, text);
        return true;
    case MessageRecord::Information:
        QMessageBox::information(parent, title, text);
        return true;
    case MessageRecord::Confirmation:
        // Passing NoButton lets Qt pick the default button itself, so only an explicit No default
        // makes Enter answer No. Any reply other than Yes, including Escape, yields false.
        return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                     byDefault == DefaultAnswer::No ? QMessageBox::No : QMessageBox::NoButton)
               == QMessageBox::Yes;
    }
    return false;
}

void showWarning(QWidget *parent, const QString &text) { show(MessageRecord::Warning, parent, text); }
void showError(QWidget *parent, const QString &text) { show(MessageRecord::Error, parent, text); }
void showInformation(QWidget *parent, const QString &text) { show(MessageRecord::Information, parent, text); }
bool askYesNo(QWidget *parent, const QString &text, DefaultAnswer byDefault)
{
    return show(MessageRecord::Confirmation, parent, text, byDefault);
}
