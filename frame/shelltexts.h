#pragma once
// The language shell: every user-interface text by number. A shell file is
// "Shell (YE 2.2).<suffix>" in the folder Shells:
//   title slot (24 chars), int32 A, B, C, then
//   section A: A short texts (15 chars), each preceded by a long name (70 chars)
//              when the suffix is a Russian one,
//   section B: B shell texts (255 chars),
//   section C: C int32 group sizes, then the groups' texts (255 chars).
// Each stored text is an int32 n followed by an (n+1)-byte slot image.

#include "frame/result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

inline constexpr int kShellTitleChars = 24;
inline constexpr int kShortTextChars = 15;
inline constexpr int kLongNameChars = 70;
inline constexpr int kShellTextChars = 255;
// The program's own additions to the shell texts (messages of the faults it
// mends, captions of its own): every text from kFirstProgramText on, and the
// few below it that the program added in free numbers there. Shells made
// before a text was added lack it; the loaded shell then takes the program's
// own wording.
inline constexpr int kFirstProgramText = 1021;
inline constexpr int kProgramTextsBelowFirst[] = {109, 535, 764, 785, 994};
constexpr bool isProgramText(int n)
{
    if (n >= kFirstProgramText)
        return true;
    for (int k : kProgramTextsBelowFirst)
        if (n == k)
            return true;
    return false;
}

struct ShellTables {
    QString title;
    QStringList shortTexts;         // ShellShortTexts
    QStringList texts;              // ShellTexts
    QList<QStringList> groups;      // ShellTextGroups
    QStringList longNames;          // section A long names (Russian shells only)

    // Where the loaded shell lacks a text the program added (isProgramText,
    // beyond its count or empty), text() gives the program's own wording in
    // this language (LoadLanguageShell sets it; with None such a text reads as
    // empty).
    enum class ProgramWording { None, English, Russian };
    ProgramWording programWording = ProgramWording::None;

    // Shell text n; a number beyond the loaded count reads as an empty text.
    QString text(int n) const
    {
        if (n >= 0 && n < texts.size() && !texts[n].isEmpty())
            return texts[n];
        return isProgramText(n) && programWording != ProgramWording::None ? programText(n) : QString();
    }
    // The program's own wording of text n (the language's, else English).
    QString programText(int n) const;
    QString shortText(int n) const { return n >= 0 && n < shortTexts.size() ? shortTexts[n] : QString(); }
    QString groupText(int g, int i) const
    {
        return g >= 0 && g < groups.size() && i >= 0 && i < groups[g].size() ? groups[g][i] : QString();
    }
};

inline const QString kShellFilePrefix = QStringLiteral("Shell (YE 2.2).");

// "rus", "Rus", "рус", "Рус": section A stores long names.
bool isRussianShellSuffix(const QString &suffix);

// Parses a shell file image. Every count and length is bounded by the bytes
// left; a damaged file is refused with the reason (a shell has no words of
// its own for its failure). A stored length above its slot keeps the
// characters that fit and still consumes every stored byte.
Result<ShellTables> parseLanguageShell(const QByteArray &file, const QString &suffix);
// Reads and parses a shell file; every text of the program's own that the
// shell lacks (beyond its count, or empty) reads in the program's wording in
// the shell's language (ShellTables::text), so no message of the program
// reads empty. The other texts stay as the file holds them.
Result<ShellTables> LoadLanguageShell(const QString &path, const QString &suffix);
// The title slot of a shell file (first 25 bytes), for the language window.
QString readShellTitle(const QString &path);

// Builds a shell file image (used by the build's shell compiler and by tests).
QByteArray buildLanguageShell(const ShellTables &t, bool russianLayout);
