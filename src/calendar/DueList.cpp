#include "DueList.h"

#include "CareKinds.h"
#include "Connection.h"
#include "EditCalendarWin.h"
#include "Encodings.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

QString dayLiteral(const QDate& day) {
    return u'\'' + Encoding::dateText(day) + u'\'';
}

DueItem::Group groupOf(const QDate& date, const QDate& today) {
    if (date < today)
        return DueItem::Group::Overdue;
    if (date == today)
        return DueItem::Group::Today;
    return date <= today.addDays(DueList::DefaultDays) ? DueItem::Group::NextSevenDays
                                                       : DueItem::Group::Coming;
}

// The horse of the care record a calendar entry was made from, read from
// the table its link type names. An entry whose record is gone, or that
// has no link, keeps the horse it names itself, if any.
QString entryHorseSql() {
    QString sql = QStringLiteral("COALESCE(CASE c.link_type");
    for (const CareKind& kind : careKinds()) {
        if (kind.calendar)
            sql += QStringLiteral(" WHEN %1 THEN (SELECT horse_id FROM %2 WHERE id=c.link_id)")
                       .arg(kind.page)
                       .arg(QLatin1String(kind.table));
    }
    return sql + QStringLiteral(" END,c.horse_id)");
}

// A vaccination's next date marked done: its id and the day as "yyyy-mm-dd".
using DoneMark = QPair<qint64, QString>;

QSet<DoneMark> doneVaccinations(Connection* connection) {
    QSet<DoneMark> done;
    // Until something is marked done the table does not exist: the list is
    // read without writing to the file.
    if (connection
            ->select(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=?"),
                     {DueList::DoneVaccinationsTable})
            .values.isEmpty())
        return done;
    const Connection::Rows rows =
        connection->select(QStringLiteral("SELECT vaccination_id,next_due FROM %1")
                               .arg(DueList::DoneVaccinationsTable));
    for (const QVariantList& row : rows.values)
        done.insert({row.at(0).toLongLong(), row.at(1).toString()});
    return done;
}

} // namespace

const QString DueList::DoneVaccinationsTable = QStringLiteral("vaccination_done");

QString DueList::calendarSql(const QDate& last) {
    // Entries plainly marked done are left out here, so that years of done
    // entries are never read; the rest are read as booleans are.
    return QStringLiteral("SELECT c.key,c.subject,c.due_date,c.time,c.contact,c.complete,"
                          "h.id_horse,h.stable_name FROM calendar c "
                          "LEFT JOIN horse_info h ON h.id_horse=%1 "
                          "WHERE c.due_date<=%2 AND (c.complete IS NULL OR "
                          "upper(c.complete) NOT IN ('Y','YES','T','TRUE','1'))")
        .arg(entryHorseSql(), dayLiteral(last));
}

QString DueList::vaccinationSql(const QDate& last) {
    // The latest vaccination of each type for each horse: a later one of the
    // same type supersedes it, and on the same day the later row does.
    // Horses that were deleted are shown nowhere, so neither are their
    // vaccinations.
    return QStringLiteral(
               "SELECT v.id,v.horse_id,h.stable_name,t.name,v.next_due,v.vet_name,v.date "
               "FROM (SELECT id,horse_id,type_id,date,next_due,vet_name,row_number() OVER "
               "(PARTITION BY horse_id,type_id ORDER BY date DESC,id DESC) AS newest "
               "FROM vaccination) v "
               "JOIN horse_info h ON h.id_horse=v.horse_id "
               "LEFT JOIN vaccination_type t ON t.id=v.type_id "
               "WHERE v.newest=1 AND v.next_due<=%1")
        .arg(dayLiteral(last));
}

