#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>

// A fixed-point amount with four decimal places. Costs are stored as text with
// a '.' decimal point and two decimals, whatever the user's locale, so that
// SQLite's SUM() reads them; they are shown with the locale's separators.
class Money {
public:
    static constexpr qint64 Scale = 10000;

    Money() = default;
    static Money fromCents(qint64 cents) { return Money(cents * (Scale / 100)); }

    // Parses stored text ("265.00", "-3.5"). Empty or malformed text gives no value.
    static std::optional<Money> parse(const QString& text);
    // Parses what a user typed in the given locale ("1.265,50" in German). A
    // group separator is read only between groups of three digits, so "12,50"
    // in English is no amount rather than 1250.
    static std::optional<Money> parseInput(const QString& text, const QLocale& locale);

    // How far typed text is from an amount: Partial is the start of one, such
    // as "-" or "1,2" on the way to "1,234".
    enum class Input { Amount, Partial, Invalid };
    static Input checkInput(const QString& text, const QLocale& locale);
    // The largest amount whose stored text has at most width characters.
    static Money largestFitting(int width);
    // Reads a stored value the way SQLite's SUM() does: the leading number of the
    // text, and 0 when there is none. A value out of the range a cost can have
    // ("9e99") is read as 0 too, as unreadable text is.
    static Money fromStored(const QVariant& stored);
    static Money fromUnits(qint64 units) { return Money(units); }
    // Costs read have a magnitude below this: far beyond any real cost, and
    // small enough that each is exact as a double and in ten-thousandths.
    static constexpr double StoredLimit = 1e11;

    qint64 units() const { return m_units; }
    // Two decimals, halves rounded away from zero.
    qint64 cents() const;
    // The amount rounded to two decimals, halves away from zero.
    Money roundedToCents() const { return fromCents(cents()); }
    // The amount divided into n parts, cut toward zero to a ten-thousandth.
    Money dividedBy(qint64 n) const { return Money(m_units / n); }

    // "265.00": what goes into a money column.
    QString storageText() const;
    // "1,265.00" in the given locale.
    QString display(const QLocale& locale = QLocale()) const;
    // "1265.00" with the locale's decimal point: the form a money edit shows.
    QString plainText(const QLocale& locale = QLocale()) const;

    // Sums are checked: one too large to hold throws a DataError rather than
    // wrap around to a wrong figure.
    Money operator+(Money other) const;
    Money& operator+=(Money other) { return *this = *this + other; }
    friend bool operator==(Money a, Money b) { return a.m_units == b.m_units; }
    friend auto operator<=>(Money a, Money b) { return a.m_units <=> b.m_units; }

private:
    explicit Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};
