#pragma once
// The path of the database wizard: per task type a table of stages
// (wizardflow.cpp, kit/wizardflow.h): the page each shows, the step
// operation its Next runs, when a walk takes it and how it repeats. A stage
// some walks leave out (the supplement's) says when it is taken; the kind
// grid repeats once per kind with records, and the point counts and sale
// times come again once per stored supplement of a correction. It also
// gives the step and the stage words of the caption.

#include "dbsi/wizardtexts.h"
#include "frame/shelltexts.h"
#include "kit/wizardflow.h"

#include <QList>
#include <QString>
#include <span>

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

class DatabaseWizardSession;
using DatabaseFlowRow = FlowRow<DatabaseWizardSession, WizardStage, WizardPage>;
// The path of the session's task type.
std::span<const DatabaseFlowRow> databaseFlowRows(const DatabaseWizardSession &s);

struct WizardFlow {
    DatabaseWizardMode mode = DatabaseWizardMode::Create;
    int taskType = 1;
    bool writeMainFile = true;
    bool writeSupplement = false;
    int currentKind = 0;                // step 4 of types 2, 5
    QList<int> kindsWithRecords;        // distribution kinds 1..5 that have records, in order
    int supplementCount = 0;            // correction and view of type 4
    int currentSupplement = 0;
    // Where the walk stands on the path.
    FlowWalk<DatabaseWizardSession, WizardStage, WizardPage> walk{databaseFlowRows};

    bool distribution() const { return taskType == 2 || taskType == 5; }
    bool newDatabase() const { return mode == DatabaseWizardMode::Create || mode == DatabaseWizardMode::Import; }
    bool reviewing() const { return mode == DatabaseWizardMode::Correct || mode == DatabaseWizardMode::View; }
    // A type-4 database whose supplement is written (or corrected).
    bool supplementWritten() const { return !writeMainFile || writeSupplement; }
    WizardPage page() const { return walk.page(); }
    WizardStage stage() const { return walk.stage(); }
    // The step of the stage (1..6), as the caption counts.
    int step() const;
    bool supplementImportStage() const { return stage() == WizardStage::SupplementImport; } // step 2 shows the supplement import panel
    // Step 4 of type 4 shows the point counts (the sale times of type 4 belong to that phase).
    bool pointCountStage() const;
    // The kind after currentKind that has records (0: none).
    int nextKind() const;

    // The caption's stage word in place of the step number ("" for the number).
    QString stageText(const ShellTables &shell) const;
    // The full window caption.
    QString caption(const QString &title, const ShellTables &shell) const;
};
