#pragma once
// The database wizard's records page (step 3 of types 1, 3, 4, 6 and 7):
// under the heading lines of the database, the number of types, the grid's
// title and the decimal separator on one line, then the grid of the task
// type (one of four, the others hidden) and the key hint below it. The
// wizard fills the grids and the texts; the page only lays them out.

#include "dbsi/ui/headinglines.h"

#include <QGroupBox>
#include <QList>

class QLabel;
class WizardGrid;

class RecordsPage : public QGroupBox {
    Q_OBJECT
public:
    explicit RecordsPage(QWidget *parent = nullptr);

    // The grid of a task type: widths of its columns; it is added hidden.
    WizardGrid *addGrid(const QString &name, int columns, const QList<int> &widths);

    HeadingLines *headingArea = nullptr; // the heading lines of the database and the supplement being made
    QLabel *countLine = nullptr;    // the number of types
    QLabel *title = nullptr;        // the grid's title, centred
    QLabel *separatorLine = nullptr; // the decimal separator, at the right
    QLabel *keyHint = nullptr;      // the keys of the grid, centred under it

private:
    class QVBoxLayout *m_grids = nullptr;
};
