#include "PageBreaks.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>

namespace {

// Layout positions are fractions of a pixel; closer than this is the same place.
constexpr qreal Slack = 0.5;

struct Line {
    qreal top;
    qreal bottom;
};

class BreakFinder {
public:
    BreakFinder(const QTextDocument& document, qreal pageHeight)
        : m_document(document), m_layout(*document.documentLayout()), m_pageHeight(pageHeight) {
        addFrame(document.rootFrame());
    }

    BreakPoints points() const;

private:
    void addFrame(QTextFrame* frame);
    void addTable(QTextTable* table);
    void addLines(const QTextBlock& block);
    QList<Line> linesOf(const QTextBlock& block) const;
    QList<Line> linesBetween(int first, int last) const;
    void addBreaksBetween(QList<Line> lines, qreal top);
    qreal rowTop(QTextTable* table, int row) const;
    qreal tableTop(QTextTable* table) const;
    qreal tableBottom(QTextTable* table) const;
    static bool startsRecord(QTextTable* table, int row);

    const QTextDocument& m_document;
    const QAbstractTextDocumentLayout& m_layout;
    qreal m_pageHeight;
    QList<qreal> m_breaks;
    QList<PageHeading> m_headings;
};

void BreakFinder::addFrame(QTextFrame* frame) {
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* table = qobject_cast<QTextTable*>(child)) {
                addTable(table);
            } else {
                m_breaks.append(m_layout.frameBoundingRect(child).top());
                addFrame(child);
            }
        } else {
            addLines(it.currentBlock());
        }
    }
}

QList<Line> BreakFinder::linesOf(const QTextBlock& block) const {
    QList<Line> lines;
    const QTextLayout* layout = block.layout();
    if (!layout)
        return lines;
    const qreal top = m_layout.blockBoundingRect(block).top() - layout->boundingRect().top();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        lines.append({top + line.y(), top + line.y() + line.height()});
    }
    return lines;
}

void BreakFinder::addLines(const QTextBlock& block) {
    for (const Line& line : linesOf(block))
        m_breaks.append(line.top);
}

QList<Line> BreakFinder::linesBetween(int first, int last) const {
    QList<Line> lines;
    for (QTextBlock block = m_document.findBlock(first);
         block.isValid() && block.position() <= last; block = block.next())
        lines.append(linesOf(block));
    return lines;
}

// Breaks inside a record too tall for a page: above each line that no line
// beside it (in another cell) reaches across.
void BreakFinder::addBreaksBetween(QList<Line> lines, qreal top) {
    std::sort(lines.begin(), lines.end(),
              [](const Line& a, const Line& b) { return a.top < b.top; });
    qreal reached = top;
    for (const Line& line : lines) {
        if (line.top > top + Slack && reached <= line.top + Slack)
            m_breaks.append(line.top);
        reached = std::max(reached, line.bottom);
    }
}

// The top of a row's border box: its highest cell's text less the cell's
// padding and border.
qreal BreakFinder::rowTop(QTextTable* table, int row) const {
    qreal top = std::numeric_limits<qreal>::max();
    for (int column = 0; column < table->columns(); ++column) {
        const QTextTableCell cell = table->cellAt(row, column);
        if (cell.row() != row)
            continue;
        const QTextTableCellFormat format = cell.format().toTableCellFormat();
        const qreal padding = format.hasProperty(QTextFormat::TableCellTopPadding)
                                  ? format.topPadding()
                                  : table->format().cellPadding();
        const QTextBlock first = m_document.findBlock(cell.firstPosition());
        top = std::min(top, m_layout.blockBoundingRect(first).top() - padding - format.topBorder() -
                                table->format().border());
    }
    return top;
}

// The top of a table's border. The frame Qt gives a table begins below the
// top padding of its first row's cells: a page ending there would end with a
// strip of that row.
qreal BreakFinder::tableTop(QTextTable* table) const {
    return std::min(m_layout.frameBoundingRect(table).top(),
                    rowTop(table, 0) - table->format().cellSpacing());
}

// The bottom of a table's border. The frame of a document's last table
// reaches down over the empty line the document ends with.
qreal BreakFinder::tableBottom(QTextTable* table) const {
    const qreal bottom = m_layout.frameBoundingRect(table).bottom();
    const QTextBlock after = m_document.findBlock(table->lastPosition() + 1);
    return after.isValid() ? std::min(bottom, m_layout.blockBoundingRect(after).top()) : bottom;
}

