/*
 * Builds the application folder in steps that can be repeated: the folders, then the report
 * templates that are not there yet, then a data file if there is none. The data file is laid out
 * under a temporary name by the schema steps, filled with demo records over a separate SQLite
 * handle if asked, and renamed into place only when complete. The steps report failure as text
 * through an error pointer, and install stops at the first one. Templates copied before a failure
 * stay, so a later run carries on from there.
 */
#include "Installer.h"

#include "Connection.h"
#include "DataError.h"
#include "SchemaSteps.h"
#include "ShippedFiles.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTemporaryFile>
#include <QTranslator>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

// A resource that cannot be opened gives an empty string rather than an error.
QString resourceText(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Runs the statements in order and stops at the first that fails, leaving an open transaction
// open; ending it is up to the caller.
bool execScript(sqlite3* db, const QString& sql, QString* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    // SQLite may leave message null, in which case the connection's own error text is used. The
    // text is copied before sqlite3_free releases it; freeing null does nothing.
    if (error)
        *error = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    return false;
}

// A simple portrait for a demo horse: its initial on a coloured disc.
QByteArray demoPicture(const QString& name, const QColor& colour) {
    QImage image(160, 160, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(QPen(colour.darker(160), 6));
    // The inset of 6 on each side leaves a 148 pixel disc in the 160 pixel image. The outline is 6
    // wide and centred on the edge, so it reaches 3 pixels further out and is not cut off.
    painter.drawEllipse(image.rect().adjusted(6, 6, -6, -6));
    QFont font;
    font.setPixelSize(84);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, name.left(1));
    // Painting has to be finished before the image is encoded below.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The numbers are the id_horse values the demo script has to give these horses: an UPDATE that
// matches no row also ends in SQLITE_DONE, so a changed id would not show up as an error.
bool addDemoPictures(sqlite3* db, QString* error) {
    const struct {
        int horse;
        const char* name;
        QColor colour;
    } horses[] = {{1, "Bramble", QColor(0x8b, 0x5a, 0x2b)},
                  {2, "Duke", QColor(0xc0, 0x6a, 0x2b)},
                  {3, "Pepper", QColor(0x8a, 0x90, 0x98)}};
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "UPDATE horse_info SET image = ? WHERE id_horse = ?", -1, &statement,
                           nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    bool ok = true;
    for (const auto& horse : horses) {
        const QByteArray picture = demoPicture(QString::fromLatin1(horse.name), horse.colour);
        // SQLITE_TRANSIENT makes SQLite take its own copy, as picture is gone at the end of each
        // pass.
        sqlite3_bind_blob(statement, 1, picture.constData(), int(picture.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(statement, 2, horse.horse);
        // Once a step has failed, ok stays false and the remaining updates are not run.
        ok = ok && sqlite3_step(statement) == SQLITE_DONE;
        // A statement must be reset before new values can be bound to it for the next horse.
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    if (!ok)
        *error = QString::fromUtf8(sqlite3_errmsg(db));
    return ok;
}

// Translations sit beside the English original, named by language code
// (templates/de/, demo_de.sql); English is the original itself.
QString languageCode(QLocale::Language language) {
    // An empty code means the English original, which the callers test for. German gives "de".
    return language == QLocale::English ? QString() : QLocale::languageToCode(language);
}

QString templatesFolder(QLocale::Language language) {
    const QString shipped = ShippedFiles::folder(QStringLiteral("templates"));
    const QString code = languageCode(language);
    // German gives templates/de when that folder is shipped, else templates itself. An empty
    // result means no templates were found at all.
    if (!shipped.isEmpty() && !code.isEmpty() && QFileInfo(shipped + u'/' + code).isDir())
        return shipped + u'/' + code;
    return shipped;
}

// What the schema's steps write, the usual document kinds, in the register's
// language. The program's translations are read here whichever the running
// program installed: hoofmark-setup installs none.
SchemaSteps::Words registerWords(QLocale::Language language) {
    QTranslator words;
    const QString code = languageCode(language);
    // A language without a translation gets the English words.
    if (!code.isEmpty())
        (void)words.load(QStringLiteral("hoofmark_") + code, QStringLiteral(":/translations"));
    return SchemaSteps::words(words);
}

QString demoSql(QLocale::Language language) {
    const QString code = languageCode(language);
    const QString translated = QStringLiteral(":/setup/demo_%1.sql").arg(code);
    // For English the code is empty and the name above would be "demo_.sql"; the first test keeps
    // it from being used.
    if (!code.isEmpty() && QFileInfo::exists(translated))
        return resourceText(translated);
    return resourceText(QStringLiteral(":/setup/demo.sql"));
}

// The connection is local to the try block, so it is gone before demo data is added through
// another handle or the file is renamed. A DataError becomes text here; other exceptions pass
// through.
bool layOutTables(const QString& path, QLocale::Language language, QString* error) {
    try {
        Connection connection(QStringLiteral("Installer"));
        connection.setDatabase(path);
        connection.open();
        SchemaSteps::upgrade(connection, registerWords(language));
        return true;
    } catch (const DataError& failure) {
        *error = failure.message();
        return false;
    }
}

bool addDemoData(const QString& path, QLocale::Language language, QString* error) {
    sqlite3* db = nullptr;
    bool ok = false;
    // Opened without SQLITE_OPEN_CREATE: the file and its tables must already have been made by
    // layOutTables.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK)
        ok = execScript(db, QStringLiteral("BEGIN;") + demoSql(language), error) &&
             addDemoPictures(db, error) && execScript(db, QStringLiteral("COMMIT;"), error);
    else
        *error = QString::fromUtf8(sqlite3_errmsg(db));
    // Also needed after a failed open, since SQLite usually hands out a handle then too; closing
    // null does nothing.
    sqlite3_close(db);
    return ok;
}

} // namespace

bool Installer::createDataFile(const QString& path, bool demo, QString* error,
                               QLocale::Language language) {
    if (QFileInfo::exists(path)) {
        *error = QStringLiteral("%1 already exists; it was left as it is.").arg(path);
        return false;
    }
    // Made beside the target, not in the system's temporary folder, because a rename cannot move a
    // file from one file system to another.
    QTemporaryFile temporary(path + QStringLiteral(".XXXXXX"));
    if (!temporary.open()) {
        *error = temporary.errorString();
        return false;
    }
    // Closing keeps the empty file and its name, and SQLite accepts an empty file as a new
    // database. The object still removes it when it goes out of scope, which cleans up after each
    // early return below.
    temporary.close();

    if (!layOutTables(temporary.fileName(), language, error) ||
        (demo && !addDemoData(temporary.fileName(), language, error)))
        return false;
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0) {
        *error = QStringLiteral("Cannot write %1").arg(path);
        return false;
    }
    // The file has its final name now, so the temporary object must no longer remove anything.
    temporary.setAutoRemove(false);
    // A QTemporaryFile is created for its owner alone; this gives it the usual rw-r--r--.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                    QFile::ReadOther);
    return true;
}

Installer::Result Installer::install(const QString& appFolder, bool demo,
                                     QLocale::Language language) {
    Result result;
    const QString dataDir = appFolder + QStringLiteral("/Data");
    result.reportsDir = appFolder + QStringLiteral("/Reports");
    result.dataFile = dataDir + QStringLiteral("/horsedata.db3");
    // Looked up before anything is created, so an installation without templates leaves the disk
    // untouched.
    const QString shippedTemplates = templatesFolder(language);
    if (shippedTemplates.isEmpty()) {
        result.error =
            QStringLiteral("The report templates that come with Hoofmark were not found.");
        return result;
    }
    if (!QDir().mkpath(dataDir) || !QDir().mkpath(result.reportsDir)) {
        result.error = QStringLiteral("Cannot create the folders under %1").arg(appFolder);
        return result;
    }

    // A template already in the folder may have been changed by its user: it
    // stays. Only the missing ones are added.
    QDirIterator templates(shippedTemplates, {QStringLiteral("*.fr3")}, QDir::Files);
    while (templates.hasNext()) {
        const QFileInfo shipped(templates.next());
        const QString target = result.reportsDir + u'/' + shipped.fileName();
        // Compared by file name only: a second run in another language leaves templates of the
        // same name in the first language.
        if (QFileInfo::exists(target))
            continue;
        if (!QFile::copy(shipped.filePath(), target)) {
            result.error = QStringLiteral("Cannot write %1").arg(target);
            return result;
        }
        // The copy takes over the permissions of the shipped file, which may be read-only; the
        // owner must be able to change it.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                          QFile::ReadOther);
        result.templates.append(target);
    }
    // QDirIterator promises no order; sorting gives the same list on each run.
    std::sort(result.templates.begin(), result.templates.end());

    // So is a data file: it holds the user's records.
    result.dataFileCreated = !QFileInfo::exists(result.dataFile);
    // dataFileCreated is already true when creation fails here, so it means something only
    // together with ok.
    if (result.dataFileCreated && !createDataFile(result.dataFile, demo, &result.error, language))
        return result;
    result.ok = true;
    return result;
}

QString Installer::layOutEmptyRegister(const QString& appFolder, QLocale::Language language) {
    const Result result = install(appFolder, false, language);
    return result.ok ? QString() : result.error;
}
