#pragma once
// Qt's own texts (the buttons of a message box, the file dialog, the context
// menu of a line edit) in the language of the loaded shell: Qt's catalogue
// "qtbase" of that language, from the system's Qt translations
// (QLibraryInfo::TranslationsPath). The shell's language governs, never the
// locale. English, Qt's own language, takes no catalogue; a language without
// one (or a system without Qt's translations) keeps Qt's English, silently.

#include <QString>

// The language of a shell's suffix ("rus", "eng": ISO 639-2 codes; the
// Russian shell's other spellings too), or QLocale::AnyLanguage.
int shellQtLanguage(const QString &languageSuffix);

// Puts Qt's translation for the shell's language in place of the one a
// previous start-up installed (one translator for the process, reloaded);
// removes it for English or a language without a catalogue. True when a
// catalogue is installed.
bool installQtTranslation(const QString &languageSuffix);
