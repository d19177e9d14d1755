#include "DocumentStore.h"

#include "Connection.h"
#include "DataError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>

namespace DocumentStore {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("DocumentStore", text);
}

// The bytes come last: SQLite keeps a row's columns in declared order, so
// every column before them, the thumbnail included, is read without walking
// the bytes' overflow pages.
const char* const CreateDocumentTable = "CREATE TABLE IF NOT EXISTS document ("
                                        "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                        "horse_id INTEGER, "
                                        "title VARCHAR(120), "
                                        "doc_date DATE, "
                                        "kind_id INTEGER, "
                                        "file_name VARCHAR(255), "
                                        "byte_size INTEGER, "
                                        "link_type INTEGER DEFAULT 0, "
                                        "link_id INTEGER DEFAULT 0, "
                                        "added_at DATETIME, "
                                        "thumbnail BLOB, "
                                        "content BLOB)";
const char* const CreateKindsTable = "CREATE TABLE IF NOT EXISTS document_kind ("
                                     "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                     "name VARCHAR(40))";
const char* const CreateIndexes[] = {
    "CREATE INDEX IF NOT EXISTS document_horse ON document (horse_id)",
    "CREATE INDEX IF NOT EXISTS document_link ON document (link_type, link_id)"};
const char* const FirstKinds[] = {"Passport", "X-ray", "Invoice", "Certificate", "Other"};

bool tableExists(Connection& connection, const char* table) {
    QSqlQuery query =
        connection.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?"),
                        {QString::fromLatin1(table)});
    return query.next();
}

} // namespace

QStringList tables() {
    return {QLatin1String(Table), QLatin1String(KindsTable)};
}

void createTablesWhenMissing(Connection& connection) {
    if (tableExists(connection, Table) && tableExists(connection, KindsTable))
        return;
    connection.exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        // Kinds the user deleted stay deleted: the list is filled only when made.
        const bool newKinds = !tableExists(connection, KindsTable);
        connection.exec(QLatin1String(CreateKindsTable));
        if (newKinds) {
            for (const char* kind : FirstKinds)
                connection.exec(QStringLiteral("INSERT INTO document_kind (name) VALUES (?)"),
                                {tr(kind)});
        }
        connection.exec(QLatin1String(CreateDocumentTable));
        for (const char* index : CreateIndexes)
            connection.exec(QLatin1String(index));
        connection.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        connection.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

FileToAdd readFile(const QString& path) {
    FileToAdd file;
    const QFileInfo info(path);
    file.fileName = info.fileName();
    file.date = info.lastModified().date();
    const QString shown = QLocale().toString(MaxBytes / (1024 * 1024));
    if (info.size() > MaxBytes) {
        file.refusal = tr("%1 is %2, more than the %3 MB a document may have; it was not added.")
                           .arg(path, sizeText(info.size()), shown);
        return file;
    }
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        file.refusal =
            tr("%1 could not be read (%2); it was not added.").arg(path, source.errorString());
        return file;
    }
    file.bytes = source.readAll();
    // A file that grew since it was looked at is measured again.
    if (file.bytes.size() > MaxBytes) {
        file.refusal = tr("%1 is %2, more than the %3 MB a document may have; it was not added.")
                           .arg(path, sizeText(file.bytes.size()), shown);
        file.bytes.clear();
    } else if (file.bytes.isEmpty()) {
        file.refusal = tr("%1 is empty; it was not added.").arg(path);
    }
    return file;
}

qint64 add(Connection& connection, const NewDocument& document) {
    connection.exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        QSqlQuery insert = connection.exec(
            QStringLiteral("INSERT INTO document (horse_id, title, doc_date, kind_id, file_name, "
                           "byte_size, link_type, link_id, added_at, thumbnail, content) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {document.horseId, document.title,
             document.date.isValid() ? document.date.toString(Qt::ISODate) : QVariant(),
             document.kindId, document.fileName, qint64(document.content.size()), document.linkType,
             document.linkId,
             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
             document.thumbnail.isEmpty() ? QVariant() : QVariant(document.thumbnail),
             document.content});
        const qint64 id = insert.lastInsertId().toLongLong();
        connection.exec(QStringLiteral("COMMIT"));
        return id;
    } catch (...) {
        connection.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

QByteArray content(Connection& connection, qint64 id) {
    QSqlQuery query =
        connection.exec(QStringLiteral("SELECT content FROM document WHERE id=?"), {id});
    if (!query.next())
        throw DataError(tr("The document is no longer in the data file."));
    return query.value(0).toByteArray();
}

QString listSql(const QList<LinkedDay>& linkedDays) {
    // One join per kind of record, each a look-up by key that only the
    // documents of that kind make.
    QStringList days;
    QString joins;
    for (int i = 0; i < linkedDays.size(); ++i) {
        const LinkedDay& linked = linkedDays.at(i);
        joins += QStringLiteral(" LEFT JOIN %1 r%2 ON d.link_type=%3 AND r%2.id=d.link_id")
                     .arg(linked.table)
                     .arg(i)
                     .arg(linked.linkType);
        days.append(QStringLiteral("r%1.%2").arg(i).arg(linked.dayColumn));
    }
    const QString careDay = days.isEmpty() ? QStringLiteral("NULL")
                            : days.size() == 1
                                ? days.first()
                                : QStringLiteral("COALESCE(%1)").arg(days.join(u','));
    return QStringLiteral("SELECT d.id, d.horse_id, d.title, d.doc_date, d.kind_id, d.file_name, "
                          "d.byte_size, d.link_type, d.link_id, d.added_at, d.thumbnail, "
                          "%1 AS care_day FROM document d%2 WHERE d.horse_id=?")
        .arg(careDay, joins);
}

QString reportSql() {
    return QStringLiteral("SELECT d.title, k.name AS kind, d.doc_date, d.file_name, d.byte_size "
                          "FROM document d LEFT JOIN document_kind k ON k.id = d.kind_id "
                          "WHERE d.horse_id=? ORDER BY d.doc_date, d.id");
}

int linkedCount(Connection& connection, int linkType, qint64 linkId) {
    QSqlQuery query = connection.exec(
        QStringLiteral("SELECT COUNT(*) FROM document WHERE link_type=? AND link_id=?"),
        {linkType, linkId});
    return query.next() ? query.value(0).toInt() : 0;
}

QString sizeText(qint64 bytes) {
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace DocumentStore
