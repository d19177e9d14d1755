#include "CsvExport.h"

#include "Connection.h"
#include "RecordSet.h"

#include <QSaveFile>
#include <QSqlQuery>

namespace Csv {

namespace {

const QByteArray ByteOrderMark("\xEF\xBB\xBF");
constexpr int ProgressStep = 500;

QString field(const QString& text) {
    static const QString special = QStringLiteral(",\"\r\n");
    bool quote = false;
    for (const QChar c : text)
        quote = quote || special.contains(c);
    if (!quote)
        return text;
    QString doubled = text;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

QString quotedName(const QString& name) {
    QString escaped = name;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

} // namespace

QByteArray line(const QStringList& fields) {
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& f : fields)
        quoted.append(field(f));
    return quoted.join(u',').toUtf8() + "\r\n";
}

QString valueText(const QVariant& value) {
    // A double's text is locale-free: always a '.' point.
    return value.isNull() ? QString() : value.toString();
}

QStringList tableNames(Connection* connection) {
    QStringList names;
    QSqlQuery query = connection->exec(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
        "ORDER BY name"));
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

qint64 rowCount(Connection* connection, const QString& table) {
    QSqlQuery query = connection->exec(QStringLiteral("SELECT COUNT(*) FROM ") + quotedName(table));
    return query.next() ? query.value(0).toLongLong() : 0;
}

bool writeTable(Connection* connection, const QString& table, const QString& path,
                const std::function<bool(qint64)>& progress, QString* error) {
    QStringList names;
    QStringList selected;
    for (const ColumnInfo& column : connection->tableColumns(table)) {
        if (column.type == ColumnType::Blob)
            continue;
        names.append(column.name);
        selected.append(quotedName(column.name));
    }
    QSaveFile file(path);
    auto fail = [&](const QString& reason) {
        file.cancelWriting();
        *error = reason;
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    QByteArray chunk = ByteOrderMark + line(names);
    if (!names.isEmpty()) {
        QSqlQuery query = connection->exec(QStringLiteral("SELECT ") + selected.join(u',') +
                                           QStringLiteral(" FROM ") + quotedName(table));
        qint64 rows = 0;
        QStringList values;
        while (query.next()) {
            values.clear();
            for (int c = 0; c < names.size(); ++c)
                values.append(valueText(query.value(c)));
            chunk += line(values);
            if (++rows % ProgressStep == 0) {
                if (file.write(chunk) != chunk.size())
                    return fail(file.errorString());
                chunk.clear();
                if (progress && !progress(rows))
                    return fail(QString());
            }
        }
    }
    if (file.write(chunk) != chunk.size() || !file.commit())
        return fail(file.errorString());
    return true;
}

QByteArray recordSet(const RecordSet* records) {
    QList<int> columns;
    QStringList names;
    for (int c = 0; c < records->columnCount(); ++c) {
        if (records->column(c).type == ColumnType::Blob)
            continue;
        columns.append(c);
        names.append(records->column(c).name);
    }
    QByteArray bytes = ByteOrderMark + line(names);
    QStringList values;
    for (int row = 0; row < records->rowCount(); ++row) {
        values.clear();
        for (int c : columns)
            values.append(valueText(records->value(row, c)));
        bytes += line(values);
    }
    return bytes;
}

} // namespace Csv
