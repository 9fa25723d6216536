#pragma once
// The database wizard's summary page (the last step): the database in hand
// under its heading lines, then one line per parameter (caption and value).
// Lines a task type leaves out are hidden and the others close up over them.
// The wizard fills the texts; the page only lays them out.

#include "dbsi/ui/databasewizardpage.h"
#include "dbsi/ui/headinglines.h"


class QLabel;

class SummaryPage : public DatabaseWizardPage {
    Q_OBJECT
public:
    // The parameter lines, top to bottom: localization mode, money unit,
    // time unit, threshold ratio, number of types, types kept, supplements,
    // kinds of sources, date of correction.
    static constexpr int kLines = 9;

    explicit SummaryPage(QWidget *parent = nullptr);

    void load(DatabaseWizardSession &s) override;

    QLabel *line(Line which) const override;
    // The caption and the value of a parameter line (0..kLines-1).
    QLabel *parameterCaption(int i) const { return caption[i]; }
    QLabel *parameterValue(int i) const { return value[i]; }

private:
    QLabel *title = nullptr;       // centred over the page
    HeadingLines *headingArea = nullptr; // the heading lines of the database
    QLabel *caption[kLines] = {};
    QLabel *value[kLines] = {};
};
