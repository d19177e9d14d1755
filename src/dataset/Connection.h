#pragma once

#include "ColumnInfo.h"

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
    void open();
    void close();
    bool isOpen() const { return m_db.isOpen(); }

    // The rows of a SELECT, read through SQLite's own API: reading is the
    // program's hot path (every change of horse rereads thirteen queries).
    // Values in binds are bound to the statement's '?' placeholders.
    struct Rows {
        QStringList columns;
        // The declared type of each column that names a table column; empty for
        // an expression (a sum, a count, a literal).
        QStringList declaredTypes;
        QList<QVariantList> values;
    };
    Rows select(const QString& sql, const QVariantList& binds = {});

    // Runs one statement; values in binds are bound to its '?' placeholders.
    // Throws DataError with the database's message on failure.
    QSqlQuery exec(const QString& sql, const QVariantList& binds = {});
    // The columns of a table as declared in the file (cached per table).
    const QList<ColumnInfo>& tableColumns(const QString& table);

    // SQLite's own handle, for what QtSql does not offer (online backup).
    sqlite3* handle() const;

signals:
    void afterConnect();
    void afterDisconnect();

private:
    QString m_connectionName;
    QString m_path;
    QSqlDatabase m_db;
    QHash<QString, QList<ColumnInfo>> m_tableColumns;
};
