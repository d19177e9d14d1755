#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// How values are written into and read from the data file.
namespace Encoding {

// "Y", "YES", "T", "TRUE" in any case, or a whole number other than 0, read as true.
bool readBool(const QVariant& stored);
// The program itself writes only "Y" and "N".
QString boolText(bool value);

// Dates are stored as "yyyy-mm-dd" text.
QString dateText(const QDate& day);
// Reads a stored day; a date-time value yields its day. Invalid for anything else.
QDate readDate(const QVariant& stored);

// Date-times are stored as "yyyy-mm-dd hh:mm:ss" text.
QString dateTimeText(const QDateTime& moment);
// A day entered without a time is stored at midnight.
QString dayAsDateTimeText(const QDate& day);
QDateTime readDateTime(const QVariant& stored);

} // namespace Encoding
