// The variant choice and the solution view as a user drives them: tick the
// variants, open the view, read its table, drag its column titles.
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "tests/support/solvedtasks.h"
#include "tests/support/windowtest.h"
#include "tests/views/gridchecks.h"
#include "kit/ui/gridpanel.h"
#include "views/ui/solutionwindow.h"
#include "kit/ui/titlestrip.h"
#include "views/ui/variantchoice.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {
template <class W> QList<W *> openWindows()
{
    QList<W *> out;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *t = qobject_cast<W *>(w))
            out << t;
    return out;
}

class SolutionWindows : public WindowTest {
protected:
    QMdiArea *mdi = nullptr;
    QList<TaskProtocolRecord> protocol;

    void SetUp() override
    {
        WindowTest::SetUp();
        mdi = useStandInMain(true);
        AppState &s = appState();
        s.LocalizationMode = 12;
        s.LanguageSuffix = QStringLiteral("eng");
        s.Shell = builtEnglishShell();
    }
    void TearDown() override
    {
        mdi->closeAllSubWindows();
        for (VariantChoiceWindow *w : openWindows<VariantChoiceWindow>())
            w->close();
        WindowTest::TearDown();
    }
    QString solved(int type)
    {
        TaskFixture fx = makeTaskFixture(type);
        EXPECT_EQ(solveTaskFixture(folder, fx, protocol, appState().Shell), QString());
        return folder.path(QStringLiteral("Data/ye_FIXT0%1").arg(type));
    }
};

} // namespace

TEST_F(SolutionWindows, TickedVariantsOpenAViewWhoseGridShowsTheModel)
{
    const QString stem = solved(2);
    VariantChoiceWindow *choice = openVariantChoice(appState(), stem);
    ASSERT_NE(choice, nullptr);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(choice->variantBox(k)->isVisibleTo(choice), k < 5) << k;
    choice->variantBox(1)->click();
    EXPECT_TRUE(choice->allBox()->isChecked());
    EXPECT_EQ(choice->variantFlags().mid(0, 5), (QList<bool>{true, false, true, true, true}));
    choice->okButton()->click();
    flush();
    EXPECT_TRUE(openWindows<VariantChoiceWindow>().isEmpty());

    ASSERT_EQ(mdi->subWindowList().size(), 1);
    auto *view = qobject_cast<SolutionView *>(mdi->activeSubWindow()->widget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), view->model().caption);
    const SolutionViewModel &m = view->model();
    // Variant 2 is left out of the table but keeps its row in the list.
    QStringList numbers;
    for (const GridRow &r : m.plan.rows)
        if (r.kind == RowKind::Normal)
            numbers << r.cells[0];
    EXPECT_EQ(numbers, (QStringList{"1", "3", "4", "5"}));
    expectGridShowsModel(view->planPanel(), m.plan);
    expectNamedTables(view, QStringLiteral("solution view"));
    QTableWidget *list = view->parameterList();
    ASSERT_EQ(list->rowCount(), m.parameters.size());
    for (int r = 0; r < list->rowCount(); ++r) {
        EXPECT_EQ(list->item(r, 0)->text(), m.parameters[r].key);
        EXPECT_EQ(list->item(r, 1)->text(), m.parameters[r].value);
    }
}

TEST_F(SolutionWindows, DraggingATitleResizesItsColumnWithinTheTitleLimits)
{
    const QString stem = solved(1);
    SolutionView *view = openSolutionView(appState(), stem, QList<bool>(16, true));
    ASSERT_NE(view, nullptr);
    TitleStrip *titles = view->planPanel()->titles();
    QTableWidget *grid = view->planPanel()->table();
    const QString wide = titles->shownCaption(4);
    titles->setColumnWidth(4, 60);
    EXPECT_EQ(grid->columnWidth(4), 62); // title + 1, and the grid line
    EXPECT_GE(titles->shownCaption(4).size(), wide.size());
    titles->setColumnWidth(4, 500);
    EXPECT_EQ(titles->columnWidth(4), 87);
    EXPECT_EQ(grid->columnWidth(4), 89);
    titles->setColumnWidth(0, 80);
    EXPECT_EQ(titles->columnWidth(0), 37);
    EXPECT_EQ(grid->columnWidth(0), 36);
    // A collapsed column stays collapsed.
    ASSERT_TRUE(view->model().plan.columns[9].collapsed);
    titles->setColumnWidth(9, 100);
    EXPECT_EQ(titles->columnWidth(9), 1);
    EXPECT_EQ(grid->columnWidth(9), 3);
    EXPECT_EQ(titles->shownCaption(9), QString());
    // Labels sit side by side, each followed by its handle.
    EXPECT_EQ(titles->label(1)->x() - titles->label(0)->x(), 37 + 2) << titles->label(0)->x();
    // Rows moved in the list move in the model the printout reads.
    const QList<ParameterRow> before = view->model().parameters;
    view->parameterList()->verticalHeader()->moveSection(0, 3);
    QList<ParameterRow> moved = before;
    moved.move(0, 3);
    EXPECT_EQ(view->model().parameters, moved);
    view->parameterList()->verticalHeader()->moveSection(3, 0);
    EXPECT_EQ(view->model().parameters, before);
    // The window survives being resized.
    mdi->activeSubWindow()->resize(700, 500);
    flush();
}

