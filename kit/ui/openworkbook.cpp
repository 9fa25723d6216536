#include "kit/ui/openworkbook.h"

#include "frame/shelltexts.h"
#include "frame/ui/shared.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QUrl>

bool showExportedWorkbook(const QString &path)
{
    announceHandedOverFile(path);
    // Offscreen test runs have no desktop to hand the file to.
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString workbookFileFilter(const ShellTables &shell)
{
    return shell.text(kTextWorkbookFilterName) + QStringLiteral(" (*.xlsx *.ods)");
}

QString chooseWorkbookToOpen(QWidget *window, const ShellTables &shell, const QString &startFolder)
{
    const QString name = QStringLiteral("workbookDialog");
    auto *dialog = window->findChild<QFileDialog *>(name, Qt::FindDirectChildrenOnly);
    if (!dialog) {
        dialog = new QFileDialog(window);
        dialog->setObjectName(name);
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setNameFilter(workbookFileFilter(shell));
        if (!startFolder.isEmpty() && QDir(startFolder).exists())
            dialog->setDirectory(startFolder);
        // The completion list is a window of its own, which Qt leaves up when
        // Enter in the name field closes the dialog: the list would stay over
        // the window below with the keyboard and the mouse.
        QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
            for (QCompleter *completer : dialog->findChildren<QCompleter *>())
                if (QAbstractItemView *list = completer->popup(); list->isVisible())
                    list->hide();
        });
    }
    if (dialog->exec() != QDialog::Accepted)
        return {};
    const QString path = dialog->selectedFiles().value(0);
    dialog->selectFile(path);
    return path;
}
