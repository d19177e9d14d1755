/*
 * Works out the register's folders and finds the first one that is missing. The check goes from
 * the outside in, each path being built on the one before, and stops at the first failure with the
 * paths found so far. It only looks and creates nothing; makeFolder is a separate step for the
 * caller.
 */
#include "RegisterFolders.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

// The messages are the data module's: they keep its translation context.
namespace RegisterFolders {

QString appDataPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString chosenAppFolder(bool useCustomFolder, const QString& customFolder) {
    // The custom folder needs both the switch and a non-empty text; otherwise a data folder of
    // "/data" gives "/data/Hoofmark".
    return (useCustomFolder && !customFolder.isEmpty())
               ? customFolder
               : appDataPath() + QStringLiteral("/Hoofmark");
}

bool isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool makeFolder(const QString& path, QString* error) {
    // mkdir also fails when a plain file has that name, and the error text then says so.
    if (isFolder(path) || ::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
        return true;
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

Checked check(bool useCustomFolder, const QString& customFolder, const QString& dataFileName) {
    Checked found;
    // Returns a copy of the result as filled up to this moment, so the paths must be set before
    // the test that may fail.
    const auto missing = [&](const QString& error) {
        found.error = error;
        return found;
    };
    found.appDataPath = appDataPath();
    // Required even when a custom folder is used and nothing below lies in this one.
    if (!isFolder(found.appDataPath))
        return missing(QCoreApplication::translate("TDModule", "E011: Can't find data folder: ") +
                       found.appDataPath);
    found.appFolder = chosenAppFolder(useCustomFolder, customFolder);
    found.dataDir = found.appFolder + QStringLiteral("/Data/");
    found.reportsDir = found.appFolder + QStringLiteral("/Reports/");
    if (!isFolder(found.appFolder))
        return missing(QCoreApplication::translate("TDModule", "E012: Can't Find Folder: ") +
                       found.appFolder);
    if (!isFolder(found.dataDir))
        return missing(QCoreApplication::translate("TDModule", "E013: Can't Find Folder: ") +
                       found.dataDir);
    if (!isFolder(found.reportsDir)) {
        // The data file is looked for here because this branch returns before the regular test;
        // dataFilePath stays empty even when the file is there.
        found.onlyReportsMissing = QFileInfo(found.dataDir + dataFileName).isFile();
        return missing(QCoreApplication::translate("TDModule", "E014: Can't Find Folder:  ") +
                       found.reportsDir);
    }
    found.dataFilePath = found.dataDir + dataFileName;
    if (!QFileInfo(found.dataFilePath).isFile())
        return missing(QCoreApplication::translate("TDModule", "E014: Can't Find Data File:  ") +
                       found.dataFilePath);
    return found;
}

} // namespace RegisterFolders
