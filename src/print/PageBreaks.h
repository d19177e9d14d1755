#pragma once

#include <QList>
#include <QtGlobal>

class QTextDocument;

// One printed page of a document laid out as a single long sheet: the strip
// top..bottom of the document, below a repeated heading (the header rows of a
// table that goes on from the page before) when headingBottom > headingTop.
struct PageSlice {
    qreal top = 0;
    qreal bottom = 0;
    qreal headingTop = 0;
    qreal headingBottom = 0;

    qreal headingHeight() const { return headingBottom - headingTop; }
};

// The table header rows of a laid-out document, repeated above the rest of
// their table on the pages it goes on to.
struct PageHeading {
    qreal tableTop = 0;
    qreal bottom = 0;
    qreal tableBottom = 0;
};

// Where a laid-out document may break into pages of pageHeight, in order from
// the top. A page breaks only between records: between lines of text outside
// tables, and between the rows of a table, where a row whose first cell is
// empty goes with the row above it (a record's detail line). A record taller
// than a page is the one that breaks inside, between its lines, below its
// table's header rows.
struct BreakPoints {
    QList<qreal> breaks;
    QList<PageHeading> headings;
};
BreakPoints breakPoints(const QTextDocument& document, qreal pageHeight);

// Cuts one long sheet into pages of pageHeight while the sheet is still being
// laid out, part after part below each other: a page is settled as soon as
// everything it could hold is laid out, so the first pages are known long
// before the last.
class PageCutter {
public:
    explicit PageCutter(qreal pageHeight) : m_pageHeight(pageHeight) {}

    // Adds a part laid out height high at top (the height so far), with its
    // break points measured from its own top. A part starts a new record.
    void addPart(const BreakPoints& points, qreal top, qreal height);
    // No more parts: the last page ends with the sheet.
    void finish();

    // The settled pages; all of them after finish().
    const QList<PageSlice>& pages() const { return m_pages; }
    qreal sheetHeight() const { return m_height; }

private:
    void cut();
    const PageHeading* headingAt(qreal position) const;

    qreal m_pageHeight;
    qreal m_height = 0;
    qreal m_position = 0;
    bool m_finished = false;
    QList<qreal> m_breaks;
    QList<PageHeading> m_headings;
    QList<PageSlice> m_pages;
};
