#include "DocumentViewWin.h"

#include "Picture.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

TDocumentViewForm::TDocumentViewForm(const QByteArray& bytes, const QString& title, QWidget* parent)
    : TopLevelWindow(parent) {
    setObjectName(QStringLiteral("DocumentViewForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("lb_document"));
    picture->setAlignment(Qt::AlignCenter);
    const QImage image = decodePicture(bytes, {1600, 1600});
    if (image.isNull())
        picture->setText(tr("This document cannot be shown here."));
    else
        picture->setPixmap(QPixmap::fromImage(image));
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(picture);
    scroll->setWidgetResizable(true);
    (new QVBoxLayout(this))->addWidget(scroll);
    resize(800, 600);
}

TDocumentViewForm* TDocumentViewForm::open(const QByteArray& bytes, const QString& title,
                                           const QString&, QWidget* parent) {
    auto* form = new TDocumentViewForm(bytes, title, parent);
    form->show();
    return form;
}
