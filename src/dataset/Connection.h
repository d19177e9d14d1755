#pragma once

#include "ColumnInfo.h"
#include "RowStore.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

struct sqlite3;

// The one connection to the data file. Every statement of the program passes
// through exec(), which also feeds the SQL trace.
class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(const QString& objectName, QObject* parent = nullptr);
    ~Connection() override;

    void setDatabase(const QString& path) { m_path = path; }
    QString database() const { return m_path; }

    // Opens the file and checks that it reads as a database; throws DataError.
    // Triggers and functions stored in the file are not run: a data file from
    // elsewhere must not change records behind the program's own edits. A
    // file another program left in write-ahead mode is put back into the
    // rollback journal this program keeps (one file to copy, rename and
    // check), its log written into it.
    void open();
    // Whether the next open is for reading only, whatever the file allows.
    void setReadOnly(bool readOnly) {
        m_db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY") : QString());
    }
    void close();
    bool isOpen() const { return m_db.isOpen(); }
    // Whether the open file takes no change (a read-only file or folder, or
    // read-only media): SQLite then opens it for reading only.
    bool isReadOnly() const;
    // Whether the open file stayed in write-ahead mode: another program
    // still had it open, so the mode could not be left.
    bool keptWriteAheadLog() const { return m_keptWriteAheadLog; }

    // The rows of a SELECT, read through SQLite's own API: reading is the
    // program's hot path (every change of horse rereads thirteen queries).
    // Values in binds are bound to the statement's '?' placeholders. The
    // trace records tracedAs when given: the statement as its caller states
    // it, before the record set's own rewriting.
    struct Rows {
        QStringList columns;
        // The declared type of each column that names a table column; empty for
        // an expression (a sum, a count, a literal).
        QStringList declaredTypes;
        RowStore values;
    };
    // With ColumnsOnly the statement is prepared, which checks that what it
    // names exists, and its columns are told; no row is read.
    enum class Reading { AllRows, ColumnsOnly };
    Rows select(const QString& sql, const QVariantList& binds = {},
                const QString& tracedAs = QString(), Reading reading = Reading::AllRows);
    // The names of the columns a SELECT would return, without running it.
    QStringList resultColumns(const QString& sql);

    // Runs one statement; values in binds are bound to its '?' placeholders.
    // Throws DataError with the database's message on failure.
    QSqlQuery exec(const QString& sql, const QVariantList& binds = {});
    // The columns of a table as declared in the file (cached per table). Only
    // a lone INTEGER primary key reads as Key: it names one row, never NULL.
    const QList<ColumnInfo>& tableColumns(const QString& table);
    // The name that reads a table's rowid ("rowid", or "_rowid_" or "oid"
    // when a column takes that name); empty for a table WITHOUT ROWID.
    QString rowidName(const QString& table);

    // SQLite's own handle, for what QtSql does not offer (online backup).
    sqlite3* handle() const;

    // Whether another program committed a change to the file since the last
    // time this was asked (or since the open).
    bool changedElsewhere();

    // A row a statement inserted, changed or deleted. An empty table names
    // no row: the statement wrote rows it does not tell (a whole table emptied).
    struct WrittenRow {
        QString table;
        qint64 row = 0;
    };

signals:
    void afterConnect();
    void afterDisconnect();
    // A statement run by exec() inserted, changed or deleted rows.
    void rowsWritten(const QList<Connection::WrittenRow>& rows);

private:
    // False when the file stays in write-ahead mode.
    bool leaveWriteAheadLog();

    QString m_connectionName;
    QString m_path;
    QSqlDatabase m_db;
    QHash<QString, QList<ColumnInfo>> m_tableColumns;
    bool m_keptWriteAheadLog = false;
    // The rows the statement running now wrote, as SQLite tells them.
    QList<WrittenRow> m_written;
    qint64 m_dataVersion = 0;
};
