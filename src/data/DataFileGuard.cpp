#include "DataFileGuard.h"

#include "DataError.h"
#include "DataFileCopy.h"
#include "DataFileLock.h"
#include "DataFileSafety.h"
#include "Dialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <sqlite3.h>

// The messages are the data module's: they keep its translation context.
namespace {

void tell(const QString& text) {
    Dialogs::instance().messageWindow(text, 1);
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

} // namespace

DataFileGuard::DataFileGuard(const QString& dataDir, const QString& dataFile, EventLog log)
    : m_dataDir(dataDir), m_dataFile(dataFile), m_log(std::move(log)) {}

DataFileGuard::~DataFileGuard() = default;

bool DataFileGuard::lock() {
    if (!m_lock)
        m_lock = std::make_unique<DataFileLock>(m_dataFile);
    switch (m_lock->take()) {
    case DataFileLock::Outcome::Taken:
        return true;
    case DataFileLock::Outcome::Unavailable:
        // A folder that takes no lock file (read-only media) still opens.
        m_log(QStringLiteral("No lock could be made beside the data file: ") +
                  m_lock->lockFilePath(),
              false);
        return true;
    case DataFileLock::Outcome::NotTakenOver:
        m_log(m_lock->notTakenOverText(), false);
        Dialogs::instance().messageBox(m_lock->notTakenOverText());
        break;
    case DataFileLock::Outcome::HeldElsewhere:
        Dialogs::instance().messageBox(m_lock->heldElsewhereText());
        break;
    }
    m_lockRefused = true;
    return false;
}

void DataFileGuard::unlock() {
    m_lock.reset();
}

// This program writes neither companion for long, so one found at start-up
// may belong to another database; nothing is opened that could not be undone.
// The journal is kept under the name that pairs it with the kept copy, so
// that copy opens as the file did. The log is kept under one that does not:
// the copy without it is the file before its changes, the way back.
RegisterStore::KeptBeforeOpen DataFileGuard::keepBeforeOpen() {
    const QString& dataFile = m_dataFile;
    KeptBeforeOpen kept;
    const QString wal = dataFile + QStringLiteral("-wal");
    const QString journal = dataFile + QStringLiteral("-journal");
    const bool walFound = QFileInfo::exists(wal);
    const bool journalFound = QFileInfo::exists(journal);
    if (!walFound && !journalFound)
        return kept;
    const QString stem = m_dataDir + QStringLiteral("horsedata-before-open-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString suffix;
    for (int n = 2; QFileInfo::exists(stem + suffix + QStringLiteral(".db3")) ||
                    QFileInfo::exists(stem + suffix + QStringLiteral(".wal"));
         ++n)
        suffix = QStringLiteral("-%1").arg(n);
    kept.copy = stem + suffix + QStringLiteral(".db3");
    QList<std::pair<QString, QString>> copies{{dataFile, kept.copy}};
    QStringList foundNames;
    if (walFound) {
        kept.log = stem + suffix + QStringLiteral(".wal");
        // A log of no more than its header holds no change.
        constexpr qint64 WalHeaderSize = 32;
        kept.logHeldChanges = QFileInfo(wal).size() > WalHeaderSize;
        copies.append({wal, kept.log});
        foundNames.append(QFileInfo(wal).fileName());
    }
    if (journalFound) {
        copies.append({journal, kept.copy + QStringLiteral("-journal")});
        foundNames.append(QFileInfo(journal).fileName());
    }
    QStringList keptNames;
    for (const auto& [source, copy] : copies) {
        QFile file(source);
        if (!file.copy(copy))
            throw DataError(QCoreApplication::translate(
                                "TDModule", "Can't keep a copy of %1 before opening it: %2")
                                .arg(source, file.errorString()));
        keptNames.append(copy);
    }
    kept.text =
        QCoreApplication::translate(
            "TDModule", "Found %1 beside the data file before opening it; kept copies as %2")
            .arg(foundNames.join(QStringLiteral(", ")), keptNames.join(QStringLiteral(", ")));
    return kept;
}

bool DataFileGuard::backup(const QString& folder) {
    const QString& dataFile = m_dataFile;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    if (!QFileInfo::exists(dataFile)) {
        tell(QCoreApplication::translate("TDModule", "Can't Find data file: ") + dataFile);
        return false;
    }
    const QString target = folder + QStringLiteral("/") + QFileInfo(dataFile).fileName();
    const QString cantCopy =
        QCoreApplication::translate("TDModule", "Can't copy file to location: ") + target;
    // The backup folder may be the data folder itself: the copy would be
    // renamed over the open data file.
    if (QFileInfo(target).canonicalFilePath() == QFileInfo(dataFile).canonicalFilePath()) {
        m_log(QStringLiteral("Backup refused, the target is the data file"), false);
        tell(cantCopy);
        return false;
    }
    const auto failWith = [&](const QString& reason) {
        m_log(reason, false);
        tell(cantCopy + QStringLiteral("  ") + reason);
        return false;
    };
    DataFileCopy copy(target);
    bool copied = false;
    {
        std::unique_ptr<Progress> progress = Dialogs::instance().progress(
            QCoreApplication::translate("TDModule", "Backing up the data file to ") + folder);
        copied = copy.copyFrom(dataFile,
                               [&](int done, int total) { progress->setProgress(done, total); });
    }
    // A data file too damaged to copy is told as damaged, not as a folder that
    // takes no copy.
    const auto refuseDamaged = [&](const QString& damage) {
        m_log(QStringLiteral("Backup refused, the data file ") + damage, false);
        tell(damagedDataFileText(target));
        return false;
    };
    if (!copied || !copy.takeModeOf(dataFile)) {
        if (const QString damage = dataFileProblem(dataFile, true); !copied && !damage.isEmpty())
            return refuseDamaged(damage);
        return failWith(copy.errorString());
    }
    // A copy that would not pass recovery's check never replaces a backup.
    if (const QString problem = dataFileProblem(copy.temporaryPath(), true); !problem.isEmpty()) {
        const QString damage = dataFileProblem(dataFile, true);
        if (damage.isEmpty())
            return failWith(
                QCoreApplication::translate("TDModule", "Backup refused, the copy is unusable: ") +
                problem);
        return refuseDamaged(damage);
    }
    // The backup it replaces stays as a dated generation, named when it was made.
    QString generation = DataFileSafety::generationToKeep(folder, target);
    QString error;
    if (!DataFileSafety::replaceWithCopy(copy, target, &generation, &error))
        return failWith(error);
    DataFileSafety::removeOldGenerations(folder);
    return true;
}

QString DataFileGuard::recoveryProblem(const QString& source) const {
    const QString problem = dataFileProblem(source, false);
    if (problem.isEmpty())
        return QString();
    return notRecoveredText(source, problem);
}

bool DataFileGuard::replace(const QString& source, QString* kept) {
    const QString& dataFile = m_dataFile;
    auto cantCopy = [&](const QString& error) {
        tell(QCoreApplication::translate("TDModule", "Can't copy file to location: ") + dataFile +
             QStringLiteral("  ") + error);
        return false;
    };
    DataFileCopy copy(dataFile);
    bool copied = false;
    {
        std::unique_ptr<Progress> progress = Dialogs::instance().progress(
            QCoreApplication::translate("TDModule", "Recovering the data file from ") + source);
        copied =
            copy.copyFrom(source, [&](int done, int total) { progress->setProgress(done, total); });
    }
    if (!copied)
        return cantCopy(copy.errorString());
    const QString problem = dataFileProblem(copy.temporaryPath(), true);
    if (!problem.isEmpty()) {
        tell(notRecoveredText(source, problem));
        return false;
    }

    // The recovered file gets the mode of the file it replaces.
    if (QFileInfo::exists(dataFile) && !copy.takeModeOf(dataFile))
        return cantCopy(copy.errorString());
    *kept = DataFileSafety::keptFileName(m_dataDir, QDateTime::currentDateTime());
    QString error;
    if (!DataFileSafety::replaceWithCopy(copy, dataFile, kept, &error))
        return cantCopy(error);
    return true;
}

QString DataFileGuard::damage() const {
    sqlite3* db = nullptr;
    const auto closing = qScopeGuard([&] { sqlite3_close(db); });
    if (sqlite3_open_v2(QFile::encodeName(m_dataFile).constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK)
        return QString();
    sqlite3_stmt* check = nullptr;
    const auto finishing = qScopeGuard([&] { sqlite3_finalize(check); });
    int result = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_step(check);
    if (result == SQLITE_ROW) {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        return qstrcmp(verdict, "ok") == 0 ? QString() : QString::fromUtf8(verdict);
    }
    return (sqlite3_errcode(db) & 0xff) == SQLITE_CORRUPT ? QString::fromUtf8(sqlite3_errmsg(db))
                                                          : QString();
}

RegisterStore::LeftCopies DataFileGuard::leftCopies() const {
    LeftCopies left;
    left.all = DataFileSafety::leftCopies(m_dataDir, QFileInfo(m_dataFile).fileName());
    for (const QString& copy : std::as_const(left.all)) {
        if (dataFileProblem(copy, true).isEmpty()) {
            left.complete = copy;
            break;
        }
    }
    return left;
}

bool DataFileGuard::putBack(const QString& copy, QString* error) {
    DataFileCopy put(m_dataFile);
    if (put.copyFrom(copy, {}) && put.takeModeOf(copy) && put.commit())
        return true;
    *error = put.errorString();
    return false;
}
