#pragma once
// The wizard's grids: a plain text table model (quick at 1000 rows x 10
// sub-rows) in a table view that applies the grid key rules: cells limit what
// is typed or pasted by length only, Backspace and the clipboard keys always
// pass, the mark columns refuse typing and toggle "*" with SpaceBar, and in
// viewing nothing is edited. A cell's editor keeps to the cell's rule and its
// column's form (kit/ui/keyrulefield.h): in a number column the other of "."
// and "," enters the decimal separator and a paste loses the blanks around
// it, a text column keeps the blanks a paste brings. Ctrl+V on a cell that
// takes typing and is not being edited pastes into it, as a spreadsheet does:
// the whole cell replaced, judged as a paste into its editor with all of it
// selected; an input method's commit there opens the edit and goes into it,
// as a typed key does.
//
// Tab and Shift+Tab are keys of the grid (taken in event() and handled in
// keyPressEvent, a cell's editor handing them over through closeEditor): they
// move between the cells that take input (typing, or SpaceBar in a mark
// column) in reading order; Tab on the last of them leaves the grid forward
// along the window's Tab chain, Shift+Tab on the first leaves it backward,
// and Ctrl+Tab and Ctrl+Shift+Tab leave it from any cell. A cell being edited
// ends its edit first (the edit goes on in the next cell that takes typing).
// A grid with no cell that takes input (viewing, every key refused) takes no
// Tab for itself: Tab passes through it like any control. focusNextPrevChild
// stays Qt's own: a focused grid that is hidden or disabled gives the focus on
// as any widget does, and its current cell stays.
//
// The grid opens with its current cell on its first cell that takes input
// (when its rows are set, and when it shows with its current cell on none;
// a grid that shows keeps its current cell when its rows are set anew),
// and a grid entered by Tab starts at that cell, by Shift+Tab at its last
// cell that takes input, on every round through the window.
//
// The column titles fit their columns: each is broken where its column ends
// (HyphenateCaption, frame/ui/hyphenatelabel.h: at a blank, or inside a word
// wider than the column with a hyphen), fitted again whenever a column's
// width or the grid's font changes, and the header grows to show every line
// of the tallest. A grid whose columns are wider than it shows a horizontal
// scroll bar, so that every column can be reached.

#include "kit/fieldkeyrule.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <utility>

class QLabel;

class WizardGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit WizardGridModel(int columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Replaces every row at once (one reset, no per-cell signals).
    void setRows(QList<QStringList> rows);
    const QList<QStringList> &rows() const { return m_rows; }
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString &text);
    // Columns the user may type into (the fixed column 0 never).
    void setEditableColumns(const QList<int> &columns) { m_editable = columns; }
    bool isEditableColumn(int col) const { return m_editable.contains(col); }

private:
    // The titles as shown; the grid fits them to its columns (WizardGrid::setTitles).
    friend class WizardGrid;
    void setTitles(const QStringList &titles);
    int m_columns;
    QList<QStringList> m_rows;
    QStringList m_titles;
    QList<int> m_editable;
};

class WizardGrid : public QTableView {
    Q_OBJECT
public:
    WizardGrid(int columns, QWidget *parent);
    WizardGridModel *grid() const { return m_model; }

    // The column titles, each shown fitted to its column; the title of
    // unbrokenColumn (a description's) breaks at its blanks only.
    void setTitles(const QStringList &titles, int unbrokenColumn = -1);
    // A column's title as given, before it is fitted.
    QString title(int column) const { return m_titles.value(column); }

    // Length limit of a column (-1 refuses every key).
    std::function<int(int column)> columnLimit;
    // The columns that take input, each with the longest text it takes (the
    // others refuse every key).
    void setColumnLimits(const QList<std::pair<int, int>> &limits);
    // A grid whose cells follow a rule of their own: the cell's text and the
    // typed character -> accepted. Set, it replaces the length limit.
    std::function<bool(const QString &cellText, int column, QChar ch)> cellKeyRule;
    // The form of a column's cells (kit/fieldkeyrule.h): a number column's
    // decimal separator, no blanks. Unset: every column holds words.
    std::function<FieldTextForm(int column)> columnForm;
    // Columns SpaceBar toggles between "*" and empty.
    std::function<bool(int column)> isMarkColumn;
    // Cells that take no key at all: no typing, no Delete, no SpaceBar mark
    // (a record that may not be chosen). Unset: none.
    std::function<bool(int row, int column)> cellLocked;
    // Viewing: no editing, no marking, no range selection.
    void setViewOnly(bool viewOnly);
    // Every key refused (a supplement made for an existing database).
    void setTypingLocked(bool locked) { m_locked = locked; }
    void setColumnWidths(const QList<int> &widths);
    // Widens the column (never narrows it) so that its values, and an entry of
    // the column's longest length, show whole in the grid's font.
    void widenToValues(int column, int longestEntry);
    // Takes the width its columns need (never narrower), up to maxWidth.
    void fitWidthToColumns(int maxWidth);
    // Width a column title may take inside its header section.
    int titleWidth(int column) const;
    // Scrolls row to the top, as the checks do at a bad cell.
    void scrollRowToTop(int row);
    // The grid asks its layout for room for its titles and this many rows in
    // its font (0: the table view's own size hint).
    void setRowsInView(int rows);
    QSize sizeHint() const override;
    // Whether the cell takes typing or, in a mark column, SpaceBar.
    bool takesInput(int row, int column) const;
    // The current cell onto the first cell that takes input, nothing selected
    // (none: it stays), as when the grid opens; for a grid that shows its
    // rows anew in place of others.
    void startAtFirstInputCell();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class WizardGridDelegate;
    // The next cell that takes input after from in reading order (before it
    // when backward); invalid when there is none.
    QModelIndex inputCellAfter(const QModelIndex &from, bool forward) const;
    // Tab's move: on to the next cell that takes input (its edit opened when
    // editing goes on), else, or when leaving, out of the grid.
    bool tabOn(bool forward, bool leave, bool editing);
    // The title of a column broken to the column's width (unbroken: as given).
    void fitTitle(int column);
    // The header grows to show every line of the tallest title.
    void fitHeaderHeight();
    bool keyAllowed(const QString &cellText, int column, const QString &typed) const;
    // The rule and the form a cell of the column keeps to.
    FieldKeyRule cellRule(int column) const;
    FieldTextForm cellForm(int column) const;
    // The clipboard's text in place of the cell's whole text, where the cell
    // takes typing and its rule takes the paste.
    void pasteIntoCell(const QModelIndex &cell);
    WizardGridModel *m_model;
    bool m_viewOnly = false;
    bool m_locked = false;
    // The current cell (row, column) of a shown grid whose rows are being set anew.
    std::pair<int, int> m_cellBeforeReset{-1, -1};
    // The edit being closed was ended by Ctrl+Tab: the focus leaves the grid.
    bool m_leaveAfterEdit = false;
    int m_rowsInView = 0;
    // The titles as given and as shown; the hidden label that measures them.
    QStringList m_titles, m_shownTitles;
    int m_unbrokenTitle = -1;
    QLabel *m_measure = nullptr;
};
