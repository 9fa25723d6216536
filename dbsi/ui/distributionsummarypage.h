#pragma once
// The database wizard's distribution summary (types 2 and 5): under the
// heading lines of the database, the numbers of types entered and kept at
// the left and the kinds of sources at the right, then every type of every
// kind in one view-only grid. The wizard fills the texts and the grid.

#include "dbsi/ui/databasewizardpage.h"
#include "dbsi/ui/headinglines.h"


class QLabel;
class WizardGrid;

class DistributionSummaryPage : public DatabaseWizardPage {
    Q_OBJECT
public:
    explicit DistributionSummaryPage(QWidget *parent = nullptr);

    void load(DatabaseWizardSession &s) override;

    QLabel *line(Line which) const override;

private:
    HeadingLines *headingArea = nullptr; // the heading lines of the database
    QLabel *countLine = nullptr;    // entered and kept numbers of types
    QLabel *kindLine = nullptr;     // the kinds of sources
    WizardGrid *grid = nullptr;
};
