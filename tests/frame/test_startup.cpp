// The start-up in a temporary program folder, driving a recording stand-in
// for the windows.
#include "frame/appstate.h"
#include "frame/localization.h"
#include "frame/startup.h"
#include "frame/textslot.h"
#include "tests/support/testfolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Records each start-up call to the windows as a named event, in call order, and keeps warnings
// and errors apart, so a test can compare the exact sequence runStartup drives.
struct FakeUi : StartupUi {
    QStringList events, warnings, errors;
    void warning(const QString &t) override { warnings << t; }
    void error(const QString &t) override { errors << t; }
    void clearCaptions() override { events << QStringLiteral("clear"); }
    void applyShellCaptions() override { events << QStringLiteral("captions"); }
    void openLanguageWindow() override { events << QStringLiteral("language"); }
    void openModeWindow() override { events << QStringLiteral("mode window"); }
    void applyFixedMode() override { events << QStringLiteral("fixed mode"); }
    void terminate() override { events << QStringLiteral("terminate"); }
};

// Fifteen empty lines come before the code, so the mode code sits on the sixteenth line of Config;
// the cases below show runStartup taking the mode from there.
QByteArray configWithMode(const char *code)
{
    return QByteArray("\n").repeated(15) + code + "\n";
}

// The path of the English shell inside the program folder, where addShell puts it; the tests read,
// cut or remove the file through this path.
const QString kEngShell = QStringLiteral("Shells/Shell (YE 2.2).eng");

} // namespace

TEST(Startup, NoShellEndsTheProgram)
{
    TestFolder f;
    // Neither entry counts as a shell: the first name is one character short of the mask, and the
    // second matching name is a folder. So the start-up clears, warns once and terminates.
    f.write(QStringLiteral("Shells/Shell (YE 2.2).e"), "not a match"); // one character short of the mask
    f.write(QStringLiteral("Shells/Shell (YE 2.2).abc/x"), "a folder is no shell");
    AppState s;
    FakeUi ui;
    EXPECT_EQ(runStartup(s, ui, f.dir()), StartupEnd::Terminated);
    EXPECT_EQ(ui.events, (QStringList{QStringLiteral("clear"), QStringLiteral("terminate")}));
    EXPECT_EQ(ui.warnings, QStringList{noShellsMessage()});
    EXPECT_FALSE(s.StartupFinished);
    EXPECT_FALSE(f.exists(kTaskProtocolPath));
}

// A program that cannot convert its texts to Windows-1251 and back says so
// and ends before it reads anything: no shell, no protocol, no file written.
TEST(Startup, NoCodePageConverterEndsTheProgram)
{
    TestFolder f;
    f.addShell(QStringLiteral("eng"));
    f.write(QStringLiteral("System/Config"), configWithMode("4.2.1"));
    {
        // The converter set here lasts only until the closing brace, so the second run below, in
        // the same folder, uses the usual converter.
        const cp1251::ConverterForTesting missing("NO-SUCH-CODE-PAGE");
        AppState s;
        FakeUi ui;
        EXPECT_EQ(runStartup(s, ui, f.dir()), StartupEnd::Terminated);
        EXPECT_EQ(ui.events, (QStringList{QStringLiteral("clear"), QStringLiteral("terminate")}));
        EXPECT_EQ(ui.warnings, QStringList{QStringLiteral(
                                   "The system cannot convert texts to the code page Windows-1251, in which the program "
                                   "keeps its files, and back. In this regard, there will an emergency exit from the "
                                   "program.")});
        EXPECT_TRUE(ui.errors.isEmpty());
        EXPECT_FALSE(s.StartupFinished);
        EXPECT_EQ(s.LocalizationMode, 0);
        EXPECT_TRUE(s.Shell.texts.isEmpty());
        EXPECT_FALSE(f.exists(kTaskProtocolPath));
    }
    // The same folder with the converter: the start-up goes on.
    AppState s;
    FakeUi ui;
    EXPECT_EQ(runStartup(s, ui, f.dir()), StartupEnd::Completed);
    // The Config code "4.2.1" gives localization mode 9, as in the one-shell cases below.
    EXPECT_EQ(s.LocalizationMode, 9);
    EXPECT_TRUE(f.exists(kTaskProtocolPath));
}

