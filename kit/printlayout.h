#pragma once
// The page layout every printout shares (task, solution and statistics
// views): a bold centred title, the parameter rows, tables whose cells are
// wrapped into their columns, rules, page breaks and page numbers.
//
// A printout is computed here, without a printer, as a list of drawing
// operations in device pixels of a page of kPrintDpi (texts placed by their
// top left corner, straight lines, page breaks). The widths and heights of
// texts come from a measuring function, so tests use a fixed one and the
// printer a real font (kit/ui/printjob.h paints the list).
//
// Geometry (pixels): usable width W = page width - 130; texts start at
// x = 65, rules at x = 60; the first page starts at y = 60, every further
// page at 65; the page ends at page height - 65, and its number stands
// right-aligned in the last line above that, 65 pixels from the right edge.
//
// Besides the plain page rules, nothing runs off a page: long parameter
// rows and titles wrap to the usable width, every parameter line, header and
// row is tested against the page end before it is drawn (a row taller than a
// whole page continues on the next one), and a table that continues on a
// new page repeats its header row there.

#include <QList>
#include <QString>
#include <QStringList>

inline constexpr int kPrintDpi = 600;

// Texts are measured in device pixels of a kPrintDpi page.
class PrintMeasure {
public:
    virtual ~PrintMeasure() = default;
    virtual int textWidth(const QString &text, bool bold) const = 0;
    // The height of one line of text (the height of "X" in the font).
    virtual int lineHeight(bool bold) const = 0;
};

struct PrintOp {
    enum Kind { Text, Line, NewPage };
    Kind kind = Text;
    int x = 0;  // text: left edge; line: start
    int y = 0;  // text: top edge; line: start
    int x2 = 0; // line: end
    int y2 = 0;
    QString text;
    bool bold = false;

    static PrintOp makeText(int x, int y, const QString &text, bool bold = false)
    {
        return {Text, x, y, 0, 0, text, bold};
    }
    static PrintOp makeLine(int x, int y, int x2, int y2) { return {Line, x, y, x2, y2, QString(), false}; }
    static PrintOp makeNewPage() { return {NewPage, 0, 0, 0, 0, QString(), false}; }
    bool operator==(const PrintOp &) const = default;
};

struct PrintDocument {
    int pageWidth = 0;
    int pageHeight = 0;
    QList<PrintOp> ops; // page 1 first; a NewPage op starts each further page
    int pageCount = 1;
};

// One table column as a printout asks for it: its share of the usable width
// and whether the task uses it (a column switched off takes no room).
struct PrintColumn {
    double fraction = 0;
    bool on = true;
};

// Column positions of one table: w(i) = Round(W * f(i)) (halves to even)
// for a column that is on, else 0; x(0) = 65, x(i+1) = x(i) + w(i); the text
// width is w(i) - 5 and the rule of column i stands at x(i) - 5.
class PrintColumnLayout {
public:
    PrintColumnLayout() = default;
    PrintColumnLayout(int usableWidth, const QList<PrintColumn> &columns);

    int count() const { return int(m_widths.size()); }
    int width(int i) const { return m_widths[i]; }
    int textWidth(int i) const { return m_widths[i] - 5; }
    bool isOn(int i) const { return m_on[i]; }
    // x(i) for i = 0 .. count(): the left text edge; x(count()) is the right end.
    int left(int i) const { return m_left[i]; }
    int ruleX(int i) const { return m_left[i] - 5; }

private:
    QList<int> m_widths;
    QList<bool> m_on;
    QList<int> m_left;
};

// A horizontal rule under a row, from x1 to x2.
struct PrintRule {
    int x1 = 0;
    int x2 = 0;
    // From the left border to the right border of the table.
    static PrintRule fullWidth(const PrintColumnLayout &l) { return {60, l.ruleX(l.count())}; }
    // From the text edge of column from to the rule of column to.
    static PrintRule columns(const PrintColumnLayout &l, int from, int to) { return {l.left(from), l.ruleX(to)}; }
};

// Cuts a text into the lines of a column of text width t: characters are
// taken one by one and a line ends before the first character that would
// make it wider than t (at any character: no word boundaries, no hyphen,
// blanks stay where they fall). A line holds at least one character, so a
// column narrower than one character gets one character per line. An empty
// text gives no line.
QStringList wrapToColumn(const QString &text, int t, const PrintMeasure &measure);

struct PrintParameter {
    QString key;
    QString value;
    bool text = false; // a code, a name or a unit (ParameterRow::text)
};

// How the row after a table row follows it.
enum class RowAdvance {
    Lines,        // one line height above and below the row's lines
    Continuation, // the next row's lines follow one line lower, inside the same block
    Band,         // a thin separator row: 10 pixels
};

class PrintDocumentBuilder {
public:
    // pageWidth and pageHeight: the printable area in pixels of kPrintDpi.
    PrintDocumentBuilder(const PrintMeasure &measure, int pageWidth, int pageHeight);

    int usableWidth() const { return m_pageWidth - 130; }
    int lineHeight() const { return m_h; }
    int y() const { return m_y; }
    int page() const { return m_page; }

    // Bold, centred at the top of the first page (lines of the usable width
    // when longer); afterwards y is the bottom of its last line.
    void title(const QString &text);

    enum class ParameterStyle {
        // One empty line above the rows; the table then starts on a new page
        // when less than 1200 pixels are left after two empty lines.
        Paged,
        // The rows follow the title at once; one empty line follows them.
        Compact,
    };
    // Each row is "key: value"; with the two-line rule a row whose key and
    // value together have 120 characters or more takes two lines, key + ":"
    // and the value.
    void parameters(const QList<PrintParameter> &rows, ParameterStyle style, bool twoLineRule);

    // Moves the running position down by n line heights.
    void skipLines(int n);

    // The table's top rule and its header row (texts cut to their columns).
    // The header moves to a new page when it would not fit with one row below it.
    void beginTable(const PrintColumnLayout &layout, const QStringList &headers);
    // One body row: its cells wrapped into their columns, the advance, the
    // rules under it, then the page-end test, unless it is the table's last
    // row (no page is begun after the last row).
    void row(const QStringList &cells, RowAdvance advance, const QList<PrintRule> &rules, bool last);
    // The vertical rules of the table's part on the current page.
    void endTable();

    // Numbers the last page and hands over the document.
    PrintDocument finish();

    // Whether a table that continues on a new page repeats its header row there.
    void setRepeatHeader(bool repeat) { m_repeatHeader = repeat; }

private:
    int bottomLimit() const { return m_pageHeight - 65; }
    // The lowest y a drawn line may reach: the top of the page number's line.
    int contentLimit() const { return m_pageHeight - 65 - m_h; }
    bool pageHasContent() const;
    void drawPageNumber();
    // Numbers the page and starts the next one at y = 65.
    void newPage();
    void finishPageInTable();
    void drawHeaderRow();
    void drawVerticalRules();
    void fullRuleAtY();
    QList<QStringList> wrapCells(const QStringList &cells) const;

    const PrintMeasure &m_measure;
    int m_pageWidth;
    int m_pageHeight;
    int m_h;
    int m_y = 60;
    int m_page = 1;
    int m_tableTop = 0;
    bool m_inTable = false;
    bool m_rowOnPage = false; // a body row is drawn in the table part of this page
    bool m_repeatHeader = true;
    qsizetype m_pageStartOp = 0; // the first operation of the current page
    PrintColumnLayout m_layout;
    QStringList m_headers;
    QList<PrintOp> m_ops;
};
