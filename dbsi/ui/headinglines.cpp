/*
 * Lays out a database's heading lines as caption and value label pairs in one grid, either one
 * pair per row or in two columns. The constructor builds every label once. setCaptions and
 * setValues change only texts. showDate and showSupplement change visibility, and they rebuild the
 * grid through arrange only when the shown state changes. The supplement labels exist only when
 * requested at construction; without them showSupplement does nothing.
 */
#include "dbsi/ui/headinglines.h"

#include "dbsi/ui/wizardpagelayout.h"
#include "frame/ui/elidedlabel.h"

#include <QGridLayout>
#include <QLabel>

using wizardlayout::plainLabel;

namespace {
// Two-column lines: caption and value at the left, a gap, caption and value at the right.
enum Column { LeftCaption, LeftValue, Gap, RightCaption, RightValue, kColumns };
constexpr int kGapWidth = 20;
} // namespace

HeadingLines::HeadingLines(Shape shape, QWidget *parent, bool withSupplement) : QWidget(parent), m_shape(shape)
{
    for (int i = 0; i < kLines; ++i) {
        m_caption[i] = plainLabel(this);
        // The name's label is also kept in m_name as an ElidedLabel, so setValues can hand it the
        // whole text to elide.
        if (i == Name)
            m_value[i] = m_name = new ElidedLabel(Qt::ElideRight, this);
        else
            m_value[i] = plainLabel(this);
    }
    if (withSupplement) {
        m_supplementCaption[0] = plainLabel(this);
        m_supplementCode = plainLabel(this);
        m_supplementCaption[1] = plainLabel(this);
        m_supplementName = new ElidedLabel(Qt::ElideRight, this);
        // The supplement labels stay hidden until showSupplement shows them.
        for (QLabel *l : {m_supplementCaption[0], m_supplementCaption[1], m_supplementCode,
                          static_cast<QLabel *>(m_supplementName)})
            l->hide();
    }
    m_grid = new QGridLayout(this);
    m_grid->setHorizontalSpacing(10);
    if (shape == Shape::OneColumn) {
        m_grid->setContentsMargins(0, 4, 0, 0);
        m_grid->setVerticalSpacing(4);
        m_grid->setColumnStretch(1, 1);
    } else {
        m_grid->setContentsMargins(16, 4, 0, 0);
        m_grid->setVerticalSpacing(1);
        // The gap column's own minimum is kGapWidth less the spacing on both its sides: 20 - 2 *
        // 10 = 0. The two spacings alone then make the 20-pixel gap.
        m_grid->setColumnMinimumWidth(Gap, kGapWidth - 2 * m_grid->horizontalSpacing());
        m_grid->setColumnStretch(LeftValue, 1);
        m_grid->setColumnStretch(RightValue, 1);
    }
    arrange();
}

QLabel *HeadingLines::supplementValue(int line) const
{
    // Any line other than 0 gives the name. Both values are null when the object was built without
    // supplement labels.
    return line == 0 ? m_supplementCode : m_supplementName;
}

void HeadingLines::setCaptions(const QStringList &captions)
{
    // QStringList::value returns an empty string past the end, so a short list blanks the
    // remaining captions.
    for (int i = 0; i < kLines; ++i)
        m_caption[i]->setText(captions.value(i));
}

void HeadingLines::setValues(const QStringList &values)
{
    for (int i = 0; i < kLines; ++i) {
        if (i == Name)
            m_name->setWholeText(values.value(i));
        else
            m_value[i]->setText(values.value(i));
    }
}

void HeadingLines::showDate(bool shown)
{
    m_caption[Date]->setVisible(shown);
    m_value[Date]->setVisible(shown);
    // The grid is rebuilt only on a change, because the date row decides which rows the supplement
    // lines take.
    if (m_dated != shown) {
        m_dated = shown;
        arrange();
    }
}

void HeadingLines::showSupplement(bool shown, const QString &codeCaption, const QString &code,
                                  const QString &nameCaption, const QString &name)
{
    if (!m_supplementCode)
        return;
    m_supplementCaption[0]->setText(codeCaption);
    m_supplementCode->setText(code);
    m_supplementCaption[1]->setText(nameCaption);
    m_supplementName->setWholeText(name);
    for (QLabel *l : {m_supplementCaption[0], m_supplementCaption[1], m_supplementCode,
                      static_cast<QLabel *>(m_supplementName)})
        l->setVisible(shown);
    if (m_supplementShown != shown) {
        m_supplementShown = shown;
        arrange();
    }
}

// Places the lines in the grid for what shows now.
void HeadingLines::arrange()
{
    // Deleting the layout items leaves the widgets alive as children of this widget, and they are
    // placed again below.
    while (m_grid->count() > 0)
        delete m_grid->takeAt(0);
    if (m_shape == Shape::OneColumn) {
        // In one column each line is a row of caption then value; the supplement labels are never
        // placed in this shape.
        for (int i = 0; i < kLines; ++i) {
            m_grid->addWidget(m_caption[i], i, 0);
            m_grid->addWidget(m_value[i], i, 1);
        }
        return;
    }
    // The kind of sources on a line of its own; the type, kind and code at the
    // left; the cipher, the date and the supplement at the right; the name
    // under them, across the page unless the supplement's name stands beside it.
    auto left = [this](int line, int row) {
        m_grid->addWidget(m_caption[line], row, LeftCaption);
        m_grid->addWidget(m_value[line], row, LeftValue);
    };
    auto right = [this](QLabel *caption, QLabel *value, int row) {
        m_grid->addWidget(caption, row, RightCaption);
        m_grid->addWidget(value, row, RightValue);
    };
    m_grid->addWidget(m_caption[Mode], 0, LeftCaption);
    // The kind of sources' value spans from the left value column to the last column.
    m_grid->addWidget(m_value[Mode], 0, LeftValue, 1, kColumns - LeftValue);
    left(TaskType, 1);
    left(Kind, 2);
    left(Code, 3);
    right(m_caption[Cipher], m_value[Cipher], 1);
    // Right-hand rows start under the cipher. With the date on row 2, the supplement's code falls
    // on row 3 and its name on row 4.
    int row = 2;
    if (m_dated)
        right(m_caption[Date], m_value[Date], row++);
    // besideName holds only when the supplement shows and the date took row 2. The supplement's
    // name then sits on row 4 at the right, and the database's name keeps only the left value
    // column. Without the date, the supplement ends on row 3 and the name spans to the end.
    const bool besideName = m_supplementShown && row == 3;
    // The supplement labels are placed whenever they exist; while hidden, the layout gives them no
    // room.
    if (m_supplementCode) {
        right(m_supplementCaption[0], m_supplementCode, row++);
        right(m_supplementCaption[1], m_supplementName, row);
    }
    m_grid->addWidget(m_caption[Name], 4, LeftCaption);
    m_grid->addWidget(m_name, 4, LeftValue, 1, besideName ? 1 : kColumns - LeftValue);
}
