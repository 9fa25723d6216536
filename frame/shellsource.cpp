/*
 * Turns the readable shell sources into ShellTables and supplies the program's own texts from
 * copies built into the resources. splitSourceLine cuts each line into kind, number and value, and
 * valueOf strips quotes or blanks from the value. readShellSources gathers the values in maps
 * keyed by number, then numbered turns each map into a list indexed by that number. programTexts
 * loads each language once, through loadProgramTexts, which reads every built-in source of that
 * language and keeps only the program's additions.
 */
#include "frame/shellsource.h"

#include "frame/fileio.h"

#include <QDir>
#include <QMap>

#include <algorithm>
#include <optional>

namespace {

// The shell sources built into the program (frame/deps.cmake).
const QString kBuiltInSources = QStringLiteral(":/shells/");

QString valueOf(const QString &captured)
{
    // Quotes are stripped only when the value both starts and ends with one; otherwise blanks are
    // trimmed. So "text 1 =  \"x\"", with two blanks after "=", keeps its quotes, because its
    // first character is a blank.
    if (captured.size() >= 2 && captured.startsWith(QLatin1Char('"')) && captured.endsWith(QLatin1Char('"')))
        return captured.mid(1, captured.size() - 2);
    return captured.trimmed();
}

// Numbers absent from the map become default entries, that is empty strings or lists. Keys 0 and 3
// with count 4 give four entries, the middle two empty.
template <class T> QList<T> numbered(const QMap<int, T> &map, int count)
{
    QList<T> list;
    for (int i = 0; i < count; ++i)
        list << map.value(i);
    return list;
}

// A source line cut into its parts: "kind [number] = value", the kind at the
// line's start, blanks around the number, one blank after "=" dropped.
struct SourceLine {
    QStringView kind, number, value;
};

std::optional<SourceLine> splitSourceLine(QStringView line)
{
    static const QLatin1StringView kinds[] = {QLatin1StringView("title"), QLatin1StringView("text"),
                                              QLatin1StringView("short"), QLatin1StringView("long"),
                                              QLatin1StringView("group")};
    for (const QLatin1StringView kind : kinds) {
        // The kind is matched as a prefix, so "texts 5 = x" matches "text" and is then refused
        // below, because "s" is neither a digit nor "=".
        if (!line.startsWith(kind))
            continue;
        qsizetype at = kind.size();
        auto skipBlanks = [&] {
            while (at < line.size() && line[at].isSpace())
                ++at;
        };
        skipBlanks();
        const qsizetype digits = at;
        while (at < line.size() && line[at] >= QLatin1Char('0') && line[at] <= QLatin1Char('9'))
            ++at;
        const QStringView number = line.sliced(digits, at - digits);
        skipBlanks();
        // A title line may carry a number too; it is cut out here and the caller ignores it.
        if (at == line.size() || line[at] != QLatin1Char('='))
            return std::nullopt;
        ++at;
        if (at < line.size() && line[at].isSpace())
            ++at;
        return SourceLine{line.first(kind.size()), number, line.sliced(at)};
    }
    return std::nullopt;
}

// Numbers hold digits only, so keys are never negative and the list runs from 0 up to the highest
// number.
int countOf(const QMap<int, QString> &map) { return map.isEmpty() ? 0 : map.lastKey() + 1; }

QStringList loadProgramTexts(const QString &language)
{
    const QDir dir(kBuiltInSources + language);
    QStringList paths;
    for (const QString &name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    const Result<ShellTables> sources = readShellSources(paths);
    if (!sources)
        return {}; // the build compiled the same sources, so this does not happen
    QStringList texts = sources->texts;
    // Below kFirstProgramText only the program's additions survive; every entry from
    // kFirstProgramText on is kept as read.
    for (int n = 0; n < std::min(int(texts.size()), kFirstProgramText); ++n)
        if (!isProgramText(n))
            texts[n].clear();
    return texts;
}

} // namespace

Result<ShellTables> readShellSources(const QStringList &paths)
{
    QString title;
    QMap<int, QString> texts, shorts, longs;
    QMap<int, QStringList> groups;
    for (const QString &path : paths) {
        const Result<QByteArray> bytes = readWholeFile(path, 4 * 1024 * 1024);
        if (!bytes)
            return fail(path + QStringLiteral(": cannot be read"));
        const QStringList lines = QString::fromUtf8(*bytes).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            QString raw = lines[i];
            // Dropping the "\r" lets files with Windows line ends parse the same as files with
            // "\n" alone.
            if (raw.endsWith(QLatin1Char('\r')))
                raw.chop(1);
            const QString trimmed = raw.trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
                continue;
            // The raw line is split, not the trimmed one, so a line indented with blanks is
            // refused as not a shell line.
            const std::optional<SourceLine> m = splitSourceLine(raw);
            const auto where = [&] { return path + QLatin1Char(':') + QString::number(i + 1); };
            if (!m)
                return fail(where() + QStringLiteral(": not a shell line"));
            const QStringView kind = m->kind;
            const QString value = valueOf(m->value.toString());
            if (kind == QStringLiteral("title")) {
                // A later title line replaces an earlier one.
                title = value;
                continue;
            }
            if (m->number.isEmpty())
                return fail(where() + QStringLiteral(": a number is missing"));
            const int n = m->number.toInt();
            if (kind == QStringLiteral("group")) {
                // Group items are not checked for duplicates: each line appends one item, in file
                // order.
                groups[n] << value;
                continue;
            }
            const bool isText = kind == QStringLiteral("text"), isShort = kind == QStringLiteral("short");
            QMap<int, QString> &table = isText ? texts : isShort ? shorts : longs;
            const int limit = isText ? kShellTextChars : isShort ? kShortTextChars : kLongNameChars;
            if (value.size() > limit)
                return fail(where() + QStringLiteral(": longer than %1 characters").arg(limit));
            // The same number with the same text is accepted again, so several files may share a
            // text.
            if (table.contains(n) && table[n] != value)
                return fail(where() + QStringLiteral(": %1 %2 is already defined differently").arg(kind.toString()).arg(n));
            table[n] = value;
        }
    }
    ShellTables t;
    t.title = title;
    t.texts = numbered(texts, countOf(texts));
    // A shell file stores short texts and long names in pairs under one count A, so both lists get
    // the same length. Shorts up to 41 and longs up to 30 give 42 entries each.
    const int a = std::max(countOf(shorts), countOf(longs));
    t.shortTexts = numbered(shorts, a);
    t.longNames = numbered(longs, a);
    t.groups = numbered(groups, groups.isEmpty() ? 0 : groups.lastKey() + 1);
    return t;
}

const QStringList &programTexts(bool russian)
{
    if (russian) {
        // Each language's list is built once, at its first call; later calls return the same list.
        static const QStringList texts = loadProgramTexts(QStringLiteral("rus"));
        return texts;
    }
    static const QStringList texts = loadProgramTexts(QStringLiteral("eng"));
    return texts;
}
