/*
 * Keeps the program's shared database queries, the data file they read and the log of what happens
 * to it. Construction builds the queries first, then reads the settings, checks the folders and
 * opens the file; the connection's signal then opens the lists and loads the current horse's
 * records. After that, scrolling to another horse drives the reload of its care records. A few
 * flags shared by these steps hold back reloads while lists open or a pick is undone. Recovery
 * runs the same path again: pending edits are saved, everything is closed, the file is replaced
 * and opened anew.
 */
#include "DModuleWin.h"

#include "CareKinds.h"
#include "ChangeFeed.h"
#include "ChangeHub.h"
#include "Clock.h"
#include "Connection.h"
#include "DataError.h"
#include "DataFileGuard.h"
#include "DateDisplay.h"
#include "Dialogs.h"
#include "DocumentStore.h"
#include "RecordSet.h"
#include "RegisterFolders.h"
#include "ReportRunner.h"
#include "SchemaSteps.h"
#include "SettingsStore.h"
#include "SqlTrace.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <algorithm>
#include <exception>

// Set at the start of the constructor, so code that runs during start-up can already reach the
// module through it.
TDModule* DModule = nullptr;

namespace {

// Kept as a static inside a function, so it can be filled before a TDModule exists. It is empty
// until installRegisterLayout is called, and the callers test for that before they offer anything.
TDModule::RegisterLayout& registerLayout() {
    static TDModule::RegisterLayout layout;
    return layout;
}

// The caller appends the horse's id, so id 7 gives "... WHERE horse_id=7". The table name goes
// into the SQL unquoted and must therefore be a fixed name, as those of the care kinds are.
QString perHorseSql(const char* table) {
    return QStringLiteral("SELECT * FROM %1 WHERE horse_id=").arg(QLatin1String(table));
}

} // namespace

// The order matters: the connection comes first because each query is built on it, and the data
// file is opened last because opening it sets off slots that use all the queries.
TDModule::TDModule(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("DModule"));
    DModule = this;
    ZConnectSqlLite = new Connection(QStringLiteral("ZConnectSqlLite"), this);
    connect(ZConnectSqlLite, &Connection::afterConnect, this, &TDModule::ZConnection1AfterConnect);
    connect(ZConnectSqlLite, &Connection::afterDisconnect, this,
            &TDModule::ZConnection1AfterDisconnect);
    Changes = new ChangeHub(this);
    feedFromConnection(Changes, ZConnectSqlLite);

    ZQueryHorses = makeQuery(QStringLiteral("ZQueryHorses"), true);
    ZQueryHorses->setSql(QStringLiteral("SELECT * FROM horse_info"));
    connect(ZQueryHorses, &RecordSet::afterScroll, this, &TDModule::ZQueryHorsesAfterScroll);
    ZQueryHorseStatus = makeQuery(QStringLiteral("ZQueryHorseStatus"), false);
    ZQueryHorseStatus->setSql(QStringLiteral("SELECT * FROM horse_status"));
    ZQueryContacts = makeQuery(QStringLiteral("ZQueryContacts"), true);
    ZQueryContacts->setSql(QStringLiteral("SELECT * FROM contacts"));
    ZQueryContacts->setSort(QStringLiteral("name"), Qt::DescendingOrder);
    // A yard's address book grows to thousands; the main window never shows
    // it, so start-up does not wait for it.
    ZQueryContacts->setRowsReadOnFirstUse(true);
    ZQWormers = makeQuery(QStringLiteral("ZQWormers"), false);
    ZQWormers->setSql(QStringLiteral("SELECT * FROM wormers"));
    ZQVccType = makeQuery(QStringLiteral("ZQVccType"), false);
    ZQVccType->setSql(QStringLiteral("SELECT * FROM vaccination_type"));

    // The kinds hold pointers to members, so this loop fills the module's own query fields. No SQL
    // is set here, as it depends on the horse; OpenHorseRecords sets it.
    for (const CareKind* kind : careKindsInReloadOrder()) {
        RecordSet* query = makeQuery(QLatin1String(kind->queryName), true);
        if (kind->sortedByDate)
            query->setSort(QStringLiteral("date"), Qt::AscendingOrder);
        this->*kind->query = query;
        if (kind->subList)
            this->*kind->subList->query = makeQuery(QLatin1String(kind->subList->queryName), true);
    }
    ZQueryCalendar = makeQuery(QStringLiteral("ZQueryCalendar"), true);
    ZWorkQuery = makeQuery(QStringLiteral("ZWorkQuery"), true);
    ZQDocumentKinds = makeQuery(QStringLiteral("ZQDocumentKinds"), true);
    ZQDocumentKinds->setSql(QStringLiteral("SELECT * FROM document_kind"));

    // The wormer and vaccination queries get their objects in the loop above, so the lookups can
    // only be added after it. Each one shows the name found in a list by the id stored in the
    // record.
    ZQueryWormin->addLookup(QStringLiteral("wormer_name"), QStringLiteral("wormer_id"), ZQWormers,
                            QStringLiteral("id"), QStringLiteral("name"), 40);
    ZQueryVacc->addLookup(QStringLiteral("vcc_name"), QStringLiteral("type_id"), ZQVccType,
                          QStringLiteral("id"), QStringLiteral("name"), 40);
    // Changes made through this program's own connection are passed over; only those from
    // elsewhere call for reading the queries again.
    connect(Changes, &ChangeHub::changed, this, [this](const ChangeHub::Changes& changes) {
        if (changes.fromElsewhere())
            runReportingErrors([this] { ReadChangesElsewhere(); });
    });

    // Must stay the last step: it may open the data file, and the slots that follow need every
    // query, lookup and connection made above.
    runReportingErrors([this] { DataModuleCreate(); });
}

