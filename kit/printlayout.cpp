/*
 * Turns a printout into a flat list of drawing operations. PrintColumnLayout fixes column edges
 * from width shares, wrapToColumn cuts texts into column lines, and PrintDocumentBuilder places
 * the title, parameter rows and tables while it tracks a running y. Every builder step shares its
 * state: the position, the page number, the index of the page's first operation, the table top and
 * whether a body row stands on this page. Rows use the layout that beginTable stores. Each break
 * numbers the ended page before its NewPage operation, and a table crossing a break closes its
 * vertical rules and may repeat its header.
 */
#include "kit/printlayout.h"

#include <algorithm>
#include <cmath>

namespace {
// W * f rounded to the nearest integer, halves to the even neighbour. The
// fractions are decimal shares (0.05, 0.26, ...): taken to ten-thousandths,
// the product is exact, so a half is a true half.
int roundedShare(int w, double fraction)
{
    // The share is taken as whole ten-thousandths and the remainder decides. W = 70, f = 0.05
    // gives parts 500, num 35000, q 3, r 5000; q is odd, so the result is 4. W = 50 gives q 2, r
    // 5000 and stays 2.
    const qint64 parts = std::llround(fraction * 10000.0);
    const qint64 num = qint64(w) * parts;
    qint64 q = num / 10000;
    qint64 r = num % 10000;
    // Keeps r in 0..9999 with q as the floor, so the half test also holds for a negative product.
    if (r < 0) {
        r += 10000;
        --q;
    }
    if (r > 5000 || (r == 5000 && (q & 1)))
        ++q;
    return int(q);
}
} // namespace

PrintColumnLayout::PrintColumnLayout(int usableWidth, const QList<PrintColumn> &columns)
{
    // Each left edge is the previous one plus its width, and a last edge closes the list, so
    // m_left has count() + 1 entries. W = 4000 with shares 0.25 and 0.75 gives widths 1000 and
    // 3000 and edges 65, 1065, 4065.
    int x = 65;
    for (const PrintColumn &c : columns) {
        const int w = c.on ? roundedShare(usableWidth, c.fraction) : 0;
        m_widths << w;
        // A column that is on but rounds to zero width counts as off, so wrapCells gives it no
        // lines.
        m_on << (c.on && w > 0);
        m_left << x;
        x += w;
    }
    m_left << x;
}

QStringList wrapToColumn(const QString &text, int t, const PrintMeasure &measure)
{
    // A line grows character by character until the next one would not fit;
    // as a text only widens when it grows, the longest prefix that fits is
    // found by halving instead of measuring every prefix.
    auto fits = [&](const QString &rest, qsizetype n) { return measure.textWidth(rest.left(n), false) <= t; };
    QStringList lines;
    QString rest = text;
    while (!rest.isEmpty()) {
        qsizetype lo = 0, hi = rest.size(); // rest.left(lo) fits; rest.left(hi + 1) does not
        // A rest that fits whole needs no search. Otherwise lo stays a fitting length and hi a
        // failing one: of four characters where two fit, mid 2 fits, mid 3 fails, and n = 2.
        if (fits(rest, hi))
            lo = hi;
        else
            while (hi - lo > 1) {
                const qsizetype mid = (lo + hi) / 2;
                (fits(rest, mid) ? lo : hi) = mid;
            }
        qsizetype n = lo;
        if (n > 0 && n < rest.size() && rest[n - 1].isHighSurrogate())
            --n; // a character outside the basic plane is never split
        if (n == 0) // not even one character fits: it takes a line of its own
            n = rest[0].isHighSurrogate() && rest.size() > 1 ? 2 : 1;
        lines << rest.left(n);
        rest.remove(0, n);
    }
    return lines;
}

// The line height is kept at least 1, so no page test or room count in row() works with a zero
// height.
PrintDocumentBuilder::PrintDocumentBuilder(const PrintMeasure &measure, int pageWidth, int pageHeight)
    : m_measure(measure), m_pageWidth(pageWidth), m_pageHeight(pageHeight), m_h(std::max(1, measure.lineHeight(false)))
{
}

// Counts the operations added since the current page began; breaks ask it so that no break is
// taken on a page that holds nothing yet.
bool PrintDocumentBuilder::pageHasContent() const { return m_ops.size() > m_pageStartOp; }

