// The database picker: correction through the wizard, deletion with its supplements.
#include "dbsi/dbsifile.h"
#include "dbsi/dbsinames.h"
#include "dbsi/ui/databasepicker.h"
#include "dbsi/ui/databasewizard.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "frame/ui/windowregistry.h"
#include "tests/support/windowtest.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Each test starts in the English shell, with one database written under both language names and a
// catalog holding only that entry.
struct Picker : WindowTest {
    void SetUp() override
    {
        WindowTest::SetUp();
        loadShell("eng");
        AppState &st = appState();
        st.LocalizationMode = 12;
        DbsiDatabase db;
        db.Header = {12, 1, 0, "005", "Houses", 1, 0, 0, 0, "rub.", "", 1, 1.5, "01.01.2026"};
        db.Records = {DbsiRecord{"House", 10, 20, 0, {}, 0}};
        // The same bytes go under the eng and rus names, so a deletion can be seen to remove only
        // one language's file.
        folder.write("Dbsi/10_005_dbsi_eng.dat", buildDbsiFile(db));
        folder.write("Dbsi/10_005_dbsi_rus.dat", buildDbsiFile(db));
        st.DbsiList.replace({{"10_005", "Houses"}});
    }
};

// Builds a picker over the app state's catalog and saved tasks and shows it; tests hold the result
// in a QPointer to see when it is deleted.
DatabasePicker *openPicker(DatabasePickerPurpose purpose)
{
    auto *p = new DatabasePicker(appState(), appState().DbsiList, WindowTest::savedTasks(), purpose);
    presentWindow(p);
    return p;
}

} // namespace

TEST_F(Picker, DeletionAsksAndKeepsOtherLanguages)
{
    QPointer<DatabasePicker> p = openPicker(DatabasePickerPurpose::Delete);
    EXPECT_EQ(p->databaseList()->item(0)->text(), "[10_005] Houses");
    // The first round answers the question No: the picker still goes away, but the file stays.
    answerYes = false;
    p->okButton()->click();
    // Runs the pending deleteLater calls so that the QPointer can empty.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(p);
    EXPECT_TRUE(folder.exists("Dbsi/10_005_dbsi_eng.dat"));
    // The second round answers Yes: the eng file goes and the rus file is kept.
    answerYes = true;
    p = openPicker(DatabasePickerPurpose::Delete);
    p->okButton()->click();
    EXPECT_FALSE(folder.exists("Dbsi/10_005_dbsi_eng.dat"));
    EXPECT_TRUE(folder.exists("Dbsi/10_005_dbsi_rus.dat"));
    // One question per round makes two messages, and the second is the confirmation.
    ASSERT_EQ(messages.size(), 2); // two questions, no error
    EXPECT_EQ(messages[1].kind, MessageRecord::Confirmation);
}

TEST_F(Picker, CorrectionOpensTheWizardAndItsCancelClosesBoth)
{
    QPointer<DatabasePicker> p = openPicker(DatabasePickerPurpose::Correct);
    // OK hides the picker and opens the wizard as a top-level window.
    p->okButton()->click();
    EXPECT_FALSE(p->isVisible());
    QPointer<DatabaseWizard> wz = topLevel<DatabaseWizard>();
    ASSERT_NE(wz, nullptr);
    // Closing the wizard must delete the picker as well.
    wz->closeButton()->click();
    flush();
    EXPECT_FALSE(wz);
    EXPECT_FALSE(p);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Picker, ExportWritesTheWorkbookAndCloses)
{
    QPointer<DatabasePicker> p = openPicker(DatabasePickerPurpose::Export);
    // Export writes an .xlsx into the folder's Export directory and raises no message.
    p->okButton()->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(p);
    EXPECT_TRUE(messages.isEmpty()) << (messages.isEmpty() ? "" : messages[0].text.toStdString());
    EXPECT_FALSE(QDir(folder.path("Export")).entryList({"*.xlsx"}).isEmpty());
}

TEST_F(Picker, ListsTheCatalogAgainWhenItChanges)
{
    QPointer<DatabasePicker> p = openPicker(DatabasePickerPurpose::View);
    QListWidget *list = p->databaseList();
    QPushButton *ok = p->okButton();
    // The count is read straight after add, with no flush, so the list must refill at once.
    appState().DbsiList.add({"21_006", "Shares"});
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "[21_006] Shares");
    appState().DbsiList.replace({});
    EXPECT_EQ(list->count(), 0);
    // An empty catalog leaves nothing to pick, so OK must be disabled.
    EXPECT_FALSE(ok->isEnabled());
    p->close();
}
