#include "TypedDate.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace TypedDate {

namespace {

// A run of digits or of letters, and the separator text before it.
struct Token {
    QString text;
    QString before;
    bool isNumber = false;
};

// Splits into numbers and words; nullopt when a character is neither nor a
// separator a date is written with.
std::optional<QList<Token>> tokens(const QString& text) {
    static const QString separators = QStringLiteral(" .,/-");
    QList<Token> found;
    QString before;
    for (int i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c.isSpace() || separators.contains(c)) {
            before += c.isSpace() ? QChar(u' ') : c;
            ++i;
            continue;
        }
        if (!c.isDigit() && !c.isLetter())
            return std::nullopt;
        Token token{{}, before.trimmed(), c.isDigit()};
        while (i < text.size() && text.at(i).isDigit() == token.isNumber &&
               (text.at(i).isDigit() || text.at(i).isLetter()))
            token.text += text.at(i++);
        found.append(token);
        before.clear();
    }
    return found;
}

// The order in which a format writes day ('d'), month ('M') and year ('y').
QString fieldOrder(const QString& format) {
    QString order;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && QStringLiteral("dMy").contains(c) && !order.contains(c))
            order += c;
    }
    return order;
}

// A year of 2 or 4 digits; -1 otherwise.
int yearOf(const QString& digits, const QDate& today) {
    if (digits.size() == 4)
        return digits.toInt();
    if (digits.size() == 2)
        return fullYear(digits.toInt(), today);
    return -1;
}

// A day or month of 1 or 2 digits; -1 otherwise.
int smallNumber(const QString& digits) {
    return digits.size() <= 2 ? digits.toInt() : -1;
}

QDate numericDate(const QList<Token>& parts, const QLocale& locale, const QDate& today) {
    // Between the numbers one of the separators of numeric dates, the same twice.
    const QString separator = parts.at(1).before;
    if (separator.size() != 1 || !QStringLiteral("./-").contains(separator) ||
        parts.at(2).before != separator)
        return {};
    // A 4-digit year first is never a day or a month: read as year, month, day.
    const QString order = parts.at(0).text.size() == 4
                              ? QStringLiteral("yMd")
                              : fieldOrder(locale.dateFormat(QLocale::ShortFormat));
    if (order.size() != 3)
        return {};
    int day = -1, month = -1, year = -1;
    for (int i = 0; i < 3; ++i) {
        const QString& digits = parts.at(i).text;
        switch (order.at(i).unicode()) {
        case u'd':
            day = smallNumber(digits);
            break;
        case u'M':
            month = smallNumber(digits);
            break;
        default:
            year = yearOf(digits, today);
        }
    }
    return year < 0 ? QDate() : QDate(year, month, day);
}

// Lower case, without the dot some locales end an abbreviation with.
QString wordForm(const QString& name) {
    QString word = name.toLower();
    if (word.endsWith(u'.'))
        word.chop(1);
    return word;
}

// 1 to 12 when the word names a month in the locale, 0 otherwise.
int monthNamed(const QString& word, const QLocale& locale) {
    for (int month = 1; month <= 12; ++month) {
        for (auto type : {QLocale::LongFormat, QLocale::ShortFormat}) {
            if (word == wordForm(locale.monthName(month, type)) ||
                word == wordForm(locale.standaloneMonthName(month, type)))
                return month;
        }
    }
    return 0;
}

// 1 (Monday) to 7 when the word names a weekday in the locale, 0 otherwise.
int weekdayNamed(const QString& word, const QLocale& locale) {
    for (int day = 1; day <= 7; ++day) {
        for (auto type : {QLocale::LongFormat, QLocale::ShortFormat}) {
            if (word == wordForm(locale.dayName(day, type)) ||
                word == wordForm(locale.standaloneDayName(day, type)))
                return day;
        }
    }
    return 0;
}

// Words the long format writes as they are, such as Spanish "de".
QStringList literalWords(const QLocale& locale) {
    static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
    QStringList words;
    auto matches = quoted.globalMatch(locale.dateFormat(QLocale::LongFormat));
    while (matches.hasNext()) {
        for (const QString& word : matches.next().captured(1).split(u' ', Qt::SkipEmptyParts))
            words.append(word.toLower());
    }
    return words;
}

QDate namedMonthDate(const QList<Token>& parts, const QLocale& locale, const QDate& today) {
    int month = 0;
    int weekday = 0;
    QStringList numbers;
    const QStringList literals = literalWords(locale);
    for (const Token& part : parts) {
        if (part.isNumber) {
            numbers.append(part.text);
            continue;
        }
        const QString word = part.text.toLower();
        if (const int named = monthNamed(word, locale); named && !month)
            month = named;
        else if (const int day = weekdayNamed(word, locale); day && !weekday)
            weekday = day;
        else if (!literals.contains(word))
            return {};
    }
    if (!month || numbers.size() != 2)
        return {};
    // The day and the year: a 4-digit number is the year, else the long format's order.
    const bool yearFirst = numbers.at(0).size() == 4 ||
                           (numbers.at(1).size() != 4 &&
                            fieldOrder(locale.dateFormat(QLocale::LongFormat)).indexOf(u'y') <
                                fieldOrder(locale.dateFormat(QLocale::LongFormat)).indexOf(u'd'));
    const int year = yearOf(numbers.at(yearFirst ? 0 : 1), today);
    const int day = smallNumber(numbers.at(yearFirst ? 1 : 0));
    const QDate date = year < 0 ? QDate() : QDate(year, month, day);
    // A weekday that is not the date's own says the text is not one date.
    if (weekday && date.isValid() && date.dayOfWeek() != weekday)
        return {};
    return date;
}

} // namespace

int fullYear(int twoDigits, const QDate& today) {
    int year = today.year() / 100 * 100 + twoDigits;
    if (year > today.year() + 19)
        year -= 100;
    else if (year < today.year() - 80)
        year += 100;
    return year;
}

QDate read(const QString& text, const QLocale& locale, const QDate& today) {
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QStringLiteral("today"), Qt::CaseInsensitive) == 0)
        return today;
    static const QRegularExpression offset(QStringLiteral("^([+-])\\s*(\\d{1,5})$"));
    if (const auto match = offset.match(trimmed); match.hasMatch()) {
        const int days = match.captured(2).toInt();
        return today.addDays(match.captured(1) == u'-' ? -days : days);
    }
    const auto parts = tokens(trimmed);
    if (!parts || parts->isEmpty() || !parts->constFirst().before.isEmpty())
        return {};
    const bool allNumbers =
        std::all_of(parts->begin(), parts->end(), [](const Token& t) { return t.isNumber; });
    if (allNumbers)
        return parts->size() == 3 ? numericDate(*parts, locale, today) : QDate();
    return namedMonthDate(*parts, locale, today);
}

QString longFormat(const QLocale& locale) {
    static const QRegularExpression weekday(QStringLiteral("d{3,4}[^dMy']*"));
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.remove(weekday);
    return format.trimmed();
}

} // namespace TypedDate
