/*
 * A table model holds rows of strings padded to a fixed column count, plus the set of editable
 * columns and the header titles. On top of it, a table view routes all cell input through optional
 * callbacks: cellKeyRule, columnLimit, columnForm, cellLocked and isMarkColumn. Typed keys, pastes
 * and input-method commits are checked against the same per-column rule before anything reaches a
 * cell. Tab and Shift+Tab walk the cells that take input in visual reading order, and the focus
 * leaves the grid past the end or with Ctrl. Header titles are fitted to their column widths with
 * a measuring label, and the header grows to the tallest wrapped title.
 */
#include "kit/ui/wizardgrid.h"

#include "frame/texttrim.h"
#include "frame/ui/hyphenatelabel.h"
#include "kit/gridkeys.h"
#include "kit/ui/keyrulefield.h"

#include <QApplication>
#include <QClipboard>
#include <QBrush>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <utility>

WizardGridModel::WizardGridModel(int columns, QObject *parent) : QAbstractTableModel(parent), m_columns(columns) {}

// A valid parent has no children, so the model is a flat table.
int WizardGridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int WizardGridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_columns; }

QVariant WizardGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Both roles give the same text, so an editor opens on the cell's current text.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return cell(index.row(), index.column());
    // Column 0 is painted with the button brush, which sets it apart from the input columns.
    if (role == Qt::BackgroundRole && index.column() == 0)
        return QApplication::palette().brush(QPalette::Button);
    return {};
}

