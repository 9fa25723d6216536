#pragma once
// The database wizard's page of kind counts (types 2 and 5): under the
// heading lines of the database, how many types of sources of each of the
// five distribution kinds the database holds. The wizard captions the kinds,
// fills the counts and reads them back when the user goes on.

#include "dbsi/ui/headinglines.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;

class KindCountsPage : public QGroupBox {
    Q_OBJECT
public:
    explicit KindCountsPage(QWidget *parent = nullptr);

    QLabel *title = nullptr;         // centred over the counts
    HeadingLines *headingArea = nullptr;  // the heading lines of the database
    QLabel *kindName[6] = {};        // kinds 1..5
    QLineEdit *countEdit[6] = {};    // kinds 1..5
};
