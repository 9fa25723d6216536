#pragma once
// A page of the database wizard's window: it renders what the session holds
// for it (load), gives the entries back (store, before Next and Back), names
// the control that gets the focus when it is shown, and puts the focus on
// the field a failed check names. A page reads and writes the session only;
// it never reaches into another page.

#include <QGroupBox>
#include <QStringList>
#include <utility>

class DatabaseWizardSession;
class HeadingLines;
class QLabel;
class WizardGrid;
struct Failure;

class DatabaseWizardPage : public QGroupBox {
    Q_OBJECT
public:
    explicit DatabaseWizardPage(QWidget *parent = nullptr);

    virtual void load(DatabaseWizardSession &s) = 0;
    virtual void store(DatabaseWizardSession &) {}
    // The control that gets the focus when the page is shown (nullptr: none).
    virtual QWidget *firstFocus(const DatabaseWizardSession &) const { return nullptr; }
    // The field a failed check names; a grid scrolls the failure's row to the top.
    virtual void focusField(const Failure &) {}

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
    // A failed grid check: the failing row scrolled to the top, the grid focused.
    static void focusGrid(WizardGrid *grid, const Failure &f);
    // The decimal separator line of the grid pages.
    static QString separatorText(const DatabaseWizardSession &s);

private:
    int hyphenWidth() const;
    QLabel *m_measure = nullptr;
};