// The closing work is done here, while the queries and the connection still exist; as children
// they are deleted later, by the QObject destructor. The global pointer is cleared only if it
// still points to this module.
TDModule::~TDModule() {
    runReportingErrors([this] { DataModuleDestroy(); });
    if (DModule == this)
        DModule = nullptr;
}

// The module is made the parent, which both settles ownership and makes the query a direct child.
// Closing, recovery and rereading find the queries by that, so one created with another parent
// would be missed. Without reportsErrors, a failure is not written to the log by the slots below.
RecordSet* TDModule::makeQuery(const QString& name, bool reportsErrors) {
    auto* query = new RecordSet(ZConnectSqlLite, name, this);
    if (reportsErrors) {
        connect(query, &RecordSet::postError, this, &TDModule::ZWorkQueryPostError);
        connect(query, &RecordSet::editError, this, &TDModule::ZWorkQueryEditError);
        connect(query, &RecordSet::deleteError, this, &TDModule::ZWorkQueryDeleteError);
        connect(query, &RecordSet::readError, this, &TDModule::ZWorkQueryReadError);
    }
    return query;
}

// The settings come first because they say which folder to look in. The offers come before the
// folder check, so that what they put in place is found by it. SystemOk tells only of the folders:
// it stays true when they are complete but the data file is missing.
void TDModule::DataModuleCreate() {
    SystemOk = false;
    ReadSettings();
    // Started before the data file is looked for, which it tells of.
    m_eventLog = std::make_unique<QStringList>();
    // The message window is provided by the dialog seam the application installed.
    if (!OfferLeftCopies())
        OfferNewRegister();
    SystemOk = CheckFolders();
    if (!SystemOk) {
        Dialogs::instance().messageBox(tr("System Check Fail.."));
        return;
    }
    if (QFileInfo::exists(DataFilePath)) {
        openDataFile();
    } else {
        const QString text = tr("Can't find data file? ") + DataFilePath;
        WriteLog(text, false);
        Dialogs::instance().messageBox(text);
        requestEnd();
    }
}

// The quit is queued because one made before the event loop runs would have no effect, and this
// can be called during start-up. Without an application object only the flag is set.
void TDModule::requestEnd() {
    m_endRequested = true;
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
}

// The backup is made before the connection is closed and the lock given up, so the lock still
// covers it. The event log goes last, since WriteLog drops its text once the log is gone.
void TDModule::DataModuleDestroy() {
    // The copy that has the data file open makes its backups, not this one.
    if (BackupOnExit && !registerStore().lockRefused() && !BackupDataFile(GetBackupFolder()))
        Dialogs::instance().messageBox(tr("Error writing to backup folder!"));
    ZConnectSqlLite->close();
    registerStore().unlock();
    m_eventLog.reset();
}

