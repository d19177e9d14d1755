#include "Weight.h"

#include "Money.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// The number before an optional unit: "420 kg", "420kg" and "420 KG" give "420".
QString withoutUnit(const QString& text) {
    static const QRegularExpression unit(QStringLiteral("\\s*kg\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return text.trimmed().remove(unit);
}

std::optional<double> positive(double kilograms) {
    if (!std::isfinite(kilograms) || kilograms <= 0)
        return std::nullopt;
    return kilograms;
}

} // namespace

namespace Weight {

std::optional<double> parseInput(const QString& text, const QLocale& locale) {
    // Read by the same rules as an amount: group separators only between
    // groups of three digits, so "1,5" in English is no weight, not fifteen.
    const auto number = Money::parseInput(withoutUnit(text), locale);
    if (!number)
        return std::nullopt;
    return positive(double(number->units()) / Money::Scale);
}

std::optional<double> fromStored(const QVariant& stored, const QLocale& locale) {
    const QString number = withoutUnit(stored.toString());
    if (number.isEmpty())
        return std::nullopt;
    bool ok = false;
    double kilograms = locale.toDouble(number, &ok);
    if (!ok)
        kilograms = QLocale::c().toDouble(number, &ok);
    if (!ok)
        return std::nullopt;
    return positive(kilograms);
}

QString storageText(double kilograms) {
    return QString::number(kilograms, 'f', QLocale::FloatingPointShortest);
}

QString display(double kilograms, const QLocale& locale) {
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(kilograms, 'f', QLocale::FloatingPointShortest);
}

} // namespace Weight
