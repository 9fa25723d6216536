/*
 * Fills the session from a task found elsewhere. The import list pairs the protocol records the
 * mode shows with their indexes. Each import reads either a task's file or a workbook, passes the
 * result through takeImportedTask with the typed code and name, and hands it to adoptTask.
 * adoptTask copies the task, takes the working type, cipher and supplement code from it, and
 * refills the entry texts of the database, tact, variant and risk pages from the header. The kind
 * filter is then set from the import's database kind.
 */
#include "task/wizardimport.h"

#include "frame/localization.h"
#include "kit/numtext.h"
#include "task/riskvariants.h"

#include <QDir>

QStringList importTaskItems(const TaskWizardSession &s, QList<int> *indexes)
{
    QStringList items{s.text(391)};
    QList<int> map;
    if (s.context.Protocol) {
        const QList<TaskProtocolRecord> &protocol = s.context.Protocol->records();
        for (int i = 0; i < protocol.size(); ++i) {
            // Hidden tasks leave gaps, so list position and protocol index differ: with record 0
            // hidden, item 1 is protocol index 1.
            if (!taskVisible(s.context.ProgramDir, s.context.LocalizationMode, protocol[i].Code))
                continue;
            items << QStringLiteral("[") + protocol[i].Code + QStringLiteral("] ") + protocol[i].Name;
            map << i;
        }
    }
    if (indexes)
        *indexes = map;
    return items;
}

void adoptTask(TaskWizardSession &s, const TaskFile &task)
{
    s.task = task;
    s.workingTaskType = task.Header.TaskType;
    s.workingDbsiCipher = task.Header.DbsiCipher;
    s.workingSupplementCode = task.Header.SupplementCode;
    // Types with risk limits have no explicit variants; for all others the revenue distribution is
    // forced to 1.
    s.explicitVariants = !taskHasRiskLimits(s.workingTaskType);
    if (s.explicitVariants)
        s.task.Header.RevenueDistribution = 1;
    const TaskHeader &h = s.task.Header;
    s.input.database.VariantCount = numtext::formatInt(h.VariantCount);
    s.input.database.CreditRate = s.numberText(h.CreditRate);
    s.input.tact.Tact = s.numberText(h.Tact);
    s.input.tact.Scale = s.numberText(h.ScaleFactor);
    // Any rounding mode other than 0 or 1 is shown as choice 2.
    s.input.tact.Rounding = h.RoundingMode == 0 ? 0 : h.RoundingMode == 1 ? 1 : 2;
    s.input.variants.RangeMax = s.numberText(h.PaybackRangeMax);
    s.input.variants.RangeMin = s.numberText(h.PaybackRangeMin);
    s.input.variants.ValueCount = numtext::formatInt(h.PaybackValueCount);
    s.input.variants.Fixed = s.numberText(h.PaybackFixed);
    // The risk page's texts are refilled only for risk-limit types.
    if (!s.explicitVariants)
        s.input.risk = riskLimitPageTexts(s.task, true, s.separator());
}

Status importFromTask(TaskWizardSession &s, int item, QString *label)
{
    QList<int> indexes;
    // The list is rebuilt so that item numbers map as the panel showed them; item 0 or an
    // out-of-range item resets the label and succeeds without importing.
    importTaskItems(s, &indexes);
    if (item <= 0 || item > indexes.size()) {
        if (label)
            *label = s.text(391);
        return {};
    }
    // Protocol is set here: an in-range item needs a non-empty index list, which is only built
    // when a protocol exists.
    const TaskProtocolRecord &record = s.context.Protocol->records()[indexes[item - 1]];
    // The task file path, less its last four characters, is passed as the stem.
    const auto imported = importTaskFromFile(taskFilePath(s.context.ProgramDir, record.Code).chopped(4), s.shell());
    if (!imported)
        return fail(imported.message());
    adoptTask(s, takeImportedTask(*imported, s.input.identity.Code, s.input.identity.Name));
    s.input.database.KindFilter = imported->DbsiKind;
    if (label)
        *label = QStringLiteral("[") + record.Code + QStringLiteral("] ") + record.Name;
    return {};
}

// The workbook import gets the current mode, its code, the group abbreviation and the decimal
// separator.
Status importFromWorkbook(TaskWizardSession &s, const QString &path)
{
    TaskImportContext ctx;
    ctx.LocalizationMode = s.context.LocalizationMode;
    ctx.ModeCode = modeCodeOf(s.context.LocalizationMode);
    ctx.ModeGroupAbbrev = s.words.ModeGroupAbbrev;
    ctx.DecimalSeparator = s.separator();
    const auto imported = importTaskFromWorkbook(path, ctx, s.shell());
    if (!imported)
        return fail(imported.message());
    adoptTask(s, takeImportedTask(*imported, s.input.identity.Code, s.input.identity.Name));
    s.input.database.KindFilter = imported->DbsiKind;
    return {};
}
