#include "frame/configfile.h"

#include "frame/fileio.h"
#include "frame/localization.h"
#include "frame/paths.h"
#include "frame/textslot.h"

int modeFromConfigText(const QByteArray &content)
{
    constexpr int kModeLine = 16;
    int lineNo = 0;
    qsizetype start = 0;
    QByteArray line;
    while (lineNo < kModeLine && start < content.size()) {
        qsizetype end = start;
        while (end < content.size() && content[end] != '\r' && content[end] != '\n')
            ++end;
        line = content.mid(start, end - start);
        ++lineNo;
        // A CR directly followed by LF ends one line, not two. A lone CR or a lone LF also ends a
        // line.
        if (end < content.size() && content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    if (lineNo < kModeLine)
        return 0;
    // The line is decoded as cp1251 and trimmed before it is compared with the mode codes.
    return modeFromCode(trimmedText(cp1251::decode(line)));
}

int readConfigMode(const QString &programDir)
{
    const QString folder = programPath(programDir, kConfigFolder);
    const QString name = findFileNoCase(folder, kConfigFileName);
    if (name.isEmpty())
        return 0;
    // Only the first 16 lines matter; a megabyte holds them in any sane file.
    auto bytes = readFileHead(folder + QLatin1Char('/') + name, 1024 * 1024);
    return bytes ? modeFromConfigText(*bytes) : 0;
}
