// Handing a written workbook to the user: its path in the main window's
// status bar; no desktop program is started on the offscreen platform.

#include "dbsi/ui/openworkbook.h"
#include "frame/ui/shared.h"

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
    setMainWindow(nullptr, nullptr);
    EXPECT_FALSE(showExportedWorkbook(path)); // no main window: nothing to show, no crash
}
