#include "DModuleWin.h"

#include "CareKinds.h"
#include "Clock.h"
#include "Connection.h"
#include "DataError.h"
#include "DataFileCopy.h"
#include "DataFileLock.h"
#include "DataFileSafety.h"
#include "Dialogs.h"
#include "Installer.h"
#include "RecordSet.h"
#include "Report.h"
#include "SettingsStore.h"
#include "SqlTrace.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

TDModule* DModule = nullptr;

namespace {

QString perHorseSql(const char* table) {
    return QStringLiteral("SELECT * FROM %1 WHERE horse_id=").arg(QLatin1String(table));
}

bool isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// Creates one level of folder unless it is there; false with the system's
// reason when that fails.
bool makeFolder(const QString& path, QString* error) {
    if (isFolder(path) || ::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
        return true;
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

// Said when a backup would copy a damaged data file: the backup there is
// what the user can recover from. Short enough for the message window; the
// details go to the event log.
QString damagedDataFileText(const QString& backup) {
    if (!QFileInfo::exists(backup))
        return QCoreApplication::translate("TDModule",
                                           "The data file is damaged; no backup was made.");
    return QCoreApplication::translate(
               "TDModule", "The data file is damaged; the last backup was kept: %1\nUse System > "
                           "Recovery to go back to it.")
        .arg(backup);
}

QString notRecoveredText(const QString& source, const QString& problem) {
    return QCoreApplication::translate("TDModule",
                                       "Can't recover from %1: %2. Nothing was changed.")
        .arg(source, problem);
}

// A -wal or -journal beside the data file is applied by SQLite when the file
// is opened; this program writes neither for long, so one found at start-up
// may belong to another database. Before the open, the data file and each
// such companion are kept byte for byte under a dated name. Returns what was
// kept, for the event log; throws when a copy cannot be made, so nothing is
// opened that could not be undone.
QString keepBeforeOpen(const QString& dataDir, const QString& dataFile) {
    const QStringList companions = {QStringLiteral("-wal"), QStringLiteral("-journal")};
    QStringList found;
    for (const QString& suffix : companions) {
        if (QFileInfo::exists(dataFile + suffix))
            found.append(suffix);
    }
    if (found.isEmpty())
        return QString();
    const QString stem = dataDir + QStringLiteral("horsedata-before-open-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString kept = stem + QStringLiteral(".db3");
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = stem + QStringLiteral("-%1.db3").arg(n);
    QStringList copies{kept};
    for (const QString& suffix : found)
        copies.append(kept + suffix);
    QStringList sources{dataFile};
    for (const QString& suffix : found)
        sources.append(dataFile + suffix);
    for (int i = 0; i < sources.size(); ++i) {
        QFile source(sources.at(i));
        if (!source.copy(copies.at(i)))
            throw DataError(QCoreApplication::translate(
                                "TDModule", "Can't keep a copy of %1 before opening it: %2")
                                .arg(sources.at(i), source.errorString()));
    }
    QStringList foundNames;
    for (const QString& suffix : found)
        foundNames.append(QFileInfo(dataFile).fileName() + suffix);
    return QCoreApplication::translate(
               "TDModule", "Found %1 beside the data file before opening it; kept copies as %2")
        .arg(foundNames.join(QStringLiteral(", ")), copies.join(QStringLiteral(", ")));
}

} // namespace

TDModule::TDModule(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("DModule"));
    DModule = this;
    ZConnectSqlLite = new Connection(QStringLiteral("ZConnectSqlLite"), this);
    connect(ZConnectSqlLite, &Connection::afterConnect, this, &TDModule::ZConnection1AfterConnect);
    connect(ZConnectSqlLite, &Connection::afterDisconnect, this,
            &TDModule::ZConnection1AfterDisconnect);

    ZQueryHorses = makeQuery(QStringLiteral("ZQueryHorses"), true);
    ZQueryHorses->setSql(QStringLiteral("SELECT * FROM horse_info"));
    connect(ZQueryHorses, &RecordSet::afterScroll, this, &TDModule::ZQueryHorsesAfterScroll);
    ZQueryHorseStatus = makeQuery(QStringLiteral("ZQueryHorseStatus"), false);
    ZQueryHorseStatus->setSql(QStringLiteral("SELECT * FROM horse_status"));
    ZQueryContacts = makeQuery(QStringLiteral("ZQueryContacts"), true);
    ZQueryContacts->setSql(QStringLiteral("SELECT * FROM contacts"));
    ZQueryContacts->setSort(QStringLiteral("name"), Qt::DescendingOrder);
    ZQWormers = makeQuery(QStringLiteral("ZQWormers"), false);
    ZQWormers->setSql(QStringLiteral("SELECT * FROM wormers"));
    ZQVccType = makeQuery(QStringLiteral("ZQVccType"), false);
    ZQVccType->setSql(QStringLiteral("SELECT * FROM vaccination_type"));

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

    ZQueryWormin->addLookup(QStringLiteral("wormer_name"), QStringLiteral("wormer_id"), ZQWormers,
                            QStringLiteral("id"), QStringLiteral("name"), 40);
    ZQueryVacc->addLookup(QStringLiteral("vcc_name"), QStringLiteral("type_id"), ZQVccType,
                          QStringLiteral("id"), QStringLiteral("name"), 40);

    runReportingErrors([this] { DataModuleCreate(); });
}

TDModule::~TDModule() {
    runReportingErrors([this] { DataModuleDestroy(); });
    if (DModule == this)
        DModule = nullptr;
}

RecordSet* TDModule::makeQuery(const QString& name, bool reportsErrors) {
    auto* query = new RecordSet(ZConnectSqlLite, name, this);
    if (reportsErrors) {
        connect(query, &RecordSet::postError, this, &TDModule::ZWorkQueryPostError);
        connect(query, &RecordSet::editError, this, &TDModule::ZWorkQueryEditError);
        connect(query, &RecordSet::deleteError, this, &TDModule::ZWorkQueryDeleteError);
    }
    return query;
}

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
        m_endRequested = true;
        if (QCoreApplication::instance())
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
    }
}

