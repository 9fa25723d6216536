// The database and supplement page of the task wizard.
#include "dbsi/dbsilist.h"
#include "dbsi/dbsinames.h"
#include "kit/numtext.h"
#include "task/tasksaving.h"
#include "task/wizardsteps.h"

#include <QDir>

#include <numeric>

static QStringList folderMatches(const QString &programDir, const QString &mask)
{
    return QDir(dbsiFolder(programDir)).entryList({mask}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

void buildDbsiChoiceList(TaskWizardSession &s, qint32 kind)
{
    const QString kindChar = kind < 0 ? QStringLiteral("?") : QString::number(kind);
    const QString mask = QString::number(s.workingTaskType) + kindChar + QStringLiteral("_???_dbsi_")
                       + s.context.LanguageSuffix + QStringLiteral(".dat");
    s.dbsiList.clear();
    for (const QString &name : folderMatches(s.context.ProgramDir, mask)) {
        // A file whose header cannot be read is left out; the list goes on.
        const Result<DbsiHeader> h = readDbsiHeaderFile(QDir(dbsiFolder(s.context.ProgramDir)).filePath(name), s.shell());
        if (!h)
            continue;
        if (!ModeVisibility(s.context.LocalizationMode, h->LocalizationMode))
            continue;
        s.dbsiList << DbsiListEntry{name.left(6), h->Name};
    }
    s.input.database.KindFilter = kind;
    s.input.database.Chosen = -1;
}

QStringList dbsiChoiceItems(const TaskWizardSession &s)
{
    QStringList items{QStringLiteral("none")};
    for (const DbsiListEntry &e : s.dbsiList)
        items << dbsiListText(e);
    return items;
}

QStringList supplementChoiceItems(const TaskWizardSession &s)
{
    QStringList items{QStringLiteral("none")};
    for (const DbsiSupplementListEntry &e : s.supplementList)
        items << dbsiSupplementListText(e);
    return items;
}

bool correctionQuestionShown(const TaskWizardSession &s)
{
    return s.workingDbsiCipher.size() < 2 || s.workingDbsiCipher[1] != QLatin1Char('0');
}

Status chooseDatabase(TaskWizardSession &s, int index)
{
    if (index < 0 || index >= s.dbsiList.size()) {
        s.input.database.Chosen = -1;
        return {};
    }
    s.input.database.Chosen = index;
    const QString cipher = s.dbsiList[index].Cipher;
    const Result<DbsiHeader> h = readDbsiHeaderFile(
        QDir(dbsiFolder(s.context.ProgramDir)).filePath(dbsiFileName(cipher, s.context.LanguageSuffix)), s.shell());
    if (!h)
        return failAt(TaskDatabaseField::DatabaseList, h.message());
    s.chosenHeader = *h;
    s.workingDbsiCipher = dbsiCipher(*h);
    s.task.Header.DbsiCipher = s.workingDbsiCipher;
    return {};
}

bool creditRatePromptShown(const TaskWizardSession &s)
{
    return s.task.Header.PaybackVariant != 2;
}

bool variantCountPromptShown(const TaskWizardSession &s)
{
    return currentOptionVisibility(s).VariantCountPrompt;
}

VariantLayout variantLayout(const TaskWizardSession &s)
{
    const TaskHeader &h = s.task.Header;
    if (!s.explicitVariants)
        return VariantLayout::RiskLimits;
    if (h.PaybackVariant > 0)
        return VariantLayout::Payback;
    if (h.Objective == 1)
        return VariantLayout::Grid;
    if (h.ExploitationVariant == 2)
        return VariantLayout::Payback;
    return VariantLayout::Grid;
}

void prepareVariantInputs(TaskWizardSession &s)
{
    const TaskHeader &h = s.task.Header;
    TaskVariantInput &v = s.input.variants;
    v.Grid.clear();
    for (const InvestmentVariant &iv : s.task.InvestmentVariants)
        v.Grid << QStringList{s.moneyText(iv.OwnFunds), s.moneyText(iv.Credit)};
    if (h.ExploitationVariant == 1) {
        v.Period = s.numberText(h.PaybackRangeMax);
        v.Coefficient = s.numberText(h.PaybackFixed);
    }
    if (h.PaybackVariant > 0 || h.ExploitationVariant == 2) {
        v.RangeMax = s.numberText(h.PaybackRangeMax);
        v.RangeMin = s.numberText(h.PaybackRangeMin);
        v.ValueCount = numtext::formatInt(h.PaybackValueCount);
        v.Fixed = s.numberText(h.PaybackFixed);
    }
    const InvestmentVariant first = s.task.InvestmentVariants.value(0);
    v.OwnFunds = s.moneyText(first.OwnFunds);
    v.Credit = s.moneyText(first.Credit);
    // The risk-limit page: money and sale term from the task, the limits as typed.
    const RiskLimitPage fromTask = riskLimitPageTexts(s.task, true, s.separator());
    s.input.risk.OwnFunds = fromTask.OwnFunds;
    s.input.risk.Credit = fromTask.Credit;
    s.input.risk.SaleTerm = fromTask.SaleTerm;
}

namespace {

// The chosen database of the list, read whole so that a damaged file stops
// the page before anything of it is taken; its header and cipher become the
// working ones. It must be named by its header, be of the task's type and,
// for task types 2 and 5 (whose types are shown by distribution kind), hold
// a record of some kind.
Result<DbsiDatabase> readChosenDatabase(TaskWizardSession &s)
{
    const QString dot = QStringLiteral(".");
    const TaskDatabaseInput &in = s.input.database;
    if (!taskTypeHasPath(s.workingTaskType))
        return failAt(TaskDatabaseField::DatabaseList, s.text(kTextTaskTypeNotAvailable) + dot);
    if (in.Chosen < 0 || in.Chosen >= s.dbsiList.size())
        return failAt(TaskDatabaseField::DatabaseList, s.text(392) + QLatin1Char(' ') + s.words.ModeGroupName
                                                           + QStringLiteral(", ") + s.text(970) + dot);
    const QString entryCipher = s.dbsiList[in.Chosen].Cipher;
    const QString fileName = dbsiFileName(entryCipher, s.context.LanguageSuffix);
    Result<DbsiDatabase> read =
        ReadDbsiFile(dbsiFileStem(s.context.ProgramDir, entryCipher, s.context.LanguageSuffix), s.shell());
    if (!read)
        return failAt(TaskDatabaseField::DatabaseList, read.message());
    const DbsiHeader &h = read->Header;
    s.chosenHeader = h;
    s.workingDbsiCipher = dbsiCipher(h);
    s.task.Header.DbsiCipher = s.workingDbsiCipher;
    if (!CheckDbsiFileName(fileName, h))
        return failAt(TaskDatabaseField::DatabaseList,
                      misnamedFileMessage(s.shell(), 476, fileName, s.text(141) + QLatin1Char(' ') + s.words.ModeGroupAbbrev,
                                          122, s.workingDbsiCipher));
    // A file renamed under another task type's mask is not this task's database.
    if (h.TaskType != s.workingTaskType)
        return failAt(TaskDatabaseField::DatabaseList, s.text(kTextDbsiNotReadable) + dot);
    if (h.TaskType == 2 || h.TaskType == 5) {
        const KindCounts counts = countRecordsByKind(*read);
        if (std::accumulate(counts.begin(), counts.end(), 0) == 0)
            return failAt(TaskDatabaseField::DatabaseList, s.text(kTextDbsiWithoutKinds) + dot);
    }
    return read;
}

// Task type 4, first Next: the supplements of the chosen database are listed
// (names not checked) and the one of the task, if listed, is chosen.
void listSupplementChoices(TaskWizardSession &s, const QString &entryCipher)
{
    s.supplementPhase = true;
    s.workingDbsiCipher = entryCipher;
    s.task.Header.DbsiCipher = entryCipher;
    s.supplementList =
        listDbsiSupplements(s.context.ProgramDir, entryCipher, s.context.LanguageSuffix, MisnamedSupplement::Listed)
            .entries;
    const QString wanted = s.workingDbsiCipher + QLatin1Char('_') + s.workingSupplementCode;
    s.input.database.ChosenSupplement = -1;
    for (int i = 0; i < s.supplementList.size(); ++i)
        if (s.supplementList[i].SupplementCipher == wanted) {
            s.input.database.ChosenSupplement = i;
            break;
        }
}

// Task type 4, second Next: the chosen supplement, read in the shape of the
// database and named by its header; its point counts go into the database's
// revenue-variant slots.
Result<DbsiSupplement> readChosenSupplement(TaskWizardSession &s, DbsiDatabase &db)
{
    const int chosen = s.input.database.ChosenSupplement;
    if (chosen < 0 || chosen >= s.supplementList.size())
        return failAt(TaskDatabaseField::SupplementList, s.text(394) + QLatin1Char(' ') + s.words.ModeGroupAbbrev
                                                             + QStringLiteral(", ") + s.text(970) + QLatin1Char('.'));
    const QString supCipher = s.supplementList[chosen].SupplementCipher;
    const QString suffix = s.context.LanguageSuffix;
    Result<DbsiSupplement> read = readDbsiSupplementShaped(supplementFileStem(s.context.ProgramDir, supCipher, suffix),
                                                           revenueVariantCounts(db), s.shell());
    if (!read)
        return failAt(TaskDatabaseField::SupplementList, read.message());
    const DbsiSupplementHeader &h = read->Header;
    const QString fileName = supplementFileName(supCipher, suffix);
    if (!CheckDbsiSupplementFileName(fileName, h))
        return failAt(TaskDatabaseField::SupplementList,
                      misnamedFileMessage(s.shell(), 476, fileName, s.text(141) + QLatin1Char(' ') + s.words.ModeGroupAbbrev,
                                          121, supplementFileName(supplementCipher(h.Cipher, h.SupplementCode), suffix)));
    s.workingSupplementCode = h.SupplementCode;
    const auto &points = read->SaleTimePoints;
    for (qsizetype row = 0; row < db.RevenueVariants.size() && row < points.size(); ++row)
        for (qsizetype v = 0; v < db.RevenueVariants[row].size() && v < points[row].size(); ++v)
            db.RevenueVariants[row][v].PointCount = qint32(points[row][v].size());
    return read;
}

// The credit rate and the number of investment variants, where the page asks
// for them; the task's variants are sized to the count.
Status takeCreditRateAndVariantCount(TaskWizardSession &s)
{
    const QString dot = QStringLiteral(".");
    const TaskDatabaseInput &in = s.input.database;
    TaskHeader &h = s.task.Header;
    if (creditRatePromptShown(s)) {
        const std::optional<double> rate = numtext::parseReal(in.CreditRate, s.separator());
        if (!rate)
            return failAt(TaskDatabaseField::CreditRate, QString());
        // A loaded or imported rate may be one typing could not give: it is held to 0..100 here.
        if (*rate < 0 || *rate > 100 + kWizardTolerance)
            return failAt(TaskDatabaseField::CreditRate, s.text(kTextCreditRateRange) + dot);
        h.CreditRate = *rate;
    }
    if (s.explicitVariants && variantCountPromptShown(s)) {
        const std::optional<qint32> count = numtext::parseInt(in.VariantCount);
        if (!count)
            return failAt(TaskDatabaseField::VariantCount, QString());
        if (*count < 1)
            return failAt(TaskDatabaseField::VariantCount, s.text(430) + dot);
        if (*count > 10)
            return failAt(TaskDatabaseField::VariantCount, s.text(821) + QStringLiteral(" (> 10)."));
        h.VariantCount = *count;
    }
    if (h.VariantCount < 1)
        h.VariantCount = s.explicitVariants ? 1 : 16;
    s.task.InvestmentVariants.resize(h.VariantCount);
    return {};
}

// The answer to whether the database is corrected by the solution (a grid of
// variants only): one variant at most, else the user is told and it is not.
void takeCorrectionAnswer(TaskWizardSession &s)
{
    TaskDatabaseInput &in = s.input.database;
    TaskHeader &h = s.task.Header;
    if (variantLayout(s) != VariantLayout::Grid)
        return;
    if (!correctionQuestionShown(s)) {
        h.DbsiCorrection = -1;
    } else if (!in.CorrectionYes) {
        h.DbsiCorrection = 0;
    } else if (h.VariantCount > 1) {
        s.notice(s.text(219) + QLatin1Char(' ') + s.words.ModeGroupAbbrev + QLatin1Char(' ') + s.text(547)
                 + QLatin1Char('.'));
        in.CorrectionYes = false;
        h.DbsiCorrection = 0;
    } else {
        h.DbsiCorrection = 1;
    }
}

} // namespace

Status validateDatabaseChoice(TaskWizardSession &s)
{
    Result<DbsiDatabase> read = readChosenDatabase(s);
    if (!read)
        return read.failure();
    DbsiSupplement sup;
    if (s.workingTaskType == 4) {
        if (!s.supplementPhase) {
            listSupplementChoices(s, s.dbsiList[s.input.database.Chosen].Cipher);
            s.stayOnStep();
            return {};
        }
        Result<DbsiSupplement> chosen = readChosenSupplement(s, *read);
        if (!chosen)
            return chosen.failure();
        sup = std::move(chosen).value();
    }
    // The phase closes; a stop from here on shows the database list again.
    s.supplementPhase = false;
    if (const Status entries = takeCreditRateAndVariantCount(s); !entries)
        return entries;
    s.db = std::move(read).value();
    s.supplement = std::move(sup);
    s.hasSupplement = s.workingTaskType == 4;
    prepareVariantInputs(s);
    takeCorrectionAnswer(s);
    return {};
}
