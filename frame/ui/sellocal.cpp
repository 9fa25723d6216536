/*
 * Builds and shows the localization mode window, disabling the main window while it is open. Two
 * centred titles, twelve mode radios under numbered headings, all placed by a running y
 * coordinate, and an OK button. A user click on any radio calls RLClick, which works out the
 * checked mode and hands it to applyLocalizationMode, so the shared state and the main window's
 * database menu change at once. OK re-enables the main window, shows the mode on it, and lets the
 * close through.
 */
#include "frame/ui/sellocal.h"

#include "frame/localization.h"
#include "frame/ui/mainwin.h"
#include "frame/ui/shared.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// 275 - width / 2, halves rounded to the even neighbour.
int centredLeft(int width)
{
    // Example: width 9 gives half 4, kept because it is even, so the label starts at 271; width 7
    // gives half 3, raised to 4, also 271.
    int half = width / 2;
    if (width % 2 != 0 && half % 2 != 0)
        ++half;
    return 275 - half;
}

} // namespace

// The state is updated before the captions, so the database menu is computed from the new mode,
// through a TfrmMainWin when one is registered, otherwise straight into the state.
void applyLocalizationMode(int mode)
{
    AppState &s = appState();
    s.LocalizationMode = mode;
    SetModeTexts(s, mode);
    if (auto *mw = qobject_cast<TfrmMainWin *>(mainWindow()))
        mw->SetDatabaseMenuCaptions();
    else
        computeDatabaseMenuCaptions(s);
}

TfrmSelLocal::TfrmSelLocal() : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSelLocal"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Выбор режима локализации"));
    setFixedSize(542, 459);
    // The window is filled before it is centred, so its final fixed size is what gets centred over
    // the main window.
    FormCreate();
    centreOverMainWindow(this);
    show();
}

void TfrmSelLocal::FormCreate()
{
    // The main window stays disabled until btnOKClick enables it again.
    setMainWindowEnabled(false);
    const AppState &s = appState();
    QFont small = font();
    small.setPixelSize(12);
    setFont(small);

    // The object names given to labels and radios let them be found by name, for example RL_5 for
    // mode 5.
    auto label = [this](const char *name, const QString &text, int x, int y, bool bold) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        l->setText(text);
        if (bold) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        l->move(x, y);
        l->adjustSize();
        return l;
    };

    Label_1 = label("Label_1", s.text(128) + QStringLiteral(":"), 0, 10, true);
    Label_1->move(centredLeft(Label_1->width()), Label_1->y());
    Label_2 = label("Label_2", QStringLiteral("(") + s.text(586) + QStringLiteral(")"), 0, 28, false);
    Label_2->move(centredLeft(Label_2->width()), Label_2->y());

    // Group headings at the left, subgroups and radios indented below them,
    // radio rows 17 pixels apart, OK centred at the bottom.
    int y = 52;
    auto heading = [&](const char *name, const QString &text) {
        label(name, text, 16, y, true);
        y += 19;
    };
    auto subgroup = [&](const char *name, const QString &text) {
        label(name, text, 36, y, false);
        y += 17;
    };
    // Each radio's height is fixed at 17 to match the 17-pixel step added to y, so the rows
    // neither overlap nor leave gaps.
    auto radio = [&](int mode, int x) {
        auto *r = new QRadioButton(modeRadioCaption(mode, s.Shell), this);
        r->setObjectName(QStringLiteral("RL_%1").arg(mode));
        r->move(x, y);
        r->adjustSize();
        r->setFixedHeight(17);
        // clicked comes only from user activation, not from setChecked, so the opening mode 12 is
        // applied by the explicit call at the end of FormCreate.
        connect(r, &QRadioButton::clicked, this, &TfrmSelLocal::RLClick);
        m_radios[mode - 1] = r;
        y += 17;
    };

    // Layout trace: heading 1 at y 52, subgroup 1.1 at 71, modes 1 and 2 at 88 and 105, then 2
    // more pixels put heading 2 at 124.
    heading("Label1", QStringLiteral("1 - ") + s.text(253));
    subgroup("Label7", QStringLiteral("1.1 - ") + s.text(931));
    radio(1, 56);
    radio(2, 56);
    y += 2;
    heading("Label2", QStringLiteral("2 - ") + s.text(256));
    subgroup("Label8", QStringLiteral("2.1 - ") + s.text(931));
    radio(3, 56);
    radio(4, 56);
    y += 2;
    heading("Label3", QStringLiteral("3 - ") + s.text(266));
    radio(5, 36);
    radio(6, 36);
    y += 2;
    heading("Label4", QStringLiteral("4 - ") + s.text(263));
    subgroup("Label5", QStringLiteral("4.1 - ") + s.text(931));
    radio(7, 56);
    radio(8, 56);
    subgroup("Label6", QStringLiteral("4.2 - ") + s.text(57));
    radio(9, 56);
    radio(10, 56);
    radio(11, 56);
    y += 3;
    radio(12, 16);

    btnOK = new QPushButton(QStringLiteral("ОК"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // (542 − 75) / 2 gives x 233, which centres the 75-pixel button; y 424 leaves 10 pixels below
    // it.
    btnOK->setGeometry((542 - 75) / 2, 459 - 35, 75, 25);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSelLocal::btnOKClick);

    // The window opens with mode 12 chosen and already applied.
    m_radios[11]->setChecked(true);
    applyLocalizationMode(12);
}

void TfrmSelLocal::RLClick()
{
    // Only radios 1 to 11 are checked in turn; if none is checked, the mode defaults to 12.
    int mode = 12;
    for (int k = 0; k < 11; ++k)
        if (m_radios[k]->isChecked()) {
            mode = k + 1;
            break;
        }
    applyLocalizationMode(mode);
}

void TfrmSelLocal::btnOKClick()
{
    // The main window is enabled before its mode labels are shown and before this window closes.
    setMainWindowEnabled(true);
    if (auto *mw = qobject_cast<TfrmMainWin *>(mainWindow()))
        mw->ShowModeLabels();
    // Without the flag, closeEvent would refuse the close.
    m_closing = true;
    close();
}

void TfrmSelLocal::closeEvent(QCloseEvent *event)
{
    // OK is the only way out: the main window waits for a mode.
    if (!m_closing)
        event->ignore();
    else
        QWidget::closeEvent(event);
}
