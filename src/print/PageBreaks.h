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

// Where a laid-out document breaks into pages of pageHeight. A page breaks
// only between records: between lines of text outside tables, and between the
// rows of a table, where a row whose first cell is empty goes with the row
// above it (a record's detail line). A table's header rows are repeated at the
// top of each page it goes on to. A record taller than a page is the one that
// breaks inside, between its lines, below its table's header rows.
QList<PageSlice> pageSlices(const QTextDocument& document, qreal pageHeight);
