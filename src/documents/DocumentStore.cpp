/*
 * Stores files as rows of the document table and reads them back, moving the bytes in pieces of
 * one megabyte. A file is first judged by lookAt, without reading its bytes; addFile then checks
 * it afresh, and store inserts a row with room for the content, lets fillContent write into it and
 * commits only when every byte arrived. The outcome travels back as a Filled value, which addFile
 * turns into an id, a refusal text or a silent stop. The remaining functions build or run the
 * queries for lists, thumbnails, reports and counts.
 */
#include "DocumentStore.h"

#include "Connection.h"
#include "DataError.h"
#include "SqlDialect.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace DocumentStore {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("DocumentStore", text);
}

bool tableExists(Connection& connection, const char* table) {
    return !connection.select(connection.dialect().tableExistsSql(), {QString::fromLatin1(table)})
                .values.isEmpty();
}

// Large enough that a file is read and stored in few calls, small enough
// that progress moves often on a large file.
constexpr qint64 Piece = 1024 * 1024;

QString tooLarge(const QString& path, qint64 size) {
    return tr("%1 is %2, more than the %3 MB a document may have; it was not added.")
        .arg(path, sizeText(size), QLocale().toString(MaxBytes / (1024 * 1024)));
}

QString unreadable(const QString& path, const QString& reason) {
    return tr("%1 could not be read (%2); it was not added.").arg(path, reason);
}

QString empty(const QString& path) {
    return tr("%1 is empty; it was not added.").arg(path);
}

QString notAFile(const QString& path) {
    return tr("%1 is a folder, a pipe or a device, not a file; it was not added.").arg(path);
}

// Opening a named pipe waits for a writer that may never come: only a
// regular file (or a missing one, refused when it fails to open) is opened.
bool mayBeOpened(const QFileInfo& info) {
    // A missing file passes here so that the later open fails and supplies the system's reason for
    // the message.
    return !info.exists() || info.isFile();
}

// The failure as told: a failed write names where it wrote, as "disk is
// full" alone leaves open which disk.
DataError toldFailure(Connection& connection, const DataError& failure) {
    const auto* statement = dynamic_cast<const StatementError*>(&failure);
    if (!statement || !statement->storageFailed())
        return failure;
    return DataError(tr("%1 (writing to %2)")
                         .arg(failure.message(), QFileInfo(connection.database()).absolutePath()));
}

// Only All leads to a commit. Stopped is the caller's own wish and gets no refusal text;
// ReadFailed and Changed each get one.
enum class Filled { All, Stopped, ReadFailed, Changed };

// Copies size bytes from source into the document's content, a piece at a
// time: the row was inserted with room for them, so no piece is copied twice.
Filled fillContent(Connection& connection, qint64 id, QIODevice& source, qint64 size,
                   const StoredSoFar& storedSoFar) {
    const std::unique_ptr<LargeValue> content =
        connection.openLargeValue(QLatin1String(Table), QStringLiteral("content"), id, true);
    // No bigger than the file when that is under one piece. A file of 2.5 MB passes through this
    // buffer three times: 1 MB, 1 MB and 0.5 MB.
    QByteArray piece(qMin(Piece, size), Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const qint64 read = source.read(piece.data(), qMin(Piece, size - done));
        if (read < 0)
            return Filled::ReadFailed;
        if (read == 0)
            return Filled::Changed; // it became shorter
        // Only the bytes really read are written, at the offset reached so far, so a short read
        // just means another turn of the loop.
        content->write(done, piece.constData(), read);
        done += read;
        // Asked after the last piece too: a false answer then still means Stopped, and the
        // complete row is rolled back.
        if (storedSoFar && !storedSoFar(done))
            return Filled::Stopped;
    }
    // Exactly size bytes are stored by now. One more byte to be had means the file grew meanwhile,
    // and the row would hold only its beginning; a failed read here counts as Changed as well.
    char beyond = 0;
    return source.read(&beyond, 1) == 0 ? Filled::All : Filled::Changed;
}

struct Stored {
    qint64 id = -1;
    Filled filled = Filled::All;
};