void TDModule::ZConnection1AfterConnect() {
    m_connected = true;
    // Found out before the lists are opened, because the list of document kinds is opened only
    // when the file can keep documents.
    m_keepsDocuments = keepDocuments();
    // The first horse's records show names from the lookup lists opened after
    // the horses, so they are loaded once those are open, not also by the
    // horse query's first scroll; also when a list fails to open.
    std::exception_ptr listFailure;
    // While this is set, ZQueryHorsesAfterScroll returns at once. The catch below takes every
    // exception, so the flag is cleared on failure too; left set, it would stop the records from
    // following the horse.
    m_openingLists = true;
    try {
        for (RecordSet* query :
             {ZQueryHorses, ZQueryHorseStatus, ZQueryContacts, ZQWormers, ZQVccType}) {
            if (!query->isOpen())
                query->open();
        }
        if (m_keepsDocuments && !ZQDocumentKinds->isOpen())
            ZQDocumentKinds->open();
    } catch (...) {
        // Held back until the horse's records are loaded, then thrown on. Lists that come after
        // the failing one in the loop stay closed.
        listFailure = std::current_exception();
    }
    m_openingLists = false;
    if (ZQueryHorses->isOpen() && !ZQueryHorses->isEmpty())
        ZQueryHorsesAfterScroll();
    if (listFailure)
        std::rethrow_exception(listFailure);
}

// A table name already taken by something else is shown to the user, while missing tables are only
// noted in the log. In both cases the answer is false and the list of document kinds stays closed.
bool TDModule::keepDocuments() {
    if (const QString taken = DocumentStore::nameTakenText(*ZConnectSqlLite); !taken.isEmpty()) {
        WriteLog(taken, true);
        return false;
    }
    if (DocumentStore::hasTables(*ZConnectSqlLite))
        return true;
    WriteLog(QStringLiteral("The data file has no tables for documents: the Documents page stays "
                            "empty"),
             false);
    return false;
}

void TDModule::ZConnection1AfterDisconnect() {
    m_connected = false;
}

QString TDModule::GetAppDataPath() const {
    return RegisterFolders::appDataPath();
}

// The result tells whether the user has been asked about a copy, not whether one was put back.
// True keeps DataModuleCreate from offering an empty register as well. False means the file is
// there, no copy was left, or the copies are all damaged.
bool TDModule::OfferLeftCopies() {
    const QString dataDir =
        RegisterFolders::chosenAppFolder(UseCustomFolder, CustomFolder) + QStringLiteral("/Data/");
    const QString dataFile = dataDir + DataFileName;
    if (QFileInfo::exists(dataFile))
        return false;
    // Asked before the folders are checked: the store of the file looked for.
    DataFileGuard store(dataDir, dataFile, {});
    const RegisterStore::LeftCopies copies = store.leftCopies();
    if (copies.all.isEmpty())
        return false;
    for (const QString& copy : copies.all)
        WriteLog(QStringLiteral("Data file missing, a copy left beside it: ") + copy, false);
    if (copies.complete.isEmpty()) {
        // Told first, so that the empty register offered next is no surprise.
        ShowMessageForm(tr("The data file is missing. The copies of it that Hoofmark "
                           "left in %1 are damaged; they are left as they are.")
                            .arg(QDir::toNativeSeparators(dataDir)),
                        1);
        return false;
    }
    const QFileInfo found(copies.complete);
    if (ShowMessageForm(
            tr("The data file is missing. Put back the newest complete "
               "copy that Hoofmark left in its folder?\n%1\nsaved %2")
                .arg(found.fileName(),
                     DateDisplay::text(found.lastModified().date()) + u' ' +
                         QLocale().toString(found.lastModified().time(), QLocale::ShortFormat)),
            0) != 1)
        return true;
    // A failed copy is told here and still counts as asked. DataModuleCreate then finds no data
    // file and ends the program, instead of going on to an empty register.
    if (QString error; !store.putBack(copies.complete, &error))
        ShowMessageForm(
            tr("Can't copy file to location: ") + dataFile + QStringLiteral("  ") + error, 1);
    return true;
}

void TDModule::OfferNewRegister() {
    // A folder the user chose is never created: a missing one is reported by
    // the folder check.
    const QString dataHome = GetAppDataPath();
    // A custom folder counts only when its name is filled in; switched on but empty, it does not
    // prevent the offer. Without an installed layout function there is nothing to create a
    // register with.
    if ((UseCustomFolder && !CustomFolder.isEmpty()) || dataHome.isEmpty() || !registerLayout())
        return;
    const QString folder = dataHome + QStringLiteral("/Hoofmark");
    if (QFileInfo::exists(folder + QStringLiteral("/Data/") + DataFileName))
        return;
    if (ShowMessageForm(tr("No Hoofmark data file was found in %1. Create a new, "
                           "empty register there?")
                            .arg(QDir::toNativeSeparators(folder)),
                        2) != 1)
        return;
    const QString error = registerLayout()(folder);
    if (!error.isEmpty())
        Dialogs::instance().messageBox(error);
}

// Must be called before the TDModule is constructed for the start-up offers to work, as the
// constructor itself makes them.
void TDModule::installRegisterLayout(RegisterLayout layout) {
    registerLayout() = std::move(layout);
}

