#include "frame/binio.h"
#include "frame/fileio.h"
#include "frame/oledate.h"
#include "frame/paths.h"
#include "frame/storabletext.h"
#include "frame/textslot.h"
#include "tests/support/testfolder.h"
#include "tests/support/unstorabletexts.h"

#include <gtest/gtest.h>

TEST(BinaryFields, LittleEndianRoundTripAndOverrun)
{
    ByteWriter w;
    w.int32(-2);
    w.real(1.5);
    const QByteArray b = w.data();
    ASSERT_EQ(b.size(), 12);
    EXPECT_EQ(uchar(b[0]), 0xFE);
    EXPECT_EQ(uchar(b[3]), 0xFF);
    EXPECT_EQ(uchar(b[11]), 0x3F); // 1.5 = 0x3FF8000000000000
    ByteReader r(b);
    EXPECT_EQ(r.int32(), -2);
    EXPECT_EQ(r.real(), 1.5);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.int32(), 0); // past the end: zero, and the reader knows
    EXPECT_FALSE(r.ok());
    ByteReader cut(b.left(6));
    cut.int32();
    EXPECT_EQ(cut.real(), 0.0);
    EXPECT_FALSE(cut.ok());
    EXPECT_EQ(cut.pos(), 6);
}

TEST(TextSlots, Windows1251AndPadding)
{
    const QString ru = QStringLiteral("Русский ёЁ №");
    EXPECT_EQ(cp1251::decode(cp1251::encode(ru)), ru);
    // Plain ASCII first, then the bytes above it: each read as its character.
    EXPECT_EQ(cp1251::decode(QByteArray("ab 1\xD0" "c\x88\xB9")), QStringLiteral("ab 1Рc€№"));
    EXPECT_EQ(uchar(cp1251::encode(QStringLiteral("Р"))[0]), 0xD0);
    EXPECT_EQ(cp1251::encode(QStringLiteral("€")), QByteArray("\x88"));
    // A character the code page lacks gets no byte, not even '?'.
    EXPECT_EQ(cp1251::encode(QStringLiteral("a中b")), QByteArray("ab"));
    EXPECT_FALSE(cp1251::representable(QStringLiteral("中")));
    // The one byte the code page leaves undefined reads as a character that
    // the slot keeps: a text read from a file saves again as it was.
    const QString undefined = cp1251::decode(QByteArray("a\x98" "b"));
    EXPECT_EQ(undefined, QString::fromUtf16(u"a\u0098b"));
    EXPECT_TRUE(cp1251::representable(undefined));
    EXPECT_EQ(cp1251::encode(undefined), QByteArray("a\x98" "b"));

    const QByteArray img = slotImage(QStringLiteral("abcdef"), 4);
    EXPECT_EQ(img, QByteArray("\x04" "abcd", 5));
    EXPECT_EQ(slotImage(QStringLiteral("ab"), 4), QByteArray("\x02" "ab\0\0", 5));
    // A length byte above the slot reads as the slot's length.
    EXPECT_EQ(slotText(QByteArray("\x09" "abcd", 5), 4), QStringLiteral("abcd"));
    // A slot cut short by the end of the data reads as far as it goes.
    EXPECT_EQ(slotText(QByteArray("\x04" "ab", 3), 4), QStringLiteral("ab"));
    ByteReader r(QByteArray("\x03" "xyz\x7f" "q", 6));
    EXPECT_EQ(readSlot(r, 4), QStringLiteral("xyz")); // byte after the text is ignored
    EXPECT_EQ(r.pos(), 5);
}

