// The supplement of a lot-sale task, read on the database page against the
// record layout of the chosen database.
#include "task/tasksupplement.h"
#include "tests/support/taskfixtures.h"
#include "tests/task/wizardshell.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Built once and shared by every parse in this file; the refusal text below is compared whole
// against the text this shell gives.
const ShellTables kShell = numberedShell();

TEST(TaskSupplement, ReadAgainstTheDatabaseLayout)
{
    const TaskFixture f = makeTaskFixture(4);
    // The image is written from the fixture's own supplement and database, so the first parse must
    // accept it; each row below then makes a copy of the database disagree with that same image.
    const QByteArray image = buildDbsiSupplementFile(f.Supplement, revenueVariantCounts(f.Database));

    // The parse takes the database by modifiable reference, so a copy goes in and the fixture
    // stays the base for every row.
    DbsiDatabase db = f.Database;
    const auto read = parseTaskSupplement(image, QStringLiteral("40_004_01#_eng.dat"), db, kShell);
    ASSERT_TRUE(read.ok()) << read.message().toStdString();
    EXPECT_EQ(read->SaleTimePoints, f.Supplement.SaleTimePoints);
    EXPECT_EQ(db.RevenueVariants[0][1].PointCount, 3);

    struct Row {
        const char *name;
        std::function<void(DbsiDatabase &)> change;
    } rows[] = {
        // The database got a revenue variant after the supplement was written.
        {"another layout", [](DbsiDatabase &d) {
             d.RevenueVariants[1].append({500, 0});
             d.Type4Records[1].RevenueVariantCount = 2;
         }},
        {"a record fewer", [](DbsiDatabase &d) { d.RevenueVariants.removeLast(); d.Type4Records.removeLast(); }},
        {"another database", [](DbsiDatabase &d) { d.Header.Code = QStringLiteral("009"); }},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        DbsiDatabase other = f.Database;
        r.change(other);
        // Kept to show that a refused parse leaves the database exactly as it was handed in.
        const DbsiDatabase before = other;
        const auto refused = parseTaskSupplement(image, QStringLiteral("40_004_01#_eng.dat"), other, kShell);
        ASSERT_FALSE(refused.ok());
        // All three mismatches give one and the same message, naming the supplement file in
        // quotes.
        EXPECT_EQ(refused.message(), QStringLiteral("T249 \"40_004_01#_eng.dat\" T1156."));
        EXPECT_EQ(other, before);
    }
}

} // namespace