void PrintDocumentBuilder::title(const QString &text)
{
    // Lines advance by the bold line height because they are drawn bold; on the first page they
    // start at y = 60.
    const int hb = std::max(1, m_measure.lineHeight(true));
    const int w = m_measure.textWidth(text, false);
    // A title wider than the page is wrapped rather than cut at its edges.
    const QStringList lines = w <= usableWidth() ? QStringList{text} : wrapToColumn(text, usableWidth(), m_measure);
    for (const QString &line : lines) {
        // Centred as measured in the regular style, drawn bold.
        const int x = (m_pageWidth - m_measure.textWidth(line, false)) / 2;
        m_ops << PrintOp::makeText(x, m_y, line, true);
        m_y += hb;
    }
}

namespace {
QStringList orOneEmptyLine(const QStringList &lines) { return lines.isEmpty() ? QStringList{QString()} : lines; }
} // namespace

void PrintDocumentBuilder::parameters(const QList<PrintParameter> &rows, ParameterStyle style, bool twoLineRule)
{
    const int h = m_h;
    auto rowLines = [&](const PrintParameter &p) {
        QStringList texts;
        if (twoLineRule && p.key.size() + p.value.size() >= 120)
            texts << p.key + QStringLiteral(":") << p.value;
        else
            texts << p.key + QStringLiteral(": ") + p.value;
        QStringList lines;
        for (const QString &t : texts)
            lines << orOneEmptyLine(wrapToColumn(t, usableWidth(), m_measure));
        return lines;
    };

    if (style == ParameterStyle::Paged) {
        for (const PrintParameter &p : rows) {
            // Starting a row needs four line heights above the page foot; each of its lines needs
            // two.
            if (m_y + 4 * h > bottomLimit() && pageHasContent())
                newPage();
            for (const QString &line : rowLines(p)) {
                if (m_y + 2 * h > contentLimit() && pageHasContent())
                    newPage();
                // The position moves before the text is placed, so one empty line separates the
                // previous content from the first row. Empty lines take room but draw nothing.
                m_y += h;
                if (!line.isEmpty())
                    m_ops << PrintOp::makeText(65, m_y, line);
            }
        }
        m_y += 2 * h;
        if (m_y > m_pageHeight - 1200)
            newPage();
        return;
    }
    // Compact lines are drawn at the running position and then passed, so they follow the title
    // without a gap.
    int top = m_y;
    for (const PrintParameter &p : rows)
        for (const QString &line : rowLines(p)) {
            if (top + h > contentLimit() && pageHasContent()) {
                newPage();
                top = m_y;
            }
            if (!line.isEmpty())
                m_ops << PrintOp::makeText(65, top, line);
            top += h;
        }
    m_y = top + h;
}

void PrintDocumentBuilder::skipLines(int n) { m_y += n * m_h; }

QList<QStringList> PrintDocumentBuilder::wrapCells(const QStringList &cells) const
{
    QList<QStringList> out;
    for (int i = 0; i < m_layout.count(); ++i) {
        // Cells beyond the layout's count are ignored, and missing ones read as empty.
        const QString text = i < cells.size() ? cells[i] : QString();
        // A column switched off takes no room and shows nothing.
        out << (m_layout.isOn(i) ? wrapToColumn(text, m_layout.textWidth(i), m_measure) : QStringList());
    }
    return out;
}

namespace {
int lineCount(const QList<QStringList> &cells)
{
    // A row is as many lines high as its tallest cell; 0 when every cell is empty.
    int n = 0;
    for (const QStringList &c : cells)
        n = std::max(n, int(c.size()));
    return n;
}
} // namespace

void PrintDocumentBuilder::beginTable(const PrintColumnLayout &layout, const QStringList &headers)
{
    // Layout and headers are kept because drawHeaderRow draws them again after a break inside the
    // table.
    m_layout = layout;
    m_headers = headers;
    const int lines = lineCount(wrapCells(headers));
    // The header row with room for one row of one line below it.
    if (m_y + m_h * (lines + 2) + 3 * m_h > contentLimit() && pageHasContent())
        newPage();
    m_inTable = true;
    drawHeaderRow();
}

void PrintDocumentBuilder::drawHeaderRow()
{
    // This page's vertical rules start here. Header texts stand one line height plus 5 pixels
    // below the top rule.
    m_tableTop = m_y;
    fullRuleAtY();
    const QList<QStringList> cells = wrapCells(m_headers);
    for (int i = 0; i < cells.size(); ++i)
        for (int k = 0; k < cells[i].size(); ++k)
            m_ops << PrintOp::makeText(m_layout.left(i), m_y + m_h * (k + 1) + 5, cells[i][k]);
    m_y += m_h * (lineCount(cells) + 2);
    fullRuleAtY();
    // The first body row after a header is not moved to the next page, so a header never ends a
    // page alone.
    m_rowOnPage = false;
}