void TDModule::DataModuleDestroy() {
    // The copy that has the data file open makes its backups, not this one.
    if (BackupOnExit && !m_heldElsewhere && !BackupDataFile(GetBackupFolder()))
        Dialogs::instance().messageBox(tr("Error writing to backup folder!"));
    ZConnectSqlLite->close();
    m_dataFileLock.reset();
    m_eventLog.reset();
}

void TDModule::ZConnection1AfterConnect() {
    m_connected = true;
    for (RecordSet* query :
         {ZQueryHorses, ZQueryHorseStatus, ZQueryContacts, ZQWormers, ZQVccType}) {
        if (!query->isOpen())
            query->open();
    }
    // The first horse was loaded by the scroll of the opening horse query,
    // before the lookup lists were open; load it again now that they are.
    if (ZQueryHorses->isOpen() && !ZQueryHorses->isEmpty())
        OpenHorseRecords(GetHorseId());
}

void TDModule::ZConnection1AfterDisconnect() {
    m_connected = false;
}

QString TDModule::GetAppDataPath() const {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString TDModule::chosenAppFolder() const {
    return (UseCustomFolder && !CustomFolder.isEmpty())
               ? CustomFolder
               : GetAppDataPath() + QStringLiteral("/Hoofmark");
}

bool TDModule::OfferLeftCopies() {
    const QString dataDir = chosenAppFolder() + QStringLiteral("/Data/");
    const QString dataFile = dataDir + DataFileName;
    if (QFileInfo::exists(dataFile))
        return false;
    const QList<QString> copies = DataFileSafety::leftCopies(dataDir, DataFileName);
    if (copies.isEmpty())
        return false;
    for (const QString& copy : copies)
        WriteLog(QStringLiteral("Data file missing, a copy left beside it: ") + copy, false);
    const auto complete = std::find_if(copies.begin(), copies.end(), [](const QString& copy) {
        return dataFileProblem(copy, true).isEmpty();
    });
    if (complete == copies.end()) {
        // Told first, so that the empty register offered next is no surprise.
        ShowMessageForm(tr("The data file is missing. The copies of it that Hoofmark "
                           "left in %1 are damaged; they are left as they are.")
                            .arg(QDir::toNativeSeparators(dataDir)),
                        1);
        return false;
    }
    const QFileInfo found(*complete);
    if (ShowMessageForm(tr("The data file is missing. Put back the newest complete "
                           "copy that Hoofmark left in its folder?\n%1\nsaved %2")
                            .arg(found.fileName(),
                                 QLocale().toString(found.lastModified(), QLocale::ShortFormat)),
                        0) != 1)
        return true;
    DataFileCopy copy(dataFile);
    if (!copy.copyFrom(*complete, {}) || !copy.takeModeOf(*complete) || !copy.commit())
        ShowMessageForm(tr("Can't copy file to location: ") + dataFile + QStringLiteral("  ") +
                            copy.errorString(),
                        1);
    return true;
}

void TDModule::OfferNewRegister() {
    // A folder the user chose is never created: a missing one is reported by
    // the folder check.
    const QString dataHome = GetAppDataPath();
    if ((UseCustomFolder && !CustomFolder.isEmpty()) || dataHome.isEmpty())
        return;
    const QString folder = dataHome + QStringLiteral("/Hoofmark");
    if (QFileInfo::exists(folder + QStringLiteral("/Data/") + DataFileName))
        return;
    if (ShowMessageForm(tr("No Hoofmark data file was found in %1. Create a new, "
                           "empty register there?")
                            .arg(QDir::toNativeSeparators(folder)),
                        2) != 1)
        return;
    const Installer::Result result = Installer::install(folder, false);
    if (!result.ok)
        Dialogs::instance().messageBox(result.error);
}

bool TDModule::CheckFolders() {
    AppDataPath = GetAppDataPath();
    DataFileName = QStringLiteral("horsedata.db3");
    auto failWith = [](const QString& text) {
        Dialogs::instance().messageBox(text);
        return false;
    };

    if (!isFolder(AppDataPath))
        return failWith(tr("E011: Can't find data folder: ") + AppDataPath);
    AppFolder = chosenAppFolder();
    DataDir = AppFolder + QStringLiteral("/Data/");
    ReportsDir = AppFolder + QStringLiteral("/Reports/");
    if (!isFolder(AppFolder))
        return failWith(tr("E012: Can't Find Folder: ") + AppFolder);
    if (!isFolder(DataDir))
        return failWith(tr("E013: Can't Find Folder: ") + DataDir);
    if (!isFolder(ReportsDir))
        return failWith(tr("E014: Can't Find Folder:  ") + ReportsDir);
    DataFilePath = DataDir + DataFileName;
    if (QFileInfo(DataFilePath).isFile())
        return true;
    return failWith(tr("E014: Can't Find Data File:  ") + DataFilePath);
}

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

QString TDModule::GetBackupFolder() const {
    SettingsStore store;
    if (!store.open())
        return QString();
    return store.read(Setting::BackupFolder);
}

bool TDModule::BackupDataFile(const QString& folder) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    const QString source = DataDir + DataFileName;
    if (!QFileInfo::exists(source)) {
        ShowMessageForm(tr("Can't Find data file: ") + DataDir + DataFileName, 1);
        return false;
    }
    const QString target = folder + QStringLiteral("/") + DataFileName;
    const QString cantCopy = tr("Can't copy file to location: ") + target;
    // The backup folder may be the data folder itself: the copy would be
    // renamed over the open data file.
    if (QFileInfo(target).canonicalFilePath() == QFileInfo(source).canonicalFilePath()) {
        WriteLog(QStringLiteral("Backup refused, the target is the data file"), false);
        ShowMessageForm(cantCopy, 1);
        return false;
    }
    const auto failWith = [&](const QString& reason) {
        WriteLog(reason, false);
        ShowMessageForm(cantCopy, 1);
        return false;
    };
    DataFileCopy copy(target);
    bool copied = false;
    {
        std::unique_ptr<Progress> progress =
            Dialogs::instance().progress(tr("Backing up the data file to ") + folder);
        copied =
            copy.copyFrom(source, [&](int done, int total) { progress->setProgress(done, total); });
    }
    if (!copied || !copy.takeModeOf(source))
        return failWith(copy.errorString());
    // A copy that would not pass recovery's check never replaces a backup.
    if (const QString problem = dataFileProblem(copy.temporaryPath(), true); !problem.isEmpty()) {
        const QString damage = dataFileProblem(source, true);
        if (damage.isEmpty())
            return failWith(tr("Backup refused, the copy ") + problem);
        WriteLog(QStringLiteral("Backup refused, the data file ") + damage, false);
        ShowMessageForm(damagedDataFileText(target), 1);
        return false;
    }
    // The backup it replaces stays as a dated generation, named when it was made.
    QString generation;
    if (QFileInfo::exists(target))
        generation = DataFileSafety::generationName(folder, QFileInfo(target).lastModified());
    QString error;
    if (!DataFileSafety::replaceWithCopy(copy, target, &generation, &error))
        return failWith(error);
    DataFileSafety::removeOldGenerations(folder);
    return true;
}

