#include "ReportPages.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>

namespace {

// Gap between a page band and the body.
constexpr qreal BandSpacing = 6.0;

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

QString withStyle(const QString& html, const QString& styleSheet) {
    return QStringLiteral("<html><head><style>%1</style></head><body>%2</body></html>")
        .arg(styleSheet, html);
}

} // namespace

ReportPages::ReportPages(const QString& bodyHtml, const QString& styleSheet, PageBand header,
                         PageBand footer, const QPageLayout& layout)
    : m_styleSheet(styleSheet), m_header(std::move(header)), m_footer(std::move(footer)),
      m_paper(layout.fullRectPixels(int(Dpi))), m_content(layout.paintRectPixels(int(Dpi))) {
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
    m_body = document(bodyHtml);
    const qreal bodyHeight =
        qMax(m_content.height() - m_headerHeight - m_footerHeight, m_content.height() / 4);
    m_body->setPageSize(QSizeF(m_content.width(), bodyHeight));
}

ReportPages::~ReportPages() = default;

std::unique_ptr<QTextDocument> ReportPages::document(const QString& html) const {
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(referenceDevice());
    doc->setUseDesignMetrics(true);
    doc->setDocumentMargin(0);
    doc->setDefaultStyleSheet(m_styleSheet);
    doc->setHtml(html);
    doc->setTextWidth(m_content.width());
    return doc;
}

int ReportPages::count() const {
    return qMax(1, m_body->pageCount());
}

void ReportPages::paintPage(QPainter& painter, int page) const {
    const int pages = count();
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

    const qreal pageHeight = m_body->pageSize().height();
    const QRectF view(0, page * pageHeight, m_content.width(), pageHeight);
    painter.save();
    painter.translate(m_content.left(), m_content.top() + m_headerHeight);
    painter.setClipRect(QRectF(QPointF(0, 0), view.size()));
    painter.translate(0, -view.top());
    context.clip = view;
    m_body->documentLayout()->draw(&painter, context);
    painter.restore();
}
