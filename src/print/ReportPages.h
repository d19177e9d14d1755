#pragma once

#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <QTextDocument>
#include <functional>
#include <memory>

class QPainter;

// The filled template laid out on pages. Layout happens once, in units of
// 1/96 inch and with design metrics, so the preview, the printer and the PDF
// break the pages in the same places. The page header and footer are filled
// again for each page, with its number and the page count.
class ReportPages {
public:
    static constexpr qreal Dpi = 96.0;

    // Header or footer HTML for page (1-based) of pages; empty for none.
    using PageBand = std::function<QString(int page, int pages)>;

    ReportPages(const QString& bodyHtml, const QString& styleSheet, PageBand header,
                PageBand footer, const QPageLayout& layout);
    ~ReportPages();

    int count() const;
    // The whole paper in layout units.
    QSizeF paperSize() const { return m_paper.size(); }
    // Paints page (0-based) with the paper's top left corner at the painter's
    // origin, in layout units: scale the painter to the device first.
    void paintPage(QPainter& painter, int page) const;

private:
    std::unique_ptr<QTextDocument> document(const QString& html) const;

    QString m_styleSheet;
    PageBand m_header;
    PageBand m_footer;
    QRectF m_paper;
    QRectF m_content;
    qreal m_headerHeight = 0;
    qreal m_footerHeight = 0;
    std::unique_ptr<QTextDocument> m_body;
};
