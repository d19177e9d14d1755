#pragma once

#include <QString>

class SqlDialect;

// The conditions the due list reads stored values with, as SQL over a
// column in the engine's dialect. The due list's statement and its partial
// indexes are built from the same functions: an engine uses a partial index
// only where the query's condition is the index's own, word for word.
class DueConditions {
public:
    explicit DueConditions(const SqlDialect& sql) : m_sql(sql) {}

    // The stored text without the white space around it, as values are read.
    QString trimmed(const QString& column) const;
    // The day a stored date names, "yyyy-mm-dd"; what follows a day is a time.
    QString dayOf(const QString& column) const;
    // A stored date that names a real day: 30 February names none.
    QString namesDay(const QString& column) const;
    // The day a stored date names; a plain "yyyy-mm-dd" is its own day.
    QString dayOfFast(const QString& column) const;
    // A stored boolean that reads as false: empty, no, false, or anything but
    // a whole number not 0.
    QString readsFalse(const QString& column) const;
    // What makes a calendar entry due at all: not marked done, and a day it names.
    QString openEntry(const QString& complete, const QString& dueDate) const;
    // What makes a vaccination's next date one at all: a day, after the
    // vaccination's own day when that is a day. prefix names the table ("v."
    // or none).
    QString hasNextDate(const QString& prefix) const;

private:
    const SqlDialect& m_sql;
};
