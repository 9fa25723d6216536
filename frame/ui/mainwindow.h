#pragma once
// MainWindow: the main MDI window. It holds the menu that opens every other
// window, the four mode labels, runs the start-up and saves the task protocol
// when it closes.

#include <QMainWindow>
#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class OutputView;
class StartupUi;

// The main menu, top-level menus first, then the commands in menu order.
struct MainMenu {
    QMenu *inputMenu = nullptr, *controlMenu = nullptr, *solvingMenu = nullptr, *statisticsMenu = nullptr,
          *outputMenu = nullptr, *databaseMenu = nullptr, *helpMenu = nullptr;
    QAction *newTaskAction = nullptr, *importTaskAction = nullptr, *editTaskAction = nullptr, *exitAction = nullptr;
    QAction *protocolAction = nullptr, *localizationModeAction = nullptr;
    QAction *optimizeAction = nullptr;
    QAction *createStatisticsAction = nullptr, *viewStatisticsAction = nullptr, *exportStatisticsAction = nullptr,
            *printStatisticsAction = nullptr;
    QAction *viewTaskAction = nullptr, *viewSolutionAction = nullptr, *exportViewAction = nullptr,
            *printViewAction = nullptr;
    QAction *newDatabaseAction = nullptr, *importDatabaseAction = nullptr, *editDatabaseAction = nullptr,
            *viewDatabaseAction = nullptr, *exportDatabaseAction = nullptr, *deleteDatabaseAction = nullptr;
    QAction *aboutSystemAction = nullptr, *aboutDevelopersAction = nullptr;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The start-up for the program folder.
    void start(const QString &programDir);
    // Caption and the 23 mode-independent menu captions from the shell.
    void applyShellCaptions();
    // Group words of the current mode into the state and the database menu.
    void setDatabaseMenuCaptions();
    // Shows and fills the four mode labels.
    void showModeLabels();

    const MainMenu &menu() const { return m_menu; }
    // The four mode labels: the two captions and what they show.
    enum class ModeLabel { ModeCaption, ModeCode, SourceCaption, SourceText };
    QLabel *modeLabel(ModeLabel l) const;
    // The start-up's hand-over to the windows (the language window uses it).
    StartupUi &startupUi();
    // True once the start-up asked the program to end.
    bool terminated() const { return m_terminated; }
    // The view of the active sub-window that can be printed and exported, if any.
    OutputView *activeOutputView() const;

public slots:
    // What the menus enable as they open.
    void updateSolvingMenu();
    void updateStatisticsMenu();
    void updateOutputMenu();
    void refreshDatabaseMenu();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    class Ui;
    friend class Ui;
    void buildMenu();
    void clearCaptions();
    void runOnActiveView(bool statistics, bool exportAction);

    QMdiArea *m_mdi = nullptr;
    QLabel *m_modeCaption = nullptr;   // "Localization mode of the program:"
    QLabel *m_modeCode = nullptr;      // "1.1.1" ... "5"
    QLabel *m_sourceCaption = nullptr; // "Kind of income sources:"
    QLabel *m_sourceText = nullptr;    // the mode's text
    MainMenu m_menu;
    std::unique_ptr<Ui> m_ui;
    bool m_terminated = false;
};
