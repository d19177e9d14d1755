#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// The languages the program's words come in, besides English, the language of
// its sources.
inline const QStringList TranslatedLanguages = {QStringLiteral("de")};

// The language to show: the one chosen in the settings ("en" or "de") or,
// without a choice, the first of the desktop's languages (as
// QLocale::uiLanguages() lists them, "de-AT") that the program speaks. English
// when none is.
QString chosenLanguage(const QString& setting, const QStringList& uiLanguages);

// The language to show from this start: the "Language" setting's choice, else
// the desktop's (LANGUAGE, LANG).
QString startLanguage();

// Loads the program's words and Qt's own (its dialogs and buttons) in that
// language. Dates and amounts follow the locale whatever the language.
void installTranslations(QCoreApplication& app, const QString& language);
