// The record page's grid shows stored money values whole.
#include "dbsi/dbsinames.h"
#include "frame/ui/shared.h"
#include "tests/support/databasewizardcontrols.h"
#include "tests/support/dbsifixtures.h"
#include "tests/support/windowtest.h"

#include <QFontMetrics>
#include <QPointer>
#include <QPushButton>

using RecordGridTest = WindowTest;

// Stores long money values in a database file, opens it for viewing and measures the drawn text
// against the column widths.
TEST_F(RecordGridTest, LongCostsShowWholeInTheirColumn)
{
    loadShell("eng");
    appState().LocalizationMode = 12;
    DbsiDatabase db = dbsifix::database(1, 3, 1, 12, QStringLiteral("001"));
    db.Records[0].Cost = 1234567.891;
    db.Records[1].Income = 9876543.21;
    dbsifix::writeDatabase(folder.dir(), QStringLiteral("eng"), db);
    QPointer<DatabaseWizard> w =
        openDatabaseWizard(DatabaseWizardMode::View, dbsiFileStem(folder.dir(), dbsiCipher(db.Header), QStringLiteral("eng")));
    // Two Next clicks from step 1 reach step 3.
    for (int i = 0; i < 2; ++i)
        w->nextButton()->click();
    ASSERT_EQ(w->currentStep(), 3) << lastMessage().toStdString();
    WizardGrid *grid = wizardcontrols::shownGrid(w);
    ASSERT_NE(grid, nullptr);
    // Metrics come from the grid's own font so the measured widths match what the grid draws.
    const QFontMetrics fm(grid->font());
    const RecordGridColumns c = recordGridColumns(1);
    for (int col : {c.cost, c.income})
        for (int r = 0; r < 3; ++r) {
            const QString text = grid->grid()->cell(r, col);
            // Strictly less than the column width, so the text leaves at least one pixel spare.
            EXPECT_LT(fm.horizontalAdvance(text), grid->columnWidth(col)) << text.toStdString();
        }
    // The seven leading digits must show unbroken, so neither a group separator nor an exponent
    // form passes.
    EXPECT_TRUE(grid->grid()->cell(0, c.cost).startsWith(QStringLiteral("1234567")));
}