QList<DueItem> DueList::load(Connection* connection, const QDate& today, int days) {
    const QDate last = today.addDays(std::clamp(days, 0, MaxDays));
    QList<DueItem> items;
    struct Sortable {
        DueItem item;
        QTime time;
    };
    QList<Sortable> sorted;

    // Times of day repeat a lot; each distinct text is read once.
    QHash<QString, QTime> times;
    auto timeOfDay = [&times](const QString& text) {
        auto found = times.constFind(text);
        if (found == times.constEnd())
            found = times.insert(text, TEditCalendarForm::parseTime(text));
        return *found;
    };

    const Connection::Rows entries = connection->select(calendarSql(last));
    sorted.reserve(entries.values.size());
    for (const QVariantList& row : entries.values) {
        const QDate date = Encoding::readDate(row.at(2));
        if (!date.isValid() || Encoding::readBool(row.at(5)))
            continue;
        DueItem item;
        item.kind = DueItem::Kind::CalendarEntry;
        item.key = row.at(0).toLongLong();
        item.subject = row.at(1).toString();
        item.date = date;
        item.time = row.at(3).toString();
        item.contact = row.at(4).toString();
        item.horseId = row.at(6).toLongLong();
        item.horse = row.at(7).toString();
        item.group = groupOf(date, today);
        const QTime time = timeOfDay(item.time);
        sorted.append({std::move(item), time});
    }

    const Connection::Rows vaccinations = connection->select(vaccinationSql(last));
    const QSet<DoneMark> done = doneVaccinations(connection);
    for (const QVariantList& row : vaccinations.values) {
        const QDate date = Encoding::readDate(row.at(4));
        if (!date.isValid())
            continue;
        const QDate given = Encoding::readDate(row.at(6));
        if (given.isValid() && date <= given)
            continue;
        if (done.contains({row.at(0).toLongLong(), Encoding::dateText(date)}))
            continue;
        DueItem item;
        item.kind = DueItem::Kind::Vaccination;
        item.key = row.at(0).toLongLong();
        item.horseId = row.at(1).toLongLong();
        item.horse = row.at(2).toString();
        item.subject = QStringLiteral("Vaccination: ") + row.at(3).toString().left(40);
        item.date = date;
        item.contact = row.at(5).toString();
        item.group = groupOf(date, today);
        sorted.append({std::move(item), QTime()});
    }

    // By day; on one day entries without a time of day first, then by time.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Sortable& a, const Sortable& b) {
        if (a.item.date != b.item.date)
            return a.item.date < b.item.date;
        if (a.time.isValid() != b.time.isValid())
            return !a.time.isValid();
        return a.time < b.time;
    });
    items.reserve(sorted.size());
    for (Sortable& s : sorted)
        items.append(std::move(s.item));
    return items;
}

QString DueList::caption(DueItem::Group group) {
    switch (group) {
    case DueItem::Group::Overdue:
        return QStringLiteral("Overdue");
    case DueItem::Group::Today:
        return QStringLiteral("Today");
    case DueItem::Group::NextSevenDays:
        return QStringLiteral("Next 7 days");
    case DueItem::Group::Coming:
        break;
    }
    return QStringLiteral("Coming");
}

bool DueList::needsAttention(const QList<DueItem>& items) {
    return std::any_of(items.begin(), items.end(), [](const DueItem& item) {
        return item.group == DueItem::Group::Overdue || item.group == DueItem::Group::Today;
    });
}

void DueList::markDone(Connection* connection, const QList<DueItem>& items) {
    bool tableReady = false;
    for (const DueItem& item : items) {
        if (item.kind == DueItem::Kind::CalendarEntry) {
            connection->exec(QStringLiteral("UPDATE calendar SET complete=? WHERE key=?"),
                             {Encoding::boolText(true), item.key});
            continue;
        }
        if (!tableReady) {
            connection->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 ("
                                            "vaccination_id INTEGER NOT NULL, "
                                            "next_due DATE NOT NULL, "
                                            "PRIMARY KEY (vaccination_id, next_due))")
                                 .arg(DoneVaccinationsTable));
            tableReady = true;
        }
        connection->exec(
            QStringLiteral("INSERT OR IGNORE INTO %1 (vaccination_id,next_due) VALUES (?,?)")
                .arg(DoneVaccinationsTable),
            {item.key, Encoding::dateText(item.date)});
    }
}