bool WizardGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    setCell(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags WizardGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only columns given to setEditableColumns can open an editor.
    if (index.isValid() && m_editable.contains(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant WizardGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // If there are fewer titles than columns, the remaining columns get empty headers.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section < m_titles.size() ? m_titles[section] : QString();
    return QAbstractTableModel::headerData(section, orientation, role);
}

void WizardGridModel::setRows(QList<QStringList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // Short rows are padded, so setCell, which checks only against the column count, always finds
    // an entry. Longer rows are kept as they are.
    for (QStringList &r : m_rows)
        while (r.size() < m_columns)
            r << QString();
    endResetModel();
}

QString WizardGridModel::cell(int row, int col) const
{
    // Out-of-range coordinates give an empty string rather than failing.
    if (row < 0 || row >= m_rows.size() || col < 0 || col >= m_rows[row].size())
        return {};
    return m_rows[row][col];
}

void WizardGridModel::setCell(int row, int col, const QString &text)
{
    if (row < 0 || row >= m_rows.size() || col < 0 || col >= m_columns)
        return;
    m_rows[row][col] = text;
    const QModelIndex i = index(row, col);
    emit dataChanged(i, i);
}

void WizardGridModel::setTitles(const QStringList &titles)
{
    m_titles = titles;
    emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

// The cell editor keeps to the grid's rule and its column's form: a typed key
// by the cell's text as it stands, a paste or a drop by what it brings and the
// text it leaves (kit/ui/keyrulefield.h).
class WizardGridDelegate : public QStyledItemDelegate {
public:
    explicit WizardGridDelegate(WizardGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
        // Only line-edit editors get the rule and form; any other editor is returned unchanged.
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            setFieldKeyRule(edit, m_grid->cellRule(index.column()), m_grid->cellForm(index.column()));
        return w;
    }
    // Tab ends the edit (the base delegate commits it and closes the editor);
    // with Ctrl the focus then leaves the grid.
    bool eventFilter(QObject *editor, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // The flag is set again on every key press, so a plain Tab clears a stale Ctrl+Tab.
            // closeEditor reads the flag and resets it.
            m_grid->m_leaveAfterEdit = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                                       && (key->modifiers() & Qt::ControlModifier);
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    WizardGrid *m_grid;
};

WizardGrid::WizardGrid(int columns, QWidget *parent)
    : QTableView(parent), m_model(new WizardGridModel(columns, this))
{
    setModel(m_model);
    // The delegate keeps the grid pointer to reach cellRule, cellForm and m_leaveAfterEdit.
    setItemDelegate(new WizardGridDelegate(this));
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(24);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(static_cast<Qt::Alignment>(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
    // 54 is also the least height that fitHeaderHeight gives the header.
    horizontalHeader()->setFixedHeight(54);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Titles are plain captions: no bold for the current column (it would
    // widen a fitted title), no column selection by a click.
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    // Tab is taken as a key (event()), never through focusNextPrevChild, which
    // Qt also calls to move the focus off a widget being hidden or disabled.
    setTabKeyNavigation(false);
    // Each title change ends in fitHeaderHeight, so the header always matches the shown titles.
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, &WizardGrid::fitHeaderHeight);
    m_measure = createMeasuringLabel(this);
    // A column that takes another width (shown, hidden) has its title fitted anew.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column < m_titles.size()) {
            fitTitle(column);
            m_model->setTitles(m_shownTitles);
        }
    });
    // Rows set anew: the current cell is placed after the view's own reset,
    // which leaves none.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        const QModelIndex cur = currentIndex();
        // A cell is remembered only while the grid shows. A hidden grid's reset always ends at the
        // first input cell.
        m_cellBeforeReset = isVisible() && cur.isValid() ? std::pair(cur.row(), cur.column()) : std::pair(-1, -1);
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // A grid that shows, filled anew (by its select-all box), keeps its
        // current cell where that still takes input; else it opens anew.
        const auto [row, column] = std::exchange(m_cellBeforeReset, std::pair(-1, -1));
        if (row >= 0 && row < m_model->rowCount() && takesInput(row, column))
            selectionModel()->setCurrentIndex(m_model->index(row, column), QItemSelectionModel::NoUpdate);
        else
            startAtFirstInputCell();
    });
}

int WizardGrid::titleWidth(int column) const
{
    // The header's margin is taken off both sides. A very narrow column gives a negative width,
    // which fitHeaderHeight clamps to 1.
    return columnWidth(column) - 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
}

void WizardGrid::setTitles(const QStringList &titles, int unbrokenColumn)
{
    m_titles = titles;
    m_shownTitles = titles;
    m_unbrokenTitle = unbrokenColumn;
    for (int col = 0; col < m_titles.size(); ++col)
        fitTitle(col);
    m_model->setTitles(m_shownTitles);
}

// A hidden column (no room) keeps its title.
void WizardGrid::fitTitle(int column)
{
    // The unbroken column is shown whole, however narrow it is.
    if (column == m_unbrokenTitle) {
        m_shownTitles[column] = m_titles[column];
        return;
    }
    m_measure->setFont(horizontalHeader()->font());
    // The fitted text goes only into m_shownTitles. m_titles keeps each whole title, so every
    // refit starts from the whole text.
    m_shownTitles[column] = fitCaption(m_measure, m_titles[column], titleWidth(column));
}

void WizardGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    // A new font changes every measured width, so all titles are fitted again.
    if (event->type() == QEvent::FontChange && !m_titles.isEmpty())
        setTitles(m_titles, m_unbrokenTitle);
}

void WizardGrid::fitHeaderHeight()
{
    const QFontMetrics fm(horizontalHeader()->font());
    int height = 54;
    for (int col = 0; col < m_model->columnCount(); ++col) {
        if (isColumnHidden(col))
            continue;
        const QString title = m_model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
        const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, titleWidth(col)), 1000),
                                        int(Qt::AlignCenter) | int(Qt::TextWordWrap), title);
        // Each visible column's title is wrapped at its title width, plus 8 pixels. For example,
        // three 15-pixel lines give 53, so the header stays at 54; four lines give 68.
        height = std::max(height, r.height() + 8);
    }
    horizontalHeader()->setFixedHeight(height);
    updateGeometry();
}

void WizardGrid::setRowsInView(int rows)
{
    m_rowsInView = rows;
    updateGeometry();
}

