#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class DataFileCopy;

// The file operations that keep a complete data file (and a complete backup)
// at its path whatever instant the program is stopped at: writes reach the
// disk before a rename depends on them, and a file is replaced only by a
// rename that takes it over in one step.
namespace DataFileSafety {

// The points of a replacement at which the files on the disk are in a new
// state, in order.
enum class Step {
    CopySynced,   // the checked copy and its folder are on the disk
    OldFileKept,  // the replaced file is also under its kept name
    CopyInPlace,  // the copy has been renamed over the file
    FolderSynced, // that rename is on the disk
};
// Told after each step; tests stop the process there.
using StepHook = std::function<void(Step)>;

// Writes the file's data, or the folder's entries, to the disk.
bool syncFile(const QString& path, QString* error);
bool syncFolder(const QString& folder, QString* error);

// Gives keptPath the content of path as it is now: a second name for the same
// file where the file system allows it (instant, and path stays in place),
// otherwise a synced copy. Folder of keptPath synced.
bool keepUnder(const QString& path, const QString& keptPath, QString* error);

// Puts the finished, checked copy in place of target. When target exists it
// is first kept under keptPath (which must not exist), unless keptPath is
// empty; keptPath is cleared when there was nothing to keep, and on failure
// nothing is left changed.
bool replaceWithCopy(DataFileCopy& copy, const QString& target, QString* keptPath, QString* error,
                     const StepHook& afterStep = {});

// Creates a new, empty temporary file beside targetPath under a name that
// tells it is ours, with the mode a new file gets; empty text on failure.
QString createTemporaryFile(const QString& targetPath, QString* error);
// Removes the temporary files of ours in folder that a crash or kill left
// there more than a day ago; anything else in the folder stays.
void removeStaleTemporaryFiles(const QString& folder, const QDateTime& now);

// Where a data file replaced by a recovery is kept, named after the moment so
// that a user who recovered the wrong backup can go back.
QString keptFileName(const QString& dataDir, const QDateTime& now);

// Copies of the data file the program left in its folder: files kept by a
// recovery and temporary copies, the newest first.
QList<QString> leftCopies(const QString& dataDir, const QString& dataFileName);

// Backup generations: the previous backup in folder is kept under its dated
// name before the new one takes its place, and only the newest of those
// dated files, by when they were written, are kept.
constexpr int KeptGenerations = 10;
// The name the backup is to be kept under before it is replaced, after when
// it was written; empty when there is none, or when a generation identical
// to it is kept already (as a backup stopped between keeping it and putting
// the new one in place leaves it).
QString generationToKeep(const QString& folder, const QString& backup);
void removeOldGenerations(const QString& folder);

} // namespace DataFileSafety
