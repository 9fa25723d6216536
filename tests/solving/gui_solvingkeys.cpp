// The solving windows by keyboard alone: Tab passes through the protocol
// window's read-only record table to the buttons after it (the arrows move
// inside the table), and in the optimization window Enter from a radio or a
// field takes the run on, stage by stage, through the default button.
#include "frame/binio.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "solving/ui/optimizerwin.h"
#include "solving/ui/protocolwin.h"
#include "tests/support/focuskeys.h"
#include "tests/support/windowtest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <string>
#include <vector>

namespace {

class SolvingKeys : public WindowTest {
protected:
    QPointer<QWidget> win;

    void SetUp() override
    {
        WindowTest::SetUp();
        useStandInMain();
        AppState &s = appState();
        s.LocalizationMode = 12;
        s.LanguageSuffix = QStringLiteral("eng");
        numberedShell(1300);
    }
    void TearDown() override
    {
        if (win)
            win->close();
        flush();
        WindowTest::TearDown();
    }
    // The window presented as the frame presents it, holding the keyboard.
    template <class W> W *present(W *w)
    {
        win = w;
        presentWindow(w);
        w->activateWindow();
        EXPECT_TRUE(waitUntil([w] { return QApplication::activeWindow() == w; }, 5000));
        return w;
    }
    // Tab or Shift+Tab pressed so many times: where the focus stood after
    // each, "table" for anywhere in a table.
    static std::vector<std::string> walk(size_t count, bool forward)
    {
        std::vector<std::string> walked;
        while (walked.size() < count) {
            forward ? pressTab() : pressBacktab();
            walked.push_back(qobject_cast<QTableWidget *>(QApplication::focusWidget()) ? "table" : focusPlace());
        }
        return walked;
    }
};

} // namespace

// A task entered, not handed over: Delete and Hand over are on, Load the
// results off (Tab passes it by).
TEST_F(SolvingKeys, TabPassesThroughTheProtocolsRecordTable)
{
    TaskProtocolRecord r;
    r.Code = QStringLiteral("KEYS01");
    r.Name = QStringLiteral("Keys");
    r.Status = TaskEntered;
    appState().TaskProtocol.append(r);
    ByteWriter head; // a task of the mode in force
    head.int32(5);
    head.zeros(244);
    folder.write(QStringLiteral("Data/ye_KEYS01.dat"), head.data());
    auto *w = present(new ProtocolWindow(appState(), appState().TaskProtocol));
    using B = ProtocolWindow::Button;
    QTableWidget *table = w->recordTable();
    ASSERT_GT(table->rowCount(), 2);
    w->button(B::DeleteTask)->setFocus();
    EXPECT_EQ(walk(3, true), (std::vector<std::string>{"table", placeOf(w->button(B::HandOver)),
                                                       placeOf(w->button(B::Close))}));
    EXPECT_EQ(walk(3, false), (std::vector<std::string>{placeOf(w->button(B::HandOver)), "table",
                                                        placeOf(w->button(B::DeleteTask))}));
    // In the table the arrows move from row to row.
    table->setFocus();
    table->setCurrentCell(0, 1);
    pressKey(Qt::Key_Down);
    EXPECT_EQ(table->currentRow(), 1);
    pressKey(Qt::Key_Up);
    EXPECT_EQ(table->currentRow(), 0);
}

// Each stage's way forward is the default button, pressed by Enter from the
// control that has the focus: the mode's radio, the code, a parameter.
TEST_F(SolvingKeys, EnterTakesTheOptimizationOnFromARadioOrAField)
{
    folder.write(QStringLiteral("Solving/ye_ABC123_in.dat"), "in");
    auto *w = present(new OptimizerWindow(appState(), appState().TaskProtocol));
    using B = OptimizerWindow::Button;
    using S = OptimizerWindow::Stage;
    const auto defaults = [w] {
        std::vector<B> on;
        for (B b : {B::ModeNext, B::CodeNext, B::ParametersNext, B::Start, B::Reset, B::End})
            if (w->button(b)->isDefault())
                on.push_back(b);
        return on;
    };
    EXPECT_EQ(defaults(), std::vector<B>{B::ModeNext});
    ASSERT_EQ(QApplication::focusWidget(), w->modeRadio(true));
    pressKey(Qt::Key_Right);
    ASSERT_TRUE(w->modeRadio(false)->isChecked());
    ASSERT_EQ(QApplication::focusWidget(), w->modeRadio(false));
    pressKey(Qt::Key_Return);
    ASSERT_EQ(w->stage(), S::CodeEntry);
    EXPECT_EQ(defaults(), std::vector<B>{B::CodeNext});
    ASSERT_EQ(QApplication::focusWidget(), w->codeEdit());
    QTest::keyClicks(w->codeEdit(), QStringLiteral("abc123"));
    pressKey(Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(w->stage(), S::Parameters);
    EXPECT_EQ(w->RunTaskCode, QStringLiteral("ABC123"));
    EXPECT_EQ(defaults(), std::vector<B>{B::ParametersNext});
    w->parameterEdit(2)->setFocus();
    pressKey(Qt::Key_Return);
    ASSERT_EQ(w->stage(), S::Ready);
    EXPECT_EQ(defaults(), std::vector<B>{B::Start});

    // Back to the code: its Next again; a code without input ends the way forward.
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->button(B::Reset));
    pressKey(Qt::Key_Return);
    ASSERT_EQ(w->stage(), S::CodeEntry);
    EXPECT_EQ(defaults(), std::vector<B>{B::CodeNext});
    w->codeEdit()->setText(QStringLiteral("XYZ999"));
    w->codeEdit()->setFocus();
    pressKey(Qt::Key_Return);
    ASSERT_EQ(w->stage(), S::NoInput);
    EXPECT_EQ(defaults(), std::vector<B>{});
}

// Batch mode: Enter from the checked radio goes straight to the parameters.
TEST_F(SolvingKeys, EnterFromTheBatchRadioGoesToTheParameters)
{
    folder.write(QStringLiteral("Solving/ye_ABC123_in.dat"), "in");
    auto *w = present(new OptimizerWindow(appState(), appState().TaskProtocol));
    ASSERT_EQ(QApplication::focusWidget(), w->modeRadio(true));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(w->stage(), OptimizerWindow::Stage::Parameters);
    EXPECT_EQ(QApplication::focusWidget(), w->parameterEdit(0));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(w->stage(), OptimizerWindow::Stage::Ready);
}
