#pragma once

#include "Installer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

// A throw-away home whose application folder the installer laid out, with an
// empty data file for a benchmark to fill.
struct BenchHome {
    QTemporaryDir home;
    QString dataFile;

    BenchHome() {
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
        QDir().mkpath(home.path() + "/data");
        const auto result = Installer::install(home.path() + "/data/Hoofmark", false);
        if (!result.ok)
            qFatal("%s", qPrintable(result.error));
        dataFile = result.dataFile;
    }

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
