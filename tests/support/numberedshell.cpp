/*
 * Builds numbered shell tables: text n is textPattern with n put for %1 and short text n likewise
 * from shortPattern, n counting from 0 below each count.
 */
#include "tests/support/numberedshell.h"

ShellTables numberedShell(const char *textPattern, const char *shortPattern, int textCount, int shortTextCount)
{
    ShellTables s;
    const QString text = QString::fromLatin1(textPattern);
    const QString shortText = QString::fromLatin1(shortPattern);
    for (int n = 0; n < textCount; ++n)
        s.texts << text.arg(n);
    for (int n = 0; n < shortTextCount; ++n)
        s.shortTexts << shortText.arg(n);
    return s;
}
