#pragma once
// The database wizard's page of kind counts (types 2 and 5): under the
// heading lines of the database, how many types of sources of each of the
// five distribution kinds the database holds. The wizard captions the kinds,
// fills the counts and reads them back when the user goes on.

#include "dbsi/ui/databasewizardpage.h"
#include "dbsi/ui/headinglines.h"


class QLabel;
class QLineEdit;

class KindCountsPage : public DatabaseWizardPage {
    Q_OBJECT
public:
    explicit KindCountsPage(QWidget *parent = nullptr);

    void load(DatabaseWizardSession &s) override;
    void store(DatabaseWizardSession &s) override;
    QWidget *firstFocus(const DatabaseWizardSession &s) const override;

    QLabel *line(Line which) const override;

protected:
    QWidget *controlAt(const Failure &f) const override;

private:
    QLabel *title = nullptr;         // centred over the counts
    HeadingLines *headingArea = nullptr;  // the heading lines of the database
    QLabel *kindName[6] = {};        // kinds 1..5
    QLineEdit *countEdit[6] = {};    // kinds 1..5
};
