// The language shell loader on small hand-made files and on the built shells.
#include "frame/binio.h"
#include "frame/fileio.h"
#include "frame/shelltexts.h"
#include "frame/textslot.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

namespace {

ShellTables sample()
{
    ShellTables t;
    t.title = QStringLiteral("Sample");
    t.shortTexts = {QStringLiteral("ОН"), QStringLiteral("БДИД")};
    t.longNames = {QStringLiteral("объекты недвижимости"), QStringLiteral("база данных")};
    t.texts = {QStringLiteral("zero"), QStringLiteral("один"), QString(), QStringLiteral("three")};
    t.groups = {{QStringLiteral("g0a"), QStringLiteral("g0b")}, {}, {QStringLiteral("g2a")}};
    return t;
}

// One stored text as the file holds it: int32 n, then the length byte and n bytes.
void stored(ByteWriter &w, const QByteArray &chars, int lengthByte = -1)
{
    w.int32(qint32(chars.size()));
    w.bytes(QByteArray(1, char(lengthByte < 0 ? chars.size() : lengthByte)));
    w.bytes(chars);
}

QByteArray header(int a, int b, int c)
{
    ByteWriter w;
    writeSlot(w, QStringLiteral("T"), kShellTitleChars);
    w.int32(a);
    w.int32(b);
    w.int32(c);
    return w.data();
}

} // namespace

TEST(ShellLoader, ReadsBothLayoutsBySuffix)
{
    const ShellTables t = sample();
    struct Case { bool russianFile; const char *suffix; } cases[] = {
        {true, "rus"}, {true, "Rus"}, {true, "рус"}, {true, "Рус"}, {false, "eng"}, {false, "RUS"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.suffix);
        auto r = parseLanguageShell(buildLanguageShell(t, c.russianFile), QString::fromUtf8(c.suffix));
        ASSERT_TRUE(r.ok()) << qPrintable(r.message());
        EXPECT_EQ(r->shortTexts, t.shortTexts);
        EXPECT_EQ(r->texts, t.texts);
        EXPECT_EQ(r->groups, t.groups);
        EXPECT_TRUE(r->longNames.isEmpty()); // released once loaded
        EXPECT_EQ(r->groupText(0, 1), QStringLiteral("g0b"));
        EXPECT_EQ(r->text(4), QString()); // beyond the loaded count
        EXPECT_EQ(r->text(-1), QString());
        EXPECT_EQ(r->shortText(99), QString());
        EXPECT_EQ(r->groupText(1, 0), QString()); // empty group
    }
    // A Russian file named with "RUS" is read without long names: its texts shift.
    ShellTables noGroups = t;
    noGroups.groups.clear();
    auto shifted = parseLanguageShell(buildLanguageShell(noGroups, true), QStringLiteral("RUS"));
    ASSERT_TRUE(shifted.ok()) << qPrintable(shifted.message());
    EXPECT_EQ(shifted->shortText(0), QStringLiteral("объекты недвижи")); // the long name, cut to 15
    EXPECT_EQ(shifted->shortText(1), QStringLiteral("ОН"));
    EXPECT_EQ(shifted->text(0), QStringLiteral("база данных"));
}

TEST(ShellLoader, EmptySectionsLoad)
{
    ShellTables t;
    t.title = QStringLiteral("Empty");
    t.texts = {QStringLiteral("only")};
    for (const char *suffix : {"eng", "rus"}) {
        auto r = parseLanguageShell(buildLanguageShell(t, QString::fromLatin1(suffix) == QStringLiteral("rus")),
                                    QString::fromLatin1(suffix));
        ASSERT_TRUE(r.ok()) << qPrintable(r.message());
        EXPECT_TRUE(r->shortTexts.isEmpty());
        EXPECT_TRUE(r->groups.isEmpty());
        EXPECT_EQ(r->text(0), QStringLiteral("only"));
    }
    EXPECT_TRUE(parseLanguageShell(header(0, 0, 0), QStringLiteral("eng")).ok());
}

TEST(ShellLoader, RefusesDamagedFiles)
{
    const QByteArray good = buildLanguageShell(sample(), false);
    QByteArray hugeA = header(0x7fffffff, 0, 0);
    QByteArray hugeGroup = header(0, 0, 1);
    hugeGroup += QByteArray("\xff\xff\xff\x0f", 4);
    QByteArray negativeB = header(0, -1, 0);
    ByteWriter longLength;
    longLength.bytes(header(0, 1, 0));
    longLength.int32(300); // beyond 255: no text is that long
    longLength.bytes(QByteArray(301, 'x'));

    struct Case { const char *what; QByteArray file; const char *reason; } cases[] = {
        {"shorter than the header", good.left(30), "the file is shorter than its header"},
        {"cut inside section B", good.left(good.indexOf("three") - 2), "section B is cut short"},
        {"cut inside section C", good.left(good.size() - 2), "section C is cut short"},
        {"count larger than the file", hugeA, "a count in the header does not fit the file"},
        {"group size larger than the file", hugeGroup, "a group size does not fit the file"},
        {"negative count", negativeB, "a count in the header does not fit the file"},
        {"stored length beyond any slot", longLength.data(), "section B is cut short"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto r = parseLanguageShell(c.file, QStringLiteral("eng"));
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.message(), QLatin1String(c.reason));
    }
}

