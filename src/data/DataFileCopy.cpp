#include "DataFileCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

namespace {

struct Handle {
    sqlite3* db = nullptr;
    ~Handle() { sqlite3_close(db); }
};

} // namespace

bool copyDataFile(sqlite3* openSource, const QString& sourcePath, const QString& targetPath,
                  QString* error) {
    auto failWith = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };

    Handle ownSource;
    sqlite3* source = openSource;
    if (!source) {
        if (sqlite3_open_v2(QFile::encodeName(sourcePath).constData(), &ownSource.db,
                            SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return failWith(QString::fromUtf8(sqlite3_errmsg(ownSource.db)));
        source = ownSource.db;
    }

    QTemporaryFile temporary(targetPath + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return failWith(temporary.errorString());
    temporary.close();

    {
        Handle target;
        if (sqlite3_open_v2(QFile::encodeName(temporary.fileName()).constData(), &target.db,
                            SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return failWith(QString::fromUtf8(sqlite3_errmsg(target.db)));
        sqlite3_backup* backup = sqlite3_backup_init(target.db, "main", source, "main");
        if (!backup)
            return failWith(QString::fromUtf8(sqlite3_errmsg(target.db)));
        const int stepResult = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (stepResult != SQLITE_DONE)
            return failWith(QString::fromUtf8(sqlite3_errstr(stepResult)));
    }

    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(targetPath).constData()) != 0)
        return failWith(QString::fromLocal8Bit(std::strerror(errno)));
    temporary.setAutoRemove(false);
    return true;
}
