// The wizards' import panel: the radios enable the controls of the source
// they choose, the captions name the list and the choice for assistive
// tools, the workbook chosen shows whole in its tip, and Tab walks the
// controls in the order each arrangement shows them.

#include "kit/ui/importpanel.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {
// The panel's controls that take the focus, in the order Tab walks them.
QStringList tabOrder(ImportPanel &panel)
{
    QStringList names;
    QWidget *w = panel.nextInFocusChain();
    while (w != &panel) {
        if (panel.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            names << w->objectName();
        w = w->nextInFocusChain();
    }
    return names;
}
} // namespace

TEST(ImportPanel, RadiosEnableTheChosenSourceAndCaptionsNameTheEntries)
{
    ImportPanel panel(ImportPanel::Arrangement::HeadingAbove, QStringLiteral("a"), nullptr);
    panel.caption(QStringLiteral("Import from:"), QStringLiteral("Databases:"), QStringLiteral("Taken:"),
                  QStringLiteral("Import"), QStringLiteral("Workbook"));
    auto *workbookRadio = panel.findChild<QRadioButton *>(QStringLiteral("aRB_2"));
    ASSERT_NE(workbookRadio, nullptr);
    EXPECT_TRUE(panel.list->isEnabled());
    EXPECT_FALSE(panel.workbookButton->isEnabled());
    workbookRadio->click();
    EXPECT_FALSE(panel.list->isEnabled());
    EXPECT_FALSE(panel.importButton->isEnabled());
    EXPECT_TRUE(panel.workbookButton->isEnabled());
    panel.chooseSource(false);
    EXPECT_FALSE(workbookRadio->isChecked());
    EXPECT_TRUE(panel.importButton->isEnabled());

    EXPECT_EQ(panel.list->accessibleName(), QStringLiteral("Databases"));
    EXPECT_EQ(workbookRadio->parentWidget()->accessibleName(), QStringLiteral("Import from"));
    EXPECT_EQ(panel.importButton->text(), QStringLiteral("Import"));

    panel.showSource(QStringLiteral("[11_007] Houses"));
    EXPECT_EQ(panel.shownSource(), QStringLiteral("[11_007] Houses"));
    const QString path = QDir::tempPath() + QStringLiteral("/Export/[11_007] Houses.xlsx");
    panel.showWorkbook(QStringLiteral("Chosen:"), path);
    auto *workbook = panel.findChild<QLabel *>(QStringLiteral("aLabel_ex2"));
    ASSERT_NE(workbook, nullptr);
    EXPECT_EQ(workbook->toolTip(), QDir::toNativeSeparators(path));
    EXPECT_EQ(panel.findChild<QLabel *>(QStringLiteral("aLabel_ex1"))->text(), QStringLiteral("Chosen:"));
}

TEST(ImportPanel, TabWalksTheControlsAsEachArrangementShowsThem)
{
    ImportPanel underHeading(ImportPanel::Arrangement::HeadingAbove, QString(), nullptr);
    EXPECT_EQ(tabOrder(underHeading), QStringList({"cbImport", "RB_1", "RB_2", "btnImport", "btnLoadOutData"}));
    ImportPanel inColumn(ImportPanel::Arrangement::CaptionColumn, QString(), nullptr);
    EXPECT_EQ(tabOrder(inColumn), QStringList({"RB_1", "RB_2", "cbImport", "btnImport", "btnLoadOutData"}));
}
