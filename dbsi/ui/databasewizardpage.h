#pragma once
// A page of the database wizard's window (kit/ui/wizardpagebase.h), drawn in
// a frame: the fields it names are those of DatabaseWizardField. The page of
// a grid names its grid for every failure: the focus returns to the grid
// whatever the check found.

#include "kit/ui/wizardpagebase.h"

#include <QGroupBox>
#include <QStringList>
#include <initializer_list>
#include <utility>

class DatabaseWizardSession;
class HeadingLines;
class QLabel;
class WizardGrid;

class DatabaseWizardPage : public WizardPageBase<DatabaseWizardSession, QGroupBox> {
    Q_OBJECT
public:
    explicit DatabaseWizardPage(QWidget *parent = nullptr);

    // Focuses the control of the field a failed check names (none: the focus
    // stays); a grid scrolls the failure's row to the top, its current cell
    // staying where it was.
    void focusFailure(const Failure &f);

    // The titles every grid begins with: the type's number and its description.
    static std::pair<QString, QString> leadingTitles(const DatabaseWizardSession &s);

protected:
    // A caption fitted to a word-wrapping label (long words hyphenated).
    QString fit(const QString &caption, QLabel *label) const;
    // Column titles of a grid, each but the description's fitted to its column.
    void applyTitles(WizardGrid *grid, QStringList titles) const;
    // The heading lines of the database in hand; the summary's show the whole
    // name and the date the database will be saved with.
    static void showHeadings(HeadingLines *lines, const DatabaseWizardSession &s, bool summary = false);
    // The supplement being made (or corrected) beside the cipher.
    static void showSupplementLine(HeadingLines *lines, const DatabaseWizardSession &s, bool shown,
                                   const QString &code, const QString &name);
    // "Number of types: M", with the number kept once the records passed (updated).
    static QString countLineText(const DatabaseWizardSession &s, bool updated);
    // The grid of the page that shows (null: none).
    static WizardGrid *shownGrid(std::initializer_list<WizardGrid *> grids);
    // The decimal separator line of the grid pages.
    static QString separatorText(const DatabaseWizardSession &s);

private:
    int hyphenWidth() const;
    QLabel *m_measure = nullptr;
};