// A row whose first cell is empty, or taken by a cell from the row above,
// goes on the record above it.
bool BreakFinder::startsRecord(QTextTable* table, int row) {
    const QTextTableCell cell = table->cellAt(row, 0);
    if (cell.row() != row)
        return false;
    QTextCursor text = cell.firstCursorPosition();
    text.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
    return !text.selectedText().trimmed().isEmpty();
}

void BreakFinder::addTable(QTextTable* table) {
    const qreal frameTop = tableTop(table);
    const qreal frameBottom = tableBottom(table);
    const int rows = table->rows();
    const int headerRows = std::min(table->format().headerRowCount(), rows);
    m_breaks.append(frameTop);
    m_breaks.append(frameBottom);

    QList<int> recordRows;
    for (int row = headerRows; row < rows; ++row) {
        if (row == headerRows || startsRecord(table, row))
            recordRows.append(row);
    }
    const qreal headingBottom =
        headerRows > 0 && headerRows < rows ? rowTop(table, headerRows) : frameTop;
    if (headingBottom > frameTop + Slack)
        m_headings.append({frameTop, headingBottom, frameBottom});
    const qreal room = m_pageHeight - (headingBottom - frameTop);

    for (int i = 0; i < recordRows.size(); ++i) {
        const int first = recordRows.at(i);
        const bool lastRecord = i + 1 == recordRows.size();
        const qreal top = rowTop(table, first);
        const qreal bottom = lastRecord ? frameBottom : rowTop(table, recordRows.at(i + 1));
        // The first record stays with the header rows above it.
        if (i > 0)
            m_breaks.append(top);
        if (bottom - top > room) {
            const int end = lastRecord ? rows : recordRows.at(i + 1);
            const int lastPosition = table->cellAt(end - 1, table->columns() - 1).lastPosition();
            addBreaksBetween(linesBetween(table->cellAt(first, 0).firstPosition(), lastPosition),
                             top);
        }
    }
}

BreakPoints BreakFinder::points() const {
    BreakPoints points{m_breaks, m_headings};
    std::sort(points.breaks.begin(), points.breaks.end());
    return points;
}

} // namespace

BreakPoints breakPoints(const QTextDocument& document, qreal pageHeight) {
    return BreakFinder(document, pageHeight).points();
}

void PageCutter::addPart(const BreakPoints& points, qreal top, qreal height) {
    m_breaks.append(top);
    for (qreal at : points.breaks)
        m_breaks.append(top + at);
    for (const PageHeading& heading : points.headings)
        m_headings.append(
            {top + heading.tableTop, top + heading.bottom, top + heading.tableBottom});
    m_height = top + height;
    cut();
}

void PageCutter::finish() {
    m_finished = true;
    cut();
    if (m_pages.isEmpty())
        m_pages.append(PageSlice{0, m_height, 0, 0});
}

const PageHeading* PageCutter::headingAt(qreal position) const {
    // Tables do not overlap: the one that may hold position is the last to start above it.
    const auto after = std::upper_bound(
        m_headings.begin(), m_headings.end(), position,
        [](qreal at, const PageHeading& heading) { return at < heading.tableTop; });
    if (after == m_headings.begin())
        return nullptr;
    const PageHeading& heading = *std::prev(after);
    const bool inside =
        position >= heading.bottom - Slack && position < heading.tableBottom - Slack;
    return inside ? &heading : nullptr;
}

void PageCutter::cut() {
    while (m_position < m_height - Slack) {
        PageSlice page;
        page.top = m_position;
        if (const PageHeading* heading = headingAt(m_position);
            heading && heading->bottom - heading->tableTop < m_pageHeight / 2) {
            page.headingTop = heading->tableTop;
            page.headingBottom = heading->bottom;
        }
        const qreal limit = m_position + m_pageHeight - page.headingHeight();
        if (limit + Slack >= m_height) {
            // The next part may still bring a better break, or the end.
            if (!m_finished)
                return;
            page.bottom = m_height;
        } else {
            const auto after = std::upper_bound(m_breaks.begin(), m_breaks.end(), limit + Slack);
            const qreal lastBreak = after == m_breaks.begin() ? m_position : *std::prev(after);
            // Nothing to break at (one line or picture taller than the page): cut it.
            page.bottom = lastBreak > m_position + Slack ? lastBreak : limit;
        }
        m_pages.append(page);
        m_position = page.bottom;
    }
}
