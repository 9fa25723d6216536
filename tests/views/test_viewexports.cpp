// The task, solution and statistics exports: every workbook read back by a
// second reader (openpyxl) holds exactly its layout, the cells that depend
// on the task hold what they should, and a task exported and imported again
// gives the same task.
#include "stats/statisticsoutput.h"
#include "task/taskimport.h"
#include "tests/support/solvedtasks.h"
#include "tests/support/testfolder.h"
#include "tests/support/workbookcheck.h"
#include "views/solutionoutput.h"
#include "views/taskoutput.h"
#include "views/viewfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QJsonDocument>
#include <QSet>
#include <QJsonObject>
#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

namespace {

const QChar kComma = QLatin1Char(',');

const ShellTables &shell()
{
    static const ShellTables s = builtEnglishShell();
    return s;
}
QString T(int n) { return shell().text(n); }

ViewFiles filesOf(const TaskFixture &fx)
{
    ViewFiles f;
    f.Task = fx.Task;
    if (fx.HasSupplement) {
        f.Task.Header.SupplementCode = fx.WorkingSupplementCode;
        f.Supplement = fx.Supplement;
        f.HasSupplement = true;
    }
    f.Database = fx.Database;
    return f;
}

TaskViewModel taskModel(const TaskFixture &fx) { return buildTaskView(filesOf(fx), shell(), kComma); }

QString save(const TestFolder &folder, const Workbook &wb, const QString &name)
{
    const Result<QString> w = writeExportWorkbook(wb, folder.dir(), name);
    EXPECT_TRUE(w.ok()) << w.message().toStdString();
    return w ? *w : QString();
}

QString cell(const Workbook &wb, int sheet, int row, int col) { return wb.sheet(sheet).cells.value(row).value(col); }

} // namespace

TEST(TaskExport, EveryTaskTypeWritesItsSheets)
{
    const QString python = systemPython();
    for (int type = 1; type <= 7; ++type) {
        SCOPED_TRACE(type);
        const TaskFixture fx = makeTaskFixture(type);
        const TaskViewModel m = taskModel(fx);
        const Workbook wb = buildTaskWorkbook(m, shell(), kComma);
        const bool paged = type == 3 || type == 4 || type == 7;
        ASSERT_EQ(wb.sheetCount(), paged ? 4 : 3);
        EXPECT_EQ(wb.sheet(0).name, T(650));
        EXPECT_EQ(wb.sheet(1).name, T(651));
        // Sheet 1: the parameter list without the variants' rows.
        EXPECT_EQ(wb.sheet(0).cells.size(), m.parameters.size() - m.variantRowCount);
        // Sheet 2: a header row and one row per investment variant.
        ASSERT_EQ(wb.sheet(1).cells.size(), fx.Task.InvestmentVariants.size() + 1);
        // Sheet 3: a header row and one row per selected type.
        const int selected = int(paged && type != 7 ? fx.Task.TypeSelectionsEx.size() : fx.Task.TypeSelections.size());
        EXPECT_EQ(wb.sheet(2).cells.size(), selected + 1);
        if (paged) {
            EXPECT_EQ(wb.sheet(3).cells.size(), m.page2.rows.size() + 1);
        }
        if (python.isEmpty())
            continue;
        TestFolder folder;
        expectFileMatchesModel(dumpWithOpenpyxl(python, save(folder, wb, taskOutputName(m, shell()))), wb, kComma);
    }
    if (python.isEmpty())
        GTEST_SKIP() << "python3 with openpyxl is not installed";
}

