#pragma once

#include <QString>

struct sqlite3;

// Copies a database through SQLite's online backup API into a temporary file
// beside the target, then renames it over the target. The copy is consistent
// even while the source is open, and a copy that fails half-way leaves the
// previous target untouched. openSource may be the program's own connection to
// sourcePath; when null the file is opened read-only for the copy.
bool copyDataFile(sqlite3* openSource, const QString& sourcePath, const QString& targetPath,
                  QString* error);
