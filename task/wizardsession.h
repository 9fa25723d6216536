#pragma once
// The task wizard without its window: the task being entered, the copy of
// its database, the page inputs as the user typed them, and the step machine
// that moves page by page along the path of the task type. The window
// (task/ui/taskwizardwin.h) shows the page of the current step, copies the
// page's entries into the session's inputs before Next and Back, and shows
// the failure (message, field to focus, grid row) or the notices a step
// leaves. Tests drive the session alone.
//
// How to add a page (for instance for another task type):
//  1. Write its step operation, Status op(TaskWizardSession &s): it reads the
//     page's input from the session (a struct of TaskWizardInputs, or a grid of
//     s.grids), stops at the first fault with failAt(<a value of the page's
//     field enumeration>, message, row), and on success writes the task
//     (s.task) and prepares what the next page shows. It does not move the step; s.stayOnStep()
//     keeps the page (a second phase of the same page).
//  2. Give the page a TaskPage and put it on the path of its task type in
//     task/wizardflows.cpp: a row per step 5..9 it uses (step, page,
//     operation, when it is taken). The walk (kit/wizardflow.h) numbers the
//     caption by the position on the path and Back goes to the step before
//     on the path, so Back and the captions need no code.
//  3. Write its widget class in task/ui (derived from TaskWizardPage, its own
//     file; controlAt() turns the page's fields into its controls) and add it
//     to the page table in task/ui/wizardpages.cpp.

#include "dbsi/dbsifile.h"
#include "frame/databasecatalog.h"
#include "frame/localization.h"
#include "frame/programcontext.h"
#include "frame/protocolfile.h"
#include "frame/result.h"
#include "frame/shelltexts.h"
#include "frame/taskprotocolmodel.h"
#include "kit/fieldkeyrule.h"
#include "kit/wizardflow.h"
#include "task/distributionpanels.h"
#include "task/riskvariants.h"
#include "task/saleselection.h"
#include "task/taskfile.h"
#include "task/wizardoptions.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <span>

enum class TaskWizardMode { NewTask = 1, ImportTask = 2, EditTask = 3 };

// Steps of the wizard (the number the session keeps, not the caption's).
namespace TaskWizardSteps {
inline constexpr int Identity = 2, Options = 3, Database = 4, Variants = 5, Selection = 6, Tact = 10,
                     Summary = 11;
}

// The pages of the task wizard.
enum class TaskPage {
    Identity, Options, Database,
    VariantGrid, VariantPayback, RiskLimits,              // step 5
    SimpleSelection, SaleSelection, DistributionPanels,   // step 6
    SimpleReview, SaleReview, PanelReview,                // step 7 or 9
    TableFunctions, SaleFirstList, SaleSecondList,        // steps 8, 9
    Tact, Summary,
};

// What the frame hands over to the wizard.
struct TaskWizardContext : WizardProgramContext {
    TaskWizardContext() = default;
    explicit TaskWizardContext(const WizardProgramContext &program) : WizardProgramContext(program) {}
    QString ShellFileName;
    TaskProtocolModel *Protocol = nullptr; // the program's protocol
};

// The entries of the pages, as texts the user typed; the pages render them and
// store them back, the step operations read them.
struct TaskIdentityInput {
    QString Code, Name;
};
struct TaskDatabaseInput {
    qint32 KindFilter = -1;     // -1 any kind, 0 unlimited, 1 limited
    int Chosen = -1;            // index into dbsiList; -1 "none"
    int ChosenSupplement = -1;  // index into supplementList; -1 "none"
    bool CorrectionYes = false; // lower the stock of a limited database when the solution is loaded
    QString CreditRate = QStringLiteral("0");
    QString VariantCount = QStringLiteral("0");
};
struct TaskVariantInput {
    QList<QStringList> Grid;       // per variant: own funds, credit
    QString Period, Coefficient;   // grid page of task type 7 with growing income
    QString OwnFunds, Credit;      // payback page
    QString RangeMax, RangeMin, ValueCount, Fixed;
};
struct TaskTactInput {
    QString Tact = QStringLiteral("1");
    QString Scale = QStringLiteral("1");
    qint32 Rounding = 0;          // 0 to nearest, 1 down, 2 up
};
// A grid of a page: its rows of cell texts and, per row, whether the row's
// record may not be chosen (an UnavailableRecord).
struct TaskGridState {
    QList<QStringList> rows;
    QList<bool> unavailable;
    bool selectAll = false;       // the select-all box
};
struct TaskWizardInputs {
    TaskIdentityInput identity;
    OptionAnswers options;
    TaskDatabaseInput database;
    TaskVariantInput variants;
    TaskTactInput tact;
    SaleSelectionPage sale;       // types 3, 4: sale term, probability, markdown answer (rows in grids)
    RiskLimitPage risk;           // types 2, 5: the risk-limit page
    bool solveNow = false;        // summary page: solve at once
};

