#pragma once

#include <QString>
#include <QStringList>

// Cuts a long HTML document into shorter documents that, laid out one below
// the other, show what the whole one shows: each holds whole block elements
// at the top level of the body (whole tables, paragraphs, divisions), at
// least partSize characters of them where there are enough, under the
// original's head. A document whose top level cannot be read with certainty
// (an unclosed or stray tag, text between the blocks) stays in one part.
QStringList htmlParts(const QString& html, qsizetype partSize);
