/*
 * Turns database tables or a loaded RecordSet into CSV text in UTF-8 with CRLF line ends, led by a
 * byte order mark and one line of column names. Each value goes through valueText(), which settles
 * what the cell says, and then through line() and field(), which add the quoting; Blob columns are
 * left out. writeTable() streams a table into a file in steps and can be stopped, while
 * recordSet() builds the whole text in memory. tableNames() and rowCount() tell what there is to
 * export.
 */
#include "CsvExport.h"

#include "Connection.h"
#include "RecordSet.h"
#include "SchemaSteps.h"
#include "SqlDialect.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

namespace Csv {

namespace {

const QByteArray ByteOrderMark("\xEF\xBB\xBF");
// Rows gathered between two writes, each of which is followed by a progress call.
constexpr int ProgressStep = 500;

// Quotes are doubled and the whole field is enclosed: a"b becomes "a""b", while plain ab is
// returned unchanged.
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

// A spreadsheet runs a cell that starts with one of these as a formula.
bool startsLikeFormula(const QString& text) {
    static const QString leaders = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && leaders.contains(text.front());
}

bool isNumber(const QString& text) {
    // Digits are needed on both sides of a point, so "+7" and "-5.00" match but "-.5" and "-1+2"
    // do not.
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9]+(\\.[0-9]+)?$"));
    return number.match(text).hasMatch();
}

// The register's tables, as step 1 of the schema makes them; a table of any other name in the
// file is none of ours and is not exported.
const QSet<QString>& schemaTables() {
    // Scanned once, on first use, from the schema's own SQL, so the list of names follows that SQL
    // without a second copy here.
    static const QSet<QString> names = [] {
        QSet<QString> found;
        static const QRegularExpression create(QStringLiteral("CREATE TABLE\\s+(\\w+)"),
                                               QRegularExpression::CaseInsensitiveOption);
        for (const QRegularExpressionMatch& match : create.globalMatch(SchemaSteps::registerSql()))
            found.insert(match.captured(1));
        return found;
    }();
    return names;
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
    if (value.isNull())
        return QString();
    // A double's text is locale-free: always a '.' point.
    QString text = value.toString();
    // Done before the formula test, which looks at the first character only: a leading NUL would
    // otherwise hide an "=" behind it.
    text.remove(QChar(u'\0'));
    // Text that a spreadsheet would run as a formula is written as text, the
    // way spreadsheets themselves mark it; an amount such as "-5.00" stays a number.
    if (startsLikeFormula(text) && !isNumber(text))
        text.prepend(u'\'');
    return text;
}

// Characters other than letters, digits and underscores become '_', path separators included:
// "a/b" gives "a_b.csv", and an empty name gives "table.csv".
QString fileName(const QString& table) {
    QString name;
    for (const QChar c : table)
        name += (c.isLetterOrNumber() || c == u'_') ? c : QChar(u'_');
    return (name.isEmpty() ? QStringLiteral("table") : name) + QStringLiteral(".csv");
}

QStringList tableNames(Connection* connection, const QStringList& addedTables) {
    QStringList names;
    for (const QVariantList& row :
         connection->select(connection->dialect().tableNamesSql()).values) {
        const QString name = row.at(0).toString();
        if (schemaTables().contains(name) || addedTables.contains(name))
            names.append(name);
    }
    return names;
}

qint64 rowCount(Connection* connection, const QString& table) {
    const Connection::Rows counted =
        connection->select(QStringLiteral("SELECT COUNT(*) FROM ") + quotedIdentifier(table));
    return counted.values.isEmpty() ? 0 : counted.values.value(0, 0).toLongLong();
}

bool writeTable(Connection* connection, const QString& table, const QString& path,
                const std::function<bool(qint64)>& progress, QString* error) {
    QStringList names;
    QStringList selected;
    for (const ColumnInfo& column : connection->tableColumns(table)) {
        if (column.type == ColumnType::Blob)
            continue;
        // names and selected grow together, so each heading stays over its own column.
        names.append(valueText(column.name));
        selected.append(quotedIdentifier(column.name));
    }
    QSaveFile file(path);
    auto fail = [&](const QString& reason) {
        // QSaveFile writes to a temporary file, so cancelling leaves whatever already stood at
        // path untouched.
        file.cancelWriting();
        *error = reason;
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    QByteArray chunk = ByteOrderMark + line(names);
    if (!names.isEmpty()) {
        qint64 rows = 0;
        QStringList values;
        QString failure;
        bool stopped = false;
        connection->selectInBatches(QStringLiteral("SELECT ") + selected.join(u',') +
                                        QStringLiteral(" FROM ") + quotedIdentifier(table),
                                    {}, [&](RowStore& batch) {
                                        for (const QVariantList& row : batch) {
                                            values.clear();
                                            for (const QVariant& value : row)
                                                values.append(valueText(value));
                                            chunk += line(values);
                                            // rows counts across batches. With 1,200 rows, chunks
                                            // go out at 500 and 1,000, the first with the heading
                                            // line in it, and the last 200 rows wait for the final
                                            // write.
                                            if (++rows % ProgressStep == 0) {
                                                if (file.write(chunk) != chunk.size()) {
                                                    failure = file.errorString();
                                                    return false;
                                                }
                                                chunk.clear();
                                                if (progress && !progress(rows)) {
                                                    stopped = true;
                                                    return false;
                                                }
                                            }
                                        }
                                        return true;
                                    });
        // After a stop, failure is still empty, so the caller gets false with an empty error; a
        // failed write gives false with the file's message.
        if (!failure.isEmpty() || stopped)
            return fail(failure);
    }
    // The new file takes its place at path only when commit() succeeds; a table without rows still
    // gets its heading line.
    if (file.write(chunk) != chunk.size() || !file.commit())
        return fail(file.errorString());
    return true;
}

QByteArray recordSet(const RecordSet* records) {
    // Keeps the indexes of the columns written, so the value loop skips the same Blob columns as
    // the headings do.
    QList<int> columns;
    QStringList names;
    for (int c = 0; c < records->columnCount(); ++c) {
        if (records->column(c).type == ColumnType::Blob)
            continue;
        columns.append(c);
        names.append(valueText(records->column(c).name));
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
