// The task picker, the about window and caption fitting through a hidden label.
#include "frame/binio.h"
#include "frame/hyphenate.h"
#include "frame/taskpicker.h"
#include "frame/ui/aboutwindow.h"
#include "frame/ui/hyphenatelabel.h"
#include "frame/ui/messages.h"
#include "frame/ui/taskpickerwindow.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "tests/support/windowtest.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {
// A stand-in main window and a shell whose text n reads "text n".
class FrameFixture : public WindowTest {
protected:
    // Registered as the main window for the test's whole life and unregistered in TearDown before
    // the member is destroyed.
    QWidget main;

    void SetUp() override
    {
        WindowTest::SetUp();
        setMainWindow(&main, nullptr);
        // This is why the expected titles and captions read like "text 859".
        numberedShell();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        setMainWindow(nullptr, nullptr);
    }

    // Always appends a protocol record; only a stored mode writes the task file, so tests can
    // leave the file missing or write a broken one themselves.
    void addTask(const char *code, qint32 status, std::optional<qint32> storedMode)
    {
        TaskProtocolRecord r;
        r.Code = QString::fromLatin1(code);
        r.Name = QStringLiteral("Name of ") + r.Code;
        r.Status = status;
        appState().TaskProtocol.append(r);
        if (storedMode) {
            ByteWriter w;
            w.int32(*storedMode);
            QByteArray b = w.data();
            // The file becomes exactly kTaskHeaderSize bytes, with the mode as its first int32 and
            // zeros after it.
            b.append(QByteArray(kTaskHeaderSize - b.size(), '\0'));
            folder.write(QStringLiteral("Data/ye_") + r.Code + QStringLiteral(".dat"), b);
        }
    }

    // The visible row texts in list order, such as "[SOLVE1] Name of SOLVE1".
    static QStringList lines(const TaskPickerWindow *w)
    {
        QStringList l;
        for (int i = 0; i < w->taskList()->count(); ++i)
            l << w->taskList()->item(i)->text();
        return l;
    }
};

using TaskPickerTest = FrameFixture;
using AboutWindowTest = FrameFixture;
} // namespace

TEST_F(TaskPickerTest, ListsSuitableTasksAndSkipsBrokenFilesSilently)
{
    addTask("SOLVE1", TaskSolved, 7);
    addTask("ENTER1", TaskEntered, 7);
    addTask("SHORT1", TaskSolved, std::nullopt);
    // Replaces the file with 10 bytes, which the picker has to skip without any message.
    folder.write(QStringLiteral("Data/ye_SHORT1.dat"), QByteArray(10, '\x07'));
    addTask("NOFILE", TaskSolved, std::nullopt);
    addTask("SOLVE2", TaskSolved, 7);
    // Of the protocol positions 0 to 5, only SOLVE1 (0) and SOLVE2 (4) have solved status, a
    // readable file and mode 7. ENTER1 is only entered, SHORT1's file is broken, NOFILE has no
    // file and OTHER1 stores mode 9, hence {0, 4}.
    addTask("OTHER1", TaskSolved, 9);
    appState().LocalizationMode = 7;

    QPointer<TaskPickerWindow> w = new TaskPickerWindow(appState(), appState().TaskProtocol, TaskPickerPurpose::ViewSolution);
    EXPECT_EQ(lines(w), (QStringList{QStringLiteral("[SOLVE1] Name of SOLVE1"), QStringLiteral("[SOLVE2] Name of SOLVE2")}));
    EXPECT_EQ(w->ListedTaskIndexes, (QList<int>{0, 4}));
    EXPECT_EQ(w->taskList()->currentRow(), 0);
    EXPECT_TRUE(w->okButton()->isEnabled());
    EXPECT_EQ(w->cancelButton()->text(), QStringLiteral("text 593"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("text 859"));
    // The picker is a top-level window with no parent.
    EXPECT_EQ(w->parent(), nullptr);
    EXPECT_TRUE(messages.isEmpty());
    w->close();
    flush();
    // Closing deletes the picker.
    EXPECT_TRUE(w.isNull());
}

TEST_F(TaskPickerTest, EmptyListDisablesOkAndCancelFreesTheMainWindow)
{
    addTask("ENTER1", TaskEntered, 7);
    appState().LocalizationMode = 12;
    QPointer<TaskPickerWindow> w = new TaskPickerWindow(appState(), appState().TaskProtocol, TaskPickerPurpose::ViewStatistics);
    presentWindow(w);
    EXPECT_EQ(w->taskList()->count(), 0);
    EXPECT_FALSE(w->okButton()->isEnabled());
    // With no rows, this call hands nothing over and leaves the picker open and modal.
    w->openChosenTask(); // nothing to hand over
    EXPECT_FALSE(w.isNull());
    EXPECT_EQ(modalWindow(), w.data());
    w->cancelButton()->click();
    flush();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(modalWindow(), nullptr);
}

TEST_F(TaskPickerTest, OkOpensTheCommandsWindowWithTheChosenTasksStem)
{
    addTask("ENTER1", TaskEntered, std::nullopt);
    addTask("ENTER2", TaskEntered, std::nullopt);
    appState().LocalizationMode = 12;
    WindowRequest seen;
    QPointer<QWidget> next;
    // The factory captures locals by reference, which is why the test clears it at the end.
    registerWindow(WindowId::TaskWizard, [&](const WindowRequest &r) {
        seen = r;
        return next = new QWidget;
    });
    QPointer<TaskPickerWindow> w = new TaskPickerWindow(appState(), appState().TaskProtocol, TaskPickerPurpose::CorrectTask);
    presentWindow(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("text 858"));
    // Row 1 is ENTER2, so the request gets that task's file stem in the Data folder.
    w->taskList()->setCurrentRow(1);
    w->okButton()->click();
    flush();
    EXPECT_EQ(seen.fileStem, folder.dir() + QStringLiteral("/Data/ye_ENTER2"));
    EXPECT_EQ(seen.mode, 3);
    EXPECT_TRUE(w.isNull());
    // The next window blocks the program in the picker's place.
    ASSERT_TRUE(next);
    EXPECT_EQ(modalWindow(), next.data());
    delete next;
    registerWindow(WindowId::TaskWizard, {}); // no later test reaches this test's locals
}

TEST_F(TaskPickerTest, FailedHandOverKeepsThePickerOpen)
{
    addTask("SOLVE1", TaskSolved, std::nullopt);
    appState().LocalizationMode = 12;
    // The factory throws; the picker has to report exactly one error and stay the modal window.
    registerWindow(WindowId::TaskView, [](const WindowRequest &) -> QWidget * { throw std::runtime_error("task file refused"); });
    QPointer<TaskPickerWindow> w = new TaskPickerWindow(appState(), appState().TaskProtocol, TaskPickerPurpose::ViewTask);
    presentWindow(w);
    w->okButton()->click();
    flush();
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageRecord::Error);
    EXPECT_EQ(modalWindow(), w.data());
    w->close();
    flush();
    EXPECT_EQ(modalWindow(), nullptr);
    registerWindow(WindowId::TaskView, {});
}

