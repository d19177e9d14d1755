#include "DataFileCopy.h"

#include <QFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

namespace {

// Pages copied per step: 4 MB with the usual page size, small enough for the
// progress to move smoothly and large enough to cost nothing in speed.
constexpr int PagesPerStep = 1024;
// How long a copy waits for a lock another process holds on the source.
constexpr int BusyRetries = 250;
constexpr int BusyWaitMs = 20;

struct Handle {
    sqlite3* db = nullptr;
    ~Handle() { sqlite3_close(db); }

    bool open(const QString& path, int flags) {
        return sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) ==
               SQLITE_OK;
    }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(db)); }
};

struct Statement {
    sqlite3_stmt* statement = nullptr;
    ~Statement() { sqlite3_finalize(statement); }
};

} // namespace

DataFileCopy::DataFileCopy(const QString& targetPath) : m_targetPath(targetPath) {}

DataFileCopy::~DataFileCopy() {
    if (!m_temporaryPath.isEmpty())
        QFile::remove(m_temporaryPath);
}

bool DataFileCopy::fail(const QString& error) {
    m_error = error;
    return false;
}

bool DataFileCopy::copyFrom(sqlite3* openSource, const QString& sourcePath,
                            const CopyProgress& progress) {
    Handle ownSource;
    sqlite3* source = openSource;
    if (!source) {
        if (!ownSource.open(sourcePath, SQLITE_OPEN_READONLY))
            return fail(ownSource.error());
        source = ownSource.db;
    }

    QTemporaryFile temporary(m_targetPath + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return fail(temporary.errorString());
    temporary.setAutoRemove(false);
    m_temporaryPath = temporary.fileName();
    temporary.close();

    Handle target;
    if (!target.open(m_temporaryPath, SQLITE_OPEN_READWRITE))
        return fail(target.error());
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
    return true;
}

bool DataFileCopy::commit() {
    if (std::rename(QFile::encodeName(m_temporaryPath).constData(),
                    QFile::encodeName(m_targetPath).constData()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    m_temporaryPath.clear();
    return true;
}

QString dataFileProblem(const QString& path, bool thorough) {
    Handle db;
    if (!db.open(path, SQLITE_OPEN_READONLY))
        return QStringLiteral("it can't be opened (%1)").arg(db.error());
    // Reading the schema is what tells a database from any other file.
    Statement horseInfo;
    if (sqlite3_prepare_v2(db.db,
                           "SELECT 1 FROM sqlite_master WHERE type='table' AND name='horse_info'",
                           -1, &horseInfo.statement, nullptr) != SQLITE_OK)
        return QStringLiteral("it is not an SQLite database (%1)").arg(db.error());
    const int found = sqlite3_step(horseInfo.statement);
    if (found != SQLITE_ROW && found != SQLITE_DONE)
        return QStringLiteral("it is not an SQLite database (%1)").arg(db.error());
    if (found == SQLITE_DONE)
        return QStringLiteral("it has no horse_info table");
    if (!thorough)
        return QString();

    Statement check;
    if (sqlite3_prepare_v2(db.db, "PRAGMA quick_check(1)", -1, &check.statement, nullptr) !=
            SQLITE_OK ||
        sqlite3_step(check.statement) != SQLITE_ROW)
        return QStringLiteral("it is damaged (%1)").arg(db.error());
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.statement, 0));
    if (qstrcmp(verdict, "ok") != 0)
        return QStringLiteral("it is damaged (%1)").arg(QString::fromUtf8(verdict));
    return QString();
}
