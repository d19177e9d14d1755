/*
 * Replaces a file by syncing the new copy, giving the old file a second name, renaming the copy
 * over it and syncing the folder, in that order. The other functions choose the names this needs
 * and clear up after it: free dated names for the replaced file, marked names for temporary
 * copies, and the removal of old ones of both kinds. Files are recognised by name pattern alone,
 * so the patterns and the code that builds the names must change together.
 */
#include "DataFileSafety.h"

#include "DataFileCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace DataFileSafety {

namespace {

// Ours, and nobody else's: "<target>.hoofmark-tmp-" and six letters or digits.
const QLatin1String TemporaryMarker(".hoofmark-tmp-");
constexpr int TemporarySuffixLength = 6;
// How long a temporary copy may be in use; one older was left by a crash.
constexpr qint64 StaleAfterSeconds = 24 * 60 * 60;

// Reads errno, so it has to be called before anything else can change it.
QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool syncDescriptor(const QString& path, int flags, QString* error) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (descriptor < 0) {
        *error = systemError();
        return false;
    }
    // fsync() works on a read-only descriptor, which is also the only way a folder can be opened.
    const bool synced = ::fsync(descriptor) == 0;
    if (!synced)
        *error = systemError();
    ::close(descriptor);
    return synced;
}

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

// The file systems that cannot give a file a second name say so with these.
bool linksUnsupported(int error) {
    // Other errors, such as a name already taken or a full disk, are real failures that a copy
    // must not paper over. EMLINK is about this one file: it has as many names as it can get, but
    // can still be copied.
    return error == EXDEV || error == EPERM || error == EOPNOTSUPP || error == EMLINK ||
           error == ENOSYS;
}

// Letters and digits only, as temporaryPattern() accepts nothing else; a name it misses would
// never be cleared up.
QString randomSuffix() {
    static const QLatin1String Letters(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QString suffix;
    for (int i = 0; i < TemporarySuffixLength; ++i)
        suffix += Letters.at(QRandomGenerator::global()->bounded(int(Letters.size())));
    return suffix;
}

const QRegularExpression& temporaryPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^.+\\.hoofmark-tmp-[A-Za-z0-9]{%1}$").arg(TemporarySuffixLength));
    return pattern;
}

// A dated backup generation of ours: its stamp and its number within that
// second (1 for the plain name).
const QRegularExpression& generationPattern() {
    // The digits must follow "horsedata-" directly, so files named "horsedata-before-recovery-"
    // never match and are not removed as old generations.
    static const QRegularExpression pattern(
        QStringLiteral("^horsedata-(\\d{8}-\\d{6})(?:-(\\d+))?\\.db3$"));
    return pattern;
}

// With the extension .db3, number 1 gives "stem.db3" and number 2 gives "stem-2.db3".
QString numbered(const QString& stem, const QString& extension, int number) {
    return number == 1 ? stem + extension : stem + QStringLiteral("-%1").arg(number) + extension;
}

// Only looks for a free name and creates nothing, so the name is not reserved.
QString firstFreeName(const QString& stem, const QString& extension) {
    int number = 1;
    while (QFileInfo::exists(numbered(stem, extension, number)))
        ++number;
    return numbered(stem, extension, number);
}

struct Generation {
    QFileInfo file;
    QString stamp;
    int number;
};

// The dated backup generations of ours in folder, the newest first: by when
// each was written, as a stamp in the name may come from a clock that was
// wrong; by name within the same instant.
QList<Generation> generationsIn(const QString& folder) {
    QList<Generation> generations;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
        const QRegularExpressionMatch match = generationPattern().match(file.fileName());
        if (match.hasMatch())
            generations.append({file, match.captured(1),
                                match.captured(2).isEmpty() ? 1 : match.captured(2).toInt()});
    }
    std::sort(generations.begin(), generations.end(), [](const Generation& a, const Generation& b) {
        const QDateTime aWritten = a.file.lastModified();
        const QDateTime bWritten = b.file.lastModified();
        // The operands are compared with "greater" to put the newest first. The number is compared
        // as an integer, so -10 counts as newer than -2.
        return std::tie(aWritten, a.stamp, a.number) > std::tie(bWritten, b.stamp, b.number);
    });
    return generations;
}

