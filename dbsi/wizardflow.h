#pragma once
// The step machine of the database wizard: which page follows a page that
// passed its checks (Next), which page Back returns to, and the stage words
// of the caption. Each task type's path is a table of stages (wizardflow.cpp);
// a stage some walks leave out (the supplement's) says when it is taken, and
// two stages repeat: the kind grid once per kind with records, the point
// counts and sale times once per stored supplement of a correction.

#include "dbsi/wizardtexts.h"
#include "frame/shelltexts.h"

#include <QList>
#include <QString>

enum class WizardPage {
    Identity,      // step 1
    Parameters,    // step 2 (database import or supplement import stage)
    RecordGrid,    // step 3, types 1, 3, 4, 6, 7
    KindCounts,    // step 3, types 2, 5
    VariantGrid,   // step 4, types 3, 4 (price or point-count stage), 7
    KindGrid,      // step 4, types 2, 5: the grid of currentKind
    SaleGrid,      // step 5, types 3, 4
    KindSummary,   // step 5, types 2, 5
    Summary,       // step 6
};

// A stage of a path: a page at a step, in one of its phases.
enum class WizardStage {
    Identity, Parameters, SupplementImport, Records, KindCounts, Variants, KindGrid, PointCounts, Sales,
    KindSummary, Summary,
};

struct WizardFlow {
    DatabaseWizardMode mode = DatabaseWizardMode::Create;
    int taskType = 1;
    bool writeMainFile = true;
    bool writeSupplement = false;
    int step = 1;
    bool supplementImportStage = false; // step 2 shows the supplement import panel
    bool pointCountStage = false;       // step 4 of type 4 shows the point counts
    int currentKind = 0;                // step 4 of types 2, 5
    QList<int> kindsWithRecords;        // distribution kinds 1..5 that have records, in order
    int supplementCount = 0;            // correction and view of type 4
    int currentSupplement = 0;

    bool distribution() const { return taskType == 2 || taskType == 5; }
    bool newDatabase() const { return mode == DatabaseWizardMode::Create || mode == DatabaseWizardMode::Import; }
    bool reviewing() const { return mode == DatabaseWizardMode::Correct || mode == DatabaseWizardMode::View; }
    // A type-4 database whose supplement is written (or corrected).
    bool supplementWritten() const { return !writeMainFile || writeSupplement; }
    WizardPage page() const;
    WizardStage stage() const;

    // Step 1 passed: to page 2 (the supplement import panel first when only
    // a supplement is imported in mode 2).
    void leaveIdentity();
    // The page at the current step passed its checks: move on.
    void forward();
    // Back. Returns true when the working data of the parameters must be
    // emptied (back from step 2 to step 1 in the new and import modes).
    bool back();

    // The stage as the current one (its step and phase flags).
    void enter(WizardStage stage);
    // Whether this walk takes a stage of its path.
    bool takes(WizardStage stage) const;

    // The caption's stage word in place of the step number ("" for the number).
    QString stageText(const ShellTables &shell) const;
    // The full window caption.
    QString caption(const QString &title, const ShellTables &shell) const;
};
