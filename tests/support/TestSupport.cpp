/*
 * Replaces what a test cannot leave to the desktop, and looks at files apart from the program.
 * ScriptedDialogs records each request in shown and answers it from queues the test filled
 * beforehand; an error without a matching expectation fails the running test. TestHome redirects
 * the XDG variables, so it has to exist before the program looks up its folders. The SQL helpers
 * open their own short-lived connection and end the process on failure, which spares the callers a
 * check. The remaining helpers read PDFs, or produce data files as other programs or read-only
 * media would present them.
 */
#include "TestSupport.h"

#include "Connection.h"
#include "DModuleWin.h"
#include "DataError.h"
#include "Installer.h"
#include "SchemaSteps.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QtTest>
#include <sqlite3.h>

// Ownership passes to the Dialogs seam; the pointer returned is for filling the queues and reading
// the records, and must not be deleted.
ScriptedDialogs* ScriptedDialogs::install() {
    auto dialogs = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs* raw = dialogs.get();
    Dialogs::install(std::move(dialogs));
    return raw;
}

namespace {

// What the data module says when the database refused a statement.
bool isDataError(const QString& notice) {
    // These prefixes alone make a message window count as an error. Other messages are recorded
    // without being matched against expectedErrors.
    for (const char* prefix : {"Post Error: ", "Edit Error: ", "Delete Error: ", "Read Error: "}) {
        if (notice.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

} // namespace

// One error uses up one expectation, the first whose text it contains. Bringing about the same
// error twice therefore takes two expectError() calls, or the second one fails the test.
void ScriptedDialogs::checkExpected(const QString& error) {
    for (qsizetype i = 0; i < expectedErrors.size(); ++i) {
        if (error.contains(expectedErrors.at(i))) {
            expectedErrors.removeAt(i);
            return;
        }
    }
    // Fails the test running now; the program goes on as it would for a user.
    QTest::qFail(qPrintable(QStringLiteral("an error nobody expected: ") + error), __FILE__,
                 __LINE__);
}

int ScriptedDialogs::messageWindow(const QString& text, int mode) {
    shown.append({QStringLiteral("message"), text, mode});
    if (isDataError(text))
        checkExpected(text);
    return answers.isEmpty() ? 1 : answers.takeFirst();
}

void ScriptedDialogs::messageBox(const QString& text) {
    shown.append({QStringLiteral("box"), text, 0});
    // A real box runs an event loop while it is up: what was posted happens.
    QCoreApplication::processEvents();
}

void ScriptedDialogs::errorBox(const QString& text) {
    shown.append({QStringLiteral("error"), text, 0});
    checkExpected(text);
}

// The dialog is not executed here: the script presses its buttons, and the slots behind them set
// the result. Starting from 2 means that a script which presses nothing leaves the window
// cancelled.
int ScriptedDialogs::runModal(QDialog* dialog) {
    shown.append({QStringLiteral("modal"), dialog->windowTitle(), 0});
    if (modalScripts.isEmpty())
        return 2;
    dialog->setResult(2);
    // The script leaves the queue before it runs, so a further dialog opened from inside it gets
    // the next script and not the same one again.
    modalScripts.takeFirst()(dialog);
    return dialog->result();
}

QString ScriptedDialogs::openFileName(const QString& caption, const QString& proposed,
                                      const QString&) {
    shown.append({QStringLiteral("file"), caption, 0});
    shown.append({QStringLiteral("proposed"), proposed, 0});
    return files.isEmpty() ? QString() : files.takeFirst();
}

QStringList ScriptedDialogs::openFileNames(const QString& caption, const QString& proposed,
                                           const QString& filter) {
    if (fileLists.isEmpty())
        return Dialogs::openFileNames(caption, proposed, filter);
    shown.append({QStringLiteral("file"), caption, 0});
    shown.append({QStringLiteral("proposed"), proposed, 0});
    return fileLists.takeFirst();
}

QString ScriptedDialogs::saveFileName(const QString& caption, const QString& proposed,
                                      const QString& filter, QString* chosenFilter) {
    shown.append({QStringLiteral("save"), caption, 0});
    shown.append({QStringLiteral("proposed"), proposed, 0});
    saveFilters.append(filter);
    // Filters come joined by ";;": from "PNG (*.png);;PDF (*.pdf)" the first section, "PNG
    // (*.png)", is taken when the test queued no choice.
    const QString chosen = chosenFilters.isEmpty() ? filter.section(QStringLiteral(";;"), 0, 0)
                                                   : chosenFilters.takeFirst();
    // A caller that does not care about the file type may pass null.
    if (chosenFilter)
        *chosenFilter = chosen;
    return files.isEmpty() ? QString() : files.takeFirst();
}

QString ScriptedDialogs::folderName(const QString& title) {
    shown.append({QStringLiteral("folder"), title, 0});
    return folders.isEmpty() ? QString() : folders.takeFirst();
}

namespace {

// Writes into a list owned by the dialogs object, so the steps can still be read after the program
// has destroyed its progress window. That list has to outlive this object.
class RecordedProgress : public Progress {
public:
    // cancelAfter: the steps after which "Cancel" is pressed; negative for never.
    RecordedProgress(QStringList* steps, int cancelAfter)
        : m_steps(steps), m_cancelAfter(cancelAfter) {}
    void setProgress(int done, int total) override {
        m_steps->append(QStringLiteral("%1/%2").arg(done).arg(total));
        ++m_shown;
    }
    // With cancelAfter 3 this turns true once the third step was reported; with 0 it is true
    // before the first; with -1 the first condition keeps it false.
    bool cancelled() const override { return m_cancelAfter >= 0 && m_shown >= m_cancelAfter; }

private:
    QStringList* m_steps;
    int m_cancelAfter;
    int m_shown = 0;
};

} // namespace

std::unique_ptr<Progress> ScriptedDialogs::progress(const QString& text) {
    shown.append({QStringLiteral("progress"), text, 0});
    // The -1 keeps cancelAfterSteps from reaching a progress window that has no "Cancel".
    return std::make_unique<RecordedProgress>(&progressSteps, -1);
}

std::unique_ptr<Progress> ScriptedDialogs::cancellableProgress(const QString&) {
    return std::make_unique<RecordedProgress>(&progressSteps, cancelAfterSteps);
}

void ScriptedDialogs::openUrl(const QUrl& url) {
    shown.append({QStringLiteral("url"), url.toString(), 0});
}

bool ScriptedDialogs::openTextFile(const QString& path) {
    shown.append({QStringLiteral("text file"), path, 0});
    return textEditorOpens;
}

QStringList ScriptedDialogs::texts(const QString& kind) const {
    QStringList result;
    for (const Shown& s : shown) {
        if (s.kind == kind)
            result.append(s.text);
    }
    return result;
}

QStringList ScriptedDialogs::allTexts() const {
    QStringList result;
    for (const Shown& s : shown)
        result.append(s.kind + QStringLiteral(": ") + s.text);
    return result;
}

// The old values are read in the initialiser list, before the body overwrites them; the destructor
// needs them to put the environment back.
TestHome::TestHome()
    : m_oldData(qgetenv("XDG_DATA_HOME")), m_oldConfig(qgetenv("XDG_CONFIG_HOME")) {
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    QDir(m_dir.path()).mkpath(QStringLiteral("config"));
    qputenv("XDG_DATA_HOME", dataHome().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", configHome().toLocal8Bit());
    // A first start may lay out a new register here, as the application lets it.
    TDModule::installRegisterLayout([](const QString& folder) {
        return Installer::layOutEmptyRegister(folder, QLocale::English);
    });
}

TestHome::~TestHome() {
    // A variable that was unset comes back as an empty one, which the XDG base directory rules
    // treat the same as unset.
    qputenv("XDG_DATA_HOME", m_oldData);
    qputenv("XDG_CONFIG_HOME", m_oldConfig);
    // The layout function is held outside this object, so it is taken away here; otherwise it
    // would remain installed for whatever runs after this home.
    TDModule::installRegisterLayout(nullptr);
}

QString TestHome::dataHome() const {
    return m_dir.path() + QStringLiteral("/data");
}

QString TestHome::configHome() const {
    return m_dir.path() + QStringLiteral("/config");
}

void TestHome::install(bool demo, QLocale::Language language) const {
    const Installer::Result result = Installer::install(appFolder(), demo, language);
    // A failed check marks the test as failed but returns from this function alone; the calling
    // test carries on.
    QVERIFY2(result.ok, qPrintable(result.error));
}

void TestHome::writeSetting(const QString& name, const QVariant& value) const {
    // Writes the INI file directly, under the group that the settings store uses. The value
    // reaches the disk at the latest when settings is destroyed on return.
    QSettings settings(configHome() + QStringLiteral("/Hoofmark/Hoofmark.ini"),
                       QSettings::IniFormat);
    settings.setValue(QStringLiteral("Software/HoofmarkPro/") + name, value);
}

namespace {

// Opens without SQLITE_OPEN_CREATE, so a mistyped path ends the process instead of yielding an
// empty database. Statements must be finalized before the destructor runs, because sqlite3_close()
// refuses a connection that still has some.
struct Db {
    explicit Db(const QString& path) {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK)
            qFatal("cannot open %s", qPrintable(path));
    }
    ~Db() { sqlite3_close(handle); }
    sqlite3* handle = nullptr;
};

} // namespace

QStringList selectRows(const QString& dataFile, const QString& sql) {
    Db db(dataFile);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.handle, sql.toUtf8().constData(), -1, &statement, nullptr) !=
        SQLITE_OK)
        qFatal("%s: %s", qPrintable(sql), sqlite3_errmsg(db.handle));
    QStringList rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList columns;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            // SQLite converts numbers to text here and gives a null pointer for NULL. A row
            // holding 1 and 'Lone' becomes "1|Lone"; a NULL column shows as the word NULL.
            const auto* text = sqlite3_column_text(statement, i);
            columns.append(text ? QString::fromUtf8(reinterpret_cast<const char*>(text))
                                : QStringLiteral("NULL"));
        }
        rows.append(columns.join(u'|'));
    }
    sqlite3_finalize(statement);
    return rows;
}

