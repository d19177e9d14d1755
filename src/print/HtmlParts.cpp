/*
 * Cuts a long HTML document into several smaller ones, each wrapped in the same head and tail.
 * htmlParts finds the body and feeds its content to an HtmlPartStream, which can also be fed piece
 * by piece. The stream asks blockBoundaries where top-level blocks begin and cuts only there, once
 * enough text has gathered. When the structure of a piece cannot be told, cutting stops and the
 * remaining text comes out whole from finish. Callers take the ready parts first and call finish
 * last.
 */
#include "HtmlParts.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Elements without a closing tag.
bool isVoid(const QString& tag) {
    // Lower-case names, as tagAt delivers them. These tags must not raise the depth in
    // blockBoundaries, as no closing tag would lower it again.
    static const QSet<QString> voids{
        QStringLiteral("area"), QStringLiteral("base"),  QStringLiteral("br"),
        QStringLiteral("col"),  QStringLiteral("embed"), QStringLiteral("hr"),
        QStringLiteral("img"),  QStringLiteral("input"), QStringLiteral("link"),
        QStringLiteral("meta"), QStringLiteral("param"), QStringLiteral("source"),
        QStringLiteral("wbr")};
    return voids.contains(tag);
}

// Elements that start a block of their own: a cut before one never splits a
// paragraph.
bool isBlock(const QString& tag) {
    // A top-level element missing from this list makes blockBoundaries give up, so its text stays
    // uncut rather than being cut in the wrong place.
    static const QSet<QString> blocks{
        QStringLiteral("table"), QStringLiteral("p"),          QStringLiteral("div"),
        QStringLiteral("h1"),    QStringLiteral("h2"),         QStringLiteral("h3"),
        QStringLiteral("h4"),    QStringLiteral("h5"),         QStringLiteral("h6"),
        QStringLiteral("ul"),    QStringLiteral("ol"),         QStringLiteral("dl"),
        QStringLiteral("pre"),   QStringLiteral("blockquote"), QStringLiteral("center"),
        QStringLiteral("hr")};
    return blocks.contains(tag);
}

// Where the body's content starts and ends; the whole text without a body tag.
struct Body {
    // A half-open range: start is just behind the opening body tag, end is at the "<" of the
    // closing one.
    qsizetype start = 0;
    qsizetype end = 0;
};