bool sameBytes(const QString& onePath, const QString& otherPath) {
    QFile one(onePath);
    QFile other(otherPath);
    // A file that can't be read counts as different, which leads to one generation too many rather
    // than one too few.
    if (!one.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ||
        !other.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    // Read into the same two buffers throughout: a backup of an unchanged
    // register is compared to the end.
    constexpr qint64 Block = 1024 * 1024;
    std::vector<char> oneBlock(Block);
    std::vector<char> otherBlock(Block);
    for (;;) {
        const qint64 read = one.read(oneBlock.data(), Block);
        // Different counts mean that one file ended earlier or failed; equal counts of 0 mean that
        // both ended together.
        if (read < 0 || other.read(otherBlock.data(), Block) != read)
            return false;
        if (read == 0)
            return true;
        if (std::memcmp(oneBlock.data(), otherBlock.data(), size_t(read)) != 0)
            return false;
    }
}

// Two names of one file, or two files of the same bytes.
bool identical(const QFileInfo& one, const QFileInfo& other) {
    struct stat oneInfo {};
    struct stat otherInfo {};
    if (::stat(QFile::encodeName(one.filePath()).constData(), &oneInfo) != 0 ||
        ::stat(QFile::encodeName(other.filePath()).constData(), &otherInfo) != 0)
        return false;
    // A generation made by link() is the same file as the backup until the backup is replaced, so
    // this answers without reading it.
    if (oneInfo.st_dev == otherInfo.st_dev && oneInfo.st_ino == otherInfo.st_ino)
        return true;
    // Comparing the sizes first spares reading files that can't be equal.
    return oneInfo.st_size == otherInfo.st_size && sameBytes(one.filePath(), other.filePath());
}

} // namespace

bool syncFile(const QString& path, QString* error) {
    return syncDescriptor(path, O_RDONLY, error);
}

bool syncFolder(const QString& folder, QString* error) {
    return syncDescriptor(folder, O_RDONLY | O_DIRECTORY, error);
}

// Linking comes first because it moves no data; copying is used only where linksUnsupported() says
// a link can't be made.
bool keepUnder(const QString& path, const QString& keptPath, QString* error) {
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(keptPath).constData()) != 0) {
        if (!linksUnsupported(errno)) {
            *error = systemError();
            return false;
        }
        QFile original(path);
        if (!original.copy(keptPath)) {
            *error = original.errorString();
            return false;
        }
        // Only a copy has new data to sync; a link shares the data of the file it names.
        if (!syncFile(keptPath, error))
            return false;
    }
    // The new name is an entry in the folder and can be lost in a power cut until the folder is
    // synced.
    return syncFolder(folderOf(keptPath), error);
}

// The order matters: the copy's data is synced before its name replaces the old one, and the old
// file has its second name before the rename takes away its first. The caller reads keptPath
// afterwards to learn whether a file was kept.
bool replaceWithCopy(DataFileCopy& copy, const QString& target, QString* keptPath, QString* error,
                     const StepHook& afterStep) {
    const auto reached = [&](Step step) {
        if (afterStep)
            afterStep(step);
    };
    if (!copy.sync()) {
        *error = copy.errorString();
        keptPath->clear();
        return false;
    }
    reached(Step::CopySynced);

    const bool keeping = !keptPath->isEmpty() && QFileInfo::exists(target);
    if (!keeping)
        keptPath->clear();
    else if (!keepUnder(target, *keptPath, error)) {
        // A copy cut short, or a name whose folder could not be synced, is not left to look like a
        // kept file.
        QFile::remove(*keptPath);
        keptPath->clear();
        return false;
    }
    reached(Step::OldFileKept);

    if (!copy.renameOverTarget()) {
        *error = copy.errorString();
        // The target is still in place, so its second name is not needed.
        if (keeping)
            QFile::remove(*keptPath);
        keptPath->clear();
        return false;
    }
    reached(Step::CopyInPlace);
    if (!syncFolder(folderOf(target), error))
        return false;
    reached(Step::FolderSynced);
    return true;
}