void TDModule::RecoverDataFile(const QString& source) {
    DataFileName = QStringLiteral("horsedata.db3");
    if (!QFileInfo(source).isFile()) {
        ShowMessageForm(tr("Can't find file: ") + source, 1);
        return;
    }
    const QString problem = dataFileProblem(source, false);
    if (!problem.isEmpty()) {
        ShowMessageForm(notRecoveredText(source, problem), 1);
        return;
    }
    if (QFileInfo::exists(DataDir + DataFileName) &&
        ShowMessageForm(tr("Destination file exists, overwrite existing file? Click "
                           "cancel to exit recovery"),
                        0) == 2)
        return;
    if (!isFolder(AppDataPath)) {
        ShowMessageForm(tr("Can't locate windows AppData folder: ") + AppDataPath, 1);
        return;
    }
    QString error;
    if (!makeFolder(AppFolder, &error))
        ShowMessageForm(tr("Error Creating new Hoofmark AppData Folder: ") + error, 1);
    if (!makeFolder(DataDir, &error))
        ShowMessageForm(tr("Error Creating new Hoofmark Data Folder: ") + error, 1);

    // What was typed into the shared queries and the open windows is written
    // into the file being replaced, which is kept; no query may write old rows
    // into the new one.
    PostPendingEdits();
    for (RecordSet* query : findChildren<RecordSet*>(Qt::FindDirectChildrenOnly))
        query->post();
    closeDataFile();
    QString kept;
    const bool replaced = replaceDataFile(source, &kept);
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

bool TDModule::replaceDataFile(const QString& source, QString* kept) {
    const QString dataFile = DataDir + DataFileName;
    auto cantCopy = [&](const QString& error) {
        ShowMessageForm(
            tr("Can't copy file to location: ") + dataFile + QStringLiteral("  ") + error, 1);
        return false;
    };
    DataFileCopy copy(dataFile);
    bool copied = false;
    {
        std::unique_ptr<Progress> progress =
            Dialogs::instance().progress(tr("Recovering the data file from ") + source);
        copied =
            copy.copyFrom(source, [&](int done, int total) { progress->setProgress(done, total); });
    }
    if (!copied)
        return cantCopy(copy.errorString());
    const QString problem = dataFileProblem(copy.temporaryPath(), true);
    if (!problem.isEmpty()) {
        ShowMessageForm(notRecoveredText(source, problem), 1);
        return false;
    }

    // The recovered file gets the mode of the file it replaces.
    if (QFileInfo::exists(dataFile) && !copy.takeModeOf(dataFile))
        return cantCopy(copy.errorString());
    *kept = DataFileSafety::keptFileName(DataDir, QDateTime::currentDateTime());
    QString error;
    if (!DataFileSafety::replaceWithCopy(copy, dataFile, kept, &error))
        return cantCopy(error);
    return true;
}

void TDModule::closeDataFile() {
    for (RecordSet* query : findChildren<RecordSet*>(Qt::FindDirectChildrenOnly))
        query->close();
    ZConnectSqlLite->close();
}

void TDModule::openDataFile() {
    DataFilePath = DataDir + DataFileName;
    if (!lockDataFile())
        return;
    ZConnectSqlLite->close();
    const QString kept = keepBeforeOpen(DataDir, DataFilePath);
    if (!kept.isEmpty())
        WriteLog(kept, false);
    ZConnectSqlLite->setDatabase(DataFilePath);
    try {
        ZConnectSqlLite->open();
    } catch (const DataError& e) {
        if (kept.isEmpty())
            throw;
        throw DataError(e.message() + QStringLiteral("\n") + kept);
    }
    WriteLog(QStringLiteral("Open Database: ") + DataFilePath, false);
}

bool TDModule::lockDataFile() {
    // Held from the first open to the exit, also while a recovery replaces the file.
    if (!m_dataFileLock)
        m_dataFileLock = std::make_unique<DataFileLock>(DataFilePath);
    switch (m_dataFileLock->take()) {
    case DataFileLock::Outcome::Taken:
        return true;
    case DataFileLock::Outcome::Unavailable:
        // A folder that takes no lock file (read-only media) still opens.
        WriteLog(QStringLiteral("No lock could be made beside the data file: ") +
                     m_dataFileLock->lockFilePath(),
                 false);
        return true;
    case DataFileLock::Outcome::HeldElsewhere:
        break;
    }
    Dialogs::instance().messageBox(m_dataFileLock->heldElsewhereText());
    m_heldElsewhere = true;
    m_endRequested = true;
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    return false;
}

bool TDModule::HasHorse() const {
    return ZQueryHorses->isOpen() && !ZQueryHorses->isEmpty();
}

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

void TDModule::reopenChild(RecordSet* child, RecordSet* parent, const QString& sql,
                           const QString& horseId) {
    child->close();
    if (!parent->isEmpty())
        reopen(child, sql.arg(horseId, QString::number(parent->longValue(QStringLiteral("id")))));
}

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
    m_recordsHorseId = horseId;
}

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
    ZQEventRecords->post();
    reopenChild(ZQEventRecords, ZQueryEvents, QLatin1String(EventRecordsSql), GetHorseIdText());
}

