// The task picker, the about window and caption fitting through a hidden label.
#include "frame/binio.h"
#include "frame/hyphenate.h"
#include "frame/taskpicker.h"
#include "frame/ui/helpwin.h"
#include "frame/ui/hyphenatelabel.h"
#include "frame/ui/messages.h"
#include "frame/ui/selectwin.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "tests/support/testfolder.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {
QList<MessageRecord> g_messages;
bool recordMessage(const MessageRecord &m)
{
    g_messages << m;
    return true;
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A stand-in main window and a shell whose text n reads "text n".
class FrameFixture : public ::testing::Test {
protected:
    QWidget main;
    TestFolder folder;

    void SetUp() override
    {
        setMainWindow(&main, nullptr);
        setMessageHook(recordMessage);
        g_messages.clear();
        AppState &s = appState();
        s = AppState();
        s.ProgramDir = folder.dir();
        for (int n = 0; n < 1000; ++n)
            s.Shell.texts << QStringLiteral("text %1").arg(n);
        main.setEnabled(false); // as the menu command leaves it
    }
    void TearDown() override
    {
        flushDeletes();
        setMessageHook(nullptr);
        setMainWindow(nullptr, nullptr);
    }

    void addTask(const char *code, qint32 status, std::optional<qint32> storedMode)
    {
        TaskProtocolRecord r;
        r.Code = QString::fromLatin1(code);
        r.Name = QStringLiteral("Name of ") + r.Code;
        r.Status = status;
        appState().TaskProtocol << r;
        if (storedMode) {
            ByteWriter w;
            w.int32(*storedMode);
            QByteArray b = w.data();
            b.append(QByteArray(kTaskHeaderSize - b.size(), '\0'));
            folder.write(QStringLiteral("Data/ye_") + r.Code + QStringLiteral(".dat"), b);
        }
    }

    static QStringList lines(const TfrmSelectWin *w)
    {
        QStringList l;
        for (int i = 0; i < w->lbTask->count(); ++i)
            l << w->lbTask->item(i)->text();
        return l;
    }
};

using TaskPickerWindow = FrameFixture;
using AboutWindow = FrameFixture;
} // namespace

TEST_F(TaskPickerWindow, ListsSuitableTasksAndSkipsBrokenFilesSilently)
{
    addTask("SOLVE1", TaskSolved, 7);
    addTask("ENTER1", TaskEntered, 7);
    addTask("SHORT1", TaskSolved, std::nullopt);
    folder.write(QStringLiteral("Data/ye_SHORT1.dat"), QByteArray(10, '\x07'));
    addTask("NOFILE", TaskSolved, std::nullopt);
    addTask("SOLVE2", TaskSolved, 7);
    addTask("OTHER1", TaskSolved, 9);
    appState().FormMode = 2;
    appState().LocalizationMode = 7;

    QPointer<TfrmSelectWin> w = new TfrmSelectWin;
    EXPECT_EQ(lines(w), (QStringList{QStringLiteral("[SOLVE1] Name of SOLVE1"), QStringLiteral("[SOLVE2] Name of SOLVE2")}));
    EXPECT_EQ(w->ListedTaskIndexes, (QList<int>{0, 4}));
    EXPECT_EQ(w->lbTask->currentRow(), 0);
    EXPECT_TRUE(w->btnOK->isEnabled());
    EXPECT_EQ(w->btnCancel->text(), QStringLiteral("text 593"));
    EXPECT_EQ(w->parent(), nullptr);
    EXPECT_TRUE(g_messages.isEmpty());
    w->close();
    flushDeletes();
    EXPECT_TRUE(w.isNull());
}

