#pragma once

#include "ColumnInfo.h"
#include "Engine.h"
#include "RowStore.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <memory>

class SqlDialect;

// The one connection to the register. Every statement of the program passes
// through it, which also feeds the SQL trace; the engine behind it (the data
// file's) runs them, and its dialect gives the SQL that differs between
// engines.
class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(const QString& objectName, QObject* parent = nullptr);
    ~Connection() override;

    void setDatabase(const QString& path) { m_path = path; }
    QString database() const { return m_path; }

    // Opens the register and checks that it reads as one; throws DataError.
    // Triggers and functions stored in a data file are not run: a file from
    // elsewhere must not change records behind the program's own edits. A
    // file another program left in write-ahead mode is put back into the
    // rollback journal this program keeps, its log written into it.
    void open();
    // Whether the next open is for reading only, whatever the file allows.
    void setReadOnly(bool readOnly) { m_openReadOnly = readOnly; }
    void close();
    bool isOpen() const { return m_engine->isOpen(); }
    // Whether the open register takes no change (a read-only file or folder,
    // or read-only media).
    bool isReadOnly() const { return m_engine->isOpen() && m_engine->isReadOnly(); }
    // Whether the open file stayed in write-ahead mode: another program
    // still had it open, so the mode could not be left.
    bool keptWriteAheadLog() const { return m_engine->keptForeignJournal(); }
    // Whether a transaction is open (begun by a statement and not yet ended).
    bool inTransaction() const { return m_engine->isOpen() && m_engine->inTransaction(); }
    // Whether another program committed a change to the register since the
    // last time this was asked (or since the open).
    bool changedElsewhere();

    const SqlDialect& dialect() const { return m_engine->dialect(); }

    // The rows of a SELECT: reading is the program's hot path (every change
    // of horse rereads thirteen queries). Values in binds are bound to the
    // statement's '?' placeholders. The trace records tracedAs when given:
    // the statement as its caller states it, before the record set's own
    // rewriting.
    struct Rows {
        QStringList columns;
        // The declared type of each column that names a table column; empty for
        // an expression (a sum, a count, a literal).
        QStringList declaredTypes;
        RowStore values;
    };
    // With ColumnsOnly the statement is prepared, which checks that what it
    // names exists, and its columns are told; no row is read.
    using Reading = Engine::Reading;
    Rows select(const QString& sql, const QVariantList& binds = {},
                const QString& tracedAs = QString(), Reading reading = Reading::AllRows);
    // The rows of a SELECT handed on a batch at a time, so that a whole table
    // never sits in memory; the batch returns false to stop.
    void selectInBatches(const QString& sql, const QVariantList& binds, const Engine::Batch& batch);
    // The names of the columns a SELECT would return, without running it.
    QStringList resultColumns(const QString& sql);

    // What a statement run by exec() did.
    struct Result {
        qint64 rowsChanged = 0;
        qint64 rowsReturned = 0;
        // The key of the row an INSERT made; null for any other statement.
        QVariant newKey;
    };
    // Runs one statement; values in binds are bound to its '?' placeholders.
    // Throws DataError (a StatementError) with the engine's message on failure.
    Result exec(const QString& sql, const QVariantList& binds = {});
    // Runs several statements of the program's own, such as a layout of
    // tables; never text from outside. Throws DataError.
    void execScript(const QString& sql);

    // The columns of a table as declared (cached per table). Only a column
    // that always names exactly one row reads as Key.
    const QList<ColumnInfo>& tableColumns(const QString& table);
    // What names a row of a table that has no Key column ("rowid", or
    // "_rowid_" or "oid" when a column takes that name); empty for none.
    QString rowKeyName(const QString& table);

    // One row's large value (a document's bytes), read or written a piece at
    // a time. Throws DataError.
    std::unique_ptr<LargeValue> openLargeValue(const QString& table, const QString& column,
                                               qint64 row, bool forWriting);

    using WrittenRow = ::WrittenRow;

signals:
    void afterConnect();
    void afterDisconnect();
    // A statement inserted, changed or deleted these rows.
    void rowsWritten(const QList<Connection::WrittenRow>& rows);

private:
    // Throws when no register is open, the attempt traced as sql.
    void requireOpen(const QString& sql);
    void told(const QList<WrittenRow>& written);

    QString m_path;
    std::unique_ptr<Engine> m_engine;
    QHash<QString, QList<ColumnInfo>> m_tableColumns;
    bool m_openReadOnly = false;
};
