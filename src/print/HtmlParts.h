#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Cuts a long HTML document into shorter documents that, laid out one below
// the other, show what the whole one shows: each holds whole block elements
// at the top level of the body (whole tables, paragraphs, divisions), at
// least partSize characters of them where there are enough, under the
// original's head. A document whose top level cannot be read with certainty
// (an unclosed or stray tag, text between the blocks) stays in one part.
QStringList htmlParts(const QString& html, qsizetype partSize);

// Where the body's content starts (after <body ...>) and where it ends (at
// </body>); -1 where the tag is not there.
qsizetype bodyContentStart(const QString& html);
qsizetype bodyContentEnd(const QString& html);

// The same cut made while the document is still being written: its head (up
// to and with the body tag) and tail (from the closing body tag) first, then
// the body a piece at a time, each piece ending between top-level blocks.
// A part is handed out as soon as it is sure. From a piece whose top level
// cannot be read, the rest of the body stays in one part.
class HtmlPartStream {
public:
    HtmlPartStream(const QString& head, const QString& tail, qsizetype partSize);

    void add(const QString& piece);
    // The next part that is sure; nothing while more of the body is needed.
    std::optional<QString> take();
    // The body is all there: what is left makes the last part.
    QString finish();

private:
    QString m_head;
    QString m_tail;
    qsizetype m_partSize;
    // The body from the start of the part being gathered.
    QString m_pending;
    // Where in m_pending a part may end.
    QList<qsizetype> m_boundaries;
    bool m_readable = true;
    QStringList m_ready;
};
