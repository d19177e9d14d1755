#pragma once

#include <QDate>

// Today's date as the program sees it. Tests fix it, so that what is due and
// what is overdue hold on a known day.
namespace Clock {

QDate today();
// Fixes today's date; an invalid date returns to the system's day.
void setToday(const QDate& day);

} // namespace Clock
