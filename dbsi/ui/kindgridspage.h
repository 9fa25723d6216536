#pragma once
// The database wizard's page of kind grids (types 2 and 5): under the
// heading lines of the database, the numbers of types and the decimal
// separator, the title and the kind in hand, then the grid of that kind (one
// of five, the others hidden) and the key hint below it. The wizard fills
// the grids and the texts; the page only lays them out.

#include "dbsi/ui/databasewizardpage.h"
#include "dbsi/ui/headinglines.h"


class QLabel;
class WizardGrid;

class KindGridsPage : public DatabaseWizardPage {
    Q_OBJECT
public:
    explicit KindGridsPage(QWidget *parent = nullptr);

    void load(DatabaseWizardSession &s) override;
    void store(DatabaseWizardSession &s) override;
    QWidget *firstFocus(const DatabaseWizardSession &s) const override;

    // Only the grid of a kind (1..5) is shown; none for another kind.
    void showKind(int kind);

    QLabel *line(Line which) const override;

protected:
    QList<WizardGrid *> grids() const override { return {grid[1], grid[2], grid[3], grid[4], grid[5]}; }

private:
    HeadingLines *headingArea = nullptr;   // the heading lines of the database
    QLabel *countLine = nullptr;      // entered and kept numbers of types
    QLabel *separatorLine = nullptr;  // the decimal separator, at the right
    QLabel *title = nullptr;          // centred over the grid
    QLabel *kindLine = nullptr;       // the kind in hand
    QLabel *keyHint = nullptr;        // the keys of the grid, centred under it
    WizardGrid *grid[6] = {};         // of the kinds 1..5
};

class DatabaseWizardSession;
// Column titles of a kind's grid (1..5), or of the distribution summary (0).
QStringList distributionGridTitles(const DatabaseWizardSession &s, int kind);
