/*
 * Starts the data module on register folders laid out for one case at a time and checks the
 * dialogs shown, the connection state and what is left on disk. A test first prepares folders,
 * settings and data file, then queues dialog answers and expected errors, and only then constructs
 * TDModule, because the constructor already runs the checks, makes its offers and opens the
 * register. The exit backup belongs to the destructor, so tests of it end the module in an inner
 * block before they look. The environment variable XDG_DATA_HOME and the one SqlTrace instance are
 * shared by the whole process; the home folder and the recorded dialogs come from the fixture.
 */
#include "ChangeHub.h"
#include "Connection.h"
#include "DModuleWin.h"
#include "DataError.h"
#include "HomeFixture.h"
#include "Installer.h"
#include "RecordSet.h"
#include "SettingsStore.h"
#include "ShippedFiles.h"
#include "SqlTrace.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <sqlite3.h>

// Start-up, settings, the exit sequence and backup of the data module.
class TestStartup : public HomeFixture {
    Q_OBJECT
private slots:
    void cleanup();

    // QtTest calls a slot ending in _data to fill a table and then runs the slot of the plain name
    // once per row. The two names must stay in step, or the test finds no columns to fetch.
    void folderChecksStopWithoutConnection_data();
    void folderChecksStopWithoutConnection();
    void missingReportsFolderIsLaidOutAgain_data();
    void missingReportsFolderIsLaidOutAgain();
    void emptyRegisterConnectsWithoutHorse();
    void demoRegisterConnectsOnFirstHorse();
    void setupLaysOutTheDesktopsLanguage_data();
    void setupLaysOutTheDesktopsLanguage();
    void setupInAnotherLanguageKeepsTheTemplatesThere();
    void fileThatIsNoDatabaseShowsErrorAndRunsOn();
    void missingTableOpensWhatCameBefore();
    void damagedDataFileNamesItAndOffersTheBackup_data();
    void damagedDataFileNamesItAndOffersTheBackup();
    void firstStartOffersNewRegister_data();
    void firstStartOffersNewRegister();
    void missingCustomFolderIsNeverCreated();
    void missingDataFileOffersLeftCopies_data();
    void missingDataFileOffersLeftCopies();
    void customFolderSetting_data();
    void customFolderSetting();
    void firstRunTakesDefaultsAndCreatesKey();
    void wrongSettingTypeTakesTheDefault_data();
    void wrongSettingTypeTakesTheDefault();
    void secondCopyOnTheDataFileIsRefused();
    void lockLeftBehindOnAFullDiskIsToldAsSuch();
    void sqlLogSettingFollowsEachRead();
    void exitBackup_data();
    void exitBackup();
    void backupIntoSameFolderTwiceKeepsBothGenerations();
    void backupFailures();
    void errorHandlersShowPrefixedMessageThenFail();
    void strayCompanionIsKeptBeforeOpen_data();
    void strayCompanionIsKeptBeforeOpen();
    void logOfAnotherRegisterIsToldAndCanBeUndone();
    void editOfRowChangedElsewhereOffersReload_data();
    void editOfRowChangedElsewhereOffersReload();
    void sharedQueriesFollowOtherProgramsButKeepTyping_data();
    void sharedQueriesFollowOtherProgramsButKeepTyping();
};

namespace {

// An unreadable file gives a text with its path instead of empty bytes. Two files that are both
// missing under different paths therefore compare as different, and a template that was not copied
// cannot pass for an equal one.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll()
                                          : QByteArray("cannot read " + path.toUtf8());
}

// The shipped templates of a language: English in the folder itself, a
// translation in the folder of its code.
QString shippedTemplates(const QString& code) {
    const QString english = ShippedFiles::folder(QStringLiteral("templates"));
    return code.isEmpty() ? english : english + u'/' + code;
}

} // namespace

// QtTest runs this after every row, also when a check failed and left the test early. The SQL log
// is switched off here because SqlTrace is one object for the process: a test that turned it on
// would have the next ones logging too. The base class's cleanup has to be called by hand, since
// this slot takes its place.
void TestStartup::cleanup() {
    SqlTrace::instance().setActive(false);
    HomeFixture::cleanup();
}

// Each row lays out one folder more than the row before, so the check gets one step further before
// it stops. "layout" is a comma-separated list of the folders to make, and %home in the message is
// replaced by the data home of the run.
void TestStartup::folderChecksStopWithoutConnection_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("E011 no data folder") << "no-data-home"
                                         << "E011: Can't find data folder: %home";
    QTest::newRow("E012 no application folder") << ""
                                                << "E012: Can't Find Folder: %home/Hoofmark";
    QTest::newRow("E013 no Data folder") << "app"
                                         << "E013: Can't Find Folder: %home/Hoofmark/Data/";
    QTest::newRow("E014 no Reports folder") << "app,data"
                                            << "E014: Can't Find Folder:  %home/Hoofmark/Reports/";
    QTest::newRow("E014 no data file")
        << "app,data,reports"
        << "E014: Can't Find Data File:  %home/Hoofmark/Data/horsedata.db3";
    // clang-format on
}

// The offer of a new register comes first, then the one check that failed, then the closing box.
// Exactly these three texts are expected, so a check that ran on after the first failure would
// show up as a further box.
void TestStartup::folderChecksStopWithoutConnection() {
    QFETCH(QString, layout);
    QFETCH(QString, message);
    QString home = m_home->dataHome();
    // The variable must be set before the module is built, which takes its folders from it. "home"
    // changes along with it because both the offer and the error name the redirected path.
    if (layout == QLatin1String("no-data-home")) {
        home += QStringLiteral("/missing");
        qputenv("XDG_DATA_HOME", home.toLocal8Bit());
    }
    // An empty layout gives an empty list, and "no-data-home" gives one entry that matches no
    // folder below, so in both rows nothing is created.
    const QStringList folders = layout.split(u',', Qt::SkipEmptyParts);
    if (folders.contains(QStringLiteral("app")))
        QDir().mkpath(m_home->appFolder());
    if (folders.contains(QStringLiteral("data")))
        QDir().mkpath(m_home->appFolder() + QStringLiteral("/Data"));
    if (folders.contains(QStringLiteral("reports")))
        QDir().mkpath(m_home->appFolder() + QStringLiteral("/Reports"));

    // Answer 2 declines the new register. Accepting it would lay out the very folders whose
    // absence is tested, as firstStartOffersNewRegister() shows.
    m_dialogs->answers = {2};
    TDModule module;
    QCOMPARE(m_dialogs->allTexts(),
             (QStringList{"message: No Hoofmark data file was found in " + home +
                              "/Hoofmark. Create a new, empty register there?",
                          "box: " + QString(message).replace("%home", home),
                          "box: System Check Fail.."}));
    // After a failed check the module still exists and can be asked for its horse: the id is -1
    // and the texts are empty.
    QVERIFY(!module.SystemOk);
    QVERIFY(!module.IsConnected());
    QCOMPARE(module.GetHorseId(), -1);
    QCOMPARE(module.GetHorseIdText(), QString());
    QCOMPARE(module.GetHorseName(), QString());
    // A failed check does not ask the program to end, unlike a data file held by another copy,
    // where EndRequested() is true.
    QVERIFY(!module.EndRequested());
}

// A deleted Reports folder does not lock the user out of the register.
void TestStartup::missingReportsFolderIsLaidOutAgain_data() {
    QTest::addColumn<int>("answer");
    // clang-format off
    QTest::newRow("laid out again") << 1;
    QTest::newRow("declined") << 2;
    // clang-format on
}

