#pragma once
// TaskWizardWindow: the task wizard's window. It holds
// the session (task/wizardsession.h), shows the page of the current step,
// and runs Next, Back and Cancel. The checks, the paths and the captions are
// the session's; the pages only render and take entries.

#include "task/wizardsession.h"

#include <QDialog>
#include <QMap>
#include <memory>

struct ProgramContext;
class QPushButton;
class QStackedWidget;
class TaskWizardPage;

class TaskWizardWindow : public QDialog {
    Q_OBJECT
public:
    // The wizard in a mode; a correction reads the task of taskFileStem.
    TaskWizardWindow(const TaskWizardContext &context, TaskWizardMode mode, const QString &taskFileStem = QString(),
                     QWidget *parent = nullptr);
    // The set-up (createWizardWindow, kit/ui/wizardwindow.h): refused when
    // the task to correct cannot be read. A correction is known to the
    // context's protocol as open until the window closes.
    Status setUp();

    TaskWizardSession &session() { return m_session; }
    TaskWizardPage *currentPage() const;
    QPushButton *nextButton() const { return m_next; }
    QPushButton *backButton() const { return m_back; }
    QPushButton *closeButton() const { return m_close; }

signals:
    // The task just saved is to be solved at once; sent once the window has
    // closed (the frame hands the task to the optimizer, which solves it).
    void solveNowRequested(const QString &taskCode);

public slots:
    void nextClicked();
    void backClicked();
    void closeClicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showCurrentPage();
    TaskWizardPage *pageFor(TaskPage id);

    TaskWizardSession m_session;
    QString m_taskFileStem;
    QStackedWidget *m_pages = nullptr;
    QMap<TaskPage, TaskWizardPage *> m_pageById;
    QPushButton *m_back = nullptr, *m_next = nullptr, *m_close = nullptr;
    bool m_correctionRegistered = false;
};

// The wizard set up on the program's context and protocol (not shown yet): it
// reads the protocol, records the saved task in it and tells it of a
// correction. nullptr when the task to correct was refused (its message is
// shown over the main window).
TaskWizardWindow *createTaskWizard(const ProgramContext &program, TaskProtocolModel &protocol, TaskWizardMode mode,
                                   const QString &taskFileStem = QString());
