#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>

// A stored document as pages that can be drawn at any size: a picture is one
// page, a PDF has its own. Drawing decodes only what is asked for, at the size
// asked for, so a thumbnail of a large file stays small in memory.
class DocumentPages {
public:
    virtual ~DocumentPages() = default;

    // The pages of the bytes, by their content; null when they can't be
    // shown, with the reason in problem.
    static std::unique_ptr<DocumentPages> open(const QByteArray& bytes, const QString& fileName,
                                               QString* problem);
    // The same for the bytes of a file; a PDF is read from the file as its
    // pages need it, never whole.
    static std::unique_ptr<DocumentPages> openFile(const QString& path, const QString& fileName,
                                                   QString* problem);

    virtual int count() const = 0;
    // A page's own size in screen units (1/96 inch): a picture's pixels, a
    // PDF page's printed size.
    virtual QSizeF size(int page) const = 0;
    // The page drawn to fit within bounds; null when it can't be drawn.
    virtual QImage render(int page, const QSize& bounds) const = 0;
    // Why a page that could not be drawn is not shown.
    virtual QString damaged(int page) const = 0;
    // Something the user should know although pages can be shown (a picture
    // whose end is missing); empty when all is well.
    QString notice() const { return m_notice; }

protected:
    QString m_notice;
};
