#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

class Connection;

// Calendar entries as an iCalendar file (RFC 5545) that phone and desktop
// calendars import: one event per entry, on its day, at its time of day
// when it has one and for the whole day otherwise.
namespace ICalendar {

struct Entry {
    qint64 key = 0;
    QDate day;
    // Invalid for an entry without a readable time of day.
    QTime time;
    QString subject;
    QString contact;
    QString notes;
};

// The entries with these keys, in the order of the keys; keys of entries
// that are gone, or whose day is no date, are left out, and the latter are
// counted in undated when it is given.
QList<Entry> readEntries(Connection* connection, const QList<qint64>& keys, int* undated = nullptr);

// The whole file; stamp is the moment of the export.
QByteArray document(const QList<Entry>& entries, const QDateTime& stamp);

// The same entry always gets the same identifier, so a second import
// updates the events of the first instead of doubling them.
QString uid(qint64 key);
// TEXT value escaping: backslash, semicolon, comma and line breaks; other
// control characters, which a TEXT value may not hold, are left out.
QString escapeText(const QString& text);
// One content line, folded after at most 75 octets, never inside a UTF-8
// character, each piece ended by CR LF.
QByteArray foldLine(const QString& line);

} // namespace ICalendar
