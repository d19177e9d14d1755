/*
 * Holds the fixed word lists for certain columns and translates between the stored English word
 * and the one the user reads. Both directions look the column up through wordsOf, so a column
 * without a list offers nothing and its text passes through unchanged.
 */
#include "StoredWords.h"

#include <QCoreApplication>
#include <span>

namespace StoredWords {

namespace {

struct OfferedWords {
    const char* column;
    std::span<const char* const> words;
};

const char* const Genders[] = {QT_TRANSLATE_NOOP("StoredWords", "Mare"),
                               QT_TRANSLATE_NOOP("StoredWords", "Gelding"),
                               QT_TRANSLATE_NOOP("StoredWords", "Stallion")};
const char* const PolicyStates[] = {QT_TRANSLATE_NOOP("StoredWords", "Active"),
                                    QT_TRANSLATE_NOOP("StoredWords", "Ended")};

// Column names are enough: no other table has a column of these names that
// holds text.
const OfferedWords Columns[] = {{"sex", Genders}, {"status", PolicyStates}};

std::span<const char* const> wordsOf(const QString& column) {
    // The name must match in case too: "Sex" finds no list.
    for (const OfferedWords& each : Columns)
        if (column == QLatin1String(each.column))
            return each.words;
    return {};
}

QString translated(const char* word) {
    return QCoreApplication::translate("StoredWords", word);
}

} // namespace

QStringList offered(const QString& column) {
    QStringList words;
    for (const char* word : wordsOf(column))
        words.append(QLatin1String(word));
    return words;
}

// The match is exact: a stored "mare" is not "Mare" and is shown untranslated.
QString shown(const QString& column, const QString& stored) {
    for (const char* word : wordsOf(column))
        if (stored == QLatin1String(word))
            return translated(word);
    return stored;
}

QString stored(const QString& column, const QString& typed) {
    const QString word = typed.trimmed();
    // If "Mare" is translated "Stute", both " stute " and "MARE" give "Mare".
    for (const char* each : wordsOf(column))
        if (word.compare(translated(each), Qt::CaseInsensitive) == 0 ||
            word.compare(QLatin1String(each), Qt::CaseInsensitive) == 0)
            return QLatin1String(each);
    // Unmatched text keeps the spaces it was typed with.
    return typed;
}

} // namespace StoredWords
