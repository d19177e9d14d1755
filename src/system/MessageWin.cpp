#include "MessageWin.h"

#include "WindowPlacement.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TMessageForm::TMessageForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MessageForm"));
    setWindowTitle(tr("Message"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setFixedSize(509, 228);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(QIcon(QStringLiteral(":/hoofmark.svg")).pixmap(64, 64));
    picture->setFixedSize(64, 64);

    messageLabel = new QLabel(this);
    messageLabel->setObjectName(QStringLiteral("messageLabel"));
    messageLabel->setWordWrap(true);
    messageLabel->setFixedSize(364, 97);
    messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    messageLabel->setFont(font);
    messageLabel->setStyleSheet(QStringLiteral("color: black;"));

    btn_ok = new QPushButton(tr("OK"), this);
    btn_ok->setObjectName(QStringLiteral("btn_ok"));
    btn_ok->setDefault(true);
    btn_cancel = new QPushButton(tr("Cancel "), this);
    btn_cancel->setObjectName(QStringLiteral("btn_cancel"));
    connect(btn_ok, &QPushButton::clicked, this, [this] { done(1); });
    connect(btn_cancel, &QPushButton::clicked, this, [this] { done(2); });

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(16);
    top->addWidget(messageLabel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_ok);
    buttons->addStretch();
    buttons->addWidget(btn_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->addLayout(top);
    layout->addStretch();
    layout->addLayout(buttons);
}

int TMessageForm::Execute(const QString& text, int mode) {
    messageLabel->setText(text);
    btn_cancel->setVisible(mode != 1);
    btn_ok->setFocus();
    const OverAskingWindow over(this);
    return exec();
}

void TMessageForm::reject() {
    done(2);
}
