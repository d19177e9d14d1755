#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class Connection;
class RecordSet;

// Records as CSV (RFC 4180): UTF-8 with a byte order mark, so spreadsheets
// read it as UTF-8; a header row; fields quoted when they hold a comma, a
// quote or a line break; lines ended by CR LF. Values are written as stored:
// dates as "yyyy-mm-dd", money with a '.' point. Pictures are left out. Text
// a spreadsheet would take for a formula is marked as text with a leading
// apostrophe; NUL characters are left out.
namespace Csv {

QByteArray line(const QStringList& fields);
QString valueText(const QVariant& value);
// The file a table is written to: its name, cleaned so that it stays in the
// folder it is written to, and ".csv".
QString fileName(const QString& table);

// The program's tables in the data file, by name: those of its schema and
// the additions it makes itself (addedTables); others are left alone.
QStringList tableNames(Connection* connection, const QStringList& addedTables);
qint64 rowCount(Connection* connection, const QString& table);

// Writes a whole table, reading it row by row. progress is told the rows
// written so far every few hundred rows; when it answers false the writing
// stops and nothing is left at path. False on failure, with the reason in
// error (empty when stopped).
bool writeTable(Connection* connection, const QString& table, const QString& path,
                const std::function<bool(qint64)>& progress, QString* error);

// The rows a record set holds, every column but pictures, lookups included.
QByteArray recordSet(const RecordSet* records);

} // namespace Csv
