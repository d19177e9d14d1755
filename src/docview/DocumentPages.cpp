#include "DocumentPages.h"

#include "DocumentThumbnail.h"
#include "Picture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <poppler/qt6/poppler-qt6.h>

namespace {

// Poppler's own units are points; the screen's layout counts 96 to the inch.
constexpr qreal ScreenUnitsPerPoint = 96.0 / 72.0;

bool isRestartOrStuffing(uchar afterFF) {
    return afterFF == 0x00 || (afterFF >= 0xD0 && afterFF <= 0xD7);
}

// Whether a JPEG's bytes reach its end-of-image marker. A JPEG cut short
// still decodes, its missing part painted grey, and the decoder says so only
// on the console. Bytes after the end (a phone's motion clip) do not matter.
bool jpegReachesEnd(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype at = 2; // past the start-of-image marker
    while (at < size) {
        // The decoder passes over stray bytes between segments; so does this.
        while (at < size && data[at] != 0xFF)
            ++at;
        while (at < size && data[at] == 0xFF)
            ++at;
        if (at >= size)
            return false;
        const uchar marker = data[at++];
        if (marker == 0xD9)
            return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a length
        if (at + 2 > size)
            return false;
        const qsizetype length = (data[at] << 8) | data[at + 1];
        at += length;
        if (marker == 0xDA) {
            // The compressed scan runs to the next marker proper.
            while (at + 1 < size && !(data[at] == 0xFF && !isRestartOrStuffing(data[at + 1])))
                ++at;
        }
    }
    return false;
}

QString unreadablePicture() {
    return QStringLiteral(
        "This picture can't be shown: it is damaged, or stored in a way the program can't read.");
}

class PicturePages : public DocumentPages {
public:
    PicturePages(const QByteArray& bytes, const QSize& size) : m_bytes(bytes), m_size(size) {}

    int count() const override { return 1; }
    QSizeF size(int) const override { return m_size; }
    QImage render(int, const QSize& bounds) const override {
        const QImage decoded = decodePicture(m_bytes, bounds);
        // Decoding never enlarges; zoomed in beyond its own size it is scaled up.
        if (decoded.isNull() ||
            (decoded.width() >= bounds.width() || decoded.height() >= bounds.height()))
            return decoded;
        return decoded.scaled(bounds, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QString damaged(int) const override { return unreadablePicture(); }

    static std::unique_ptr<DocumentPages> open(const QByteArray& bytes, QString* problem) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        QSize size = reader.size();
        if (size.isValid() && (reader.transformation() & QImageIOHandler::TransformationRotate90))
            size.transpose();
        if (!size.isValid()) {
            *problem = unreadablePicture();
            return nullptr;
        }
        auto pages = std::make_unique<PicturePages>(bytes, size);
        if (reader.format() == "jpeg" && !jpegReachesEnd(bytes))
            pages->m_notice = QCoreApplication::translate(
                "TDocumentViewForm", "This picture is damaged: its end is missing. The "
                                     "part that could be read is shown.");
        return pages;
    }

private:
    QByteArray m_bytes;
    QSize m_size;
};

void ignorePopplerMessage(const QString&, const QVariant&) {}

class PdfPages : public DocumentPages {
public:
    int count() const override { return m_document->numPages(); }
    QSizeF size(int page) const override {
        const auto shown = m_document->page(page);
        return shown ? shown->pageSizeF() * ScreenUnitsPerPoint : QSizeF();
    }
    QImage render(int page, const QSize& bounds) const override {
        const auto shown = m_document->page(page);
        if (!shown || bounds.isEmpty())
            return {};
        const QSizeF points = shown->pageSizeF();
        if (points.isEmpty())
            return {};
        const QSizeF fitted = points.scaled(QSizeF(bounds), Qt::KeepAspectRatio);
        const QImage image = shown->renderToImage(72.0 * fitted.width() / points.width(),
                                                  72.0 * fitted.height() / points.height());
        // Poppler rounds the pixels up; a page a pixel too large leaves the bounds.
        return image.width() > bounds.width() || image.height() > bounds.height()
                   ? image.scaled(bounds, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                   : image;
    }
    QString damaged(int page) const override {
        return QCoreApplication::translate("TDocumentViewForm",
                                           "Page %1 can't be shown: it is damaged.")
            .arg(page + 1);
    }

    // Poppler reads the PDF through source, only the parts a page needs.
    static std::unique_ptr<DocumentPages> open(std::unique_ptr<QIODevice> source,
                                               QString* problem) {
        // The reasons go into the window; Poppler's own would only reach the console.
        Poppler::setDebugErrorFunction(ignorePopplerMessage, {});
        auto pages = std::make_unique<PdfPages>();
        pages->m_source = std::move(source);
        pages->m_document = Poppler::Document::load(pages->m_source.get());
        if (!pages->m_document || pages->m_document->numPages() < 1) {
            *problem = QCoreApplication::translate("TDocumentViewForm",
                                                   "This PDF can't be shown: it is damaged.");
            return nullptr;
        }
        if (pages->m_document->isLocked()) {
            *problem = QCoreApplication::translate(
                "TDocumentViewForm", "This PDF is locked with a password and can't be shown "
                                     "here. \"Save As\u2026\" writes it out for a PDF reader.");
            return nullptr;
        }
        pages->m_document->setRenderHint(Poppler::Document::Antialiasing);
        pages->m_document->setRenderHint(Poppler::Document::TextAntialiasing);
        return pages;
    }

private:
    std::unique_ptr<QIODevice> m_source;
    std::unique_ptr<Poppler::Document> m_document;
};

} // namespace

std::unique_ptr<DocumentPages> DocumentPages::open(const QByteArray& bytes, const QString& fileName,
                                                   QString* problem) {
    if (bytes.isEmpty()) {
        *problem = QCoreApplication::translate("TDocumentViewForm", "This file is empty.");
        return nullptr;
    }
    switch (DocumentThumbnail::kindOf(bytes, fileName)) {
    case DocumentThumbnail::Kind::Picture:
        return PicturePages::open(bytes, problem);
    case DocumentThumbnail::Kind::Pdf: {
        // Read through a device: handed the bytes themselves, Poppler copies
        // all of them before it reads a page.
        auto source = std::make_unique<QBuffer>();
        source->setData(bytes);
        source->open(QIODevice::ReadOnly);
        return PdfPages::open(std::move(source), problem);
    }
    case DocumentThumbnail::Kind::Other:
        break;
    }
    *problem = QCoreApplication::translate(
        "TDocumentViewForm", "This file is not a picture or a PDF, or not the kind of file its "
                             "name says, so it can't be shown here. \"Save As\u2026\" writes it "
                             "out unchanged.");
    return nullptr;
}

std::unique_ptr<DocumentPages> DocumentPages::openFile(const QString& path, const QString& fileName,
                                                       QString* problem) {
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        *problem = file->errorString();
        return nullptr;
    }
    const QByteArray head = file->peek(DocumentThumbnail::SignatureBytes);
    const DocumentThumbnail::Kind kind = DocumentThumbnail::kindOf(head, fileName);
    if (kind == DocumentThumbnail::Kind::Pdf)
        return PdfPages::open(std::move(file), problem);
    // A picture is decoded from memory; any other kind is told by its head.
    return open(kind == DocumentThumbnail::Kind::Picture ? file->readAll() : head, fileName,
                problem);
}
