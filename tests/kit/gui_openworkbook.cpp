// Handing a written workbook to the user: its path in the main window's
// status bar; no desktop program is started on the offscreen platform.

#include "frame/ui/shared.h"
#include "kit/ui/openworkbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QMainWindow>
#include <QStatusBar>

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
