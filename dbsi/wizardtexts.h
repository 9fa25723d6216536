#pragma once
// The words and window captions of the database wizard: the group vocabulary
// of a localization mode, the window title of each form mode, the step part
// of the caption, and the task types a mode offers.

#include "frame/shelltexts.h"
#include "frame/texttrim.h"

#include <QList>
#include <QString>

// What the database wizard is opened for.
enum class DatabaseWizardMode { Create = 1, Import = 2, Correct = 3, View = 4 };

struct WizardVocabulary {
    QString SourceShortName;
    QString ModeGroupAbbrev;
    QString ModeGroupWord1;
    QString ModeGroupWord2;
    QString ModeGroupName;
};

// The vocabulary of mode m (a stored database's mode when one is shown).
WizardVocabulary wizardVocabulary(const ShellTables &shell, int mode);

// "1.1.1" ... "5" for modes 1..12, empty otherwise.
QString modeCodeText(int mode);
// The shell text number describing mode m (538 ... 333), 0 for no mode.
int modeDescriptionText(int mode);

// Task types offered by a localization mode; every type for mode 12 and any
// unknown value. The first one is checked at the set-up (mode 12: type 1).
QList<int> allowedTaskTypes(int localizationMode);

// Number of steps shown in the caption: 3 for types 1 and 6, 4 for 7, 5 else.
int wizardStepCount(int taskType);

QString wizardTitle(const ShellTables &shell, DatabaseWizardMode mode, const WizardVocabulary &v);

// The words of the step part of the caption.
struct StepWords {
    QString step;   // shell text 975 trimmed
    QString of;     // shell text 244
};
StepWords wizardStepWords(const ShellTables &shell);

// Caption at a step: step 1 has no count, step 6 (summary) is the title alone;
// stage, when not empty, stands in the place of the step number.
QString wizardCaption(const QString &title, const StepWords &w, int step, int taskType,
                      const QString &stage = QString());

// Stage words: shell text 9 for the supplement import, 10..14 (trimmed) for
// the distribution kinds 1..5, 10 for the point-count stage of type 4.
QString distributionStageText(const ShellTables &shell, int kind);
// The name of a distribution kind 1..5 (shell texts 604, 521, 986, 769, 810).
QString distributionKindName(const ShellTables &shell, int kind);

// Left edge of a label of the given width centred on x (halves to even).
int centredLeft(double x, int width);
