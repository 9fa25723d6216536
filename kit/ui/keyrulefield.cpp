#include "kit/ui/keyrulefield.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

bool isStandardKey(const QKeyEvent *key)
{
    for (int k = QKeySequence::HelpContents; k <= QKeySequence::Cancel; ++k)
        if (key->matches(QKeySequence::StandardKey(k)))
            return true;
    return false;
}

bool isCtrlY(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier;
}

// The validator and event filter of one field; the field owns it.
class KeyRuleGuard : public QValidator {
public:
    explicit KeyRuleGuard(QLineEdit *field) : QValidator(field), m_field(field), m_text(field->text())
    {
        connect(field, &QLineEdit::textChanged, this, [this](const QString &text) { m_text = text; });
        field->setValidator(this);
        field->installEventFilter(this);
    }

    FieldKeyRule rule;
    FieldTextForm form;

    State validate(QString &input, int &) const override
    {
        if (m_admitting || input == m_text)
            return Acceptable;
        if (!m_field->isUndoAvailable() && !m_field->isRedoAvailable())
            return Acceptable; // set by the program
        return fieldChangeAccepted(rule, m_text, input) ? Acceptable : Invalid;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_field)
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Ctrl+Y reaches the field as a key, whatever shortcut it may be elsewhere.
            if (isCtrlY(static_cast<QKeyEvent *>(event))) {
                event->accept();
                return true;
            }
            return false;
        case QEvent::KeyPress:
            return keyPress(static_cast<QKeyEvent *>(event));
        case QEvent::ContextMenu:
            return contextMenu(static_cast<QContextMenuEvent *>(event));
        case QEvent::MouseButtonRelease:
            return middleClick(static_cast<QMouseEvent *>(event));
        case QEvent::Drop:
            return drop(static_cast<QDropEvent *>(event));
        case QEvent::InputMethod:
            return inputMethod(static_cast<QInputMethodEvent *>(event));
        default:
            return false;
        }
    }

