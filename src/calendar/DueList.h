#pragma once

#include "ChangeHub.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

class Connection;

// What needs doing across all horses: calendar entries not marked done up to
// the end of the period, and each horse's latest vaccination of each type
// whose next one falls due by then and has not been marked done. A next date
// that is not after the vaccination's own day is no next date: it is what a
// "Next:" left at its preset holds.
struct DueItem {
    enum class Group { Overdue, Today, NextSevenDays, Coming };
    enum class Kind { CalendarEntry, Vaccination };

    Group group = Group::Overdue;
    Kind kind = Kind::CalendarEntry;
    QDate date;
    // calendar.time as stored; empty for vaccinations.
    QString time;
    // The calendar entry's key or the vaccination's id.
    qint64 key = 0;
    // The vaccination's horse, or the horse of the care record a calendar
    // entry was made from; 0 for none.
    qint64 horseId = 0;
    QString horse;
    QString subject;
    QString contact;
};

class DueList {
public:
    static constexpr int DefaultDays = 7;
    static constexpr int MaxDays = 366;
    // The groups in the order they are shown.
    static constexpr DueItem::Group Groups[] = {DueItem::Group::Overdue, DueItem::Group::Today,
                                                DueItem::Group::NextSevenDays,
                                                DueItem::Group::Coming};

    // How many overdue items the list holds unless all are asked for: years
    // of entries nobody ticked complete would otherwise be read every time.
    // Settable so that tests can show the bound on a few entries.
    static inline int OverdueShown = 500;
    static constexpr int AllOverdue = -1;

    // Everything due up to today + days (inclusive), in groups, each group by
    // date and time of day; of the overdue items the newest overdueLimit
    // (AllOverdue for all), and in overdueTotal, when given, how many there
    // are in all. A value that is no date is left out: it cannot be placed.
    static QList<DueItem> load(Connection* connection, const QDate& today, int days,
                               int overdueLimit = AllOverdue, qsizetype* overdueTotal = nullptr);
    // How many items load lists up to today + days, counted without reading
    // them. On a large register that reads the whole calendar: a count shown
    // is kept until changedBy says it is stale.
    static qsizetype count(Connection* connection, const QDate& today, int days);
    // Whether the changes may change what the list holds: rows of the
    // tables it reads, or the day.
    static bool changedBy(const ChangeHub::Changes& changes);

    // The statement the list is read with: one row per item, as columns
    // kind (0 calendar entry, 1 vaccination), key, day ("yyyy-mm-dd"), time,
    // horse id, horse, subject or vaccination type, contact.
    static QString dueSql(Connection* connection, const QDate& last);
    // The same items as columns kind, key and day only, and the details of
    // such a selection of keys, as the first statement gives them.
    static QString keysSql(Connection* connection, const QDate& last);
    static QString detailsSql(const QString& keys);

    static QString caption(DueItem::Group group);
    // Overdue or due today: what makes the list open at start-up.
    static bool needsAttention(Connection* connection, const QDate& today);

    // Marks items done: a calendar entry with complete = "Y"; a vaccination's
    // next date in a table of the program's own (made by the schema's steps),
    // so that the care record's columns stay as the user entered them.
    static void markDone(Connection* connection, const QList<DueItem>& items);
    // The table that holds the vaccinations' next dates marked done.
    static const QString DoneVaccinationsTable;
};
