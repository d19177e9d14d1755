#pragma once

#include "RegisterFill.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

// A throw-away home whose application folder the installer laid out, with an
// empty data file for a benchmark to fill.
struct BenchHome {
    QTemporaryDir home;
    QString dataFile;

    BenchHome() { dataFile = installRegister(home.path(), false); }

    // Runs fill on the data file in one transaction.
    template <typename Fill> void fill(Fill fill) const {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(dataFile).constData(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        fill(db);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};
