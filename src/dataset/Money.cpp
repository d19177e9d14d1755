/*
 * Converts between money text and a signed count of ten-thousandths. Typed text is first brought
 * by plainInput into the plain form that Money::parse reads, and both stored and typed text end in
 * parseUnits. Stored values go through a double only when they are doubles already or carry an
 * exponent. On the way out, units are rounded to cents before text is built from them.
 */
#include "Money.h"

#include "DataError.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

// Reads [sign] digits [. digits] from the start of text. With wholeText, the
// rest must be blank; otherwise the longest numeric prefix is taken.
std::optional<qint64> parseUnits(const QString& text, bool wholeText) {
    const QString s = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
        negative = s[i] == u'-';
        ++i;
    }
    qint64 whole = 0;
    int digits = 0;
    for (; i < s.size() && s[i].isDigit(); ++i, ++digits) {
        // Tested before the digit is added. The limit works out at 92233720368546, so one more
        // digit, four decimals and the rounding unit still fit in 64 bits.
        if (whole > (std::numeric_limits<qint64>::max() / Money::Scale - 9) / 10)
            return std::nullopt;
        whole = whole * 10 + s[i].digitValue();
    }
    qint64 fraction = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    if (i < s.size() && s[i] == u'.') {
        ++i;
        // Four decimals are kept and the fifth alone decides the rounding: "1.23456" gives
        // fraction 2345 and rounds up to 12346 units.
        for (; i < s.size() && s[i].isDigit(); ++i, ++fractionDigits) {
            if (fractionDigits < 4)
                fraction = fraction * 10 + s[i].digitValue();
            else if (fractionDigits == 4)
                roundUp = s[i].digitValue() >= 5;
        }
    }
    // Refuses "", "-" and "."; "5." and ".5" pass because one side has a digit.
    if (digits + fractionDigits == 0)
        return std::nullopt;
    if (wholeText && i != s.size())
        return std::nullopt;
    // Pads to four decimals: the 5 of "3.5" becomes 5000, so the result is 35000 units.
    for (int d = qMin(fractionDigits, 4); d < 4; ++d)
        fraction *= 10;
    // Rounding up may carry into the whole part: "0.99995" is 9999 + 1 = 10000 units. The sign
    // comes last, so negative amounts round away from zero too.
    qint64 units = whole * Money::Scale + fraction + (roundUp ? 1 : 0);
    return negative ? -units : units;
}

} // namespace

std::optional<Money> Money::parse(const QString& text) {
    const auto units = parseUnits(text, true);
    return units ? std::optional<Money>(Money(*units)) : std::nullopt;
}

namespace {

// Splits typed text into the plain form parse() reads ("-1265.50"), checking
// that group separators stand only between groups of three digits.
Money::Input plainInput(const QString& text, const QLocale& locale, QString* plain) {
    const QString s = text.trimmed();
    const QString group = locale.groupSeparator();
    // Where the locale groups with a (narrow) no-break space, a typed blank
    // stands for it.
    const bool spaceGroups = group.size() == 1 && group.front().isSpace();
    // Gives the length of the separator at a position, or 0 for none, so one call both tests for
    // it and tells how far to skip.
    auto groupAt = [&](qsizetype at) -> qsizetype {
        if (spaceGroups && s[at].isSpace())
            return 1;
        return !group.isEmpty() && s.mid(at).startsWith(group) ? group.size() : 0;
    };
    const QString point = locale.decimalPoint();
    const QString minus = locale.negativeSign();
    qsizetype i = 0;
    // The locale's minus sign may differ from the ASCII hyphen; both are taken and written as '-',
    // the only minus parseUnits knows.
    if (s.startsWith(minus) || s.startsWith(u'-')) {
        plain->append(u'-');
        i += s.startsWith(minus) ? minus.size() : 1;
    } else if (s.startsWith(u'+')) {
        ++i;
    }
    int groupDigits = 0; // digits since the last group separator
    bool grouped = false;
    for (; i < s.size() && !s.mid(i).startsWith(point); ++i) {
        if (s[i].isDigit()) {
            plain->append(s[i]);
            ++groupDigits;
            // A fourth digit after a separator cannot be mended by typing on, so "1,2345" is
            // refused at once. Without a separator the number of digits is free.
            if (grouped && groupDigits > 3)
                return Money::Input::Invalid;
        } else if (const qsizetype separator = groupAt(i)) {
            // The first group has one to three digits, every later one three.
            if (groupDigits == 0 || (grouped ? groupDigits != 3 : groupDigits > 3))
                return Money::Input::Invalid;
            grouped = true;
            groupDigits = 0;
            // The loop's own ++i steps over the last character of the separator.
            i += separator - 1;
        } else {
            return Money::Input::Invalid;
        }
    }
    // "1,2" may yet become "1,234", but not "1,2.5".
    const bool partial = grouped && groupDigits != 3;
    if (i < s.size()) {
        if (partial)
            return Money::Input::Invalid;
        plain->append(u'.');
        // Only digits may follow the decimal point; a group separator there makes the text
        // Invalid.
        for (i += point.size(); i < s.size(); ++i) {
            if (!s[i].isDigit())
                return Money::Input::Invalid;
            plain->append(s[i]);
        }
    }
    // "-" and "." leave no digit in plain, so parse() fails and they count as the start of an
    // amount.
    if (partial || !Money::parse(*plain))
        return Money::Input::Partial;
    return Money::Input::Amount;
}

} // namespace

