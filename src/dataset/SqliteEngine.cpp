/*
 * Runs SQL on one SQLite connection and turns SQLite's result codes into StatementError. open sets
 * the connection up and proves that the file is a database; run then prepares, binds and steps one
 * statement, gathering its rows or passing them on in batches. While a statement writes, SQLite's
 * update hook collects the rows touched in m_written, which run hands out with the outcome.
 * Statements and large values are held by small owning classes, so their handles are released when
 * an error is thrown too.
 */
#include "SqliteEngine.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTime>
#include <sqlite3.h>
#include <utility>

namespace {

// How many rows a batch holds before it is handed on.
constexpr qsizetype BatchRows = 1000;

// SQLite keeps only the message of the latest call on the connection, so this must be read before
// another call is made.
QString messageOf(sqlite3* db) {
    return QString::fromUtf8(sqlite3_errmsg(db));
}

bool isStorageFailure(int code) {
    // Extended codes carry the primary code in their low byte: SQLITE_IOERR_WRITE is 778, and 778
    // & 0xff is 10, SQLITE_IOERR.
    const int primary = code & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

StatementError failure(sqlite3* db, int code, StatementError::Stage stage) {
    return StatementError(messageOf(db), code, stage, isStorageFailure(code));
}

// An empty string, array or moment binds as NULL, as the program has always
// stored them.
bool bindsNull(const QVariant& value) {
    if (value.isNull())
        return true;
    // In Qt 6 a variant holding a null string is not itself null, so the content is asked too. A
    // string that is empty but not null, such as "", gets past this and is bound as text of length
    // 0.
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().isNull();
    case QMetaType::QByteArray:
        return value.toByteArray().isNull();
    case QMetaType::QDate:
        return value.toDate().isNull();
    case QMetaType::QDateTime:
        return value.toDateTime().isNull();
    case QMetaType::QTime:
        return value.toTime().isNull();
    default:
        return false;
    }
}

int bindText(sqlite3_stmt* statement, int index, const QString& value) {
    const QByteArray text = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy; the UTF-8 buffer is gone once this returns,
    // before the statement is stepped.
    return sqlite3_bind_text(statement, index, text.constData(), int(text.size()),
                             SQLITE_TRANSIENT);
}

int bindValue(sqlite3_stmt* statement, int index, const QVariant& value) {
    if (bindsNull(value))
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime:
        return bindText(statement, index, value.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return bindText(statement, index, value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
    // A QDate comes through here too, and its toString gives "2024-05-01", the form that
    // looksLikeDay tests for.
    default:
        return bindText(statement, index, value.toString());
    }
}

void appendCell(RowStore& values, sqlite3_value* cell) {
    // Goes by what the cell holds, not by the column's declared type: SQLite may keep text in a
    // DATE column and an integer in the next row.
    switch (sqlite3_value_type(cell)) {
    case SQLITE_INTEGER:
        values.appendInteger(sqlite3_value_int64(cell));
        break;
    case SQLITE_FLOAT:
        values.appendReal(sqlite3_value_double(cell));
        break;
    case SQLITE_TEXT:
        values.appendText(reinterpret_cast<const char*>(sqlite3_value_text(cell)),
                          sqlite3_value_bytes(cell));
        break;
    case SQLITE_BLOB:
        values.appendBlob(sqlite3_value_blob(cell), sqlite3_value_bytes(cell));
        break;
    default:
        values.appendNull();
    }
}

// SQLite calls this during sqlite3_step for each row inserted, updated or deleted in an ordinary
// rowid table. It must not use the connection, so it only notes the table and row number. The
// first argument is the m_written that open registered.
void noteWrittenRow(void* written, int, const char*, const char* table, sqlite3_int64 row) {
    static_cast<QList<WrittenRow>*>(written)->append({QString::fromUtf8(table), qint64(row)});
}

// A prepared statement, finalized however its use ends.
class Prepared {
public:
    Prepared(sqlite3* db, const QString& sql) {
        const QByteArray text = sql.toUtf8();
        const char* tail = nullptr;
        const int result =
            sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_statement, &tail);
        if (result != SQLITE_OK)
            throw failure(db, result, StatementError::Stage::Preparing);
        // One statement at a time: text after it would otherwise be ignored.
        if (tail && !QByteArray(tail).trimmed().isEmpty()) {
            // The destructor does not run for an object whose constructor throws, so the statement
            // is released by hand. A closing semicolon is allowed, as the tail is then empty; a
            // comment after it is refused.
            sqlite3_finalize(m_statement);
            throw StatementError(
                QCoreApplication::translate("Connection",
                                            "Unable to execute multiple statements at a time"),
                SQLITE_MISUSE, StatementError::Stage::Preparing);
        }
    }
    ~Prepared() { sqlite3_finalize(m_statement); }
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;
    sqlite3_stmt* get() const { return m_statement; }

private:
    sqlite3_stmt* m_statement = nullptr;
};

// Reads and writes one stored value piece by piece, without loading it whole. The row must exist
// already, and a write cannot go past the value's present size. If another statement changes the
// row meanwhile, SQLite expires the handle and further reads and writes throw.
class SqliteLargeValue : public LargeValue {
public:
    SqliteLargeValue(sqlite3* db, const QString& table, const QString& column, qint64 row,
                     bool forWriting)
        : m_db(db) {
        const int result =
            sqlite3_blob_open(db, "main", table.toUtf8().constData(), column.toUtf8().constData(),
                              row, forWriting ? 1 : 0, &m_blob);
        if (result != SQLITE_OK) {
            // The error is built before the handle is closed, since closing could replace the
            // connection's message.
            const StatementError error = failure(db, result, StatementError::Stage::Running);
            sqlite3_blob_close(m_blob);
            throw error;
        }
    }
    ~SqliteLargeValue() override { sqlite3_blob_close(m_blob); }

