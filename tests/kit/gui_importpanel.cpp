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
#include <QStyle>

#include <gtest/gtest.h>

namespace {
// The panel's controls that take the focus, in the order Tab walks them.
QList<QWidget *> tabOrder(ImportPanel &panel)
{
    QList<QWidget *> order;
    // Walks the focus chain from the panel's successor and stops on coming back to the panel, so
    // each widget of the chain is looked at once.
    QWidget *w = panel.nextInFocusChain();
    while (w != &panel) {
        // Only the panel's own descendants that take Tab focus are kept, so labels, containers and
        // widgets outside the panel never enter the order.
        if (panel.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            order << w;
        w = w->nextInFocusChain();
    }
    return order;
}
} // namespace

TEST(ImportPanel, RadiosEnableTheChosenSourceAndCaptionsNameTheEntries)
{
    // The panel has no parent; it lives on the stack and is judged on its own, without being
    // shown.
    ImportPanel panel(ImportPanel::Arrangement::HeadingAbove, nullptr);
    panel.caption(QStringLiteral("Import from:"), QStringLiteral("Databases:"), QStringLiteral("Taken:"),
                  QStringLiteral("Import"), QStringLiteral("Workbook"));
    QRadioButton *workbookRadio = panel.sourceChoice(ImportPanel::Source::Workbook);
    EXPECT_TRUE(panel.list()->isEnabled());
    EXPECT_FALSE(panel.workbookButton()->isEnabled());
    // The click goes through the radio as a user's would, so the panel's own response to the radio
    // is what the next checks read.
    workbookRadio->click();
    EXPECT_FALSE(panel.list()->isEnabled());
    EXPECT_FALSE(panel.importButton()->isEnabled());
    EXPECT_TRUE(panel.workbookButton()->isEnabled());
    // chooseSource(false) must check the File radio again and re-enable the list's import button,
    // undoing the click above.
    panel.chooseSource(false);
    EXPECT_FALSE(workbookRadio->isChecked());
    EXPECT_TRUE(panel.sourceChoice(ImportPanel::Source::File)->isChecked());
    EXPECT_TRUE(panel.importButton()->isEnabled());

    // The caption "Databases:" becomes the accessible name "Databases": the trailing colon is
    // dropped, as with "Import from:" on the radios' container.
    EXPECT_EQ(panel.list()->accessibleName(), QStringLiteral("Databases"));
    EXPECT_EQ(workbookRadio->parentWidget()->accessibleName(), QStringLiteral("Import from"));
    EXPECT_EQ(panel.importButton()->text(), QStringLiteral("Import"));

    panel.showSource(QStringLiteral("[11_007] Houses"));
    EXPECT_EQ(panel.shownSource(), QStringLiteral("[11_007] Houses"));
    // The path is built with forward slashes; tip and accessible name are compared in native
    // separators, so under Windows they read with backslashes.
    const QString path = QDir::tempPath() + QStringLiteral("/Export/[11_007] Houses.xlsx");
    panel.showWorkbook(QStringLiteral("Chosen:"), path);
    EXPECT_EQ(panel.workbookName()->toolTip(), QDir::toNativeSeparators(path));
    EXPECT_EQ(panel.workbookName()->accessibleName(), QDir::toNativeSeparators(path));
    EXPECT_EQ(panel.workbookCaption()->text(), QStringLiteral("Chosen:"));
}

TEST(ImportPanel, TabWalksTheControlsAsEachArrangementShowsThem)
{
    using Source = ImportPanel::Source;
    ImportPanel underHeading(ImportPanel::Arrangement::HeadingAbove, nullptr);
    // Each arrangement has its own order: under a heading the list comes first, in a caption
    // column the two radios come before it.
    EXPECT_EQ(tabOrder(underHeading),
              QList<QWidget *>({underHeading.list(), underHeading.sourceChoice(Source::File),
                                underHeading.sourceChoice(Source::Workbook), underHeading.importButton(),
                                underHeading.workbookButton()}));
    ImportPanel inColumn(ImportPanel::Arrangement::CaptionColumn, nullptr);
    EXPECT_EQ(tabOrder(inColumn),
              QList<QWidget *>({inColumn.sourceChoice(Source::File), inColumn.sourceChoice(Source::Workbook),
                                inColumn.list(), inColumn.importButton(), inColumn.workbookButton()}));
}

TEST(ImportPanel, ALongButtonCaptionKeepsTheStylesMarginClearAtBothEnds)
{
    struct Case {
        ImportPanel::Arrangement arrangement;
        QString importText, workbookText;
    };
    const QString import = QStringLiteral("Импортировать");
    const QString workbook = QStringLiteral("Импортировать Excel-файл");
    // The two Russian captions are long enough to widen the buttons; the short English pair checks
    // that captions that fit leave the designed widths.
    const Case cases[] = {
        {ImportPanel::Arrangement::HeadingAbove, import, workbook},
        {ImportPanel::Arrangement::CaptionColumn, import, workbook},
        {ImportPanel::Arrangement::HeadingAbove, QStringLiteral("Import"), QStringLiteral("Import a workbook")},
    };
    for (const Case &c : cases) {
        ImportPanel panel(c.arrangement, nullptr);
        panel.caption(QStringLiteral("Import from:"), QStringLiteral("Databases:"), QStringLiteral("Taken:"),
                      c.importText, c.workbookText);
        // Shown, so that the layout has sized the buttons before their widths are read.
        panel.show();
        for (QPushButton *button : {panel.importButton(), panel.workbookButton()}) {
            const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
            // Free room is the width less the caption's advance; with a margin of 6 px and a 100
            // px caption the button must be at least 112 px wide.
            const int free = button->width() - button->fontMetrics().horizontalAdvance(button->text());
            EXPECT_GE(free, 2 * margin) << button->text().toStdString() << ": " << button->width() << " px";
        }
        // A caption that fits keeps the width the panel was designed with.
        if (c.arrangement == ImportPanel::Arrangement::HeadingAbove && c.importText == QStringLiteral("Import")) {
            EXPECT_EQ(panel.importButton()->width(), 110);
            EXPECT_EQ(panel.workbookButton()->width(), 130);
        }
    }
}