// The row and its bytes in one transaction; anything but all of the bytes
// rolls it back.
Stored store(Connection& connection, const NewDocument& document, QIODevice& source, qint64 size,
             const StoredSoFar& storedSoFar) {
    Transaction transaction(connection);
    Stored stored;
    try {
        // The ten question marks take the first ten values. The size is bound a second time, at
        // the end, for the room that roomForBytes reserves in the content column.
        const Connection::Result insert = connection.exec(
            QStringLiteral("INSERT INTO document (horse_id, title, doc_date, kind_id, file_name, "
                           "byte_size, link_type, link_id, added_at, thumbnail, content) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, %1)")
                .arg(connection.dialect().roomForBytes()),
            {document.horseId, document.title,
             document.date.isValid() ? document.date.toString(Qt::ISODate) : QVariant(),
             document.kindId, document.fileName, size, document.linkType, document.linkId,
             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
             document.thumbnail.isEmpty() ? QVariant() : QVariant(document.thumbnail), size});
        stored.id = insert.newKey.toLongLong();
        stored.filled = fillContent(connection, stored.id, source, size, storedSoFar);
        // The handle on the content was local to fillContent, so it is already released when the
        // transaction commits.
        if (stored.filled == Filled::All)
            transaction.commit();
    } catch (const DataError& failure) {
        throw toldFailure(connection, failure);
    }
    // The row goes away with the transaction, so its key must not reach the caller as the id of a
    // document.
    if (stored.filled != Filled::All)
        stored.id = -1;
    return stored;
}

} // namespace

QString nameTakenText(Connection& connection) {
    const Connection::Rows taken =
        connection.select(connection.dialect().otherObjectsNamedSql(2),
                          {QLatin1String(Table), QLatin1String(KindsTable)});
    // No row means neither name is in the way. When both are, the message names only the first one
    // returned.
    if (taken.values.isEmpty())
        return QString();
    return tr("The data file's \"%1\" is a %2, not a table: Hoofmark keeps no documents in this "
              "data file, and its Documents page stays empty.")
        .arg(taken.values.value(0, 0).toString(), taken.values.value(0, 1).toString());
}

bool hasTables(Connection& connection) {
    return tableExists(connection, Table) && tableExists(connection, KindsTable);
}

QStringList tables() {
    return {QLatin1String(Table), QLatin1String(KindsTable)};
}

FileToAdd lookAt(const QString& path) {
    FileToAdd file;
    const QFileInfo info(path);
    file.path = path;
    file.fileName = info.fileName();
    file.date = info.lastModified().date();
    file.size = info.size();
    QFile source(path);
    // The order of these tests matters. A pipe must be ruled out before open could wait on it, and
    // open comes before the test for emptiness because a missing file also has size 0 and should
    // be called unreadable, not empty.
    if (!mayBeOpened(info))
        file.refusal = notAFile(path);
    else if (file.size > MaxBytes)
        file.refusal = tooLarge(path, file.size);
    else if (!source.open(QIODevice::ReadOnly))
        file.refusal = unreadable(path, source.errorString());
    else if (file.size == 0)
        file.refusal = empty(path);
    return file;
}

Added addFile(Connection& connection, const NewDocument& document, const FileToAdd& file,
              const StoredSoFar& storedSoFar) {
    // Of file only the path is used here; the size and refusal that lookAt noted are not
    // consulted. The path is tested again because something else may stand there by now.
    if (!mayBeOpened(QFileInfo(file.path)))
        return {-1, notAFile(file.path)};
    // Unbuffered: the pieces are read straight into the one buffer.
    QFile source(file.path);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {-1, unreadable(file.path, source.errorString())};
    // Measured again: the file may have changed since it was looked at.
    const qint64 size = source.size();
    if (size > MaxBytes)
        return {-1, tooLarge(file.path, size)};
    if (size == 0)
        return {-1, empty(file.path)};
    const Stored stored = store(connection, document, source, size, storedSoFar);
    switch (stored.filled) {
    case Filled::All:
    case Filled::Stopped:
        // After a stop the id is -1 and the refusal is empty, which is how a caller tells it from
        // a refused file.
        return {stored.id, {}};
    case Filled::ReadFailed:
        // The source is still open and keeps the error of the read that failed in fillContent.
        return {-1, unreadable(file.path, source.errorString())};
    case Filled::Changed:
        return {-1, tr("%1 changed while it was being added; it was not added.").arg(file.path)};
    }
    return {};
}

