#include "task/ui/numericedit.h"

#include "task/wizardsession.h"
#include "task/wizardvariants.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

class NumericKeyFilter : public QObject {
public:
    NumericKeyFilter(QLineEdit *edit, QChar separator) : QObject(edit), m_edit(edit), m_separator(separator) {}
    const NumericField *rule = nullptr;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->text().isEmpty() || ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const QChar key = ke->key() == Qt::Key_Backspace ? QChar(8) : ke->text().at(0);
        if (key.unicode() < 32 && key.unicode() != 8)
            return false;
        if (!rule)
            return false;
        const int selStart = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
        const int selLength = int(m_edit->selectedText().size());
        return !numericKeyAccepted(*rule, m_edit->text(), selStart, selLength, m_edit->cursorPosition(), key, m_separator);
    }

private:
    QLineEdit *m_edit;
    QChar m_separator;
};

} // namespace

QLineEdit *createNumericEdit(const NumericField *rule, const TaskWizardSession &s, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    auto *filter = new NumericKeyFilter(edit, s.separator());
    edit->installEventFilter(filter);
    setNumericRule(edit, rule);
    return edit;
}

void setNumericRule(QLineEdit *edit, const NumericField *rule)
{
    for (QObject *child : edit->children())
        if (auto *filter = dynamic_cast<NumericKeyFilter *>(child))
            filter->rule = rule;
    if (rule)
        edit->setMaxLength(rule->maxLength);
}
