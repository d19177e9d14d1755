#pragma once

#include "TopLevelWindow.h"

#include <QByteArray>

// A window that shows a document held in memory: pictures and PDFs.
class TDocumentViewForm : public TopLevelWindow {
    Q_OBJECT
public:
    // Opens a viewer window on bytes already read; "Save As…" writes them unchanged.
    static TDocumentViewForm* open(const QByteArray& bytes, const QString& title,
                                   const QString& fileName, QWidget* parent);

private:
    TDocumentViewForm(const QByteArray& bytes, const QString& title, QWidget* parent);
};
