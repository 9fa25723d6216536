#pragma once
// The database wizard's records page (step 3 of types 1, 3, 4, 6 and 7):
// under the heading lines of the database, the number of types, the grid's
// title and the decimal separator on one line, then the grid of the task
// type (one of four, the others hidden) and the key hint below it. The
// wizard fills the grids and the texts; the page only lays them out.

#include "dbsi/ui/databasewizardpage.h"
#include "dbsi/ui/headinglines.h"


class QLabel;
class WizardGrid;

class RecordsPage : public DatabaseWizardPage {
    Q_OBJECT
public:
    explicit RecordsPage(QWidget *parent = nullptr);

    void load(DatabaseWizardSession &s) override;
    void store(DatabaseWizardSession &s) override;
    QWidget *firstFocus(const DatabaseWizardSession &s) const override;

    // The grid of a task type (types 1, 2, 5 and 6 share one).
    WizardGrid *grid(int taskType) const;
    // Only the grid of a task type is shown.
    void showFor(int taskType);
    QLabel *line(Line which) const override;

protected:
    QList<WizardGrid *> grids() const override;

private:
    HeadingLines *headingArea = nullptr; // the heading lines of the database and the supplement being made
    QLabel *countLine = nullptr;         // the number of types
    QLabel *title = nullptr;             // the grid's title, centred
    QLabel *separatorLine = nullptr;     // the decimal separator, at the right
    QLabel *keyHint = nullptr;           // the keys of the grid, centred under it
    WizardGrid *m_plainGrid = nullptr; // types 1, 6: cost, income
    WizardGrid *m_variantGrid = nullptr; // type 3: numbers of purchase and sale variants
    WizardGrid *m_priceGrid = nullptr;   // type 4: cost, ownership income, sale variants
    WizardGrid *m_curveGrid = nullptr;   // type 7: cost, income, table points
};