TEST(TaskExport, VariantLimitsPaybackValuesAndDistributions)
{
    {
        // Type 2: a variant without a limit leaves D and E empty; a threshold
        // fills D, a reduction E, both with three decimals.
        TaskFixture fx = makeTaskFixture(2);
        fx.Task.VariationLimits = {1e10, 0.25, -0.4};
        while (fx.Task.InvestmentVariants.size() < 3)
            fx.Task.InvestmentVariants << InvestmentVariant{1000, 0};
        fx.Task.Header.VariantCount = 3;
        const Workbook wb = buildTaskWorkbook(taskModel(fx), shell(), kComma);
        EXPECT_EQ(cell(wb, 1, 1, 3) + "|" + cell(wb, 1, 1, 4), QStringLiteral("|"));
        EXPECT_EQ(cell(wb, 1, 2, 3) + "|" + cell(wb, 1, 2, 4), QStringLiteral("0,250|"));
        EXPECT_EQ(cell(wb, 1, 3, 3) + "|" + cell(wb, 1, 3, 4), QStringLiteral("|0,400"));
        // The distribution parameters come from each selection's own record.
        const TypeSelection &s = fx.Task.TypeSelections[0];
        const DbsiDistribution &d = fx.Database.Distributions[s.RecordNo - 1];
        EXPECT_EQ(cell(wb, 2, 1, 7), ViewNumbers{kComma}.general(d.Parameters[0]));
        // A selection whose record the database no longer holds leaves them empty.
        fx.Task.TypeSelections[0].RecordNo = 99;
        const Workbook missing = buildTaskWorkbook(taskModel(fx), shell(), kComma);
        EXPECT_EQ(cell(missing, 2, 1, 7), QString());
        EXPECT_EQ(cell(missing, 2, 1, 0), QStringLiteral("99"));
    }
    {
        // A payback task of five variants from 10 down to 2: 10, 8, 6, 4, 2.
        TaskFixture fx = makeTaskFixture(3);
        fx.Task.Header.PaybackVariant = 1;
        fx.Task.Header.PaybackRangeMax = 10;
        fx.Task.Header.PaybackRangeMin = 2;
        fx.Task.Header.PaybackValueCount = 5;
        while (fx.Task.InvestmentVariants.size() < 5)
            fx.Task.InvestmentVariants << InvestmentVariant{1000, 0};
        fx.Task.Header.VariantCount = 5;
        const Workbook wb = buildTaskWorkbook(taskModel(fx), shell(), kComma);
        QStringList d;
        for (int r = 1; r <= 5; ++r)
            d << cell(wb, 1, r, 3);
        EXPECT_EQ(d, (QStringList{"10,00", "8,00", "6,00", "4,00", "2,00"}));
        EXPECT_EQ(cell(wb, 1, 0, 3), T(315));
        EXPECT_EQ(wb.sheet(1).formatAt(0, 3).italic, true);
        EXPECT_EQ(wb.sheet(2).formatAt(0, 2).italic, true); // initial counts are not read back
        EXPECT_EQ(cell(wb, 2, 1, 2), QStringLiteral(" -"));
    }
}

TEST(TaskExport, SheetNamesStayValidAndDistinctWhateverTheWords)
{
    // A long source word makes the two type sheets' names longer than a sheet
    // name may be: they are cut keeping their " (1)" and " (2)".
    TaskViewModel m = taskModel(makeTaskFixture(3));
    m.words.SourceShortName = QStringLiteral("объектов недвижимости: квартир/домов [вторичный рынок]");
    const QStringList names = buildTaskWorkbook(m, shell(), kComma).validSheetNames();
    ASSERT_EQ(names.size(), 4);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 4);
    for (const QString &n : names) {
        EXPECT_LE(n.size(), 31);
        EXPECT_FALSE(n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('[')) || n.contains(QLatin1Char(':')));
    }
    EXPECT_TRUE(names[2].endsWith(QStringLiteral(" (1)")));
    EXPECT_TRUE(names[3].endsWith(QStringLiteral(" (2)")));
}

