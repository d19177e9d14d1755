#pragma once

#include "PageBreaks.h"

#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <functional>
#include <memory>

class QPainter;

// The filled template laid out on pages. Layout happens once, as one long
// sheet in units of 1/96 inch and with design metrics, so the preview, the
// printer and the PDF break the pages in the same places; the sheet is then cut
// into pages between records (PageBreaks.h). The page header and footer are
// filled again for each page, with its number and the page count.
class ReportPages {
public:
    static constexpr qreal Dpi = 96.0;

    // Header or footer HTML for page (1-based) of pages; empty for none.
    using PageBand = std::function<QString(int page, int pages)>;

    // Pictures and other files the HTML names are read from the program's
    // resources (":/...") or from resourceFolder and the folders below it;
    // any other file is refused.
    ReportPages(const QString& bodyHtml, const QString& styleSheet, PageBand header,
                PageBand footer, const QPageLayout& layout, const QString& resourceFolder);
    ~ReportPages();

    int count() const;
    // Files the HTML named that were refused, as it named them.
    QStringList refusedResources() const { return m_refused; }
    // The whole paper in layout units.
    QSizeF paperSize() const { return m_paper.size(); }
    // Paints page (0-based) with the paper's top left corner at the painter's
    // origin, in layout units: scale the painter to the device first.
    void paintPage(QPainter& painter, int page) const;

private:
    std::unique_ptr<QTextDocument> document(const QString& html) const;
    // Draws the strip top..bottom of the body with its top at the painter's origin.
    void paintStrip(QPainter& painter, qreal top, qreal bottom) const;

    QString m_styleSheet;
    QString m_resourceFolder;
    mutable QStringList m_refused;
    PageBand m_header;
    PageBand m_footer;
    QRectF m_paper;
    QRectF m_content;
    qreal m_headerHeight = 0;
    qreal m_footerHeight = 0;
    std::unique_ptr<QTextDocument> m_body;
    QList<PageSlice> m_pages;
};
