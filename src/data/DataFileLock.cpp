#include "DataFileLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString lockFileOf(const QString& dataFile) {
    const QFileInfo file(dataFile);
    return file.absolutePath() + QStringLiteral("/.") + file.fileName() + QStringLiteral(".lock");
}

} // namespace

DataFileLock::DataFileLock(const QString& dataFile)
    : m_dataFile(dataFile), m_lock(lockFileOf(dataFile)) {
    // The file stays open for the whole run: a lock is never stale by its
    // age, only when the process that holds it is gone.
    m_lock.setStaleLockTime(0);
}

DataFileLock::Outcome DataFileLock::take() {
    if (m_lock.isLocked() || m_lock.tryLock(0))
        return Outcome::Taken;
    return m_lock.error() == QLockFile::LockFailedError ? Outcome::HeldElsewhere
                                                        : Outcome::Unavailable;
}

QString DataFileLock::heldElsewhereText() const {
    QString text = QCoreApplication::translate("DataFileLock",
                                               "Hoofmark is already open on this data file: ") +
                   QDir::toNativeSeparators(m_dataFile);
    qint64 pid = 0;
    QString host;
    QString program;
    if (m_lock.getLockInfo(&pid, &host, &program)) {
        text +=
            QCoreApplication::translate("DataFileLock", "\nIt is held by %1 (process %2) on %3.")
                .arg(program.isEmpty() ? QCoreApplication::translate("DataFileLock", "a program")
                                       : program)
                .arg(pid)
                .arg(host.isEmpty()
                         ? QCoreApplication::translate("DataFileLock", "an unknown computer")
                         : host);
    }
    text += QCoreApplication::translate(
                "DataFileLock", "\nClose Hoofmark there first. If it no longer runs there, remove "
                                "the lock file %1 and start again.")
                .arg(QDir::toNativeSeparators(m_lock.fileName()));
    return text;
}