// Only the Reports folder is removed, so the data file is found and the offer is about the
// templates alone. Declining leads to the same E014 and closing box as in
// folderChecksStopWithoutConnection().
void TestStartup::missingReportsFolderIsLaidOutAgain() {
    QFETCH(int, answer);
    m_home->install(true);
    const QString reports = m_home->appFolder() + QStringLiteral("/Reports/");
    QVERIFY(QDir(reports).removeRecursively());
    // Taken before the start and compared at the end for both answers, as the dialog promises that
    // the data file is not touched.
    const QByteArray dataFile = fileBytes(m_home->dataFile());

    m_dialogs->answers = {answer};
    TDModule module;
    QStringList shown{"message: The Reports folder is missing: " + reports +
                      "\nHoofmark prints with the report templates kept there. Lay out the "
                      "templates that come with Hoofmark there again? The data file is not "
                      "touched."};
    if (answer != 1)
        shown << "box: E014: Can't Find Folder:  " + reports << "box: System Check Fail..";
    QCOMPARE(m_dialogs->allTexts(), shown);
    QCOMPARE(module.IsConnected(), answer == 1);
    // horse.fr3 stands for the whole set of templates: it is back only when the offer was
    // accepted.
    QCOMPARE(QFileInfo::exists(reports + QStringLiteral("horse.fr3")), answer == 1);
    if (answer == 1)
        QCOMPARE(module.GetHorseName(), QStringLiteral("Bramble"));
    QCOMPARE(fileBytes(m_home->dataFile()), dataFile);
}

void TestStartup::emptyRegisterConnectsWithoutHorse() {
    m_home->install(false);
    TDModule module;
    QVERIFY2(m_dialogs->shown.isEmpty(), qPrintable(m_dialogs->allTexts().join('\n')));
    QVERIFY(module.SystemOk);
    QVERIFY(module.IsConnected());
    QCOMPARE(module.DataFilePath, m_home->dataFile());
    QCOMPARE(module.ReportsDir, m_home->appFolder() + QStringLiteral("/Reports/"));
    // The lookup lists do not depend on a horse, so they are open even with no rows in them.
    for (RecordSet* lookup : {module.ZQueryHorses, module.ZQueryHorseStatus, module.ZQueryContacts,
                              module.ZQWormers, module.ZQVccType})
        QVERIFY2(lookup->isOpen() && lookup->isEmpty(), qPrintable(lookup->objectName()));
    // The queries for one horse's records stay closed, as there is no horse id to select by. Code
    // that reads them on an empty register must check isOpen() first.
    for (RecordSet* care : module.horseRecordQueries())
        QVERIFY2(!care->isOpen(), qPrintable(care->objectName()));
    QCOMPARE(module.GetHorseId(), -1);
    QVERIFY(module.EventLog()->last().endsWith(": Open Database: " + m_home->dataFile()));
}

void TestStartup::demoRegisterConnectsOnFirstHorse() {
    m_home->install(true);
    TDModule module;
    QVERIFY(module.IsConnected());
    QCOMPARE(module.GetHorseId(), 1);
    QCOMPARE(module.GetHorseName(), QStringLiteral("Bramble"));
    // The horse's id is written into the statement itself, so the SQL text shows which horse the
    // records were loaded for.
    QCOMPARE(module.ZQueryFarrier->sql(), QStringLiteral("SELECT * FROM farrier WHERE horse_id=1"));
    QCOMPARE(module.ZQueryFarrier->rowCount(), 3);
    // The lookup lists were open when the first horse was loaded again.
    QCOMPARE(module.ZQueryWormin->text(QStringLiteral("wormer_name")),
             QStringLiteral("Equest Pramox"));
    QVERIFY(m_dialogs->shown.isEmpty());
}

// "templates" is the language folder below the shipped templates, with an empty text for English,
// which lies in the folder itself. The last two columns are texts expected in the demo data, so
// templates and data are checked for the same language.
void TestStartup::setupLaysOutTheDesktopsLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("templates");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("farrierEntry");
    // clang-format off
    QTest::newRow("German") << "de_DE" << "de" << "Im Training" << "Hufschmied: Bramble";
    // Only the language of the locale is handed to the installer, not its country, so de_CH gets
    // the same German files as de_DE.
    QTest::newRow("Swiss German") << "de_CH" << "de" << "Im Training" << "Hufschmied: Bramble";
    QTest::newRow("English") << "en_GB" << "" << "In work" << "Farrier: Bramble";
    // Nothing ships in French: English stands in.
    QTest::newRow("French") << "fr_FR" << "" << "In work" << "Farrier: Bramble";
    // clang-format on
}

void TestStartup::setupLaysOutTheDesktopsLanguage() {
    QFETCH(QString, locale);
    QFETCH(QString, templates);
    QFETCH(QString, status);
    QFETCH(QString, farrierEntry);
    // The installer is called directly because the language has to be passed in, and no module is
    // started: the result is read from disk. QLocale("de_CH").language() is German,
    // QLocale("fr_FR").language() is French, for which the expected texts are the English ones.
    const Installer::Result result =
        Installer::install(m_home->appFolder(), true, QLocale(locale).language());
    QVERIFY2(result.ok, qPrintable(result.error));

    // Every report has its template in the language, as shipped.
    const QString shipped = shippedTemplates(templates);
    const QStringList names = QDir(shipped).entryList({QStringLiteral("*.fr3")}, QDir::Files);
    // The translated folder must hold the same file names as the English one. Without this check a
    // template missing from a translation would go unnoticed, since the loop below goes through
    // the translated names only.
    QCOMPARE(names,
             QDir(shippedTemplates(QString())).entryList({QStringLiteral("*.fr3")}, QDir::Files));
    // Neither fewer nor more templates than were shipped may be in the folder; the loop then
    // compares them byte by byte.
    QCOMPARE(QDir(result.reportsDir).entryList({QStringLiteral("*.fr3")}, QDir::Files), names);
    for (const QString& name : names)
        QVERIFY2(fileBytes(result.reportsDir + u'/' + name) == fileBytes(shipped + u'/' + name),
                 qPrintable(name));

    // The demo's lookup lists and records are in the language too.
    QCOMPARE(selectRows(result.dataFile, QStringLiteral("SELECT status_name FROM horse_status "
                                                        "WHERE id = 1")),
             QStringList{status});
    QCOMPARE(selectRows(result.dataFile,
                        QStringLiteral("SELECT subject FROM calendar WHERE link_type = 1")),
             QStringList{farrierEntry});
}

// Three templates are put in three different states: farrier_detail.fr3 is changed by the user,
// horse.fr3 is missing and calendar.fr3 is as first laid out in English. A second setup in German
// may write the missing one only, so the folder ends up with both languages.
void TestStartup::setupInAnotherLanguageKeepsTheTemplatesThere() {
    m_home->install(false);
    const QString reports = m_home->appFolder() + QStringLiteral("/Reports/");
    const QByteArray own("<p>my own layout</p>");
    QFile changed(reports + QStringLiteral("farrier_detail.fr3"));
    QVERIFY(changed.open(QIODevice::WriteOnly | QIODevice::Truncate));
    changed.write(own);
    changed.close();
    QVERIFY(QFile::remove(reports + QStringLiteral("horse.fr3")));

    const Installer::Result again = Installer::install(m_home->appFolder(), false, QLocale::German);
    QVERIFY2(again.ok, qPrintable(again.error));
    // The result lists the templates this run wrote, not those it found in place.
    QCOMPARE(again.templates, QStringList{reports + QStringLiteral("horse.fr3")});
    QCOMPARE(fileBytes(reports + QStringLiteral("horse.fr3")),
             fileBytes(shippedTemplates(QStringLiteral("de")) + QStringLiteral("/horse.fr3")));
    QCOMPARE(fileBytes(reports + QStringLiteral("farrier_detail.fr3")), own);
    // An untouched English template is kept as well: setup goes by whether a file exists, not by
    // its language or by whether it was edited.
    QCOMPARE(fileBytes(reports + QStringLiteral("calendar.fr3")),
             fileBytes(shippedTemplates(QString()) + QStringLiteral("/calendar.fr3")));
}

