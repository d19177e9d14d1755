#pragma once

#include "DataError.h"
#include "RowStore.h"
#include "WrittenRow.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class SqlDialect;

// A failure of one statement as the engine tells it: its message, the
// engine's own code for the trace, and whether storage refused a write (a
// full disk, a failed write), which callers tell with the folder written to.
class StatementError : public DataError {
public:
    enum class Stage { Preparing, Running };
    StatementError(const QString& message, int code, Stage stage, bool storageFailed = false)
        : DataError(message), m_code(code), m_stage(stage), m_storageFailed(storageFailed) {}
    int code() const { return m_code; }
    // Whether the statement failed before it ran (unknown names, bad SQL).
    Stage stage() const { return m_stage; }
    bool storageFailed() const { return m_storageFailed; }

private:
    int m_code;
    Stage m_stage;
    bool m_storageFailed;
};

// A large value (a document's bytes) read or written a piece at a time, so
// that it never has to sit whole in memory on its way in or out.
class LargeValue {
public:
    virtual ~LargeValue() = default;
    virtual qint64 size() const = 0;
    // Throws StatementError.
    virtual void write(qint64 at, const char* bytes, qint64 size) = 0;
    virtual void read(qint64 at, char* into, qint64 size) = 0;
};

// One database engine behind the connection: it opens the register, runs
// statements and tells what they wrote. The SQL that differs between engines
// comes from its dialect.
class Engine {
public:
    virtual ~Engine() = default;

    virtual const SqlDialect& dialect() const = 0;

    // With readOnly nothing is written, whatever the register allows.
    // Throws StatementError.
    virtual void open(const QString& database, bool readOnly) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Whether the open register takes no change.
    virtual bool isReadOnly() const = 0;
    // Whether a transaction begun by a statement is still open.
    virtual bool inTransaction() const = 0;
    // Whether another program committed a change since the last time this
    // was asked (or since the open).
    virtual bool changedElsewhere() = 0;
    // Whether the open left the register in a mode another program put it
    // in, because that program still had it open.
    virtual bool keptForeignJournal() const = 0;

    enum class Reading { AllRows, ColumnsOnly };
    // What one statement gave.
    struct Outcome {
        QStringList columns;
        // The declared type of each column that names a table column; empty
        // for an expression.
        QStringList declaredTypes;
        RowStore values;
        qint64 rowsChanged = 0;
        // The key of the row an INSERT made; null for any other statement.
        QVariant newKey;
        QList<WrittenRow> written;
    };
    // Called with the rows read so far, which it may take; returns false to
    // stop reading. Without it every row lands in the outcome's values.
    using Batch = std::function<bool(RowStore& rows)>;
    // Runs one statement; binds are bound to its '?' placeholders. Throws
    // StatementError.
    virtual Outcome run(const QString& sql, const QVariantList& binds, Reading reading,
                        const Batch& batch) = 0;

    // Runs statements of the program's own, one after the other (a layout
    // of tables). Throws StatementError.
    virtual void runScript(const QString& sql) = 0;

    // The value in one row's column, read or written in pieces. Throws
    // StatementError.
    virtual std::unique_ptr<LargeValue> openLargeValue(const QString& table, const QString& column,
                                                       qint64 row, bool forWriting) = 0;
};
