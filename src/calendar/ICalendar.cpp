/*
 * Turns calendar rows into iCalendar bytes in two steps: rows are fetched by key into plain
 * entries, then each entry is written as one event. Text values are escaped before the whole line
 * is folded, because the added backslashes count towards the line length. No state is kept between
 * calls, and the result is returned as bytes for the caller to store.
 */
#include "ICalendar.h"

#include "Connection.h"
#include "EditCalendarWin.h"
#include "Encodings.h"

#include <QCoreApplication>
#include <QHash>

namespace ICalendar {

namespace {

constexpr int MaxLineOctets = 75;
// Bounds the length of each IN list: 1201 keys take three selects, of 500, 500 and 201 keys.
constexpr int KeysPerStatement = 500;
// A DATE value has four digits for the year.
constexpr int LastYear = 9999;

QString dateValue(const QDate& day) {
    return day.toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

QList<Entry> readEntries(Connection* connection, const QList<qint64>& keys, int* undated) {
    // The select has no ORDER BY, so rows are held by key until the last loop restores the
    // caller's order.
    QHash<qint64, Entry> found;
    if (undated)
        *undated = 0;
    for (int first = 0; first < keys.size(); first += KeysPerStatement) {
        QStringList chunk;
        for (qint64 key : keys.mid(first, KeysPerStatement))
            chunk.append(QString::number(key));
        // The columns are read by position below, so this list and the row.at() indexes must
        // change together.
        const Connection::Rows rows = connection->select(
            QStringLiteral("SELECT key,due_date,time,subject,contact,notes FROM calendar "
                           "WHERE key IN (") +
            chunk.join(u',') + u')');
        for (const QVariantList& row : rows.values) {
            Entry entry;
            entry.key = row.at(0).toLongLong();
            entry.day = Encoding::readDate(row.at(1));
            entry.time = TEditCalendarForm::parseTime(row.at(2).toString());
            entry.subject = row.at(3).toString();
            entry.contact = row.at(4).toString();
            entry.notes = row.at(5).toString();
            if (entry.day.isValid())
                found.insert(entry.key, entry);
            else if (undated)
                ++*undated;
        }
    }
    QList<Entry> entries;
    // A key given twice yields its entry twice; a key with no dated row is skipped.
    for (qint64 key : keys) {
        auto entry = found.constFind(key);
        if (entry != found.constEnd())
            entries.append(*entry);
    }
    return entries;
}

QString uid(qint64 key) {
    return QStringLiteral("calendar-%1@hoofmark").arg(key);
}

QString escapeText(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' || c == u';' || c == u',') {
            escaped += u'\\';
            escaped += c;
        } else if (c == u'\r') {
            // CR LF and a lone CR are one line break, as a lone LF is.
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            // A backslash and the letter n, not a real break, which would end the content line
            // early.
            escaped += QStringLiteral("\\n");
        } else if (c == u'\n') {
            escaped += QStringLiteral("\\n");
        } else if ((c < u' ' && c != u'\t') || c == u'\x7f') {
            continue;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

QByteArray foldLine(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    QByteArray folded;
    int start = 0;
    // The first line holds 75 octets; each following one a blank and 74.
    int room = MaxLineOctets;
    // Exactly 75 octets stay unfolded; 160 ASCII characters become pieces of 75, 74 and 11. The
    // condition also keeps bytes.at(end) within the array.
    while (bytes.size() - start > room) {
        int end = start + room;
        // Step back to the first byte of a UTF-8 character.
        while (end > start && (uchar(bytes.at(end)) & 0xC0) == 0x80)
            --end;
        // The blank after CR LF marks a continuation and uses one octet of the next line, hence
        // the smaller room from here on.
        folded += bytes.mid(start, end - start) + "\r\n ";
        start = end;
        room = MaxLineOctets - 1;
    }
    folded += bytes.mid(start) + "\r\n";
    return folded;
}

QByteArray document(const QList<Entry>& entries, const QDateTime& stamp) {
    // The conversion to UTC must come first, since the quoted Z is only literal text.
    const QString stampText = stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QByteArray file;
    auto put = [&file](const QString& line) { file += foldLine(line); };
    put(QStringLiteral("BEGIN:VCALENDAR"));
    put(QStringLiteral("VERSION:2.0"));
    put(QStringLiteral("PRODID:-//Hoofmark//Hoofmark//EN"));
    put(QStringLiteral("CALSCALE:GREGORIAN"));
    put(QStringLiteral("METHOD:PUBLISH"));
    for (const Entry& entry : entries) {
        put(QStringLiteral("BEGIN:VEVENT"));
        put(QStringLiteral("UID:") + uid(entry.key));
        put(QStringLiteral("DTSTAMP:") + stampText);
        // Midnight is a valid QTime, so an entry at 00:00 is a timed event, not a whole-day one.
        if (entry.time.isValid()) {
            // A floating time: the entry's time of day wherever the calendar is.
            put(QStringLiteral("DTSTART:") + dateValue(entry.day) + u'T' +
                entry.time.toString(QStringLiteral("HHmmss")));
        } else {
            // The end date is exclusive: an entry on 31 January ends on 1 February.
            put(QStringLiteral("DTSTART;VALUE=DATE:") + dateValue(entry.day));
            // Without an end a day's event lasts that day; the day after the
            // last one a date value can hold has no end to write.
            if (const QDate next = entry.day.addDays(1); next.year() <= LastYear)
                put(QStringLiteral("DTEND;VALUE=DATE:") + dateValue(next));
        }
        put(QStringLiteral("SUMMARY:") + escapeText(entry.subject));
        // Contact and notes are joined before escaping, so the break between them is escaped too.
        // With both empty the property is omitted.
        QStringList description;
        if (!entry.contact.isEmpty())
            description.append(QCoreApplication::translate("ICalendar", "Contact: ") +
                               entry.contact);
        if (!entry.notes.isEmpty())
            description.append(entry.notes);
        if (!description.isEmpty())
            put(QStringLiteral("DESCRIPTION:") + escapeText(description.join(u'\n')));
        put(QStringLiteral("END:VEVENT"));
    }
    put(QStringLiteral("END:VCALENDAR"));
    return file;
}

} // namespace ICalendar
