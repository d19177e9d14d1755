#include "DueConditions.h"

#include "SqlDialect.h"

QString DueConditions::trimmed(const QString& column) const {
    return m_sql.trimmedOfSpace(column);
}

QString DueConditions::dayOf(const QString& column) const {
    return QStringLiteral("substr(%1,1,10)").arg(trimmed(column));
}

// A plain "yyyy-mm-dd", as nearly every value is, is checked without trimming.
QString DueConditions::namesDay(const QString& column) const {
    const QString text = trimmed(column);
    const QString day = dayOf(column);
    return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 AND (length(%4)=10 OR substr(%4,11,1) IN "
                          "(' ','T')) END)")
        .arg(m_sql.looksLikeDay(column), m_sql.isRealDay(column), m_sql.isRealDay(day), text);
}

QString DueConditions::dayOfFast(const QString& column) const {
    return QStringLiteral("(CASE WHEN length(%1)=10 THEN %1 ELSE %2 END)")
        .arg(column, dayOf(column));
}

// "Y" and "N", as the program stores them, are decided first.
QString DueConditions::readsFalse(const QString& column) const {
    const QString text = trimmed(column);
    return QStringLiteral("(%1 IS NULL OR %1='N' OR (%2 AND NOT "
                          "(upper(%3) IN ('Y','YES','T','TRUE') OR %4)))")
        .arg(column, m_sql.differsFrom(column, QStringLiteral("'Y'")), text,
             m_sql.isNonZeroWholeNumber(text));
}

QString DueConditions::openEntry(const QString& complete, const QString& dueDate) const {
    return readsFalse(complete) + QStringLiteral(" AND ") + namesDay(dueDate);
}

// A next date not after the vaccination's own day is what a "Next:" left at
// its preset holds.
QString DueConditions::hasNextDate(const QString& prefix) const {
    const QString next = prefix + QStringLiteral("next_due");
    const QString given = prefix + QStringLiteral("date");
    return QStringLiteral("%1 AND (NOT %2 OR %3>%4)")
        .arg(namesDay(next), namesDay(given), dayOfFast(next), dayOfFast(given));
}
