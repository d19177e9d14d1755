#pragma once

#include <QString>
#include <functional>
#include <future>

struct sqlite3;

// Told after every step of a copy how many of the file's pages are copied.
using CopyProgress = std::function<void(int copied, int total)>;

// A copy of a database into a temporary file beside its target, made in steps:
// its bytes copied while a read transaction keeps writers out, or, for a file
// in write-ahead mode, through SQLite's online backup API. The copy is
// consistent even while the program has the source open. Until it is renamed
// over the target the target is untouched; a copy that is not renamed is removed.
class DataFileCopy {
public:
    explicit DataFileCopy(const QString& targetPath);
    ~DataFileCopy();
    DataFileCopy(const DataFileCopy&) = delete;
    DataFileCopy& operator=(const DataFileCopy&) = delete;

    // Also removes what earlier copies into the target's folder left behind
    // when they were killed. progress may be empty. A finished copy starts on
    // its way to the disk at once, in the background, so that the copy is
    // written while it is checked rather than after.
    bool copyFrom(const QString& sourcePath, const CopyProgress& progress);
    // The finished copy, before it takes the target's place.
    QString temporaryPath() const { return m_temporaryPath; }
    // Gives the copy the permissions of the file at path.
    bool takeModeOf(const QString& path);
    // Writes the copy and its folder entry to the disk, so that not even a
    // power cut can leave a half-written target once it is renamed.
    bool sync();
    // Renames the copy over the target in one step.
    bool renameOverTarget();
    // All three: sync, rename, and the target's folder synced.
    bool commit();
    // The reason the last step failed, as the system or SQLite gave it.
    QString errorString() const { return m_error; }

private:
    bool fail(const QString& error);
    bool copyBytes(sqlite3* source, const QString& sourcePath, const CopyProgress& progress);
    bool copyPages(sqlite3* source, const CopyProgress& progress);
    // Waits for the background write of the copy; false when it failed.
    bool finishBackgroundSync();

    // The system's error of the background write, empty when it succeeded.
    std::future<QString> m_backgroundSync;

    QString m_targetPath;
    QString m_temporaryPath;
    QString m_error;
};

// Why the file cannot be taken as a Hoofmark data file, or empty text when it
// can: it must read as an SQLite database with the horse_info table. With
// thorough set, SQLite's quick structure check must pass as well.
QString dataFileProblem(const QString& path, bool thorough);
