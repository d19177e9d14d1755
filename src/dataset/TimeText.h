#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

// Reads a time of day written in a Qt time format (h, hh, H, HH, m, mm, s,
// ss, AP, ap, A, a and quoted text) with the locale's AM and PM texts, or the
// English "AM" and "PM" that other locales write. The text must be exactly
// that form; anything else reads as an invalid QTime.
// It stands in for QLocale::toTime, whose parser reads past the end of some
// texts (Qt 6.4), so a stored text never reaches that one.
namespace TimeText {

QTime read(const QString& text, const QString& format, const QLocale& locale);

// Reads a stored time of day, whichever locale wrote it: "13:30:00",
// "13:30", the 12-hour "1:30:00 PM" and "1:30 PM", or the locale's own form
// given as format.
QTime readStored(const QString& text, const QString& format, const QLocale& locale);

} // namespace TimeText