void execSql(const QString& dataFile, const QString& sql) {
    Db db(dataFile);
    char* message = nullptr;
    // sqlite3_exec() runs a whole list separated by semicolons and stops at the first that fails;
    // statements before that one keep their effect unless the list opened a transaction.
    if (sqlite3_exec(db.handle, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK)
        qFatal("%s: %s", qPrintable(sql), message);
}

void writeFileFromElsewhere(const QString& dataFile) {
    static const QRegularExpression table(QStringLiteral("CREATE TABLE [^;]*;"));
    QString tables;
    // Each match runs from CREATE TABLE to the next semicolon, so a table definition in the schema
    // must not contain one. Indexes and other statements do not match and are left out.
    for (const QRegularExpressionMatch& match : table.globalMatch(SchemaSteps::registerSql()))
        tables += match.captured(0).remove(QStringLiteral(" AUTOINCREMENT"));
    QFile::remove(dataFile);
    sqlite3* db = nullptr;
    // Opening and closing creates the empty file that execSql() needs, as its own connection does
    // not create one.
    sqlite3_open(QFile::encodeName(dataFile).constData(), &db);
    sqlite3_close(db);
    // Horses 1 and 5 leave a gap in the keys, and the rows mix usable values with impossible ones
    // such as the day 2015-02-30, the month in 2026-13-01 and the time 25:00.
    execSql(dataFile,
            tables + QStringLiteral(
                         "INSERT INTO horse_status (id, status_name) VALUES (1, 'Active');"
                         "INSERT INTO vaccination_type (id, name) VALUES (1, 'Flu'), (2, 7);"
                         "INSERT INTO horse_info (id_horse, create_date, stable_name, sex, age, "
                         "birth, status_id, buy_price, height, user_id) VALUES "
                         "(1, '2019-04-01 00:00:00', 'Bramble', 'Mare', '7', ' 2015-05-01', 1, "
                         "1500, '16.2', 1),"
                         "(5, '2020-01-01', 'Pébé  ', 'gelding', 12.5, '2015-02-30', NULL, "
                         "'€ 900', 163, '1');"
                         "INSERT INTO farrier (id, horse_id, date, next, trim, shoe, lost_shoe, "
                         "total) VALUES (1, 1, '2026-01-05', '2026-03-05 00:00:00', 'yes', 1, "
                         "' N ', '85'), (2, 5, '05.01.2026', NULL, 'TRUE', 'n', NULL, 85.5);"
                         "INSERT INTO vaccination (id, date, horse_id, user_id, next_due, "
                         "type_id, total) VALUES (1, '2025-03-01', 1, 1, '2026-03-01T08:00', "
                         "1, '60.00'), (2, 20250301, 5, 1, ' 2026-02-30 ', '1', NULL);"
                         "INSERT INTO calendar (key, subject, due_date, complete, status, "
                         "horse_id, time, link_type, link_id) VALUES "
                         "(1, 'Trim', '2026-03-05', 'N', 0, 1, '9:00', 1, 1),"
                         "(2, 'Spaced', ' 2026-03-06 ', ' yes ', '0.5', 5, NULL, 0, 0),"
                         "(3, 'Numbered', 20260307, 2, NULL, NULL, '', NULL, NULL),"
                         "(4, 'No day', '2026-13-01', 'F', 1.0, 1, '25:00', 3, 1);"
                         "INSERT INTO notes (idnotes, date, subject, note, horse_id) VALUES "
                         "(1, '2026-01-02 10:00', 'Windy', x'4869', 1);"));
}

void execOnConnection(Connection* connection, const QString& sql) {
    try {
        connection->execScript(sql);
    } catch (const DataError& e) {
        qFatal("%s: %s", qPrintable(sql), qPrintable(e.message()));
    }
}

QString pdfText(const QString& file, PdfText form) {
    // The "-" as output name makes pdftotext write to its standard output, which is read below.
    QStringList arguments{file, QStringLiteral("-")};
    if (form == PdfText::AsLaidOut)
        arguments.prepend(QStringLiteral("-layout"));
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), arguments);
    // A pdftotext that could not be started or needs more than 30 seconds also ends up here.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + pdftotext.readAllStandardError();
    return QString::fromUtf8(pdftotext.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC);
}

