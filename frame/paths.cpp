#include "frame/paths.h"

#include <QDir>
#include <QFileInfo>

QString programPath(const QString &programDir, const QString &relative)
{
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    return programDir + QLatin1Char('/') + rel;
}

static bool matchFrom(const QString &m, qsizetype mi, const QString &n, qsizetype ni)
{
    while (mi < m.size()) {
        QChar c = m[mi];
        if (c == QLatin1Char('*')) {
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
    const QStringList hits = findFiles(folder, name);
    for (const QString &h : hits)
        if (h == name)
            return h;
    return hits.isEmpty() ? QString() : hits.first();
}
