/*
 * Puts the engine's calls behind one set of steps: refuse when nothing is open, run, record the
 * result in the SQL trace, then signal the rows written. A failed statement is traced and
 * rethrown, so the caller still gets the engine's own error. Column layouts are cached per table
 * from their first use until the register is opened or closed.
 */
#include "Connection.h"

#include "SqlDialect.h"
#include "SqlTrace.h"
#include "SqliteEngine.h"

Connection::Connection(const QString& objectName, QObject* parent)
    : QObject(parent), m_engine(std::make_unique<SqliteEngine>()) {
    setObjectName(objectName);
}

Connection::~Connection() {
    // Closing here traces the disconnect and emits afterDisconnect() if the register is still
    // open; otherwise it does nothing.
    close();
}

void Connection::open() {
    if (isOpen())
        return;
    // Cached columns belong to the file opened before; the path may have changed since.
    m_tableColumns.clear();
    try {
        m_engine->open(m_path, m_openReadOnly);
    } catch (const StatementError& error) {
        SqlTrace::instance().record(SqlTrace::Category::Connect, m_path, error.code(),
                                    error.message());
        throw;
    }
    SqlTrace::instance().record(SqlTrace::Category::Connect, m_path);
    // Reached only after a successful open, so listeners may run statements at once.
    emit afterConnect();
}

void Connection::close() {
    if (!isOpen())
        return;
    // The engine is closed before the signal goes out, so listeners already see isOpen() as false.
    m_engine->close();
    m_tableColumns.clear();
    SqlTrace::instance().record(SqlTrace::Category::Disconnect, m_path);
    emit afterDisconnect();
}

bool Connection::changedElsewhere() {
    // With no register open the answer is false and the engine is not asked.
    return isOpen() && m_engine->changedElsewhere();
}

void Connection::requireOpen(const QString& sql) {
    if (isOpen())
        return;
    // The refused statement is traced with code -1, as no engine gave a code for it.
    SqlTrace::instance().record(SqlTrace::Category::Execute, sql, -1, tr("Not connected"));
    throw DataError(tr("Not connected"));
}

void Connection::told(const QList<WrittenRow>& written) {
    // An empty list emits nothing, so listeners hear only of statements that wrote something.
    if (!written.isEmpty())
        emit rowsWritten(written);
}

Connection::Result Connection::exec(const QString& sql, const QVariantList& binds) {
    requireOpen(sql);
    auto& trace = SqlTrace::instance();
    Result result;
    Engine::Outcome outcome;
    try {
        // The batch only counts rows and returns true to read on to the end; their values are not
        // handed to the caller.
        outcome = m_engine->run(sql, binds, Reading::AllRows, [&result](RowStore& rows) {
            result.rowsReturned += rows.size();
            return true;
        });
    } catch (const StatementError& error) {
        // The trace shows a statement with binds as two steps, prepare and execute. A failure
        // while preparing gives one failed Prepare record; a failure while running gives a clean
        // Prepare followed by a failed ExecutePrepared.
        if (binds.isEmpty()) {
            trace.record(SqlTrace::Category::Execute, sql, error.code(), error.message());
        } else if (error.stage() == StatementError::Stage::Preparing) {
            trace.record(SqlTrace::Category::Prepare, sql, error.code(), error.message());
        } else {
            trace.record(SqlTrace::Category::Prepare, sql);
            trace.record(SqlTrace::Category::ExecutePrepared, sql, error.code(), error.message());
        }
        throw;
    }
    if (binds.isEmpty()) {
        trace.record(SqlTrace::Category::Execute, sql);
    } else {
        trace.record(SqlTrace::Category::Prepare, sql);
        trace.record(SqlTrace::Category::ExecutePrepared, sql);
    }
    result.rowsChanged = outcome.rowsChanged;
    result.newKey = outcome.newKey;
    // Told last, when the trace and the result are complete, because directly connected slots run
    // before the emit returns.
    told(outcome.written);
    return result;
}

void Connection::execScript(const QString& sql) {
    requireOpen(sql);
    try {
        m_engine->runScript(sql);
    } catch (const StatementError& error) {
        SqlTrace::instance().record(SqlTrace::Category::Execute, sql, error.code(),
                                    error.message());
        throw;
    }
    SqlTrace::instance().record(SqlTrace::Category::Execute, sql);
    // A script lays out tables; what it wrote is not told row by row.
    told({WrittenRow()});
}

Connection::Rows Connection::select(const QString& sql, const QVariantList& binds,
                                    const QString& tracedAs, Reading reading) {
    // Failures, too, are traced under the caller's wording, while the engine runs sql itself.
    const QString& traced = tracedAs.isEmpty() ? sql : tracedAs;
    requireOpen(traced);
    // One record is made per call, even with binds, unlike the pair exec() writes.
    const auto category = reading == Reading::ColumnsOnly ? SqlTrace::Category::Prepare
                          : binds.isEmpty()               ? SqlTrace::Category::Execute
                                                          : SqlTrace::Category::ExecutePrepared;
    Engine::Outcome outcome;
    try {
        // Without a batch the engine leaves every row in outcome.values, which is moved out below
        // rather than copied.
        outcome = m_engine->run(sql, binds, reading, {});
    } catch (const StatementError& error) {
        SqlTrace::instance().record(category, traced, error.code(), error.message());
        throw;
    }
    SqlTrace::instance().record(category, traced);
    told(outcome.written);
    return {std::move(outcome.columns), std::move(outcome.declaredTypes),
            std::move(outcome.values)};
}

void Connection::selectInBatches(const QString& sql, const QVariantList& binds,
                                 const Engine::Batch& batch) {
    requireOpen(sql);
    const auto category =
        binds.isEmpty() ? SqlTrace::Category::Execute : SqlTrace::Category::ExecutePrepared;
    try {
        // The outcome is dropped: rows went to the batch, and rowsWritten() is not emitted from
        // here.
        m_engine->run(sql, binds, Reading::AllRows, batch);
    } catch (const StatementError& error) {
        SqlTrace::instance().record(category, sql, error.code(), error.message());
        throw;
    }
    SqlTrace::instance().record(category, sql);
}

QStringList Connection::resultColumns(const QString& sql) {
    requireOpen(sql);
    // Neither success nor failure is traced here; an error goes straight to the caller.
    return m_engine->run(sql, {}, Reading::ColumnsOnly, {}).columns;
}

const QList<ColumnInfo>& Connection::tableColumns(const QString& table) {
    auto found = m_tableColumns.constFind(table);
    if (found != m_tableColumns.constEnd())
        return *found;
    // The returned reference points into the cache. Opening or closing clears it, and a lookup of
    // another table may insert and move entries, so callers should copy what they keep.
    return *m_tableColumns.insert(table, dialect().tableColumns(*this, table));
}

QString Connection::rowKeyName(const QString& table) {
    return dialect().rowKeyName(*this, table);
}

std::unique_ptr<LargeValue> Connection::openLargeValue(const QString& table, const QString& column,
                                                       qint64 row, bool forWriting) {
    // There is no SQL text for this call, so a refusal is traced under the table's name.
    requireOpen(table);
    return m_engine->openLargeValue(table, column, row, forWriting);
}
