#pragma once

#include "Engine.h"
#include "SqliteDialect.h"

struct sqlite3;

// The data file: SQLite's own API for every statement, reads and writes alike.
class SqliteEngine : public Engine {
public:
    SqliteEngine() = default;
    ~SqliteEngine() override;
    SqliteEngine(const SqliteEngine&) = delete;
    SqliteEngine& operator=(const SqliteEngine&) = delete;

    const SqlDialect& dialect() const override { return m_dialect; }

    // Triggers and functions stored in the file are not run: a data file
    // from elsewhere must not change records behind the program's own edits.
    // A file another program left in write-ahead mode is put back into the
    // rollback journal this program keeps (one file to copy, rename and
    // check), its log written into it.
    void open(const QString& database, bool readOnly) override;
    void close() override;
    bool isOpen() const override { return m_db != nullptr; }
    bool isReadOnly() const override;
    bool inTransaction() const override;
    bool changedElsewhere() override;
    bool keptForeignJournal() const override { return m_keptWriteAheadLog; }

    Outcome run(const QString& sql, const QVariantList& binds, Reading reading,
                const Batch& batch) override;
    void runScript(const QString& sql) override;
    std::unique_ptr<LargeValue> openLargeValue(const QString& table, const QString& column,
                                               qint64 row, bool forWriting) override;

private:
    // False when the file stays in write-ahead mode.
    bool leaveWriteAheadLog();
    QString pragmaText(const char* pragma);

    SqliteDialect m_dialect;
    sqlite3* m_db = nullptr;
    bool m_keptWriteAheadLog = false;
    qint64 m_dataVersion = 0;
    // The rows the statement running now wrote, as SQLite tells them.
    QList<WrittenRow> m_written;
};
