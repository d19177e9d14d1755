#include "Clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <algorithm>

namespace {

QDate& fixedDay() {
    static QDate day;
    return day;
}

QPointer<Clock::DayChange>& dayChange() {
    static QPointer<Clock::DayChange> instance;
    return instance;
}

// A timer does not run while the computer sleeps: waking after midnight is
// noticed within this time.
constexpr qint64 LongestWaitMs = 60 * 60 * 1000;

} // namespace

namespace Clock {

QDate today() {
    return fixedDay().isValid() ? fixedDay() : QDate::currentDate();
}

void setToday(const QDate& day) {
    fixedDay() = day;
    if (DayChange* instance = dayChange())
        instance->check();
}

DayChange* DayChange::instance() {
    QPointer<DayChange>& instance = dayChange();
    if (!instance)
        instance = new DayChange(QCoreApplication::instance());
    return instance;
}

DayChange::DayChange(QObject* parent) : QObject(parent), m_day(today()) {
    m_timer.setSingleShot(true);
    // A coarse timer may fire minutes early on a wait of hours.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &DayChange::check);
    armTimer();
}

void DayChange::check() {
    const QDate day = today();
    if (day != m_day) {
        m_day = day;
        emit dayChanged(day);
    }
    armTimer();
}

void DayChange::armTimer() {
    const QDateTime now = QDateTime::currentDateTime();
    // A moment past midnight, so that the new day has begun when it fires.
    const qint64 untilMidnight = now.msecsTo(now.date().addDays(1).startOfDay()) + 50;
    m_timer.start(int(std::clamp<qint64>(untilMidnight, 1, LongestWaitMs)));
}

} // namespace Clock
