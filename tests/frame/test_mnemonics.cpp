// The mnemonic letters of menu captions: one mark per caption, distinct keys
// within one menu, word beginnings first, literal '&' kept readable.
#include "frame/mnemonics.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Builds a QStringList from UTF-16 literals so the Cyrillic captions in the table can be written
// as they read; each literal is read up to its terminating zero.
QStringList list(std::initializer_list<const char16_t *> texts)
{
    QStringList out;
    for (const char16_t *t : texts)
        out << QString::fromUtf16(t);
    return out;
}

// One table case: a label for the trace, the captions handed to withMnemonics, and the marked
// captions expected back in the same order.
struct Row {
    const char *what;
    QStringList captions;
    QStringList marked;
};

} // namespace

// Each row checks the marked list and also that removing the mark gives back the caption as
// written. In the "Start", "Stop", "Top" row, Start takes S; Stop cannot take its own word
// beginning S, and it skips t because Top needs T as its word beginning, so it takes o.
TEST(Mnemonics, EachCaptionTakesAFreeLetterWordBeginningsFirst)
{
    const Row rows[] = {
        {"first letters", list({u"Input", u"Control", u"Help"}), list({u"&Input", u"&Control", u"&Help"})},
        {"a later word's first letter", list({u"View task", u"View solution"}),
         list({u"&View task", u"View &solution"})},
        {"any letter when no word beginning is free", list({u"Solving", u"Statistics"}),
         list({u"&Solving", u"S&tatistics"})},
        {"a later caption keeps its word beginning", list({u"Start", u"Stop", u"Top"}),
         list({u"&Start", u"St&op", u"&Top"})},
        {"case does not tell keys apart", list({u"export", u"Exit", u"EXTRA"}),
         list({u"&export", u"E&xit", u"EX&TRA"})},
        {"Cyrillic", list({u"Ввод", u"выход", u"Просмотр БДИД", u"печать"}),
         list({u"&Ввод", u"в&ыход", u"&Просмотр БДИД", u"п&ечать"})},
        {"a word after a hyphen", list({u"Excel", u"Excel-таблица"}), list({u"&Excel", u"Excel-&таблица"})},
        {"a digit when no letter begins a word", list({u"2nd", u"Second"}), list({u"&2nd", u"&Second"})},
        {"no free letter", list({u"ab", u"ba", u"a", u"#1"}), list({u"&ab", u"&ba", u"a", u"#&1"})},
        {"literal ampersands", list({u"R&D", u"Rates", u"Also", u"A&B", u"&"}),
         list({u"&R&&D", u"Ra&tes", u"&Also", u"A&&&B", u"&&"})},
        {"empty captions", list({u"", u"Exit", u""}), list({u"", u"&Exit", u""})},
        {"no captions", {}, {}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        const QStringList marked = withMnemonics(r.captions);
        EXPECT_EQ(marked, r.marked);
        // The loop is bounded by both sizes, so a result of the wrong length fails the comparison
        // above without indexing past either list.
        for (qsizetype i = 0; i < marked.size() && i < r.captions.size(); ++i)
            EXPECT_EQ(withoutMnemonic(marked[i]), r.captions[i]) << i;
    }
}

// "&&" reads as one '&', and a lone '&' at the end is dropped, as "end&" reading "end" shows.
TEST(Mnemonics, WithoutTheMarkACaptionReadsAsWritten)
{
    const struct {
        const char16_t *marked, *reads;
    } rows[] = {
        {u"&Input", u"Input"}, {u"R&&D", u"R&D"}, {u"A&&&B", u"A&B"}, {u"в&ыход", u"выход"},
        {u"plain", u"plain"},  {u"", u""},        {u"end&", u"end"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(withoutMnemonic(QString::fromUtf16(r.marked)), QString::fromUtf16(r.reads))
            << QString::fromUtf16(r.marked).toStdString();
}
