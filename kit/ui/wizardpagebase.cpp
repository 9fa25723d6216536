#include "kit/ui/wizardpagebase.h"

#include "frame/ui/windowkeys.h"
#include "kit/ui/wizardgrid.h"

#include <QLineEdit>

// The current cell of a grid onto the row asked for (none: where it stands
// when that cell takes input), in a column the user may type into (the fixed
// number column takes no key).
static void moveCurrentCell(WizardGrid *grid, int row)
{
    const QModelIndex cur = grid->currentIndex();
    // No row asked for: a current cell that takes input stays (a grid opens
    // on its first such cell, never on a row that takes none).
    if (row < 0 && cur.isValid() && grid->takesInput(cur.row(), cur.column()))
        return;
    int column = cur.isValid() ? cur.column() : 0;
    if (!grid->grid()->isEditableColumn(column))
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->grid()->isEditableColumn(c)) {
                column = c;
                break;
            }
    const int r = row >= 0 ? row : (cur.isValid() ? cur.row() : 0);
    if (row >= 0 || !cur.isValid() || column != cur.column())
        grid->setCurrentIndex(grid->model()->index(r, column));
}

// The control and what holds it on screen now: a control a shown page laid
// out anew (another panel, another grid in place of the one it showed) Qt
// shows only on the next turn of the event loop, and until then it takes no
// focus. A control hidden on purpose stays hidden, and so does the control
// of a page not shown.
static void showLaidOutControl(QWidget *w)
{
    QList<QWidget *> pending;
    for (QWidget *c = w; c && !c->isWindow(); c = c->parentWidget()) {
        if (c->isHidden() && c->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return;
        if (c->isHidden())
            pending.prepend(c);
        else if (c->isVisible())
            break;
    }
    for (QWidget *c : std::as_const(pending))
        c->show();
}

void focusFailedControl(QWidget *w, const Failure &failure, const FailureFocus &how)
{
    showLaidOutControl(w);
    if (auto *grid = qobject_cast<WizardGrid *>(w); grid && grid->model()->rowCount() > 0) {
        const QModelIndex cell = grid->model()->index(failure.row, failure.column);
        if (cell.isValid())
            grid->setCurrentIndex(cell);
        else if (how.moveCurrentCell)
            moveCurrentCell(grid, failure.row);
        // After the move, which scrolls only as far as the cell shows.
        if (failure.row >= 0)
            grid->scrollRowToTop(failure.row);
    }
    // A radio of a choice: the choice at its checked answer.
    w = choiceEntry(w);
    w->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(w); edit && how.selectEntry)
        edit->selectAll();
}
