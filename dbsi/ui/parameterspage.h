#pragma once
// The database wizard's parameters page (step 2): the money and time units,
// the number of types and the threshold ratio, under the heading lines of
// the database in hand; in mode 2 one of the two import panels below them.
// The page shows the entries of the session and hands them back; the import
// panels' buttons run the session's imports and show what they took.

#include "dbsi/ui/databasewizardpage.h"
#include "dbsi/ui/headinglines.h"
#include "frame/result.h"

#include <QStringList>

class ImportPanel;
class QComboBox;
class QLabel;
class QLineEdit;

class ParametersPage : public DatabaseWizardPage {
    Q_OBJECT
public:
    // number: the form the threshold ratio is typed in (the user's decimal
    // separator and digit grouping).
    explicit ParametersPage(const FieldTextForm &number, QWidget *parent = nullptr);

    void load(DatabaseWizardSession &s) override;
    void store(DatabaseWizardSession &s) override;
    QWidget *firstFocus(const DatabaseWizardSession &s) const override;

    // Captions of the entries and the units offered (none chosen).
    void caption(const QString &moneyCaption, const QString &timeCaption, const QString &countCaption,
                 const QStringList &moneyUnits, const QStringList &timeUnits);
    // Only the entries the task type asks for are shown.
    void showInputsFor(int taskType);
    // Viewing: nothing can be changed.
    void viewOnly();

    // The unit lists and the import panels (mode 2); the units, the count
    // and the threshold are also the fields' (control(DatabaseWizardField::MoneyUnit), ...).
    enum class Unit { Money, Time };
    QComboBox *unitChoice(Unit unit) const { return unit == Unit::Money ? moneyUnitBox : timeUnitBox; }
    enum class Import { Database, Supplement };
    ImportPanel *importPanel(Import of) const
    {
        return of == Import::Database ? databaseImportPanel : supplementImportPanel;
    }

protected:
    QWidget *controlAt(const Failure &f) const override;

private:
    void setUp(const DatabaseWizardSession &s);
    // An import's outcome: a refusal's message, or the page showing what it took.
    bool imported(const Status &st);
    void importDatabase();
    void importSupplement();
    void importDatabaseWorkbook();
    void importSupplementWorkbook();

    QComboBox *moneyUnitBox = nullptr;   // the money unit
    QComboBox *timeUnitBox = nullptr;    // the time unit (not for type 1)
    QLineEdit *countEdit = nullptr;      // the number of types (not for types 2 and 5)
    QLineEdit *thresholdEdit = nullptr;  // the threshold ratio (types 1, 5, 6, 7)
    QLabel *thresholdLabel = nullptr;    // its caption, fitted by the wizard to its width
    HeadingLines *headingArea = nullptr;      // the heading lines of the database
    ImportPanel *databaseImportPanel = nullptr;   // mode 2: import of a database
    ImportPanel *supplementImportPanel = nullptr; // mode 2: import of a supplement

    DatabaseWizardSession *m_session = nullptr;
    QLabel *m_moneyLabel = nullptr, *m_timeLabel = nullptr, *m_countLabel = nullptr;
};