void TestStartup::fileThatIsNoDatabaseShowsErrorAndRunsOn() {
    m_home->install(false);
    QFile file(m_home->dataFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file must not be empty, as SQLite opens an empty file as a new database without
    // complaint. 4096 bytes of x are long enough to be read as a header and are not one.
    file.write(QByteArray(4096, 'x'));
    file.close();

    m_dialogs->expectError(QStringLiteral("file is not a database"));
    TDModule module;
    QCOMPARE(m_dialogs->texts("error"), QStringList{"file is not a database"});
    // SystemOk tells that the folders and files were found, IsConnected() that the register could
    // be opened. Here the first holds and the second does not, so one cannot stand in for the
    // other.
    QVERIFY(module.SystemOk);
    QVERIFY(!module.IsConnected());
    QCOMPARE(module.GetHorseId(), -1);
}

// The lookup lists are opened one after another and the first failure ends the series. Horses and
// contacts come before the missing table and are open afterwards.
void TestStartup::missingTableOpensWhatCameBefore() {
    m_home->install(true);
    execSql(m_home->dataFile(), QStringLiteral("DROP TABLE wormers"));
    m_dialogs->expectError(QStringLiteral("no such table: wormers"));
    TDModule module;
    QCOMPARE(m_dialogs->texts("error"), QStringList{"no such table: wormers"});
    QVERIFY(module.ZQueryHorses->isOpen());
    QVERIFY(module.ZQueryContacts->isOpen());
    QVERIFY(!module.ZQWormers->isOpen());
    // The table behind this list was not dropped. It stays closed only because its turn comes
    // after the wormers, so changing the order of opening changes what this test sees.
    QVERIFY(!module.ZQVccType->isOpen());
    QCOMPARE(module.GetHorseName(), QStringLiteral("Bramble"));
    // The first horse's records are loaded all the same.
    QVERIFY(module.ZQueryFarrier->isOpen());
    QVERIFY(!module.ZQueryFarrier->isEmpty());
}

// Every page but the first (the list of tables) overwritten: the tables'
// rows no longer read.
void TestStartup::damagedDataFileNamesItAndOffersTheBackup_data() {
    QTest::addColumn<bool>("backedUp");
    QTest::addColumn<int>("answer");
    // clang-format off
    QTest::newRow("recovered from the backup") << true << 1;
    QTest::newRow("left as it is") << true << 2;
    QTest::newRow("no backup") << false << 1;
    // clang-format on
}

void TestStartup::damagedDataFileNamesItAndOffersTheBackup() {
    QFETCH(bool, backedUp);
    QFETCH(int, answer);
    m_home->install(true);
    // The offer looks for the last backup in the folder named by this setting, so it must be
    // written before the module is built.
    const QString backups = m_home->dataHome() + QStringLiteral("/backups");
    QDir().mkpath(backups);
    m_home->writeSetting(QStringLiteral("backup_folder"), backups);
    // The backup has to carry the data file's own name, which is the name BackupDataFile() gives
    // the newest copy.
    const QString backup = backups + QStringLiteral("/horsedata.db3");
    if (backedUp)
        QVERIFY(QFile::copy(m_home->dataFile(), backup));
    // In the row without a backup this holds only the error text of fileBytes(); that row returns
    // before the value is used.
    const QByteArray backupBytes = fileBytes(backup);
    {
        QFile file(m_home->dataFile());
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The first 4096 bytes keep the header and the list of tables, so the file still passes as
        // a database. The rest is overwritten without changing the length: of a file of 40960
        // bytes, the last 36864 become 0xff. What SQLite then meets is bad content, not a file cut
        // short.
        const qint64 pageSize = 4096;
        file.seek(pageSize);
        file.write(QByteArray(file.size() - pageSize, '\xff'));
    }

    m_dialogs->answers = {answer, 1};
    TDModule module;
    const QString damaged = "The data file " + m_home->dataFile() +
                            " is damaged (database disk image is malformed). Hoofmark cannot "
                            "show it.\n\n";
    const QStringList messages = m_dialogs->texts("message");
    QVERIFY2(!messages.isEmpty(), qPrintable(m_dialogs->allTexts().join('\n')));
    // With no backup there is nothing to offer, so the one message points to the menu instead and
    // no recovery runs.
    if (!backedUp) {
        QCOMPARE(messages,
                 QStringList{damaged + "Use System > Recovery to put a backup copy in its place."});
        QVERIFY(m_dialogs->texts("box").isEmpty());
        return;
    }
    QCOMPARE(messages.first(),
             damaged + "The last backup is untouched: " + backup +
                 "\nRecover from it now? The damaged file is kept beside the data file. Cancel "
                 "leaves everything as it is; System > Recovery can do it later.");
    // The backup is only read, whichever answer was given. A recovery that moved it into place
    // would leave the user without one.
    QCOMPARE(fileBytes(backup), backupBytes);
    // After a recovery the same module shows the register again without a restart; when declined,
    // there is no current horse.
    QCOMPARE(module.GetHorseName(), answer == 1 ? QStringLiteral("Bramble") : QString());
    if (answer == 1)
        QVERIFY(m_dialogs->texts("box").first().startsWith("Recovery Success!"));
}

void TestStartup::firstStartOffersNewRegister_data() {
    QTest::addColumn<QString>("layout");
    // clang-format off
    QTest::newRow("nothing there") << "";
    QTest::newRow("no user data folder yet") << "no-data-home";
    QTest::newRow("empty folders") << "folders";
    // clang-format on
}

void TestStartup::firstStartOffersNewRegister() {
    QFETCH(QString, layout);
    if (layout == QLatin1String("no-data-home"))
        qputenv("XDG_DATA_HOME", (m_home->dataHome() + QStringLiteral("/new")).toLocal8Bit());
    // Read back from the environment, not from m_home, because the row without a data home has
    // just redirected it.
    const QString appFolder =
        QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Hoofmark");
    if (layout == QLatin1String("folders")) {
        QDir().mkpath(appFolder + QStringLiteral("/Data"));
        QDir().mkpath(appFolder + QStringLiteral("/Reports"));
    }

    TDModule module;
    // No answer was queued, and the dialogs' default accepts the offer, as the open register below
    // shows.
    QCOMPARE(m_dialogs->allTexts(),
             QStringList{"message: No Hoofmark data file was found in " + appFolder +
                         ". Create a new, empty register there?"});
    QCOMPARE(m_dialogs->shown.first().mode, 2);
    QVERIFY(module.SystemOk);
    QVERIFY(module.IsConnected());
    QCOMPARE(module.DataFilePath, appFolder + QStringLiteral("/Data/horsedata.db3"));
    QVERIFY(module.ZQueryHorses->isEmpty());
    // Accepting lays out the templates too, so the new register has what it needs to print.
    QVERIFY(QFile::exists(appFolder + QStringLiteral("/Reports/horse.fr3")));
}

// A custom folder that is missing is reported and nothing more. The first dialog is already the
// E012 box: no new register is offered, neither in the chosen folder nor in the default one.
void TestStartup::missingCustomFolderIsNeverCreated() {
    const QString custom = m_home->dataHome() + QStringLiteral("/custom");
    m_home->writeSetting(QStringLiteral("modSettings"), 1);
    m_home->writeSetting(QStringLiteral("DataFolder"), custom);

    TDModule module;
    QCOMPARE(m_dialogs->allTexts(),
             (QStringList{"box: E012: Can't Find Folder: " + custom, "box: System Check Fail.."}));
    QVERIFY(!QFileInfo::exists(custom));
    // Falling back to the default folder would show the user an empty register in place of their
    // own, so that folder must not appear either.
    QVERIFY(!QFileInfo::exists(m_home->appFolder()));
}

// "copies" names the files left in the data folder, oldest first, and "putBack" the one expected
// in the data file's place, empty when none is. In the first row the junk file is the newest but
// no database, so the temporary copy before it is chosen.
void TestStartup::missingDataFileOffersLeftCopies_data() {
    QTest::addColumn<QString>("copies");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("putBack");
    // Each copy: kept, temporary (ours), unmarked (an earlier version's
    // temporary copy) or junk; the first is the oldest.
    // clang-format off
    QTest::newRow("put back the newest complete copy") << "kept,temporary,junk" << 1 << "temporary";
    // A copy without the program's mark in its name counts as well, and here wins over the kept
    // one because it is a minute newer.
    QTest::newRow("a stopped recovery of an earlier version") << "kept,unmarked" << 1 << "unmarked";
    QTest::newRow("offer declined") << "kept,temporary" << 2 << "";
    QTest::newRow("no complete copy") << "junk" << 2 << "";
    // clang-format on
}

void TestStartup::missingDataFileOffersLeftCopies() {
    QFETCH(QString, copies);
    QFETCH(int, answer);
    QFETCH(QString, putBack);
    m_home->install(true);
    const QString dataDir = m_home->appFolder() + QStringLiteral("/Data/");
    const QString dataFile = m_home->dataFile();
    const QMap<QString, QString> names = {{"kept", "horsedata-before-recovery-20240301-101500.db3"},
                                          {"temporary", "horsedata.db3.hoofmark-tmp-Ab12Cd"},
                                          {"unmarked", "horsedata.db3.Xy34Zw"},
                                          {"junk", "horsedata.db3.hoofmark-tmp-Qq99Qq"}};
    // The times are set by hand because files made within the same moment have no certain order.
    // They start an hour back and rise by 60 seconds: for "kept,temporary,junk" the files are
    // 3600, 3540 and 3480 seconds old.
    QDateTime madeAt = QDateTime::currentDateTime().addSecs(-3600);
    for (const QString& kind : copies.split(u',')) {
        const QString path = dataDir + names.value(kind);
        if (kind == QLatin1String("junk")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(8192, 'x'));
        } else {
            QVERIFY(QFile::copy(dataFile, path));
            // Every horse in the copy is named after the kind of copy, so GetHorseName() later
            // tells which file was put back, whichever horse is loaded first.
            execSql(path, QStringLiteral("UPDATE horse_info SET stable_name='%1'").arg(kind));
        }
        // The time is set only after the statement above has run, since writing to the database
        // would set it to now again.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(madeAt, QFileDevice::FileModificationTime));
        madeAt = madeAt.addSecs(60);
    }
    // Removed last, as it was the source of the copies. The list taken next is what the folder
    // must still hold at the end.
    QVERIFY(QFile::remove(dataFile));
    const QStringList left = QDir(dataDir).entryList(QDir::Files, QDir::Name);

    // A notice of damaged copies takes an answer too.
    m_dialogs->answers = {copies == QLatin1String("junk") ? 1 : answer, answer};
    TDModule module;
    const QString firstText = m_dialogs->texts("message").value(0);
    if (copies == QLatin1String("junk")) {
        QCOMPARE(firstText, "The data file is missing. The copies of it that Hoofmark left in " +
                                dataDir + " are damaged; they are left as they are.");
        // Told first, the user is then offered an empty register.
        QVERIFY(m_dialogs->texts("message").value(1).startsWith("No Hoofmark data file was found"));
    } else {
        // In the declined row nothing is put back, yet an offer is still made, and it names the
        // temporary copy as the newest complete one.
        const QString offered = names.value(putBack.isEmpty() ? "temporary" : putBack);
        QVERIFY2(firstText.startsWith("The data file is missing. Put back the newest complete "
                                      "copy that Hoofmark left in its folder?\n" +
                                      offered + "\nsaved "),
                 qPrintable(firstText));
        QCOMPARE(m_dialogs->shown.first().mode, 0);
        // Never an empty register while such copies are there.
        QCOMPARE(m_dialogs->texts("message").size(), 1);
    }
    // Each copy found is named in the event log.
    for (const QString& kind : copies.split(u','))
        QVERIFY(module.EventLog()->join(u'\n').contains(dataDir + names.value(kind)));
    if (putBack.isEmpty()) {
        QVERIFY(!module.IsConnected());
        QVERIFY(!QFile::exists(dataFile));
    } else {
        QVERIFY(module.IsConnected());
        // All three demo horses are there, so it is the copy that was opened and not a new, empty
        // register.
        QCOMPARE(module.ZQueryHorses->rowCount(), 3);
        QCOMPARE(module.GetHorseName(), putBack);
        QCOMPARE(m_dialogs->shown.size(), 1);
    }
    // The copies stay as they were.
    QStringList now = QDir(dataDir).entryList(QDir::Files, QDir::Name);
    // The data file itself is left out of the comparison; in the rows where nothing was put back
    // there is none, and this does nothing. The lists being equal shows that the chosen copy was
    // copied into place, not renamed.
    now.removeOne(QStringLiteral("horsedata.db3"));
    QCOMPARE(now, left);
}

