#pragma once

#include <QString>
#include <functional>
#include <memory>

class DataFileLock;

// What keeps the data module's data file whole: the lock against a second
// copy of the program, the copies kept before an open, the backups, and the
// checked copy a recovery puts in place. Every outcome is told to the user
// in the message window or the event log the module passes in.
class DataFileGuard {
public:
    using EventLog = std::function<void(const QString& text, bool show)>;

    explicit DataFileGuard(EventLog log);
    ~DataFileGuard();

    // Takes the data file for this copy of the program and holds it to the
    // exit, also while a recovery replaces it; false, with the user told,
    // when another copy has it open or a lock left behind cannot be taken over.
    bool lock(const QString& dataFile);
    // Whether the lock was refused: another copy holds the data file and
    // makes the backups, or a lock left behind could not be taken over.
    bool lockRefused() const { return m_lockRefused; }
    void unlock();

    // What was found beside the data file before it was opened, and where it
    // was kept.
    struct KeptBeforeOpen {
        // The data file as found; empty when nothing was kept.
        QString copy;
        // Where a write-ahead log found beside it was kept; empty when none.
        QString log;
        // The log held changes, which SQLite writes into the file on opening.
        bool logHeldChanges = false;
        // What was kept, for the event log.
        QString text;
    };
    // A -wal or -journal beside the data file is applied by SQLite when the
    // file is opened; one found before the open is kept with the data file
    // under a dated name. Throws DataError when a copy cannot be made.
    static KeptBeforeOpen keepBeforeOpen(const QString& dataDir, const QString& dataFile);

    // Copies the data file into the backup folder; the backup it replaces
    // stays as a dated generation. False with the user told why.
    bool backup(const QString& dataFile, const QString& folder);
    // Replaces the data file by the checked copy of source and returns where
    // the replaced file was kept (empty when there was none); false with the
    // user told why when nothing was replaced.
    bool replace(const QString& source, const QString& dataDir, const QString& dataFile,
                 QString* kept);
    // How SQLite's quick check finds the data file damaged; empty when it
    // finds no damage, and for a file that is no database at all.
    static QString damageOf(const QString& dataFile);
    // Why a recovery from source changed nothing.
    static QString notRecoveredText(const QString& source, const QString& problem);

private:
    EventLog m_log;
    std::unique_ptr<DataFileLock> m_lock;
    bool m_lockRefused = false;
};
