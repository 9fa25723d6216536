// A database correction under saved tasks: before it writes, the wizard asks
// when the save would move the records saved tasks chose (solved or not),
// naming them, with No as the default answer; No and Escape leave the file as
// it was and the wizard on its page, Yes saves. A correction that moves no
// chosen record saves without a question.
#include "dbsi/correctedrecords.h"
#include "dbsi/dbsifile.h"
#include "dbsi/dbsinames.h"
#include "dbsi/ui/databasewizard.h"
#include "frame/ui/shared.h"
#include "tests/support/databasewizardcontrols.h"
#include "tests/support/taskfixtures.h"
#include "tests/support/windowtest.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class CorrectionUnderTasks : public WindowTest {
protected:
    QString cipher;
    QString suffix;
    QString stem;

    void asksAndOnlyYesSaves(const char *shell, const char *question);
    void asksNamingOneTask(const char *shell, const char *question);

    // The solved fixture tasks (FIXT02 chose records 1 and 2 of its type-2
    // database, both of the normal kind) and, unless told otherwise, an
    // unsolved task on the same database, then the correction of that
    // database open.
    QPointer<DatabaseWizard> correctUnderTasks(const char *shell, bool withUnsolved = true)
    {
        if (!startOnSolvedTasks(shell))
            return nullptr;
        TaskFixture unsolved = makeTaskFixture(2);
        unsolved.Task.Header.TaskCode = QStringLiteral("UNSV02");
        const QString error = withUnsolved ? saveTaskFixture(folder, unsolved, appState().TaskProtocol,
                                                             QString::fromLatin1(shell))
                                           : QString();
        if (!error.isEmpty()) {
            ADD_FAILURE() << error.toStdString();
            return nullptr;
        }
        cipher = unsolved.Task.Header.DbsiCipher;
        suffix = QString::fromLatin1(shell);
        stem = dbsiFileStem(folder.dir(), cipher, suffix);
        return openDatabaseWizard(DatabaseWizardMode::Correct, stem);
    }
    QByteArray stored() const { return folder.read(QStringLiteral("Dbsi/") + dbsiFileName(cipher, suffix)); }

    // From the identity to the summary, with the kind counts given; a new row
    // of a kind gets a description, figures and the kind's parameters.
    void toSummary(DatabaseWizard *w, const QStringList &counts)
    {
        using namespace wizardcontrols;
        w->nextButton()->click(); // identity
        w->nextButton()->click(); // parameters
        ASSERT_EQ(w->session().page(), WizardPage::KindCounts) << lastMessage().toStdString();
        for (int k = 1; k <= 5; ++k)
            entry(w, DatabaseWizardField::KindCount, k)->setText(counts[k - 1]);
        w->nextButton()->click();
        while (w->session().page() == WizardPage::KindGrid) {
            const int kind = w->session().flow.currentKind;
            WizardGridModel *grid = shownGrid(w)->grid();
            const QStringList values = kind == 1 ? QStringList{"Plot", "100", "1", "150"}
                                                 : QStringList{"Field", "200", "2", "250", "10"};
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->cell(r, 1).isEmpty())
                    for (int c = 0; c < values.size(); ++c)
                        grid->setCell(r, c + 1, values[c]);
            w->nextButton()->click();
            ASSERT_TRUE(messages.isEmpty()) << lastMessage().toStdString();
        }
        ASSERT_EQ(w->session().page(), WizardPage::KindSummary);
        w->nextButton()->click();
        ASSERT_EQ(w->session().page(), WizardPage::Summary);
    }
};

} // namespace

// A row more of the fixed kind, before the normal records the tasks chose:
// the question names the solved and the unsolved task; No keeps the file and
// the page, Yes saves the three records.
TEST_F(CorrectionUnderTasks, AKindBeforeTheirRecordsAsksAndOnlyYesSaves)
{
    asksAndOnlyYesSaves("eng", "Saved tasks choose sources of this database by their numbers: FIXT02, UNSV02.\n"
                               "After this correction the records these tasks chose would be other sources of the "
                               "database. Save the correction all the same?");
}

TEST_F(CorrectionUnderTasks, AKindBeforeTheirRecordsAsksInTheRussianShell)
{
    asksAndOnlyYesSaves("rus", "Сохранённые задачи выбирают источники этой базы данных по их номерам: FIXT02, UNSV02.\n"
                               "После этой корректировки выбранными в этих задачах записями станут другие источники "
                               "базы данных. Всё равно сохранить корректировку?");
}

