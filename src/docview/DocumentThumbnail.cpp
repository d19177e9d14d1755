#include "DocumentThumbnail.h"

#include "Picture.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QStyle>

namespace DocumentThumbnail {

namespace {

constexpr int Side = 128;

// The picture format the bytes hold, empty for none.
QByteArray pictureFormat(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer);
}

// Whether the name's extension is one a file of that content may carry; a
// name without one claims nothing.
bool nameAllows(const QString& fileName, Kind kind, const QByteArray& format) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix.isEmpty())
        return true;
    if (kind == Kind::Pdf)
        return suffix == u"pdf";
    const QString shown = QString::fromLatin1(format).toLower();
    return suffix == shown || (shown == u"jpeg" && (suffix == u"jpg" || suffix == u"jpe")) ||
           (shown == u"tiff" && suffix == u"tif");
}

} // namespace

Kind kindOf(const QByteArray& bytes, const QString& fileName) {
    if (bytes.startsWith("%PDF-"))
        return nameAllows(fileName, Kind::Pdf, {}) ? Kind::Pdf : Kind::Other;
    const QByteArray format = pictureFormat(bytes);
    if (!format.isEmpty() && nameAllows(fileName, Kind::Picture, format))
        return Kind::Picture;
    return Kind::Other;
}

QByteArray make(const QByteArray& bytes, const QString& fileName) {
    if (kindOf(bytes, fileName) != Kind::Picture)
        return {};
    const QImage image = decodePicture(bytes, {Side, Side});
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QIcon genericIcon() {
    return QIcon::fromTheme(QStringLiteral("text-x-generic"),
                            QApplication::style()->standardIcon(QStyle::SP_FileIcon));
}

} // namespace DocumentThumbnail
