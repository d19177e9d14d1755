#include "HorseAge.h"

#include <QCoreApplication>

namespace {

// Whole months from birth to on: a month is complete on the same day of the
// month, or on the month's last day when it has no such day.
int completedMonths(const QDate& birth, const QDate& on) {
    int months = (on.year() - birth.year()) * 12 + on.month() - birth.month();
    const bool dayReached = on.day() >= birth.day() || on.day() == on.daysInMonth();
    if (!dayReached)
        --months;
    return months;
}

} // namespace

QString horseAgeText(const QDate& birth, const QDate& on) {
    if (!birth.isValid() || !on.isValid() || birth > on)
        return QString();
    // From two years on the age is always told in years, so only a month
    // count can be one.
    const int months = completedMonths(birth, on);
    if (months == 1)
        return QCoreApplication::translate("HorseAge", "1 month");
    if (months < 24)
        return QCoreApplication::translate("HorseAge", "%1 months").arg(months);
    return QCoreApplication::translate("HorseAge", "%1 years").arg(months / 12);
}
