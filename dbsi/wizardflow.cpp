/*
 * Builds the wizard's path tables, one per task type, and the caption helpers of WizardFlow. Each
 * row pairs a stage with the page it shows and the session operation its Next runs. An optional
 * predicate decides whether a walk takes the stage, and the kind grid row also names a repeat
 * hook. The small wrappers forward to DatabaseWizardSession so that the constexpr rows can name
 * free functions. databaseFlowRows picks the table from flow.taskType, and step and stageText turn
 * the walk's current stage into the caption's number and stage word.
 */
#include "dbsi/wizardflow.h"

#include "dbsi/wizardsession.h"
#include "dbsi/wizardtexts.h"

namespace {

using Row = DatabaseFlowRow;
using S = WizardStage;
using P = WizardPage;

Status leaveIdentity(DatabaseWizardSession &s) { return s.leaveIdentity(); }
Status leaveParameters(DatabaseWizardSession &s) { return s.leaveParameters(); }
Status leaveRecords(DatabaseWizardSession &s) { return s.leaveRecords(); }
Status leaveKindCounts(DatabaseWizardSession &s) { return s.leaveKindCounts(); }
Status leaveKindGrid(DatabaseWizardSession &s) { return s.leaveKindGrid(); }
Status leaveVariants(DatabaseWizardSession &s) { return s.leaveVariants(); }
Status leavePointCounts(DatabaseWizardSession &s) { return s.leavePointCounts(); }
Status leaveSales(DatabaseWizardSession &s) { return s.leaveSales(); }
Status save(DatabaseWizardSession &s) { return s.save(); }

// The database import (left out when only a supplement is imported).
bool databaseImported(const DatabaseWizardSession &s)
{
    // False only when an import writes no main file (supplement only). This gates the Parameters
    // stage, which every table shares through kParameters.
    return !(s.flow.mode == DatabaseWizardMode::Import && !s.flow.writeMainFile);
}
bool supplementImported(const DatabaseWizardSession &s)
{
    // Only an import that writes a supplement takes the supplement import stage, so a Create walk
    // of type 4 skips it.
    return s.flow.mode == DatabaseWizardMode::Import && s.flow.writeSupplement;
}
bool supplementWritten(const DatabaseWizardSession &s)
{
    return s.flow.supplementWritten();
}
// The kind grid again for the next kind with records.
bool nextKind(DatabaseWizardSession &s)
{
    // Repeat hook of the kind grid: the session moves to the next kind with records and refills
    // that kind's rows. It returns false once no kind follows.
    return s.showNextKind();
}

constexpr Row kIdentity{S::Identity, P::Identity, leaveIdentity};
constexpr Row kParameters{S::Parameters, P::Parameters, leaveParameters, databaseImported};
constexpr Row kRecords{S::Records, P::RecordGrid, leaveRecords};
constexpr Row kVariants{S::Variants, P::VariantGrid, leaveVariants};
constexpr Row kSummary{S::Summary, P::Summary, save};

constexpr Row kPlain[] = {kIdentity, kParameters, kRecords, kSummary};                  // types 1, 6
constexpr Row kTable[] = {kIdentity, kParameters, kRecords, kVariants, kSummary};       // type 7
constexpr Row kVariantsAndSales[] = {                                                   // type 3
    kIdentity, kParameters, kRecords, kVariants, {S::Sales, P::SaleGrid, leaveSales}, kSummary,
};
constexpr Row kSupplements[] = {                                                        // type 4
    kIdentity, kParameters,
    {S::SupplementImport, P::Parameters, leaveParameters, supplementImported},
    kRecords, kVariants,
    {S::PointCounts, P::VariantGrid, leavePointCounts, supplementWritten},
    {S::Sales, P::SaleGrid, leaveSales, supplementWritten},
    kSummary,
};
constexpr Row kKinds[] = {                                                              // types 2, 5
    kIdentity, kParameters,
    {S::KindCounts, P::KindCounts, leaveKindCounts},
    {S::KindGrid, P::KindGrid, leaveKindGrid, nullptr, nextKind},
    {S::KindSummary, P::KindSummary},
    kSummary,
};

} // namespace

std::span<const DatabaseFlowRow> databaseFlowRows(const DatabaseWizardSession &s)
{
    switch (s.flow.taskType) {
    case 2: case 5: return kKinds;
    case 3: return kVariantsAndSales;
    case 4: return kSupplements;
    case 7: return kTable;
    // Any task type other than 2 to 5 or 7, including 1 and 6, takes the plain table.
    default: return kPlain;
    }
}

int WizardFlow::step() const
{
    switch (stage()) {
    case S::Identity: return 1;
    case S::Parameters: case S::SupplementImport: return 2;
    case S::Records: case S::KindCounts: return 3;
    case S::Variants: case S::KindGrid: case S::PointCounts: return 4;
    case S::Sales: case S::KindSummary: return 5;
    case S::Summary: return 6;
    }
    // Reached only for a stage value outside the enumerators, which is counted as the last step.
    return 6;
}

bool WizardFlow::pointCountStage() const
{
    // Type 4's sale stage also counts as the point-count phase, because its sale times belong to
    // that phase.
    return stage() == S::PointCounts || (stage() == S::Sales && taskType == 4);
}

int WizardFlow::nextKind() const
{
    const qsizetype i = kindsWithRecords.indexOf(currentKind);
    // A currentKind missing from the list (for example 0) gives 0. With kindsWithRecords {1, 3,
    // 5}, currentKind 3 gives 5 and currentKind 5 gives 0.
    return i >= 0 && i + 1 < kindsWithRecords.size() ? kindsWithRecords[i + 1] : 0;
}

QString WizardFlow::stageText(const ShellTables &s) const
{
    const int at = step();
    // Step 2 of type 4 in the supplement import stage shows shell text 9 in place of the step
    // number.
    if (at == 2 && taskType == 4 && supplementImportStage())
        return s.text(9);
    // Distribution types name the kind whose grid is shown at step 4.
    if (at == 4 && distribution())
        return distributionStageText(s, currentKind);
    if (at == 4 && taskType == 4 && pointCountStage())
        return s.text(10);
    return QString();
}

QString WizardFlow::caption(const QString &title, const ShellTables &s) const
{
    return wizardCaption(title, wizardStepWords(s), step(), taskType, stageText(s));
}
