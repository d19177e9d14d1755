#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>
#include <optional>

// A horse's weight in kilograms. Stored as a plain number with a '.' decimal
// point ("452.5"), typed and shown in the locale's form ("452,5" in German);
// "kg" after the number is the unit, read but never stored.
namespace Weight {

// What a user typed: a number in the locale's form, with or without "kg".
// No value for anything else, and for a weight not above nothing.
std::optional<double> parseInput(const QString& text, const QLocale& locale);
// A stored weight, also as earlier versions kept it: as it was typed ("420 kg"),
// in the user's form first, so that a German "1.050" is a thousand and fifty.
std::optional<double> fromStored(const QVariant& stored, const QLocale& locale = QLocale());
// "452.5": what goes into the weight column.
QString storageText(double kilograms);
// "452,5" in German: the number alone, without grouping, as it is typed.
QString display(double kilograms, const QLocale& locale = QLocale());

} // namespace Weight
