#pragma once
// The step operations of the pages every task type passes: identity,
// options, database (with the supplement phase of task type 4), the review's
// leaving step, the tact page and the finish. Each takes the session, checks
// the page's input and, on success, writes the task and prepares the next
// page; a failure names the message and the page's field to focus.

#include "task/wizardsession.h"

// Shell texts the wizard adds of its own.
inline constexpr int kTextTaskTypeNotAvailable = 1450; // a task type whose pages are not there
inline constexpr int kTextCodeCharacters = 1451;       // code of other than Latin letters and digits
inline constexpr int kTextCorrectionConflict = 1453;   // the corrected task left the protocol or was handed over
inline constexpr int kTextDbsiWithoutKinds = 1454;     // type 2 or 5 database without a record of a shown kind
inline constexpr int kTextCreditRateRange = 1455;      // credit rate outside 0..100
inline constexpr int kTextTactTooSmall = 1456;         // tact below 0.01
inline constexpr int kTextTaskInCorrection = 1457;     // protocol action on a task being corrected
inline constexpr int kTextDbsiNotReadable = 1458;      // chosen database of another task type
inline constexpr int kTextAddMoneyToVariants = 1459;   // tail of the budget message of a random start delay
inline constexpr int kTextAdmissibleNotWhole = 1460;   // admissible number not a whole number

// ---- identity page -----------------------------------------------------------
// The fields a failed check of the identity page names.
enum class TaskIdentityField { Code, Name };
// The checks of the code and the name: exactly six Latin letters or digits
// (whatever was loaded: the code names files), a name that is not empty and
// that the task file can store (frame/storabletext.h), and outside correction
// a code no task of the protocol carries.
Status checkTaskIdentity(const TaskIdentityInput &in, bool correction, const QList<TaskProtocolRecord> &protocol,
                         const ShellTables &shell);
// Next on the identity page: the checks, then code, name and mode into the header,
// the options page prepared and, in the modes that force every option, the
// options applied at once (the path then goes on to the database page).
Status validateTaskIdentity(TaskWizardSession &s);
// The name as the later pages show it: 55 characters and " ..." beyond.
QString shortenedTaskName(const QString &name);

// ---- options page ------------------------------------------------------------
// The page's preparation: forcing by the task mode, then the answers restored
// from a header that has been through the options step.
void prepareOptionsPage(TaskWizardSession &s);
OptionVisibility currentOptionVisibility(const TaskWizardSession &s);
// Next on the options page: option fields and working task type, then the
// database page entered (its list built, the last database chosen again).
Status applyTaskOptions(TaskWizardSession &s);

// ---- database page -----------------------------------------------------------
// The fields a failed check of the database page names.
enum class TaskDatabaseField { DatabaseList, SupplementList, CreditRate, VariantCount };
// Builds the list of the databases of the working task type and the given
// kind (-1 any) in the language's files that the current mode shows; files
// whose header cannot be read are left out.
void buildDbsiChoiceList(TaskWizardSession &s, qint32 kind);
// The list as shown: "none", then "[cipher] name" per entry.
QStringList dbsiChoiceItems(const TaskWizardSession &s);
QStringList supplementChoiceItems(const TaskWizardSession &s);
// A database chosen in the list: takes the entry's header and cipher (index -1: "none").
Status chooseDatabase(TaskWizardSession &s, int index);
// Whether the question about lowering the stock is shown (a limited database,
// or none taken yet).
bool correctionQuestionShown(const TaskWizardSession &s);
// The page's prompts.
bool creditRatePromptShown(const TaskWizardSession &s);
bool variantCountPromptShown(const TaskWizardSession &s);
// Next on the database page: reads the chosen database and checks its file
// name and task type; for task type 4 the first Next lists its supplements and
// stays, the second reads the chosen one. Then the credit rate and the variant
// count, and the investment-variant page prepared.
Status validateDatabaseChoice(TaskWizardSession &s);

// ---- investment-variant page layout ----------------------------------------------
enum class VariantLayout { Grid, Payback, RiskLimits };
VariantLayout variantLayout(const TaskWizardSession &s);
// Sets the variant page's inputs from the task (grid rows, payback fields).
void prepareVariantInputs(TaskWizardSession &s);

// ---- closing pages -------------------------------------------------------------
// The fields a failed check of the tact page names.
enum class TaskTactField { Tact, Scale };
// Step 9: the database correction settled, on to the tact page.
Status leaveReviewPage(TaskWizardSession &s);
// Step 10: statistics flag, tact, scale factor, rounding, phase-state count
// and payback targets.
Status validateTactPage(TaskWizardSession &s);
// StatisticsAllowed of a header's options.
qint32 statisticsAllowed(const TaskHeader &h);
// Step 11: writes the task files and the protocol record. A correction whose
// task has left the protocol or been handed over meanwhile is refused.
Status finishTask(TaskWizardSession &s);
