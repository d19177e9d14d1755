#pragma once

#include <QDate>
#include <QObject>
#include <QTimer>

// Today's date as the program sees it. Tests fix it, so that what is due and
// what is overdue hold on a known day.
namespace Clock {

QDate today();
// Fixes today's date; an invalid date returns to the system's day. When that
// moves the day, DayChange says so at once, as it would at midnight.
void setToday(const QDate& day);

// Says when today() has moved on, so that what is shown by the day can be
// shown again: just after the system's midnight, or when a fixed day changes.
class DayChange : public QObject {
    Q_OBJECT
public:
    // The one instance, owned by the application.
    static DayChange* instance();
    // Compares today() with the day last seen and says so when it moved.
    void check();

signals:
    void dayChanged(const QDate& today);

private:
    explicit DayChange(QObject* parent);
    void armTimer();

    QTimer m_timer;
    QDate m_day;
};

} // namespace Clock