namespace {
void setGroups(const QList<QStringList> &groups)
{
    // Replaces every group; the About window joins a group's strings with no separator into one
    // label.
    appState().Shell.groups = groups;
}
const QString kOneLine = QStringLiteral("Short.");
} // namespace

TEST_F(AboutWindowTest, SystemPageSizesItselfFromItsLabels)
{
    // The System page takes six of the eight groups and the Developers page uses the last two;
    // label k shows group k, as the change to groups[3] below shows.
    setGroups({{kOneLine, QString(), QString()}, {kOneLine, QString()}, {kOneLine, QString()},
               {kOneLine, QString(), QString(), QString()}, {kOneLine}, {kOneLine}, {kOneLine, QString()}, {kOneLine}});
    QPointer<AboutWindow> w = new AboutWindow(AboutPage::System);
    ASSERT_EQ(w->textGroups(AboutPage::System).size(), 6);
    EXPECT_TRUE(w->pane(AboutPage::Developers)->isHidden());
    int sum = 0;
    for (QLabel *l : w->textGroups(AboutPage::System)) {
        EXPECT_EQ(l->text(), kOneLine);
        EXPECT_EQ(l->width(), 792);
        EXPECT_EQ(l->height(), l->heightForWidth(792));
        sum += l->height();
    }
    const auto &L = w->textGroups(AboutPage::System);
    // Labels are 792 wide; the first sits at y 12 and each later one 3 below the one before. With
    // six labels 16 high the sum is 96 and the window is 96 + 64 = 160 high.
    EXPECT_EQ(L[0]->y(), 12);
    EXPECT_EQ(L[1]->y(), L[0]->height() + 15);
    for (int k = 2; k < 6; ++k)
        EXPECT_EQ(L[k]->y(), L[k - 1]->y() + L[k - 1]->height() + 3);
    EXPECT_EQ(w->width(), 833);
    EXPECT_EQ(w->height(), sum + 64);
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" text 525"));
    const int shortHeight = w->height();
    const int fifthLabelTop = L[4]->y();
    const int fourthLabelHeight = L[3]->height();
    delete w;

    // A longer fourth group pushes the last two labels down and the window grows by as much.
    QString longText;
    // About forty sentences in each of four strings make the fourth label wrap onto many more
    // lines.
    for (int i = 0; i < 40; ++i)
        longText += QStringLiteral("A rather long sentence about the system. ");
    appState().Shell.groups[3] = {longText, longText, longText, longText};
    w = new AboutWindow(AboutPage::System);
    EXPECT_EQ(w->textGroups(AboutPage::System)[3]->text(), longText + longText + longText + longText);
    const int growth = w->textGroups(AboutPage::System)[3]->height() - fourthLabelHeight;
    EXPECT_GT(growth, 0);
    // The window grows by exactly the fourth label's extra height, and the fifth label moves down
    // by the same amount.
    EXPECT_EQ(w->height() - shortHeight, growth);
    EXPECT_EQ(w->textGroups(AboutPage::System)[4]->y() - fifthLabelTop, w->height() - shortHeight);
    delete w;
}

