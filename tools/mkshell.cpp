// Compiles the readable shell sources (shells/<lang>/*.txt) into a binary
// language shell file.
//
// Source lines:
//   # a comment
//   title = English
//   text 528 = Lite version of ...       shell text 528
//   short 41 = RE                        short text 41
//   long 41 = real estate objects        long name 41 (Russian layout only)
//   group 3 = ...                        appends an item to about-window group 3
// A value in double quotes keeps its leading and trailing blanks. The same
// number may appear in several files only with the same text.
//
// usage: mkshell OUTPUT russian|plain SOURCE...

#include "frame/shelltexts.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

static int failed(const QString &msg)
{
    std::fprintf(stderr, "mkshell: %s\n", qPrintable(msg));
    return 1;
}

int main(int argc, char **argv)
{
    if (argc < 4)
        return failed(QStringLiteral("usage: mkshell OUTPUT russian|plain SOURCE..."));
    const QString out = QString::fromLocal8Bit(argv[1]);
    const bool russian = QString::fromLatin1(argv[2]) == QStringLiteral("russian");
    QString title;
    QMap<int, QString> texts, shorts, longs;
    QMap<int, QStringList> groups;
    static const QRegularExpression line(QStringLiteral("^(title|text|short|long|group)\\s*(\\d*)\\s*=\\s?(.*)$"));
    for (int a = 3; a < argc; ++a) {
        const QString path = QString::fromLocal8Bit(argv[a]);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return failed(path + QStringLiteral(": cannot be read"));
        QTextStream in(&f);
        in.setEncoding(QStringConverter::Utf8);
        int lineNo = 0;
        while (!in.atEnd()) {
            const QString raw = in.readLine();
            ++lineNo;
            const QString l = raw.trimmed();
            if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
                continue;
            auto m = line.match(raw);
            const QString where = QStringLiteral("%1:%2").arg(path).arg(lineNo);
            if (!m.hasMatch())
                return failed(where + QStringLiteral(": not a shell line"));
            const QString kind = m.captured(1);
            QString value = m.captured(3);
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            else
                value = value.trimmed();
            if (kind == QStringLiteral("title")) {
                title = value;
                continue;
            }
            if (m.captured(2).isEmpty())
                return failed(where + QStringLiteral(": a number is missing"));
            const int n = m.captured(2).toInt();
            if (kind == QStringLiteral("group")) {
                groups[n] << value;
                continue;
            }
            QMap<int, QString> &table = kind == QStringLiteral("text") ? texts : kind == QStringLiteral("short") ? shorts : longs;
            const int limit = kind == QStringLiteral("text") ? kShellTextChars : kind == QStringLiteral("short") ? kShortTextChars : kLongNameChars;
            if (value.size() > limit)
                return failed(where + QStringLiteral(": longer than %1 characters").arg(limit));
            if (table.contains(n) && table[n] != value)
                return failed(where + QStringLiteral(": %1 %2 is already defined differently").arg(kind).arg(n));
            table[n] = value;
        }
    }
    ShellTables t;
    t.title = title;
    const int b = texts.isEmpty() ? 0 : texts.lastKey() + 1;
    const int a = std::max(shorts.isEmpty() ? 0 : shorts.lastKey() + 1, longs.isEmpty() ? 0 : longs.lastKey() + 1);
    for (int i = 0; i < b; ++i)
        t.texts << texts.value(i);
    for (int i = 0; i < a; ++i) {
        t.shortTexts << shorts.value(i);
        t.longNames << longs.value(i);
    }
    const int c = groups.isEmpty() ? 0 : groups.lastKey() + 1;
    for (int g = 0; g < c; ++g)
        t.groups << groups.value(g);
    QFile f(out);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return failed(out + QStringLiteral(": cannot be written"));
    f.write(buildLanguageShell(t, russian));
    return 0;
}
