#include "DocumentThumbnail.h"

#include "DocumentPages.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QStyle>

namespace DocumentThumbnail {

namespace {

constexpr int LongestSide = 128;

// A type the program shows: how its bytes begin and the extensions that name it.
struct ContentType {
    Kind kind;
    QByteArrayView signature;
    qsizetype signatureAt;
    QStringList extensions;
};

// clang-format off
const ContentType ContentTypes[] = {
    {Kind::Picture, "\x89PNG\r\n\x1a\n", 0, {"png"}},
    {Kind::Picture, "\xff\xd8\xff", 0, {"jpg", "jpeg", "jpe", "jfif"}},
    {Kind::Picture, "GIF87a", 0, {"gif"}},
    {Kind::Picture, "GIF89a", 0, {"gif"}},
    {Kind::Picture, "BM", 0, {"bmp", "dib"}},
    {Kind::Picture, "WEBP", 8, {"webp"}},
    {Kind::Picture, QByteArrayView("II*\0", 4), 0, {"tif", "tiff"}},
    {Kind::Picture, QByteArrayView("MM\0*", 4), 0, {"tif", "tiff"}},
    {Kind::Pdf, "%PDF-", 0, {"pdf"}},
};
// clang-format on

bool startsAs(const QByteArray& bytes, const ContentType& type) {
    // A WebP file is a RIFF container whose form names it.
    if (type.signatureAt > 0 && !bytes.startsWith("RIFF"))
        return false;
    return QByteArrayView(bytes)
        .sliced(qMin(type.signatureAt, bytes.size()))
        .startsWith(type.signature);
}

// Where a PDF reader looks for "startxref", the pointer to the table of
// where each object lies.
constexpr qsizetype PdfTailBytes = 1024;

bool pointsToCrossReference(const QByteArray& tail) {
    return tail.contains("startxref");
}

// A small PNG of the first page, drawn only at the thumbnail's size.
QByteArray thumbnailOf(const DocumentPages* pages) {
    // A damaged file shows the generic icon, a sign that something is wrong.
    if (!pages || !pages->notice().isEmpty())
        return {};
    const QSize own = pages->size(0).toSize().expandedTo({1, 1});
    const QSize bounds = own.width() > LongestSide || own.height() > LongestSide
                             ? own.scaled(LongestSide, LongestSide, Qt::KeepAspectRatio)
                             : own;
    const QImage image = pages->render(0, bounds.expandedTo({1, 1}));
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") ? png : QByteArray();
}

} // namespace

Kind kindOf(const QByteArray& bytes, const QString& fileName) {
    const QString extension = QFileInfo(fileName).suffix().toLower();
    for (const ContentType& type : ContentTypes) {
        if (!startsAs(bytes, type))
            continue;
        // A name without an extension says nothing; any other must agree.
        return extension.isEmpty() || type.extensions.contains(extension) ? type.kind : Kind::Other;
    }
    return Kind::Other;
}

QByteArray makeFromFile(const QString& path, const QString& fileName) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const Kind kind = kindOf(file.peek(SignatureBytes), fileName);
    if (kind == Kind::Other)
        return {};
    if (kind == Kind::Pdf && (!file.seek(qMax(qint64(0), file.size() - PdfTailBytes)) ||
                              !pointsToCrossReference(file.read(PdfTailBytes))))
        return {};
    file.close();
    QString problem;
    return thumbnailOf(DocumentPages::openFile(path, fileName, &problem).get());
}

QIcon genericIcon() {
    return QIcon::fromTheme(QStringLiteral("text-x-generic"),
                            QApplication::style()->standardIcon(QStyle::SP_FileIcon));
}

} // namespace DocumentThumbnail