TEST_F(SolutionWindows, FilesThatCannotBeUsedOpenNoWindow)
{
    const QString stem = solved(6);
    QFile::remove(stem + QStringLiteral("_out.dat"));
    VariantChoiceWindow *choice = openVariantChoice(appState(), stem);
    ASSERT_NE(choice, nullptr);
    choice->okButton()->click();
    flush();
    EXPECT_TRUE(mdi->subWindowList().isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageRecord::Error);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("ye_FIXT06_out.dat")));
    EXPECT_EQ(openWindows<VariantChoiceWindow>().size(), 1);

    // The choice that stays open closes on Escape, and on the title bar's
    // close button, as every dialog does; neither opens a view.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(choice->variantBox(0), &escape);
    flush();
    EXPECT_TRUE(openWindows<VariantChoiceWindow>().isEmpty());
    choice = openVariantChoice(appState(), stem);
    ASSERT_NE(choice, nullptr);
    ASSERT_NE(choice->windowHandle(), nullptr);
    choice->windowHandle()->close(); // as the window system does for the title bar's button
    flush();
    EXPECT_TRUE(openWindows<VariantChoiceWindow>().isEmpty());
    EXPECT_TRUE(mdi->subWindowList().isEmpty());

    messages.clear();
    EXPECT_EQ(openVariantChoice(appState(), folder.path(QStringLiteral("Data/ye_NOSUCH"))), nullptr);
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(SolutionWindows, ViewsComeUpCentredWithTheirHeightBoundedAndNoTitleCutOff)
{
    standInMain->show();
    mdi->resize(1300, 900);
    flush();
    SolutionView *view = openSolutionView(appState(), solved(2), QList<bool>(16, true));
    ASSERT_NE(view, nullptr);
    QMdiSubWindow *sub = mdi->activeSubWindow();
    const QSize area = mdi->viewport()->size();
    EXPECT_EQ(sub->geometry(), QRect((area.width() - 1008) / 2, (area.height() - 685) / 2, 1008, 685));
    // As wide as designed; the height between 500 and 685.
    sub->resize(1400, 300);
    EXPECT_EQ(sub->size(), QSize(1008, 500));
    sub->resize(700, 2000);
    EXPECT_EQ(sub->size(), QSize(1008, 685));

    // Every caption fits in the strip, whatever the font and the widths:
    // the strip grows for a caption that needs more lines and shrinks back.
    TitleStrip *titles = view->planPanel()->titles();
    const auto expectEveryTitleFits = [titles](const char *when) {
        EXPECT_GE(titles->height(), 80) << when;
        for (int c = 0; c < titles->columnCount(); ++c)
            if (!titles->column(c).collapsed) {
                EXPECT_LE(titles->label(c)->heightForWidth(titles->columnWidth(c)), titles->height())
                    << when << " column " << c << ": " << titles->shownCaption(c).toStdString();
            }
    };
    expectEveryTitleFits("as opened");
    QFont font = titles->font();
    font.setPixelSize(20);
    titles->setFont(font);
    expectEveryTitleFits("in a large font");
    const int tall = titles->height();
    EXPECT_GT(tall, 80);
    titles->setColumnWidth(4, 60);
    expectEveryTitleFits("column 4 narrowed");
    EXPECT_GE(titles->height(), tall);
    font.setPixelSize(5);
    titles->setFont(font);
    expectEveryTitleFits("in a small font");
    EXPECT_EQ(titles->height(), 80);

    // In an area smaller than the view, its title bar and left edge stay in sight.
    mdi->resize(600, 400);
    flush();
    ASSERT_NE(openSolutionView(appState(), folder.path(QStringLiteral("Data/ye_FIXT02")), QList<bool>(16, true)), nullptr);
    EXPECT_EQ(mdi->activeSubWindow()->pos(), QPoint(0, 0));
}
