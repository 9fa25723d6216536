#pragma once
// DatabasePicker: the database picker. It lists the databases of the current
// language and mode and, for the chosen one, opens the database wizard to
// correct or view it, exports it to workbooks or deletes it with its
// supplements.

#include "dbsi/correctedrecords.h"

#include <QDialog>
#include <QList>
#include <QString>

struct ProgramContext;
class DatabaseCatalog;
class QListWidget;
class QPushButton;

// What the picker chooses a database for (the wizard's modes 3 and 4 come first).
enum class DatabasePickerPurpose { Correct = 3, View = 4, Export = 5, Delete = 6 };

class DatabasePicker : public QDialog {
    Q_OBJECT
public:
    // Lists the databases of the catalog, and lists them again when it
    // changes; a correction's wizard gets the saved tasks (DatabaseWizard).
    DatabasePicker(const ProgramContext &context, DatabaseCatalog &catalog, SavedTaskChoices savedTasks,
                   DatabasePickerPurpose purpose, QWidget *parent = nullptr);

    QListWidget *databaseList() const { return m_list; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

public slots:
    // Does the picker's work on the chosen database.
    void useChosenDatabase();

private:
    void buildList();
    void deleteChosenDatabase();
    void exportChosenDatabase(const QString &fileStem);

    const ProgramContext &m_context;
    DatabaseCatalog &m_catalog;
    SavedTaskChoices m_savedTasks;
    DatabasePickerPurpose m_purpose;
    QListWidget *m_list = nullptr;
    QPushButton *m_okButton = nullptr, *m_cancelButton = nullptr;
    QList<int> ListedDbsiIndexes;
    QString ChosenCipher;
};
