/*
 * Decodes picture bytes through a QImageReader, which is told the smaller size before it reads.
 */
#include "Picture.h"

#include <QBuffer>
#include <QImageReader>

QImage decodePicture(const QByteArray& bytes, const QSize& bounds) {
    if (bytes.isEmpty() || bounds.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    // A format that does not tell its size beforehand is read unscaled.
    if (stored.isValid()) {
        // The reader scales in the file's own orientation and turns afterwards.
        const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
        const QSize upright = turned ? stored.transposed() : stored;
        if (upright.width() > bounds.width() || upright.height() > bounds.height()) {
            // 4000x10 fitted into 100x100 comes out as 100x0; expandedTo makes that 100x1.
            const QSize fitted = upright.scaled(bounds, Qt::KeepAspectRatio).expandedTo({1, 1});
            reader.setScaledSize(turned ? fitted.transposed() : fitted);
        }
    }
    return reader.read();
}