QSize WizardGrid::sizeHint() const
{
    QSize hint = QTableView::sizeHint();
    // The height is both frames, plus the header, plus the rows at the fixed row height, plus one
    // scroll-bar extent for the horizontal bar. For example, frame 1, header 54, 5 rows of 24 and
    // extent 16 give 192. A row count of 0 or less keeps the table view's own hint.
    if (m_rowsInView > 0)
        hint.setHeight(2 * frameWidth() + horizontalHeader()->height()
                       + m_rowsInView * verticalHeader()->defaultSectionSize()
                       + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    return hint;
}

void WizardGrid::setViewOnly(bool viewOnly)
{
    m_viewOnly = viewOnly;
    // Viewing also makes keyAllowed and edit refuse input, so no trigger can open an editor.
    setEditTriggers(viewOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                                   | QAbstractItemView::EditKeyPressed);
    setSelectionMode(viewOnly ? QAbstractItemView::SingleSelection : QAbstractItemView::ContiguousSelection);
}

void WizardGrid::setColumnLimits(const QList<std::pair<int, int>> &limits)
{
    QList<int> editable;
    // Each listed column becomes editable. The lambda keeps its own copy of the list and returns
    // -1 for unlisted columns, which takesInput treats as a column without input.
    for (const auto &[column, limit] : limits)
        editable << column;
    m_model->setEditableColumns(editable);
    columnLimit = [limits](int column) {
        for (const auto &[c, limit] : limits)
            if (c == column)
                return limit;
        return -1;
    };
}

void WizardGrid::setColumnWidths(const QList<int> &widths)
{
    // Widths are applied from column 0 onward; columns past the list keep their widths.
    for (int i = 0; i < widths.size(); ++i)
        setColumnWidth(i, widths[i]);
}

void WizardGrid::widenToValues(int column, int longestEntry)
{
    const QFontMetrics fm(font());
    // The width of longestEntry zeros is the floor, so an empty column still fits entries of that
    // length. The column is only ever widened, never narrowed.
    int widest = fm.horizontalAdvance(QString(longestEntry, QLatin1Char('0')));
    for (int r = 0; r < m_model->rowCount(); ++r)
        widest = std::max(widest, fm.horizontalAdvance(m_model->cell(r, column)));
    const int needed = widest + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    if (columnWidth(column) < needed)
        setColumnWidth(column, needed);
}

void WizardGrid::fitWidthToColumns(int maxWidth)
{
    // The columns' sum is extended by both frames, the always-on vertical scroll bar and 2 pixels.
    // The result is never below the current width and never above maxWidth. For example, columns
    // of 300 with frame 1 and extent 16 give 320; with a current width of 350 and a maximum of
    // 400, the grid stays at 350.
    int w = verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
    for (int c = 0; c < model()->columnCount(); ++c)
        w += columnWidth(c);
    w += 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 2;
    // A grid of fixed width in its page's layout keeps its width fixed at the new one.
    const int fitted = std::min(std::max(w, width()), maxWidth);
    if (minimumWidth() == maximumWidth())
        setFixedWidth(fitted);
    else
        resize(fitted, height());
}

void WizardGrid::scrollRowToTop(int row)
{
    // Sideways only as far as the current cell's column shows.
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    if (row >= 0 && row < m_model->rowCount())
        scrollTo(m_model->index(row, column), QAbstractItemView::PositionAtTop);
}

bool WizardGrid::keyAllowed(const QString &cellText, int column, const QString &typed) const
{
    if (m_locked || m_viewOnly)
        return false;
    // The caller must pass non-empty text, because only its first character is judged.
    const QChar ch = typed.at(0);
    // A grid-wide cellKeyRule replaces the per-column limit entirely.
    if (cellKeyRule)
        return cellKeyRule(cellText, column, ch);
    const int limit = columnLimit ? columnLimit(column) : -1;
    return gridKeyAccepted(cellText, ch, limit);
}

FieldKeyRule WizardGrid::cellRule(int column) const
{
    // The rule captures this, so it is valid only while the grid exists.
    return [this, column](const FieldKeyState &f, QChar ch) { return keyAllowed(f.text, column, QString(ch)); };
}

FieldTextForm WizardGrid::cellForm(int column) const
{
    return columnForm ? columnForm(column) : FieldTextForm{};
}

void WizardGrid::pasteIntoCell(const QModelIndex &cell)
{
    // Mark columns and cells that take no input refuse a paste.
    if (!takesInput(cell.row(), cell.column()) || !(cell.flags() & Qt::ItemIsEditable)
        || (isMarkColumn && isMarkColumn(cell.column())))
        return;
    const QString clip = QGuiApplication::clipboard()->text();
    if (clip.isEmpty())
        return;
    const QString text = m_model->cell(cell.row(), cell.column());
    const int size = int(text.size());
    // The cell is passed with the span 0..size, as in keyPressEvent, so the paste is judged as
    // replacing the whole cell. An empty result leaves the cell as it was.
    const std::optional<QString> pasted =
        pastedText(cellRule(cell.column()), cellForm(cell.column()), {text, 0, size, size}, clip, -1);
    if (pasted)
        m_model->setData(cell, *pasted, Qt::EditRole);
}

bool WizardGrid::takesInput(int row, int column) const
{
    // Any lock, viewing, or hidden row or column refuses input first. Mark columns then take input
    // without a rule. Any other column needs to be editable and to have either cellKeyRule or a
    // limit of 0 or more.
    if (m_viewOnly || m_locked || isRowHidden(row) || isColumnHidden(column)
        || (cellLocked && cellLocked(row, column)))
        return false;
    if (isMarkColumn && isMarkColumn(column))
        return true;
    return m_model->isEditableColumn(column) && (cellKeyRule || (columnLimit && columnLimit(column) >= 0));
}

QModelIndex WizardGrid::inputCellAfter(const QModelIndex &from, bool forward) const
{
    const int rows = m_model->rowCount(), columns = m_model->columnCount();
    const QHeaderView *across = horizontalHeader(), *down = verticalHeader();
    // Cells are counted in reading order, as they show.
    const qint64 count = qint64(rows) * columns;
    qint64 at = from.isValid() ? qint64(down->visualIndex(from.row())) * columns + across->visualIndex(from.column())
                               : (forward ? -1 : count);
    for (at += forward ? 1 : -1; at >= 0 && at < count; at += forward ? 1 : -1) {
        // For example, with 3 columns and a start at visual (1, 2), the start is 5 and a forward
        // step tries 6, which is visual row 2, column 0. The headers map it back to logical
        // indexes.
        const int row = down->logicalIndex(int(at / columns)), column = across->logicalIndex(int(at % columns));
        if (takesInput(row, column))
            return m_model->index(row, column);
    }
    return {};
}

bool WizardGrid::tabOn(bool forward, bool leave, bool editing)
{
    // With Ctrl, or with no next input cell, Qt's focus chain takes the focus out of the grid.
    const QModelIndex to = leave ? QModelIndex() : inputCellAfter(currentIndex(), forward);
    if (!to.isValid())
        return QWidget::focusNextPrevChild(forward);
    selectionModel()->setCurrentIndex(to, QItemSelectionModel::ClearAndSelect);
    // While editing, the next cell opens its editor only if it is editable. A mark cell only
    // becomes current.
    if (editing && (to.flags() & Qt::ItemIsEditable))
        QAbstractItemView::edit(to);
    return true;
}

void WizardGrid::startAtFirstInputCell()
{
    // NoUpdate moves the current cell without selecting anything.
    const QModelIndex first = inputCellAfter({}, true);
    if (first.isValid())
        selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
}

void WizardGrid::showEvent(QShowEvent *event)
{
    // Rules set after the rows (a hidden column, a locked row) may have left
    // the current cell on one that takes no input.
    const QModelIndex cur = currentIndex();
    if (!cur.isValid() || !takesInput(cur.row(), cur.column()))
        startAtFirstInputCell();
    QTableView::showEvent(event);
}

void WizardGrid::focusInEvent(QFocusEvent *event)
{
    // Entered along the window's Tab chain: at the first cell that takes input,
    // or backward at the last, whichever cell the grid was left from.
    const bool forward = event->reason() == Qt::TabFocusReason;
    // Any other reason, such as a click, keeps the cell the grid had.
    if (forward || event->reason() == Qt::BacktabFocusReason)
        if (const QModelIndex to = inputCellAfter({}, forward); to.isValid())
            selectionModel()->setCurrentIndex(to, QItemSelectionModel::ClearAndSelect);
    QTableView::focusInEvent(event);
}

void WizardGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The flag is read and cleared first, so a Ctrl from this edit cannot carry into a later one.
    const bool leave = std::exchange(m_leaveAfterEdit, false);
    if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    // Closing with NoHint stops the base view from moving on by itself, so that tabOn alone picks
    // the next cell.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    tabOn(hint == QAbstractItemDelegate::EditNextItem, leave, true);
}