// The one check of the texts taken for a slot: a text the slot keeps whole
// passes and comes back whole; any other (half an emoji too, as a slot's cut
// may leave it) is refused with shell text 1452, naming the field and cell.
TEST(TextSlots, OnlyTextsASlotKeepsWholeAreStorable)
{
    enum class Field { Name, Grid };
    ShellTables shell;
    shell.texts = QStringList(1453);
    shell.texts[1452] = QStringLiteral("cannot be stored");
    const QString kept = slottexts::storable();
    EXPECT_TRUE(storableText(kept));
    EXPECT_EQ(slotText(slotImage(kept, 50), 50), kept);
    EXPECT_TRUE(checkStorableText(kept, shell, Field::Name).ok());
    QStringList refused = slottexts::unstorable() + slottexts::unstorableCharacters();
    refused << QStringLiteral(u"😀").left(1) << QStringLiteral(u"😀").right(1);
    for (const QString &text : refused) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(storableText(text));
        const Status st = checkStorableText(text, shell, Field::Grid, 3, 1);
        EXPECT_EQ(st.message(), QStringLiteral("cannot be stored."));
        EXPECT_TRUE(st.failure().isAt(Field::Grid));
        EXPECT_EQ(st.failure().row, 3);
        EXPECT_EQ(st.failure().column, 1);
    }
}

// The codec converts through the platform's converter, checked both ways as
// it is first used. Where the converter is missing, or fails the check, only
// ASCII converts: every other byte reads as U+FFFD, no character beyond ASCII
// is storable, and none is written as the byte of another character (a text
// read from a file must not come back as a row of "я").
TEST(TextSlots, WithoutItsConverterTheCodecKeepsAsciiAlone)
{
    const QByteArray stored("Flat \xC4\xEE\xEC \xA8\x98", 11);
    struct Case {
        const char *codePage;
        bool available;
    } cases[] = {
        {"WINDOWS-1251", true},
        {"NO-SUCH-CODE-PAGE", false},
        {"UTF-8", false}, // opens, but a byte above ASCII alone is no character
    };
    EXPECT_TRUE(cp1251::available());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codePage);
        const cp1251::ConverterForTesting converter(c.codePage);
        EXPECT_EQ(cp1251::available(), c.available);
        EXPECT_EQ(cp1251::encode(QStringLiteral("Flat 12")), QByteArray("Flat 12"));
        EXPECT_EQ(cp1251::decode("Flat 12"), QStringLiteral("Flat 12"));
        const QString read = cp1251::decode(stored);
        if (c.available) {
            EXPECT_EQ(read, QStringLiteral(u"Flat Дом Ё\u0098"));
            EXPECT_TRUE(storableText(read));
            EXPECT_EQ(cp1251::encode(read), stored);
            continue;
        }
        EXPECT_EQ(read, QStringLiteral(u"Flat \uFFFD\uFFFD\uFFFD \uFFFD\uFFFD"));
        EXPECT_FALSE(storableText(read));
        EXPECT_FALSE(storableText(QStringLiteral(u"Дом")));
        EXPECT_TRUE(storableText(QStringLiteral("Flat 12")));
        EXPECT_EQ(cp1251::encode(read), QByteArray("Flat  "));
        EXPECT_EQ(slotImage(QStringLiteral(u"Дом Ё"), 5), QByteArray("\x01 \0\0\0\0", 6));
    }
    EXPECT_TRUE(cp1251::available()); // the build's converter again
    EXPECT_EQ(cp1251::decode(stored), QStringLiteral(u"Flat Дом Ё\u0098"));
}

