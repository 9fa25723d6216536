// The identity and options pages of the task wizard.
#include "frame/storabletext.h"
#include "task/wizardsteps.h"

// Only ASCII letters and digits pass, so an accented letter fails even after upper-casing.
static bool isLatinLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
}

// The checks run in order and the first to fail marks its field: code length 6 after upper-casing,
// each character, a non-empty name, the name being storable, and, for a new task only, a code not
// already in the protocol. Codes are compared upper-cased, so a typed "ab12cd" clashes with a
// stored "AB12CD".
Status checkTaskIdentity(const TaskIdentityInput &in, bool correction, const QList<TaskProtocolRecord> &protocol,
                         const ShellTables &shell)
{
    const QString code = in.Code.toUpper();
    const QString dot = QStringLiteral(".");
    if (code.size() != 6)
        return failAt(TaskIdentityField::Code, shell.text(403) + dot);
    for (QChar c : code)
        if (!isLatinLetterOrDigit(c))
            return failAt(TaskIdentityField::Code, shell.text(kTextCodeCharacters) + dot);
    if (in.Name.isEmpty())
        return failAt(TaskIdentityField::Name, shell.text(75) + dot);
    if (Status st = checkStorableText(in.Name, shell, TaskIdentityField::Name); !st)
        return st;
    if (!correction)
        for (const TaskProtocolRecord &r : protocol)
            if (r.Code == code)
                return failAt(TaskIdentityField::Code, shell.text(918) + QStringLiteral(". ") + shell.text(61) + dot);
    return {};
}

// A 60-character name becomes its first 55 characters plus " ...", 59 in all; 55 or fewer pass
// unchanged.
QString shortenedTaskName(const QString &name)
{
    return name.size() > 55 ? name.left(55) + QStringLiteral(" ...") : name;
}

// The forcing is taken from the current answers first; a header with a mode above 0 (a loaded or
// imported task) then brings its saved answers back.
void prepareOptionsPage(TaskWizardSession &s)
{
    s.forcing = forceOptionsByMode(s.taskMode, s.input.options);
    if (s.task.Header.LocalizationMode > 0) {
        restoreOptionAnswers(s.task.Header, s.input.options);
        // The forced answers stand whatever the header held.
        forceOptionsByMode(s.taskMode, s.input.options);
    }
}

OptionVisibility currentOptionVisibility(const TaskWizardSession &s)
{
    return optionVisibility(s.taskMode, s.forcing, s.input.options);
}

Status validateTaskIdentity(TaskWizardSession &s)
{
    // Stands in for the protocol list when the session has none, so the duplicate check finds
    // nothing.
    static const QList<TaskProtocolRecord> none;
    const ShellTables &shell = s.shell();
    // In correction the header's code is kept and the input is reset to it, so a code typed while
    // editing is dropped.
    const bool correction = s.mode == TaskWizardMode::EditTask;
    // The name is taken composed, checked and kept so (frame/storabletext.h).
    s.input.identity.Name = composedText(s.input.identity.Name);
    if (Status st = checkTaskIdentity(s.input.identity, correction, s.context.Protocol ? s.context.Protocol->records() : none,
                                      shell);
        !st)
        return st;
    TaskHeader &h = s.task.Header;
    if (!correction)
        h.TaskCode = s.input.identity.Code.toUpper();
    h.TaskName = s.input.identity.Name;
    s.input.identity.Code = h.TaskCode;
    // Must run before the next line: prepareOptionsPage reads the header's previous
    // LocalizationMode, which is then overwritten with the session mode.
    prepareOptionsPage(s);
    h.LocalizationMode = s.taskMode;
    // The options page is skipped for these modes, so its Next is run here.
    if (modeForcesAllOptions(s.taskMode))
        return applyTaskOptions(s);
    return {};
}

Status applyTaskOptions(TaskWizardSession &s)
{
    const AppliedOptions o = applyOptionAnswers(s.input.options);
    storeAppliedOptions(o, s.task.Header);
    s.workingTaskType = o.TaskType;
    s.explicitVariants = o.ExplicitVariants;
    // Entering the database page.
    s.input.database.KindFilter = -1;
    // A DbsiCorrection outside 0 and 1 leaves the earlier answer as it was.
    if (correctionQuestionShown(s)) {
        if (s.task.Header.DbsiCorrection == 0)
            s.input.database.CorrectionYes = false;
        else if (s.task.Header.DbsiCorrection == 1)
            s.input.database.CorrectionYes = true;
    }
    s.supplementPhase = false;
    // Lists every kind; the entry whose cipher matches the working cipher is then chosen again,
    // else nothing is chosen.
    buildDbsiChoiceList(s, -1);
    s.input.database.Chosen = -1;
    for (int i = 0; i < s.dbsiList.size(); ++i)
        if (s.dbsiList[i].Cipher == s.workingDbsiCipher) {
            s.input.database.Chosen = i;
            break;
        }
    return {};
}