TEST(ShellLoader, LengthAboveItsSlotKeepsWhatFitsAndStaysInStep)
{
    ByteWriter w;
    w.bytes(header(2, 1, 0));
    stored(w, QByteArray("ABCDEFGHIJKLMNOPQRST")); // 20 characters in a 15-character slot
    stored(w, QByteArray("next"));
    stored(w, QByteArray("text"), 200); // length byte above the stored characters
    auto r = parseLanguageShell(w.data(), QStringLiteral("eng"));
    ASSERT_TRUE(r.ok()) << qPrintable(r.message());
    EXPECT_EQ(r->shortText(0), QStringLiteral("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(r->shortText(1), QStringLiteral("next"));
    EXPECT_EQ(r->text(0).left(4), QStringLiteral("text"));
    EXPECT_LE(r->text(0).size(), 4);
}

TEST(ShellLoader, BuiltShellsCarryTheFrameTexts)
{
    struct Case { const char *suffix, *title, *caption; } cases[] = {
        {"eng", "English", "Lite version of the program \"Orvix (TARN YE 2.2)\""},
        {"rus", "Русский", "Облегченная версия программы \"Орвикс (ТАРН ЭЖ 2.2)\""},
    };
    const int aboutSizes[] = {3, 2, 2, 4, 1, 1, 2, 1};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.suffix);
        EXPECT_EQ(readShellTitle(builtShellPath(QString::fromLatin1(c.suffix))), QString::fromUtf8(c.title));
        auto r = LoadLanguageShell(builtShellPath(QString::fromLatin1(c.suffix)), QString::fromLatin1(c.suffix));
        ASSERT_TRUE(r.ok()) << qPrintable(r.message());
        EXPECT_EQ(r->text(528), QString::fromUtf8(c.caption));
        ASSERT_GE(r->groups.size(), 8);
        for (int g = 0; g < 8; ++g)
            EXPECT_GE(r->groups[g].size(), aboutSizes[g]) << "group " << g;
        for (int n : {4, 41, 72})
            EXPECT_FALSE(r->shortText(n).isEmpty()) << "short text " << n;
    }
}

// Shells made before the program added its own texts (from kFirstProgramText
// on, and the few it added below) lack them, wholly or in part: each of those
// texts, the messages of the faults the program mends among them, reads in the
// program's own wording in the shell's language (English where the program has
// none). What the shell holds stays, and so do the numbered texts it lacks.
TEST(ShellLoader, AShellWithoutTheProgramsOwnTextsReadsThemInTheProgramsWording)
{
    TestFolder folder;
    for (const char *suffix : {"eng", "rus"}) {
        SCOPED_TRACE(suffix);
        const QString lang = QString::fromLatin1(suffix);
        const Result<QByteArray> bytes = readWholeFile(builtShellPath(lang));
        ASSERT_TRUE(bytes.ok());
        const Result<ShellTables> built = parseLanguageShell(*bytes, lang);
        ASSERT_TRUE(built.ok());
        QList<int> own; // every text the program added
        for (int n = 0; n < built->texts.size(); ++n)
            if (isProgramText(n) && !built->text(n).isEmpty())
                own << n;
        ASSERT_GE(own.size(), 100);
        EXPECT_TRUE(own.contains(1450) && own.contains(1600) && own.contains(1664) && own.contains(1700));
        for (int n : {109, 535, 764, 785, 994}) // the program's own below the first
            EXPECT_TRUE(own.contains(n)) << n;

        ShellTables numberedOnly = *built; // as the shells of the numbered texts end
        numberedOnly.texts = built->texts.mid(0, kFirstProgramText);
        for (int n : own)
            if (n < kFirstProgramText)
                numberedOnly.texts[n].clear();
        ShellTables older = *built; // made before the texts from 1450 on
        older.texts = built->texts.mid(0, 1450);
        older.texts[1301] = QStringLiteral("The shell's own words");
        ShellTables emptied = *built; // every slot there, the program's own ones left empty
        for (int n : own)
            emptied.texts[n].clear();
        ShellTables short300 = *built; // even the numbered texts end early
        short300.texts = built->texts.mid(0, 300);
        const struct {
            const char *name;
            ShellTables shell;
        } shells[] = {{"numbered only", numberedOnly}, {"older", older}, {"emptied", emptied}, {"300 texts", short300}};
        for (const auto &s : shells) {
            SCOPED_TRACE(s.name);
            const QString file = QStringLiteral("Shell (YE 2.2).") + lang;
            folder.write(file, buildLanguageShell(s.shell, isRussianShellSuffix(lang)));
            const Result<ShellTables> loaded = LoadLanguageShell(folder.path(file), lang);
            ASSERT_TRUE(loaded.ok()) << loaded.message().toStdString();
            for (int n : own)
                EXPECT_EQ(loaded->text(n), s.shell.text(n).isEmpty() ? built->text(n) : s.shell.text(n)) << n;
            for (int n = 0; n < kFirstProgramText; ++n)
                if (!isProgramText(n)) {
                    EXPECT_EQ(loaded->text(n), s.shell.text(n)) << n;
                }
        }
    }
    // A language the program has no wording in takes the English one.
    const Result<ShellTables> english = LoadLanguageShell(builtShellPath(QStringLiteral("eng")), QStringLiteral("eng"));
    ASSERT_TRUE(english.ok());
    ShellTables other;
    other.texts = QStringList(400, QStringLiteral("слово"));
    folder.write(QStringLiteral("Shell (YE 2.2).ukr"), buildLanguageShell(other, false));
    const Result<ShellTables> ukr = LoadLanguageShell(folder.path(QStringLiteral("Shell (YE 2.2).ukr")), QStringLiteral("ukr"));
    ASSERT_TRUE(ukr.ok());
    EXPECT_EQ(ukr->text(1600), english->text(1600));
    EXPECT_EQ(ukr->text(394), QStringLiteral("слово"));
    EXPECT_TRUE(ukr->text(500).isEmpty()); // a numbered text the shell lacks
}