const QRegularExpression& bodyOpen() {
    // The \b keeps a longer tag name that merely begins with "body" from matching.
    static const QRegularExpression open(QStringLiteral("<body\\b[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    return open;
}

const QRegularExpression& bodyClose() {
    static const QRegularExpression close(QStringLiteral("</body\\s*>"),
                                          QRegularExpression::CaseInsensitiveOption);
    return close;
}

Body bodyOf(const QString& html) {
    Body body{0, html.size()};
    if (const auto match = bodyOpen().match(html); match.hasMatch())
        body.start = match.capturedEnd();
    // Searched from the body's start, so end can never lie before start.
    if (const auto match = bodyClose().match(html, body.start); match.hasMatch())
        body.end = match.capturedStart();
    return body;
}

// One tag of the HTML: <name ...>, </name> or <name .../>.
struct Tag {
    QString name;
    bool closing = false;
    bool selfClosed = false;
    // The position just behind the ">", where reading goes on.
    qsizetype end = 0;
};

// The tag that starts at html[at] ('<'); an empty name when there is none
// that can be read. Read by hand: a regular expression would look over the
// whole of a long document at every tag.
Tag tagAt(const QString& html, qsizetype at, qsizetype end) {
    Tag tag;
    qsizetype i = at + 1;
    if (i < end && html.at(i) == u'/') {
        tag.closing = true;
        ++i;
    }
    const qsizetype nameStart = i;
    // Stops at the first character that is not an ASCII letter or digit, so "h1 class" gives "h1".
    while (i < end && (html.at(i).isLetterOrNumber()) && html.at(i).unicode() < 128)
        ++i;
    // A "<" followed by anything but a letter, as in "<3", is no readable tag. The caller then
    // gives up on the whole piece.
    if (i == nameStart || !html.at(nameStart).isLetter())
        return {};
    tag.name = html.mid(nameStart, i - nameStart).toLower();
    const qsizetype close = html.indexOf(u'>', i);
    if (close < 0 || close >= end)
        return {};
    tag.selfClosed = html.at(close - 1) == u'/' || isVoid(tag.name);
    tag.end = close + 1;
    return tag;
}

// The places between top-level blocks of html[start, end) where a part may
// end; empty when the top level cannot be told for sure.
QList<qsizetype> blockBoundaries(const QString& html, qsizetype start, qsizetype end) {
    // Walks from tag to tag and counts the depth, without comparing the names of opening and
    // closing tags. "<p>a</p><p>b</p>" gives 0 and 8, the starts of the two paragraphs.
    QList<qsizetype> boundaries;
    int depth = 0;
    qsizetype at = start;
    while (at < end) {
        const qsizetype open = html.indexOf(u'<', at);
        const qsizetype textEnd = open < 0 || open > end ? end : open;
        // Bare text between blocks means the top level is not made of blocks alone. White space
        // there is harmless and passes.
        if (depth == 0 && !QStringView(html).mid(at, textEnd - at).trimmed().isEmpty())
            return {};
        if (textEnd == end)
            break;
        // A comment is skipped as a whole, so tags written inside it do not change the depth.
        if (QStringView(html).mid(open, 4) == QLatin1String("<!--")) {
            const qsizetype close = html.indexOf(QStringLiteral("-->"), open);
            if (close < 0 || close >= end)
                return {};
            at = close + 3;
            continue;
        }
        const Tag tag = tagAt(html, open, end);
        if (tag.name.isEmpty())
            return {};
        if (depth == 0 && !tag.closing) {
            // Inline markup at the top level joins the text around it into one block.
            if (!isBlock(tag.name))
                return {};
            boundaries.append(open);
        }
        if (tag.closing)
            --depth;
        else if (!tag.selfClosed)
            ++depth;
        // More closing than opening tags: the piece starts inside some element, so its boundaries
        // cannot be relied on.
        if (depth < 0)
            return {};
        at = tag.end;
    }
    // An element still open at the end discards the boundaries found so far as well.
    return depth == 0 ? boundaries : QList<qsizetype>{};
}

} // namespace

QStringList htmlParts(const QString& html, qsizetype partSize) {
    const Body body = bodyOf(html);
    // The head runs through the opening body tag and the tail starts at the closing one, so each
    // part is wrapped like the original. Without body tags both are empty.
    HtmlPartStream stream(html.left(body.start), html.mid(body.end), partSize);
    stream.add(html.mid(body.start, body.end - body.start));
    QStringList parts;
    while (const auto part = stream.take())
        parts.append(*part);
    // Added even when no cut was made, so the list holds at least one part.
    parts.append(stream.finish());
    return parts;
}

qsizetype bodyContentStart(const QString& html) {
    // Unlike bodyOf, this reports a missing tag as -1 instead of taking the whole text.
    const auto match = bodyOpen().match(html);
    return match.hasMatch() ? match.capturedEnd() : -1;
}

qsizetype bodyContentEnd(const QString& html) {
    const auto match = bodyClose().match(html);
    return match.hasMatch() ? match.capturedStart() : -1;
}

HtmlPartStream::HtmlPartStream(const QString& head, const QString& tail, qsizetype partSize)
    : m_head(head), m_tail(tail), m_partSize(partSize) {}

// A piece must consist of whole blocks: one that ends inside an element counts as unreadable, and
// from then on the text is only gathered for finish.
void HtmlPartStream::add(const QString& piece) {
    if (m_readable) {
        const QList<qsizetype> boundaries = blockBoundaries(piece, 0, piece.size());
        // An empty list can mean either an unreadable piece or a blank one; only the first may
        // stop the cutting.
        m_readable = !boundaries.isEmpty() || piece.trimmed().isEmpty();
        // Boundaries are relative to the piece, so they are shifted by the length already pending.
        // This has to happen before the piece is appended.
        for (qsizetype boundary : boundaries)
            m_boundaries.append(m_pending.size() + boundary);
    }
    m_pending += piece;
    if (!m_readable)
        return;
    qsizetype partStart = 0;
    for (qsizetype boundary : std::as_const(m_boundaries)) {
        // With a part size of 100 and boundaries 0, 60, 130 and 150, the first cut falls at 130
        // and the rest waits. A part is therefore at least the part size, not counting head and
        // tail, and longer where a block is long.
        if (boundary - partStart >= m_partSize) {
            m_ready.append(m_head + m_pending.mid(partStart, boundary - partStart) + m_tail);
            partStart = boundary;
        }
    }
    m_pending.remove(0, partStart);
    // Boundaries up to the cut are used up, and the others move with the shortened text: 150
    // becomes 20 after a cut at 130.
    m_boundaries.removeIf([partStart](qsizetype boundary) { return boundary <= partStart; });
    for (qsizetype& boundary : m_boundaries)
        boundary -= partStart;
}

std::optional<QString> HtmlPartStream::take() {
    if (m_ready.isEmpty())
        return std::nullopt;
    return m_ready.takeFirst();
}

// Returns only the text still pending. Parts that are ready but not yet taken are not included, so
// take must be emptied first to keep the order.
QString HtmlPartStream::finish() {
    QString last = m_head + m_pending + m_tail;
    m_pending.clear();
    m_boundaries.clear();
    return last;
}
