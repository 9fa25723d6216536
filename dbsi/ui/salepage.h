#pragma once
// The database wizard's sale page (step 5 of types 3 and 4): under the
// heading lines of the database, the numbers of types and the decimal
// separator, the title and, for type 4, the supplement in hand, then the
// grid of the task type: sale variants (type 3) or the sale-time points of
// the supplement (type 4). The wizard fills the grids and the texts; the
// page lays them out.

#include "dbsi/ui/databasewizardpage.h"
#include "dbsi/ui/headinglines.h"


class ElidedLabel;
class QLabel;
class WizardGrid;

class SalePage : public DatabaseWizardPage {
    Q_OBJECT
public:
    explicit SalePage(QWidget *parent = nullptr);

    void load(DatabaseWizardSession &s) override;
    void store(DatabaseWizardSession &s) override;
    QWidget *firstFocus(const DatabaseWizardSession &s) const override;
    QLabel *line(Line which) const override;

    // Only the grid of a task type is shown.
    void showFor(int taskType);
    WizardGrid *grid(int taskType) const { return taskType == 3 ? saleVariantGrid : saleTimeGrid; }

protected:
    QList<WizardGrid *> grids() const override { return {saleVariantGrid, saleTimeGrid}; }

private:
    HeadingLines *headingArea = nullptr;      // the heading lines of the database
    QLabel *countLine = nullptr;         // entered and kept numbers of types
    QLabel *separatorLine = nullptr;     // the decimal separator, at the right
    QLabel *title = nullptr;             // centred over the grid
    ElidedLabel *supplementLine = nullptr; // type 4: the supplement in hand, its name giving way
    WizardGrid *saleVariantGrid = nullptr; // type 3
    WizardGrid *saleTimeGrid = nullptr;    // type 4
};
