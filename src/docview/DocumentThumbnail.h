#pragma once

#include <QByteArray>
#include <QIcon>
#include <QString>

// What a stored document is, told by its bytes, and the small picture a list
// shows of it.
namespace DocumentThumbnail {

enum class Kind { Picture, Pdf, Other };

// How many of the first bytes kindOf needs.
inline constexpr qsizetype SignatureBytes = 16;

// By the bytes' content; a name whose extension says another type gives Other.
Kind kindOf(const QByteArray& bytes, const QString& fileName);

// A small PNG (longest side <= 128 px) of the picture or the PDF's first page
// in the file at path, reading of it only what the thumbnail needs; empty for
// Other or unreadable bytes. A PDF whose end lacks the pointer to its
// cross-reference is damaged and gets none: Poppler would read all of it to
// rebuild the table.
QByteArray makeFromFile(const QString& path, const QString& fileName);

// The generic icon shown when there is no thumbnail.
QIcon genericIcon();

} // namespace DocumentThumbnail
