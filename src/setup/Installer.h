#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// Lays out the application folder: Data/ with a new data file made by every
// step of the schema (SchemaSteps), optionally filled with demo data, and
// Reports/ with the shipped report templates. Neither an
// existing data file nor a template already in Reports/ is ever overwritten,
// so running it again only adds what is missing. Templates, demo records and
// the kinds of documents come in the given language when the program ships
// them in it, else in English.
class Installer {
public:
    struct Result {
        bool ok = false;
        QString error;
        QString dataFile;
        // False when the data file was already there and left as it was.
        bool dataFileCreated = false;
        QString reportsDir;
        // The templates this run added.
        QStringList templates;
    };

    static Result install(const QString& appFolder, bool demo,
                          QLocale::Language language = QLocale::English);

    // Writes a new data file at path through a temporary file, so that a
    // failure leaves nothing behind. Fails when path exists.
    static bool createDataFile(const QString& path, bool demo, QString* error,
                               QLocale::Language language = QLocale::English);

    // A new, empty register for a first start, its templates in the language
    // the program shows: empty when laid out, else why not.
    static QString layOutEmptyRegister(const QString& appFolder, QLocale::Language language);
};
