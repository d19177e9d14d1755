#pragma once

#include <QDate>
#include <QString>

// A horse's age on a day, worked out from its birth: "12 years", and
// "18 months" under two years, when foals are told by months. Empty without
// a birth day, or for one after that day.
QString horseAgeText(const QDate& birth, const QDate& on);
