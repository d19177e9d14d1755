#include "DueConditions.h"

namespace DueConditions {

QString trimmed(const QString& column) {
    return QStringLiteral("trim(%1,' '||char(9,10,11,12,13))").arg(column);
}

QString dayOf(const QString& column) {
    return QStringLiteral("substr(%1,1,10)").arg(trimmed(column));
}

// A plain "yyyy-mm-dd", as nearly every value is, is checked without trimming.
QString namesDay(const QString& column) {
    const QString text = trimmed(column);
    return QStringLiteral(
               "(CASE WHEN %3 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' "
               "THEN date(%3,'+0 days') IS %3 "
               "ELSE date(%1,'+0 days') IS %1 AND (length(%2)=10 OR substr(%2,11,1) IN (' ','T')) "
               "END)")
        .arg(dayOf(column), text, column);
}

QString dayOfFast(const QString& column) {
    return QStringLiteral("(CASE WHEN length(%1)=10 THEN %1 ELSE %2 END)")
        .arg(column, dayOf(column));
}

// "Y" and "N", as the program stores them, are decided first.
QString readsFalse(const QString& column) {
    const QString text = trimmed(column);
    return QStringLiteral("(%1 IS NULL OR %1='N' OR (%1 IS NOT 'Y' AND NOT "
                          "(upper(%2) IN ('Y','YES','T','TRUE') OR "
                          "((%2 GLOB '[0-9]*' OR %2 GLOB '[+-][0-9]*') AND "
                          "substr(%2,2) NOT GLOB '*[^0-9]*' AND CAST(%2 AS INTEGER)<>0))))")
        .arg(column, text);
}

QString openEntry(const QString& complete, const QString& dueDate) {
    return readsFalse(complete) + QStringLiteral(" AND ") + namesDay(dueDate);
}

// A next date not after the vaccination's own day is what a "Next:" left at
// its preset holds.
QString hasNextDate(const QString& prefix) {
    const QString next = prefix + QStringLiteral("next_due");
    const QString given = prefix + QStringLiteral("date");
    return QStringLiteral("%1 AND (NOT %2 OR %3>%4)")
        .arg(namesDay(next), namesDay(given), dayOfFast(next), dayOfFast(given));
}

} // namespace DueConditions
