/*
 * Checks what the Settings, Backup and Recovery windows leave behind: the settings file, the
 * backup folder and the data file. The usual path is start(), then a script queued for the next
 * modal window, then trigger(), which returns after the window has closed. Interrupted copies are
 * produced by a forked child that exits at a chosen point, after which the parent opens what is on
 * the disk. Results are read through hashes, plain SQL and QSettings, apart from the program's own
 * connection and settings store. cleanup() closes the program and resets the SQL trace, which
 * outlives a single test.
 */
#include "BackupWin.h"
#include "Connection.h"
#include "DModuleWin.h"
#include "DataFileCopy.h"
#include "DataFileSafety.h"
#include "LinkLabel.h"
#include "MainWin.h"
#include "PictureList.h"
#include "RecordSet.h"
#include "RestoreWin.h"
#include "RunningApp.h"
#include "SettingsStore.h"
#include "SettingsWin.h"
#include "SqlTrace.h"
#include "TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Compares files byte for byte, where registerOf() compares content. A file that cannot be opened
// gives an empty array, which no SHA-256 hash equals.
QByteArray fileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// What a data file holds, as far as these tests change it.
QStringList registerOf(const QString& dataFile) {
    // One entry per horse and a last one with the number of farrier records, so the demo register
    // with its three horses gives four. The picture is represented by its length, which keeps the
    // megabytes some tests store out of the comparison and its failure text.
    return selectRows(dataFile, QStringLiteral("SELECT id_horse, stable_name, markings, "
                                               "length(image) FROM horse_info ORDER BY id_horse")) +
           selectRows(dataFile, QStringLiteral("SELECT count(*) FROM farrier"));
}

// A new database file holding what the statements make.
void createDatabase(const QString& path, const QString& sql) {
    // execSql() opens existing files only. SQLite accepts a file of no bytes as an empty database,
    // so creating or truncating the file is enough before the statements run.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.close();
    execSql(path, sql);
}

