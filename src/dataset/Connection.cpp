#include "Connection.h"

#include "DataError.h"
#include "SqlTrace.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QUuid>
#include <algorithm>
#include <utility>
#include <sqlite3.h>

namespace {

QString messageOf(const QSqlError& error) {
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

int bindValue(sqlite3_stmt* statement, int index, const QVariant& value) {
    if (value.isNull())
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
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()),
                                 SQLITE_TRANSIENT);
    }
    }
}

void noteWrittenRow(void* connection, int, const char*, const char* table, sqlite3_int64 row) {
    static_cast<QList<Connection::WrittenRow>*>(connection)->append(
        {QString::fromUtf8(table), qint64(row)});
}

int codeOf(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code : -1;
}

} // namespace

Connection::Connection(const QString& objectName, QObject* parent)
    : QObject(parent),
      m_connectionName(objectName + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    setObjectName(objectName);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
}

Connection::~Connection() {
    close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void Connection::open() {
    if (m_db.isOpen())
        return;
    m_tableColumns.clear();
    m_db.setDatabaseName(m_path);
    if (!m_db.open()) {
        const QSqlError error = m_db.lastError();
        SqlTrace::instance().record(SqlTrace::Category::Connect, m_path, codeOf(error),
                                    messageOf(error));
        throw DataError(messageOf(error));
    }
    SqlTrace::instance().record(SqlTrace::Category::Connect, m_path);
    // QtSql opens any file; reading the schema tells a database from anything else.
    try {
        if (sqlite3_db_config(handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr) != SQLITE_OK)
            throw DataError(QString::fromUtf8(sqlite3_errmsg(handle())));
        exec(QStringLiteral("PRAGMA trusted_schema=OFF"));
        exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        m_keptWriteAheadLog = !leaveWriteAheadLog();
        sqlite3_update_hook(handle(), noteWrittenRow, &m_written);
        changedElsewhere();
    } catch (const DataError&) {
        m_db.close();
        throw;
    }
    emit afterConnect();
}

bool Connection::isReadOnly() const {
    return m_db.isOpen() && sqlite3_db_readonly(handle(), "main") == 1;
}

bool Connection::leaveWriteAheadLog() {
    const auto journalMode = [this] {
        QSqlQuery mode = exec(QStringLiteral("PRAGMA journal_mode"));
        return mode.next() ? mode.value(0).toString().toLower() : QString();
    };
    if (journalMode() != QLatin1String("wal"))
        return true;
    // Leaving the mode writes the log into the file first; it needs the file
    // to itself, and fails while another program has it open.
    try {
        exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    } catch (const DataError&) {
        return false;
    }
    return journalMode() != QLatin1String("wal");
}

void Connection::close() {
    if (!m_db.isOpen())
        return;
    m_db.close();
    m_tableColumns.clear();
    SqlTrace::instance().record(SqlTrace::Category::Disconnect, m_path);
    emit afterDisconnect();
}

QSqlQuery Connection::exec(const QString& sql, const QVariantList& binds) {
    auto& trace = SqlTrace::instance();
    if (!m_db.isOpen()) {
        trace.record(SqlTrace::Category::Execute, sql, -1, tr("Not connected"));
        throw DataError(tr("Not connected"));
    }
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // Counts the rows of INSERT, UPDATE and DELETE only, never a schema change.
    const sqlite3_int64 changesBefore = sqlite3_total_changes64(handle());
    m_written.clear();
    bool ok = false;
    if (binds.isEmpty()) {
        ok = query.exec(sql);
        trace.record(SqlTrace::Category::Execute, sql, ok ? 0 : codeOf(query.lastError()),
                     ok ? QString() : messageOf(query.lastError()));
    } else {
        ok = query.prepare(sql);
        trace.record(SqlTrace::Category::Prepare, sql, ok ? 0 : codeOf(query.lastError()),
                     ok ? QString() : messageOf(query.lastError()));
        if (ok) {
            for (const QVariant& value : binds)
                query.addBindValue(value);
            ok = query.exec();
            trace.record(SqlTrace::Category::ExecutePrepared, sql,
                         ok ? 0 : codeOf(query.lastError()),
                         ok ? QString() : messageOf(query.lastError()));
        }
    }
    if (!ok)
        throw DataError(messageOf(query.lastError()));
    if (sqlite3_total_changes64(handle()) != changesBefore) {
        // A table emptied at once is not told row by row.
        if (m_written.isEmpty())
            m_written.append(WrittenRow());
        emit rowsWritten(std::exchange(m_written, {}));
    }
    return query;
}

Connection::Rows Connection::select(const QString& sql, const QVariantList& binds,
                                    const QString& tracedAs, Reading reading) {
    auto& trace = SqlTrace::instance();
    sqlite3* db = handle();
    const QString& traced = tracedAs.isEmpty() ? sql : tracedAs;
    if (!db) {
        trace.record(SqlTrace::Category::Execute, traced, -1, tr("Not connected"));
        throw DataError(tr("Not connected"));
    }
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    int result = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr);
    for (int i = 0; result == SQLITE_OK && i < binds.size(); ++i)
        result = bindValue(statement, i + 1, binds.at(i));
    Rows rows;
    if (result == SQLITE_OK) {
        const int columnCount = sqlite3_column_count(statement);
        for (int c = 0; c < columnCount; ++c) {
            rows.columns.append(QString::fromUtf8(sqlite3_column_name(statement, c)));
            rows.declaredTypes.append(QString::fromUtf8(sqlite3_column_decltype(statement, c)));
        }
        rows.values = RowStore(columnCount);
        if (reading == Reading::ColumnsOnly) {
            sqlite3_finalize(statement);
            trace.record(SqlTrace::Category::Prepare, traced, 0, QString());
            return rows;
        }
        while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
            for (int c = 0; c < columnCount; ++c) {
                // Each column call locks the connection; the cell's value,
                // read within this one thread, needs the lock only once.
                sqlite3_value* cell = sqlite3_column_value(statement, c);
                switch (sqlite3_value_type(cell)) {
                case SQLITE_INTEGER:
                    rows.values.appendInteger(sqlite3_value_int64(cell));
                    break;
                case SQLITE_FLOAT:
                    rows.values.appendReal(sqlite3_value_double(cell));
                    break;
                case SQLITE_TEXT:
                    rows.values.appendText(reinterpret_cast<const char*>(sqlite3_value_text(cell)),
                                           sqlite3_value_bytes(cell));
                    break;
                case SQLITE_BLOB:
                    rows.values.appendBlob(sqlite3_value_blob(cell), sqlite3_value_bytes(cell));
                    break;
                default:
                    rows.values.appendNull();
                }
            }
        }
    }
    const bool ok = result == SQLITE_DONE;
    const QString error = ok ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    trace.record(binds.isEmpty() ? SqlTrace::Category::Execute
                                 : SqlTrace::Category::ExecutePrepared,
                 traced, ok ? 0 : result, error);
    if (!ok)
        throw DataError(error);
    return rows;
}

