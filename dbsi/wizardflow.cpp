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

void WizardFlow::leaveIdentity()
{
    step = 2;
    supplementImportStage = mode == DatabaseWizardMode::Import && !writeMainFile;
    pointCountStage = false;
    currentSupplement = 0;
}

void WizardFlow::forward()
{
    switch (step) {
    case 1:
        leaveIdentity();
        return;
    case 2:
        if (taskType == 4 && mode == DatabaseWizardMode::Import && writeMainFile && writeSupplement && !supplementImportStage) {
            supplementImportStage = true;
            return;
        }
        pointCountStage = false;
        step = 3;
        return;
    case 3:
        if (taskType == 1 || taskType == 6) {
            step = 6;
        } else {
            step = 4;
            if (distribution())
                currentKind = kindsWithRecords.isEmpty() ? 0 : kindsWithRecords.first();
        }
        return;
    case 4:
        if (distribution()) {
            const qsizetype i = kindsWithRecords.indexOf(currentKind);
            if (i >= 0 && i + 1 < kindsWithRecords.size())
                currentKind = kindsWithRecords[i + 1];
            else
                step = 5;
        } else if (taskType == 3) {
            step = 5;
        } else if (taskType == 4) {
            if (pointCountStage)
                step = 5;
            else if (supplementWritten())
                pointCountStage = true;
            else
                step = 6;
        } else {
            step = 6;
        }
        return;
    case 5:
        if (taskType == 4 && reviewing() && currentSupplement + 1 < supplementCount) {
            ++currentSupplement;
            step = 4;
            pointCountStage = true;
            return;
        }
        step = 6;
        return;
    default:
        return;
    }
}

bool WizardFlow::back()
{
    switch (step) {
    case 2:
        if (taskType == 4 && supplementImportStage && writeMainFile) {
            supplementImportStage = false;
            return false;
        }
        step = 1;
        return newDatabase();
    case 3:
        step = 2;
        return false;
    case 4:
        if (taskType == 4 && pointCountStage)
            pointCountStage = false;
        else
            step = 3;
        return false;
    case 5:
        step = 4;
        if (distribution())
            currentKind = kindsWithRecords.isEmpty() ? 0 : kindsWithRecords.first();
        return false;
    case 6:
        if (distribution() || taskType == 3)
            step = 5;
        else if (taskType == 1 || taskType == 6)
            step = 3;
        else if (taskType == 4)
            step = supplementWritten() ? 5 : 4;
        else
            step = 4;
        return false;
    default:
        return false;
    }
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
