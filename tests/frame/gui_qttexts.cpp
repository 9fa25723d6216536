// Qt's own texts in the shell's language: once the start-up has loaded a
// shell, the buttons of a question, the context menu of a line edit and the
// open dialog of a workbook import speak that shell's language, whatever the
// locale says; the dialog's filter is named by the shell. Each start-up in
// the process puts its own language in place of the one before.
#include "dbsi/ui/databasewizard.h"
#include "frame/ui/messages.h"
#include "frame/ui/shared.h"
#include "kit/ui/openworkbook.h"
#include "tests/support/databasewizardcontrols.h"
#include "tests/support/windowtest.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

void registerWindows();

namespace {

using namespace wizardcontrols;

// The locale a start-up sees, as the user's environment and Qt's default
// give it; the one before comes back when the test ends.
class LocaleOfTheRun {
public:
    LocaleOfTheRun() : m_default(QLocale())
    {
        for (const char *name : kNames)
            m_saved.append(qgetenv(name));
    }
    ~LocaleOfTheRun()
    {
        for (int i = 0; i < int(std::size(kNames)); ++i)
            m_saved[i].isEmpty() ? qunsetenv(kNames[i]) : qputenv(kNames[i], m_saved[i]);
        QLocale::setDefault(m_default);
    }
    void set(const char *name)
    {
        const QByteArray posix = QByteArray(name) + ".UTF-8";
        for (const char *variable : kNames)
            qputenv(variable, posix);
        qputenv("LANGUAGE", QByteArray(name).left(2));
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
    }

private:
    static constexpr const char *kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    QLocale m_default;
    QList<QByteArray> m_saved;
};

bool recordMessage(const MessageRecord &m)
{
    WindowTest::messages << m;
    return true;
}

QString withoutMarks(QString text)
{
    return text.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
}

class QtTexts : public WindowTest {
protected:
    std::unique_ptr<TestFolder> programFolder;

    // A start-up on a program folder with the one shell and mode 5 fixed.
    void startWithShell(const char *suffix)
    {
        programFolder = std::make_unique<TestFolder>();
        programFolder->addShell(QString::fromLatin1(suffix));
        programFolder->write(QStringLiteral("System/Config"), QByteArray("\n").repeated(15) + "5\n");
        appState().reset();
        if (!mainWindow) {
            registerWindows();
            mainWindow = new MainWindow;
        }
        mainWindow->start(programFolder->dir());
        messages.clear();
    }

    // The captions of the Yes and No buttons of the program's question, shown for real.
    static QStringList questionButtons(QWidget *parent)
    {
        QStringList captions;
        setMessageHook(nullptr);
        QTimer::singleShot(0, [&captions] {
            waitUntil([] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); }, 5000);
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No})
                if (QAbstractButton *button = box->button(b))
                    captions << withoutMarks(button->text());
            box->reject();
        });
        askYesNo(parent, QStringLiteral("?"));
        setMessageHook(&recordMessage);
        return captions;
    }

    // The captions of a line edit's own context menu.
    static QStringList contextMenuCaptions()
    {
        QLineEdit edit;
        edit.setText(QStringLiteral("text"));
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList captions;
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                captions << withoutMarks(action->text());
        return captions;
    }

    // The name filters and the accept button's caption of the open dialog
    // the database import shows for its workbook.
    QStringList workbookDialogTexts()
    {
        QPointer<DatabaseWizard> w = openDatabaseWizard(DatabaseWizardMode::Import);
        if (!w)
            return {QStringLiteral("no wizard: ") + lastMessage()};
        choice(w, IdentityPage::Choice::Kind, 1)->click();
        entry(w, DatabaseWizardField::Code)->setText(QStringLiteral("008"));
        entry(w, DatabaseWizardField::Name)->setText(QStringLiteral("Imported"));
        w->nextButton()->click();
        ImportPanel *panel = importPanel(w, ParametersPage::Import::Database);
        if (!panel)
            return {QStringLiteral("no import page: ") + lastMessage()};
        QStringList texts;
        QTimer::singleShot(0, [&texts] {
            waitUntil([] { return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()); }, 5000);
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            texts << dialog->nameFilters();
            for (QPushButton *button : dialog->findChildren<QPushButton *>())
                if (button->isDefault())
                    texts << withoutMarks(button->text());
            dialog->reject();
        });
        panel->sourceChoice(ImportPanel::Source::Workbook)->click();
        panel->workbookButton()->click();
        w->close();
        flush();
        return texts;
    }
};

} // namespace

// The shell's language governs Qt's texts, not the locale: the Russian shell
// under an English locale asks "Да" / "Нет", the English shell under a
// Russian one "Yes" / "No" (after a Russian start-up in the same run too), and
// the Russian shell again under a Russian locale. The workbook dialog's filter
// is the shell's own text before the masks.
TEST_F(QtTexts, QtTextsSpeakTheShellsLanguageWhateverTheLocale)
{
    const bool russianCatalogue =
        QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm"));
    struct Case {
        const char *shell, *locale;
        QStringList yesNo, someMenuCaptions;
        QString filter, openButton;
        bool russian;
    } cases[] = {
        {"rus", "en_US", {"Да", "Нет"}, {"Копировать", "Вставить", "Выделить всё"},
         "Файл электронной таблицы (*.xlsx *.ods)", "Открыть", true},
        {"eng", "ru_RU", {"Yes", "No"}, {"Copy", "Paste", "Select All"},
         "Spreadsheet file (*.xlsx *.ods)", "Open", false},
        {"rus", "ru_RU", {"Да", "Нет"}, {"Копировать", "Вставить", "Выделить всё"},
         "Файл электронной таблицы (*.xlsx *.ods)", "Открыть", true},
    };
    LocaleOfTheRun locale;
    setMessageHook(&recordMessage);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.shell) + " under " + c.locale);
        locale.set(c.locale);
        startWithShell(c.shell);
        ASSERT_EQ(appState().LanguageSuffix, QString::fromLatin1(c.shell));
        const QStringList dialog = workbookDialogTexts();
        ASSERT_EQ(dialog.size(), 2) << dialog.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(dialog[0].toStdString(), c.filter.toStdString());
        if (c.russian && !russianCatalogue)
            continue; // Qt's own Russian is not installed on this machine
        EXPECT_EQ(questionButtons(mainWindow).join(QLatin1Char('/')).toStdString(),
                  c.yesNo.join(QLatin1Char('/')).toStdString());
        const QStringList menu = contextMenuCaptions();
        for (const QString &caption : c.someMenuCaptions)
            EXPECT_TRUE(menu.contains(caption)) << caption.toStdString() << " in " << menu.join(" | ").toStdString();
        EXPECT_EQ(dialog[1].toStdString(), c.openButton.toStdString());
    }
    if (!russianCatalogue)
        GTEST_SKIP() << "Qt's Russian catalogue (qtbase_ru.qm, package qt6-translations-l10n) is not installed: "
                        "only the shell's own texts were checked";
}

// The filter of the open dialog is composed of the shell's name for such a
// file and the masks the reader takes.
TEST(WorkbookFileFilter, IsTheShellsNameBeforeTheMasks)
{
    EXPECT_EQ(workbookFileFilter(builtShell(QStringLiteral("eng"))), QStringLiteral("Spreadsheet file (*.xlsx *.ods)"));
    EXPECT_EQ(workbookFileFilter(builtShell(QStringLiteral("rus"))),
              QStringLiteral("Файл электронной таблицы (*.xlsx *.ods)"));
}