// The export imports back to the same task: as written (the payback values
// "10,00", "8,00", ... number cells of the format "0.00"), and with every
// figure and count shown with two decimals as a spreadsheet shows them.
TEST(TaskExport, ImportingTheExportGivesTheSameTask)
{
    TaskImportContext ctx;
    ctx.LocalizationMode = 12;
    ctx.ModeCode = QStringLiteral("5");
    ctx.DecimalSeparator = kComma;
    QList<TaskFixture> fixtures;
    for (int type = 1; type <= 7; ++type)
        fixtures << makeTaskFixture(type);
    fixtures[3].Task.Header.StatisticsAllowed = 1; // what the options page gives a lot-sale task
    // A payback task of three variants from 10 down to 2.
    TaskFixture payback = makeTaskFixture(3);
    payback.Task.Header.PaybackVariant = 1;
    payback.Task.Header.PaybackFixed = 12;
    payback.Task.Header.PaybackRangeMax = 10;
    payback.Task.Header.PaybackRangeMin = 2;
    payback.Task.Header.PaybackValueCount = 3;
    payback.Task.Header.CreditRate = 12.5;
    payback.Task.InvestmentVariants = {{1500, 250.5}, {2000, 0}, {96, 0.3}};
    payback.Task.Header.VariantCount = 3;
    fixtures << payback;
    for (const TaskFixture &fx : fixtures) {
        SCOPED_TRACE(testing::Message() << "type " << fx.Task.Header.TaskType << " payback "
                                        << fx.Task.Header.PaybackVariant);
        const TaskViewModel m = taskModel(fx);
        const Workbook exported = buildTaskWorkbook(m, shell(), kComma);
        int rewritten = 0;
        const Workbook fixed = withFixedDecimals(exported, kComma, 2, &rewritten);
        EXPECT_GT(rewritten, 5);
        for (const Workbook *wb : {&exported, &fixed}) {
            TestFolder folder;
            const QString path = save(folder, *wb, taskOutputName(m, shell()));
            const auto imported = importTaskFromWorkbook(path, ctx, shell());
            ASSERT_TRUE(imported.ok()) << imported.message().toStdString();
            TaskFile back = takeImportedTask(*imported, fx.Task.Header.TaskCode, fx.Task.Header.TaskName);
            // What the workbook does not carry: the phase-state count, the
            // variation limits and payback incomes (generated or computed again
            // when the task is saved).
            TaskFile expected = fx.Task;
            if (fx.HasSupplement)
                expected.Header.SupplementCode = fx.WorkingSupplementCode; // as the saved task holds it
            back.Header.PhaseStateCount = expected.Header.PhaseStateCount;
            back.VariationLimits = expected.VariationLimits;
            back.PaybackPeriodIncomes = expected.PaybackPeriodIncomes;
            EXPECT_EQ(back.Header, expected.Header);
            EXPECT_EQ(back, expected);
        }
    }
    // The payback values the view shows with two decimals are numbers of that format.
    const Workbook wb = buildTaskWorkbook(taskModel(payback), shell(), kComma);
    QList<std::optional<CellNumber>> paybackValues;
    for (int r = 1; r <= 3; ++r)
        paybackValues << cellNumber(cell(wb, 1, r, 3), kComma);
    EXPECT_EQ(paybackValues, (QList<std::optional<CellNumber>>{CellNumber{10, 2}, CellNumber{6, 2}, CellNumber{2, 2}}));
}

namespace {

SolutionViewModel solutionOf(int type, const std::function<void(ViewFiles &)> &change = {})
{
    ViewFiles f = filesOf(makeTaskFixture(type));
    if (change)
        change(f);
    f.HasResult = true;
    f.Result.Header.Completed = 1;
    for (int v = 0; v < f.Task.Header.VariantCount; ++v) {
        f.Result.OptimizationCycles << 10;
        QList<PlanItem> plan;
        for (int k = 0; k < f.Task.Header.TypeCount; ++k)
            plan << PlanItem{k + 1, 1, type == 3 || type == 4 ? 1 : 0};
        f.Result.VariantPlans << plan;
    }
    return buildSolutionView(f, QList<bool>(f.Task.Header.VariantCount, true), shell(), kComma);
}

} // namespace