TEST(Startup, OneShellWithAndWithoutAConfigMode)
{
    // A null config writes no Config file. The code "4.2" is not taken as a mode, so the mode
    // window opens with mode 0, just as with no Config; "4.2.1" applies the fixed mode 9.
    struct Case { const char *config; QStringList events; int mode; const char *code; } cases[] = {
        {nullptr, {"clear", "captions", "mode window"}, 0, ""},
        {"4.2.1", {"clear", "captions", "fixed mode"}, 9, "4.2.1"},
        {"4.2", {"clear", "captions", "mode window"}, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.config ? c.config : "no Config");
        TestFolder f;
        f.addShell(QStringLiteral("eng"));
        if (c.config)
            f.write(QStringLiteral("System/Config"), configWithMode(c.config));
        AppState s;
        FakeUi ui;
        EXPECT_EQ(runStartup(s, ui, f.dir()), StartupEnd::Completed);
        EXPECT_EQ(ui.events, c.events);
        EXPECT_EQ(s.ProgramDir, f.dir());
        EXPECT_EQ(s.ShellFileName, QStringLiteral("Shell (YE 2.2).eng"));
        EXPECT_EQ(s.LanguageSuffix, QStringLiteral("eng"));
        EXPECT_EQ(s.text(528), QStringLiteral("Lite version of the program \"Orvix (TARN YE 2.2)\""));
        // The only warning is shell text 395 with "..." appended, given because the folder had no
        // protocol and one was created.
        EXPECT_EQ(ui.warnings, QStringList{s.text(395) + QStringLiteral("...")}); // protocol created
        EXPECT_TRUE(f.exists(kTaskProtocolPath));
        EXPECT_FALSE(s.DecimalSeparator.isNull());
        EXPECT_TRUE(s.StartupFinished);
        EXPECT_EQ(s.LocalizationMode, c.mode);
        EXPECT_EQ(s.ModeCode, QString::fromLatin1(c.code));
        // ModeText is only checked when a fixed mode was applied.
        if (c.mode) {
            EXPECT_EQ(s.ModeText, s.text(934));
        }
    }
}

TEST(Startup, ForeignProtocolIsKeptAsideAndTheStartupGoesOn)
{
    TestFolder f;
    f.addShell(QStringLiteral("eng"));
    f.write(QStringLiteral("System/Config"), configWithMode("5"));
    // Forty bytes of 'z' are not a protocol. The start-up keeps them, byte for byte, under the
    // ".bak" name, warns once with text 642 followed by " !!!", and still completes.
    f.write(kTaskProtocolPath, QByteArray(40, 'z'));
    AppState s;
    FakeUi ui;
    EXPECT_EQ(runStartup(s, ui, f.dir()), StartupEnd::Completed);
    EXPECT_EQ(ui.events.last(), QStringLiteral("fixed mode"));
    EXPECT_EQ(s.ModeCode, QStringLiteral("5"));
    ASSERT_EQ(ui.warnings.size(), 1);
    EXPECT_TRUE(ui.warnings[0].startsWith(s.text(642) + QStringLiteral(" !!!")));
    EXPECT_EQ(f.read(kTaskProtocolPath + QStringLiteral(".bak")), QByteArray(40, 'z'));
    EXPECT_TRUE(s.StartupFinished);
}

TEST(Startup, DamagedSingleShellEndsTheProgramUnsaved)
{
    TestFolder f;
    f.addShell(QStringLiteral("eng"));
    QByteArray shell = f.read(kEngShell);
    // The shell is cut to half its size, so it no longer parses. With no other shell to fall back
    // on, the warning names the file and the program ends before any protocol is written.
    f.write(kEngShell, shell.left(shell.size() / 2));
    AppState s;
    FakeUi ui;
    EXPECT_EQ(runStartup(s, ui, f.dir()), StartupEnd::Terminated);
    EXPECT_EQ(ui.events.last(), QStringLiteral("terminate"));
    ASSERT_EQ(ui.warnings.size(), 1);
    EXPECT_TRUE(ui.warnings[0].contains(QStringLiteral("Shell (YE 2.2).eng")));
    EXPECT_FALSE(s.StartupFinished);
    EXPECT_FALSE(f.exists(kTaskProtocolPath));
}