void CorrectionUnderTasks::asksAndOnlyYesSaves(const char *shell, const char *question)
{
    QPointer<DatabaseWizard> w = correctUnderTasks(shell);
    ASSERT_TRUE(w);
    ASSERT_EQ(appState().TaskProtocol.records().value(0).Status, TaskSolved);
    const QByteArray before = stored();
    toSummary(w, {"1", "2", "0", "0", "0"});
    answerYes = false;
    w->nextButton()->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageRecord::Confirmation);
    EXPECT_EQ(messages[0].byDefault, DefaultAnswer::No);
    EXPECT_EQ(messages[0].text, renumberingQuestion(appState().Shell, {"FIXT02", "UNSV02"}));
    EXPECT_EQ(messages[0].text, QString::fromUtf8(question));
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("FIXT02, UNSV02")));
    EXPECT_FALSE(appState().Shell.text(kTextRenumberedTasks).isEmpty());
    EXPECT_FALSE(appState().Shell.text(kTextRenumberedQuestion).isEmpty());
    EXPECT_EQ(stored(), before);
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(w->session().page(), WizardPage::Summary);

    answerYes = true;
    w->nextButton()->click();
    flush();
    EXPECT_FALSE(w);
    const Result<DbsiDatabase> db = ReadDbsiFile(stem, appState().Shell);
    ASSERT_TRUE(db.ok()) << db.message().toStdString();
    ASSERT_EQ(db->Records.size(), 3);
    EXPECT_EQ(db->Records[0].Description, QStringLiteral("Plot"));
    EXPECT_EQ(db->Distributions[0].Kind, 1);
}

// One task under the correction: the question names it in the singular.
TEST_F(CorrectionUnderTasks, OneTaskIsNamedInTheSingular)
{
    asksNamingOneTask("eng", "A saved task chooses sources of this database by their numbers: FIXT02.\n"
                             "After this correction the records this task chose would be other sources of the "
                             "database. Save the correction all the same?");
}

TEST_F(CorrectionUnderTasks, OneTaskIsNamedInTheSingularInTheRussianShell)
{
    asksNamingOneTask("rus", "Сохранённая задача выбирает источники этой базы данных по их номерам: FIXT02.\n"
                             "После этой корректировки выбранными в этой задаче записями станут другие источники "
                             "базы данных. Всё равно сохранить корректировку?");
}

void CorrectionUnderTasks::asksNamingOneTask(const char *shell, const char *question)
{
    QPointer<DatabaseWizard> w = correctUnderTasks(shell, false);
    ASSERT_TRUE(w);
    const QByteArray before = stored();
    toSummary(w, {"1", "2", "0", "0", "0"});
    answerYes = false;
    w->nextButton()->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageRecord::Confirmation);
    EXPECT_EQ(messages[0].byDefault, DefaultAnswer::No);
    EXPECT_EQ(messages[0].text, QString::fromUtf8(question));
    EXPECT_EQ(stored(), before);
}

// A row more after the last one the tasks chose: saved without a question.
TEST_F(CorrectionUnderTasks, ARowAfterTheirRecordsSavesWithoutAsking)
{
    QPointer<DatabaseWizard> w = correctUnderTasks("eng");
    ASSERT_TRUE(w);
    toSummary(w, {"0", "3", "0", "0", "0"});
    w->nextButton()->click();
    flush();
    EXPECT_TRUE(messages.isEmpty()) << lastMessage().toStdString();
    EXPECT_FALSE(w);
    const Result<DbsiDatabase> db = ReadDbsiFile(stem, appState().Shell);
    ASSERT_TRUE(db.ok()) << db.message().toStdString();
    EXPECT_EQ(db->Records.size(), 3);
}

// The question shown for real: No is its default answer, and Escape answers
// No too; a question without a default answer takes Yes at Enter as before.
TEST_F(CorrectionUnderTasks, TheQuestionAnswersNoAtEnterAndAtEscape)
{
    useStandInMain();
    setMessageHook(nullptr);
    struct Case {
        DefaultAnswer byDefault;
        Qt::Key key;
        bool yes;
    } cases[] = {{DefaultAnswer::No, Qt::Key_Return, false},
                 {DefaultAnswer::No, Qt::Key_Escape, false},
                 {DefaultAnswer::Yes, Qt::Key_Return, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.key));
        bool answered = false;
        QTimer::singleShot(0, [&answered, &c] {
            answered = waitUntil([] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); }, 5000);
            if (answered)
                QTest::keyClick(QApplication::activeModalWidget(), c.key);
        });
        EXPECT_EQ(askYesNo(standInMain.get(), QStringLiteral("Save?"), c.byDefault), c.yes);
        EXPECT_TRUE(answered);
    }
}