QStringList Connection::resultColumns(const QString& sql) {
    sqlite3* db = handle();
    if (!db)
        throw DataError(tr("Not connected"));
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) !=
        SQLITE_OK) {
        const QString error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(statement);
        throw DataError(error);
    }
    QStringList columns;
    for (int c = 0; c < sqlite3_column_count(statement); ++c)
        columns.append(QString::fromUtf8(sqlite3_column_name(statement, c)));
    sqlite3_finalize(statement);
    return columns;
}

const QList<ColumnInfo>& Connection::tableColumns(const QString& table) {
    auto found = m_tableColumns.constFind(table);
    if (found != m_tableColumns.constEnd())
        return *found;
    QList<ColumnInfo> columns;
    QString quoted = table;
    quoted.replace(u'"', QStringLiteral("\"\""));
    QSqlQuery query = exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted));
    QList<int> keyColumns;
    QString keyDeclaration;
    while (query.next()) {
        // cid, name, type, notnull, dflt_value, pk
        const QString declared = query.value(2).toString();
        if (query.value(5).toInt() > 0) {
            keyColumns.append(int(columns.size()));
            keyDeclaration = declared;
        }
        columns.append(columnInfoFromDeclaration(query.value(1).toString(), declared, false));
    }
    // Exactly "INTEGER" makes the column the rowid itself; "INT" and the
    // like may hold NULL, and a key of several columns names several rows.
    if (keyColumns.size() == 1 &&
        keyDeclaration.trimmed().compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive) == 0)
        columns[keyColumns.first()] =
            columnInfoFromDeclaration(columns.at(keyColumns.first()).name, keyDeclaration, true);
    return *m_tableColumns.insert(table, columns);
}

QString Connection::rowidName(const QString& table) {
    const QList<ColumnInfo>& columns = tableColumns(table);
    QString quoted = table;
    quoted.replace(u'"', QStringLiteral("\"\""));
    for (const QString& candidate :
         {QStringLiteral("rowid"), QStringLiteral("_rowid_"), QStringLiteral("oid")}) {
        const bool taken = std::any_of(columns.begin(), columns.end(), [&](const ColumnInfo& c) {
            return c.name.compare(candidate, Qt::CaseInsensitive) == 0;
        });
        if (taken)
            continue;
        try {
            resultColumns(QStringLiteral("SELECT %1 FROM \"%2\"").arg(candidate, quoted));
            return candidate;
        } catch (const DataError&) {
            // A table WITHOUT ROWID has none under any name.
            return QString();
        }
    }
    return QString();
}

bool Connection::changedElsewhere() {
    const Rows version = select(QStringLiteral("PRAGMA data_version"));
    const qint64 now = version.values.isEmpty() ? 0 : version.values.value(0, 0).toLongLong();
    return std::exchange(m_dataVersion, now) != now;
}

sqlite3* Connection::handle() const {
    const QVariant handle = m_db.driver() ? m_db.driver()->handle() : QVariant();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(handle.constData());
    return nullptr;
}
