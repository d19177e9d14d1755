/*
 * Tries for a QLockFile beside the data file and sorts a refusal by whether the process named in
 * the lock still runs. For a dead holder take() also stores the system's write error, which
 * notTakenOverText() later puts in its message. heldElsewhereText() reads the lock file afresh
 * instead, so each text belongs to its own outcome of take().
 */
#include "DataFileLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The system's reason a small file cannot be written in the folder; empty
// when it can.
QString writeError(const QString& folder) {
    const QByteArray probe = QFile::encodeName(folder + QStringLiteral("/.hoofmark-write-check"));
    const int descriptor =
        ::open(probe.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    // An empty file may still be created on a full disk, so a whole block is written and synced to
    // make the lack of space show.
    const char block[4096] = {};
    const bool written =
        ::write(descriptor, block, sizeof block) == sizeof block && ::fsync(descriptor) == 0;
    // Saved first, as close() and unlink() may overwrite errno.
    const int error = errno;
    ::close(descriptor);
    ::unlink(probe.constData());
    return written ? QString() : QString::fromLocal8Bit(std::strerror(error));
}

// For horses.db3 in /data this gives /data/.horses.db3.lock.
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
    // A repeated call finds the lock already held, and a wait of 0 never blocks. tryLock() itself
    // tries to clear a lock whose process on this computer is gone, so a dead holder found below
    // means that did not work.
    if (m_lock.isLocked() || m_lock.tryLock(0))
        return Outcome::Taken;
    if (m_lock.error() != QLockFile::LockFailedError)
        return Outcome::Unavailable;
    if (!holderIsGone())
        return Outcome::HeldElsewhere;
    // Taking a lock over writes a new one; the system's reason why that
    // failed is what a write beside it meets.
    m_takeOverError = writeError(QFileInfo(m_lock.fileName()).absolutePath());
    return Outcome::NotTakenOver;
}

bool DataFileLock::holderIsGone() const {
    qint64 pid = 0;
    QString host;
    QString program;
    // A process number means something only on its own computer, and kill() takes 0 or less as a
    // process group; an unreadable or foreign lock therefore counts as held.
    if (!m_lock.getLockInfo(&pid, &host, &program) || host != QSysInfo::machineHostName() ||
        pid <= 0)
        return false;
    // Signal 0 only tests for the process. EPERM means it runs under another user, so only ESRCH
    // counts as gone.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

QString DataFileLock::notTakenOverText() const {
    return QCoreApplication::translate(
               "DataFileLock",
               "A copy of Hoofmark that was stopped left its lock beside the data file %1, and "
               "it cannot be replaced: %2.\nFree some space on that disk (or make the folder "
               "writable again), then start Hoofmark again.")
        .arg(QDir::toNativeSeparators(m_dataFile),
             m_takeOverError.isEmpty()
                 ? QCoreApplication::translate("DataFileLock", "the folder takes no new file")
                 : m_takeOverError);
}

QString DataFileLock::heldElsewhereText() const {
    QString text = QCoreApplication::translate("DataFileLock",
                                               "Hoofmark is already open on this data file: ") +
                   QDir::toNativeSeparators(m_dataFile);
    qint64 pid = 0;
    QString host;
    QString program;
    // The lock may have been released or be unreadable by now; the text then names no holder.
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
