#pragma once
// DatabaseWizard: the database wizard's window. It creates (mode 1), creates
// by import (2), corrects (3) or shows (4) an income-source database step by
// step. It holds the session (dbsi/wizardsession.h), shows the page of the
// current step and runs Next, Back and Close; the checks, the path and the
// captions are the session's, the pages only render and take entries.

#include "dbsi/wizardsession.h"

#include <QDialog>

class QPushButton;
class DatabaseWizardPage;
class IdentityPage;
struct ProgramContext;
class DatabaseCatalog;

class DatabaseWizard : public QDialog {
    Q_OBJECT
public:
    // fileStem names the stored database of correction and viewing. The
    // wizard lists the databases of the catalog and adds a new one to it;
    // savedTasks gives the saved tasks a correction must not renumber
    // unasked (the program reads them from its protocol).
    DatabaseWizard(const ProgramContext &context, DatabaseCatalog &catalog, SavedTaskChoices savedTasks,
                   DatabaseWizardMode mode, const QString &fileStem = QString(), QWidget *parent = nullptr);
    // The set-up (createWizardWindow, kit/ui/wizardwindow.h): refused when
    // the database to correct or view cannot be read.
    Status setUp();

    DatabaseWizardSession &session() { return m_session; }
    int currentStep() const { return m_session.step(); }
    DatabaseWizardPage *currentPage() const;
    QPushButton *nextButton() const { return m_nextButton; }
    QPushButton *backButton() const { return m_backButton; }
    QPushButton *closeButton() const { return m_closeButton; }

public slots:
    void next();
    void back();

private:
    // The session's view of the program's context and catalog.
    static DatabaseWizardContext sessionContext(const ProgramContext &context, DatabaseCatalog &catalog,
                                                SavedTaskChoices savedTasks);
    void showCurrentPage();
    DatabaseWizardPage *pageOf(WizardPage page) const;

    DatabaseWizardSession m_session;
    IdentityPage *m_identity = nullptr;
    QList<DatabaseWizardPage *> m_pages; // in the order of WizardPage
    QPushButton *m_backButton = nullptr, *m_nextButton = nullptr, *m_closeButton = nullptr;
};

// The wizard set up on the program's context and catalog (not shown yet);
// nullptr when the database to correct or view was refused (its message is
// shown over the main window).
DatabaseWizard *createDatabaseWizard(const ProgramContext &context, DatabaseCatalog &catalog,
                                     SavedTaskChoices savedTasks, DatabaseWizardMode mode,
                                     const QString &fileStem = QString());