TEST(Startup, TwoShellsWaitForTheLanguageWindow)
{
    TestFolder f;
    f.addShell(QStringLiteral("eng"));
    f.addShell(QStringLiteral("rus"));
    AppState s;
    FakeUi ui;
    // With two shells, nothing is loaded until a language is chosen, so the shell texts stay empty
    // and the start-up is not finished.
    EXPECT_EQ(runStartup(s, ui, f.dir()), StartupEnd::WaitingForLanguage);
    EXPECT_EQ(ui.events, (QStringList{QStringLiteral("clear"), QStringLiteral("language")}));
    EXPECT_TRUE(s.Shell.texts.isEmpty());
    EXPECT_FALSE(s.StartupFinished);

    const QList<ShellEntry> entries = listShellFiles(f.dir());
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].title, QStringLiteral("English"));
    EXPECT_EQ(entries[1].title, QStringLiteral("Русский"));
    EXPECT_EQ(chooseLanguage(s, ui, entries[1]), StartupEnd::Completed);
    EXPECT_EQ(s.LanguageSuffix, QStringLiteral("rus"));
    EXPECT_EQ(s.ShellFileName, QStringLiteral("Shell (YE 2.2).rus"));
    EXPECT_EQ(s.text(87), QStringLiteral("Ввод"));
    // Short text 4 is "БДОН" only because the long names in the Russian layout were skipped on
    // loading.
    EXPECT_EQ(s.shortText(4), QStringLiteral("БДОН")); // long names were skipped
    EXPECT_TRUE(s.StartupFinished);
    EXPECT_EQ(ui.events.last(), QStringLiteral("mode window"));
}

TEST(Startup, EachLanguageEntryLoadsItsOwnFile)
{
    TestFolder f;
    ShellTables a, b;
    a.title = QStringLiteral("English (UK)");
    a.texts = {QStringLiteral("first file")};
    b.title = QStringLiteral("English (US)");
    b.texts = {QStringLiteral("second file")};
    // The suffixes "enu" and "ENX" differ from each other and from "eng". Each entry must load its
    // own file, and its suffix is kept in the case it is written in.
    f.write(QStringLiteral("Shells/Shell (YE 2.2).enu"), buildLanguageShell(a, false));
    f.write(QStringLiteral("Shells/Shell (YE 2.2).ENX"), buildLanguageShell(b, false));
    const QList<ShellEntry> entries = listShellFiles(f.dir());
    ASSERT_EQ(entries.size(), 2);
    for (int i : {0, 1}) {
        AppState s;
        s.ProgramDir = f.dir();
        FakeUi ui;
        EXPECT_EQ(chooseLanguage(s, ui, entries[i]), StartupEnd::Completed);
        // Which entry comes first is not assumed; the title tells which file the entry points to.
        const bool uk = entries[i].title == a.title;
        EXPECT_EQ(s.text(0), uk ? QStringLiteral("first file") : QStringLiteral("second file"));
        EXPECT_EQ(s.LanguageSuffix, uk ? QStringLiteral("enu") : QStringLiteral("ENX"));
    }
}

TEST(Startup, ChosenShellGoneEndsTheProgram)
{
    TestFolder f;
    f.addShell(QStringLiteral("eng"));
    f.addShell(QStringLiteral("rus"));
    // The entries are listed before the English file is removed, so the chosen entry points to a
    // file that is gone. Choosing it warns with the missing-shell message and terminates without a
    // clear.
    const QList<ShellEntry> entries = listShellFiles(f.dir());
    QFile::remove(f.path(kEngShell));
    AppState s;
    s.ProgramDir = f.dir();
    FakeUi ui;
    EXPECT_EQ(chooseLanguage(s, ui, entries[0]), StartupEnd::Terminated);
    EXPECT_EQ(ui.warnings, QStringList{missingShellMessage(QStringLiteral("Shell (YE 2.2).eng"))});
    EXPECT_EQ(ui.events, QStringList{QStringLiteral("terminate")});
    EXPECT_FALSE(s.StartupFinished);
}
