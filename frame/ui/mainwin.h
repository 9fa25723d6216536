#pragma once
// TfrmMainWin: the main MDI window. It holds the menu that opens every other
// window, the four mode labels, runs the start-up and saves the task protocol
// when it closes.

#include "frame/ui/windowregistry.h"

#include <QHash>
#include <QMainWindow>
#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class StartupUi;

class TfrmMainWin : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMainWin(QWidget *parent = nullptr);
    ~TfrmMainWin() override;

    // The start-up for the program folder (the creation handler's work).
    void FormCreate(const QString &programDir);
    // Caption and the 23 mode-independent menu captions from the shell.
    void ApplyShellCaptions();
    // Group words of the current mode into the state and the database menu.
    void SetDatabaseMenuCaptions();
    // Shows and fills the four mode labels.
    void ShowModeLabels();

    // A menu item (or separator) by its name, e.g. "mnuInNewTask", "N4".
    QAction *menuItem(const QString &name) const;
    // A top-level menu by its name, e.g. "mnuIn", "mnuDBSI".
    QMenu *topMenu(const QString &name) const;
    // The start-up's hand-over to the windows (the language window uses it).
    StartupUi &startupUi();
    // True once the start-up asked the program to end.
    bool terminated() const { return m_terminated; }

public slots:
    void mnuSolvingClick();
    void N5Click();
    void mnuOutClick();
    void mnuDBSIClick();

protected:
    void closeEvent(QCloseEvent *event) override; // FormClose

private:
    class Ui;
    friend class Ui;
    void buildMenu();
    QAction *addItem(QMenu *menu, const char *name, const QString &designText, void (TfrmMainWin::*handler)());
    void clearCaptions();
    // set FormMode (when formMode >= 0), disable the main window, create the window;
    // a window that is not there leaves the main window enabled.
    QWidget *openWindow(WindowId id, int formMode, int pickerCaption = -1);
    QWidget *activeView() const;
    void runOnActiveView(const QStringList &classes, bool exportAction);

    void mnuInNewTaskClick();
    void mnuInNewTaskExportDataClick();
    void mnuInEditTaskClick();
    void mnuInExitClick();
    void mnuOutViewProtocolClick();
    void N4Click();
    void OptimClick();
    void N6Click();
    void N7Click();
    void N8Click();
    void N9Click();
    void mnuInViewTaskClick();
    void mnuOutViewSolutionClick();
    void mnuOutExpInExcelClick();
    void mnuOutPrintClick();
    void N10Click();
    void N11Click();
    void N12Click();
    void N13Click();
    void N14Click();
    void N15Click();
    void N101Click();
    void N102Click();

    QMdiArea *m_mdi = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QHash<QString, QAction *> m_items;
    QHash<QString, QMenu *> m_menus;
    std::unique_ptr<Ui> m_ui;
    bool m_terminated = false;
};