QString createTemporaryFile(const QString& targetPath, QString* error) {
    // Made with the mode any new file of the user gets, unlike QTemporaryFile's
    // owner-only one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = targetPath + TemporaryMarker + randomSuffix();
        // O_EXCL makes the check and the creation one step, so an existing file is never opened or
        // emptied. A taken name leads to another try with a new suffix; other errors end the loop
        // at once.
        const int descriptor = ::open(QFile::encodeName(path).constData(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            ::close(descriptor);
            return path;
        }
        if (errno != EEXIST)
            break;
    }
    *error = systemError();
    return QString();
}

void removeStaleTemporaryFiles(const QString& folder, const QDateTime& now) {
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files) {
        // A file dated in the future gives a negative age and stays.
        if (temporaryPattern().match(file.fileName()).hasMatch() &&
            file.lastModified().secsTo(now) > StaleAfterSeconds)
            QFile::remove(file.filePath());
    }
}

// Nothing is put between dataDir and the name, so dataDir must end with a separator.
QString keptFileName(const QString& dataDir, const QDateTime& now) {
    return firstFreeName(dataDir + QStringLiteral("horsedata-before-recovery-") +
                             now.toString(QStringLiteral("yyyyMMdd-HHmmss")),
                         QStringLiteral(".db3"));
}

QList<QString> leftCopies(const QString& dataDir, const QString& dataFileName) {
    // Besides our marked temporary copies, the unmarked ones earlier versions
    // left ("<data file>.XXXXXX").
    const QRegularExpression unmarked(
        QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(dataFileName)));
    QFileInfoList found;
    for (const QFileInfo& file : QDir(dataDir).entryInfoList(QDir::Files | QDir::Hidden)) {
        const QString name = file.fileName();
        if ((name.startsWith(QStringLiteral("horsedata-before-recovery-")) &&
             name.endsWith(QStringLiteral(".db3"))) ||
            (name.startsWith(dataFileName) && temporaryPattern().match(name).hasMatch()) ||
            unmarked.match(name).hasMatch())
            found.append(file);
    }
    // DataFileGuard::leftCopies() stops at the first copy that passes its check, so this order
    // makes that the newest usable one.
    std::sort(found.begin(), found.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() > b.lastModified();
    });
    QList<QString> paths;
    for (const QFileInfo& file : found)
        paths.append(file.filePath());
    return paths;
}

// Called before the replacement, while backup is still the old file. An empty result makes
// replaceWithCopy() replace it without keeping it.
QString generationToKeep(const QString& folder, const QString& backup) {
    const QFileInfo file(backup);
    if (!file.isFile())
        return QString();
    for (const Generation& generation : generationsIn(folder)) {
        if (identical(file, generation.file))
            return QString();
    }
    return firstFreeName(folder + QStringLiteral("/horsedata-") +
                             file.lastModified().toString(QStringLiteral("yyyyMMdd-HHmmss")),
                         QStringLiteral(".db3"));
}

void removeOldGenerations(const QString& folder) {
    const QList<Generation> generations = generationsIn(folder);
    // The list is newest first, so with 12 generations those at 10 and 11, the two oldest, are
    // removed; with 10 or fewer the loop does nothing.
    for (qsizetype i = KeptGenerations; i < generations.size(); ++i)
        QFile::remove(generations.at(i).file.filePath());
}

} // namespace DataFileSafety
