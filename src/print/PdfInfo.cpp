/*
 * Adds an information dictionary to a finished PDF by appending to it. All that is needed from the
 * old bytes (cross-reference offset, object count, root reference) is read before the first
 * append, so a false return leaves them unchanged.
 */
#include "PdfInfo.h"

#include <QRegularExpression>

namespace PdfInfo {

namespace {

// A text string as UTF-16 with its byte order mark, in hex: safe for any title.
QByteArray pdfText(const QString& text) {
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar ch : text) {
        utf16.append(char(ch.unicode() >> 8));
        utf16.append(char(ch.unicode() & 0xFF));
    }
    // The letter A gives <FEFF0041>.
    return '<' + utf16.toHex().toUpper() + '>';
}

} // namespace

bool setDocumentInfo(QByteArray& pdf, const Fields& fields) {
    static const QRegularExpression startXref(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    const QString tail = QString::fromLatin1(pdf.right(64));
    const auto xref = startXref.match(tail);
    if (!xref.hasMatch())
        return false;
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    if (trailerAt < 0)
        return false;
    const QString trailer = QString::fromLatin1(pdf.mid(trailerAt, 512));
    static const QRegularExpression size(QStringLiteral("/Size\\s+(\\d+)"));
    static const QRegularExpression root(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"));
    const auto sizeMatch = size.match(trailer);
    const auto rootMatch = root.match(trailer);
    if (!sizeMatch.hasMatch() || !rootMatch.hasMatch())
        return false;

    // /Size is one more than the highest object number, so it is the next free one: with /Size 12
    // the dictionary becomes object 12 and the new /Size is 13.
    const int object = sizeMatch.captured(1).toInt();
    if (!pdf.endsWith('\n'))
        pdf.append('\n');
    // Taken after the newline is added, because the cross-reference entry must hold the exact byte
    // offset.
    const qsizetype objectAt = pdf.size();
    pdf.append(QByteArray::number(object) + " 0 obj\n<<\n/Title " + pdfText(fields.title) +
               "\n/Author " + pdfText(fields.author) + "\n/Subject " + pdfText(fields.subject) +
               "\n/Creator " + pdfText(fields.creator) + "\n>>\nendobj\n");
    const qsizetype xrefAt = pdf.size();
    // An entry is exactly 20 bytes, hence the ten padded digits and the space before the newline.
    pdf.append("xref\n" + QByteArray::number(object) + " 1\n" +
               QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n");
    // /Prev leads a reader back to the old table for the other objects.
    pdf.append("trailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " +
               rootMatch.captured(1).toLatin1() + "\n/Info " + QByteArray::number(object) +
               " 0 R\n/Prev " + xref.captured(1).toLatin1() + "\n>>\nstartxref\n" +
               QByteArray::number(xrefAt) + "\n%%EOF\n");
    return true;
}

} // namespace PdfInfo
