/*
 * Turns booleans, days and date-times into stored text and back. Reading accepts more forms than
 * writing produces, and text that cannot be read gives false or an invalid value, not an error.
 * Both date readers try fixed digit positions first and fall back on Qt's slower format parsing.
 */
#include "Encodings.h"

namespace Encoding {

namespace {
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The number written in count digits from a position; -1 when one of them
// is not a digit. Lists and reports read thousands of stored dates at a
// time: the canonical forms are read this way, anything else as the format
// says.
int digitsAt(const QString& text, int from, int count) {
    // Callers check the length first, as at() must stay inside the text. For "2024-05-17", from 5
    // with count 2 goes 0, then 0 * 10 + 5 = 5.
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}
} // namespace

bool readBool(const QVariant& stored) {
    if (stored.isNull())
        return false;
    const QString text = stored.toString().trimmed();
    bool isNumber = false;
    const qlonglong number = text.toLongLong(&isNumber);
    // Any whole number is settled here, so "0" is false and "-1" true; "1.5" is not whole and ends
    // as false below.
    if (isNumber)
        return number != 0;
    const QString upper = text.toUpper();
    return upper == u"Y" || upper == u"YES" || upper == u"T" || upper == u"TRUE";
}

QString boolText(bool value) {
    return value ? QStringLiteral("Y") : QStringLiteral("N");
}

QString dateText(const QDate& day) {
    return day.isValid() ? day.toString(DateFormat) : QString();
}

QDate readDate(const QVariant& stored) {
    const QString text = stored.toString().trimmed();
    if (text.size() < 10)
        return {};
    // An eleventh character must begin a time, so "2024-05-171" is refused instead of being cut to
    // a day.
    if (text.size() > 10 && text.at(10) != u' ' && text.at(10) != u'T')
        return {};
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    // Digits alone do not make a day: "2024-02-30" passes this test, and QDate returns it as
    // invalid.
    if (year >= 0 && month >= 0 && day >= 0 && text.at(4) == u'-' && text.at(7) == u'-')
        return QDate(year, month, day);
    return QDate::fromString(text.left(10), DateFormat);
}

QString dateTimeText(const QDateTime& moment) {
    return moment.isValid() ? moment.toString(DateTimeFormat) : QString();
}

QString dayAsDateTimeText(const QDate& day) {
    return day.isValid() ? day.toString(DateFormat) + QStringLiteral(" 00:00:00") : QString();
}

QDateTime readDateTime(const QVariant& stored) {
    const QString text = stored.toString().trimmed();
    if (text.size() == 19 && text.at(10) == u' ' && text.at(13) == u':' && text.at(16) == u':') {
        const QDate day = readDate(text);
        const int hour = digitsAt(text, 11, 2);
        const int minute = digitsAt(text, 14, 2);
        const int second = digitsAt(text, 17, 2);
        // A failed check, such as hour 24, falls through to the format parsing at the end, which
        // rejects it as well.
        if (day.isValid() && QTime::isValid(hour, minute, second))
            return QDateTime(day, QTime(hour, minute, second));
    }
    // A day alone is that day's midnight.
    if (text.size() == 10) {
        const QDate day = readDate(text);
        return day.isValid() ? QDateTime(day, QTime(0, 0)) : QDateTime();
    }
    return QDateTime::fromString(text, DateTimeFormat);
}

} // namespace Encoding
