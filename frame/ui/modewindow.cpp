/*
 * Builds the fixed-size localization mode window: two centred title labels, then twelve mode
 * radios under numbered group headings placed top to bottom by a running y coordinate, and an OK
 * button. Each radio that becomes checked calls applyCheckedMode, which works out the mode and
 * passes it to applyLocalizationMode. The shared state and the main window's database menu
 * therefore follow the choice at once. The window starts with mode 12 checked and applied, and
 * closing is refused until confirm has set m_closing.
 */
#include "frame/ui/modewindow.h"

#include "frame/ui/accessibility.h"

#include "frame/localization.h"
#include "frame/ui/mainwindow.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowkeys.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// 275 - width / 2, halves rounded to the even neighbour.
int centredLeft(int width)
{
    // Example: width 7 gives half 3, which is odd for an odd width, so it becomes 4 and the left
    // edge is 271; width 5 keeps half 2 and gives 273.
    int half = width / 2;
    if (width % 2 != 0 && half % 2 != 0)
        ++half;
    return 275 - half;
}

} // namespace

// The mode and its texts are stored in the shared state first, so the database menu captions are
// computed from the new mode, either through the main window or straight into the state when no
// MainWindow is registered.
void applyLocalizationMode(int mode)
{
    AppState &s = appState();
    s.LocalizationMode = mode;
    SetModeTexts(s, mode);
    if (auto *mw = qobject_cast<MainWindow *>(mainWindow()))
        mw->setDatabaseMenuCaptions();
    else
        computeDatabaseMenuCaptions(s);
}

LocalizationModeWindow::LocalizationModeWindow()
{
    keepOkTheOnlyWayOut(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Выбор режима локализации"));
    setFixedSize(542, 459);
    build();
}

void LocalizationModeWindow::build()
{
    const AppState &s = appState();
    QFont small = font();
    small.setPixelSize(12);
    setFont(small);

    // The headings and radios of the modes form one group, named by the
    // window's question for assistive tools.
    auto *choice = new QWidget(this);
    // The group spans everything but the bottom 40 pixels, which are left for the OK button at y
    // 424.
    choice->setGeometry(0, 0, width(), height() - 40);
    nameChoice(choice, s.text(128));

    // Labels hold plain text, so shell texts are never read as rich text. adjustSize makes a
    // label's width fit its text before the caller centres it.
    auto label = [this](const QString &text, int x, int y, bool bold, QWidget *parent = nullptr) {
        auto *l = new QLabel(parent ? parent : this);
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

    QLabel *title = label(s.text(128) + QStringLiteral(":"), 0, 10, true);
    // The label is created at x 0 only to learn its width, then moved to the centred position.
    title->move(centredLeft(title->width()), title->y());
    QLabel *hint = label(QStringLiteral("(") + s.text(586) + QStringLiteral(")"), 0, 28, false);
    hint->move(centredLeft(hint->width()), hint->y());

    // Group headings at the left, subgroups and radios indented below them,
    // radio rows 17 pixels apart, OK centred at the bottom.
    int y = 52;
    auto heading = [&](const QString &text) {
        label(text, 16, y, true, choice);
        y += 19;
    };
    auto subgroup = [&](const QString &text) {
        label(text, 36, y, false, choice);
        y += 17;
    };
    auto radio = [&](int mode, int x) {
        auto *r = new QRadioButton(modeRadioCaption(mode, s.Shell), choice);
        r->move(x, y);
        r->adjustSize();
        r->setFixedHeight(17);
        // Keyboard, mouse and assistive tools all change the checked state.
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                applyCheckedMode();
        });
        // Mode n is kept at index n − 1, so modes 1 to 12 fill all twelve slots that
        // applyCheckedMode and radio() read.
        m_radios[mode - 1] = r;
        y += 17;
    };

    // Example of the running y: heading 1 sits at 52, subgroup 1.1 at 71, mode 1 at 88, mode 2 at
    // 105. The extra 2 then puts heading 2 at 124.
    heading(QStringLiteral("1 - ") + s.text(253));
    subgroup(QStringLiteral("1.1 - ") + s.text(931));
    radio(1, 56);
    radio(2, 56);
    y += 2;
    heading(QStringLiteral("2 - ") + s.text(256));
    subgroup(QStringLiteral("2.1 - ") + s.text(931));
    radio(3, 56);
    radio(4, 56);
    y += 2;
    heading(QStringLiteral("3 - ") + s.text(266));
    radio(5, 36);
    radio(6, 36);
    y += 2;
    heading(QStringLiteral("4 - ") + s.text(263));
    subgroup(QStringLiteral("4.1 - ") + s.text(931));
    radio(7, 56);
    radio(8, 56);
    subgroup(QStringLiteral("4.2 - ") + s.text(57));
    radio(9, 56);
    radio(10, 56);
    radio(11, 56);
    y += 3;
    radio(12, 16);

    m_ok = new QPushButton(QStringLiteral("ОК"), this);
    m_ok->setGeometry((542 - 75) / 2, 459 - 35, 75, 25);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &LocalizationModeWindow::confirm);

    // The window opens with mode 12 chosen and already applied, the focus on it.
    m_radios[11]->setChecked(true);
    m_radios[11]->setFocus();
    applyLocalizationMode(12);
}

void LocalizationModeWindow::applyCheckedMode()
{
    // Only radios 1 to 11 are scanned; when none of them is checked, the mode is taken as 12. For
    // example, a checked m_radios[4] gives mode 5.
    int mode = 12;
    for (int k = 0; k < 11; ++k)
        if (m_radios[k]->isChecked()) {
            mode = k + 1;
            break;
        }
    applyLocalizationMode(mode);
}

void LocalizationModeWindow::confirm()
{
    if (auto *mw = qobject_cast<MainWindow *>(mainWindow()))
        mw->showModeLabels();
    // The flag must be set before close(), or closeEvent would ignore the close.
    m_closing = true;
    close();
}

void LocalizationModeWindow::closeEvent(QCloseEvent *event)
{
    // OK is the only way out: the main window waits for a mode.
    if (!m_closing)
        event->ignore();
    else
        QWidget::closeEvent(event);
}