QStringList pdfPages(const QString& file) {
    // pdftotext closes each page with a form feed, so two pages split into three parts, the last
    // one empty. Dropping that part makes the list as long as the document.
    QStringList pages = pdfText(file).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

void leaveLogOfAnotherRegister(const QString& dataFile, const char* sql) {
    // The journal mode is stored in the file itself, so the copy made next is in write-ahead mode
    // as well.
    execSql(dataFile, QStringLiteral("PRAGMA journal_mode=WAL"));
    const QString other = dataFile + QStringLiteral(".other");
    QFile::remove(other);
    if (!QFile::copy(dataFile, other))
        qFatal("cannot copy %s", qPrintable(dataFile));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(other).constData(), &db);
    // The log stays as the other program left it: nothing written back on closing.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    char* message = nullptr;
    // Without this, SQLite would move the log into the copy after 1000 pages, and the changes
    // would no longer be in the log alone.
    if (sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK)
        qFatal("%s: %s", sql, message);
    sqlite3_close(db);
    // QFile::rename() does not overwrite, so a log already beside the data file has to go first.
    QFile::remove(dataFile + QStringLiteral("-wal"));
    if (!QFile::rename(other + QStringLiteral("-wal"), dataFile + QStringLiteral("-wal")))
        qFatal("no log was left");
    QFile::remove(other);
    QFile::remove(other + QStringLiteral("-shm"));
}

