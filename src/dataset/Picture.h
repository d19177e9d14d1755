#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Decodes stored picture bytes to fit within bounds, keeping proportions and
// never enlarging, the right way up as the camera's orientation tag says.
// Formats that can decode at a smaller size (JPEG) do so, so a phone photo
// of several megapixels never exists in full in memory. Gives a null image
// for bytes that are no picture. The stored bytes are never changed.
QImage decodePicture(const QByteArray& bytes, const QSize& bounds);
