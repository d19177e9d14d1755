#include "Encodings.h"

namespace Encoding {

namespace {
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
} // namespace

bool readBool(const QVariant& stored) {
    if (stored.isNull())
        return false;
    const QString text = stored.toString().trimmed();
    bool isNumber = false;
    const qlonglong number = text.toLongLong(&isNumber);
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
    if (text.size() > 10 && text.at(10) != u' ' && text.at(10) != u'T')
        return {};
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
    QDateTime moment = QDateTime::fromString(text, DateTimeFormat);
    if (!moment.isValid()) {
        const QDate day = readDate(stored);
        if (day.isValid() && text.size() == 10)
            moment = QDateTime(day, QTime(0, 0));
    }
    return moment;
}

} // namespace Encoding
