#pragma once
// Reading a printout's PDF back with poppler's tools, as a reader sees it.

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// The standard output of a command that succeeded; empty otherwise.
inline QString runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline bool havePoppler() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

// What a reader sees in the PDF: its title, its first parameter key, the
// number of every page, and as many pages as the layout has.
inline void expectPdf(const QString &path, const QString &title, const QString &key, int pages)
{
    if (!havePoppler())
        return;
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages)))) << info.toStdString();
    const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    const QString flat = QString(text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    EXPECT_TRUE(flat.contains(title)) << title.toStdString() << "\n" << text.left(600).toStdString();
    EXPECT_TRUE(flat.contains(key)) << key.toStdString();
    const QStringList pageTexts = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    for (int p = 0; p < pages && p < pageTexts.size(); ++p)
        EXPECT_EQ(pageTexts[p].trimmed().split(QLatin1Char('\n')).last().trimmed(), QString::number(p + 1));
}
