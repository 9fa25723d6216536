#include "kit/ui/keyrulefield.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QSet>
#include <QValidator>

#include <algorithm>

namespace {

bool isStandardKey(const QKeyEvent *key)
{
    for (int k = QKeySequence::HelpContents; k <= QKeySequence::Cancel; ++k)
        if (key->matches(QKeySequence::StandardKey(k)))
            return true;
    return false;
}

// The validator and key filter of one field; the field owns it.
class KeyRuleGuard : public QValidator {
public:
    explicit KeyRuleGuard(QLineEdit *field) : QValidator(field), m_field(field), m_text(field->text())
    {
        rememberSelection();
        connect(field, &QLineEdit::selectionChanged, this, [this] { rememberSelection(); });
        connect(field, &QLineEdit::cursorPositionChanged, this, [this] { rememberSelection(); });
        field->setValidator(this);
        field->installEventFilter(this);
    }

    FieldKeyRule rule;

    State validate(QString &input, int &) const override
    {
        const bool undo = m_field->isUndoAvailable(), redo = m_field->isRedoAvailable();
        if (!undo && !redo) {
            m_redoTargets.clear(); // set by the program
        } else if (redo) {
            m_redoTargets.insert(m_text); // an undo, or a redo with more to redo
        } else if (m_redoTargets.contains(input)) {
            m_redoTargets.clear(); // the last redo
        } else {
            m_redoTargets.clear(); // the user's change took the redo steps away
            if (rule && !fieldChangeAccepted(rule, before(), input))
                return Invalid;
        }
        m_text = input;
        return Acceptable;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_field || event->type() != QEvent::KeyPress || !rule)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Backspace && !(key->modifiers() & Qt::ControlModifier))
            return !rule(before(), QLatin1Char('\b'));
        if (isStandardKey(key) || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        return !key->text().isEmpty() && key->text().front().category() == QChar::Other_Control;
    }

private:
    // The field as the last change or move left it.
    FieldKeyState before() const
    {
        const int size = int(m_text.size());
        const int caret = std::clamp(m_caret, 0, size);
        const int start = m_selectionLength > 0 ? std::clamp(m_selectionStart, 0, size) : caret;
        return {m_text, start, std::clamp(m_selectionLength, 0, size - start), caret};
    }

    void rememberSelection()
    {
        m_caret = m_field->cursorPosition();
        m_selectionLength = m_field->selectionLength();
        m_selectionStart = m_field->selectionStart();
    }

    QLineEdit *m_field;
    mutable QString m_text;              // the text last let in
    mutable QSet<QString> m_redoTargets; // the texts undo steps left, which redo steps come back to
    int m_selectionStart = 0, m_selectionLength = 0, m_caret = 0;
};

} // namespace

void setFieldKeyRule(QLineEdit *field, FieldKeyRule rule)
{
    KeyRuleGuard *guard = nullptr;
    for (QObject *child : field->children())
        if (auto *g = dynamic_cast<KeyRuleGuard *>(child))
            guard = g;
    if (!guard)
        guard = new KeyRuleGuard(field);
    guard->rule = std::move(rule);
}