std::optional<Money> Money::parseInput(const QString& text, const QLocale& locale) {
    QString plain;
    if (plainInput(text, locale, &plain) != Input::Amount)
        return std::nullopt;
    return parse(plain);
}

Money::Input Money::checkInput(const QString& text, const QLocale& locale) {
    QString plain;
    return plainInput(text, locale, &plain);
}

Money Money::largestFitting(int width) {
    // "999.99" for six characters: two decimals and the point take three.
    qint64 cents = 99;
    for (int digits = width - 3; digits > 0; --digits)
        cents = cents * 10 + 9;
    // Width 4 makes one pass and gives 999 cents, or 9.99. Anything narrower has no room for a
    // digit before the point and gives 0.
    return fromCents(width >= 4 ? cents : 0);
}

namespace {

std::optional<qint64> unitsOfDouble(double amount) {
    // Also false for NaN and the infinities.
    if (!(std::abs(amount) < Money::StoredLimit))
        return std::nullopt;
    return qRound64(amount * Money::Scale);
}

} // namespace

Money Money::fromStored(const QVariant& stored) {
    if (stored.isNull())
        return Money();
    std::optional<qint64> units;
    if (stored.typeId() == QMetaType::Double) {
        units = unitsOfDouble(stored.toDouble());
    } else {
        // SQLite reads the longest leading number, exponent included.
        static const QRegularExpression leadingNumber(
            QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
        const auto match = leadingNumber.match(stored.toString());
        if (!match.hasMatch())
            return Money();
        // Plain digits stay in integer arithmetic. "1.5e2" has an exponent, so it is read as the
        // double 150 and becomes 1500000 units.
        units = match.captured(2).isEmpty() ? parseUnits(match.captured(0), true)
                                            : unitsOfDouble(match.captured(0).trimmed().toDouble());
    }
    // parseUnits accepts more than a cost may have: "100000000000" is 1e15 units, just at the
    // limit, and is read as 0.
    if (!units || std::abs(double(*units)) >= StoredLimit * Scale)
        return Money();
    return Money(*units);
}

Money Money::operator+(Money other) const {
    qint64 sum = 0;
    if (__builtin_add_overflow(m_units, other.m_units, &sum))
        throw DataError(QStringLiteral("The total is too large to be shown."));
    return Money(sum);
}

qint64 Money::cents() const {
    constexpr qint64 perCent = Scale / 100;
    const qint64 half = perCent / 2;
    // Rounds the magnitude and then restores the sign: 12350 units give 124 cents and -12350 give
    // -124.
    return m_units >= 0 ? (m_units + half) / perCent : -((-m_units + half) / perCent);
}

QString Money::storageText() const {
    const qint64 c = cents();
    const qint64 magnitude = c < 0 ? -c : c;
    // The sign is written separately because the whole part can be 0: -50 cents must give "-0.50".
    // The cents are padded, so 5 gives "05".
    return QStringLiteral("%1%2.%3")
        .arg(c < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

namespace {

QString formatCents(qint64 cents, const QLocale& locale, bool grouped) {
    const qint64 magnitude = cents < 0 ? -cents : cents;
    QLocale numbers = locale;
    // Set on a copy, leaving the caller's locale alone; the default options group digits even
    // where that locale was told not to.
    numbers.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return QStringLiteral("%1%2%3%4")
        .arg(cents < 0 ? locale.negativeSign() : QString())
        .arg(numbers.toString(magnitude / 100))
        .arg(locale.decimalPoint())
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QString Money::display(const QLocale& locale) const {
    return formatCents(cents(), locale, true);
}

QString Money::plainText(const QLocale& locale) const {
    return formatCents(cents(), locale, false);
}