namespace {

// Both live at namespace scope because SQLite keeps a pointer to a registered VFS and
// openReadOnly() needs the original. They are shared, so one ReadOnlyDataFiles may exist at a
// time.
sqlite3_vfs* systemVfs = nullptr;
sqlite3_vfs readOnlyVfs;

int openReadOnly(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    // Only the data file in its place: the installer writes a new one under
    // a temporary name.
    if ((flags & SQLITE_OPEN_MAIN_DB) && name && QByteArray(name).endsWith("/horsedata.db3")) {
        flags &= ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        flags |= SQLITE_OPEN_READONLY;
    }
    // The original VFS opens the file and receives itself as argument. The copied structure has
    // the same szOsFile, so the buffer SQLite allocated for file fits.
    return systemVfs->xOpen(systemVfs, name, file, flags, outFlags);
}

} // namespace

ReadOnlyDataFiles::ReadOnlyDataFiles() {
    systemVfs = sqlite3_vfs_find(nullptr);
    readOnlyVfs = *systemVfs;
    readOnlyVfs.zName = "hoofmark-test-read-only";
    // The link belongs to SQLite's own list of registered systems; the copy must not bring along
    // the original's.
    readOnlyVfs.pNext = nullptr;
    readOnlyVfs.xOpen = openReadOnly;
    // The 1 makes it the default, which reaches connections opened without naming a VFS, the
    // program's included.
    sqlite3_vfs_register(&readOnlyVfs, 1);
}

ReadOnlyDataFiles::~ReadOnlyDataFiles() {
    // The system's VFS becomes the default again before the other is withdrawn, so SQLite does not
    // have to pick a default by itself.
    sqlite3_vfs_register(systemVfs, 1);
    sqlite3_vfs_unregister(&readOnlyVfs);
}
