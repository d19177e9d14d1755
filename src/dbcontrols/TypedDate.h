#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// Reads a date the user typed as a whole, in the locale's ways of writing
// one, and says how a date field shows one. Nothing is guessed: numbers are
// read only in the locale's order, and a text that is not exactly one day of
// the calendar reads as no day (an invalid QDate).
//
// Read: "today"; "+1", "-7" (days from today); the locale's short numeric
// order with '.', '/' or '-' between day, month and year and a 2- or 4-digit
// year (15.05.2026, 15/05/26, 05-15-2026 in US English); a 4-digit year first
// (2026-05-15); the locale's month names, long or short, with or without
// the weekday ("15 May 2026", "15. Mai 2026", "Friday, 15 May 2026").
namespace TypedDate {

QDate read(const QString& text, const QLocale& locale, const QDate& today);

// A 2-digit year read as the year of those last digits nearest to the
// window from 80 years before today to 19 after it.
int fullYear(int twoDigits, const QDate& today);

// The locale's long format without the weekday.
QString longFormat(const QLocale& locale);

} // namespace TypedDate
