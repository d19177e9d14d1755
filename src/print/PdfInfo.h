#pragma once

#include <QByteArray>
#include <QString>

// Qt's PDF writer sets a document's title and creator but not its author and
// subject. This appends an incremental update (a new information dictionary,
// a cross-reference section and a trailer) that sets all four, leaving the
// bytes Qt wrote untouched. Returns false when pdf does not end the way a
// classic cross-reference table ends.
namespace PdfInfo {

struct Fields {
    QString title;
    QString author;
    QString subject;
    QString creator;
};

bool setDocumentInfo(QByteArray& pdf, const Fields& fields);

} // namespace PdfInfo