void TestStartup::customFolderSetting_data() {
    QTest::addColumn<int>("modSettings");
    QTest::addColumn<QString>("dataFolder");
    QTest::addColumn<bool>("usesCustom");
    // clang-format off
    QTest::newRow("on with a folder") << 1 << "custom" << true;
    // The switch alone is not enough: with no folder given, the default one is used.
    QTest::newRow("on with an empty folder") << 1 << "" << false;
    QTest::newRow("off with a folder") << 0 << "custom" << false;
    // clang-format on
}

void TestStartup::customFolderSetting() {
    QFETCH(int, modSettings);
    QFETCH(QString, dataFolder);
    QFETCH(bool, usesCustom);
    const QString custom = m_home->dataHome() + QStringLiteral("/custom");
    m_home->writeSetting(QStringLiteral("modSettings"), modSettings);
    m_home->writeSetting(QStringLiteral("DataFolder"), dataFolder.isEmpty() ? QString() : custom);
    m_home->install(false);
    // The custom folder gets a complete register in every row, as the default one does. Both could
    // be opened, so the settings alone decide which is.
    QDir().mkpath(custom + QStringLiteral("/Data"));
    QDir().mkpath(custom + QStringLiteral("/Reports"));
    QFile::copy(m_home->dataFile(), custom + QStringLiteral("/Data/horsedata.db3"));

    TDModule module;
    QVERIFY(module.IsConnected());
    QCOMPARE(module.AppFolder, usesCustom ? custom : m_home->appFolder());
    QCOMPARE(module.DataFilePath, module.AppFolder + QStringLiteral("/Data/horsedata.db3"));
}

