#include "Money.h"

#include <QRegularExpression>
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
        if (whole > (std::numeric_limits<qint64>::max() / Money::Scale - 9) / 10)
            return std::nullopt;
        whole = whole * 10 + s[i].digitValue();
    }
    qint64 fraction = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    if (i < s.size() && s[i] == u'.') {
        ++i;
        for (; i < s.size() && s[i].isDigit(); ++i, ++fractionDigits) {
            if (fractionDigits < 4)
                fraction = fraction * 10 + s[i].digitValue();
            else if (fractionDigits == 4)
                roundUp = s[i].digitValue() >= 5;
        }
    }
    if (digits + fractionDigits == 0)
        return std::nullopt;
    if (wholeText && i != s.size())
        return std::nullopt;
    for (int d = qMin(fractionDigits, 4); d < 4; ++d)
        fraction *= 10;
    qint64 units = whole * Money::Scale + fraction + (roundUp ? 1 : 0);
    return negative ? -units : units;
}

} // namespace

std::optional<Money> Money::parse(const QString& text) {
    const auto units = parseUnits(text, true);
    return units ? std::optional<Money>(Money(*units)) : std::nullopt;
}

std::optional<Money> Money::parseInput(const QString& text, const QLocale& locale) {
    QString plain = text.trimmed();
    plain.remove(locale.groupSeparator());
    plain.replace(locale.decimalPoint(), QStringLiteral("."));
    plain.replace(locale.negativeSign(), QStringLiteral("-"));
    return parse(plain);
}

Money Money::fromStored(const QVariant& stored) {
    if (stored.isNull())
        return Money();
    if (stored.typeId() == QMetaType::Double)
        return Money(qRound64(stored.toDouble() * Scale));
    // SQLite reads the longest leading number, exponent included.
    static const QRegularExpression leadingNumber(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const auto match = leadingNumber.match(stored.toString());
    if (!match.hasMatch())
        return Money();
    if (!match.captured(2).isEmpty())
        return Money(qRound64(match.captured(0).trimmed().toDouble() * Scale));
    return Money(parseUnits(match.captured(0), true).value_or(0));
}

qint64 Money::cents() const {
    constexpr qint64 perCent = Scale / 100;
    const qint64 half = perCent / 2;
    return m_units >= 0 ? (m_units + half) / perCent : -((-m_units + half) / perCent);
}

QString Money::storageText() const {
    const qint64 c = cents();
    const qint64 magnitude = c < 0 ? -c : c;
    return QStringLiteral("%1%2.%3")
        .arg(c < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

namespace {

QString formatCents(qint64 cents, const QLocale& locale, bool grouped) {
    const qint64 magnitude = cents < 0 ? -cents : cents;
    QLocale numbers = locale;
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