// Fills in the paths that the rest of the module builds on, and opens the log file once the
// folders are in order.
bool TDModule::CheckFolders() {
    DataFileName = QStringLiteral("horsedata.db3");
    RegisterFolders::Checked found =
        RegisterFolders::check(UseCustomFolder, CustomFolder, DataFileName);
    // The first result describes the folders before the templates were laid out, so the check is
    // made again. If the templates are still missing, that second result carries the error.
    if (found.onlyReportsMissing && OfferReportTemplates(found.reportsDir, found.appFolder))
        found = RegisterFolders::check(UseCustomFolder, CustomFolder, DataFileName);
    // The paths are kept even when the check failed, since RecoverDataFile uses them to create the
    // folders of an incomplete installation.
    AppDataPath = found.appDataPath;
    AppFolder = found.appFolder;
    DataDir = found.dataDir;
    ReportsDir = found.reportsDir;
    DataFilePath = found.dataFilePath;
    if (found.error.isEmpty()) {
        // Lines logged before the folder was known have waited in memory and are written now, in
        // their order. If the log file can't be opened, they go on waiting.
        if (m_eventLogFile.openIn(AppFolder)) {
            for (const QString& line : std::as_const(m_linesForLogFile))
                m_eventLogFile.append(line);
            m_linesForLogFile.clear();
        }
        return true;
    }
    Dialogs::instance().messageBox(found.error);
    return false;
}

// True only when the templates were laid out, which tells CheckFolders to look again. Without a
// layout function the user is not asked at all.
bool TDModule::OfferReportTemplates(const QString& reportsDir, const QString& appFolder) {
    if (!registerLayout() ||
        ShowMessageForm(tr("The Reports folder is missing: %1\nHoofmark prints with the report "
                           "templates kept there. Lay out the templates that come with Hoofmark "
                           "there again? The data file is not touched.")
                            .arg(QDir::toNativeSeparators(reportsDir)),
                        0) != 1)
        return false;
    const QString error = registerLayout()(appFolder);
    if (!error.isEmpty()) {
        Dialogs::instance().messageBox(error);
        return false;
    }
    WriteLog(QStringLiteral("Report templates laid out again in ") + reportsDir, false);
    return true;
}

// If the settings can't be opened, every value stays as it was. Otherwise the custom folder switch
// is first turned off, while the other values change only when their setting is present.
void TDModule::ReadSettings() {
    SettingsStore store;
    if (!store.open())
        return;
    UseCustomFolder = false;
    // A value that does not read as a switch takes the switch's default.
    if (store.contains(Setting::BackupAuto))
        BackupOnExit = store.read(Setting::BackupAuto);
    if (store.contains(Setting::SqlLog))
        SqlTrace::instance().setActive(store.read(Setting::SqlLog));
    if (store.contains(Setting::ModSettings))
        UseCustomFolder = store.read(Setting::ModSettings);
    if (store.contains(Setting::DataFolder))
        CustomFolder = store.read(Setting::DataFolder);
}

// Read from the settings at each call, so a folder changed while the program runs is used at the
// next backup. The result is empty when the settings can't be opened.
QString TDModule::GetBackupFolder() const {
    SettingsStore store;
    if (!store.open())
        return QString();
    return store.read(Setting::BackupFolder);
}

bool TDModule::BackupDataFile(const QString& folder) {
    return registerStore().backup(folder);
}

