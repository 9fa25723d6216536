#pragma once
// The database wizard's page of sub-lists (step 4 of types 3, 4 and 7): under
// the heading lines of the database and the supplement being made, the
// numbers of types and the decimal separator, the title, then the grid of
// the task type: purchase variants (type 3), sale prices and then sale-time
// point counts (type 4), or table points (type 7). The wizard fills the grids
// and the texts; the page lays them out.

#include "dbsi/ui/databasewizardpage.h"
#include "dbsi/ui/headinglines.h"


class QLabel;
class WizardGrid;

class SubListPage : public DatabaseWizardPage {
    Q_OBJECT
public:
    explicit SubListPage(QWidget *parent = nullptr);

    void load(DatabaseWizardSession &s) override;
    void store(DatabaseWizardSession &s) override;
    QWidget *firstFocus(const DatabaseWizardSession &s) const override;
    QLabel *line(Line which) const override;

    // Only the grid and the title of a task type are shown.
    void showFor(int taskType);
    // The type-4 grid's last column: sale prices, or sale-time point counts.
    void showPointCounts(bool counts);
    // The grid of the task type.
    WizardGrid *grid(int taskType) const;

protected:
    QList<WizardGrid *> grids() const override { return {purchaseGrid, priceGrid, pointGrid}; }

private:
    HeadingLines *headingArea = nullptr;   // the heading lines of the database and the supplement being made
    QLabel *countLine = nullptr;      // entered and kept numbers of types
    QLabel *separatorLine = nullptr;  // the decimal separator, at the right
    QLabel *tableTitle = nullptr;     // type 7's title
    QLabel *variantTitle = nullptr;   // the title of types 3 and 4
    WizardGrid *purchaseGrid = nullptr; // type 3: purchase variants
    WizardGrid *priceGrid = nullptr;    // type 4: sale prices, then point counts
    WizardGrid *pointGrid = nullptr;    // type 7: table points
};
