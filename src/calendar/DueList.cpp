#include "DueList.h"

#include "CareKinds.h"
#include "Connection.h"
#include "DueConditions.h"
#include "EditCalendarWin.h"
#include "Encodings.h"
#include "SqlDialect.h"

#include <QCoreApplication>
#include <QHash>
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

bool hasDoneVaccinations(Connection* connection) {
    // Until something is marked done the table does not exist: reading the
    // list does not make it.
    return !connection
                ->select(connection->dialect().tableExistsSql(), {DueList::DoneVaccinationsTable})
                .values.isEmpty();
}

// The columns of an item in the list's statement.
constexpr int ItemColumns = 8;

qsizetype countOf(Connection* connection, const QString& sql) {
    const Connection::Rows rows = connection->select(sql);
    return rows.values.isEmpty() ? 0 : rows.values.value(0, 0).toLongLong();
}

DueItem itemOf(const QVariantList& row, const QDate& today) {
    DueItem item;
    const bool vaccination = row.at(0).toInt() == 1;
    item.kind = vaccination ? DueItem::Kind::Vaccination : DueItem::Kind::CalendarEntry;
    item.key = row.at(1).toLongLong();
    item.date = Encoding::readDate(row.at(2));
    item.time = row.at(3).toString();
    item.horseId = row.at(4).toLongLong();
    item.horse = row.at(5).toString();
    item.subject = vaccination ? QCoreApplication::translate("DueList", "Vaccination: ") +
                                     row.at(6).toString().left(40)
                               : row.at(6).toString();
    item.contact = row.at(7).toString();
    item.group = groupOf(item.date, today);
    return item;
}

} // namespace

const QString DueList::DoneVaccinationsTable = QStringLiteral("vaccination_done");

QString DueList::dueSql(Connection* connection, const QDate& last) {
    return detailsSql(keysSql(connection, last));
}

QString DueList::detailsSql(const QString& keys) {
    // Looked up by key, so that only the items a list shows pay for their horse.
    return QStringLiteral("SELECT k.kind,k.key,k.day,c.time,COALESCE(hc.id_horse,hv.id_horse),"
                          "COALESCE(hc.stable_name,hv.stable_name),COALESCE(c.subject,t.name),"
                          "COALESCE(c.contact,v.vet_name) FROM (%1) k "
                          "LEFT JOIN calendar c ON k.kind=0 AND c.key=k.key "
                          "LEFT JOIN horse_info hc ON hc.id_horse=%2 "
                          "LEFT JOIN vaccination v ON k.kind=1 AND v.id=k.key "
                          "LEFT JOIN horse_info hv ON hv.id_horse=v.horse_id "
                          "LEFT JOIN vaccination_type t ON t.id=v.type_id")
        .arg(keys, entryHorseSql());
}

QString DueList::keysSql(Connection* connection, const QDate& last) {
    // Entries marked done are left out here, so that years of done entries
    // are never read. Of vaccinations, the latest of each type for each
    // horse: a later one of the same type supersedes it, and on the same day
    // the later row does. Horses that were deleted are shown nowhere, so
    // neither are their vaccinations.
    const SqlDialect& sql = connection->dialect();
    const DueConditions due(sql);
    const QString doneMark =
        hasDoneVaccinations(connection)
            ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 d WHERE d.vaccination_id=v.id "
                             "AND d.next_due=%2)")
                  .arg(DoneVaccinationsTable, due.dayOfFast(QStringLiteral("v.next_due")))
            : QString();
    const QString entryDay = due.dayOfFast(QStringLiteral("c.due_date"));
    const QString nextDay = due.dayOfFast(QStringLiteral("v.next_due"));
    const QString lastDay = dayLiteral(last);
    const QString entries =
        QStringLiteral("SELECT 0 AS kind,c.key,%1 AS day FROM calendar c ").arg(entryDay);
    const QString vaccinations = QStringLiteral("SELECT 1,v.id,%1 ").arg(nextDay);
    return entries +
           QStringLiteral("WHERE %1 AND %2<=%3 UNION ALL ")
               .arg(due.openEntry(QStringLiteral("c.complete"), QStringLiteral("c.due_date")),
                    entryDay, lastDay) +
           vaccinations +
           QStringLiteral(
               // Each horse's types that have a next date in any row, and of each
               // the newest row, looked up newest first.
               "FROM (SELECT DISTINCT horse_id,type_id FROM vaccination WHERE %1) g "
               "JOIN vaccination v ON v.id=(SELECT w.id FROM vaccination w "
               "WHERE %5 AND %6 "
               "ORDER BY w.date DESC,w.id DESC LIMIT 1) "
               "JOIN horse_info h ON h.id_horse=v.horse_id "
               "WHERE %2 AND %3<=%4")
               .arg(due.hasNextDate(QString()), due.hasNextDate(QStringLiteral("v.")), nextDay,
                    lastDay, sql.sameAs(QStringLiteral("w.horse_id"), QStringLiteral("g.horse_id")),
                    sql.sameAs(QStringLiteral("w.type_id"), QStringLiteral("g.type_id"))) +
           doneMark;
}

