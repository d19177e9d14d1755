/*
 * Shows one text modally and returns 1 for OK or 2 for anything else that closes it. The widgets
 * are built once, and Execute sets text, size and buttons anew for each message, so one window can
 * serve many calls. Long texts make the window taller, up to a share of the screen's height.
 */
#include "MessageWin.h"

#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The window and its text as long as the text fits.
constexpr QSize WindowSize(509, 228);
// Execute adds the same extra height to both sizes, which keeps the space around the text
// unchanged.
constexpr QSize LabelSize(364, 97);

} // namespace

TMessageForm::TMessageForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MessageForm"));
    setWindowTitle(tr("Message"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setFixedSize(WindowSize);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(QIcon(QStringLiteral(":/hoofmark.svg")).pixmap(64, 64));
    picture->setFixedSize(64, 64);

    messageLabel = new QLabel(this);
    messageLabel->setObjectName(QStringLiteral("messageLabel"));
    messageLabel->setWordWrap(true);
    messageLabel->setFixedSize(LabelSize);
    messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Messages may contain characters such as < or &, which automatic format detection could take
    // for markup. Plain text shows them as written.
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

// Blocks until the user answers. Everything that depends on the message is set here before exec,
// because the window may still carry the state of the previous one.
int TMessageForm::Execute(const QString& text, int mode) {
    messageLabel->setText(text);
    // A text longer than the label's lines makes the window taller, never
    // cut: what is cut off may be what the user has to do.
    const QRect screen = screenGeometry();
    // On a screen with 768 usable pixels the window may grow by 768 * 3 / 4 - 228 = 348. A text
    // needing 150 pixels gives 150 - 97 = 53 extra, so the label becomes 150 high and the window
    // 281. A short text gives a negative difference, which is raised to 0.
    const int extra =
        qBound(0, messageLabel->heightForWidth(LabelSize.width()) - LabelSize.height(),
               qMax(0, screen.height() * 3 / 4 - WindowSize.height()));
    // Also set when extra is 0, so the window shrinks back after a long message.
    messageLabel->setFixedSize(LabelSize.width(), LabelSize.height() + extra);
    setFixedSize(WindowSize.width(), WindowSize.height() + extra);
    btn_cancel->setVisible(mode != 1);
    btn_ok->setFocus();
    // A named local, so that it lasts until exec has returned.
    const OverAskingWindow over(this);
    return exec();
}

// Uses the window's own screen, then the primary one. The fixed rectangle serves when there is no
// screen at all, so the height limit can still be worked out.
QRect TMessageForm::screenGeometry() const {
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    return shown ? shown->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Escape and the close box arrive here. The inherited version would return 0, which callers of
// Execute do not expect.
void TMessageForm::reject() {
    done(2);
}