void TestStartup::firstRunTakesDefaultsAndCreatesKey() {
    m_home->install(false);
    // Laying out the register must not write settings, or the next check would prove nothing: it
    // is the module's start that creates the file with the defaults.
    QVERIFY(!QFile::exists(SettingsStore::filePath()));
    TDModule module;
    QVERIFY(QFile::exists(SettingsStore::filePath()));
    QVERIFY(!module.BackupOnExit);
    QVERIFY(!module.UseCustomFolder);
    QVERIFY(module.CustomFolder.isEmpty());
    QVERIFY(!SqlTrace::instance().isActive());
    QCOMPARE(module.GetBackupFolder(), QString());
}

// Each of these settings is a switch kept as a number. A text that is none gives an error naming
// the setting and the value, and the switch is taken as off.
void TestStartup::wrongSettingTypeTakesTheDefault_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // clang-format off
    QTest::newRow("backup_auto") << "backup_auto"
                                 << "yes";
    QTest::newRow("sql_log") << "sql_log"
                             << "true";
    QTest::newRow("modSettings") << "modSettings"
                                 << "on, please";
    // clang-format on
}

void TestStartup::wrongSettingTypeTakesTheDefault() {
    QFETCH(QString, name);
    QFETCH(QString, value);
    m_home->install(false);
    // The other values are good ones that differ from their defaults, except
    // the custom folder switch, which would lead to a folder that is not there.
    m_home->writeSetting(QStringLiteral("backup_auto"), 1);
    m_home->writeSetting(QStringLiteral("sql_log"), 1);
    m_home->writeSetting(QStringLiteral("modSettings"), 0);
    m_home->writeSetting(QStringLiteral("DataFolder"), m_home->dataHome() + "/nowhere");
    // Written last so that it replaces the good value of the same name. In the "sql_log" row,
    // backup_auto stays 1 and must still be read as on, which shows that one wrong value does not
    // stop the reading of the others.
    m_home->writeSetting(name, value);
    // Must come before the module starts: in two of the rows the log is on from the first
    // statement and would otherwise go to the default file name in the working folder.
    SqlTrace::instance().setFileName(m_home->dataHome() + QStringLiteral("/sql-log.txt"));

    m_dialogs->expectError(QStringLiteral("Invalid data type for '%1'").arg(name));
    TDModule module;
    // Checked while the module is still alive. With backup_auto on and no backup folder set, its
    // end shows a box of its own.
    QCOMPARE(m_dialogs->allTexts(),
             QStringList{QStringLiteral("error: Invalid data type for '%1' in the settings file "
                                        "%2: \"%3\" is not a number (1 on, 0 off). Hoofmark "
                                        "continues with the default for '%1' (off).")
                             .arg(name, SettingsStore::filePath(), value)});
    QCOMPARE(module.BackupOnExit, name != QLatin1String("backup_auto"));
    QCOMPARE(SqlTrace::instance().isActive(), name != QLatin1String("sql_log"));
    QVERIFY(!module.UseCustomFolder);
    // The folder is read and kept even though the switch is off, so it is still there when the
    // user turns the switch on.
    QCOMPARE(module.CustomFolder, m_home->dataHome() + "/nowhere");
    // The register is open and shown as usual.
    QVERIFY(module.IsConnected());
    QCOMPARE(module.DataFilePath, m_home->dataFile());
    SqlTrace::instance().setFileName(QStringLiteral("sql-log.txt"));
}

void TestStartup::secondCopyOnTheDataFileIsRefused() {
    m_home->install(false);
    const QString backups = m_home->dataHome() + QStringLiteral("/backups");
    QDir().mkpath(backups);
    // The exit backup is on with a usable folder, so a refused copy that made one on its way out
    // would leave a file there.
    m_home->writeSetting(QStringLiteral("backup_auto"), 1);
    m_home->writeSetting(QStringLiteral("backup_folder"), backups);
    const auto dataFileHash = [this] {
        QFile file(m_home->dataFile());
        file.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    };
    const QString refusal =
        QStringLiteral("Hoofmark is already open on this data file: %1\nIt is held by %2 "
                       "(process %3) on %4.\nClose Hoofmark there first. If it no longer runs "
                       "there, remove the lock file %5 and start again.");
    // The lock is a hidden file beside the data file: a dot, the data file's name and ".lock".
    const QString lockFile = m_home->appFolder() + QStringLiteral("/Data/.horsedata.db3.lock");

    // Another process has the file open: this start is refused and ends
    // without touching the file or making a backup.
    QProcess first;
    first.start(QStringLiteral(SECOND_COPY), {});
    // The helper prints a line once it has the file open. Waiting for it makes sure the lock is
    // held before the second start is tried.
    QVERIFY(first.waitForReadyRead(20000));
    QCOMPARE(first.readLine(), QByteArray("open\n"));
    // Taken after the first process has opened the file, so that whatever its start may have
    // written is not blamed on the refused one.
    const QByteArray before = dataFileHash();
    {
        // The block ends this module before the hash and the backup folder are checked, because an
        // exit backup would be made by the destructor.
        TDModule second;
        QVERIFY(!second.IsConnected());
        QVERIFY(second.EndRequested());
        // arg() fills the lowest numbers still open: the first call takes %1 and %2, the process
        // id then %3, and the last call %4 and %5. The order of the calls must follow the numbers
        // in the text.
        QCOMPARE(m_dialogs->allTexts(),
                 QStringList{"box: " + refusal.arg(m_home->dataFile(), "second_copy")
                                           .arg(first.processId())
                                           .arg(QSysInfo::machineHostName(), lockFile)});
    }
    QCOMPARE(dataFileHash(), before);
    QVERIFY(QDir(backups).isEmpty());

    // A copy killed with the file open leaves its lock behind; the next
    // start takes it over.
    first.kill();
    // The process must be gone before the next start, or its lock would still count as held. The
    // check after it proves that the lock file really stayed behind.
    QVERIFY(first.waitForFinished(20000));
    QVERIFY(QFile::exists(lockFile));
    m_dialogs->shown.clear();
    TDModule module;
    QVERIFY(module.IsConnected());
    QVERIFY(m_dialogs->shown.isEmpty());

    // And this copy keeps another process off the file until it ends.
    QProcess third;
    third.start(QStringLiteral(SECOND_COPY), {});
    // This helper ends by itself when it is refused, so the test waits for its end instead of for
    // a first line.
    QVERIFY(third.waitForFinished(20000));
    QCOMPARE(third.readAllStandardOutput(), QByteArray("refused\n"));
    // The holder named is now this test program with its own process id, so the lock taken over
    // from the killed process was rewritten, not just reused.
    QVERIFY(third.readAllStandardError().contains(refusal.arg(m_home->dataFile(), "test_startup")
                                                      .arg(QCoreApplication::applicationPid())
                                                      .arg(QSysInfo::machineHostName(), lockFile)
                                                      .toUtf8()));
}