static bool isTabKey(const QKeyEvent *event)
{
    // Tab with Alt or Meta is left to other handlers.
    return (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
           && !(event->modifiers() & (Qt::AltModifier | Qt::MetaModifier));
}

bool WizardGrid::event(QEvent *event)
{
    // QWidget::event moves the focus on at Tab and Shift+Tab before
    // keyPressEvent sees them; a grid with cells to walk takes them as keys.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A grid with no cell that takes input lets Tab go through normal focus movement.
        if (isTabKey(key) && inputCellAfter({}, true).isValid()) {
            keyPressEvent(key);
            return true;
        }
    }
    return QTableView::event(event);
}

void WizardGrid::keyPressEvent(QKeyEvent *event)
{
    if (isTabKey(event)) {
        const bool forward = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
        // Key_Backtab or Shift+Tab walks backward, and Ctrl leaves the grid.
        tabOn(forward, event->modifiers() & Qt::ControlModifier, false);
        return;
    }
    const QModelIndex cur = currentIndex();
    // A locked cell swallows Delete, Space and printable text; navigation keys still pass.
    if (cur.isValid() && cellLocked && cellLocked(cur.row(), cur.column())
        && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Space
            || (!event->text().isEmpty() && event->text().at(0).unicode() >= 32)))
        return;
    if (event->key() == Qt::Key_Space && cur.isValid()) {
        // SpaceBar toggles a mark cell (not while viewing, nor in a locked grid).
        if (isMarkColumn && isMarkColumn(cur.column())) {
            if (!m_viewOnly && !m_locked) {
                const QString t = m_model->cell(cur.row(), cur.column());
                // A blank or whitespace-only cell becomes "*", and any other content is cleared.
                m_model->setCell(cur.row(), cur.column(), trimmedText(t).isEmpty() ? QStringLiteral("*") : QString());
            }
            return;
        }
    }
    if (event->matches(QKeySequence::Paste) && cur.isValid()) {
        pasteIntoCell(cur);
        return;
    }
    // A locked grid still lets Tab, Return, Enter, Escape and keys that carry no text through.
    if (m_locked && (event->key() == Qt::Key_Delete || !event->text().isEmpty())
        && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter
        && event->key() != Qt::Key_Escape)
        return;
    // A key the cell's editor would refuse opens no edit: it is judged over
    // the whole cell, as the editor opens with it selected.
    if (!event->text().isEmpty() && cur.isValid() && event->text().at(0).unicode() >= 32
        && event->text().at(0).unicode() != 127 && event->key() != Qt::Key_Delete) {
        const QString text = m_model->cell(cur.row(), cur.column());
        const int size = int(text.size());
        // A null character means the editor would refuse the key, so it is dropped before any
        // editor opens. DEL (127) and the Delete key go to the base view.
        if (typedCharacter(cellRule(cur.column()), cellForm(cur.column()), {text, 0, size, size},
                           event->text().at(0), keyOrigin(event))
                .isNull())
            return;
    }
    QTableView::keyPressEvent(event);
}

void WizardGrid::inputMethodEvent(QInputMethodEvent *event)
{
    // An input method's commit into a cell that is not being edited opens its
    // edit, as a typed key does, and the editor takes the commit by its rule.
    const QModelIndex cur = currentIndex();
    // The commit is handed to the new editor only if edit() opened one. Otherwise the base view
    // receives it.
    if (state() != EditingState && !event->commitString().isEmpty() && cur.isValid()
        && edit(cur, AnyKeyPressed, event))
        if (QWidget *editor = indexWidget(cur)) {
            QApplication::sendEvent(editor, event);
            return;
        }
    QTableView::inputMethodEvent(event);
}

bool WizardGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Every trigger, including a double click or the edit key, passes through here. Viewing, a
    // locked grid or a locked cell therefore blocks all edits.
    if (m_viewOnly || m_locked || (index.isValid() && cellLocked && cellLocked(index.row(), index.column())))
        return false;
    return QTableView::edit(index, trigger, event);
}
