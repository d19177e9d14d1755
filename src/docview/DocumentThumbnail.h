#pragma once

#include <QByteArray>
#include <QIcon>
#include <QString>

// What a stored document is, told by its bytes, and the small picture a list
// shows of it.
namespace DocumentThumbnail {

enum class Kind { Picture, Pdf, Other };

// By the bytes' content; a name whose extension says another type gives Other.
Kind kindOf(const QByteArray& bytes, const QString& fileName);

// A small PNG (longest side <= 128 px) of a picture or a PDF's first page;
// empty for Other or unreadable bytes.
QByteArray make(const QByteArray& bytes, const QString& fileName);

// The generic icon shown when there is no thumbnail.
QIcon genericIcon();

} // namespace DocumentThumbnail