private:
    // The field as it stands, before the event being filtered.
    FieldKeyState state() const
    {
        const int caret = m_field->cursorPosition();
        const int length = m_field->selectionLength();
        return {m_field->text(), length > 0 ? m_field->selectionStart() : caret, length, caret};
    }

    // Runs a change the guard has judged, or an undo or redo: the validator
    // takes whatever it leaves.
    template <class Change> void admit(Change &&change)
    {
        const bool outer = std::exchange(m_admitting, true);
        change();
        m_admitting = outer;
    }

    // Hands an event to the line edit itself (the filters before this one
    // have seen it), as a change the guard has judged.
    void deliver(QEvent *event)
    {
        admit([&] { static_cast<QObject *>(m_field)->event(event); });
    }

    void undo()
    {
        if (!m_field->isReadOnly())
            admit([this] { m_field->undo(); });
    }

    void redo()
    {
        if (!m_field->isReadOnly())
            admit([this] { m_field->redo(); });
    }

    // A move of the caret ends the line edit's current undo step, as its own
    // paste does before and after the text it puts in. Replacing a selection
    // starts a step of its own.
    void endUndoStep()
    {
        if (m_field->hasSelectedText())
            return;
        const int caret = m_field->cursorPosition();
        const int away = caret > 0 ? caret - 1 : caret + 1;
        if (away > m_field->text().size())
            return;
        m_field->setCursorPosition(away);
        m_field->setCursorPosition(caret);
    }

    void paste(QClipboard::Mode mode)
    {
        if (m_field->isReadOnly())
            return;
        const QString clip = QGuiApplication::clipboard()->text(mode);
        const std::optional<QString> text = pastedText(rule, form, state(), clip, m_field->maxLength());
        if (!text || (text->isEmpty() && !m_field->hasSelectedText()))
            return;
        admit([&] {
            endUndoStep();
            m_field->insert(*text);
            endUndoStep();
        });
    }

    bool keyPress(QKeyEvent *key)
    {
        if (key->matches(QKeySequence::Redo) || isCtrlY(key)) {
            redo();
            key->accept();
            return true;
        }
        if (key->matches(QKeySequence::Undo)) {
            undo();
            key->accept();
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            paste(QClipboard::Clipboard);
            key->accept();
            return true;
        }
        if (key->key() == Qt::Key_Backspace && !(key->modifiers() & Qt::ControlModifier))
            return rule && !rule(state(), QLatin1Char('\b'));
        if (isStandardKey(key) || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        const QString text = key->text();
        if (text.isEmpty())
            return false;
        FieldKeyState field = state();
        const KeyOrigin origin = keyOrigin(key);
        QString entered;
        for (QChar c : text) {
            const QChar ch =
                c.category() == QChar::Other_Control ? QChar() : typedCharacter(rule, form, field, c, origin);
            if (ch.isNull())
                return true; // refused: the line edit never sees it
            entered += ch;
            field = field.typed(ch);
        }
        if (entered == text) {
            deliver(key);
            return true;
        }
        QKeyEvent changed(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                          key->nativeModifiers(), entered, key->isAutoRepeat(), quint16(key->count()), key->device());
        deliver(&changed);
        key->setAccepted(changed.isAccepted());
        return true;
    }

    // The line edit's own menu, its undo, redo and paste taken by the guard.
    // Its commands are known by their captions (the line edit's own texts,
    // before the shortcut).
    bool contextMenu(QContextMenuEvent *event)
    {
        QMenu *menu = m_field->createStandardContextMenu();
        for (QAction *action : menu->actions()) {
            const QString caption = action->text().section(QLatin1Char('\t'), 0, 0);
            std::function<void()> taken;
            if (caption == QLineEdit::tr("&Undo"))
                taken = [this] { undo(); };
            else if (caption == QLineEdit::tr("&Redo"))
                taken = [this] { redo(); };
            else if (caption == QLineEdit::tr("&Paste"))
                taken = [this] { paste(QClipboard::Clipboard); };
            if (!taken)
                continue;
            disconnect(action, &QAction::triggered, m_field, nullptr);
            connect(action, &QAction::triggered, this, taken);
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        return true;
    }

    // The middle button pastes the text selected elsewhere, where the
    // platform has such a selection.
    bool middleClick(QMouseEvent *event)
    {
        if (event->button() != Qt::MiddleButton || m_field->isReadOnly()
            || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        m_field->deselect();
        paste(QClipboard::Selection);
        return true;
    }

    // A drop goes in at the caret the drop point gives, nothing selected.
    bool drop(QDropEvent *event)
    {
        const QString dropped = event->mimeData()->text();
        if (dropped.isNull() || m_field->isReadOnly())
            return false;
        const int at = m_field->cursorPositionAt(event->position().toPoint());
        const std::optional<QString> text =
            pastedText(rule, form, {m_field->text(), at, 0, at}, dropped, m_field->maxLength());
        if (!text) {
            event->ignore();
            QDragLeaveEvent leave; // the line edit stops showing where the drop would go
            static_cast<QObject *>(m_field)->event(&leave);
            return true;
        }
        QMimeData prepared;
        prepared.setText(*text);
        QDropEvent in(event->position(), event->possibleActions(), &prepared, event->buttons(), event->modifiers(),
                      event->type());
        in.setDropAction(event->dropAction());
        deliver(&in);
        event->setDropAction(in.dropAction());
        event->setAccepted(in.isAccepted());
        return true;
    }

    bool inputMethod(QInputMethodEvent *event)
    {
        if (event->commitString().isEmpty())
            return false;
        FieldKeyState field = state();
        if (event->replacementLength() > 0 || event->replacementStart() != 0) {
            // The selection goes first, then the range the commit replaces.
            field = field.entered(QString());
            const int size = int(field.text.size());
            field.selectionStart = std::clamp(field.caret + event->replacementStart(), 0, size);
            field.selectionLength = std::clamp(event->replacementLength(), 0, size - field.selectionStart);
            field.caret = field.selectionStart + field.selectionLength;
        }
        const std::optional<QString> text =
            committedText(rule, form, field, event->commitString(), m_field->maxLength());
        QInputMethodEvent in(event->preeditString(), event->attributes());
        if (text)
            in.setCommitString(*text, event->replacementStart(), event->replacementLength());
        deliver(&in);
        event->setAccepted(in.isAccepted());
        return true;
    }

    QLineEdit *m_field;
    QString m_text;            // the text the field holds, as its last change left it
    bool m_admitting = false; // a change the guard judged, an undo or a redo, is going on
};

KeyRuleGuard *guardOf(const QLineEdit *field)
{
    for (QObject *child : field->children())
        if (auto *guard = dynamic_cast<KeyRuleGuard *>(child))
            return guard;
    return nullptr;
}

// Ctrl+Y in the line edits that have no guard of their own.
class CtrlYRedo : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto *field = qobject_cast<QLineEdit *>(watched);
        if (!field || !isCtrlY(static_cast<QKeyEvent *>(event)) || guardOf(field))
            return false;
        event->accept();
        if (event->type() == QEvent::KeyPress && !field->isReadOnly())
            field->redo();
        return true;
    }
};

} // namespace

KeyOrigin keyOrigin(const QKeyEvent *key)
{
    return key->modifiers() & Qt::KeypadModifier ? KeyOrigin::Keypad : KeyOrigin::Keyboard;
}

void setFieldKeyRule(QLineEdit *field, FieldKeyRule rule, FieldTextForm form)
{
    KeyRuleGuard *guard = guardOf(field);
    if (!guard)
        guard = new KeyRuleGuard(field);
    guard->rule = std::move(rule);
    guard->form = form;
}

QObject *redoWithCtrlYInEveryLineEdit()
{
    auto *filter = new CtrlYRedo(qApp);
    qApp->installEventFilter(filter);
    return filter;
}
