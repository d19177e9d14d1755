#pragma once

#include <QString>
#include <QStringList>

// The fixed words a column offers (a horse's gender, the status of an
// insurance policy) are stored in English whatever the program's language:
// the file format and the money report read them so. The user reads and
// picks them in the program's language.
namespace StoredWords {

// The words the column offers, as stored; none for a column without them.
QStringList offered(const QString& column);

// The word the user reads for a stored value; any other value as it is.
QString shown(const QString& column, const QString& stored);

// What is stored for a word the user picked or typed: the stored word of
// an offered word in either language, in any case; other text as it is.
QString stored(const QString& column, const QString& typed);

} // namespace StoredWords
