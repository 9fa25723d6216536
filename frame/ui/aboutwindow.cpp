/*
 * Builds both about pages up front, each a pane holding an embedded JPEG picture and word-wrapped
 * labels, then lays out and shows only the requested page. Label texts are joined from numbered
 * shell text groups. Each label's height is measured from its wrapped text and stacked below the
 * one before, and the window's fixed size follows from the summed heights. An unknown page value
 * leaves the system pane showing with empty labels and a window merely resized to 833 by 588, not
 * fixed.
 */
#include "frame/ui/aboutwindow.h"

#include "frame/jpegimage.h"
#include "frame/ui/shared.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>

static void initHelpPictures()
{
    Q_INIT_RESOURCE(helppictures);
}

namespace {
// A picture embedded with the window; an empty pixmap when it cannot be decoded.
QPixmap embeddedPicture(const QString &name)
{
    initHelpPictures();
    QFile f(QStringLiteral(":/help/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const Result<RgbImage> decoded = decodeJpeg(f.readAll());
    if (!decoded)
        return {};
    // The decoded rows are packed RGB, so the stride is width times three. The QImage only borrows
    // decoded's bytes, so copy() is taken while they still live.
    const QImage image(reinterpret_cast<const uchar *>(decoded->rgb.constData()), decoded->width, decoded->height,
                       decoded->width * 3, QImage::Format_RGB888);
    return QPixmap::fromImage(image.copy());
}

QFont labelFont(int pixelHeight)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(pixelHeight);
    return f;
}

QLabel *pageLabel(QWidget *pane, int pixelHeight, QPalette::ColorRole colour)
{
    auto *l = new QLabel(pane);
    l->setTextFormat(Qt::PlainText); // shell texts show as they stand
    l->setWordWrap(true);
    l->setFont(labelFont(pixelHeight));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, pane->palette().color(colour));
    l->setPalette(p);
    return l;
}

QLabel *pictureLabel(QWidget *pane, const QString &file, QSize size)
{
    auto *image = new QLabel(pane);
    image->setGeometry(QRect(QPoint(0, 0), size));
    image->setPixmap(embeddedPicture(file));
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return image;
}

// The texts of group g, items first .. first + count - 1, joined; items the
// shell does not carry read as empty.
QString groupTexts(const ShellTables &shell, int g, int count)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s += shell.groupText(g, i);
    return s;
}

// Sets a word-wrapped label's text and width; its height follows the wrapped text.
int fitLabel(QLabel *l, const QString &text, int left, int top, int width)
{
    l->setText(text);
    // With word wrap on, this is the height the wrapped text needs at this width.
    const int h = l->heightForWidth(width);
    l->setGeometry(left, top, width, h);
    return h;
}
} // namespace

AboutWindow::AboutWindow(AboutPage page, QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    // Closing deletes the window and, as its children, both panes and every label.
    setAttribute(Qt::WA_DeleteOnClose);

    m_systemPane = new QWidget(this);
    m_systemPane->setGeometry(0, 0, 868, 588);
    m_systemPicture = pictureLabel(m_systemPane, QStringLiteral("aboutsystem.jpg"), QSize(868, 588));
    for (int k = 0; k < 6; ++k)
        m_systemLabels << pageLabel(m_systemPane, k == 3 ? 13 : 16, QPalette::WindowText);

    m_developersPane = new QWidget(this);
    m_developersPane->setGeometry(0, 0, 608, 350);
    m_developersPicture = pictureLabel(m_developersPane, QStringLiteral("aboutdevelopers.jpg"), QSize(608, 350));
    for (int k = 0; k < 2; ++k)
        m_developerLabels << pageLabel(m_developersPane, 19, QPalette::Base);

    switch (page) {
    case AboutPage::System:
        layOutSystemPage();
        break;
    case AboutPage::Developers:
        layOutDevelopersPage();
        break;
    default:
        m_developersPane->hide();
        resize(833, 588);
        break;
    }
}

void AboutWindow::layOutSystemPage()
{
    const AppState &s = appState();
    m_systemPane->show();
    m_developersPane->hide();
    const QString texts[] = {groupTexts(s.Shell, 0, 3), groupTexts(s.Shell, 1, 2), groupTexts(s.Shell, 2, 2),
                             groupTexts(s.Shell, 3, 4), groupTexts(s.Shell, 4, 1), groupTexts(s.Shell, 5, 1)};
    int top = 12;
    int sum = 0;
    for (int k = 0; k < m_systemLabels.size(); ++k) {
        // With first heights 40 and 30, the first label sits at 12, the second at 55 and the third
        // at 88.
        const int h = fitLabel(m_systemLabels[k], texts[k], 20, top, 792);
        sum += h;
        // The second label starts 15 pixels below the first one's height, the
        // others 3 pixels below the label above.
        top = k == 0 ? h + 15 : top + h + 3;
    }
    // Six labels of 20 pixels each give sum 120 and a fixed window of 833 by 184.
    setFixedSize(833, sum + 64);
    setWindowTitle(QLatin1Char(' ') + s.text(525));
}

void AboutWindow::layOutDevelopersPage()
{
    const AppState &s = appState();
    m_systemPane->hide();
    m_developersPane->show();
    const int h1 = fitLabel(m_developerLabels[0], groupTexts(s.Shell, 6, 2), 20, 13, 505);
    const int h2 = fitLabel(m_developerLabels[1], groupTexts(s.Shell, 7, 1), 20, h1 + 15, 505);
    // Labels of 40 and 30 pixels put the second at 55 and fix the window at 546 by 126.
    setFixedSize(546, h1 + h2 + 56);
    setWindowTitle(QLatin1Char(' ') + s.text(523));
}