// A text is taken for a slot composed: a letter written as its base letter
// and a combining mark becomes the one character the slot keeps, counted as
// one; a mark whose composed letter Windows-1251 lacks stays unstorable.
TEST(TextSlots, TextsAreTakenComposed)
{
    for (const auto &[decomposed, composed] : slottexts::decomposed()) {
        SCOPED_TRACE(composed.toStdString());
        EXPECT_FALSE(storableText(decomposed));
        EXPECT_EQ(composedText(decomposed), composed);
        EXPECT_TRUE(storableText(composedText(decomposed)));
    }
    EXPECT_EQ(cp1251::encode(composedText(QStringLiteral(u"Е\u0308ж"))), QByteArray("\xA8\xE6"));
    // A cell: trimmed, composed, then cut to the slot's characters.
    EXPECT_EQ(slotCellText(QStringLiteral(u"  Е\u0308лка\t"), 4), QStringLiteral(u"Ёлка"));
    EXPECT_EQ(slotCellText(QStringLiteral(u" Мои\u0306 дом"), 3), QStringLiteral(u"Мой"));
    for (const QString &text : {QStringLiteral(u"Cafe\u0301"), QStringLiteral(u"Ж\u0308"), QStringLiteral(u"\u0308")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(storableText(composedText(text)));
    }
}

TEST(Paths, MasksMatchOneCharacterPerQuestionMarkAndIgnoreCase)
{
    struct Case { const char *mask, *name; bool match; } cases[] = {
        {"ye_??????_in.dat", "ye_ABC123_in.dat", true},
        {"ye_??????_in.dat", "YE_abc123_IN.DAT", true},
        {"ye_??????_in.dat", "ye_ABC12_in.dat", false},
        {"ye_??????_in.dat", "ye_ABC1234_in.dat", false},
        {"Shell (YE 2.2).???", "Shell (YE 2.2).eng", true},
        {"Shell (YE 2.2).???", "Shell (YE 2.2).en", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(maskMatches(QString::fromUtf8(c.mask), QString::fromUtf8(c.name)), c.match) << c.name;
    EXPECT_TRUE(maskMatches(QStringLiteral("??_???_dbsi_рус.dat"), QStringLiteral("41_007_DBSI_РУС.dat")));

    TestFolder f;
    f.write(QStringLiteral("Solving/ye_ABC123_in.dat"), "x");
    QDir(f.dir()).mkpath(QStringLiteral("Solving/ye_FOLDER_in.dat"));
    EXPECT_EQ(findFiles(f.path(QStringLiteral("Solving")), QStringLiteral("ye_??????_in.dat")),
              QStringList{QStringLiteral("ye_ABC123_in.dat")});
    EXPECT_EQ(findFileNoCase(f.path(QStringLiteral("Solving")), QStringLiteral("YE_abc123_IN.dat")),
              QStringLiteral("ye_ABC123_in.dat"));
}

TEST(SafeSaving, ReplacesOnlyWhenEveryFileWasWritten)
{
    qunsetenv("ORVIX_NO_DISK_SYNC"); // this test saves as the program does
    TestFolder f;
    f.write(QStringLiteral("Data/a.dat"), "old a");
    f.write(QStringLiteral("Data/b.dat"), "old b");
    EXPECT_TRUE(saveFilesTogether({{f.path(QStringLiteral("Data/a.dat")), "new a"},
                                   {f.path(QStringLiteral("Data/b.dat")), "new b"}}));
    EXPECT_EQ(f.read(QStringLiteral("Data/a.dat")), "new a");
    // The second file's folder does not exist: neither file changes.
    const Status err = saveFilesTogether({{f.path(QStringLiteral("Data/a.dat")), "newer a"},
                                          {f.path(QStringLiteral("Nowhere/b.dat")), "newer b"}});
    EXPECT_FALSE(err);
    EXPECT_TRUE(err.message().startsWith(f.path(QStringLiteral("Nowhere/b.dat")) + QStringLiteral(": ")));
    EXPECT_EQ(f.read(QStringLiteral("Data/a.dat")), "new a");
    EXPECT_FALSE(f.exists(QStringLiteral("Data/a.dat.tmp~")));

    // The first file is already in place when the second cannot take its
    // place (a folder of that name, which stays): the first is put back.
    QDir(f.dir()).mkpath(QStringLiteral("Data/c.dat"));
    const Status late = saveFilesTogether({{f.path(QStringLiteral("Data/a.dat")), "newest a"},
                                           {f.path(QStringLiteral("Data/c.dat")), "c"}});
    EXPECT_EQ(late.message(), f.path(QStringLiteral("Data/c.dat")) + QStringLiteral(": cannot be replaced"));
    EXPECT_EQ(f.read(QStringLiteral("Data/a.dat")), "new a");
    EXPECT_EQ(QDir(f.path(QStringLiteral("Data"))).entryList(QDir::Files),
              (QStringList{QStringLiteral("a.dat"), QStringLiteral("b.dat")}));
}

TEST(OleDates, EpochAndFractions)
{
    EXPECT_EQ(toOleDate(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    EXPECT_EQ(toOleDate(QDateTime(QDate(1900, 1, 1), QTime(18, 0))), 2.75);
    EXPECT_EQ(fromOleDate(45000.5), QDateTime(QDate(2023, 3, 15), QTime(12, 0)));
    EXPECT_FALSE(fromOleDate(1e300).isValid());
}