// Grids of the session by role.
namespace TaskWizardGrids {
inline const QString Selection = QStringLiteral("selection");
inline const QString Review = QStringLiteral("review");
inline const QString Table = QStringLiteral("table");
}

class TaskWizardSession;
// A row of a task type's path: the step (the stage the caption counts), the
// page shown, the operation its Next runs, when it is taken (kit/wizardflow.h).
using TaskFlowRow = FlowRow<TaskWizardSession, int, TaskPage>;
// The path of the session's task type (task/wizardflows.cpp); a type that
// cannot be entered yet has the pages every type passes only.
std::span<const TaskFlowRow> taskFlowRows(const TaskWizardSession &s);
// Whether a task type has its pages (the database page refuses the others).
bool taskTypeHasPath(int taskType);

class TaskWizardSession {
public:
    TaskWizardSession(const TaskWizardContext &context, TaskWizardMode mode);

    // The set-up: a cleared task (new, import) or the task read from
    // taskFileStem + ".dat" (correction; a damaged file, and one whose
    // options break the option rule, is refused with its message). Leaves
    // the wizard on the identity page.
    Status setUp(const QString &taskFileStem = QString());

    // ---- the step machine --------------------------------------------------
    int step() const { return m_flow.stage(); }
    TaskPage page() const { return m_flow.page(); }
    QString caption() const;         // window caption
    QString captionNumber() const;   // "" on the summary page
    bool backEnabled() const { return !m_flow.atFirst(); }
    // Next: runs the current page's operation; on success moves along the path.
    Status next();
    // Back: to the step before on the path; entries are kept.
    void back();
    // Puts the wizard on a step of its path as it stands (an import that
    // brings a whole task, tests); a step off the path is ignored.
    void showStep(int step) { m_flow.enter(step, *this); }
    // The steps of the current task type's path, in order (2, [3], 4, 5, ... 11);
    // the options step is left out in the modes that force every option.
    QList<int> path() const;
    // Information boxes a step left (they do not stop it); emptied by reading.
    QStringList takeNotices();
    bool finished() const { return m_finished; }

    // For step operations.
    void stayOnStep() { m_flow.stay(); }
    void notice(const QString &text) { m_notices << text; }
    const ShellTables &shell() const;
    QString text(int n) const;
    QString trimmed(int n) const;
    QString shortText(int n) const;
    QChar separator() const { return context.DecimalSeparator; }
    // The form of the pages' number fields and cells with decimals.
    FieldTextForm numberEntry() const { return numberForm(context.DecimalSeparator, context.GroupSeparator); }
    // Money as the pages show it: below 1e-8 "0" + separator + "0".
    QString moneyText(double value) const;
    QString numberText(double value) const;

    // ---- state ---------------------------------------------------------------
    TaskWizardContext context;
    TaskWizardMode mode;
    qint32 taskMode = 0;          // the mode the task belongs to (group words, forcing)
    ModeGroupWords words;
    QString title;                // WizardTitle
    QString stepWord;             // StepWord

    TaskFile task;                // the task being entered (header and lists)
    qint32 workingTaskType = 0;
    QString workingDbsiCipher, workingSupplementCode;
    bool explicitVariants = true;
    bool supplementPhase = false;
    OptionForcing forcing;        // of the task mode

    QList<DbsiListEntry> dbsiList;
    QList<DbsiSupplementListEntry> supplementList;
    DbsiHeader chosenHeader;      // ChosenDbsiHeader
    DbsiDatabase db;              // the chosen database as read (values shown below 1e-8 become 0)
    DbsiSupplement supplement;    // the chosen supplement (task type 4)
    bool hasSupplement = false;

    DistributionPanels panels;    // types 2, 5: the panels of the type selection
    TaskWizardInputs input;
    QHash<QString, TaskGridState> grids;

private:
    FlowWalk<TaskWizardSession, int, TaskPage> m_flow{taskFlowRows};
    bool m_finished = false;
    QStringList m_notices;
    friend Status finishTask(TaskWizardSession &s);
};
