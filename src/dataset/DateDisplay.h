#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// How a day is shown wherever the user reads one: fields, grids, questions
// and printouts alike.
namespace DateDisplay {

// The locale's short date format with the year in four digits: a record is
// read for years, and "04.12.26" leaves the century to guess.
QString format(const QLocale& locale);

// A day in that format.
QString text(const QDate& day, const QLocale& locale = QLocale());

} // namespace DateDisplay
