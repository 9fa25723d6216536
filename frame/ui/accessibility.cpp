#include "frame/ui/accessibility.h"
#include "frame/mnemonics.h"
#include "frame/ui/wrappingbutton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QFormLayout>
#include <QKeySequence>
#include <QLabel>

namespace {
// A radio button whose caption wraps presents the whole of its area, every
// line of which takes the click, not the one-line click area of a radio: a
// magnifier that follows the focus shows the whole caption. Otherwise it reads
// as any radio button: its whole caption as its name, checkable and checked,
// toggled and pressed by assistive tools.
class WrappingRadioInterface : public QAccessibleWidget {
public:
    explicit WrappingRadioInterface(WrappingRadioButton *button)
        : QAccessibleWidget(button, QAccessible::RadioButton)
    {
    }

    // rect() is the widget's own: all of the button, in screen coordinates.

    QString text(QAccessible::Text t) const override
    {
        QString text;
        if (t == QAccessible::Name) {
            text = widget()->accessibleName();
            if (text.isEmpty())
                text = withoutMnemonic(button()->text());
        } else if (t == QAccessible::Accelerator) {
            text = QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        }
        return text.isEmpty() ? QAccessibleWidget::text(t) : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        s.pressed = button()->isDown();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (!widget()->isEnabled())
            return;
        if (action == pressAction())
            button()->animateClick();
        else if (action == toggleAction())
            button()->toggle();
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == pressAction() || action == toggleAction()) {
            const QKeySequence key = QKeySequence::mnemonic(button()->text());
            return key.isEmpty() ? QStringList() : QStringList{key.toString(QKeySequence::NativeText)};
        }
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

// The program's own interfaces: asked with each class name of the object in
// turn, from its own class down to QObject, before Qt's interface of that class.
QAccessibleInterface *programInterfaces(const QString &className, QObject *object)
{
    if (className == QLatin1StringView(WrappingRadioButton::staticMetaObject.className()))
        if (auto *radio = qobject_cast<WrappingRadioButton *>(object))
            return new WrappingRadioInterface(radio);
    auto *w = qobject_cast<QWidget *>(object);
    // QDialog and its kin already present themselves as dialogs.
    if (!w || qobject_cast<QDialog *>(w) || !w->isWindow() || w->windowType() != Qt::Dialog)
        return nullptr;
    return new QAccessibleWidget(w, QAccessible::Dialog);
}

QString captionName(const QString &caption)
{
    QString name = caption.trimmed();
    name.remove(QLatin1Char('&'));
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.simplified();
}
} // namespace

void installWindowAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&programInterfaces);
}

void nameByCaption(QLabel *caption, QWidget *field)
{
    caption->setBuddy(field);
    field->setAccessibleName(captionName(caption->text()));
}

void nameFormFields(QWidget *root)
{
    for (QFormLayout *form : root->findChildren<QFormLayout *>())
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem *caption = form->itemAt(row, QFormLayout::LabelRole);
            QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole);
            auto *label = caption ? qobject_cast<QLabel *>(caption->widget()) : nullptr;
            if (label && field && field->widget() && !label->text().isEmpty())
                nameByCaption(label, field->widget());
        }
}

void nameChoice(QWidget *choice, const QString &caption)
{
    choice->setAccessibleName(captionName(caption));
}

void nameFieldsByCaptions(QWidget *root)
{
    for (QLabel *l : root->findChildren<QLabel *>())
        if (l->buddy() && !l->text().isEmpty())
            l->buddy()->setAccessibleName(captionName(l->text()));
}