TEST(SolutionExport, SheetsTitlesAndWidths)
{
    const QString python = systemPython();
    struct Case {
        int type;
        QList<double> widths;
    } cases[] = {
        {1, {11, 12.5, 14, 15.5, 18, 13, 7, 25, 1, 1, 16, 16, 16, 26}},
        {2, {11, 12.5, 14, 15.5, 18, 13, 7, 25, 15.5, 16, 16, 16, 16, 26}},
        {7, {11, 12.5, 14, 15.5, 18, 13, 7, 25, 15.5, 1, 16, 16, 16, 26}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const SolutionViewModel m = solutionOf(c.type);
        const Workbook wb = buildSolutionWorkbook(m, shell(), kComma);
        ASSERT_EQ(wb.sheetCount(), 2);
        EXPECT_EQ(wb.validSheetNames(), (QStringList{T(650), T(785)}));
        EXPECT_EQ(wb.sheet(0).cells.size(), m.parameters.size());
        const WorkbookSheet &plan = wb.sheet(1);
        ASSERT_EQ(plan.cells.size(), m.plan.rows.size() + 1); // separator rows included
        EXPECT_EQ(plan.cells[0], solutionColumnTitles(m, shell()));
        EXPECT_EQ(plan.cells[0][0], T(517));
        EXPECT_TRUE(plan.formatAt(0, 13).bold.value_or(false) && plan.formatAt(0, 13).wrap.value_or(false));
        EXPECT_FALSE(plan.formatAt(1, 0).bold.value_or(false));
        QList<double> widths(14);
        for (const auto &[col, w] : plan.columnWidths())
            widths[col] = w;
        EXPECT_EQ(widths, c.widths);
        if (python.isEmpty())
            continue;
        TestFolder folder;
        expectFileMatchesModel(dumpWithOpenpyxl(python, save(folder, wb, solutionOutputName(m, shell()))), wb, kComma);
    }
}

// The plan's figures are numbers in the file, whatever their count of
// decimals, so a column sums in the spreadsheet; the descriptions stay texts
// even where they read as a number, and so do the indented kind cells.
TEST(SolutionExport, FiguresAreNumbersAndDescriptionsTexts)
{
    const QString python = systemPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 with openpyxl is not installed";
    const SolutionViewModel m = solutionOf(2, [](ViewFiles &f) {
        f.Database.Records[0].Description = QStringLiteral("1500,50");
        f.Database.Records[1].Description = QStringLiteral("2024");
        f.Task.Header.TaskName = QStringLiteral("96,00");
        f.Database.Header.MoneyUnit = QStringLiteral("1000");
    });
    const Workbook wb = buildSolutionWorkbook(m, shell(), kComma);
    TestFolder folder;
    const QJsonArray file = dumpWithOpenpyxl(python, save(folder, wb, solutionOutputName(m, shell())));
    expectFileMatchesModel(file, wb, kComma);
    static const QRegularExpression figure(QStringLiteral("^-?(0|[1-9][0-9]*)(,[0-9]+)?$"));
    int figures = 0, fixed = 0, descriptions = 0;
    for (const QJsonValue &v : file[1].toObject()["cells"].toArray()) {
        const QJsonArray c = v.toArray();
        const int row = c[0].toInt(), col = c[1].toInt();
        const QString text = cell(wb, 1, row, col);
        if (row == 0 || text.isEmpty())
            continue;
        if (col == 7) {
            EXPECT_FALSE(c[3].toBool()) << qPrintable(text);
            EXPECT_EQ(c[2].toString(), text);
            ++descriptions;
        } else if (figure.match(text).hasMatch()) {
            EXPECT_TRUE(c[3].toBool()) << row << "," << col << ": " << qPrintable(text);
            ++figures;
            fixed += c[8].toString() == QStringLiteral("0.00") ? 1 : 0;
        } else {
            EXPECT_FALSE(c[3].toBool()) << row << "," << col << ": " << qPrintable(text);
        }
    }
    EXPECT_GT(descriptions, 1);
    EXPECT_GT(figures, 10);
    EXPECT_GT(fixed, 0);
    // The task's name and the money unit stay texts on the parameter sheet.
    int names = 0;
    for (const QJsonValue &v : file[0].toObject()["cells"].toArray()) {
        const QJsonArray c = v.toArray();
        const QString text = cell(wb, 0, c[0].toInt(), c[1].toInt());
        if (c[1].toInt() == 1 && (text == QStringLiteral("96,00") || text == QStringLiteral("1000"))) {
            EXPECT_FALSE(c[3].toBool()) << qPrintable(text);
            ++names;
        }
    }
    EXPECT_EQ(names, 2);
}

TEST(ViewExport, AFailedWriteLeavesNoWorkbook)
{
    // The folder Export is a file: nothing can be written, and nothing is left.
    TestFolder folder;
    QDir(folder.path(QStringLiteral("Export"))).removeRecursively();
    folder.write(QStringLiteral("Export"), QByteArray("file"));
    const SolutionViewModel m = solutionOf(1);
    const Result<QString> w = writeExportWorkbook(buildSolutionWorkbook(m, shell(), kComma), folder.dir(),
                                                  solutionOutputName(m, shell()));
    EXPECT_FALSE(w.ok());
    EXPECT_EQ(folder.read(QStringLiteral("Export")), QByteArray("file"));
}

namespace {

// What a spreadsheet program kept of a workbook it saved again: per sheet its
// name, every cell's text or number with its bold, italic and wrap, the width
// of every column (ranges of equal widths spread out) and the row heights.
QJsonArray dumpResaved(const QString &python, const QString &path)
{
    static const char *script = R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
out = []
for ws in wb.worksheets:
    cells = []
    for row in ws.iter_rows():
        for c in row:
            v = c.value
            if v is None:
                continue
            cells.append([c.row - 1, c.column - 1, v if isinstance(v, (int, float)) else str(v),
                          bool(c.font.b), bool(c.font.i), bool(c.alignment.wrap_text)])
    widths = {}
    for d in ws.column_dimensions.values():
        if d.width and d.min:
            for col in range(d.min, (d.max or d.min) + 1):
                widths[str(col - 1)] = d.width
    heights = {str(k - 1): d.height for k, d in ws.row_dimensions.items() if d.height}
    out.append({"name": ws.title, "cells": cells, "widths": widths, "heights": heights})
print(json.dumps(out))
)PY";
    return QJsonDocument::fromJson(pythonOutput(python, script, {path})).array();
}

} // namespace