TEST_F(AboutWindowTest, DevelopersPageAndPictures)
{
    setGroups({{}, {}, {}, {}, {}, {}, {QStringLiteral("Developers: "), QStringLiteral("a team.")}, {kOneLine}});
    QPointer<AboutWindow> w = new AboutWindow(AboutPage::Developers);
    EXPECT_TRUE(w->pane(AboutPage::System)->isHidden());
    const QList<QLabel *> &groups = w->textGroups(AboutPage::Developers);
    EXPECT_EQ(groups[0]->text(), QStringLiteral("Developers: a team."));
    // The same 3-pixel gap after a first label at y 12; the window is 546 wide and its height is
    // the two labels plus 56.
    EXPECT_EQ(groups[1]->y(), groups[0]->height() + 15);
    EXPECT_EQ(w->width(), 546);
    EXPECT_EQ(w->height(), groups[0]->height() + groups[1]->height() + 56);
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" text 523"));
    EXPECT_EQ(w->picture(AboutPage::System)->pixmap().size(), QSize(868, 588));
    EXPECT_EQ(w->picture(AboutPage::Developers)->pixmap().size(), QSize(608, 350));
    // The developers' picture is dark behind its white text.
    const QColor corner = w->picture(AboutPage::Developers)->pixmap().toImage().pixelColor(5, 5);
    // Sampled at (5, 5), the picture's corner must be dark.
    EXPECT_LT(corner.lightness(), 90);
    presentWindow(w);
    EXPECT_EQ(modalWindow(), w.data());
    w->close();
    flush();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(modalWindow(), nullptr);
}

TEST_F(AboutWindowTest, ShellWithoutGroupsShowsWhatThereIs)
{
    // Only one group and no texts: missing groups become empty labels and the title becomes a lone
    // space.
    appState().Shell.groups = {{QStringLiteral("Only the first item.")}};
    appState().Shell.texts.clear();
    for (qint32 mode : {1, 2, 7}) {
        // Mode 7 is neither page checked here; for it the loop only requires that the window
        // builds and is destroyed.
        AboutWindow w{AboutPage(mode)};
        if (mode == 1) {
            EXPECT_EQ(w.textGroups(AboutPage::System)[0]->text(), QStringLiteral("Only the first item."));
            EXPECT_TRUE(w.textGroups(AboutPage::System)[5]->text().isEmpty());
            EXPECT_EQ(w.windowTitle(), QStringLiteral(" "));
        }
        if (mode == 2) {
            EXPECT_TRUE(w.textGroups(AboutPage::Developers)[0]->text().isEmpty());
        }
    }
}

TEST(CaptionFitting, MeasuresWithTheHiddenLabelFont)
{
    QWidget window;
    QLabel *measuringLabel = createMeasuringLabel(&window);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    measuringLabel->setFont(f);
    const QString text = QStringLiteral("Expected sale revenue of the income source per unit");
    const QFontMetrics fm(f);
    // A third of the text's advance forces at least one break, so the result cannot equal the
    // input.
    const int width = fm.horizontalAdvance(text) / 3;
    const QString got = HyphenateCaption(measuringLabel, text, width);
    // The label-based overload must match the one measuring with the same font's metrics.
    EXPECT_EQ(got, HyphenateCaption(text, width, [&fm](const QString &s) { return fm.horizontalAdvance(s); }));
    EXPECT_NE(got, text);
    EXPECT_TRUE(measuringLabel->isHidden());
    EXPECT_FALSE(measuringLabel->wordWrap());
    EXPECT_FALSE(measuringLabel->text().isEmpty());
    // After fitting, the hidden label holds a non-empty tail of the caption, which must not wrap
    // when measured.
    EXPECT_TRUE(text.endsWith(measuringLabel->text()));
}