// Every value of the settings store, as "name=value".
QStringList storedSettings() {
    QSettings settings(SettingsStore::filePath(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Software/HoofmarkPro"));
    QStringList values;
    for (const QString& name : settings.childKeys())
        values.append(name + u'=' + settings.value(name).toString());
    // Sorted by character code, which puts capitals first: "DataFolder=..." comes before
    // "language=...". The expected lists in the tests are written in that order.
    values.sort();
    return values;
}

// Ends the process when the control is missing, so callers can use the result without checking it.
// A QVERIFY here would return from the helper alone, and could not do so from a function that
// returns a value.
template <typename T> T* child(QDialog* dialog, const char* name) {
    T* widget = dialog->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// Scribbles over the last pages of a large picture stored as zeroblob (its
// overflow chain: pages of zeros after their link): the schema still reads,
// the structure check fails. The picture is found by its pages rather than
// taken to be at the end of the file, where the program may have put indexes.
void damagePicturePages(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The page size is assumed, not read from the file header. The loop starts at the second page,
    // which leaves the first with the file header and the schema untouched.
    const qint64 pageSize = 4096;
    QList<qint64> picturePages;
    for (qint64 offset = pageSize; offset < file.size(); offset += pageSize) {
        file.seek(offset);
        // The first four bytes of an overflow page hold the number of the next one and are
        // skipped. With a picture of zeros the other 4092 bytes must all be zero. A picture of
        // 300000 bytes fills about 73 such pages, well above the eight required below.
        if (file.read(pageSize).mid(4).count('\0') == pageSize - 4)
            picturePages.append(offset);
    }
    QVERIFY(picturePages.size() >= 8);
    for (qint64 offset : picturePages.mid(picturePages.size() - 8)) {
        file.seek(offset);
        // The 64 bytes cover the link to the next page and 60 bytes of picture. The link then
        // names a page far beyond the end of the file, which a check of the structure notices even
        // though picture bytes as such may have any value.
        file.write(QByteArray(64, '\xa5'));
    }
}

// Scribbles over the head of the schema's page: the file cannot even be
// copied, as its tables are no longer found.
void damageSchemaPage(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // A database file begins with a 100-byte header, followed on the first page by the schema's
    // tree. Starting at 100 keeps the header, so the file is still recognised as SQLite, while its
    // list of tables is destroyed.
    file.seek(100);
    file.write(QByteArray(64, '\xa5'));
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    stat(QFile::encodeName(path).constData(), &info);
    // st_mode also holds the file type. The mask leaves the permission bits with set-user-ID,
    // set-group-ID and sticky: a regular file's 0100640 becomes 0640.
    return info.st_mode & 07777;
}

void setModified(const QString& path, const QDateTime& when) {
    QFile file(path);
    // ReadWrite opens the file without emptying it; WriteOnly alone would truncate the file whose
    // time is to be set.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

void click(QDialog* dialog, const char* name) {
    QPushButton* button = child<QPushButton>(dialog, name);
    // click() on a disabled button does nothing. Without this check a script would go on as if the
    // button had been pressed and the test would fail later, somewhere less telling.
    QVERIFY2(button->isEnabled(), name);
    button->click();
}

// Dialogs whose progress window ends the process on the spot, as a kill
// would, once the copy it shows has gone as far as stopAt of its total.
class StoppingDialogs : public ScriptedDialogs {
public:
    explicit StoppingDialogs(double stopAt) : m_stopAt(stopAt) {}
    std::unique_ptr<Progress> progress(const QString&) override {
        struct Stopping : Progress {
            double stopAt;
            void setProgress(int done, int total) override {
                // With a total of 1000 and stopAt 0.5 the process ends at the first report of 500
                // or more; with 1.0 it ends at the last report. The check of total keeps a report
                // of 0/0 from counting as reached.
                if (total > 0 && done >= stopAt * total)
                    _exit(0);
            }
        };
        // Set through the member after construction, because the local class cannot see m_stopAt
        // of the enclosing object.
        auto progress = std::make_unique<Stopping>();
        progress->stopAt = m_stopAt;
        return progress;
    }

private:
    double m_stopAt;
};

} // namespace

// The Settings, Backup and Recovery windows and the data module's backup and
// recovery, driven through the main menu with scripted dialogs.
class TestBackup : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void settingsFirstRunAndCancel();
    void settingsSaveWritesWhatWasTyped();
    void settingsSqlTraceFollowsAtOnce();
    void textSettingsReadAsWritten_data();
    void textSettingsReadAsWritten();

    void backupWindowRunsWithTheFolderShown();
    void backupWindowSaveTakesEffectAtOnce();
    void backupRefusals_data();
    void backupRefusals();
    void failedBackupKeepsEarlierCopy_data();
    void failedBackupKeepsEarlierCopy();
    void backupShowsProgressInSteps();
    void backupOfDamagedDataFileKeepsLastBackup_data();
    void backupOfDamagedDataFileKeepsLastBackup();
    void backupStoppedMidwayKeepsLastBackup_data();
    void backupStoppedMidwayKeepsLastBackup();
    void backupOfWriteAheadDataFileHoldsEveryCommit();
    void backupKeepsTenDatedGenerations();
    void backupStoppedBeforeTheRenameIsKeptOnce_data();
    void backupStoppedBeforeTheRenameIsKeptOnce();
    void runBackupPostsPendingEdits_data();
    void runBackupPostsPendingEdits();
    void copiesTakeTheDataFilesMode_data();
    void copiesTakeTheDataFilesMode();
    void staleTemporaryCopiesAreRemoved();

    void startRecoveryFollowsYesAndNeedsAFile();
    void recoveryProposesTheCopyKeptBeforeAnotherProgramsChanges();
    void recoveryThatChangesNothing_data();
    void recoveryThatChangesNothing();
    void recoveryShowsRecoveredRegisterAndKeepsReplacedFile();
    void recoveryOntoMachineWithoutDataFolder();
    void recoveryStoppedAtAnyStepLeavesCompleteDataFile_data();
    void recoveryStoppedAtAnyStepLeavesCompleteDataFile();

private:
    void start(bool demo = true, const QString& extraSql = QString());
    void trigger(const char* menuItem);
    // A backup copy of the demo register with its horses renamed.
    QString makeBackup(const QString& horseName);
    QString backupFolder() const { return m_app->home->dataHome() + QStringLiteral("/backups"); }
    QStringList horsesInWindow() const;

    // Stays null in the tests that build their own TestHome, so start(), trigger() and the other
    // helpers that use it belong to tests that called start() first.
    std::unique_ptr<RunningApp> m_app;
};

void TestBackup::start(bool demo, const QString& extraSql) {
    m_app = std::make_unique<RunningApp>(demo, extraSql);
    // The folder is created on disk but not entered in the settings: a test that wants it as the
    // stored backup folder writes or types it itself.
    QDir().mkpath(backupFolder());
}

void TestBackup::cleanup() {
    // The program closes first, while its home still exists, and the trace is reset afterwards.
    // The trace is one object for the whole process and would otherwise carry its state and a file
    // name inside a deleted home into the next test.
    m_app.reset();
    SqlTrace::instance().setActive(false);
    SqlTrace::instance().setFileName(QStringLiteral("sql-log.txt"));
}

void TestBackup::trigger(const char* menuItem) {
    // The modal script has to be queued before this call: the action opens the window, and
    // ScriptedDialogs runs the script within it. Without a script the window counts as cancelled
    // and the checks written in it do not run.
    auto* action = m_app->form->findChild<QAction*>(QLatin1String(menuItem));
    QVERIFY2(action && action->isEnabled(), menuItem);
    action->trigger();
}

QString TestBackup::makeBackup(const QString& horseName) {
    const QString path = m_app->home->dataHome() + QStringLiteral("/chosen.db3");
    // QFile::copy() refuses to overwrite, so an earlier copy is removed first. A second call in
    // the same test therefore replaces the file the first one returned.
    QFile::remove(path);
    QFile::copy(m_app->home->dataFile(), path);
    // The key is appended to the name: "Recovered" gives Recovered1, Recovered2 and so on, so a
    // horse can be traced back to its row. The name goes into a quoted SQL literal and must not
    // contain an apostrophe.
    execSql(path,
            QStringLiteral("UPDATE horse_info SET stable_name='%1' || id_horse").arg(horseName));
    return path;
}

QStringList TestBackup::horsesInWindow() const {
    // Reads the names from the model behind the picture list, which shows whether the window
    // followed a change of data file; a query on the file would not. The model is looked up anew
    // at each call.
    const QAbstractItemModel* model =
        m_app->form->findChild<DBPictureList*>(QStringLiteral("DBHorseImageThumbs"))->model();
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names.append(model->index(row, 0).data().toString());
    return names;
}

void TestBackup::settingsFirstRunAndCancel() {
    start();
    QVERIFY(storedSettings().isEmpty());
    m_app->dialogs->modalScripts.append([](QDialog* window) {
        QCOMPARE(window->windowTitle(), QStringLiteral("Settings"));
        QVERIFY(!child<QCheckBox>(window, "cb_sql_log")->isChecked());
        QVERIFY(!child<QCheckBox>(window, "cb_logbook_preview")->isChecked());
        auto* custom = child<QGroupBox>(window, "adv_mod_settings");
        QVERIFY(custom->isCheckable() && !custom->isChecked());
        QVERIFY(child<QLineEdit>(window, "eDataFolder")->text().isEmpty());
        QVERIFY(!child<QLineEdit>(window, "eDataFolder")->isEnabled());
        QVERIFY(!child<QPushButton>(window, "btn_folder1")->isEnabled());
        // Switching the group on enables the folder controls inside it. The changes from here on
        // are real ones, so that "Cancel" has something to discard.
        custom->setChecked(true);
        QVERIFY(child<QLineEdit>(window, "eDataFolder")->isEnabled());
        QVERIFY(child<QPushButton>(window, "btn_folder1")->isEnabled());
        child<QCheckBox>(window, "cb_sql_log")->setChecked(true);
        child<QLineEdit>(window, "eDataFolder")->setText(QStringLiteral("/somewhere"));
        click(window, "btn_cancel");
    });
    trigger("Settings1");
    // An empty queue proves that the window was opened. If the menu item had done nothing, the
    // checks inside the script would have been skipped without a failure.
    QVERIFY(m_app->dialogs->modalScripts.isEmpty());
    // The settings file exists even after "Cancel", so its presence says nothing about saving.
    // That nothing was saved shows in the empty list of values and in the trace being off.
    QVERIFY(QFile::exists(SettingsStore::filePath()));
    QCOMPARE(storedSettings(), QStringList());
    QVERIFY(!SqlTrace::instance().isActive());
}

void TestBackup::settingsSaveWritesWhatWasTyped() {
    start();
    const QString chosen = m_app->home->dataHome() + QStringLiteral("/elsewhere");
    m_app->dialogs->folders = {chosen};
    m_app->dialogs->modalScripts.append([](QDialog* window) {
        auto* custom = child<QGroupBox>(window, "adv_mod_settings");
        custom->setChecked(true);
        // The folder button works only while the group is on. The group is switched off again
        // afterwards, so the save has to store a folder together with modSettings=0.
        click(window, "btn_folder1");
        custom->setChecked(false);
        child<QCheckBox>(window, "cb_logbook_preview")->setChecked(true);
        click(window, "btn_save");
    });
    trigger("Settings1");
    QCOMPARE(m_app->dialogs->texts("folder").size(), 1);
    // The language left at the desktop's is stored empty.
    QCOMPARE(storedSettings(), (QStringList{"DataFolder=" + chosen, "language=",
                                            "logbook_preview=1", "modSettings=0", "sql_log=0"}));
    // The running data module has taken over the saved values without a restart. The chosen folder
    // is remembered in CustomFolder, but AppFolder remains the standard one because its use is
    // switched off.
    QVERIFY(!m_app->module->UseCustomFolder);
    QCOMPARE(m_app->module->CustomFolder, chosen);
    QCOMPARE(m_app->module->AppFolder, m_app->home->appFolder());

    // Opened again, the window shows what was saved; an emptied folder is
    // saved empty.
    m_app->dialogs->modalScripts.append([chosen](QDialog* window) {
        QVERIFY(child<QCheckBox>(window, "cb_logbook_preview")->isChecked());
        QCOMPARE(child<QLineEdit>(window, "eDataFolder")->text(), chosen);
        child<QGroupBox>(window, "adv_mod_settings")->setChecked(true);
        child<QLineEdit>(window, "eDataFolder")->clear();
        click(window, "btn_save");
    });
    trigger("Settings1");
    // The emptied folder remains in the store as a name with an empty value and is not removed;
    // modSettings changes from 0 to 1 in the same save.
    QCOMPARE(storedSettings(), (QStringList{"DataFolder=", "language=", "logbook_preview=1",
                                            "modSettings=1", "sql_log=0"}));
}

void TestBackup::settingsSqlTraceFollowsAtOnce() {
    start();
    const QString log = m_app->home->dataHome() + QStringLiteral("/sql-log.txt");
    // The log is directed into the throw-away home before the trace is switched on, so that no
    // file appears in the working directory. cleanup() puts the usual name back.
    SqlTrace::instance().setFileName(log);
    auto setSqlLog = [this](bool on) {
        // The value is captured by copy because the script is stored in the queue, and the outer
        // lambda is called twice with different values.
        m_app->dialogs->modalScripts.append([on](QDialog* window) {
            child<QCheckBox>(window, "cb_sql_log")->setChecked(on);
            click(window, "btn_save");
        });
        trigger("Settings1");
    };

    setSqlLog(true);
    QVERIFY(SqlTrace::instance().isActive());
    // Called for the statement it runs, not for its answer: the first argument appears in the log
    // as link_type=1.
    m_app->module->FindCalendarLink(1, 1);
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("link_type=1"));
    file.close();

    setSqlLog(false);
    QVERIFY(!SqlTrace::instance().isActive());
    const qint64 size = QFileInfo(log).size();
    m_app->module->FindCalendarLink(2, 2);
    // The second lookup would lengthen the log if the trace were still on. A new QFileInfo is made
    // for each size, as one object may keep the value it read before.
    QCOMPARE(QFileInfo(log).size(), size);
}

void TestBackup::textSettingsReadAsWritten_data() {
    // The line in the settings file, written by hand; the text it holds.
    QTest::addColumn<QString>("line");
    // QSettings reads an unquoted comma in an INI file as the separator of a list. A list joined
    // again would lose the blanks and empty parts of "/srv/a , b,,c", so the rows demand the text
    // as it stands. Quotes around the whole value are dropped, quotes inside it stay.
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("comma") << "/srv/Yard, North"
                           << "/srv/Yard, North";
    QTest::newRow("comma without blank") << "/srv/Yard,North"
                                         << "/srv/Yard,North";
    QTest::newRow("several commas") << "/srv/a , b,,c"
                                    << "/srv/a , b,,c";
    QTest::newRow("quotes inside") << "/srv/\"Old\" Yard"
                                   << "/srv/\"Old\" Yard";
    QTest::newRow("quoted whole") << "\"/srv/Yard, North\""
                                  << "/srv/Yard, North";
    QTest::newRow("non-Latin letters") << "/srv/Ställe Øst/馬場"
                                       << "/srv/Ställe Øst/馬場";
    QTest::newRow("non-Latin with comma") << "/srv/Конюшня, север"
                                          << "/srv/Конюшня, север";
    QTest::newRow("plain") << "/srv/yard"
                           << "/srv/yard";
    // clang-format on
}

void TestBackup::textSettingsReadAsWritten() {
    QFETCH(QString, line);
    QFETCH(QString, text);
    TestHome home;
    ScriptedDialogs* dialogs = ScriptedDialogs::install();
    home.install(false);
    // QFile creates files but no folders, so the folder of the settings file is made here before
    // the file is written by hand.
    QDir().mkpath(QFileInfo(SettingsStore::filePath()).absolutePath());
    QFile file(SettingsStore::filePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // In the INI format a backslash separates subgroups: HoofmarkPro\DataFolder under [Software]
    // is the key Software/HoofmarkPro/DataFolder, the one storedSettings() and writeSetting() use.
    file.write("[Software]\nHoofmarkPro\\modSettings=0\nHoofmarkPro\\DataFolder=" + line.toUtf8() +
               "\n");
    file.close();

    {
        // The block closes this data module before the window saves. The module made at the end
        // has to read the rewritten file and cannot show a value kept from the first reading.
        TDModule module;
        QCOMPARE(module.CustomFolder, text);
    }
    // The Settings window shows the text, and its Save writes it so that it
    // reads back the same.
    QString shown;
    // Capturing by reference is fine here because the script runs inside Execute(), while shown is
    // still in scope.
    dialogs->modalScripts = {[&](QDialog* window) {
        shown = namedChild<QLineEdit>(window, "eDataFolder")->text();
        namedChild<QPushButton>(window, "btn_save")->click();
    }};
    TSettingsForm settings;
    QCOMPARE(settings.Execute(), 1);
    QCOMPARE(shown, text);
    SettingsStore store;
    QVERIFY(store.open());
    // The same text is read through the store and then through a new data module, so writing and
    // both ways of reading have to agree on the quoting.
    QCOMPARE(store.read(Setting::DataFolder), text);
    TDModule module;
    QCOMPARE(module.CustomFolder, text);
    QVERIFY(dialogs->texts("error").isEmpty());
}

void TestBackup::backupWindowRunsWithTheFolderShown() {
    start();
    const QString saved = m_app->home->dataHome() + QStringLiteral("/saved");
    QDir().mkpath(saved);
    // Written while the program is running: the window reads the stored folder when it opens, as
    // the check of e_backup_folder in the script shows.
    m_app->home->writeSetting(QStringLiteral("backup_folder"), saved);
    m_app->dialogs->folders = {backupFolder()};
    m_app->dialogs->modalScripts.append([this, saved](QDialog* window) {
        QCOMPARE(window->windowTitle(), QStringLiteral("Backup"));
        auto* status = child<QLabel>(window, "l_backup");
        QVERIFY(status->isHidden());
        QCOMPARE(child<QLineEdit>(window, "e_backup_folder")->text(), saved);
        // The link label has no click() as a button has, so its signal is sent directly. The
        // answer is the folder queued in dialogs->folders.
        emit child<LinkLabel>(window, "lb_select_folder")->clicked();
        QCOMPARE(child<QLineEdit>(window, "e_backup_folder")->text(), backupFolder());
        click(window, "btn_run");
        QVERIFY(!status->isHidden());
        QCOMPARE(status->text(), QStringLiteral("Backup Finished Successfully."));
        // "Run" backs up and leaves the window open. A result of 1 at this point would mean that
        // it had also accepted the window and with it the changed folder.
        QVERIFY(window->result() != 1);
        click(window, "btn_cancel");
    });
    trigger("Backup1");
    QCOMPARE(m_app->dialogs->texts("folder"), QStringList{"Select Backup Folder"});
    // Compared by content, since a copy made through SQLite need not match the original byte for
    // byte. The stored folder must stay without a copy: the run uses the folder shown, not the one
    // saved.
    QCOMPARE(registerOf(backupFolder() + QStringLiteral("/horsedata.db3")),
             registerOf(m_app->home->dataFile()));
    QVERIFY(!QFile::exists(saved + QStringLiteral("/horsedata.db3")));
    // "Close" discarded the folder change.
    QCOMPARE(storedSettings(), QStringList{"backup_folder=" + saved});
    QVERIFY(m_app->dialogs->texts("message").isEmpty());
}

void TestBackup::backupWindowSaveTakesEffectAtOnce() {
    start();
    m_app->dialogs->modalScripts.append([this](QDialog* window) {
        QVERIFY(!child<QCheckBox>(window, "cb_autoBackup")->isChecked());
        child<QCheckBox>(window, "cb_autoBackup")->setChecked(true);
        child<QLineEdit>(window, "e_backup_folder")->setText(backupFolder());
        click(window, "btn_ok");
    });
    trigger("Backup1");
    QCOMPARE(storedSettings(), (QStringList{"backup_auto=1", "backup_folder=" + backupFolder()}));
    // Asked of the data module that was already running, so the new values have to arrive without
    // a restart. GetBackupFolder() must give the folder just typed.
    QVERIFY(m_app->module->BackupOnExit);
    QCOMPARE(m_app->module->GetBackupFolder(), backupFolder());
}

void TestBackup::backupRefusals_data() {
    // "%home" stands for the data folder of the temporary home, whose name is not known until the
    // test runs. Rows without messages expect the reason in the status line; the others expect it
    // in a message window, and the status line then ends after "Error in backup! ".
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("status");
    // clang-format off
    QTest::newRow("empty folder")
        << "" << QStringList()
        << "Error in backup! \nNo backup folder is set: choose one with the link above.";
    QTest::newRow("missing folder")
        << "%home/nowhere" << QStringList()
        << "Error in backup! \nThe folder %home/nowhere does not exist.";
    QTest::newRow("a file, not a folder")
        << "%home/Hoofmark/Data/horsedata.db3" << QStringList()
        << "Error in backup! \n%home/Hoofmark/Data/horsedata.db3 is not a folder.";
    QTest::newRow("the data folder itself")
        << "%home/Hoofmark/Data"
        << QStringList{"Can't copy file to location: %home/Hoofmark/Data/horsedata.db3"}
        << "Error in backup! ";
    // The ".." and the slash at the end lead to the data folder although the text differs from its
    // path. The target must be recognised by the file it reaches. The message shows the path as
    // typed, hence the double slash.
    QTest::newRow("the data folder by another path")
        << "%home/Hoofmark/Reports/../Data/"
        << QStringList{"Can't copy file to location: "
                       // clang-format on
                       "%home/Hoofmark/Reports/../Data//horsedata.db3"}
        << "Error in backup! ";
}

void TestBackup::backupRefusals() {
    QFETCH(QString, folder);
    QFETCH(QStringList, messages);
    QFETCH(QString, status);
    start();
    const QString home = m_app->home->dataHome();
    folder.replace(QStringLiteral("%home"), home);
    messages.replaceInStrings(QStringLiteral("%home"), home);
    status.replace(QStringLiteral("%home"), home);
    const QByteArray before = fileHash(m_app->home->dataFile());
    m_app->dialogs->modalScripts.append([folder, status](QDialog* window) {
        child<QLineEdit>(window, "e_backup_folder")->setText(folder);
        click(window, "btn_run");
        QCOMPARE(child<QLabel>(window, "l_backup")->text(), status);
    });
    if (!messages.isEmpty())
        m_app->dialogs->expectError(messages.first());
    trigger("Backup1");
    QCOMPARE(m_app->dialogs->texts("message"), messages);
    // A refused backup must not touch its source: the bytes are the same, and the data folder
    // holds no temporary file beside it.
    QCOMPARE(fileHash(m_app->home->dataFile()), before);
    QCOMPARE(QDir(m_app->home->appFolder() + QStringLiteral("/Data")).entryList(QDir::Files),
             QStringList{"horsedata.db3"});
    // The data file stays writable.
    RecordSet* horses = m_app->module->ZQueryHorses;
    // Changes the current record, which is horse 1 after the start, and posts it. The query after
    // it uses a separate connection, so the value must have reached the file.
    horses->setValue(QStringLiteral("markings"), QStringLiteral("still writable"));
    horses->post();
    QCOMPARE(selectRows(m_app->home->dataFile(),
                        QStringLiteral("SELECT markings FROM horse_info WHERE id_horse=1")),
             QStringList{"still writable"});
}

void TestBackup::failedBackupKeepsEarlierCopy_data() {
    QTest::addColumn<bool>("readOnlyFolder");
    // clang-format off
    QTest::newRow("read-only folder") << true;
    QTest::newRow("disk full during the copy") << false;
    // clang-format on
}

void TestBackup::failedBackupKeepsEarlierCopy() {
    QFETCH(bool, readOnlyFolder);
    // Permissions do not stop the superuser from writing, so this row would see a backup succeed
    // there. The size limit of the other row applies to the superuser as well.
    if (readOnlyFolder && geteuid() == 0)
        QSKIP("root writes into read-only folders");
    // A picture of 200000 bytes makes the data file far larger than the 64 KiB allowed further
    // down, so the second copy is certain to hit the limit.
    start(true, QStringLiteral("UPDATE horse_info SET image=zeroblob(200000) WHERE id_horse=1"));
    const QString copy = backupFolder() + QStringLiteral("/horsedata.db3");
    QVERIFY(m_app->module->BackupDataFile(backupFolder()));
    // The data file is changed after this hash was taken. A copy that was replaced by mistake
    // would then differ and be noticed.
    const QByteArray earlier = fileHash(copy);
    execSql(m_app->home->dataFile(), QStringLiteral("UPDATE horse_info SET markings='changed'"));

    bool done = true;
    if (readOnlyFolder) {
        QFile::setPermissions(backupFolder(), QFile::ReadOwner | QFile::ExeOwner);
        done = m_app->module->BackupDataFile(backupFolder());
        // Write permission returns straight after the attempt, before any check can leave the
        // test; without it the temporary home could not be removed at the end.
        QFile::setPermissions(backupFolder(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    } else {
        // The limit holds for the whole process, so it lives in this block alone and is gone
        // before the checks run.
        FileSizeLimit limit(64 * 1024);
        done = m_app->module->BackupDataFile(backupFolder());
    }
    QVERIFY(!done);
    // The system's reason follows the target: a full disk says so, as a file
    // size limit (the stand-in for one here) does.
    const QString reason = readOnlyFolder ? "Permission denied" : "File too large";
    QCOMPARE(m_app->dialogs->texts("message"),
             QStringList{"Can't copy file to location: " + copy + "  " + reason});
    QCOMPARE(fileHash(copy), earlier);
    // A single file means that the failed attempt removed its temporary copy and did not keep the
    // earlier backup as a dated generation either.
    QCOMPARE(QDir(backupFolder()).entryList(QDir::Files), QStringList{"horsedata.db3"});
}

void TestBackup::backupShowsProgressInSteps() {
    // Large enough for the copy to take several steps.
    start(true, QStringLiteral("UPDATE horse_info SET image=zeroblob(6000000) WHERE id_horse=1"));
    QVERIFY(m_app->module->BackupDataFile(backupFolder()));
    QCOMPARE(m_app->dialogs->texts("progress"),
             QStringList{"Backing up the data file to " + backupFolder()});
    const QStringList& steps = m_app->dialogs->progressSteps;
    QVERIFY2(steps.size() >= 2, qPrintable(steps.join(' ')));
    const int total = steps.last().section(u'/', 1).toInt();
    // Steps read "done/total". The last one has to be complete, for instance 1500/1500, and the
    // loop below requires each done to be larger than the one before, so a repeated or falling
    // value fails.
    QCOMPARE(steps.last(), QStringLiteral("%1/%1").arg(total));
    for (int i = 1; i < steps.size(); ++i)
        QVERIFY(steps.at(i).section(u'/', 0, 0).toInt() >
                steps.at(i - 1).section(u'/', 0, 0).toInt());
    const QString copy = backupFolder() + QStringLiteral("/horsedata.db3");
    // Equal size, a passed structure check and equal content together show a complete copy; the
    // size alone would also fit a file that was reserved but not filled.
    QCOMPARE(QFileInfo(copy).size(), QFileInfo(m_app->home->dataFile()).size());
    QCOMPARE(dataFileProblem(copy, true), QString());
    QCOMPARE(registerOf(copy), registerOf(m_app->home->dataFile()));
}

void TestBackup::backupStoppedMidwayKeepsLastBackup_data() {
    QTest::addColumn<double>("stopAt"); // of the copy's steps
    // The number is passed to StoppingDialogs, which ends the child at that share of the total.
    QTest::newRow("while copying") << 0.5;
    QTest::newRow("copy complete, not yet checked") << 1.0;
}

// A backup is stopped as a kill would stop it, in a child process that ends
// on the spot: the last backup stays complete, the data file opens with every
// row, and the next backup goes through.
void TestBackup::backupStoppedMidwayKeepsLastBackup() {
    QFETCH(double, stopAt);
    TestHome home;
    home.install(true);
    // Large enough for the copy to take several steps.
    execSql(home.dataFile(),
            QStringLiteral("UPDATE horse_info SET image=zeroblob(6000000) WHERE id_horse=1"));
    const QString folder = home.dataHome() + QStringLiteral("/backups");
    QVERIFY(QDir().mkpath(folder));
    const QString backup = folder + QStringLiteral("/horsedata.db3");
    {
        // The first backup is made in a block of its own, so that the data module and its
        // connection are closed before the fork. SQLite connections must not be carried into a
        // child process.
        ScriptedDialogs::install();
        TDModule module;
        QVERIFY(module.BackupDataFile(folder));
    }
    const QByteArray lastBackup = fileHash(backup);
    // Makes the data file differ from the last backup, so that a backup replaced by the stopped
    // run would show in the hash.
    execSql(home.dataFile(), QStringLiteral("UPDATE horse_info SET markings='after the backup'"));
    const QStringList rows = registerOf(home.dataFile());

    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The child leaves through _exit() on both paths. Returning would run the destructor of
        // its copy of home, which deletes the folder the parent is still using.
        Dialogs::install(std::make_unique<StoppingDialogs>(stopAt));
        TDModule module;
        module.BackupDataFile(folder);
        // Reached when the backup ran to its end without the stop. The parent takes 0 as stopped
        // where intended and 1 as a test that did not do what it set out to.
        _exit(1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the child did not stop midway");

    QCOMPARE(fileHash(backup), lastBackup);
    QCOMPARE(dataFileProblem(backup, true), QString());
    ScriptedDialogs* dialogs = ScriptedDialogs::install();
    TDModule module;
    // A start after the stop has to be quiet: no message, question or error about remains of the
    // interrupted backup.
    QVERIFY2(dialogs->shown.isEmpty(), qPrintable(dialogs->allTexts().join('\n')));
    QVERIFY(module.IsConnected());
    QCOMPARE(registerOf(home.dataFile()), rows);
    // Whatever the child left in the folder must not block the next backup, which has to bring the
    // copy up to the current rows.
    QVERIFY(module.BackupDataFile(folder));
    QCOMPARE(registerOf(backup), rows);
}

void TestBackup::backupOfDamagedDataFileKeepsLastBackup_data() {
    QTest::addColumn<bool>("schema"); // else a picture's pages
    QTest::newRow("picture pages: the copy fails its check") << false;
    QTest::newRow("schema page: no copy can be made") << true;
}

void TestBackup::backupOfDamagedDataFileKeepsLastBackup() {
    QFETCH(bool, schema);
    // The picture gives damagePicturePages() its overflow pages: 300000 bytes make about 73 of
    // them, and eight are overwritten.
    start(true, QStringLiteral("UPDATE horse_info SET image=zeroblob(300000) WHERE id_horse=2"));
    const QString copy = backupFolder() + QStringLiteral("/horsedata.db3");
    // A good backup is made before the damage. It is the one that has to survive, and its hash is
    // what the end of the test compares with.
    QVERIFY(m_app->module->BackupDataFile(backupFolder()));
    const QByteArray lastGood = fileHash(copy);
    // The file is damaged while the program has it open, so the backup meets the damage in the
    // middle of a session and not at a start.
    if (schema)
        damageSchemaPage(m_app->home->dataFile());
    else
        damagePicturePages(m_app->home->dataFile());

    m_app->dialogs->modalScripts.append([this](QDialog* window) {
        child<QLineEdit>(window, "e_backup_folder")->setText(backupFolder());
        click(window, "btn_run");
        QCOMPARE(child<QLabel>(window, "l_backup")->text(), QStringLiteral("Error in backup! "));
    });
    trigger("Backup1");
    QCOMPARE(m_app->dialogs->texts("message"),
             QStringList{"The data file is damaged; the last backup was kept: " + copy +
                         "\nUse System > Recovery to go back to it."});
    QVERIFY2(m_app->module->EventLog()->last().contains(": Backup refused, the data file it "),
             qPrintable(m_app->module->EventLog()->last()));
    // The refused copy must neither replace the good backup nor push it into a dated generation
    // nor leave a temporary file.
    QCOMPARE(fileHash(copy), lastGood);
    QCOMPARE(QDir(backupFolder()).entryList(QDir::Files), QStringList{"horsedata.db3"});
}

// In write-ahead mode committed changes wait beside the data file until a
// checkpoint; a copy of the file's bytes alone would lose them.
void TestBackup::backupOfWriteAheadDataFileHoldsEveryCommit() {
    start();
    Connection* connection = m_app->module->ZConnectSqlLite;
    // Switched on the program's own connection, which stays open. Closing the last connection
    // would write the log back into the data file and remove it.
    connection->exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    connection->exec(QStringLiteral("UPDATE horse_info SET markings='written ahead'"));
    const QString dataFile = m_app->home->dataFile();
    // Makes sure that the log holds something. With an empty log a plain copy of the data file
    // would pass too, and the test would prove nothing.
    QVERIFY(QFileInfo(dataFile + QStringLiteral("-wal")).size() > 0);
    QVERIFY(m_app->module->BackupDataFile(backupFolder()));
    const QString copy = backupFolder() + QStringLiteral("/horsedata.db3");
    QCOMPARE(dataFileProblem(copy, true), QString());
    // DISTINCT reduces the horses to one row if each has the new text. A copy that missed the
    // commit would give the old values.
    QCOMPARE(selectRows(copy, QStringLiteral("SELECT DISTINCT markings FROM horse_info")),
             QStringList{"written ahead"});
}

void TestBackup::backupKeepsTenDatedGenerations() {
    start();
    const QString folder = backupFolder();
    const QString copy = folder + QStringLiteral("/horsedata.db3");
    // Eleven generations of ours, each written when its name says, two of
    // them within one second (the numbered one the later); one named by a
    // clock that was wrong once, written before all of them; and files of
    // the user's that only look alike.
    QStringList ours;
    // The day is padded to two digits, so day 3 gives horsedata-20200103-080000.db3.
    for (int day = 1; day <= 10; ++day)
        ours.append(QStringLiteral("horsedata-202001%1-080000.db3").arg(day, 2, 10, QChar(u'0')));
    ours.append(QStringLiteral("horsedata-20200102-080000-2.db3"));
    const QString future = QStringLiteral("horsedata-20990101-080000.db3");
    const QStringList usersOwn = {"horsedata-mine.db3", "horsedata-20190101-080000.db3.bak",
                                  "notes.txt"};
    for (const QString& name : ours + usersOwn + QStringList{future}) {
        QFile file(folder + u'/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    }
    // "horsedata-" has 10 characters and the date and time after it 15, so mid(10, 15) of the name
    // above is "20200103-080000". The file ending in "-2" yields the same time as its namesake,
    // which leaves the number to decide which is later.
    for (const QString& name : ours)
        setModified(folder + u'/' + name,
                    QDateTime::fromString(name.mid(10, 15), QStringLiteral("yyyyMMdd-HHmmss")));
    // By its name this file would be the newest, by its time it is the oldest. It has to go, which
    // shows that the time of writing decides.
    setModified(folder + u'/' + future, QDateTime(QDate(2019, 12, 31), QTime(8, 0)));
    QVERIFY(m_app->module->BackupDataFile(folder));
    const QByteArray previous = fileHash(copy);
    const QDateTime madeAt(QDate(2021, 6, 1), QTime(12, 0));
    // The earlier backup is kept under the time it was made, so this date determines the name
    // expected below, horsedata-20210601-120000.db3.
    setModified(copy, madeAt);
    execSql(m_app->home->dataFile(), QStringLiteral("DELETE FROM horse_info WHERE id_horse=3"));

    // Thirteen dated files compete: eleven of ours, the misdated one and the backup just kept. Ten
    // stay, so three go: the misdated one, 20200101 and the unnumbered 20200102. ours.mid(2) is
    // the nine that remain, as the numbered 20200102 stands at the end of the list.
    QVERIFY(m_app->module->BackupDataFile(folder));
    const QString kept = QStringLiteral("horsedata-20210601-120000.db3");
    QCOMPARE(fileHash(folder + u'/' + kept), previous);
    QCOMPARE(registerOf(copy), registerOf(m_app->home->dataFile()));
    // The ten dated files written last stay: the one just kept and nine of
    // before.
    QStringList expected = usersOwn + QStringList{"horsedata.db3", kept} + ours.mid(2);
    expected.sort();
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expected);

    // Recovery's file dialog opens in the backup folder, where they are.
    m_app->home->writeSetting(QStringLiteral("backup_folder"), folder);
    m_app->dialogs->modalScripts.append(
        [](QDialog* window) { emit child<LinkLabel>(window, "Label3")->clicked(); });
    trigger("RestoreBackup1");
    // The queue of files is empty, so the dialog is cancelled; the test is about the path it
    // proposed.
    QCOMPARE(m_app->dialogs->texts("proposed"), QStringList{folder + "/horsedata.db3"});
}

void TestBackup::backupStoppedBeforeTheRenameIsKeptOnce_data() {
    // How the backup was already kept as a generation when the backup that
    // kept it stopped: a second name of the file, or a copy where the file
    // system gives no second names; a file of the same size but other bytes
    // is another backup.
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("generations");
    // clang-format off
    QTest::newRow("second name") << "link" << 1;
    QTest::newRow("copy") << "copy" << 1;
    QTest::newRow("same size, other bytes") << "other" << 2;
    // clang-format on
}

void TestBackup::backupStoppedBeforeTheRenameIsKeptOnce() {
    QFETCH(QString, kept);
    QFETCH(int, generations);
    start();
    const QString folder = backupFolder();
    const QString copy = folder + QStringLiteral("/horsedata.db3");
    QVERIFY(m_app->module->BackupDataFile(folder));
    const QByteArray previous = fileHash(copy);
    // Built from the backup's modification time in the form the program uses, so it is the name
    // under which the next backup would keep this file.
    const QString stopped =
        folder + QStringLiteral("/horsedata-") +
        QFileInfo(copy).lastModified().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
        QStringLiteral(".db3");
    if (kept == QLatin1String("link")) {
        // A hard link gives the same file a second name, as a backup stopped between keeping the
        // old copy and renaming the new one leaves it.
        QCOMPARE(link(QFile::encodeName(copy).constData(), QFile::encodeName(stopped).constData()),
                 0);
    } else {
        QVERIFY(QFile::copy(copy, stopped));
        if (kept == QLatin1String("other")) {
            QFile file(stopped);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Overwrites the last byte and keeps the length, so size and name both match and only
            // a comparison of the bytes can tell the two files apart.
            file.seek(file.size() - 1);
            file.write("x");
        }
    }
    execSql(m_app->home->dataFile(), QStringLiteral("DELETE FROM horse_info WHERE id_horse=3"));

    QVERIFY(m_app->module->BackupDataFile(folder));
    QCOMPARE(registerOf(copy), registerOf(m_app->home->dataFile()));
    QList<QByteArray> dated;
    for (const QString& name :
         QDir(folder).entryList({QStringLiteral("horsedata-*.db3")}, QDir::Files))
        dated.append(fileHash(folder + u'/' + name));
    // The pattern needs the hyphen, so horsedata.db3 itself is not counted. In the row with other
    // bytes there are two: the file that held the name and the previous backup under a different
    // one.
    QCOMPARE(dated.size(), generations);
    QVERIFY(dated.contains(previous));
}

void TestBackup::runBackupPostsPendingEdits_data() {
    // The second row types a text that another horse already has. The unique index made in the
    // test then refuses the post, and the backup must not go on without the change.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("status");
    // clang-format off
    QTest::newRow("typed change goes into the backup")
        << "typed, not saved" << QStringList() << "Backup Finished Successfully.";
    QTest::newRow("refused change stops the backup")
        << "taken"
        << QStringList{"Post Error: UNIQUE constraint failed: horse_info.markings",
                       // clang-format on
                       "Nothing was backed up: a change not saved yet could not be saved. "
                       "Correct it or undo it, then run the backup again."}
        << "Error in backup! ";
}

void TestBackup::runBackupPostsPendingEdits() {
    QFETCH(QString, typed);
    QFETCH(QStringList, messages);
    QFETCH(QString, status);
    start(true, QStringLiteral("UPDATE horse_info SET markings='taken' WHERE id_horse=2;"
                               "CREATE UNIQUE INDEX one_marking ON horse_info(markings)"));
    // The value is set but not posted, which leaves the record in edit. The check after it makes
    // sure that the file does not hold the text yet; otherwise the backup would contain it without
    // posting.
    m_app->module->ZQueryHorses->setValue(QStringLiteral("markings"), typed);
    const QString markings = QStringLiteral("SELECT markings FROM horse_info WHERE id_horse=1");
    QVERIFY(selectRows(m_app->home->dataFile(), markings) != QStringList{typed});
    m_app->dialogs->modalScripts.append([this, status](QDialog* window) {
        child<QLineEdit>(window, "e_backup_folder")->setText(backupFolder());
        click(window, "btn_run");
        QCOMPARE(child<QLabel>(window, "l_backup")->text(), status);
    });
    // Only the first message begins with "Post Error: " and is therefore matched against the
    // expected errors. The second is recorded as an ordinary message.
    if (!messages.isEmpty())
        m_app->dialogs->expectError(messages.first());
    trigger("Backup1");
    QCOMPARE(m_app->dialogs->texts("message"), messages);
    const QString copy = backupFolder() + QStringLiteral("/horsedata.db3");
    // A posted change must be in the copy. After a refused one there must be no copy at all,
    // because a backup without the typed text would look complete.
    if (messages.isEmpty())
        QCOMPARE(
            selectRows(copy, QStringLiteral("SELECT markings FROM horse_info WHERE id_horse=1")),
            QStringList{typed});
    else
        QVERIFY(!QFile::exists(copy));
}

void TestBackup::copiesTakeTheDataFilesMode_data() {
    QTest::addColumn<bool>("recovery");
    // clang-format off
    QTest::newRow("backup") << false;
    QTest::newRow("recovery") << true;
    // clang-format on
}

void TestBackup::copiesTakeTheDataFilesMode() {
    QFETCH(bool, recovery);
    start();
    const QString dataFile = m_app->home->dataFile();
    // An uncommon mode is chosen for the data file, so that a copy created with default
    // permissions is unlikely to match it by chance.
    QCOMPARE(chmod(QFile::encodeName(dataFile).constData(), 0640), 0);
    QString copy = backupFolder() + QStringLiteral("/horsedata.db3");
    if (recovery) {
        const QString chosen = makeBackup(QStringLiteral("Recovered"));
        // The source gets 0600 and the data file has 0640. Finding 0640 at the end shows that
        // recovery takes the mode of the file it replaces, not that of the file it reads.
        QCOMPARE(chmod(QFile::encodeName(chosen).constData(), 0600), 0);
        m_app->module->RecoverDataFile(chosen);
        // Confirms that the recovery took place. Had it been refused, the old data file would
        // still have its 0640 and the mode check would pass for the wrong reason.
        QCOMPARE(registerOf(dataFile), registerOf(chosen));
        copy = dataFile;
    } else {
        QVERIFY(m_app->module->BackupDataFile(backupFolder()));
    }
    QCOMPARE(modeOf(copy), mode_t(0640));
}

void TestBackup::staleTemporaryCopiesAreRemoved() {
    start();
    const QString folder = backupFolder() + u'/';
    const QDateTime now = QDateTime::currentDateTime();
    // The stale name carries the program's marker and is two days old. Of the names kept, the
    // first carries the marker but is new, and the others are old but lack the full pattern, so
    // age and name must both fit before a file is removed.
    const QStringList stale = {"horsedata.db3.hoofmark-tmp-Ab12Cd"};
    const QStringList kept = {"horsedata.db3.hoofmark-tmp-Xy34Zw", "horsedata.db3.Qw12Er",
                              "mine.hoofmark-tmp", "horsedata.db3"};
    for (const QString& name : stale + kept) {
        QFile file(folder + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Two days back for each file except the first of kept, which gets the current time and so
        // could belong to a copy still being made.
        setModified(folder + name, now.addDays(name == kept.first() ? 0 : -2));
    }
    // Removed when the next copy into the folder starts, even one that fails.
    execSql(m_app->home->dataFile(), QStringLiteral("CREATE TABLE filler (x)"));
    {
        // With 8 KiB the copy cannot be completed. The cleaning therefore has to happen at the
        // start of a backup, not after a successful one.
        FileSizeLimit limit(8 * 1024);
        QVERIFY(!m_app->module->BackupDataFile(backupFolder()));
    }
    // Hidden files are listed too, so the temporary file of the failed copy itself would be found
    // if it had been left.
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QStringList expected = kept;
    expected.sort();
    QCOMPARE(left, expected);
}

void TestBackup::startRecoveryFollowsYesAndNeedsAFile() {
    start();
    const QString chosen = makeBackup(QStringLiteral("Chosen"));
    m_app->dialogs->files = {chosen};
    m_app->dialogs->modalScripts.append([chosen](QDialog* window) {
        QCOMPARE(window->windowTitle(), QStringLiteral("Recovery"));
        auto* run = child<QPushButton>(window, "btn_run");
        auto* yes = child<QCheckBox>(window, "cb_yes");
        auto* edit = child<QLineEdit>(window, "e_backup_folder");
        auto* error = child<QLabel>(window, "l_error");
        // "Run" follows the tick in both directions, so taking it back has to disable the button
        // again.
        QVERIFY(!run->isEnabled());
        QVERIFY(error->isHidden());
        yes->setChecked(true);
        QVERIFY(run->isEnabled());
        yes->setChecked(false);
        QVERIFY(!run->isEnabled());

        yes->setChecked(true);
        // A path without a file is refused inside the window: the error label appears, the field
        // is coloured, and the result is still the 2 that runModal() set, as the window was not
        // accepted.
        edit->setText(chosen + QStringLiteral(".missing"));
        click(window, "btn_run");
        QVERIFY(!error->isHidden());
        QCOMPARE(error->text(), QStringLiteral("File Error!"));
        QVERIFY(edit->styleSheet().contains(QStringLiteral("background")));
        QCOMPARE(window->result(), 2);

        // Choosing an existing file through the link also has to clear the error shown before,
        // after which "Run" accepts the window with 1.
        emit child<LinkLabel>(window, "Label3")->clicked();
        QCOMPARE(edit->text(), chosen);
        QVERIFY(error->isHidden());
        QVERIFY(edit->styleSheet().isEmpty());
        click(window, "btn_run");
        QCOMPARE(window->result(), 1);
    });
    m_app->dialogs->answers = {2}; // the overwrite question
    trigger("RestoreBackup1");
    QCOMPARE(m_app->dialogs->texts("file"), QStringList{"Select"});
    QCOMPARE(m_app->dialogs->texts("message"),
             QStringList{"Destination file exists, overwrite existing file? Click cancel to exit "
                         "recovery"});
    // The question is the last thing recorded, so after the answer 2 no progress window, success
    // box or error followed.
    QCOMPARE(m_app->dialogs->shown.last().mode, 0);
}

// Another program's log of changes was written into the data file at the
// start: Recovery proposes the copy kept before, and going back to it works.
void TestBackup::recoveryProposesTheCopyKeptBeforeAnotherProgramsChanges() {
    start();
    // The program must let go of the data file before a log is placed beside it. open() then
    // starts it again on the same home, and SQLite takes the log for the file's own.
    m_app->close();
    leaveLogOfAnotherRegister(m_app->home->dataFile(),
                              "UPDATE horse_info SET stable_name='Other Yard'");
    m_app->open(DueListAtStart::Skip);
    QCOMPARE(m_app->dialogs->texts("message").size(), 1);
    const QString kept = m_app->module->KeptBeforeChanges();
    QVERIFY(QFileInfo::exists(kept));
    // The foreign changes are visible in the window, which shows that the log was applied. Without
    // that the return to "Bramble" at the end would mean nothing.
    QCOMPARE(horsesInWindow().first(), QStringLiteral("Other Yard"));

    // An empty name is a cancelled file dialog. The field keeps the proposed path, and the
    // recovery that follows runs with it.
    m_app->dialogs->files = {QString()};
    m_app->dialogs->modalScripts.append([kept](QDialog* window) {
        QCOMPARE(child<QLineEdit>(window, "e_backup_folder")->text(), kept);
        emit child<LinkLabel>(window, "Label3")->clicked();
        child<QCheckBox>(window, "cb_yes")->setChecked(true);
        click(window, "btn_run");
    });
    // 1 is "OK" to the question whether the existing data file may be overwritten.
    m_app->dialogs->answers = {1};
    trigger("RestoreBackup1");
    QCOMPARE(m_app->dialogs->texts("proposed"), QStringList{kept});
    QCOMPARE(horsesInWindow().first(), QStringLiteral("Bramble"));
}

void TestBackup::recoveryThatChangesNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("messages");
    // Rows whose message stands alone are refused before this question is asked. Damage and a full
    // disk come to light during the copy, so there the question precedes the error.
    const QString question = QStringLiteral(
        "Destination file exists, overwrite existing file? Click cancel to exit recovery");
    // clang-format off
    QTest::newRow("missing file") << "missing" << QStringList{"Can't find file: %source"};
    QTest::newRow("text file") << "text"
                               << QStringList{"Can't recover from %source: it is not an SQLite "
                                              // clang-format on
                                              "database (file is not a database). Nothing was "
                                              "changed."};
    QTest::newRow("database without horse_info")
        << "foreign"
        << QStringList{"Can't recover from %source: it has no horse_info table. Nothing was "
                       "changed."};
    // clang-format off
    QTest::newRow("damaged database")
        << "damaged" << QStringList{question, "Can't recover from %source: it is damaged"};
    QTest::newRow("cancel at the overwrite question") << "cancel" << QStringList{question};
    QTest::newRow("disk full during the copy")
        << "full" << QStringList{question, "Can't copy file to location: %data  File too large"};
    // clang-format on
}

void TestBackup::recoveryThatChangesNothing() {
    QFETCH(QString, kind);
    QFETCH(QStringList, messages);
    // The picture serves two rows: it provides the pages to damage, and with 300000 bytes it takes
    // the copy beyond the 262144 bytes allowed in the full disk row.
    start(true, QStringLiteral("UPDATE horse_info SET image=zeroblob(300000) WHERE id_horse=2"));
    QString source = m_app->home->dataHome() + QStringLiteral("/chosen.db3");
    if (kind == QLatin1String("text")) {
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 22 bytes repeated 200 times make 4400, more than a whole database header, so the file is
        // rejected for what it contains and not for being short.
        file.write(QByteArray("Bramble, Duke, Pepper\n").repeated(200));
    } else if (kind == QLatin1String("foreign")) {
        createDatabase(source, QStringLiteral("CREATE TABLE horses (name TEXT)"));
    } else if (kind == QLatin1String("damaged")) {
        source = makeBackup(QStringLiteral("Damaged"));
        damagePicturePages(source);
    } else if (kind != QLatin1String("missing")) {
        source = makeBackup(QStringLiteral("Other"));
    }
    // The other rows leave the queue empty, which answers the question with 1 and lets the
    // recovery proceed to the failure under test.
    if (kind == QLatin1String("cancel"))
        m_app->dialogs->answers = {2};
    const QString dataFile = m_app->home->dataFile();
    messages.replaceInStrings(QStringLiteral("%source"), source);
    messages.replaceInStrings(QStringLiteral("%data"), dataFile);
    const QByteArray before = fileHash(dataFile);

    m_app->dialogs->modalScripts.append([source](QDialog* window) {
        child<QLineEdit>(window, "e_backup_folder")->setText(source);
        child<QCheckBox>(window, "cb_yes")->setChecked(true);
        // The window lets a missing file through here only to show what the
        // data module does with it.
        if (!QFile::exists(source))
            window->done(1);
        else
            click(window, "btn_run");
    });
    {
        // Held by pointer because one row alone needs the limit. It is lifted at the end of the
        // block, before the checks open files.
        std::unique_ptr<FileSizeLimit> limit;
        if (kind == QLatin1String("full"))
            limit = std::make_unique<FileSizeLimit>(256 * 1024);
        trigger("RestoreBackup1");
    }
    QStringList shown = m_app->dialogs->texts("message");
    // The reason in parentheses comes from the structure check and depends on the damaged pages.
    // Cutting at the first "(" leaves the fixed part of the message to compare.
    if (kind == QLatin1String("damaged") && shown.size() == 2)
        shown[1] = shown[1].section(u'(', 0, 0).trimmed();
    QCOMPARE(shown, messages);
    QVERIFY(m_app->dialogs->texts("box").isEmpty());
    // Whatever the reason, the data file keeps its bytes, its folder holds no leftover copy, and
    // the program is still connected and showing the demo horses.
    QCOMPARE(fileHash(dataFile), before);
    QCOMPARE(QDir(m_app->home->appFolder() + QStringLiteral("/Data")).entryList(QDir::Files),
             QStringList{"horsedata.db3"});
    QVERIFY(m_app->module->IsConnected());
    QCOMPARE(horsesInWindow(), (QStringList{"Bramble", "Duke", "Pepper"}));
}

void TestBackup::recoveryShowsRecoveredRegisterAndKeepsReplacedFile() {
    start();
    const QString chosen = makeBackup(QStringLiteral("Recovered"));
    // Horse 3 goes, and of horse 1's farrier records the one with the lowest id stays. The window
    // must then show two horses and a single farrier record, numbers the replaced register does
    // not give.
    execSql(chosen, QStringLiteral("DELETE FROM horse_info WHERE id_horse=3;"
                                   "DELETE FROM farrier WHERE horse_id=1 AND id>(SELECT min(id) "
                                   "FROM farrier WHERE horse_id=1)"));
    // Taken before the typing, so that the file kept later can be shown to differ from it.
    const QByteArray replacedBefore = fileHash(m_app->home->dataFile());
    // Typing not yet saved goes into the file being replaced.
    m_app->module->ZQueryHorses->setValue(QStringLiteral("markings"), QStringLiteral("typed"));

    m_app->dialogs->modalScripts.append([chosen](QDialog* window) {
        child<QLineEdit>(window, "e_backup_folder")->setText(chosen);
        child<QCheckBox>(window, "cb_yes")->setChecked(true);
        click(window, "btn_run");
    });
    trigger("RestoreBackup1");

    const QString dataDir = m_app->home->appFolder() + QStringLiteral("/Data/");
    // Sorted by name the kept file comes first, since "-" precedes "." in character order.
    const QStringList files = QDir(dataDir).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 2);
    // "horsedata-before-recovery-" has 26 characters, so mid(26, 15) is the date and time. The
    // name is rebuilt from that part, and the next check makes sure it is a real date.
    QCOMPARE(files.first(), QStringLiteral("horsedata-before-recovery-") +
                                files.first().mid(26, 15) + QStringLiteral(".db3"));
    QVERIFY(QDateTime::fromString(files.first().mid(26, 15), QStringLiteral("yyyyMMdd-HHmmss"))
                .isValid());
    QCOMPARE(files.last(), QStringLiteral("horsedata.db3"));
    const QString kept = dataDir + files.first();
    QCOMPARE(m_app->dialogs->texts("box"),
             QStringList{"Recovery Success!\nThe replaced data file is kept as " + kept});
    QCOMPARE(m_app->dialogs->texts("message").size(), 1); // the overwrite question
    // The pending text was posted before the file was replaced, which changed its bytes. The query
    // confirms it: the kept register has the old name with the typed markings.
    QVERIFY(fileHash(kept) != replacedBefore);
    QCOMPARE(selectRows(kept, QStringLiteral("SELECT stable_name, markings FROM horse_info "
                                             "ORDER BY id_horse"))
                 .first(),
             QStringLiteral("Bramble|typed"));
    QCOMPARE(registerOf(m_app->home->dataFile()), registerOf(chosen));

    // The recovered register shows at once, with its own care records.
    QVERIFY(m_app->module->IsConnected());
    QCOMPARE(horsesInWindow(), (QStringList{"Recovered1", "Recovered2"}));
    QCOMPARE(m_app->module->GetHorseName(), QStringLiteral("Recovered1"));
    // One record matches the file recovered above. The detail queries have to be reopened for the
    // new current horse, not left with rows of the old file.
    QCOMPARE(m_app->module->ZQueryFarrier->rowCount(), 1);
    QVERIFY(m_app->module->ZQWormers->isOpen());
    QCOMPARE(m_app->form->findChild<QLineEdit*>(QStringLiteral("DBEdit1"))->text(),
             QStringLiteral("Recovered1"));

    // And it is the file later changes go to.
    m_app->module->ZQueryHorses->setValue(QStringLiteral("markings"), QStringLiteral("after"));
    // Read back from the path of the data file: a connection still holding the replaced file would
    // write the change into the kept one.
    m_app->module->ZQueryHorses->post();
    QCOMPARE(selectRows(m_app->home->dataFile(),
                        QStringLiteral("SELECT markings FROM horse_info WHERE id_horse=1")),
             QStringList{"after"});
}

void TestBackup::recoveryOntoMachineWithoutDataFolder() {
    TestHome home;
    ScriptedDialogs* dialogs = ScriptedDialogs::install();
    const QString chosen = home.dataHome() + QStringLiteral("/chosen.db3");
    // The table has just a key and a name, far less than the program's own. The recovery copies it
    // as it is, as the row "1|Lone" shows at the end.
    createDatabase(chosen,
                   QStringLiteral("CREATE TABLE horse_info (id_horse INTEGER PRIMARY KEY, "
                                  "stable_name TEXT); INSERT INTO horse_info VALUES (1, 'Lone')"));
    // The user declines the new, empty register offered at the first start.
    dialogs->answers = {2};
    TDModule module;
    QVERIFY(!module.SystemOk);
    // The offer made at the start is dropped from the record, so that the list compared below
    // holds what the recovery itself showed.
    dialogs->shown.clear();

    // There is no data file to overwrite, so neither the question nor a kept file is expected, and
    // the folder for the data has to be created on the way.
    module.RecoverDataFile(chosen);
    QCOMPARE(
        dialogs->allTexts(),
        (QStringList{"progress: Recovering the data file from " + chosen,
                     "box: Recovery Success!\nStart Hoofmark again to use the recovered data."}));
    QCOMPARE(selectRows(home.dataFile(), QStringLiteral("SELECT * FROM horse_info")),
             QStringList{"1|Lone"});
    QCOMPARE(QDir(home.appFolder() + QStringLiteral("/Data")).entryList(QDir::Files),
             QStringList{"horsedata.db3"});
    // The module did not start properly and stays unconnected after the recovery, which is why the
    // box asks for a new start.
    QVERIFY(!module.IsConnected());
}

void TestBackup::recoveryStoppedAtAnyStepLeavesCompleteDataFile_data() {
    using DataFileSafety::Step;
    // Held as a number so that -1, which is none of the steps, can stand for a stop during the
    // copy itself.
    QTest::addColumn<int>("stop");
    QTest::addColumn<bool>("recovered");
    // clang-format off
    QTest::newRow("while copying") << -1 << false;
    QTest::newRow("copy synced") << int(Step::CopySynced) << false;
    QTest::newRow("old file kept") << int(Step::OldFileKept) << false;
    // From this step on the new file has taken the data file's name, so a start finds the
    // recovered register. At the steps before it the old one is still in place.
    QTest::newRow("copy in place") << int(Step::CopyInPlace) << true;
    QTest::newRow("folder synced") << int(Step::FolderSynced) << true;
    // clang-format on
}

// A recovery is stopped as a kill would stop it, in a child process that
// ends on the spot; a fresh start then finds a complete data file.
void TestBackup::recoveryStoppedAtAnyStepLeavesCompleteDataFile() {
    QFETCH(int, stop);
    QFETCH(bool, recovered);
    TestHome home;
    home.install(true);
    const QString dataFile = home.dataFile();
    // Large enough for the copy to take several steps.
    execSql(dataFile,
            QStringLiteral("UPDATE horse_info SET image=zeroblob(6000000) WHERE id_horse=1"));
    const QString source = home.dataHome() + QStringLiteral("/chosen.db3");
    QVERIFY(QFile::copy(dataFile, source));
    execSql(source, QStringLiteral("UPDATE horse_info SET stable_name='Recovered' || id_horse;"
                                   "DELETE FROM horse_info WHERE id_horse=3"));
    const QStringList before = registerOf(dataFile);
    const QStringList after = registerOf(source);
    // A fixed name without date and time, so the parent knows where to look for a file that the
    // child had no chance to report.
    const QString kept = home.appFolder() + QStringLiteral("/Data/horsedata-before-recovery.db3");

    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The child calls the copy and the replacement directly instead of through the data
        // module, because this gives the test a callback at each step.
        DataFileCopy copy(dataFile);
        // Ends at the first report that is not yet complete. Should the copy finish in one report,
        // no step equals -1 either, and the child ends with 1, which the parent treats as a
        // failure.
        copy.copyFrom(source, [stop](int done, int total) {
            if (stop == -1 && done < total)
                _exit(0);
        });
        // Passed by pointer, so the function may change it; the child works on a copy of the name.
        QString keptPath = kept;
        QString error;
        DataFileSafety::replaceWithCopy(copy, dataFile, &keptPath, &error,
                                        [stop](DataFileSafety::Step step) {
                                            if (int(step) == stop)
                                                _exit(0);
                                        });
        _exit(1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the child did not stop at the step");

    ScriptedDialogs* dialogs = ScriptedDialogs::install();
    TDModule module;
    // The start must not ask or report anything: whichever file is in place has to be accepted as
    // an ordinary data file.
    QVERIFY2(dialogs->shown.isEmpty(), qPrintable(dialogs->allTexts().join('\n')));
    QVERIFY(module.IsConnected());
    QCOMPARE(registerOf(dataFile), recovered ? after : before);
    // The recovered register lacks horse 3 and has two rows; the old one has three. The module
    // must have read the same file that the query above looked at.
    QCOMPARE(module.ZQueryHorses->rowCount(), recovered ? 2 : 3);
    // Whether the old file was kept yet depends on the step. If it is there it must be complete,
    // as it is the way back to the register before the recovery.
    if (QFile::exists(kept))
        QCOMPARE(registerOf(kept), before);
}

QTEST_MAIN(TestBackup)
#include "test_backup.moc"