// The source is checked and the user asked before anything is touched, so leaving early keeps the
// current file and its open queries as they were. Only then are edits saved, the file closed,
// replaced and opened again.
void TDModule::RecoverDataFile(const QString& source) {
    DataFileName = QStringLiteral("horsedata.db3");
    if (!QFileInfo(source).isFile()) {
        ShowMessageForm(tr("Can't find file: ") + source, 1);
        return;
    }
    if (const QString problem = registerStore().recoveryProblem(source); !problem.isEmpty()) {
        ShowMessageForm(problem, 1);
        return;
    }
    if (QFileInfo::exists(DataDir + DataFileName) &&
        ShowMessageForm(tr("Destination file exists, overwrite existing file? Click "
                           "cancel to exit recovery"),
                        0) == 2)
        return;
    if (!RegisterFolders::isFolder(AppDataPath)) {
        ShowMessageForm(tr("Can't locate windows AppData folder: ") + AppDataPath, 1);
        return;
    }
    // A folder that can't be created is told but does not end the recovery here; whether the file
    // got into place is judged further down.
    QString error;
    if (!RegisterFolders::makeFolder(AppFolder, &error))
        ShowMessageForm(tr("Error Creating new Hoofmark AppData Folder: ") + error, 1);
    if (!RegisterFolders::makeFolder(DataDir, &error))
        ShowMessageForm(tr("Error Creating new Hoofmark Data Folder: ") + error, 1);

    // What was typed into the shared queries and the open windows is written
    // into the file being replaced, which is kept; no query may write old rows
    // into the new one.
    PostPendingEdits();
    // PostPendingEdits covers the horses and their care records; this loop also reaches the other
    // queries, such as contacts. It has to run before closeDataFile, while the old file is still
    // open.
    for (RecordSet* query : findChildren<RecordSet*>(Qt::FindDirectChildrenOnly))
        query->post();
    closeDataFile();
    QString kept;
    // The file is opened again below whether or not this succeeded, so after a failed replacement
    // the program goes on with the file that is in place.
    const bool replaced = registerStore().replace(source, &kept);
    // Without the folders of a complete installation the program has run
    // without data; it picks the recovered file up at its next start.
    if (SystemOk)
        runReportingErrors([this] {
            openDataFile();
            emit dataFileReopened();
        });
    if (!replaced || !QFileInfo::exists(DataDir + DataFileName))
        return;
    QString text = tr("Recovery Success!");
    if (!kept.isEmpty())
        text += tr("\nThe replaced data file is kept as ") + kept;
    if (!SystemOk)
        text += tr("\nStart Hoofmark again to use the recovered data.");
    Dialogs::instance().messageBox(text);
}

// The queries are closed before the connection they read through.
void TDModule::closeDataFile() {
    for (RecordSet* query : findChildren<RecordSet*>(Qt::FindDirectChildrenOnly))
        query->close();
    ZConnectSqlLite->close();
}

// The order is strict: lock, close, keep copies, bring the layout up to date, choose read-only or
// not, open. Each step relies on the one before it, so a new step has to find its place among
// them.
void TDModule::openDataFile() {
    DataFilePath = DataDir + DataFileName;
    // When the lock is refused, the program is asked to end and the file is not opened.
    // DataModuleDestroy then leaves out the backup as well.
    if (!registerStore().lock()) {
        requestEnd();
        return;
    }
    // The copies and the schema steps below work on the file itself, so this connection must not
    // hold it open meanwhile.
    ZConnectSqlLite->close();
    const RegisterStore::KeptBeforeOpen kept = registerStore().keepBeforeOpen();
    if (!kept.text.isEmpty())
        WriteLog(kept.text, false);
    ZConnectSqlLite->setDatabase(registerStore().location());
    if (kept.logHeldChanges)
        m_keptBeforeChanges = kept.copy;
    // After the copies kept before an open, so that the file the steps found
    // is kept too; a file they must not write is opened for reading only.
    const SchemaSteps::Found layout =
        SchemaSteps::bringUpToDate(DataFilePath, SchemaSteps::words());
    ZConnectSqlLite->setReadOnly(layout.layout == SchemaSteps::Layout::Newer ||
                                 layout.layout == SchemaSteps::Layout::NotBroughtUpToDate);
    // The flag tells ZWorkQueryReadError that an open is under way, and the last finding of damage
    // is dropped so that this open gets its own. The guard clears the flag before the handler
    // below runs.
    try {
        m_openingDataFile = true;
        m_damageFound.reset();
        const auto opened = qScopeGuard([this] { m_openingDataFile = false; });
        ZConnectSqlLite->open();
    } catch (const DataError& e) {
        tellChangesWrittenIn(kept);
        // Damage is dealt with by an offer and a plain return, so the caller sees no exception. If
        // the user accepts, RecoverDataFile calls this method again for the recovered file.
        if (const QString damage = damageOfDataFile(); !damage.isEmpty()) {
            offerRecoveryFromDamage(damage);
            return;
        }
        // With nothing kept, the original exception goes on unchanged. Otherwise the text about
        // the kept copies is added on a new line of the message, so the user learns of them with
        // the failure.
        if (kept.text.isEmpty())
            throw;
        throw DataError(e.message() + QStringLiteral("\n") + kept.text);
    }
    WriteLog(QStringLiteral("Open Database: ") + DataFilePath, false);
    // tellLayout is called in every case and answers true when it has already told why nothing can
    // be saved. The message about a read-only file is then left out, so the user gets one reason
    // and not two.
    if (!tellLayout(layout) && ZConnectSqlLite->isReadOnly())
        WriteLog(tr("The data file %1 is read-only: Hoofmark shows the register, but no change "
                    "can be saved.\nTo make changes, make the file writable (or copy it where "
                    "you can write) and start Hoofmark again.")
                     .arg(QDir::toNativeSeparators(DataFilePath)),
                 true);
    if (ZConnectSqlLite->keptWriteAheadLog())
        WriteLog(QStringLiteral("The data file stays in write-ahead mode: another program has it "
                                "open"),
                 false);
    tellChangesWrittenIn(kept);
}