TEST(ViewExport, LibreOfficeReadsEveryExportAsWritten)
{
    // Every kind of export opened and saved again by LibreOffice, then read
    // by openpyxl: sheet names and order, cells, bold, italic and wrapped
    // headers, row heights and column widths, the collapsed ones included.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString python = systemPython();
    if (soffice.isEmpty() || python.isEmpty())
        GTEST_SKIP() << "LibreOffice or python3 with openpyxl is not installed";
    TestFolder folder;
    QList<std::pair<QString, Workbook>> books;
    for (int type = 1; type <= 7; ++type) {
        TaskFixture fx = makeTaskFixture(type);
        const TaskViewModel m = taskModel(fx);
        books.append({save(folder, buildTaskWorkbook(m, shell(), kComma), taskOutputName(m, shell())),
                      buildTaskWorkbook(m, shell(), kComma)});
    }
    const SolutionViewModel s = solutionOf(2);
    books.append({save(folder, buildSolutionWorkbook(s, shell(), kComma), solutionOutputName(s, shell())),
                  buildSolutionWorkbook(s, shell(), kComma)});
    const QString out = folder.path(QStringLiteral("Converted"));
    QStringList args{QStringLiteral("-env:UserInstallation=file://") + folder.path(QStringLiteral("LibreOfficeProfile")),
                     QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("xlsx"),
                     QStringLiteral("--outdir"), out};
    for (const auto &b : books)
        args << b.first;
    QProcess p;
    p.start(soffice, args);
    ASSERT_TRUE(p.waitForFinished(240000));
    for (const auto &[path, model] : books) {
        SCOPED_TRACE(path.toStdString());
        const QString converted = out + QLatin1Char('/') + QFileInfo(path).fileName();
        ASSERT_TRUE(QFileInfo::exists(converted)) << p.readAllStandardError().constData();
        const QJsonArray file = dumpResaved(python, converted);
        ASSERT_EQ(file.size(), model.sheetCount());
        const QStringList names = model.validSheetNames();
        for (int i = 0; i < model.sheetCount(); ++i) {
            SCOPED_TRACE(i);
            const WorkbookSheet &sheet = model.sheet(i);
            const QJsonObject f = file[i].toObject();
            EXPECT_EQ(f["name"].toString(), names[i]);
            int filled = 0;
            for (const QStringList &row : sheet.cells)
                for (const QString &t : row)
                    filled += t.isEmpty() ? 0 : 1;
            EXPECT_EQ(f["cells"].toArray().size(), filled);
            for (const QJsonValue &v : f["cells"].toArray()) {
                const QJsonArray c = v.toArray();
                const int r = c[0].toInt(), col = c[1].toInt();
                const QString text = sheet.cells.value(r).value(col);
                const CellFormat fmt = sheet.formatAt(r, col);
                const auto number = fmt.text.value_or(false) ? std::nullopt : cellNumber(text, kComma);
                if (number)
                    EXPECT_EQ(c[2].toDouble(), number->value) << r << "," << col;
                else
                    EXPECT_EQ(c[2].toString(), text) << r << "," << col;
                EXPECT_EQ(c[3].toBool(), fmt.bold.value_or(false)) << r << "," << col;
                EXPECT_EQ(c[4].toBool(), fmt.italic.value_or(false)) << r << "," << col;
                EXPECT_EQ(c[5].toBool(), fmt.wrap.value_or(false)) << r << "," << col;
            }
            const QJsonObject widths = f["widths"].toObject();
            for (const auto &[col, w] : sheet.columnWidths())
                EXPECT_NEAR(widths[QString::number(col)].toDouble() - 5.0 / 7, w, 0.3) << col;
            const QJsonObject heights = f["heights"].toObject();
            for (const auto &[row, h] : sheet.rowHeights())
                EXPECT_NEAR(heights[QString::number(row)].toDouble(), h, 0.5) << row;
        }
    }
}

TEST(SolutionExport, TitlesAreTheViewsTitlesWhole)
{
    for (int type = 1; type <= 7; ++type) {
        SCOPED_TRACE(type);
        const SolutionViewModel m = solutionOf(type);
        const QStringList titles = solutionColumnTitles(m, shell());
        for (int c = 0; c < kSolutionColumns; ++c)
            if (!m.plan.columns[c].collapsed) {
                EXPECT_EQ(titles[c], m.plan.columns[c].title) << c;
            }
    }
}
