#include "DataFileCopy.h"

#include "DataFileSafety.h"
#include "SqliteDialect.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Pages copied per step: 4 MB with the usual page size, small enough for the
// progress to move smoothly and large enough to cost nothing in speed.
constexpr int PagesPerStep = 1024;
// How long a copy waits for a lock another process holds on the source.
constexpr int BusyRetries = 250;
constexpr int BusyWaitMs = 20;

// The copy is written through a thin layer over SQLite's own file access that
// joins the page-sized writes of the copy into large ones: one system call
// per page made a copy several times slower than copying the file.
namespace combining {

// SQLite's own file access writes at most 128 KB less one byte at a time.
constexpr size_t BufferLimit = 120 * 1024;
const char* const VfsName = "hoofmark-combining";
// A file control of this layer's own: writes what is held back, and tells
// whether that worked (closing a file could not tell).
constexpr int FlushControl = 0x484d0001;

struct File {
    sqlite3_file base;
    sqlite3_file* real;
    std::vector<char> buffer;
    sqlite3_int64 bufferStart = 0;
};

sqlite3_vfs* rootVfs() {
    static sqlite3_vfs* const root = sqlite3_vfs_find(nullptr);
    return root;
}

File* of(sqlite3_file* file) {
    return reinterpret_cast<File*>(file);
}

int flush(File* file) {
    if (file->buffer.empty())
        return SQLITE_OK;
    const int result = file->real->pMethods->xWrite(file->real, file->buffer.data(),
                                                    int(file->buffer.size()), file->bufferStart);
    file->buffer.clear();
    return result;
}

int xClose(sqlite3_file* handle) {
    File* file = of(handle);
    const int flushed = flush(file);
    const int closed = file->real->pMethods->xClose(file->real);
    file->~File();
    return flushed != SQLITE_OK ? flushed : closed;
}

int xRead(sqlite3_file* handle, void* data, int amount, sqlite3_int64 offset) {
    File* file = of(handle);
    if (const int result = flush(file); result != SQLITE_OK)
        return result;
    return file->real->pMethods->xRead(file->real, data, amount, offset);
}

int xWrite(sqlite3_file* handle, const void* data, int amount, sqlite3_int64 offset) {
    File* file = of(handle);
    if (!file->buffer.empty() && offset != file->bufferStart + sqlite3_int64(file->buffer.size())) {
        if (const int result = flush(file); result != SQLITE_OK)
            return result;
    }
    if (file->buffer.empty())
        file->bufferStart = offset;
    const char* bytes = static_cast<const char*>(data);
    file->buffer.insert(file->buffer.end(), bytes, bytes + amount);
    return file->buffer.size() >= BufferLimit ? flush(file) : SQLITE_OK;
}

int xTruncate(sqlite3_file* handle, sqlite3_int64 size) {
    File* file = of(handle);
    if (const int result = flush(file); result != SQLITE_OK)
        return result;
    return file->real->pMethods->xTruncate(file->real, size);
}

int xSync(sqlite3_file* handle, int flags) {
    File* file = of(handle);
    if (const int result = flush(file); result != SQLITE_OK)
        return result;
    return file->real->pMethods->xSync(file->real, flags);
}

int xFileSize(sqlite3_file* handle, sqlite3_int64* size) {
    File* file = of(handle);
    if (const int result = flush(file); result != SQLITE_OK)
        return result;
    return file->real->pMethods->xFileSize(file->real, size);
}

int xLock(sqlite3_file* handle, int level) {
    return of(handle)->real->pMethods->xLock(of(handle)->real, level);
}

int xUnlock(sqlite3_file* handle, int level) {
    return of(handle)->real->pMethods->xUnlock(of(handle)->real, level);
}

int xCheckReservedLock(sqlite3_file* handle, int* reserved) {
    return of(handle)->real->pMethods->xCheckReservedLock(of(handle)->real, reserved);
}

int xFileControl(sqlite3_file* handle, int operation, void* argument) {
    if (operation == FlushControl)
        return flush(of(handle));
    return of(handle)->real->pMethods->xFileControl(of(handle)->real, operation, argument);
}

int xSectorSize(sqlite3_file* handle) {
    return of(handle)->real->pMethods->xSectorSize(of(handle)->real);
}

int xDeviceCharacteristics(sqlite3_file* handle) {
    return of(handle)->real->pMethods->xDeviceCharacteristics(of(handle)->real);
}

// Version 1: no shared memory and no memory mapping, which a copy never needs.
const sqlite3_io_methods Methods = {
    1,
    &xClose,
    &xRead,
    &xWrite,
    &xTruncate,
    &xSync,
    &xFileSize,
    &xLock,
    &xUnlock,
    &xCheckReservedLock,
    &xFileControl,
    &xSectorSize,
    &xDeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

size_t realOffset() {
    return (sizeof(File) + 7) & ~size_t(7);
}

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* handle, int flags, int* outFlags) {
    auto* file = new (handle) File;
    file->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(handle) + realOffset());
    sqlite3_vfs* root = rootVfs();
    const int result = root->xOpen(root, name, file->real, flags, outFlags);
    if (result != SQLITE_OK) {
        if (file->real->pMethods)
            file->real->pMethods->xClose(file->real);
        file->~File();
        handle->pMethods = nullptr;
        return result;
    }
    file->base.pMethods = &Methods;
    return SQLITE_OK;
}