TEST_F(TaskPickerWindow, EmptyListDisablesOkAndCancelEnablesTheMainWindow)
{
    addTask("ENTER1", TaskEntered, 7);
    appState().FormMode = 4;
    appState().LocalizationMode = 12;
    QPointer<TfrmSelectWin> w = new TfrmSelectWin;
    EXPECT_EQ(w->lbTask->count(), 0);
    EXPECT_FALSE(w->btnOK->isEnabled());
    w->btnOKClick(); // nothing to hand over
    EXPECT_FALSE(w.isNull());
    EXPECT_FALSE(main.isEnabled());
    w->btnCancel->click();
    flushDeletes();
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(TaskPickerWindow, OkHandsOverWithTheStemAndEnablesTheMainWindow)
{
    addTask("ENTER1", TaskEntered, std::nullopt);
    addTask("ENTER2", TaskEntered, std::nullopt);
    appState().FormMode = 3;
    appState().LocalizationMode = 12;
    QString stemSeen;
    bool mainEnabledDuringCreation = true;
    registerWindow(WindowId::CreateTaskWin, [&] {
        stemSeen = appState().CurrentFileStem;
        mainEnabledDuringCreation = main.isEnabled();
        return new QWidget;
    });
    QPointer<TfrmSelectWin> w = new TfrmSelectWin;
    w->lbTask->setCurrentRow(1);
    w->btnOK->click();
    flushDeletes();
    EXPECT_EQ(stemSeen, folder.dir() + QStringLiteral("/Data/ye_ENTER2"));
    EXPECT_EQ(appState().CurrentFileStem, stemSeen);
    EXPECT_FALSE(mainEnabledDuringCreation);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(main.isEnabled());
    registerWindow(WindowId::CreateTaskWin, {}); // no later test reaches this test's locals
}

TEST_F(TaskPickerWindow, FailedHandOverKeepsThePickerOpen)
{
    addTask("SOLVE1", TaskSolved, std::nullopt);
    appState().FormMode = 1;
    appState().LocalizationMode = 12;
    registerWindow(WindowId::ViewTask, []() -> QWidget * { throw std::runtime_error("task file refused"); });
    QPointer<TfrmSelectWin> w = new TfrmSelectWin;
    w->btnOK->click();
    flushDeletes();
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(g_messages.size(), 1);
    EXPECT_EQ(g_messages[0].kind, MessageRecord::Error);
    EXPECT_EQ(w->HandOverFlag, 0);
    EXPECT_FALSE(main.isEnabled());
    w->close();
    flushDeletes();
    EXPECT_TRUE(main.isEnabled());
    registerWindow(WindowId::ViewTask, {});
}

namespace {
void setGroups(const QList<QStringList> &groups)
{
    appState().Shell.groups = groups;
}
const QString kOneLine = QStringLiteral("Short.");
} // namespace

TEST_F(AboutWindow, SystemPageSizesItselfFromItsLabels)
{
    setGroups({{kOneLine, QString(), QString()}, {kOneLine, QString()}, {kOneLine, QString()},
               {kOneLine, QString(), QString(), QString()}, {kOneLine}, {kOneLine}, {kOneLine, QString()}, {kOneLine}});
    appState().FormMode = 1;
    QPointer<TfrmHelp> w = new TfrmHelp;
    ASSERT_EQ(w->systemLabels.size(), 6);
    EXPECT_TRUE(w->GroupBox2->isHidden());
    int sum = 0;
    for (QLabel *l : w->systemLabels) {
        EXPECT_EQ(l->text(), kOneLine);
        EXPECT_EQ(l->width(), 792);
        EXPECT_EQ(l->height(), l->heightForWidth(792));
        sum += l->height();
    }
    const auto &L = w->systemLabels;
    EXPECT_EQ(L[0]->y(), 12);
    EXPECT_EQ(L[1]->y(), L[0]->height() + 15);
    for (int k = 2; k < 6; ++k)
        EXPECT_EQ(L[k]->y(), L[k - 1]->y() + L[k - 1]->height() + 3);
    EXPECT_EQ(w->width(), 833);
    EXPECT_EQ(w->height(), sum + 64);
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" text 525"));
    const int shortHeight = w->height();
    const int label15Top = L[4]->y();
    const int label14Height = L[3]->height();
    delete w;

    // A longer fourth group pushes the last two labels down and the window grows by as much.
    QString longText;
    for (int i = 0; i < 40; ++i)
        longText += QStringLiteral("A rather long sentence about the system. ");
    appState().Shell.groups[3] = {longText, longText, longText, longText};
    w = new TfrmHelp;
    EXPECT_EQ(w->systemLabels[3]->text(), longText + longText + longText + longText);
    const int growth = w->systemLabels[3]->height() - label14Height;
    EXPECT_GT(growth, 0);
    EXPECT_EQ(w->height() - shortHeight, growth);
    EXPECT_EQ(w->systemLabels[4]->y() - label15Top, w->height() - shortHeight);
    delete w;
}

TEST_F(AboutWindow, DevelopersPageAndPictures)
{
    setGroups({{}, {}, {}, {}, {}, {}, {QStringLiteral("Developers: "), QStringLiteral("a team.")}, {kOneLine}});
    appState().FormMode = 2;
    QPointer<TfrmHelp> w = new TfrmHelp;
    EXPECT_TRUE(w->GroupBox1->isHidden());
    EXPECT_EQ(w->developerLabels[0]->text(), QStringLiteral("Developers: a team."));
    EXPECT_EQ(w->developerLabels[1]->y(), w->developerLabels[0]->height() + 15);
    EXPECT_EQ(w->width(), 546);
    EXPECT_EQ(w->height(), w->developerLabels[0]->height() + w->developerLabels[1]->height() + 56);
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" text 523"));
    EXPECT_EQ(w->Image1->pixmap().size(), QSize(868, 588));
    EXPECT_EQ(w->Image2->pixmap().size(), QSize(608, 350));
    // The developers' picture is dark behind its white text.
    const QColor corner = w->Image2->pixmap().toImage().pixelColor(5, 5);
    EXPECT_LT(corner.lightness(), 90);
    w->show();
    w->close();
    flushDeletes();
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(AboutWindow, ShellWithoutGroupsShowsWhatThereIs)
{
    appState().Shell.groups = {{QStringLiteral("Only the first item.")}};
    appState().Shell.texts.clear();
    for (qint32 mode : {1, 2, 7}) {
        appState().FormMode = mode;
        TfrmHelp w;
        if (mode == 1) {
            EXPECT_EQ(w.systemLabels[0]->text(), QStringLiteral("Only the first item."));
            EXPECT_TRUE(w.systemLabels[5]->text().isEmpty());
            EXPECT_EQ(w.windowTitle(), QStringLiteral(" "));
        }
        if (mode == 2) {
            EXPECT_TRUE(w.developerLabels[0]->text().isEmpty());
        }
    }
}

TEST(CaptionFitting, MeasuresWithTheHiddenLabelFont)
{
    QWidget window;
    QLabel *Lwidth = createMeasuringLabel(&window);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    Lwidth->setFont(f);
    EXPECT_EQ(Lwidth->objectName(), QStringLiteral("Lwidth"));
    const QString text = QStringLiteral("Expected sale revenue of the income source per unit");
    const QFontMetrics fm(f);
    const int width = fm.horizontalAdvance(text) / 3;
    const QString got = HyphenateCaption(Lwidth, text, width);
    EXPECT_EQ(got, HyphenateCaption(text, width, [&fm](const QString &s) { return fm.horizontalAdvance(s); }));
    EXPECT_NE(got, text);
    EXPECT_TRUE(Lwidth->isHidden());
    EXPECT_FALSE(Lwidth->wordWrap());
    EXPECT_FALSE(Lwidth->text().isEmpty());
    EXPECT_TRUE(text.endsWith(Lwidth->text()));
}