// True means the user has been told that no change can be saved. There is no default case, so a
// compiler that checks switches over enums can point out a layout added later.
bool TDModule::tellLayout(const SchemaSteps::Found& layout) {
    const QString file = QDir::toNativeSeparators(DataFilePath);
    switch (layout.layout) {
    case SchemaSteps::Layout::BroughtUpToDate:
        WriteLog(
            QStringLiteral("Data file brought up to date to step %1").arg(SchemaSteps::latest()),
            false);
        break;
    case SchemaSteps::Layout::Newer:
        WriteLog(tr("The data file %1 was made by a newer version of Hoofmark. This version shows "
                    "the register but changes nothing in it, so that the newer version finds it "
                    "as it left it.\nTo make changes, use the newer version of Hoofmark.")
                     .arg(file),
                 true);
        return true;
    case SchemaSteps::Layout::NotBroughtUpToDate:
        WriteLog(tr("The data file %1 could not be brought up to date for this version of "
                    "Hoofmark (%2). It is left as it was: Hoofmark shows the register, but no "
                    "change can be saved.")
                     .arg(file, layout.failure),
                 true);
        return true;
    case SchemaSteps::Layout::Latest:
    case SchemaSteps::Layout::Behind:
    case SchemaSteps::Layout::Unopened:
        break;
    }
    return false;
}

// The finding is remembered until the next open, an empty one included, so several read errors
// during one open examine the file once.
QString TDModule::damageOfDataFile() {
    if (!m_damageFound)
        m_damageFound = registerStore().damage();
    return *m_damageFound;
}

void TDModule::offerRecoveryFromDamage(const QString& damage) {
    WriteLog(QStringLiteral("The data file is damaged: ") + damage, false);
    // With no backup folder set this gives "/horsedata.db3", which is why the test below looks at
    // the folder before the file.
    const QString backup = GetBackupFolder() + u'/' + DataFileName;
    const QString damaged = tr("The data file %1 is damaged (%2). Hoofmark cannot show it.")
                                .arg(QDir::toNativeSeparators(DataFilePath), damage);
    // The damaged file is never backed up, so the last backup is as it was.
    if (GetBackupFolder().isEmpty() || !QFileInfo(backup).isFile() || m_recoveryOffered) {
        ShowMessageForm(
            damaged + tr("\n\nUse System > Recovery to put a backup copy in its place."), 1);
        return;
    }
    // Set before the recovery, because opening the recovered file can lead back here. If that file
    // is damaged too, the user gets the plain message instead of the same offer again.
    m_recoveryOffered = true;
    if (ShowMessageForm(damaged + tr("\n\nThe last backup is untouched: %1\nRecover from it now? "
                                     "The damaged file is kept beside the data file. Cancel leaves "
                                     "everything as it is; System > Recovery can do it later.")
                                      .arg(QDir::toNativeSeparators(backup)),
                        0) == 1)
        RecoverDataFile(backup);
}

// The store belongs to one file path and is made anew when DataDir or DataFileName has changed.
// Don't hold on to the reference across such a change, as the old store is destroyed.
RegisterStore& TDModule::registerStore() {
    const QString dataFile = DataDir + DataFileName;
    if (!m_registerStore || m_registerStore->location() != dataFile)
        m_registerStore = std::make_unique<DataFileGuard>(
            DataDir, dataFile, [this](const QString& text, bool show) { WriteLog(text, show); });
    return *m_registerStore;
}

void TDModule::tellChangesWrittenIn(const RegisterStore::KeptBeforeOpen& kept) {
    if (!kept.logHeldChanges)
        return;
    ShowMessageForm(
        tr("Another program left a log of changes beside the data file: %1\nIts changes are now "
           "written into the data file.\n\nIf horses or records look wrong, go back to the file "
           "as it was before: System > Recovery proposes the copy kept before the changes,\n%2\n"
           "(the log is kept as %3).")
            .arg(QDir::toNativeSeparators(DataFilePath + QStringLiteral("-wal")),
                 QDir::toNativeSeparators(kept.copy), QDir::toNativeSeparators(kept.log)),
        1);
}

