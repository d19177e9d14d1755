#include "ReportPages.h"

#include "HtmlParts.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTextFrame>
#include <QUrl>
#include <algorithm>

namespace {

// Gap between a page band and the body.
constexpr qreal BandSpacing = 6.0;
// Layout positions are fractions of a pixel; closer than this is the same place.
constexpr qreal Slack = 0.5;

// Where the last table or text of a document ends, above the empty line a
// document ends with.
qreal contentBottom(const QTextDocument& document) {
    const QAbstractTextDocumentLayout& layout = *document.documentLayout();
    qreal bottom = 0;
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            // The frame of the last table reaches over that empty line.
            const QTextBlock after = document.findBlock(frame->lastPosition() + 1);
            const qreal frameBottom = layout.frameBoundingRect(frame).bottom();
            bottom =
                std::max(bottom, after.isValid()
                                     ? std::min(frameBottom, layout.blockBoundingRect(after).top())
                                     : frameBottom);
        } else if (it.currentBlock().length() > 1)
            bottom = std::max(bottom, layout.blockBoundingRect(it.currentBlock()).bottom());
    }
    return bottom;
}
// Parts held laid out: a page reaches into two at most.
constexpr qsizetype KeptParts = 3;

// The device every report is measured on, so that a screen's resolution never
// changes where pages break.
QPaintDevice* referenceDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(ReportPages::Dpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

// What a picture that cannot be read prints: nothing.
QImage blankPicture() {
    QImage blank(1, 1, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    return blank;
}

// A report's page reads only what belongs to the report: the program's own
// resources, pictures carried in the page, and files of the reports folder.
class ReportDocument : public QTextDocument {
public:
    ReportDocument(const QString& folder, QStringList& refused)
        : m_folder(folder), m_refused(refused) {}

protected:
    QVariant loadResource(int type, const QUrl& name) override {
        const QVariant loaded = read(type, name);
        if (type != QTextDocument::ImageResource)
            return loaded;
        // Given no picture, Qt would read the name itself, from the folder
        // the program was started from or wherever the name leads.
        QImage picture = loaded.typeId() == QMetaType::QImage
                             ? loaded.value<QImage>()
                             : QImage::fromData(loaded.toByteArray());
        return picture.isNull() ? blankPicture() : picture;
    }

private:
    QVariant read(int type, const QUrl& name) {
        const QString text = name.toString();
        if (name.scheme() == u"data" || name.scheme() == u"qrc" || text.startsWith(u":/"))
            return QTextDocument::loadResource(type, name);
        if (const QString file = insideFolder(text); !file.isEmpty()) {
            const QFileInfo info(file);
            // Nothing there prints nothing; a link is followed before the
            // folder is checked, and only a plain file is opened: a pipe
            // would keep the program waiting for a writer for ever.
            if (!info.exists())
                return QVariant();
            if (isInFolder(info.canonicalFilePath())) {
                QFile resource(info.canonicalFilePath());
                if (info.isFile() && resource.open(QIODevice::ReadOnly))
                    return resource.readAll();
                return QVariant();
            }
        }
        if (!m_refused.contains(text))
            m_refused.append(text);
        return QVariant();
    }

    // The file a relative name leads to inside the folder, as written; empty
    // when it leads elsewhere (an absolute path, a URL, "..").
    QString insideFolder(const QString& name) const {
        const QUrl url(name);
        if (m_folder.isEmpty() || !url.isRelative() || QDir::isAbsolutePath(url.path()) ||
            url.path().isEmpty())
            return QString();
        const QString folder = QDir::cleanPath(m_folder) + u'/';
        const QString file = QDir::cleanPath(folder + url.path());
        return file.startsWith(folder) ? file : QString();
    }

    // Whether a file, its links followed, lies in the folder, its links followed.
    bool isInFolder(const QString& canonicalFile) const {
        const QString folder = QFileInfo(m_folder).canonicalFilePath();
        return !folder.isEmpty() && canonicalFile.startsWith(folder + u'/');
    }

    QString m_folder;
    QStringList& m_refused;
};

// A body filled at once, cut into parts up front.
class WholeBody : public BodyParts {
public:
    explicit WholeBody(const QString& html) : m_parts(htmlParts(html, ReportPages::PartSize)) {}
    std::optional<QString> next() override {
        if (m_given == m_parts.size())
            return std::nullopt;
        return m_parts.at(m_given++);
    }
    int expectedCount() const override { return int(m_parts.size()); }

private:
    QStringList m_parts;
    qsizetype m_given = 0;
};

QString withStyle(const QString& html, const QString& styleSheet) {
    return QStringLiteral("<html><head><style>%1</style></head><body>%2</body></html>")
        .arg(styleSheet, html);
}

} // namespace

std::unique_ptr<BodyParts> wholeBody(const QString& html) {
    return std::make_unique<WholeBody>(html);
}

ReportPages::ReportPages(std::unique_ptr<BodyParts> body, const QString& styleSheet,
                         PageBand header, PageBand footer, const QPageLayout& layout,
                         const QString& resourceFolder)
    : m_styleSheet(styleSheet), m_resourceFolder(resourceFolder), m_header(std::move(header)),
      m_footer(std::move(footer)), m_paper(layout.fullRectPixels(int(Dpi))),
      m_content(layout.paintRectPixels(int(Dpi))), m_body(std::move(body)), m_cutter(0) {
    // Bands are measured as the first page of one shows them; only the
    // digits of the page numbers differ between pages.
    if (m_header) {
        if (const QString html = m_header(1, 1); !html.trimmed().isEmpty())
            m_headerHeight = document(withStyle(html, m_styleSheet))->size().height() + BandSpacing;
    }
    if (m_footer) {
        if (const QString html = m_footer(1, 1); !html.trimmed().isEmpty())
            m_footerHeight = document(withStyle(html, m_styleSheet))->size().height() + BandSpacing;
    }
    m_bodyHeight =
        qMax(m_content.height() - m_headerHeight - m_footerHeight, m_content.height() / 4);
    m_cutter = PageCutter(m_bodyHeight);
}

int ReportPages::partCount() const {
    return m_body ? std::max(m_body->expectedCount(), int(m_parts.size()) + 1)
                  : int(m_parts.size());
}

ReportPages::~ReportPages() = default;

std::unique_ptr<QTextDocument> ReportPages::document(const QString& html) const {
    auto doc = std::make_unique<ReportDocument>(m_resourceFolder, m_refused);
    doc->documentLayout()->setPaintDevice(referenceDevice());
    doc->setUseDesignMetrics(true);
    doc->setDocumentMargin(0);
    // A word wider than its column breaks where it must instead of running
    // off the page (and taking long to measure).
    QTextOption option = doc->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(option);
    doc->setDefaultStyleSheet(m_styleSheet);
    doc->setHtml(html);
    doc->setTextWidth(m_content.width());
    return doc;
}

QTextDocument& ReportPages::partDocument(qsizetype part) {
    const auto kept = std::find_if(m_kept.begin(), m_kept.end(),
                                   [part](const auto& entry) { return entry.first == part; });
    if (kept != m_kept.end()) {
        std::rotate(m_kept.begin(), kept, kept + 1);
    } else {
        std::shared_ptr<QTextDocument> doc = document(m_parts.at(part).html);
        // Laid out now, in one go, rather than on its first use.
        doc->size();
        m_kept.prepend({part, std::move(doc)});
        if (m_kept.size() > KeptParts)
            m_kept.removeLast();
    }
    return *m_kept.first().second;
}

bool ReportPages::takeNextPart() {
    if (!m_body)
        return false;
    if (std::optional<QString> html = m_body->next()) {
        m_parts.append(Part{*html});
        return true;
    }
    m_body.reset();
    return false;
}

bool ReportPages::layOutStep() {
    if (isComplete())
        return false;
    if (m_laidOut == m_parts.size() && !takeNextPart()) {
        m_cutter.finish();
        return false;
    }
    const QTextDocument& doc = partDocument(m_laidOut);
    Part& part = m_parts[m_laidOut];
    part.top = m_cutter.sheetHeight();
    part.height = doc.size().height();
    part.contentHeight = contentBottom(doc);
    m_cutter.addPart(breakPoints(doc, m_bodyHeight), part.top, part.height);
    ++m_laidOut;
    // Asked for now, so that the step laying out the last part completes the pages.
    if (m_laidOut == m_parts.size())
        takeNextPart();
    if (isComplete())
        m_cutter.finish();
    return !isComplete();
}

int ReportPages::count() {
    while (layOutStep()) {
    }
    return settledCount();
}

void ReportPages::paintPage(QPainter& painter, int page) {
    while (settledCount() <= page && layOutStep()) {
    }
    const int pages = isComplete() ? settledCount() : 0;
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);

    const auto paintBand = [&](const PageBand& band, qreal top) {
        if (!band)
            return;
        const QString html = band(page + 1, pages);
        if (html.trimmed().isEmpty())
            return;
        const auto doc = document(withStyle(html, m_styleSheet));
        painter.save();
        painter.translate(m_content.left(), top);
        context.clip = QRectF(QPointF(0, 0), doc->size());
        doc->documentLayout()->draw(&painter, context);
        painter.restore();
    };
    paintBand(m_header, m_content.top());
    paintBand(m_footer, m_content.bottom() - m_footerHeight + BandSpacing);

    const PageSlice& slice = m_cutter.pages().at(page);
    painter.save();
    painter.translate(m_content.left(), m_content.top() + m_headerHeight);
    paintStrip(painter, slice.headingTop, slice.headingBottom);
    painter.translate(0, slice.headingHeight());
    paintStrip(painter, slice.top, slice.bottom);
    painter.restore();
}

void ReportPages::paintStrip(QPainter& painter, qreal top, qreal bottom) {
    if (bottom <= top)
        return;
    painter.save();
    painter.setClipRect(QRectF(0, 0, m_content.width(), bottom - top), Qt::IntersectClip);
    // The parts laid out so far that the strip reaches into.
    const auto first =
        std::upper_bound(m_parts.begin(), m_parts.begin() + m_laidOut, top,
                         [](qreal at, const Part& part) { return at < part.top + part.height; });
    for (auto part = first; part != m_parts.begin() + m_laidOut && part->top < bottom; ++part) {
        // The layout draws whatever touches its clip: a page that begins on
        // the empty line below a part's last table would get that table's
        // text too, clipped out of sight but there in a PDF.
        if (part->top + part->contentHeight < top + Slack)
            continue;
        const qsizetype index = part - m_parts.begin();
        const qreal partTop = part->top;
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, Qt::black);
        context.clip = QRectF(0, top - partTop, m_content.width(), bottom - top);
        painter.save();
        painter.translate(0, partTop - top);
        partDocument(index).documentLayout()->draw(&painter, context);
        painter.restore();
    }
    painter.restore();
}
