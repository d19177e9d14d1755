#include "Clock.h"

namespace {
QDate& fixedDay() {
    static QDate day;
    return day;
}
} // namespace

namespace Clock {

QDate today() {
    return fixedDay().isValid() ? fixedDay() : QDate::currentDate();
}

void setToday(const QDate& day) {
    fixedDay() = day;
}

} // namespace Clock
