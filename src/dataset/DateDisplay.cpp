/*
 * Rewrites the year part of the locale's pattern and formats days with it.
 */
#include "DateDisplay.h"

namespace DateDisplay {

QString format(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Replacing "yy" inside "yyyy" would double it.
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

QString text(const QDate& day, const QLocale& locale) {
    return locale.toString(day, format(locale));
}

} // namespace DateDisplay