void TDModule::GotoHorse(qint64 horseId) {
    if (ZQueryHorses->locate(QStringLiteral("id_horse"), horseId))
        OpenHorseRecords(horseId);
    else
        ShowMessageForm(tr("E51: Can't Find Horse ID!"), 1);
}

bool TDModule::FindCalendarLink(int linkType, qint64 linkId) {
    reopen(ZQueryCalendar,
           QStringLiteral("SELECT * FROM calendar WHERE link_id=%1 AND link_type=%2")
               .arg(linkId)
               .arg(linkType));
    return ZQueryCalendar->rowCount() > 0;
}

void TDModule::PrintCategoryReport(int category, bool preview) {
    if (const CareKind* kind = careKindOfReportCategory(category))
        RunReport(ReportsDir + QLatin1String(kind->reportTemplate), preview);
}

void TDModule::PrintHorseReport(bool preview) {
    const QString path = ReportsDir + QStringLiteral("horse.fr3");
    if (!reportExists(path))
        return;
    // The summary prints the latest record of each kind: the current row.
    for (const CareKind* kind : careKindsInReloadOrder()) {
        if (kind->inHorseSummary)
            (this->*kind->query)->last();
    }
    RunReport(path, preview);
}

bool TDModule::reportExists(const QString& path) {
    if (QFileInfo::exists(path))
        return true;
    WriteLog(QStringLiteral("E512 Can't find report: ") + path, true);
    return false;
}

