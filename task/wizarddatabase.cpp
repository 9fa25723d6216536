// The database and supplement page of the task wizard.
#include "dbsi/dbsinames.h"
#include "frame/binio.h"
#include "frame/textslot.h"
#include "kit/numtext.h"
#include "task/tasksaving.h"
#include "task/wizardsteps.h"

#include <QDir>
#include <QFile>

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
        items << QLatin1Char('[') + e.Cipher + QStringLiteral("] ") + e.Name;
    return items;
}

QStringList supplementChoiceItems(const TaskWizardSession &s)
{
    QStringList items{QStringLiteral("none")};
    for (const DbsiSupplementListEntry &e : s.supplementList)
        items << QLatin1Char('[') + e.SupplementCipher + QStringLiteral("] ") + e.Name;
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

Status validateDatabaseChoice(TaskWizardSession &s)
{
    const QString dot = QStringLiteral(".");
    const ShellTables &shell = s.shell();
    TaskDatabaseInput &in = s.input.database;
    TaskHeader &h = s.task.Header;
    if (!taskTypeHasPath(s.workingTaskType))
        return failAt(TaskDatabaseField::DatabaseList, s.text(kTextTaskTypeNotAvailable) + dot);
    if (in.Chosen < 0 || in.Chosen >= s.dbsiList.size())
        return failAt(TaskDatabaseField::DatabaseList, s.text(392) + QLatin1Char(' ') + s.words.ModeGroupName
                                                           + QStringLiteral(", ") + s.text(970) + dot);
    const QString entryCipher = s.dbsiList[in.Chosen].Cipher;
    const QString fileName = dbsiFileName(entryCipher, s.context.LanguageSuffix);
    // The whole database is read here, so a damaged file stops the page
    // before anything of it is taken.
    Result<DbsiDatabase> r = ReadDbsiFile(dbsiFileStem(s.context.ProgramDir, entryCipher, s.context.LanguageSuffix), shell);
    if (!r)
        return failAt(TaskDatabaseField::DatabaseList, r.message());
    DbsiDatabase read = std::move(r).value();
    s.chosenHeader = read.Header;
    const QString rebuilt = dbsiCipher(read.Header);
    s.workingDbsiCipher = rebuilt;
    h.DbsiCipher = rebuilt;
    if (!CheckDbsiFileName(fileName, read.Header))
        return failAt(TaskDatabaseField::DatabaseList,
                      s.text(476) + QStringLiteral(" \"") + fileName + QStringLiteral("\" ") + s.text(141) + QLatin1Char(' ')
                          + s.words.ModeGroupAbbrev + QStringLiteral(". ") + s.text(122) + QStringLiteral(": \"") + rebuilt
                          + QStringLiteral("\"."));
    // A file renamed under another task type's mask is not this task's database.
    if (read.Header.TaskType != s.workingTaskType)
        return failAt(TaskDatabaseField::DatabaseList, s.text(kTextDbsiNotReadable) + dot);
    // Task types 2 and 5 show their types by distribution kind: a database
    // without a record of any kind leaves them no panel.
    std::array<qint32, 5> counts{};
    std::array<QList<qint32>, 5> indexes{};
    if (read.Header.TaskType == 2 || read.Header.TaskType == 5) {
        for (qsizetype row = 0; row < read.Distributions.size(); ++row) {
            const qint32 kind = read.Distributions[row].Kind;
            if (kind >= 1 && kind <= 5) {
                ++counts[kind - 1];
                indexes[kind - 1] << qint32(row);
            }
        }
        if (counts[0] + counts[1] + counts[2] + counts[3] + counts[4] == 0)
            return failAt(TaskDatabaseField::DatabaseList, s.text(kTextDbsiWithoutKinds) + dot);
    }

    // Task type 4: the supplement phase.
    DbsiSupplement sup;
    if (s.workingTaskType == 4) {
        if (!s.supplementPhase) {
            s.supplementPhase = true;
            s.workingDbsiCipher = entryCipher;
            h.DbsiCipher = entryCipher;
            s.supplementList.clear();
            for (const QString &name : folderMatches(s.context.ProgramDir, supplementMask(entryCipher, s.context.LanguageSuffix))) {
                DbsiSupplementListEntry e;
                e.SupplementCipher = name.left(9);
                QFile f(QDir(dbsiFolder(s.context.ProgramDir)).filePath(name));
                DbsiSupplementHeader sh;
                if (f.open(QIODevice::ReadOnly)) {
                    const QByteArray head = f.read(kDbsiSupplementHeaderSize);
                    if (head.size() == kDbsiSupplementHeaderSize) {
                        ByteReader br(head);
                        sh.Cipher = readSlot(br, kDbsiCipherChars);
                        sh.SupplementCode = readSlot(br, kSupplementCodeChars);
                        sh.Name = readSlot(br, kDbsiNameChars);
                    }
                }
                e.Name = sh.Name;
                s.supplementList << e;
            }
            in.ChosenSupplement = -1;
            const QString wanted = s.workingDbsiCipher + QLatin1Char('_') + s.workingSupplementCode;
            for (int i = 0; i < s.supplementList.size(); ++i)
                if (s.supplementList[i].SupplementCipher == wanted) {
                    in.ChosenSupplement = i;
                    break;
                }
            s.stayOnStep();
            return {};
        }
        if (in.ChosenSupplement < 0 || in.ChosenSupplement >= s.supplementList.size())
            return failAt(TaskDatabaseField::SupplementList, s.text(394) + QLatin1Char(' ') + s.words.ModeGroupAbbrev
                                                                 + QStringLiteral(", ") + s.text(970) + dot);
        const QString supCipher = s.supplementList[in.ChosenSupplement].SupplementCipher;
        Result<DbsiSupplement> sr = readDbsiSupplementShaped(
            supplementFileStem(s.context.ProgramDir, supCipher, s.context.LanguageSuffix), revenueVariantCounts(read),
            shell);
        if (!sr)
            return failAt(TaskDatabaseField::SupplementList, sr.message());
        sup = std::move(sr).value();
        if (!CheckDbsiSupplementFileName(supplementFileName(supCipher, s.context.LanguageSuffix), sup.Header))
            return failAt(TaskDatabaseField::SupplementList,
                          s.text(476) + QStringLiteral(" \"") + supplementFileName(supCipher, s.context.LanguageSuffix)
                              + QStringLiteral("\" ") + s.text(141) + QLatin1Char(' ') + s.words.ModeGroupAbbrev
                              + QStringLiteral(". ") + s.text(121) + QStringLiteral(": \"") + sup.Header.Cipher
                              + QLatin1Char('_') + sup.Header.SupplementCode + QStringLiteral("#_")
                              + s.context.LanguageSuffix + QStringLiteral(".dat\"."));
        s.workingSupplementCode = sup.Header.SupplementCode;
        // The point counts go into the database's revenue-variant slots.
        for (qsizetype row = 0; row < read.RevenueVariants.size() && row < sup.SaleTimePoints.size(); ++row)
            for (qsizetype v = 0; v < read.RevenueVariants[row].size() && v < sup.SaleTimePoints[row].size(); ++v)
                read.RevenueVariants[row][v].PointCount = qint32(sup.SaleTimePoints[row][v].size());
    }
    // The phase closes; a stop from here on shows the database list again.
    s.supplementPhase = false;

    if (creditRatePromptShown(s)) {
        const std::optional<double> rate = numtext::parseReal(in.CreditRate, s.separator());
        if (!rate)
            return failAt(TaskDatabaseField::CreditRate, QString());
        // Pasted text passes no key filter: the rate is held to 0..100 here.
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

    s.db = read;
    s.supplement = sup;
    s.hasSupplement = s.workingTaskType == 4;
    s.kindCounts = counts;
    s.kindIndexes = indexes;
    prepareVariantInputs(s);

    if (variantLayout(s) == VariantLayout::Grid) {
        if (!correctionQuestionShown(s)) {
            h.DbsiCorrection = -1;
        } else if (!in.CorrectionYes) {
            h.DbsiCorrection = 0;
        } else if (h.VariantCount > 1) {
            s.notice(s.text(219) + QLatin1Char(' ') + s.words.ModeGroupAbbrev + QLatin1Char(' ') + s.text(547) + dot);
            in.CorrectionYes = false;
            h.DbsiCorrection = 0;
        } else {
            h.DbsiCorrection = 1;
        }
    }
    return {};
}