    qint64 size() const override { return sqlite3_blob_bytes(m_blob); }
    void write(qint64 at, const char* bytes, qint64 size) override {
        const int result = sqlite3_blob_write(m_blob, bytes, int(size), int(at));
        if (result != SQLITE_OK)
            throw failure(m_db, result, StatementError::Stage::Running);
    }
    void read(qint64 at, char* into, qint64 size) override {
        const int result = sqlite3_blob_read(m_blob, into, int(size), int(at));
        if (result != SQLITE_OK)
            throw failure(m_db, result, StatementError::Stage::Running);
    }

private:
    sqlite3* m_db;
    sqlite3_blob* m_blob = nullptr;
};

} // namespace

SqliteEngine::~SqliteEngine() {
    close();
}

void SqliteEngine::open(const QString& database, bool readOnly) {
    // A second open is ignored, even for another file: close must come first.
    if (m_db)
        return;
    sqlite3* db = nullptr;
    // One thread uses the connection: SQLite need not lock it on every call.
    const int access = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int opened =
        sqlite3_open_v2(QFile::encodeName(database).constData(), &db,
                        access | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_PRIVATECACHE, nullptr);
    if (opened != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. It holds the message and
        // must still be closed; without one, the text comes from the code alone.
        const StatementError error(db ? messageOf(db) : QString::fromUtf8(sqlite3_errstr(opened)),
                                   opened, StatementError::Stage::Preparing);
        sqlite3_close(db);
        throw error;
    }
    m_db = db;
    // Another program may be writing: wait for it a while rather than fail at once.
    sqlite3_busy_timeout(m_db, 5000);
    sqlite3_extended_result_codes(m_db, 1);
    try {
        // Triggers stored in the file do not fire on this connection. This and the next setting
        // come before the first read of the schema.
        if (sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr) != SQLITE_OK)
            throw StatementError(messageOf(m_db), sqlite3_errcode(m_db),
                                 StatementError::Stage::Running);
        run(QStringLiteral("PRAGMA trusted_schema=OFF"), {}, Reading::AllRows, {});
        // Any file opens; reading the schema tells a database from anything else.
        run(m_dialect.tableNamesSql(), {}, Reading::AllRows, {});
        // On a read-only connection a file in WAL mode cannot be switched, so it counts as kept.
        m_keptWriteAheadLog = !leaveWriteAheadLog();
    } catch (const StatementError&) {
        // Clears m_db as well, so that a later open tries again rather than returning at once.
        close();
        throw;
    }
    sqlite3_update_hook(m_db, noteWrittenRow, &m_written);
    // Called for its effect, not its answer: it stores the present version, against which the next
    // call compares.
    changedElsewhere();
}

QString SqliteEngine::pragmaText(const char* pragma) {
    const Outcome outcome = run(QString::fromLatin1(pragma), {}, Reading::AllRows, {});
    return outcome.values.isEmpty() ? QString() : outcome.values.value(0, 0).toString().toLower();
}

bool SqliteEngine::leaveWriteAheadLog() {
    if (pragmaText("PRAGMA journal_mode") != QLatin1String("wal"))
        return true;
    // Leaving the mode writes the log into the file first; it needs the file
    // to itself, and fails while another program has it open.
    try {
        run(QStringLiteral("PRAGMA journal_mode=DELETE"), {}, Reading::AllRows, {});
    } catch (const StatementError&) {
        return false;
    }
    return pragmaText("PRAGMA journal_mode") != QLatin1String("wal");
}

void SqliteEngine::close() {
    if (!m_db)
        return;
    // With a statement or large value still open, this form puts off freeing the connection until
    // the last of them is closed, where sqlite3_close would refuse.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_keptWriteAheadLog = false;
}

bool SqliteEngine::isReadOnly() const {
    // A file opened for writing can still be read-only here, because SQLite falls back to that
    // when the file is write-protected. bringUpToDate relies on such an answer to report Behind.
    return m_db && sqlite3_db_readonly(m_db, "main") == 1;
}

