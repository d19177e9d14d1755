/*
 * Settles the language the program shows and loads its translators. startLanguage() gathers the
 * saved choice and the desktop's list, and chosenLanguage() picks from them a language the program
 * has, with English as the last resort.
 */
#include "Translations.h"

#include "SettingsStore.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString chosenLanguage(const QString& setting, const QStringList& uiLanguages) {
    const QString english = QStringLiteral("en");
    if (setting == english || TranslatedLanguages.contains(setting))
        return setting;
    for (const QString& wanted : uiLanguages) {
        // Cuts the region off either spelling: "de-AT" and "de_AT" both give "de".
        const QString language = wanted.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        if (language == english || TranslatedLanguages.contains(language))
            return language;
    }
    return english;
}

namespace {

// A translator owned by the application, installed when its file loads.
void load(QCoreApplication& app, const QString& file, const QString& folder) {
    auto* translator = new QTranslator(&app);
    // A file that does not load is passed over quietly, and its texts stay in the source language.
    if (translator->load(file, folder))
        app.installTranslator(translator);
    else
        delete translator;
}

} // namespace

QString startLanguage() {
    SettingsStore store;
    // Settings that cannot be opened count as no choice made.
    const QString setting = store.open() ? store.read(Setting::Language) : QString();
    return chosenLanguage(setting, QLocale::system().uiLanguages());
}

void installTranslations(QCoreApplication& app, const QString& language) {
    if (language == QLatin1String("en"))
        return;
    // The program's own files are compiled in; Qt's are the system's.
    load(app, QStringLiteral("hoofmark_") + language, QStringLiteral(":/translations"));
    load(app, QStringLiteral("qtbase_") + language,
         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
