#pragma once
// The database wizard's page of kind grids (types 2 and 5): under the
// heading lines of the database, the numbers of types and the decimal
// separator, the title and the kind in hand, then the grid of that kind (one
// of five, the others hidden) and the key hint below it. The wizard fills
// the grids and the texts; the page only lays them out.

#include "dbsi/ui/headinglines.h"

#include <QGroupBox>
#include <QList>

class QLabel;
class QVBoxLayout;
class WizardGrid;

class KindGridsPage : public QGroupBox {
    Q_OBJECT
public:
    explicit KindGridsPage(QWidget *parent = nullptr);

    // The grid of a kind with the widths of its columns; it is added hidden.
    WizardGrid *addGrid(const QString &name, int columns, const QList<int> &widths);

    HeadingLines *headingArea = nullptr;   // the heading lines of the database
    QLabel *countLine = nullptr;      // entered and kept numbers of types
    QLabel *separatorLine = nullptr;  // the decimal separator, at the right
    QLabel *title = nullptr;          // centred over the grid
    QLabel *kindLine = nullptr;       // the kind in hand
    QLabel *keyHint = nullptr;        // the keys of the grid, centred under it

private:
    QVBoxLayout *m_grids = nullptr;
};