const char* vfsName() {
    static const bool registered = [] {
        static sqlite3_vfs vfs = *rootVfs();
        vfs.zName = VfsName;
        vfs.szOsFile = int(realOffset()) + rootVfs()->szOsFile;
        vfs.xOpen = &xOpen;
        vfs.pNext = nullptr;
        return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    }();
    return registered ? VfsName : nullptr;
}

} // namespace combining

struct Handle {
    sqlite3* db = nullptr;
    ~Handle() { sqlite3_close(db); }

    bool open(const QString& path, int flags, const char* vfs = nullptr) {
        return sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, vfs) == SQLITE_OK;
    }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(db)); }
};

struct Statement {
    sqlite3_stmt* statement = nullptr;
    ~Statement() { sqlite3_finalize(statement); }
};

struct Descriptor {
    int descriptor;
    explicit Descriptor(int opened) : descriptor(opened) {}
    ~Descriptor() {
        if (descriptor >= 0)
            ::close(descriptor);
    }
};

// The first column of a statement's first row, as text; empty on failure.
QByteArray pragmaText(sqlite3* db, const char* sql) {
    Statement query;
    if (sqlite3_prepare_v2(db, sql, -1, &query.statement, nullptr) != SQLITE_OK ||
        sqlite3_step(query.statement) != SQLITE_ROW)
        return {};
    return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(query.statement, 0)));
}

// Copies length bytes at offset from one file to the same place in another:
// inside the kernel where the file system can, else through a buffer. Sets
// errno on failure.
bool copyRange(int from, int to, qint64 offset, qint64 length) {
    off64_t in = offset;
    off64_t out = offset;
    qint64 left = length;
    while (left > 0) {
        const ssize_t copied = ::copy_file_range(from, &in, to, &out, size_t(left), 0);
        if (copied > 0) {
            left -= copied;
            continue;
        }
        if (copied == 0) {
            errno = EIO; // the file ended before the pages SQLite counts
            return false;
        }
        if (errno == EINTR)
            continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL)
            return false;
        break;
    }
    std::vector<char> buffer(size_t(std::min<qint64>(left, 1 << 20)));
    while (left > 0) {
        const ssize_t read =
            ::pread(from, buffer.data(), size_t(std::min<qint64>(left, qint64(buffer.size()))), in);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0) {
            if (read == 0)
                errno = EIO;
            return false;
        }
        for (ssize_t written = 0; written < read;) {
            const ssize_t step = ::pwrite(to, buffer.data() + written, size_t(read - written), out);
            if (step < 0 && errno == EINTR)
                continue;
            if (step < 0)
                return false;
            written += step;
            out += step;
        }
        in += read;
        left -= read;
    }
    return true;
}

} // namespace

DataFileCopy::DataFileCopy(const QString& targetPath) : m_targetPath(targetPath) {}

