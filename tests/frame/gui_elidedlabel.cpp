// A label that gives way on its line: its middle part is cut to the room its
// layout leaves, the head and the tail stay whole, the label takes no room from
// its neighbours, and where not even the head and the tail leave room the whole
// text wraps instead.
#include "frame/ui/elidedlabel.h"
#include "tests/support/windowtest.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
class ElidedLabelTest : public WindowTest {};
} // namespace

TEST_F(ElidedLabelTest, TheMiddleGivesWayAndTheLineNeverWidens)
{
    struct Case {
        const char *what;
        QString head, middle, tail;
        Qt::TextElideMode mode;
        bool cut, wraps;
    };
    const QString longName(200, QLatin1Char('n'));
    const QString longHead = QStringLiteral("Supplement code: 01   Name: ").repeated(8);
    const Case cases[] = {
        {"short", QStringLiteral("Name: "), QStringLiteral("Spring"), QStringLiteral("  1 of 2"), Qt::ElideRight, false,
         false},
        {"long name", QStringLiteral("Name: "), longName, QStringLiteral("  1 of 2"), Qt::ElideRight, true, false},
        {"long path", QString(), QStringLiteral("/a/") + longName + QStringLiteral("/book.xlsx"), QString(),
         Qt::ElideMiddle, true, false},
        {"no room", longHead, longName, QStringLiteral("  1 of 2"), Qt::ElideRight, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget line;
        line.setFixedWidth(400);
        auto *caption = new QLabel(QStringLiteral("Caption:"), &line);
        auto *label = new ElidedLabel(c.mode, &line);
        auto *row = new QHBoxLayout(&line);
        row->addWidget(caption);
        row->addWidget(label, 1);
        line.show();
        flush();
        label->setWholeText(c.head, c.middle, c.tail);
        flush();
        EXPECT_GE(caption->width(), caption->sizeHint().width()); // the caption beside it keeps its room
        EXPECT_LE(label->geometry().right(), line.width());
        EXPECT_EQ(label->wholeText(), c.head + c.middle + c.tail);
        EXPECT_EQ(label->text() != label->wholeText(), c.cut);
        EXPECT_EQ(label->wordWrap(), c.wraps);
        if (c.cut) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
            EXPECT_TRUE(label->text().startsWith(c.head + c.middle.left(3)));
            EXPECT_TRUE(label->text().endsWith(c.mode == Qt::ElideMiddle ? c.middle.right(5) : c.tail));
        }
        // Room given back: the whole text shows again.
        line.setFixedWidth(4000);
        flush();
        EXPECT_EQ(label->text(), label->wholeText());
    }
}
