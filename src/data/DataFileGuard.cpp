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

} // namespace

DataFileGuard::DataFileGuard(EventLog log) : m_log(std::move(log)) {}

DataFileGuard::~DataFileGuard() = default;

bool DataFileGuard::lock(const QString& dataFile) {
    if (!m_lock)
        m_lock = std::make_unique<DataFileLock>(dataFile);
    switch (m_lock->take()) {
    case DataFileLock::Outcome::Taken:
        return true;
    case DataFileLock::Outcome::Unavailable:
        // A folder that takes no lock file (read-only media) still opens.
        m_log(QStringLiteral("No lock could be made beside the data file: ") +
                  m_lock->lockFilePath(),
              false);
        return true;
    case DataFileLock::Outcome::HeldElsewhere:
        break;
    }
    Dialogs::instance().messageBox(m_lock->heldElsewhereText());
    m_heldElsewhere = true;
    return false;
}

void DataFileGuard::unlock() {
    m_lock.reset();
}

// This program writes neither companion for long, so one found at start-up
// may belong to another database; nothing is opened that could not be undone.
QString DataFileGuard::keepBeforeOpen(const QString& dataDir, const QString& dataFile) {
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

bool DataFileGuard::backup(const QString& dataFile, const QString& folder) {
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

bool DataFileGuard::replace(const QString& source, const QString& dataDir, const QString& dataFile,
                            QString* kept) {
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
    *kept = DataFileSafety::keptFileName(dataDir, QDateTime::currentDateTime());
    QString error;
    if (!DataFileSafety::replaceWithCopy(copy, dataFile, kept, &error))
        return cantCopy(error);
    return true;
}

QString DataFileGuard::notRecoveredText(const QString& source, const QString& problem) {
    return QCoreApplication::translate("TDModule",
                                       "Can't recover from %1: %2. Nothing was changed.")
        .arg(source, problem);
}