DataFileCopy::~DataFileCopy() {
    finishBackgroundSync();
    if (!m_temporaryPath.isEmpty())
        QFile::remove(m_temporaryPath);
}

bool DataFileCopy::finishBackgroundSync() {
    if (!m_backgroundSync.valid())
        return true;
    const QString error = m_backgroundSync.get();
    return error.isEmpty() || fail(error);
}

bool DataFileCopy::fail(const QString& error) {
    m_error = error;
    return false;
}

bool DataFileCopy::copyFrom(const QString& sourcePath, const CopyProgress& progress) {
    // A connection of its own: the program's writes are all committed when it
    // backs up.
    Handle source;
    if (!source.open(sourcePath, SQLITE_OPEN_READONLY))
        return fail(source.error());
    sqlite3_busy_timeout(source.db, BusyRetries * BusyWaitMs);

    DataFileSafety::removeStaleTemporaryFiles(QFileInfo(m_targetPath).absolutePath(),
                                              QDateTime::currentDateTime());
    QString error;
    m_temporaryPath = DataFileSafety::createTemporaryFile(m_targetPath, &error);
    if (m_temporaryPath.isEmpty())
        return fail(error);

    // While this read transaction lasts no writer may change the file (a
    // write needs every reader gone), so its bytes are a consistent copy. A
    // file in write-ahead mode keeps committed pages outside it and is copied
    // page by page instead.
    const QByteArray readCatalog = "BEGIN; " + SqliteDialect().tableNamesSql().toUtf8();
    if (sqlite3_exec(source.db, readCatalog.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(source.error());
    const QByteArray journalMode = pragmaText(source.db, "PRAGMA journal_mode");
    bool copied = false;
    if (journalMode.compare("wal", Qt::CaseInsensitive) != 0) {
        copied = copyBytes(source.db, sourcePath, progress);
    } else {
        sqlite3_exec(source.db, "COMMIT", nullptr, nullptr, nullptr);
        copied = copyPages(source.db, progress);
    }
    if (copied) {
        m_backgroundSync = std::async(std::launch::async, [path = m_temporaryPath] {
            QString error;
            DataFileSafety::syncFile(path, &error);
            return error;
        });
    }
    return copied;
}

bool DataFileCopy::copyBytes(sqlite3* source, const QString& sourcePath,
                             const CopyProgress& progress) {
    const qint64 pageSize = pragmaText(source, "PRAGMA page_size").toLongLong();
    const qint64 pageCount = pragmaText(source, "PRAGMA page_count").toLongLong();
    if (pageSize <= 0 || pageCount <= 0)
        return fail(QString::fromUtf8(sqlite3_errmsg(source)));
    Descriptor from(::open(QFile::encodeName(sourcePath).constData(), O_RDONLY | O_CLOEXEC));
    Descriptor to(
        ::open(QFile::encodeName(m_temporaryPath).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (from.descriptor < 0 || to.descriptor < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    // The pages SQLite counts, not what may lie beyond them.
    for (qint64 page = 0; page < pageCount; page += PagesPerStep) {
        const qint64 pages = std::min<qint64>(PagesPerStep, pageCount - page);
        // The system's own reason: "No space left on device" tells the user
        // what to do, where SQLite's "disk I/O error" does not.
        if (!copyRange(from.descriptor, to.descriptor, page * pageSize, pages * pageSize))
            return fail(QString::fromLocal8Bit(std::strerror(errno)));
        if (progress)
            progress(int(page + pages), int(pageCount));
    }
    return true;
}

bool DataFileCopy::copyPages(sqlite3* source, const CopyProgress& progress) {
    // A read-only connection may read the file mapped into memory, without a
    // system call per page.
    sqlite3_exec(source, "PRAGMA mmap_size=1099511627776", nullptr, nullptr, nullptr);
    Handle target;
    if (!target.open(m_temporaryPath, SQLITE_OPEN_READWRITE, combining::vfsName()))
        return fail(target.error());
    // A failed copy is thrown away whole, so it needs no journal, and the
    // finished one is synced as a whole before it is used.
    sqlite3_exec(target.db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr,
                 nullptr);
    sqlite3_backup* backup = sqlite3_backup_init(target.db, "main", source, "main");
    if (!backup)
        return fail(target.error());
    int result = SQLITE_OK;
    int busyRetries = 0;
    do {
        result = sqlite3_backup_step(backup, PagesPerStep);
        if (result == SQLITE_BUSY || result == SQLITE_LOCKED) {
            sqlite3_sleep(BusyWaitMs);
            ++busyRetries;
        } else if (progress) {
            const int total = sqlite3_backup_pagecount(backup);
            progress(total - sqlite3_backup_remaining(backup), total);
        }
    } while (result == SQLITE_OK ||
             ((result == SQLITE_BUSY || result == SQLITE_LOCKED) && busyRetries < BusyRetries));
    sqlite3_backup_finish(backup);
    if (result != SQLITE_DONE)
        return fail(QString::fromUtf8(sqlite3_errstr(result)));
    result = sqlite3_file_control(target.db, "main", combining::FlushControl, nullptr);
    if (result != SQLITE_OK)
        return fail(QString::fromUtf8(sqlite3_errstr(result)));
    return true;
}

bool DataFileCopy::takeModeOf(const QString& path) {
    struct stat original {};
    if (::stat(QFile::encodeName(path).constData(), &original) != 0 ||
        ::chmod(QFile::encodeName(m_temporaryPath).constData(), original.st_mode & 07777) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    return true;
}

bool DataFileCopy::sync() {
    // Again after the background write: a change of mode since is synced too.
    QString error;
    if (!finishBackgroundSync())
        return false;
    if (!DataFileSafety::syncFile(m_temporaryPath, &error) ||
        !DataFileSafety::syncFolder(QFileInfo(m_temporaryPath).absolutePath(), &error))
        return fail(error);
    return true;
}

bool DataFileCopy::renameOverTarget() {
    if (std::rename(QFile::encodeName(m_temporaryPath).constData(),
                    QFile::encodeName(m_targetPath).constData()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    m_temporaryPath.clear();
    return true;
}

bool DataFileCopy::commit() {
    QString error;
    if (!sync() || !renameOverTarget())
        return false;
    if (!DataFileSafety::syncFolder(QFileInfo(m_targetPath).absolutePath(), &error))
        return fail(error);
    return true;
}

QString dataFileProblem(const QString& path, bool thorough) {
    Handle db;
    if (!db.open(path, SQLITE_OPEN_READONLY))
        return QCoreApplication::translate("DataFileCopy", "it can't be opened (%1)")
            .arg(db.error());
    // Reading the schema is what tells a database from any other file.
    Statement horseInfo;
    if (sqlite3_prepare_v2(db.db, SqliteDialect().tableExistsSql().toUtf8().constData(), -1,
                           &horseInfo.statement, nullptr) != SQLITE_OK ||
        sqlite3_bind_text(horseInfo.statement, 1, "horse_info", -1, SQLITE_STATIC) != SQLITE_OK)
        return QCoreApplication::translate("DataFileCopy", "it is not an SQLite database (%1)")
            .arg(db.error());
    const int found = sqlite3_step(horseInfo.statement);
    if (found != SQLITE_ROW && found != SQLITE_DONE)
        return QCoreApplication::translate("DataFileCopy", "it is not an SQLite database (%1)")
            .arg(db.error());
    if (found == SQLITE_DONE)
        return QCoreApplication::translate("DataFileCopy", "it has no horse_info table");
    if (!thorough)
        return QString();

    Statement check;
    if (sqlite3_prepare_v2(db.db, "PRAGMA quick_check(1)", -1, &check.statement, nullptr) !=
            SQLITE_OK ||
        sqlite3_step(check.statement) != SQLITE_ROW)
        return QCoreApplication::translate("DataFileCopy", "it is damaged (%1)").arg(db.error());
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.statement, 0));
    if (qstrcmp(verdict, "ok") != 0)
        return QCoreApplication::translate("DataFileCopy", "it is damaged (%1)")
            .arg(QString::fromUtf8(verdict));
    return QString();
}
