#pragma once
// A page of the database wizard's window (kit/ui/wizardpagebase.h), drawn in
// a frame: the fields it names are those of DatabaseWizardField. A page of
// grids (one shown at a time) names the grid shown for every failure: the
// focus returns to the grid whatever the check found, its current cell on
// the cell a check of a row names (else staying where it was). A failure
// naming no field leaves the focus.

#include "kit/fieldkeyrule.h"
#include "kit/ui/wizardpagebase.h"

#include <QGroupBox>
#include <QList>
#include <QStringList>

class DatabaseWizardSession;
class HeadingLines;
class QLabel;
class WizardGrid;

class DatabaseWizardPage : public WizardPageBase<DatabaseWizardSession, QGroupBox> {
    Q_OBJECT
public:
    explicit DatabaseWizardPage(QWidget *parent = nullptr);

    // The parts of the grids' column titles: the type's number and its
    // description (every grid begins with them), the units in brackets
    // (" (money)", " (money/time)"), the deletion mark of the database's
    // records and the mark of a sub-list's rows.
    struct GridTitles {
        QString number, description, money, perTime, deletion, mark;
    };
    static GridTitles gridTitles(const DatabaseWizardSession &s);

    // The lines a page shows around its entries and grids: its title, the
    // number of types, the decimal separator, the kind of sources in hand
    // and the keys of the grid (null: the page shows no such line).
    enum class Line { Title, Count, Separator, Kind, KeyHint };
    virtual QLabel *line(Line) const { return nullptr; }

    // The columns of the page's grids take their forms (databaseGridForm): a
    // description holds words, every other column a number of the user's
    // form (decimal separator and digit grouping).
    void formGridColumns(const FieldTextForm &number);

protected:
    // A caption fitted to a word-wrapping label (long words hyphenated).
    QString fit(const QString &caption, QLabel *label) const;
    // Column titles of a grid, each but the description's fitted to its column.
    static void applyTitles(WizardGrid *grid, const QStringList &titles);
    // The heading lines of the database in hand; the summary's show the whole
    // name and the date the database will be saved with.
    static void showHeadings(HeadingLines *lines, const DatabaseWizardSession &s, bool summary = false);
    // The supplement being made (or corrected) beside the cipher.
    static void showSupplementLine(HeadingLines *lines, const DatabaseWizardSession &s, bool shown,
                                   const QString &code, const QString &name);
    // The lines over a grid: the heading lines, "Number of types: M" (with
    // the number kept once the records passed: updated) and the decimal separator.
    static void showGridLines(HeadingLines *lines, QLabel *countLine, QLabel *separatorLine,
                              const DatabaseWizardSession &s, bool updated);
    // The grids of a page of grids; none on a page of fields.
    virtual QList<WizardGrid *> grids() const { return {}; }
    // Viewing: no grid of the page can be changed.
    void lockGrids();
    // The grid shown (null: none).
    QWidget *controlAt(const Failure &f) const override;

private:
    QLabel *m_measure = nullptr;
};
