#pragma once
// MainWindow: the main MDI window. It holds the menu that opens every other
// window, the four mode labels, runs the start-up and saves the task protocol
// when it closes. The menu is reached from the keyboard: F10 (as Alt pressed
// and released) gives the menu bar the keys, and every caption carries a
// mnemonic letter (frame/mnemonics.h), assigned whenever captions are set.

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class OutputView;
class StartupUi;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The start-up for the program folder.
    void start(const QString &programDir);
    // Caption and the 23 mode-independent menu captions from the shell, with
    // their mnemonics.
    void applyShellCaptions();
    // Group words of the current mode into the state and the database menu,
    // with their mnemonics.
    void setDatabaseMenuCaptions();
    // Shows and fills the four mode labels.
    void showModeLabels();

    // The top-level menus, left to right.
    enum class TopMenu { Input, Control, Solving, Statistics, Output, Database, Help };
    // The menu commands in menu order: each top-level menu's commands top to
    // bottom, the menus left to right.
    enum class MenuCommand {
        NewTask, ImportTask, EditTask, Exit,                       // Input
        Protocol, LocalizationMode,                                // Control
        Optimize,                                                  // Solving
        CreateStatistics, ViewStatistics, ExportStatistics, PrintStatistics, // Statistics
        ViewTask, ViewSolution, ExportView, PrintView,             // Output
        NewDatabase, ImportDatabase, EditDatabase, ViewDatabase,   // Database
        ExportDatabase, DeleteDatabase,
        AboutSystem, AboutDevelopers,                              // Help
    };
    QMenu *topMenu(TopMenu m) const { return m_topMenus[size_t(m)]; }
    QAction *action(MenuCommand c) const { return m_commands[size_t(c)]; }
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
    // Rebuilds the database list and warns about each file it skipped.
    void refreshDatabaseMenu();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    class Ui;
    friend class Ui;
    void buildMenu();
    void clearCaptions();
    // Shows the captions held below, each menu's and the bar's with their mnemonics.
    void showCaptions();
    // F10: the menu bar takes the keys with its first menu highlighted, as
    // after Alt pressed and released; pressed again, the keys go back.
    void activateMenuBar();
    // A database command's rebuild of the list, right before its window
    // opens: a warning the menu's own rebuild just showed is not shown again.
    void refreshBeforeDatabaseCommand();
    void runOnActiveView(bool statistics, bool exportAction);

    QMdiArea *m_mdi = nullptr;
    QLabel *m_modeCaption = nullptr;   // "Localization mode of the program:"
    QLabel *m_modeCode = nullptr;      // "1.1.1" ... "5"
    QLabel *m_sourceCaption = nullptr; // "Kind of income sources:"
    QLabel *m_sourceText = nullptr;    // the mode's text
    static constexpr size_t TopMenuCount = size_t(TopMenu::Help) + 1;
    static constexpr size_t MenuCommandCount = size_t(MenuCommand::AboutDevelopers) + 1;
    std::array<QMenu *, TopMenuCount> m_topMenus{};
    std::array<QAction *, MenuCommandCount> m_commands{};
    // The captions as they read, without mnemonics.
    std::array<QString, TopMenuCount> m_menuCaptions{};
    std::array<QString, MenuCommandCount> m_commandCaptions{};
    // The warnings of the rebuild as the database menu last dropped down,
    // kept until the menu has closed and the command chosen in it has run.
    QStringList m_warnedAsMenuDropped;
    std::unique_ptr<Ui> m_ui;
    bool m_terminated = false;
};
