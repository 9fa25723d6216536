/*
 * Builds paths under the program folder, matches file names against wildcard masks by case-folded
 * recursive comparison, and lists or searches a folder's regular files through those masks.
 * freshFilePath cleans a name into a usable stem and probes numbered variants until neither a
 * case-insensitive match, the exact path nor a ".tmp~" file holds it.
 */
#include "frame/paths.h"

#include <QDir>
#include <QFileInfo>

QString programPath(const QString &programDir, const QString &relative)
{
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Leading separators are dropped so no doubled '/' follows programDir; e.g. "\Dbsi\x" gives
    // programDir + "/Dbsi/x".
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    return programDir + QLatin1Char('/') + rel;
}

static bool matchFrom(const QString &m, qsizetype mi, const QString &n, qsizetype ni)
{
    while (mi < m.size()) {
        QChar c = m[mi];
        if (c == QLatin1Char('*')) {
            // A '*' tries every split of the rest of the name, from the empty run to the whole
            // remainder, before giving up.
            for (qsizetype k = ni; k <= n.size(); ++k)
                if (matchFrom(m, mi + 1, n, k))
                    return true;
            return false;
        }
        if (ni >= n.size())
            return false;
        if (c != QLatin1Char('?') && c.toCaseFolded() != n[ni].toCaseFolded())
            return false;
        ++mi;
        ++ni;
    }
    return ni == n.size();
}

bool maskMatches(const QString &mask, const QString &name)
{
    return matchFrom(mask, 0, name, 0);
}

QStringList findFiles(const QString &folder, const QString &mask)
{
    QStringList out;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &fi : entries)
        if (fi.isFile() && maskMatches(mask, fi.fileName()))
            out << fi.fileName();
    return out;
}

QString findFileNoCase(const QString &folder, const QString &name)
{
    // The name is used as a mask, so the comparison is case-folded; an exact hit is preferred over
    // the first sorted one.
    const QStringList hits = findFiles(folder, name);
    for (const QString &h : hits)
        if (h == name)
            return h;
    return hits.isEmpty() ? QString() : hits.first();
}

QString freshFilePath(const QString &folder, const QString &name, const QString &suffix)
{
    if (!QDir().mkpath(folder))
        return {};
    QString stem;
    for (QChar ch : name) {
        static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
        stem += (forbidden.contains(ch) || ch.unicode() < 32) ? QLatin1Char('_') : ch;
    }
    stem = stem.trimmed();
    while (stem.endsWith(QLatin1Char('.')))
        stem.chop(1);
    stem = stem.left(120).trimmed();
    if (stem.isEmpty() || stem.startsWith(QLatin1Char('.')))
        stem.prepend(QStringLiteral("File"));
    for (int k = 1; k < 10000; ++k) {
        const QString file = k == 1 ? stem + suffix : QStringLiteral("%1 (%2)%3").arg(stem).arg(k).arg(suffix);
        const QString full = QDir(folder).filePath(file);
        if (findFileNoCase(folder, file).isEmpty() && !QFileInfo::exists(full)
            && !QFileInfo::exists(full + QStringLiteral(".tmp~")))
            return full;
    }
    return {};
}
