/*
 * Shows the program's name, version, link and save folder in a small box of fixed size. The
 * constructor builds the widgets and then calls FormCreate, which fills in the texts known only at
 * run time. The link has two modes, set by the web address compiled in: with an address it opens
 * that page, without one it asks for the user guide through the guideWanted signal.
 */
#include "AboutWin.h"

#include "DModuleWin.h"
#include "Dialogs.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString Version = QStringLiteral("1.7.9");
}

// Must be created with new: the box deletes itself on closing, which an object on the stack would
// not survive.
TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutForm"));
    // FormClose: the box frees itself when closed, whichever way.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("About"));
    setFixedSize(396, 375);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(QIcon(QStringLiteral(":/hoofmark.svg")).pixmap(128, 128));
    picture->setAlignment(Qt::AlignCenter);

    auto* product = new QLabel(QStringLiteral("Hoofmark"), this);
    product->setObjectName(QStringLiteral("label_product"));
    product->setAlignment(Qt::AlignCenter);
    QFont big = product->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    product->setFont(big);

    label_v = new QLabel(this);
    label_v->setObjectName(QStringLiteral("label_v"));
    label_v->setAlignment(Qt::AlignCenter);

    linklabel = new QLabel(this);
    linklabel->setObjectName(QStringLiteral("linklabel"));
    linklabel->setAlignment(Qt::AlignCenter);
    // The label reads its text as HTML, so both parts are escaped; an "&" in the address becomes
    // "&amp;".
    linklabel->setText(QStringLiteral("<a href=\"%1\" style=\"color: blue;\">%2</a>")
                           .arg(webAddress().toHtmlEscaped(), linkText().toHtmlEscaped()));
    linklabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The label is not told to open external links, so it only reports the click and
    // linklabelClick decides what happens.
    connect(linklabel, &QLabel::linkActivated, this, [this] { linklabelClick(); });

    btn_close = new QPushButton(tr("Close"), this);
    btn_close->setObjectName(QStringLiteral("btn_close"));
    btn_close->setDefault(true);
    connect(btn_close, &QPushButton::clicked, this, [this] { btn_closeClick(); });

    auto* folderCaption = new QLabel(tr("Save Folder:"), this);
    folderCaption->setObjectName(QStringLiteral("label_save_folder"));
    label_folder = new QLabel(this);
    label_folder->setObjectName(QStringLiteral("label_folder"));
    label_folder->setWordWrap(true);
    label_folder->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(product);
    layout->addWidget(label_v);
    layout->addWidget(linklabel);
    layout->addSpacing(8);
    layout->addWidget(btn_close, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addWidget(folderCaption);
    layout->addWidget(label_folder);

    // Has to come after the widgets are made, since it writes to label_v and label_folder.
    FormCreate();
}

// Fixed when the program is built, and may be empty; linkText and linklabelClick both test for
// that and have to agree.
QString TAboutForm::webAddress() {
    return QStringLiteral(HOOFMARK_WEB_ADDRESS);
}

QString TAboutForm::linkText() {
    return webAddress().isEmpty() ? tr("Hoofmark user guide") : webAddress();
}

void TAboutForm::FormCreate() {
    label_v->setText(tr("Version ") + Version);
    // The box can be shown without a data module; the folder is then left blank.
    label_folder->setText(DModule ? DModule->AppFolder : QString());
}

void TAboutForm::linklabelClick() {
    // The box does not show the guide itself: whoever opens it has to connect guideWanted, or the
    // click has no effect.
    if (webAddress().isEmpty())
        emit guideWanted();
    else
        Dialogs::instance().openUrl(QUrl(webAddress()));
}

void TAboutForm::btn_closeClick() {
    close();
}