// A copy killed on a disk that then fills up leaves a lock that cannot be
// replaced: the user is told why, not that a process long gone holds it.
void TestStartup::lockLeftBehindOnAFullDiskIsToldAsSuch() {
    m_home->install(false);
    QProcess killed;
    killed.start(QStringLiteral(SECOND_COPY), {});
    QVERIFY(killed.waitForReadyRead(20000));
    QCOMPARE(killed.readLine(), QByteArray("open\n"));
    killed.kill();
    QVERIFY(killed.waitForFinished(20000));

    // No file of this process may grow: what a full disk does to a new one.
    std::unique_ptr<TDModule> module;
    {
        // The limit covers the constructor alone and is lifted at the end of the block. The module
        // is held by a pointer so that it outlives the block and can be examined under normal
        // conditions.
        const FileSizeLimit full(0);
        module = std::make_unique<TDModule>();
    }
    QVERIFY(!module->IsConnected());
    // The program is asked to end, as it is when a running copy holds the file: without a lock of
    // its own it must not work on the register.
    QVERIFY(module->EndRequested());
    QCOMPARE(m_dialogs->allTexts(),
             QStringList{"box: A copy of Hoofmark that was stopped left its lock beside the data "
                         "file " +
                         m_home->dataFile() +
                         ", and it cannot be replaced: File too large.\nFree some space on that "
                         "disk (or make the folder writable again), then start Hoofmark again."});
}

void TestStartup::sqlLogSettingFollowsEachRead() {
    m_home->install(false);
    const QString log = m_home->dataHome() + QStringLiteral("/sql-log.txt");
    // The file name is set before the module starts, because logging begins as soon as the setting
    // is read.
    SqlTrace::instance().setFileName(log);
    m_home->writeSetting(QStringLiteral("sql_log"), 1);
    TDModule module;
    QVERIFY(SqlTrace::instance().isActive());
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The query for the horse list is in the log, so the setting took effect before the register
    // was opened. Entries end in a carriage return and a line feed.
    QVERIFY(file.readAll().contains("msg: SELECT * FROM horse_info\r\n"));
    file.close();

    m_home->writeSetting(QStringLiteral("sql_log"), 0);
    // Reading the settings again switches the log at once, without a restart.
    module.ReadSettings();
    // The size is noted after the settings were read again and just before a query that would be
    // logged. A new QFileInfo is made for the second look, as one object may keep the size it
    // first read.
    const qint64 size = QFileInfo(log).size();
    module.FindCalendarLink(1, 1);
    QCOMPARE(QFileInfo(log).size(), size);
    SqlTrace::instance().setFileName(QStringLiteral("sql-log.txt"));
}

// %f in a message stands for the backup folder, which is known only when the test runs. A folder
// that was never set and one that has gone since give the same box.
void TestStartup::exitBackup_data() {
    QTest::addColumn<QString>("folderState");
    QTest::addColumn<QStringList>("messages");
    // clang-format off
    QTest::newRow("folder set") << "set" << QStringList{"progress: Backing up the data file to %f"};
    QTest::newRow("no folder set") << "" << QStringList{"box: Error writing to backup folder!"};
    QTest::newRow("folder removed since")
        << "removed" << QStringList{"box: Error writing to backup folder!"};
    // clang-format on
}

void TestStartup::exitBackup() {
    QFETCH(QString, folderState);
    QFETCH(QStringList, messages);
    m_home->install(true);
    const QString folder = m_home->dataHome() + QStringLiteral("/backups");
    QDir().mkpath(folder);
    m_home->writeSetting(QStringLiteral("backup_auto"), 1);
    if (!folderState.isEmpty())
        m_home->writeSetting(QStringLiteral("backup_folder"), folder);
    {
        // The block ends the module, and with it comes the exit backup. What it showed and copied
        // is checked after that.
        TDModule module;
        QVERIFY(module.BackupOnExit);
        // Removed after the settings were read, so the folder is missing only when the exit tries
        // to write to it.
        if (folderState == QLatin1String("removed"))
            QVERIFY(QDir(folder).removeRecursively());
    }
    QCOMPARE(m_dialogs->allTexts(), messages.replaceInStrings(QStringLiteral("%f"), folder));
    QCOMPARE(QFile::exists(folder + QStringLiteral("/horsedata.db3")), folderState == "set");
}

void TestStartup::backupIntoSameFolderTwiceKeepsBothGenerations() {
    m_home->install(true);
    const QString folder = m_home->dataHome() + QStringLiteral("/backups");
    QDir().mkpath(folder);
    TDModule module;
    QVERIFY(module.BackupDataFile(folder));
    // A fourth horse is added between the two backups; without it both copies would be alike and
    // could not be told apart.
    module.ZQueryHorses->append();
    module.ZQueryHorses->setValue(QStringLiteral("stable_name"), QStringLiteral("Newcomer"));
    module.ZQueryHorses->post();
    QVERIFY(module.BackupDataFile(folder));

    // The newer copy under the plain name, the one before it under its date.
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    // Sorted by name the dated copy comes first, since "-" sorts before ".": "horsedata-2..." and
    // then "horsedata.db3".
    QCOMPARE(files.size(), 2);
    QVERIFY2(QRegularExpression(QStringLiteral("^horsedata-\\d{8}-\\d{6}\\.db3$"))
                 .match(files.first())
                 .hasMatch(),
             qPrintable(files.first()));
    QCOMPARE(files.last(), QStringLiteral("horsedata.db3"));
    const QString names = QStringLiteral("SELECT stable_name FROM horse_info ORDER BY id_horse");
    QCOMPARE(selectRows(folder + QStringLiteral("/horsedata.db3"), names),
             (QStringList{"Bramble", "Duke", "Pepper", "Newcomer"}));
    // The dated file holds the three horses of the first backup, so the earlier copy was renamed
    // and not overwritten.
    QCOMPARE(selectRows(folder + u'/' + files.first(), names),
             (QStringList{"Bramble", "Duke", "Pepper"}));
    QCOMPARE(m_dialogs->texts("progress").size(), 2);
    QCOMPARE(m_dialogs->shown.size(), 2);
}

void TestStartup::backupFailures() {
    m_home->install(false);
    const QString folder = m_home->dataHome() + QStringLiteral("/backups");
    QDir().mkpath(folder + QStringLiteral("/horsedata.db3")); // a folder where the copy must go
    TDModule module;

    // With no folder, or one that does not exist, the backup returns false and shows nothing;
    // telling the user is up to the caller, as the exit does with its box.
    QVERIFY(!module.BackupDataFile(QString()));
    QVERIFY(!module.BackupDataFile(m_home->dataHome() + QStringLiteral("/nowhere")));
    QVERIFY(m_dialogs->shown.isEmpty());

    QVERIFY(!module.BackupDataFile(folder));
    QCOMPARE(m_dialogs->texts("message"), QStringList{"Can't copy file to location: " + folder +
                                                      "/horsedata.db3  Is a directory"});
    // A failed copy leaves no partial or temporary file behind. The folder that stands in the way
    // is not listed, as only files are asked for.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());

    m_dialogs->shown.clear();
    // The name is changed in the running module, so the source is now missing while the target
    // folder is fine. This is the other failure that shows a message.
    module.DataFileName = QStringLiteral("gone.db3");
    QVERIFY(!module.BackupDataFile(m_home->dataHome()));
    QCOMPARE(m_dialogs->texts("message"),
             QStringList{"Can't Find data file: " + module.DataDir + "gone.db3"});
    QCOMPARE(m_dialogs->shown.first().mode, 1);
}

