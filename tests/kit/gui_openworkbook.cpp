// Handing a written workbook to the user: its path in the main window's
// status bar; no desktop program is started on the offscreen platform. The
// open dialog of a workbook to import closes whole.

#include "frame/ui/shared.h"
#include "kit/ui/openworkbook.h"
#include "tests/support/testfolder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

TEST(OpenWorkbook, ShowsThePathInTheStatusBar)
{
    QMainWindow main;
    setMainWindow(&main, nullptr);
    const QString path = QDir::tempPath() + QStringLiteral("/Export/[11_007] Дома.xlsx");
    EXPECT_FALSE(showExportedWorkbook(path));
    EXPECT_EQ(main.statusBar()->currentMessage(), QDir::toNativeSeparators(path));
    // The workbooks of one export (a database and its supplement) are named together.
    const QString supplement = QDir::tempPath() + QStringLiteral("/Export/[41_007_01] Лето.xlsx");
    showExportedWorkbook(supplement);
    EXPECT_EQ(main.statusBar()->currentMessage(),
              QDir::toNativeSeparators(path) + QStringLiteral("; ") + QDir::toNativeSeparators(supplement));
    QCoreApplication::processEvents(); // the next export starts afresh
    showExportedWorkbook(supplement);
    EXPECT_EQ(main.statusBar()->currentMessage(), QDir::toNativeSeparators(supplement));
    setMainWindow(nullptr, nullptr);
    EXPECT_FALSE(showExportedWorkbook(path)); // no main window: nothing to show, no crash
}

// The open dialog of a workbook to import, its file's name typed and taken
// by Enter as the keyboard sends the keys: to the completion list while it
// shows (it has the keyboard then). The dialog takes the file, and nothing
// of it stays on screen: no completion list over the window below, holding
// its keys and its first click.
TEST(OpenWorkbook, ATypedNameTakenByEnterLeavesNothingOnScreen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QWidget window;
    window.show();
    window.activateWindow();
    bool listShown = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        name->setFocus();
        // Keys as the window system delivers them: to the dialog's window,
        // from which Qt hands them to the completion list while that shows.
        QWindow *keys = dialog->windowHandle();
        const auto type = [keys](const QString &text) {
            for (QChar c : text)
                QTest::keyClick(keys, c.toLatin1());
        };
        type(dir.path() + QStringLiteral("/bo"));
        // The folder is read in the background; the list shows once it is.
        listShown = QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 10000);
        type(QStringLiteral("ok.xlsx"));
        QTest::keyClick(keys, Qt::Key_Return);
        if (QApplication::activeModalWidget() == dialog) // not taken: the test fails, the dialog goes
            dialog->reject();
    });
    EXPECT_EQ(chooseWorkbookToOpen(&window, builtShell(QStringLiteral("eng")), dir.path()), path);
    EXPECT_TRUE(listShown);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_TRUE(w == &window || !w->isVisible()) << w->metaObject()->className();
}
