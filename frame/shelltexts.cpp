/*
 * Reads, writes and loads the binary language shell. parseLanguageShell and buildLanguageShell
 * walk the same layout in the same order: title slot, three counts, section A, section B, then all
 * group sizes before any group's texts. In Russian layout, section A stores each long name before
 * its short text. Each text passes through readStored or writeStored. Counts are checked against
 * the bytes left before their loops run. LoadLanguageShell adds the file read and sets
 * programWording, which programText uses for texts the shell lacks.
 */
#include "frame/shelltexts.h"

#include "frame/fileio.h"
#include "frame/shellsource.h"
#include "frame/textslot.h"

#include <optional>

bool isRussianShellSuffix(const QString &s)
{
    return s == QStringLiteral("rus") || s == QStringLiteral("Rus") || s == QStringLiteral("рус")
           || s == QStringLiteral("Рус");
}

namespace {

// One stored text: int32 n, then n+1 bytes. Nothing when the bytes run out.
std::optional<QString> readStored(ByteReader &r, int slotChars)
{
    const qint32 n = r.int32();
    // A stored text takes 4 + n + 1 bytes. So n = 20 in a 15-character short slot consumes 25
    // bytes, of which slotText keeps what fits the slot.
    if (!r.ok() || n < 0 || n > 255 || !r.has(qsizetype(n) + 1))
        return std::nullopt;
    return slotText(r.view(qsizetype(n) + 1), slotChars);
}

bool countFits(qint32 count, const ByteReader &r, int minBytesEach)
{
    // The product is taken in 64 bits so a large count cannot wrap. The check uses a minimum per
    // item, not the exact size, so a count can pass here and its loop still fail on a long text.
    return count >= 0 && qint64(count) * minBytesEach <= r.remaining();
}

void writeStored(ByteWriter &w, const QString &text, int slotChars)
{
    QByteArray img = slotImage(text, slotChars);
    // uchar keeps lengths from 128 to 255 positive. Only the length byte and n characters are
    // written, not the rest of the slot.
    const int n = uchar(img[0]);
    w.int32(n);
    w.bytes(img.left(n + 1));
}

} // namespace

Result<ShellTables> parseLanguageShell(const QByteArray &file, const QString &suffix)
{
    ByteReader r(file);
    ShellTables t;
    t.title = readSlot(r, kShellTitleChars);
    const qint32 a = r.int32(), b = r.int32(), c = r.int32();
    if (!r.ok())
        return fail(QStringLiteral("the file is shorter than its header"));
    const bool russian = isRussianShellSuffix(suffix);
    // Each stored text takes at least 5 bytes, a group size 4.
    if (!countFits(a, r, russian ? 10 : 5) || !countFits(b, r, 5) || !countFits(c, r, 4))
        return fail(QStringLiteral("a count in the header does not fit the file"));
    for (qint32 i = 0; i < a; ++i) {
        if (russian) {
            auto ln = readStored(r, kLongNameChars);
            if (!ln)
                return fail(QStringLiteral("section A is cut short"));
            t.longNames << *ln;
        }
        auto st = readStored(r, kShortTextChars);
        if (!st)
            return fail(QStringLiteral("section A is cut short"));
        t.shortTexts << *st;
    }
    for (qint32 j = 0; j < b; ++j) {
        auto tx = readStored(r, kShellTextChars);
        if (!tx)
            return fail(QStringLiteral("section B is cut short"));
        t.texts << *tx;
    }
    QList<qint32> sizes;
    // Every size is read before any group's texts, as section C lays them out. Each size is
    // checked below against the bytes left after the earlier groups.
    for (qint32 k = 0; k < c; ++k)
        sizes << r.int32();
    if (!r.ok())
        return fail(QStringLiteral("section C is cut short"));
    for (qint32 k = 0; k < c; ++k) {
        if (!countFits(sizes[k], r, 5))
            return fail(QStringLiteral("a group size does not fit the file"));
        QStringList g;
        for (qint32 i = 0; i < sizes[k]; ++i) {
            auto tx = readStored(r, kShellTextChars);
            if (!tx)
                return fail(QStringLiteral("section C is cut short"));
            g << *tx;
        }
        t.groups << g;
    }
    t.longNames.clear(); // used nowhere once loaded
    return t;
}

Result<ShellTables> LoadLanguageShell(const QString &path, const QString &suffix)
{
    const Result<QByteArray> bytes = readWholeFile(path, 16 * 1024 * 1024);
    if (!bytes)
        return fail(QStringLiteral("the file cannot be read"));
    Result<ShellTables> shell = parseLanguageShell(*bytes, suffix);
    // programWording is set only for a shell that parsed. parseLanguageShell alone leaves it None,
    // and then the program's texts the shell lacks read empty.
    if (shell)
        shell->programWording =
            isRussianShellSuffix(suffix) ? ShellTables::ProgramWording::Russian : ShellTables::ProgramWording::English;
    return shell;
}

QString ShellTables::programText(int n) const
{
    // The sources are read at the first text a shell lacks, not at every load.
    const QStringList &own = programTexts(programWording == ProgramWording::Russian);
    // The shell language's own wording wins. An empty or missing entry falls back to English, and
    // value(n) gives an empty text beyond the English list.
    if (n >= 0 && n < own.size() && !own[n].isEmpty())
        return own[n];
    return programTexts(false).value(n);
}

QString readShellTitle(const QString &path)
{
    // kShellTitleChars + 1 bytes are the title slot's length byte and its 24 characters; an
    // unreadable file gives an empty title.
    auto head = readFileHead(path, kShellTitleChars + 1);
    return head ? slotText(*head, kShellTitleChars) : QString();
}

QByteArray buildLanguageShell(const ShellTables &t, bool russianLayout)
{
    ByteWriter w;
    writeSlot(w, t.title, kShellTitleChars);
    w.int32(qint32(t.shortTexts.size()));
    w.int32(qint32(t.texts.size()));
    w.int32(qint32(t.groups.size()));
    // Count A is the number of short texts. In Russian layout a missing long name is written
    // empty, so every pair stays whole.
    for (qsizetype i = 0; i < t.shortTexts.size(); ++i) {
        if (russianLayout)
            writeStored(w, i < t.longNames.size() ? t.longNames[i] : QString(), kLongNameChars);
        writeStored(w, t.shortTexts[i], kShortTextChars);
    }
    for (const QString &s : t.texts)
        writeStored(w, s, kShellTextChars);
    // All group sizes are written before any group's texts, the order parseLanguageShell reads
    // them in.
    for (const QStringList &g : t.groups)
        w.int32(qint32(g.size()));
    for (const QStringList &g : t.groups)
        for (const QString &s : g)
            writeStored(w, s, kShellTextChars);
    return w.data();
}
