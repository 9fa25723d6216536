#include "frame/ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>

namespace {
QAccessibleInterface *dialogWindows(const QString &className, QObject *object)
{
    auto *w = qobject_cast<QWidget *>(object);
    // QDialog and its kin already present themselves as dialogs.
    if (!w || qobject_cast<QDialog *>(w) || !w->isWindow() || w->windowType() != Qt::Dialog)
        return nullptr;
    Q_UNUSED(className);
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
    QAccessible::installFactory(&dialogWindows);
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
