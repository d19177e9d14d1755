#include "HtmlParts.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Elements without a closing tag.
bool isVoid(const QString& tag) {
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
    qsizetype start = 0;
    qsizetype end = 0;
};

Body bodyOf(const QString& html) {
    static const QRegularExpression open(QStringLiteral("<body\\b[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression close(QStringLiteral("</body\\s*>"),
                                          QRegularExpression::CaseInsensitiveOption);
    Body body{0, html.size()};
    if (const auto match = open.match(html); match.hasMatch())
        body.start = match.capturedEnd();
    if (const auto match = close.match(html, body.start); match.hasMatch())
        body.end = match.capturedStart();
    return body;
}

// One tag of the HTML: <name ...>, </name> or <name .../>.
struct Tag {
    QString name;
    bool closing = false;
    bool selfClosed = false;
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
    while (i < end && (html.at(i).isLetterOrNumber()) && html.at(i).unicode() < 128)
        ++i;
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
    QList<qsizetype> boundaries;
    int depth = 0;
    qsizetype at = start;
    while (at < end) {
        const qsizetype open = html.indexOf(u'<', at);
        const qsizetype textEnd = open < 0 || open > end ? end : open;
        if (depth == 0 && !QStringView(html).mid(at, textEnd - at).trimmed().isEmpty())
            return {};
        if (textEnd == end)
            break;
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
        if (depth < 0)
            return {};
        at = tag.end;
    }
    return depth == 0 ? boundaries : QList<qsizetype>{};
}

} // namespace

QStringList htmlParts(const QString& html, qsizetype partSize) {
    const Body body = bodyOf(html);
    const QList<qsizetype> boundaries = blockBoundaries(html, body.start, body.end);
    if (boundaries.size() < 2)
        return {html};
    const QString head = html.left(body.start);
    const QString tail = html.mid(body.end);
    QStringList parts;
    qsizetype partStart = body.start;
    for (qsizetype boundary : boundaries) {
        if (boundary - partStart >= partSize) {
            parts.append(head + html.mid(partStart, boundary - partStart) + tail);
            partStart = boundary;
        }
    }
    parts.append(head + html.mid(partStart, body.end - partStart) + tail);
    return parts;
}
