#include "dbsi/wizardflow.h"

#include "dbsi/wizardtexts.h"

WizardPage WizardFlow::page() const
{
    switch (step) {
    case 1: return WizardPage::Identity;
    case 2: return WizardPage::Parameters;
    case 3: return distribution() ? WizardPage::KindCounts : WizardPage::RecordGrid;
    case 4: return distribution() ? WizardPage::KindGrid : WizardPage::VariantGrid;
    case 5: return distribution() ? WizardPage::KindSummary : WizardPage::SaleGrid;
    default: return WizardPage::Summary;
    }
}

namespace {

using S = WizardStage;

struct StagePlace {
    WizardStage stage;
    int step;
};
constexpr StagePlace kPlaces[] = {
    {S::Identity, 1}, {S::Parameters, 2}, {S::SupplementImport, 2}, {S::Records, 3}, {S::KindCounts, 3},
    {S::Variants, 4}, {S::KindGrid, 4}, {S::PointCounts, 4}, {S::Sales, 5}, {S::KindSummary, 5}, {S::Summary, 6},
};

// The path of each task type, in order.
const QList<WizardStage> &pathOf(int taskType)
{
    static const QList<WizardStage> plain = {S::Identity, S::Parameters, S::Records, S::Summary};
    static const QList<WizardStage> table = {S::Identity, S::Parameters, S::Records, S::Variants, S::Summary};
    static const QList<WizardStage> variants = {S::Identity, S::Parameters, S::Records, S::Variants, S::Sales,
                                                S::Summary};
    static const QList<WizardStage> supplements = {S::Identity, S::Parameters, S::SupplementImport, S::Records,
                                                   S::Variants, S::PointCounts, S::Sales, S::Summary};
    static const QList<WizardStage> kinds = {S::Identity, S::Parameters, S::KindCounts, S::KindGrid,
                                             S::KindSummary, S::Summary};
    switch (taskType) {
    case 2: case 5: return kinds;
    case 3: return variants;
    case 4: return supplements;
    case 7: return table;
    default: return plain;
    }
}

} // namespace

WizardStage WizardFlow::stage() const
{
    for (WizardStage st : pathOf(taskType)) {
        if (kPlaces[int(st)].step != step)
            continue;
        if (st == S::Parameters && supplementImportStage)
            continue;
        if (st == S::Variants && pointCountStage)
            continue;
        return st;
    }
    return S::Summary;
}

bool WizardFlow::takes(WizardStage st) const
{
    switch (st) {
    case S::Parameters: return !(mode == DatabaseWizardMode::Import && !writeMainFile); // the database import
    case S::SupplementImport: return mode == DatabaseWizardMode::Import && writeSupplement;
    case S::PointCounts:
    case S::Sales: return taskType != 4 || supplementWritten();
    default: return true;
    }
}

void WizardFlow::enter(WizardStage st)
{
    step = kPlaces[int(st)].step;
    if (step == 2)
        supplementImportStage = st == S::SupplementImport;
    // The sale times of type 4 belong to the point counts' phase.
    pointCountStage = st == S::PointCounts || (st == S::Sales && taskType == 4);
    if (st == S::KindGrid)
        currentKind = kindsWithRecords.isEmpty() ? 0 : kindsWithRecords.first();
}

void WizardFlow::leaveIdentity()
{
    pointCountStage = false;
    currentSupplement = 0;
    const QList<WizardStage> &path = pathOf(taskType);
    for (qsizetype i = 1; i < path.size(); ++i)
        if (takes(path[i]))
            return enter(path[i]);
}

void WizardFlow::forward()
{
    const WizardStage now = stage();
    // The stages that repeat: the next kind; the next stored supplement.
    if (now == S::KindGrid) {
        const qsizetype i = kindsWithRecords.indexOf(currentKind);
        if (i >= 0 && i + 1 < kindsWithRecords.size()) {
            currentKind = kindsWithRecords[i + 1];
            return;
        }
    }
    if (now == S::Sales && taskType == 4 && reviewing() && currentSupplement + 1 < supplementCount) {
        ++currentSupplement;
        return enter(S::PointCounts);
    }
    if (now == S::Identity)
        return leaveIdentity();
    const QList<WizardStage> &path = pathOf(taskType);
    for (qsizetype i = path.indexOf(now) + 1; i < path.size(); ++i)
        if (takes(path[i]))
            return enter(path[i]);
}

bool WizardFlow::back()
{
    const WizardStage now = stage();
    const QList<WizardStage> &path = pathOf(taskType);
    for (qsizetype i = path.indexOf(now) - 1; i >= 0; --i) {
        if (!takes(path[i]))
            continue;
        enter(path[i]);
        return path[i] == S::Identity && newDatabase();
    }
    return false;
}

QString WizardFlow::stageText(const ShellTables &s) const
{
    if (step == 2 && taskType == 4 && supplementImportStage)
        return s.text(9);
    if (step == 4 && distribution())
        return distributionStageText(s, currentKind);
    if (step == 4 && taskType == 4 && pointCountStage)
        return s.text(10);
    return QString();
}

QString WizardFlow::caption(const QString &title, const ShellTables &s) const
{
    return wizardCaption(title, wizardStepWords(s), step, taskType, stageText(s));
}
