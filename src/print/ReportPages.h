#pragma once

#include "PageBreaks.h"

#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QPainter;

// A report's body as HTML documents to lay out one below the other (see
// htmlParts), made as they are asked for.
class BodyParts {
public:
    virtual ~BodyParts() = default;
    // The next part; nothing once every part was given.
    virtual std::optional<QString> next() = 0;
    // How many parts there are in all, as far as can be told so far.
    virtual int expectedCount() const = 0;
};

// The parts of a body whose whole HTML is at hand.
std::unique_ptr<BodyParts> wholeBody(const QString& html);

// The filled template laid out on pages. The body is laid out as one long
// sheet in units of 1/96 inch and with design metrics, so the preview, the
// printer and the PDF break the pages in the same places; the sheet is cut
// into pages between records (PageBreaks.h). A long body is laid out in parts
// (HtmlParts.h), one step at a time: the first pages can be shown while the
// rest is still to come, and only the few parts being painted are held laid
// out. The page header and footer are filled again for each page, with its
// number and the page count.
class ReportPages {
public:
    static constexpr qreal Dpi = 96.0;
    // About a page or a few of text per part: laid out in a small fraction of
    // a second, so the first page shows at once and each step of laying out is short.
    static constexpr qsizetype PartSize = 16 * 1024;

    // Header or footer HTML for page (1-based) of pages; pages is 0 while the
    // count is not known yet. Empty for none.
    using PageBand = std::function<QString(int page, int pages)>;

    // Pictures and other files the HTML names are read from the program's
    // resources (":/...") or from resourceFolder and the folders below it;
    // any other file is refused.
    ReportPages(std::unique_ptr<BodyParts> body, const QString& styleSheet, PageBand header,
                PageBand footer, const QPageLayout& layout, const QString& resourceFolder);
    ~ReportPages();

    // Lays out the next part of the body; false once all of it is laid out.
    bool layOutStep();
    bool isComplete() const { return !m_body && m_laidOut == m_parts.size(); }
    // Parts laid out so far, of how many: the progress of laying out.
    int partsLaidOut() const { return int(m_laidOut); }
    int partCount() const;
    // Pages whose contents are settled so far; all of them once complete.
    int settledCount() const { return int(m_cutter.pages().size()); }
    // Lays out what is left and counts the pages.
    int count();
    // Files the HTML named that were refused, as it named them.
    QStringList refusedResources() const { return m_refused; }
    // Paints page (0-based) with the paper's top left corner at the painter's
    // origin, in layout units: scale the painter to the device first. Lays out
    // as far as the page needs.
    void paintPage(QPainter& painter, int page);

private:
    struct Part {
        QString html;
        qreal top = 0;
        qreal height = 0;
        // Down to its last table or text.
        qreal contentHeight = 0;
    };

    // Adds the body's next part to those to lay out; false once there is none.
    bool takeNextPart();
    std::unique_ptr<QTextDocument> document(const QString& html) const;
    // The part laid out, from the few kept or laid out again.
    QTextDocument& partDocument(qsizetype part);
    // Draws the strip top..bottom of the body with its top at the painter's origin.
    void paintStrip(QPainter& painter, qreal top, qreal bottom);

    QString m_styleSheet;
    QString m_resourceFolder;
    mutable QStringList m_refused;
    PageBand m_header;
    PageBand m_footer;
    QRectF m_paper;
    QRectF m_content;
    qreal m_headerHeight = 0;
    qreal m_footerHeight = 0;
    qreal m_bodyHeight = 0;
    // The parts still to come; none once all were given.
    std::unique_ptr<BodyParts> m_body;
    QList<Part> m_parts;
    qsizetype m_laidOut = 0;
    PageCutter m_cutter;
    // The parts laid out last, most recent first.
    QList<std::pair<qsizetype, std::shared_ptr<QTextDocument>>> m_kept;
};
