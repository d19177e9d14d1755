#pragma once

#include <QString>
#include <QStringList>

class Connection;
class QTranslator;

// Every table and index the program owns in a data file, made by numbered
// steps run in order: step 1 lays out the register's tables as schema.sql
// states them, each later step adds what a later version of the program keeps
// beside them. A data file records the last step it has had in
// PRAGMA user_version; 0 is a file from before the steps or from another
// program. Opening a file runs the steps after the one it records, all in one
// transaction, so that a failure leaves the file as it was.
//
// A step may meet what an earlier version of the program made without
// recording it ("when missing"): it makes only what is missing, fills a table
// with its first rows only when it made the table, and remakes an index whose
// statement differs from its own.
namespace SchemaSteps {

// What steps write into the tables they make, in the register's language.
struct Words {
    QStringList documentKinds;
};
// In the program's language.
Words words();
// In the language of a translation; in English where it has none.
Words words(const QTranslator& language);

// The number of the last step: what a file this program brought up to date
// records.
int latest();
// The step a data file records. Throws DataError.
int reached(Connection& connection);
// Runs the steps after the one the file records, in one transaction, and
// records the last; a file at the last step or beyond is left alone. Throws
// DataError, the file then left as it was.
void upgrade(Connection& connection, const Words& words);

// The statements of step 1, the register's tables and their indexes.
QString registerSql();

// How a data file was found before the program opened it.
enum class Layout {
    // It had every step.
    Latest,
    // The steps it lacked were run.
    BroughtUpToDate,
    // A newer program laid it out: it was not written to.
    Newer,
    // It lacks steps but takes no change (read-only): read as it is.
    Behind,
    // Running the steps it lacked failed: it is as it was.
    NotBroughtUpToDate,
    // It did not open: the program's own open tells why.
    Unopened
};
struct Found {
    Layout layout = Layout::Latest;
    // Why the steps failed, for NotBroughtUpToDate.
    QString failure;
};
// Brings the data file up to date on connections of its own, before the
// program opens it.
Found bringUpToDate(const QString& dataFile, const Words& words);

} // namespace SchemaSteps
