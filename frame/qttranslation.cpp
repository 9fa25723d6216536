#include "frame/qttranslation.h"

#include "frame/shelltexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

int shellQtLanguage(const QString &languageSuffix)
{
    if (isRussianShellSuffix(languageSuffix))
        return QLocale::Russian;
    return QLocale::codeToLanguage(languageSuffix.toLower(), QLocale::ISO639Part2);
}

bool installQtTranslation(const QString &languageSuffix)
{
    // One translator for the run, owned by the application: a later start-up
    // loads it anew in place of stacking another.
    static QPointer<QTranslator> translator;
    if (!QCoreApplication::instance())
        return false;
    if (!translator)
        translator = new QTranslator(QCoreApplication::instance());
    QCoreApplication::removeTranslator(translator);
    const auto language = QLocale::Language(shellQtLanguage(languageSuffix));
    if (language == QLocale::AnyLanguage || language == QLocale::C || language == QLocale::English)
        return false;
    // The catalogue of the language in its main country (qtbase_ru.qm,
    // qtbase_pt_BR.qm): the user's own country plays no part.
    if (!translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(translator);
}