// Provokes one failure for each of the four handlers: read, post, delete and edit. The view that
// replaces the contacts opens without an error, as SQLite computes abs() only when a row is
// fetched; the smallest 64-bit integer has no positive counterpart, so that fetch fails with
// "integer overflow".
void TestStartup::errorHandlersShowPrefixedMessageThenFail() {
    m_home->install(true);
    // The address book reads its rows when first shown; these fail there.
    execSql(m_home->dataFile(),
            QStringLiteral("DROP TABLE contacts; CREATE VIEW contacts AS SELECT 1 AS id, "
                           "abs(-9223372036854775807 - 1) AS name"));
    for (const char* error : {"Read Error: integer overflow", "Post Error: locked",
                              "Delete Error: kept", "Edit Error: Cannot edit"})
        m_dialogs->expectError(QLatin1String(error));
    TDModule module;
    // Asking for the count makes the record set read its rows. A failed read does not throw here,
    // unlike the three failures below; the set just has no rows.
    QCOMPARE(module.ZQueryContacts->rowCount(), 0);
    // Lets pending events run before the next failures are provoked, as the messages are compared
    // in order and the read error must be the first.
    QCoreApplication::processEvents();
    // Temporary triggers exist only for the connection that made them, so they have to go in
    // through the module's own. The data file's schema is not changed by them.
    execOnConnection(module.ZConnectSqlLite,
                     QStringLiteral("CREATE TEMP TRIGGER no_update BEFORE UPDATE ON farrier "
                                    "BEGIN SELECT RAISE(ABORT, 'locked'); END;"
                                    "CREATE TEMP TRIGGER no_delete BEFORE DELETE ON tack "
                                    "BEGIN SELECT RAISE(ABORT, 'kept'); END;"));
    module.ZQueryFarrier->setValue(QStringLiteral("notes"), QStringLiteral("x"));
    QVERIFY_THROWS_EXCEPTION(DataError, module.ZQueryFarrier->post());
    QVERIFY_THROWS_EXCEPTION(DataError, module.ZQueryTack->remove());
    // A closed set has no current record, so edit() fails before any SQL is run.
    module.ZQueryCalendar->close();
    QVERIFY_THROWS_EXCEPTION(DataError, module.ZQueryCalendar->edit());

    QCOMPARE(
        m_dialogs->texts("message"),
        (QStringList{"Read Error: integer overflow", "Post Error: locked", "Delete Error: kept",
                     "Edit Error: Cannot edit: the data set has no current record"}));
    for (const auto& shown : m_dialogs->shown)
        QCOMPARE(shown.mode, 1);
    // The failed save leaves the record in edit state, so what was typed is still there to be
    // saved again or cancelled.
    QCOMPARE(module.ZQueryFarrier->state(), RecordSet::State::Edit);
    QVERIFY(module.EventLog()->last().endsWith(
        ": Edit Error: Cannot edit: the data set has no current record"));
}

namespace {

// The write-ahead log of another database, as a crash or a copy would leave it.
QByteArray walOfAnotherDatabase(const QString& folder) {
    const QString path = folder + QStringLiteral("/other.db3");
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    // Automatic checkpoints are turned off so that the table and its row stay in the log and are
    // not moved into the database file.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                 "CREATE TABLE horse_info (something_else TEXT);"
                 "INSERT INTO horse_info VALUES ('not a horse');",
                 nullptr, nullptr, nullptr);
    // The log has to be read while the connection is open: closing the last one writes the log
    // into the database and deletes it.
    QFile wal(path + QStringLiteral("-wal"));
    const QByteArray bytes = wal.open(QIODevice::ReadOnly) ? wal.readAll() : QByteArray();
    sqlite3_close(db);
    return bytes;
}

// Unlike fileBytes(), this gives empty bytes for a file that cannot be read. A comparison means
// something only when the expected side is known not to be empty, as is checked for the companion
// file below.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// SQLite applies a -wal or -journal found beside the data file when it opens
// it; both are kept as they were first.
void TestStartup::strayCompanionIsKeptBeforeOpen_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("dataFileReadable");
    // clang-format off
    QTest::newRow("-wal of another database") << "-wal" << true;
    QTest::newRow("-journal") << "-journal" << true;
    QTest::newRow("-journal beside a file that fails to open") << "-journal" << false;
    // clang-format on
}

void TestStartup::strayCompanionIsKeptBeforeOpen() {
    QFETCH(QString, suffix);
    QFETCH(bool, dataFileReadable);
    m_home->install(true);
    const QString dataDir = m_home->appFolder() + QStringLiteral("/Data/");
    if (!dataFileReadable) {
        QFile file(m_home->dataFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, 'x'));
    }
    // The 512 bytes of j have no valid journal header, so SQLite finds nothing in them to roll
    // back and the register opens as it was. The log is a real one, with a horse_info table of
    // another shape.
    const QByteArray companion = suffix == QStringLiteral("-wal")
                                     ? walOfAnotherDatabase(m_home->dataHome())
                                     : QByteArray(512, 'j');
    QVERIFY(!companion.isEmpty());
    {
        QFile file(m_home->dataFile() + suffix);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(companion);
    }
    // Taken after the file was prepared and before the module starts: this is what the kept copy
    // must equal, even when the file is no database at all.
    const QByteArray dataFile = contents(m_home->dataFile());

    // SQLite applies a log of another database as it finds it, and the
    // register then lacks its tables; a file that is none is told as such.
    if (suffix == QStringLiteral("-wal"))
        m_dialogs->expectError(QStringLiteral("no such table"));
    if (!dataFileReadable)
        m_dialogs->expectError(QStringLiteral("file is not a database"));
    TDModule module;
    // Sorted by name, the copy of the data file comes before its companion in both cases: ".db3"
    // before ".wal", and ".db3" before ".db3-journal".
    const QStringList kept = QDir(dataDir).entryList({QStringLiteral("horsedata-before-open-*")},
                                                     QDir::Files, QDir::Name);
    QCOMPARE(kept.size(), 2);
    QVERIFY2(QRegularExpression(QStringLiteral("^horsedata-before-open-\\d{8}-\\d{6}\\.db3$"))
                 .match(kept.first())
                 .hasMatch(),
             qPrintable(kept.first()));
    // The log is kept under a name SQLite does not pair with the copy, so the
    // copy opens as the file was before the log's changes.
    QCOMPARE(kept.last(), suffix == QStringLiteral("-wal")
                              ? kept.first().chopped(4) + QStringLiteral(".wal")
                              : kept.first() + suffix);
    QCOMPARE(contents(dataDir + kept.first()), dataFile);
    QCOMPARE(contents(dataDir + kept.last()), companion);

    const QStringList logged = module.EventLog()->filter(kept.last());
    QCOMPARE(logged.size(), 1);
    QVERIFY(logged.first().contains(suffix));
    QCOMPARE(module.IsConnected(), dataFileReadable);
    if (!dataFileReadable) {
        QCOMPARE(m_dialogs->texts("error").size(), 1);
        // When the file cannot be opened, the error itself names the kept companion, so the user
        // learns of it without reading the event log.
        QVERIFY(m_dialogs->texts("error").first().contains(kept.last()));
    }
}