QList<DueItem> DueList::load(Connection* connection, const QDate& today, int days, int overdueLimit,
                             qsizetype* overdueTotal) {
    const QDate last = today.addDays(std::clamp(days, 0, MaxDays));
    const QString todayText = dayLiteral(today);
    // The items are chosen once into a table of keys that every part of the
    // list reads, rather than reading the calendar once per part. The newest
    // overdue items first, so that a bound keeps the newest.
    QString overdueKeys =
        QStringLiteral("SELECT * FROM due WHERE day<%1 ORDER BY day DESC,key DESC").arg(todayText);
    if (overdueLimit != AllOverdue)
        overdueKeys += QStringLiteral(" LIMIT %1").arg(std::max(overdueLimit, 0));
    const QString listed =
        QStringLiteral("SELECT * FROM (%1) UNION ALL SELECT * FROM due WHERE day>=%2")
            .arg(overdueKeys, todayText);
    // The count comes in a row of its own joined to the items, so that it
    // arrives when no item is listed too.
    const Connection::Rows rows =
        connection->select(QStringLiteral("WITH due AS MATERIALIZED (%1) SELECT d.*,n.overdue FROM "
                                          "(SELECT count(*) AS overdue FROM due WHERE day<%2) n "
                                          "LEFT JOIN (%3) d ON 1")
                               .arg(keysSql(connection, last), todayText, detailsSql(listed)));
    if (overdueTotal)
        *overdueTotal = rows.values.isEmpty() ? 0 : rows.values.value(0, ItemColumns).toLongLong();

    struct Sortable {
        DueItem item;
        QTime time;
    };
    QList<Sortable> sorted;
    sorted.reserve(rows.values.size());
    // Times of day repeat a lot; each distinct text is read once.
    QHash<QString, QTime> times;
    auto timeOfDay = [&times](const QString& text) {
        auto found = times.constFind(text);
        if (found == times.constEnd())
            found = times.insert(text, TEditCalendarForm::parseTime(text));
        return *found;
    };
    for (const QVariantList& row : rows.values) {
        if (row.at(0).isNull())
            continue; // the count's row when nothing is listed
        DueItem item = itemOf(row, today);
        const QTime time =
            item.kind == DueItem::Kind::CalendarEntry ? timeOfDay(item.time) : QTime();
        sorted.append({std::move(item), time});
    }

    // By day; on one day entries without a time of day first, then by time.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Sortable& a, const Sortable& b) {
        if (a.item.date != b.item.date)
            return a.item.date < b.item.date;
        if (a.time.isValid() != b.time.isValid())
            return !a.time.isValid();
        return a.time < b.time;
    });
    QList<DueItem> items;
    items.reserve(sorted.size());
    for (Sortable& s : sorted)
        items.append(std::move(s.item));
    return items;
}

qsizetype DueList::count(Connection* connection, const QDate& today, int days) {
    const QDate last = today.addDays(std::clamp(days, 0, MaxDays));
    return countOf(connection,
                   QStringLiteral("SELECT count(*) FROM (%1)").arg(keysSql(connection, last)));
}

bool DueList::changedBy(const ChangeHub::Changes& changes) {
    QStringList read{QStringLiteral("calendar"), QStringLiteral("vaccination"),
                     QStringLiteral("vaccination_type"), QStringLiteral("horse_info"),
                     DoneVaccinationsTable};
    // An entry's horse is read through the care record it was made from.
    for (const CareKind& kind : careKinds()) {
        if (kind.calendar)
            read.append(QLatin1String(kind.table));
    }
    return changes.dayChanged() || changes.touchesAny(read);
}

QString DueList::caption(DueItem::Group group) {
    switch (group) {
    case DueItem::Group::Overdue:
        return QCoreApplication::translate("DueList", "Overdue");
    case DueItem::Group::Today:
        return QCoreApplication::translate("DueList", "Today");
    case DueItem::Group::NextSevenDays:
        return QCoreApplication::translate("DueList", "Next 7 days");
    case DueItem::Group::Coming:
        break;
    }
    return QCoreApplication::translate("DueList", "Coming");
}

bool DueList::needsAttention(Connection* connection, const QDate& today) {
    // Stops at the first item found, where a count would read them all.
    return countOf(connection,
                   QStringLiteral("SELECT EXISTS (%1)").arg(keysSql(connection, today))) > 0;
}

void DueList::markDone(Connection* connection, const QList<DueItem>& items) {
    for (const DueItem& item : items) {
        if (item.kind == DueItem::Kind::CalendarEntry) {
            connection->exec(QStringLiteral("UPDATE calendar SET complete=? WHERE key=?"),
                             {Encoding::boolText(true), item.key});
            continue;
        }
        connection->exec(connection->dialect().insertIgnoringTaken(
                             DoneVaccinationsTable,
                             {QStringLiteral("vaccination_id"), QStringLiteral("next_due")}),
                         {item.key, Encoding::dateText(item.date)});
    }
}