bool SqliteEngine::inTransaction() const {
    // SQLite is asked rather than a flag kept, since it can roll a transaction back itself after
    // some errors, such as a full disk.
    return m_db && !sqlite3_get_autocommit(m_db);
}

bool SqliteEngine::changedElsewhere() {
    const QString version = pragmaText("PRAGMA data_version");
    // The number moves when another connection commits, not on this one's own writes. With 2
    // stored and 3 read, this returns true and stores 3, so the next call returns false unless
    // there was a further commit.
    return std::exchange(m_dataVersion, version.toLongLong()) != version.toLongLong();
}

Engine::Outcome SqliteEngine::run(const QString& sql, const QVariantList& binds, Reading reading,
                                  const Batch& batch) {
    Prepared statement(m_db, sql);
    for (int i = 0; i < binds.size(); ++i) {
        // SQLite counts parameters from 1. A value too many throws here; a parameter left without
        // one stays NULL.
        const int bound = bindValue(statement.get(), i + 1, binds.at(i));
        if (bound != SQLITE_OK)
            throw failure(m_db, bound, StatementError::Stage::Preparing);
    }
    Outcome outcome;
    const int columnCount = sqlite3_column_count(statement.get());
    for (int c = 0; c < columnCount; ++c) {
        outcome.columns.append(QString::fromUtf8(sqlite3_column_name(statement.get(), c)));
        // An expression such as count(*) has no declared type and gives a null string.
        outcome.declaredTypes.append(
            QString::fromUtf8(sqlite3_column_decltype(statement.get(), c)));
    }
    outcome.values = RowStore(columnCount);
    // Leaves before the first step, so even a writing statement changes nothing.
    if (reading == Reading::ColumnsOnly)
        return outcome;

    // Counts the rows of INSERT, UPDATE and DELETE only, never a schema change.
    const sqlite3_int64 changesBefore = sqlite3_total_changes64(m_db);
    // Rows may be left over from a statement that failed midway or from runScript, and would
    // otherwise be reported as this statement's.
    m_written.clear();
    int result;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
        // Each column call locks the connection; the cell's value, read
        // within this one thread, needs the lock only once.
        for (int c = 0; c < columnCount; ++c)
            appendCell(outcome.values, sqlite3_column_value(statement.get(), c));
        if (batch && outcome.values.size() >= BatchRows) {
            // With 2500 rows, batch gets 1000, 1000 and, after the loop, 500; the outcome itself
            // then holds none. If batch returns false, the result is set to done so that stopping
            // early does not count as a failure.
            const bool goOn = batch(outcome.values);
            outcome.values = RowStore(columnCount);
            if (!goOn) {
                result = SQLITE_DONE;
                break;
            }
        }
    }
    if (result != SQLITE_DONE)
        throw failure(m_db, result, StatementError::Stage::Running);
    if (batch && !outcome.values.isEmpty()) {
        batch(outcome.values);
        outcome.values = RowStore(columnCount);
    }
    // sqlite3_changes64 keeps the count of an earlier write when a statement writes nothing, so it
    // is read only if the running total moved. For the same reason an INSERT OR IGNORE that
    // skipped its row reports no new key, rather than that of an older insert.
    if (sqlite3_total_changes64(m_db) != changesBefore) {
        outcome.rowsChanged = sqlite3_changes64(m_db);
        if (sqlite3_stmt_readonly(statement.get()) == 0 &&
            sql.trimmed().startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive))
            outcome.newKey = qint64(sqlite3_last_insert_rowid(m_db));
        // A table emptied at once is not told row by row.
        if (m_written.isEmpty())
            m_written.append(WrittenRow());
        // Moves the list out and leaves an empty one for the next statement.
        outcome.written = std::exchange(m_written, {});
    }
    return outcome;
}

void SqliteEngine::runScript(const QString& sql) {
    char* message = nullptr;
    // Takes no bound values and drops any rows. It stops at the first statement that fails, and
    // the earlier ones stay in effect unless a surrounding transaction is rolled back, as in
    // upgrade.
    const int result = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (result != SQLITE_OK) {
        // The message is SQLite's own allocation: it is copied first and then freed, and freeing a
        // null pointer does nothing.
        const QString text = message ? QString::fromUtf8(message) : messageOf(m_db);
        sqlite3_free(message);
        throw StatementError(text, result, StatementError::Stage::Running,
                             isStorageFailure(result));
    }
}

std::unique_ptr<LargeValue> SqliteEngine::openLargeValue(const QString& table,
                                                         const QString& column, qint64 row,
                                                         bool forWriting) {
    // The row has to be inserted first, with roomForBytes giving the value its size. The returned
    // object uses this connection for its error texts, so it should be destroyed before close.
    return std::make_unique<SqliteLargeValue>(m_db, table, column, row, forWriting);
}