void TDModule::RunReport(const QString& path, bool preview) {
    if (!reportExists(path))
        return;
    Report report = Report::fromFile(path);
    OfferDataSets(report);
    if (preview)
        report.preview();
    else
        report.print();
}

void TDModule::OfferDataSets(Report& report) {
    const auto offer = [&](const char* name, RecordSet* query) {
        if (!report.uses(QLatin1String(name)))
            return;
        // With no horse the care queries were never opened: no records, and
        // whatever the template names of them prints empty.
        if (query->isOpen())
            report.addDataSet(QLatin1String(name), *query);
        else
            report.addDataSet(QLatin1String(name), ReportRows());
    };
    offer("frxDBHorses", ZQueryHorses);
    for (const CareKind& kind : careKinds()) {
        if (kind.dataSet)
            offer(kind.dataSet, this->*kind.query);
        if (kind.subList)
            offer(kind.subList->dataSet, this->*kind.subList->query);
    }
    // The pages list one event's classes or one plan's feeds at a time; a
    // report lists every event with its classes and every plan with its feeds.
    for (const CareKind& kind : careKinds()) {
        if (!kind.subList || !report.uses(QLatin1String(kind.dataSet)) || !HasHorse())
            continue;
        RecordSet children(ZConnectSqlLite, QStringLiteral("ZQReportDetail"));
        children.setReadOnly(true);
        children.setSql(QStringLiteral("SELECT * FROM %1 WHERE horse_id=? ORDER BY id")
                            .arg(QLatin1String(kind.subList->table)));
        children.setParams({GetHorseId()});
        children.open();
        report.addDetail(QLatin1String(kind.dataSet), QLatin1String(kind.subList->reportField),
                         ReportRows::fromRecordSet(children), QStringLiteral("id"),
                         QLatin1String(kind.subList->parentColumn));
    }
    // A horse's status by name: {{#status}}{{status_name}}{{/status}}.
    if (report.uses(QStringLiteral("frxDBHorses")) && ZQueryHorseStatus->isOpen())
        report.addDetail(QStringLiteral("frxDBHorses"), QStringLiteral("status"),
                         ReportRows::fromRecordSet(*ZQueryHorseStatus), QStringLiteral("status_id"),
                         QStringLiteral("id"));
}

int TDModule::ShowMessageForm(const QString& text, int mode) {
    return Dialogs::instance().messageWindow(text, mode);
}

void TDModule::WriteLog(const QString& text, bool show) {
    if (!m_eventLog)
        return;
    m_eventLog->append(QLocale().toString(Clock::today(), QLocale::ShortFormat) +
                       QStringLiteral(": ") + text);
    if (show)
        ShowMessageForm(text, 1);
}

void TDModule::ZQueryHorsesAfterScroll() {
    if (m_undoingPick)
        return;
    const qint64 horseId = GetHorseId();
    try {
        OpenHorseRecords(horseId);
    } catch (...) {
        // A pending care edit the database refused keeps the records of the
        // horse before; that horse becomes current again, so the horse shown
        // and its records agree and the typing stays where it was.
        if (m_recordsHorseId && *m_recordsHorseId != horseId) {
            m_undoingPick = true;
            const auto resume = qScopeGuard([this] { m_undoingPick = false; });
            ZQueryHorses->locate(QStringLiteral("id_horse"), *m_recordsHorseId);
        }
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
