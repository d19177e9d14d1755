#pragma once

#include "RegisterStore.h"

#include <QString>
#include <functional>
#include <memory>

class DataFileLock;

// The register kept in a data file on this computer: a hidden lock file
// beside it against a second copy of the program, the -wal or -journal
// another program left kept before an open, SQLite's quick check, backups
// copied page by page with dated generations, and a recovery's checked copy
// renamed into place.
class DataFileGuard : public RegisterStore {
public:
    using EventLog = std::function<void(const QString& text, bool show)>;
    DataFileGuard(const QString& dataDir, const QString& dataFile, EventLog log);
    ~DataFileGuard() override;

    QString location() const override { return m_dataFile; }
    bool lock() override;
    bool lockRefused() const override { return m_lockRefused; }
    void unlock() override;
    // A -wal or -journal beside the data file is applied by SQLite when the
    // file is opened; one found before the open is kept with the data file
    // under a dated name.
    KeptBeforeOpen keepBeforeOpen() override;
    QString damage() const override;
    bool backup(const QString& folder) override;
    QString recoveryProblem(const QString& source) const override;
    bool replace(const QString& source, QString* kept) override;
    LeftCopies leftCopies() const override;
    bool putBack(const QString& copy, QString* error) override;

private:
    QString m_dataDir;
    QString m_dataFile;
    EventLog m_log;
    std::unique_ptr<DataFileLock> m_lock;
    bool m_lockRefused = false;
};
