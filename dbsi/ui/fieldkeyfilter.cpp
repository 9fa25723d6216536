/*
 * Filters key presses on a line edit. Clipboard shortcuts are swallowed, and editing and
 * navigation keys pass. Any other typed character goes to the wizardchecks test of the filter's
 * rule. For counts and ratios that test sees the text the edit would hold after the key.
 */
#include "dbsi/ui/fieldkeyfilter.h"

#include "dbsi/wizardchecks.h"

#include <QKeyEvent>
#include <QLineEdit>

FieldKeyFilter::FieldKeyFilter(QLineEdit *field, Rule rule, QChar separator)
    : QObject(field), m_rule(rule), m_separator(separator)
{
}

void FieldKeyFilter::install(QLineEdit *field, Rule rule, QChar separator)
{
    field->installEventFilter(new FieldKeyFilter(field, rule, separator));
}

bool FieldKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (event->type() != QEvent::KeyPress || !edit)
        return false;
    auto *ke = static_cast<QKeyEvent *>(event);
    // Returning true consumes the event, so these shortcuts never reach the edit.
    if (ke->matches(QKeySequence::Paste) || ke->matches(QKeySequence::Copy) || ke->matches(QKeySequence::Cut))
        return true;
    const QString typed = ke->text();
    const int key = ke->key();
    if (typed.isEmpty() || key == Qt::Key_Delete || key == Qt::Key_Return || key == Qt::Key_Enter
        || key == Qt::Key_Escape || key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false;
    const QChar ch = typed.at(0);
    if (ch.unicode() == kBackspace)
        return false;
    if (m_rule == Code)
        return !codeKeyAccepted(ch);
    // The selection start is -1 without a selection. With a selection, its start and length let
    // wouldBeText judge a key that replaces the selected text.
    const int selStart = edit->hasSelectedText() ? edit->selectionStart() : -1;
    const QString wouldBe = wouldBeText(edit->text(), selStart, edit->hasSelectedText() ? int(edit->selectedText().size()) : 0,
                                        edit->cursorPosition(), ch);
    return m_rule == Count ? !recordCountKeyAccepted(wouldBe, ch) : !thresholdKeyAccepted(wouldBe, ch, m_separator);
}
