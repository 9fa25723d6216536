// The column titles of the wizards' grids fit their columns: a word wider
// than its column is broken with a hyphen where the column ends, a title that
// fits stays as given, the description's title breaks at its blanks only;
// the titles are fitted again when a column's width or the grid's font
// changes and when a hidden column shows, and the header grows to their
// lines. A grid whose columns are wider than it scrolls sideways to every
// column; one wide enough for them shows no horizontal scroll bar.
#include "kit/ui/wizardgrid.h"
#include "tests/support/gridtitles.h"
#include "tests/support/windowtest.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>
#include <memory>

namespace {

using gridtitles::expectEveryColumnReachable;
using gridtitles::expectTitlesFit;
using gridtitles::shownTitle;

// A window of one grid: a number, a description and three narrow columns
// whose titles hold words wider than the columns.
class GridTitles : public WindowTest {
protected:
    std::unique_ptr<QWidget> window;
    WizardGrid *grid = nullptr;
    const QStringList titles{QStringLiteral("Number of the type"),
                             QStringLiteral("Description of one sample of the type"),
                             QStringLiteral("Минимальное число приобретаемых ИД"),
                             QStringLiteral("Среднеквадратическое отклонение (RUB)"),
                             QStringLiteral("Допустимое число приобретаемых ИД (<=10)")};

    void SetUp() override
    {
        WindowTest::SetUp();
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        grid = new WizardGrid(5, window.get());
        layout->addWidget(grid);
        grid->setColumnWidths({60, 200, 80, 80, 80});
        grid->grid()->setRows({{"1", "Flat A"}, {"2", "Flat B"}});
        grid->setTitles(titles, 1);
        window->resize(600, 300);
        window->show();
        flush();
    }
    void TearDown() override
    {
        window.reset();
        WindowTest::TearDown();
    }
};

} // namespace

TEST_F(GridTitles, TitlesFitTheirColumnsAsTheirWidthsAndTheFontChange)
{
    expectTitlesFit(grid, QStringLiteral("as set"));
    for (int col = 2; col < 5; ++col)
        EXPECT_TRUE(shownTitle(grid, col).contains(QStringLiteral("- "))) << shownTitle(grid, col).toStdString();
    EXPECT_EQ(shownTitle(grid, 1), titles[1]);

    // Narrower and wider: fitted anew; wide enough, the title stays as given.
    grid->setColumnWidth(2, 50);
    expectTitlesFit(grid, QStringLiteral("column 2 narrowed"));
    grid->setColumnWidth(2, 400);
    EXPECT_EQ(shownTitle(grid, 2), titles[2]);
    // The description's title keeps its words, however narrow its column.
    grid->setColumnWidth(1, 120);
    EXPECT_EQ(shownTitle(grid, 1), titles[1]);

    // A larger font: every title fitted again, the header grown to the lines.
    const int headerBefore = grid->horizontalHeader()->height();
    QFont larger = grid->font();
    larger.setPointSizeF(larger.pointSizeF() * 1.6);
    grid->setFont(larger);
    flush();
    expectTitlesFit(grid, QStringLiteral("larger font"));
    EXPECT_GT(grid->horizontalHeader()->height(), headerBefore);

    // A hidden column that shows again has its title fitted to its width.
    grid->setColumnHidden(3, true);
    grid->setColumnWidth(4, 60);
    grid->setColumnHidden(3, false);
    flush();
    expectTitlesFit(grid, QStringLiteral("column 3 shown again"));

    // Titles set anew are fitted as the first were.
    grid->setTitles({titles[4], titles[3], titles[2], titles[1], titles[0]});
    expectTitlesFit(grid, QStringLiteral("titles set anew"));
}

TEST_F(GridTitles, AGridNarrowerThanItsColumnsScrollsSidewaysToEachOfThem)
{
    // Wide enough for its columns: no horizontal scroll bar.
    window->resize(700, 300);
    flush();
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    expectEveryColumnReachable(grid, QStringLiteral("wide"));

    window->resize(320, 300);
    flush();
    ASSERT_LT(grid->viewport()->width(), 500);
    EXPECT_TRUE(grid->horizontalScrollBar()->isVisible());
    expectEveryColumnReachable(grid, QStringLiteral("narrow"));
    // By keyboard too: the current cell on the last column brings it into view.
    grid->setCurrentIndex(grid->grid()->index(0, 4));
    EXPECT_LE(grid->columnViewportPosition(4) + grid->columnWidth(4), grid->viewport()->width());
}
