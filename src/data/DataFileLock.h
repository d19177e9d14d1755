#pragma once

#include <QLockFile>
#include <QString>

// Keeps a second copy of the program off a data file this one has open: a
// hidden lock file beside the data file, holding the process and the host.
// A lock left by a copy that is gone (a crash, a kill) is taken over.
class DataFileLock {
public:
    explicit DataFileLock(const QString& dataFile);

    enum class Outcome {
        Taken,
        // Another copy of the program, still running, holds the file.
        HeldElsewhere,
        // A lock left by a copy that is gone could not be taken over (a full
        // disk, a folder turned read-only).
        NotTakenOver,
        // No lock can be made there (a read-only folder, a full disk).
        Unavailable
    };
    Outcome take();
    QString dataFile() const { return m_dataFile; }
    QString lockFilePath() const { return m_lock.fileName(); }
    // What to tell the user when the file is held elsewhere: who holds it,
    // as far as the lock says, and how to clear a lock left on another host.
    QString heldElsewhereText() const;
    // What to tell the user when a lock left behind could not be taken over.
    QString notTakenOverText() const;

private:
    // Whether the lock names a process of this computer that no longer runs.
    bool holderIsGone() const;

    QString m_dataFile;
    // Why the lock could not be taken over, as the system says it.
    QString m_takeOverError;
    QLockFile m_lock;
};
