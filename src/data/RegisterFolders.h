#pragma once

#include <QString>

// Where the register lives: the user's data folder, the application folder
// the settings choose in it, its Data and Reports folders and the data file.
// Worked out once at start-up; the data module keeps what the check found.
namespace RegisterFolders {

// The user's data folder (XDG_DATA_HOME on Linux).
QString appDataPath();
// The application folder the settings choose, before the folder check.
QString chosenAppFolder(bool useCustomFolder, const QString& customFolder);

bool isFolder(const QString& path);
// Creates one level of folder unless it is there; false with the system's
// reason when that fails.
bool makeFolder(const QString& path, QString* error);

struct Checked {
    // Filled as far as the check came.
    QString appDataPath;
    QString appFolder;
    QString dataDir;
    QString reportsDir;
    QString dataFilePath;
    // What is missing, first found first ("E012: Can't Find Folder: ...");
    // empty when everything is there.
    QString error;
    // Only the Reports folder is missing: the data file is there.
    bool onlyReportsMissing = false;
};
Checked check(bool useCustomFolder, const QString& customFolder, const QString& dataFileName);

} // namespace RegisterFolders