// The copy may have been deleted since, so its path is given only while the file exists; otherwise
// the result is empty.
QString TDModule::KeptBeforeChanges() const {
    return QFileInfo::exists(m_keptBeforeChanges) ? m_keptBeforeChanges : QString();
}

bool TDModule::HasHorse() const {
    return ZQueryHorses->isOpen() && !ZQueryHorses->isEmpty();
}

// -1 stands for no current horse, yet a stored horse may have that id too. Where the difference
// matters, ask HasHorse, as GetHorseIdText and OpenHorseRecords do.
qint64 TDModule::GetHorseId() const {
    return HasHorse() ? ZQueryHorses->longValue(QStringLiteral("id_horse")) : -1;
}

QString TDModule::GetHorseIdText() const {
    return HasHorse() ? QString::number(GetHorseId()) : QString();
}

QString TDModule::GetHorseName() const {
    if (!ZQueryHorses->isOpen() || ZQueryHorses->isEmpty())
        return QString();
    return ZQueryHorses->text(QStringLiteral("stable_name"));
}

// Each sub-list follows directly after the query it depends on, in the order in which the records
// are reloaded.
QList<RecordSet*> TDModule::horseRecordQueries() const {
    QList<RecordSet*> queries;
    for (const CareKind* kind : careKindsInReloadOrder()) {
        queries.append(this->*kind->query);
        if (kind->subList)
            queries.append(this->*kind->subList->query);
    }
    return queries;
}

void TDModule::reopen(RecordSet* query, const QString& sql) {
    query->close();
    query->setSql(sql);
    query->open();
}

// The SQL takes the horse's id as %1 and the id of the parent's current row as %2, so horse 7 and
// row 12 select what belongs to both. The parent must already be open. If it is empty, the child
// stays closed and shows no rows of the horse before.
void TDModule::reopenChild(RecordSet* child, RecordSet* parent, const QString& sql,
                           const QString& horseId) {
    child->close();
    if (!parent->isEmpty())
        reopen(child, sql.arg(horseId, QString::number(parent->longValue(QStringLiteral("id")))));
}

// -1 normally means no horse and leaves the queries as they are, unless the current horse really
// has that id. All edits are saved before the first query is closed, so a refused one leaves every
// record list in place.
void TDModule::OpenHorseRecords(qint64 horseId) {
    if (horseId == -1 && !(HasHorse() && GetHorseId() == -1))
        return;
    // A change typed into a care record is written before the records are
    // reloaded, as moving to another row would; a failed write stops the reload.
    const QList<RecordSet*> queries = horseRecordQueries();
    for (RecordSet* query : queries)
        query->post();

    const QString id = QString::number(horseId);
    for (const CareKind* kind : careKindsInReloadOrder()) {
        reopen(this->*kind->query, perHorseSql(kind->table) + id);
        if (kind->subList)
            reopenChild(this->*kind->subList->query, this->*kind->query,
                        QLatin1String(kind->subList->sql), id);
    }
    // Set only after every list was reloaded. After a failure it still names the horse before,
    // which ZQueryHorsesAfterScroll uses to go back.
    m_recordsHorseId = horseId;
}

void TDModule::ReadChangesElsewhere() {
    if (!m_connected)
        return;
    const QList<RecordSet*> records = horseRecordQueries();
    {
        // Moving the horse's records along would post their typing first.
        m_openingLists = true;
        const auto resume = qScopeGuard([this] { m_openingLists = false; });
        // The scratch query holds nothing shown.
        for (RecordSet* query : findChildren<RecordSet*>(Qt::FindDirectChildrenOnly)) {
            // A query with unsaved typing is not read again, as that would lose what was typed.
            if (query != ZWorkQuery && query->isOpen() && !query->holdsTyping())
                query->reload();
        }
    }
    // The horse shown was deleted elsewhere: the records follow the one now
    // current, unless they hold typing, which stays until saved or left.
    const bool typing = std::any_of(records.begin(), records.end(),
                                    [](const RecordSet* query) { return query->holdsTyping(); });
    // Also true when no records have been loaded yet, since an unset id differs from every horse's
    // id. With no horse left, the records stay as they are.
    if (!typing && HasHorse() && m_recordsHorseId != GetHorseId()) {
        OpenHorseRecords(GetHorseId());
        emit activePageRefreshRequested();
    }
}

// The horse and its care records are saved first; the signal then asks the open windows to save
// what they hold.
void TDModule::PostPendingEdits() {
    if (ZQueryHorses->isOpen())
        ZQueryHorses->post();
    for (RecordSet* query : horseRecordQueries())
        query->post();
    emit pendingEditsRequested();
}