QByteArray content(Connection& connection, qint64 id) {
    // Read a piece at a time, as it was written: the engine need not hand
    // the whole value over in one piece.
    const Connection::Rows found =
        connection.select(QStringLiteral("SELECT content IS NULL FROM document WHERE id=?"), {id});
    // Three cases are told apart: no row means the document is gone, a NULL content gives empty
    // bytes without opening it, and anything else is opened and read below.
    if (found.values.isEmpty())
        throw DataError(tr("The document is no longer in the data file."));
    if (found.values.value(0, 0).toBool())
        return QByteArray();
    const std::unique_ptr<LargeValue> stored =
        connection.openLargeValue(QLatin1String(Table), QStringLiteral("content"), id, false);
    const qint64 size = stored->size();
    QByteArray bytes(size, Qt::Uninitialized);
    // The last piece is cut to what is left: 2.5 MB is read at 0, 1 MB and 2 MB, the last time for
    // 0.5 MB. The buffer starts uninitialized, so the pieces must cover it without a gap.
    for (qint64 at = 0; at < size; at += Piece)
        stored->read(at, bytes.data() + at, qMin(Piece, size - at));
    return bytes;
}

QHash<qint64, QByteArray> thumbnails(Connection& connection, const QList<qint64>& ids) {
    QHash<qint64, QByteArray> read;
    // Without ids the list below would be "IN ()", which standard SQL does not allow.
    if (ids.isEmpty())
        return read;
    QVariantList binds;
    for (qint64 id : ids)
        binds.append(id);
    // One mark for each id, so three ids give "IN (?,?,?)" and the ids themselves stay bound
    // values.
    QStringList marks(ids.size(), QStringLiteral("?"));
    const Connection::Rows rows = connection.select(
        QStringLiteral("SELECT id, thumbnail FROM document WHERE id IN (%1)").arg(marks.join(u',')),
        binds);
    // An id whose row is gone is simply absent from the result, while a NULL thumbnail is present
    // as an empty array.
    for (const QVariantList& row : rows.values)
        read.insert(row.at(0).toLongLong(), row.at(1).toByteArray());
    return read;
}

QString listSql(const QList<LinkedDay>& linkedDays) {
    // One join per kind of record, each a look-up by key that only the
    // documents of that kind make.
    QStringList days;
    QString joins;
    for (int i = 0; i < linkedDays.size(); ++i) {
        const LinkedDay& linked = linkedDays.at(i);
        // The position in the list makes the alias, so the same table may occur twice: the first
        // entry is r0, the second r1. Testing link_type inside the join condition, not in WHERE,
        // keeps documents of other kinds and unlinked ones in the list, with NULL for the day.
        joins += QStringLiteral(" LEFT JOIN %1 r%2 ON d.link_type=%3 AND r%2.id=d.link_id")
                     .arg(linked.table)
                     .arg(i)
                     .arg(linked.linkType);
        days.append(QStringLiteral("r%1.%2").arg(i).arg(linked.dayColumn));
    }
    // With distinct link types at most one join matches a document, so COALESCE finds its only
    // day. It is used from two columns on, since some engines reject it with a single argument; no
    // columns at all still yield a care_day, as NULL.
    const QString careDay = days.isEmpty() ? QStringLiteral("NULL")
                            : days.size() == 1
                                ? days.first()
                                : QStringLiteral("COALESCE(%1)").arg(days.join(u','));
    return QStringLiteral("SELECT d.id, d.horse_id, d.title, d.doc_date, d.kind_id, d.file_name, "
                          "d.byte_size, d.link_type, d.link_id, d.added_at, "
                          "%1 AS care_day FROM document d%2 WHERE d.horse_id=?")
        .arg(careDay, joins);
}

QString reportSql() {
    // The left join keeps documents without a kind, whose kind is then NULL. The id settles the
    // order among papers of the same day.
    return QStringLiteral("SELECT d.title, k.name AS kind, d.doc_date, d.file_name, d.byte_size "
                          "FROM document d LEFT JOIN document_kind k ON k.id = d.kind_id "
                          "WHERE d.horse_id=? ORDER BY d.doc_date, d.id");
}

int linkedCount(Connection& connection, int linkType, qint64 linkId) {
    const Connection::Rows counted = connection.select(
        QStringLiteral("SELECT COUNT(*) FROM document WHERE link_type=? AND link_id=?"),
        {linkType, linkId});
    return counted.values.isEmpty() ? 0 : counted.values.value(0, 0).toInt();
}

QString sizeText(qint64 bytes) {
    // The traditional format counts 1024 to the step, as MaxBytes does, so a file exactly at the
    // limit shows as 200 MB and not as 209.7.
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace DocumentStore