// A database browser or a sync tool leaves the data file in write-ahead mode
// with a log of another register beside it: its changes are written in, the
// user is told and can go back, and the file is left in the program's own
// journal mode.
void TestStartup::logOfAnotherRegisterIsToldAndCanBeUndone() {
    m_home->install(true);
    const QString dataFile = m_home->dataFile();
    const QStringList farrierRows =
        selectRows(dataFile, QStringLiteral("SELECT count(*) FROM farrier"));
    // The log deletes all farrier rows. Were there none to begin with, getting them back from the
    // kept copy would prove nothing.
    QCOMPARE_NE(farrierRows, QStringList{"0"});
    leaveLogOfAnotherRegister(
        dataFile, "UPDATE horse_info SET stable_name='Other Yard'; DELETE FROM farrier;");

    TDModule module;
    // The name from the log shows that its changes were applied when the file was opened, as
    // SQLite does with a log it finds.
    QCOMPARE(module.GetHorseName(), QStringLiteral("Other Yard"));
    const QString kept = module.KeptBeforeChanges();
    QVERIFY(QRegularExpression(QStringLiteral("/horsedata-before-open-\\d{8}-\\d{6}\\.db3$"))
                .match(kept)
                .hasMatch());
    QCOMPARE(m_dialogs->texts("message"),
             QStringList{"Another program left a log of changes beside the data file: " + dataFile +
                         "-wal\nIts changes are now written into the data file.\n\nIf horses or "
                         "records look wrong, go back to the file as it was before: System > "
                         "Recovery proposes the copy kept before the changes,\n" +
                         kept + "\n(the log is kept as " + kept.chopped(4) + ".wal)."});
    for (const char* companion : {"-wal", "-shm"})
        QVERIFY2(!QFile::exists(dataFile + QLatin1String(companion)), companion);
    // Write-ahead mode is recorded in the database file and lasts after closing, so it has to be
    // changed back explicitly. "delete" is SQLite's mode with a rollback journal that is removed
    // after each transaction.
    QCOMPARE(selectRows(dataFile, QStringLiteral("PRAGMA journal_mode")), QStringList{"delete"});

    // Recovery from the kept copy gives back the register as it was.
    m_dialogs->shown.clear();
    m_dialogs->answers = {1};
    // The recovery runs in the module that already has the changed register open, so it has to let
    // go of the file, replace it and load it again.
    module.RecoverDataFile(kept);
    QCOMPARE(module.GetHorseName(), QStringLiteral("Bramble"));
    QCOMPARE(selectRows(dataFile, QStringLiteral("SELECT count(*) FROM farrier")), farrierRows);
    // Checked again after the recovery: a log left from the replaced file would be applied to the
    // recovered one at the next open.
    for (const char* companion : {"-wal", "-shm"})
        QVERIFY2(!QFile::exists(dataFile + QLatin1String(companion)), companion);
}

// Another program removed or changed the row under the typing: the shared
// handler says so, then "Reload" is offered in place of the error box.
void TestStartup::editOfRowChangedElsewhereOffersReload_data() {
    QTest::addColumn<int>("answer");
    // clang-format off
    QTest::newRow("reload") << 1;
    QTest::newRow("keep the typing") << 2;
    // clang-format on
}

void TestStartup::editOfRowChangedElsewhereOffersReload() {
    QFETCH(int, answer);
    m_home->install(true);
    TDModule module;
    RecordSet* farrier = module.ZQueryFarrier;
    const int rows = farrier->rowCount();
    const QString id = farrier->text(QStringLiteral("id"));
    // This goes through a connection of its own, so the record set still shows the row as it read
    // it and learns of the removal only when it saves.
    execSql(m_home->dataFile(), QStringLiteral("DELETE FROM farrier WHERE id=") + id);
    farrier->setValue(QStringLiteral("notes"), QStringLiteral("typed"));

    // The first answer closes the message of the shared handler, the second decides on the offer
    // to reload.
    m_dialogs->answers = {1, answer};
    m_dialogs->expectError(QStringLiteral("Post Error: The record was changed"));
    // post() throws after its handler has shown the message. The helper catches the error, and the
    // offer to reload appears there in place of an error box.
    runReportingErrors([&] { farrier->post(); });
    const QStringList messages = m_dialogs->texts("message");
    QCOMPARE(messages.size(), 2);
    QVERIFY(messages.first().startsWith(QStringLiteral("Post Error: The record was changed or "
                                                       "removed elsewhere")));
    QVERIFY(messages.last().contains(QStringLiteral("Reload")));
    QCOMPARE(m_dialogs->shown.last().mode, 0);
    QVERIFY(m_dialogs->texts("error").isEmpty());
    if (answer == 1) {
        QCOMPARE(farrier->state(), RecordSet::State::Browse);
        // Reloading drops the typing and reads the table again, so the removed row is gone from
        // the list.
        QCOMPARE(farrier->rowCount(), rows - 1);
    } else {
        QCOMPARE(farrier->state(), RecordSet::State::Edit);
        QCOMPARE(farrier->text(QStringLiteral("notes")), QStringLiteral("typed"));
        // The set stays on the removed row with its id and the typed text, although the file no
        // longer holds it, so the user can still copy the text out.
        QCOMPARE(farrier->text(QStringLiteral("id")), id);
    }
}

void TestStartup::sharedQueriesFollowOtherProgramsButKeepTyping_data() {
    QTest::addColumn<bool>("byThisProgram");
    QTest::addColumn<bool>("typing");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("another program, nothing typed") << false << false << "theirs";
    QTest::newRow("another program, typing held") << false << true << "typed";
    // "as read" is not a value in the file but stands for the notes as first loaded, which the
    // check puts in its place. A write through the module's own connection is not picked up, so
    // the old text stays on show.
    QTest::newRow("this program's write is not read back") << true << false << "as read";
    // clang-format on
}

void TestStartup::sharedQueriesFollowOtherProgramsButKeepTyping() {
    QFETCH(bool, byThisProgram);
    QFETCH(bool, typing);
    QFETCH(QString, shown);
    m_home->install(true);
    TDModule module;
    RecordSet* farrier = module.ZQueryFarrier;
    const QString id = farrier->text(QStringLiteral("id"));
    const QString asRead = farrier->text(QStringLiteral("notes"));
    if (typing)
        farrier->setValue(QStringLiteral("notes"), QStringLiteral("typed"));
    const QString change = QStringLiteral("UPDATE farrier SET notes='theirs' WHERE id=") + id;
    // The same statement is run either on the module's connection or on a separate one, so the
    // rows differ only in who made the change.
    if (byThisProgram)
        module.ZConnectSqlLite->exec(change);
    else
        execSql(m_home->dataFile(), change);
    // Called by hand and in this order, so the result does not depend on the event loop, which
    // this test does not run.
    module.Changes->checkElsewhere();
    module.Changes->tellNow();
    QCOMPARE(farrier->text(QStringLiteral("id")), id);
    QCOMPARE(farrier->text(QStringLiteral("notes")),
             shown == QStringLiteral("as read") ? asRead : shown);
    // Following another program's change, or holding it back because of typing, happens without a
    // dialog.
    QVERIFY(m_dialogs->shown.isEmpty());
    if (!typing)
        return;
    // The typing stays; the save is refused, still holding it.
    m_dialogs->answers = {1, 2};
    m_dialogs->expectError(QStringLiteral("Post Error: The record was changed"));
    runReportingErrors([&] { farrier->post(); });
    QCOMPARE(farrier->state(), RecordSet::State::Edit);
    QCOMPARE(farrier->text(QStringLiteral("notes")), QStringLiteral("typed"));
    // The refused save has not overwritten the other program's text, so neither side's work is
    // lost.
    QCOMPARE(
        selectRows(m_home->dataFile(), QStringLiteral("SELECT notes FROM farrier WHERE id=") + id),
        QStringList{"theirs"});
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