void TDModule::OpenEventRecords() {
    if (ZQueryEvents->isEmpty())
        return;
    // Typing in the sub-list is saved first, because reopenChild closes the query.
    ZQEventRecords->post();
    reopenChild(ZQEventRecords, ZQueryEvents, QLatin1String(EventRecordsSql), GetHorseIdText());
}

// The records are loaded by a direct call, so they are read again even when the horse was already
// the current one.
void TDModule::GotoHorse(qint64 horseId) {
    if (ZQueryHorses->locate(QStringLiteral("id_horse"), horseId))
        OpenHorseRecords(horseId);
    else
        ShowMessageForm(tr("E51: Can't Find Horse ID!"), 1);
}

// Besides the answer, this leaves ZQueryCalendar open on the rows found, for the caller to use.
// Link 5 of type 2 gives "link_id=5 AND link_type=2".
bool TDModule::FindCalendarLink(int linkType, qint64 linkId) {
    reopen(ZQueryCalendar,
           QStringLiteral("SELECT * FROM calendar WHERE link_id=%1 AND link_type=%2")
               .arg(linkId)
               .arg(linkType));
    return ZQueryCalendar->rowCount() > 0;
}

void TDModule::PrintCategoryReport(int category, bool preview) {
    ReportRunner::instance().printCategoryReport(category, preview);
}

void TDModule::PrintHorseReport(bool preview) {
    ReportRunner::instance().printHorseReport(preview);
}

void TDModule::RunReport(const QString& path, bool preview) {
    ReportRunner::instance().runReport(path, preview);
}

void TDModule::OfferDataSets(Report& report) {
    ReportRunner::instance().offerDataSets(report);
}

bool TDModule::frxPDFExport1(const Report& report, QWidget* parent) const {
    return ReportRunner::instance().exportPdf(report, parent);
}

bool TDModule::frxHTMLExport1(const Report& report, QWidget* parent) const {
    return ReportRunner::instance().exportHtml(report, parent);
}

// The callers here take the answer 1 as consent and 2 as cancel.
int TDModule::ShowMessageForm(const QString& text, int mode) {
    return Dialogs::instance().messageWindow(text, mode);
}

// Without an event log the text is dropped and not shown either, whatever show says. The date is
// added only to the list in memory; the log file is handed the bare text. The line is logged
// before the message appears, so it is kept while the message waits for the user.
void TDModule::WriteLog(const QString& text, bool show) {
    if (!m_eventLog)
        return;
    m_eventLog->append(DateDisplay::text(Clock::today()) + QStringLiteral(": ") + text);
    if (m_eventLogFile.isOpen())
        m_eventLogFile.append(text);
    else
        m_linesForLogFile.append(text);
    if (show)
        ShowMessageForm(text, 1);
}

void TDModule::ZQueryHorsesAfterScroll() {
    if (m_undoingPick || m_openingLists)
        return;
    const qint64 horseId = GetHorseId();
    try {
        OpenHorseRecords(horseId);
    } catch (...) {
        // A pending care edit the database refused keeps the records of the
        // horse before; that horse becomes current again, so the horse shown
        // and its records agree and the typing stays where it was.
        if (m_recordsHorseId && *m_recordsHorseId != horseId) {
            // Going back scrolls the horses again. Without this flag that scroll would enter this
            // method once more and try to save the refused edit a second time.
            m_undoingPick = true;
            const auto resume = qScopeGuard([this] { m_undoingPick = false; });
            ZQueryHorses->locate(QStringLiteral("id_horse"), *m_recordsHorseId);
        }
        // The failure goes on to whoever moved the row, and the page is not refreshed, since its
        // records have not changed.
        throw;
    }
    emit activePageRefreshRequested();
}

void TDModule::ZWorkQueryDeleteError(const QString& message) {
    WriteLog(QStringLiteral("Delete Error: ") + message, true);
}

void TDModule::ZWorkQueryEditError(const QString& message) {
    WriteLog(QStringLiteral("Edit Error: ") + message, true);
}

void TDModule::ZWorkQueryPostError(const QString& message) {
    WriteLog(QStringLiteral("Post Error: ") + message, true);
}

// The file is examined for damage only while it is being opened; at other times the first test
// fails and the error is simply shown. An error put down to damage is still logged, just without a
// message of its own.
void TDModule::ZWorkQueryReadError(const QString& message) {
    // A damaged data file is told once the open has failed, with what to do.
    const bool damaged = m_openingDataFile && !damageOfDataFile().isEmpty();
    WriteLog(QStringLiteral("Read Error: ") + message, !damaged);
}
