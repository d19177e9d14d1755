#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class Connection;

// A horse's papers (passport pages, X-rays, invoices, certificates) kept in
// the data file itself, so that a backup carries them. They live in tables of
// their own beside the register's, laid out by the schema's steps
// (SchemaSteps); the register's own tables stay as they are, so the file still
// reads in any program that knows only those.
//
// A document's bytes are large and seldom wanted: lists read every column but
// them, and they are read only to open or save the one document.
namespace DocumentStore {

inline constexpr const char* Table = "document";
inline constexpr const char* KindsTable = "document_kind";
// Larger files are refused: a data file is copied whole by every backup.
inline constexpr qint64 MaxBytes = 200LL * 1024 * 1024;

// The tables this store adds to a data file.
QStringList tables();

// What to tell when the data file holds one of the documents' table names
// as something other than a table (a view, say), which no document can be
// kept in; empty when there is none.
QString nameTakenText(Connection& connection);
// Whether the data file holds both tables: a file the steps could not bring
// up to date (read-only, or from a newer program) may lack them.
bool hasTables(Connection& connection);

// A file looked at for adding, or why it is refused.
struct FileToAdd {
    QString path;
    QString fileName;
    // The file's last change, the day the paper is dated by default.
    QDate date;
    qint64 size = 0;
    // Empty when the file may be added.
    QString refusal;
};
// Refuses a folder, a pipe or a device (unopened), a file over MaxBytes, an
// empty one and one that cannot be read, each with a message naming it.
// Reads none of its bytes.
FileToAdd lookAt(const QString& path);

struct NewDocument {
    qint64 horseId = -1;
    QString title;
    QDate date;
    QVariant kindId;
    QString fileName;
    QByteArray thumbnail;
    // The care record it belongs to: its page number and id; 0 for none.
    int linkType = 0;
    qint64 linkId = 0;
};
// Told how many of a file's bytes are stored so far; returns false to stop.
using StoredSoFar = std::function<bool(qint64 stored)>;
// What became of a file given to addFile.
struct Added {
    // -1 when nothing was added.
    qint64 id = -1;
    // Why the file was not added (it became unreadable, empty, too large or
    // no regular file, or changed while it was read); empty when it was, or
    // when stopped.
    QString refusal;
};
// Adds the file's bytes as the document's, reading and storing them a piece
// at a time, so that a large file never sits whole in memory and storedSoFar
// can show progress and stop. One transaction: a failure, a refusal or a stop
// leaves nothing of the document behind. Throws DataError.
Added addFile(Connection& connection, const NewDocument& document, const FileToAdd& file,
              const StoredSoFar& storedSoFar = {});

// The bytes as they were added. Throws DataError when the document is gone.
QByteArray content(Connection& connection, qint64 id);

// The stored thumbnails of the documents ids, by id; empty for a document
// without one. Throws DataError.
QHash<qint64, QByteArray> thumbnails(Connection& connection, const QList<qint64>& ids);

// Where the day of a record a document is linked to is read: the record's
// table and date column, by the link's type.
struct LinkedDay {
    int linkType;
    QString table;
    QString dayColumn;
};

// The statement listing a horse's documents ('?' the horse): every column
// but the bytes and the thumbnail (read by thumbnails() for the rows shown),
// and as "care_day" the day of the record each is linked to.
QString listSql(const QList<LinkedDay>& linkedDays);

// The statement a report lists a horse's documents with ('?' the horse):
// title, kind (its name), doc_date, file_name and byte_size, by date.
QString reportSql();

// How many documents belong to a care record.
int linkedCount(Connection& connection, int linkType, qint64 linkId);

// "2.4 MB", "180 KB", "12 bytes".
QString sizeText(qint64 bytes);

} // namespace DocumentStore
