#pragma once

#include <QString>

// The most of one value the program shows or prints at once: a few pages of
// text. Laying out a longer one takes minutes and gigabytes (a 50 MB name kept
// the main window from drawing); the data file keeps all of it.
namespace LongText {

constexpr qsizetype Longest = 100'000;

// Whether the text is longer than a window or a page shows.
inline bool isCut(const QString& text) {
    return text.size() > Longest;
}

// What says that a text was cut and how long it is; empty for a text shown whole.
QString mark(const QString& text);
// The text as it is shown: whole, or its first Longest characters followed
// by its mark.
QString shown(const QString& text);

} // namespace LongText