void PrintDocumentBuilder::fullRuleAtY()
{
    const PrintRule r = PrintRule::fullWidth(m_layout);
    m_ops << PrintOp::makeLine(r.x1, m_y, r.x2, m_y);
}

void PrintDocumentBuilder::row(const QStringList &cells, RowAdvance advance, const QList<PrintRule> &rules, bool last)
{
    const QList<QStringList> wrapped = wrapCells(cells);
    const int lines = lineCount(wrapped);
    // A band needs 10 pixels; any other row needs its lines plus one line height above and below.
    const int need = advance == RowAdvance::Band ? 10 : m_h * (lines + 2);
    if (m_y + need > contentLimit() && m_rowOnPage)
        finishPageInTable();

    // A row taller than the rest of a page continues on the next one.
    int from = 0;
    if (advance != RowAdvance::Band)
        while (m_y + m_h * (lines - from + 2) > contentLimit()) {
            // The room is the number of lines that fit with padding above and below, at least one.
            // With 10 line heights left, 8 lines fit, and a row of 20 lines puts its other 12 on
            // the next page.
            const int room = std::max(1, (contentLimit() - m_y) / m_h - 2);
            if (lines - from <= room)
                break;
            for (int i = 0; i < wrapped.size(); ++i)
                for (int k = from; k < from + room && k < wrapped[i].size(); ++k)
                    m_ops << PrintOp::makeText(m_layout.left(i), m_y + m_h * (k - from + 1) + 5, wrapped[i][k]);
            m_y += m_h * (room + 2);
            fullRuleAtY();
            from += room;
            finishPageInTable();
        }

    for (int i = 0; i < wrapped.size(); ++i)
        for (int k = from; k < wrapped[i].size(); ++k)
            m_ops << PrintOp::makeText(m_layout.left(i), m_y + m_h * (k - from + 1) + 5, wrapped[i][k]);
    switch (advance) {
    // A continuation advances by one line only, so the next row's lines go on in the same block.
    case RowAdvance::Lines: m_y += m_h * (lines - from + 2); break;
    case RowAdvance::Continuation: m_y += m_h; break;
    case RowAdvance::Band: m_y += 10; break;
    }
    for (const PrintRule &r : rules)
        m_ops << PrintOp::makeLine(r.x1, m_y, r.x2, m_y);
    m_rowOnPage = true;
    // After any row but the last, a page with less than four line heights above its foot is ended
    // at once.
    if (!last && m_y + 4 * m_h > bottomLimit())
        finishPageInTable();
}

void PrintDocumentBuilder::drawVerticalRules()
{
    // One rule left of each column, plus the right border at ruleX(count()).
    for (int i = 0; i <= m_layout.count(); ++i)
        m_ops << PrintOp::makeLine(m_layout.ruleX(i), m_tableTop, m_layout.ruleX(i), m_y);
}

void PrintDocumentBuilder::endTable()
{
    // finish() calls this again; the flag keeps an ended table from drawing its rules twice.
    if (!m_inTable)
        return;
    drawVerticalRules();
    m_inTable = false;
}

void PrintDocumentBuilder::finishPageInTable()
{
    drawVerticalRules();
    newPage();
    // The next part's vertical rules start at the top of the new page.
    m_tableTop = m_y;
    m_rowOnPage = false;
    if (m_repeatHeader)
        drawHeaderRow();
}

void PrintDocumentBuilder::drawPageNumber()
{
    const QString number = QString::number(m_page);
    // Right-aligned in the line ending at the page foot; contentLimit() stops one line height
    // higher to keep that line free.
    m_ops << PrintOp::makeText(m_pageWidth - m_measure.textWidth(number, false) - 65, m_pageHeight - m_h - 65, number);
}

void PrintDocumentBuilder::newPage()
{
    // The number belongs to the ended page, so it comes before the NewPage operation.
    // m_pageStartOp then points past that operation, so the new page counts as empty.
    drawPageNumber();
    m_ops << PrintOp::makeNewPage();
    ++m_page;
    m_y = 65;
    m_pageStartOp = m_ops.size();
}

PrintDocument PrintDocumentBuilder::finish()
{
    // Closes an open table and numbers the last page, which no break has numbered.
    endTable();
    drawPageNumber();
    PrintDocument doc;
    doc.pageWidth = m_pageWidth;
    doc.pageHeight = m_pageHeight;
    doc.ops = m_ops;
    doc.pageCount = m_page;
    return doc;
}
