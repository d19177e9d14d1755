/*
 * Shows the HTML guide in a text browser with a small toolbar. The constructor does all the work:
 * it picks the guide file for the current language, loads it and ties the toolbar actions to the
 * browser's own history slots. From then on the browser's signals keep Back and Forward enabled or
 * disabled.
 */
#include "HelpWin.h"

#include "WindowPlacement.h"

#include <QAction>
#include <QFileInfo>
#include <QLocale>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

namespace {

// Puts the language code between folder and file name: for German, help/index.html becomes
// help/de/index.html. If that file does not exist, the original is used, so a missing translation
// still gives help.
QString guideInProgramLanguage(const QString& guide) {
    const QLocale::Language language = QLocale().language();
    // English is the guide's own language, and the C locale stands for no particular language, so
    // neither looks for a translation.
    if (language == QLocale::English || language == QLocale::C)
        return guide;
    const QFileInfo original(guide);
    const QString translated =
        original.path() + u'/' + QLocale::languageToCode(language) + u'/' + original.fileName();
    return QFileInfo::exists(translated) ? translated : guide;
}

} // namespace

THelpForm::THelpForm(const QString& guide, QWidget* parent)
    : QMainWindow(parent), m_browser(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpForm"));
    // The window must be created with new, and a pointer to it is no longer valid once it has been
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Hoofmark Help"));
    resize(720, 640);
    centreOnOwner(this);

    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Web addresses go to the browser; the guide's own pages and anchors stay here.
    m_browser->setOpenExternalLinks(true);
    m_browser->setSource(QUrl::fromLocalFile(guideInProgramLanguage(guide)));
    setCentralWidget(m_browser);

    auto* tools = addToolBar(tr("Help"));
    tools->setObjectName(QStringLiteral("tb_help"));
    tools->setMovable(false);
    // Makes one toolbar action and connects it to a browser slot given as a member pointer. It
    // returns the action, so that Back and Forward can be switched later. An empty key sequence,
    // as for Contents, gives no shortcut.
    const auto add = [&](const char* name, const QString& text, const QString& icon,
                         const QKeySequence& key, void (QTextBrowser::*slot)()) {
        auto* action = tools->addAction(QIcon::fromTheme(icon), text);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, m_browser, slot);
        return action;
    };
    QAction* back = add("btn_back", tr("&Back"), QStringLiteral("go-previous"), QKeySequence::Back,
                        &QTextBrowser::backward);
    QAction* forward = add("btn_forward", tr("&Forward"), QStringLiteral("go-next"),
                           QKeySequence::Forward, &QTextBrowser::forward);
    add("btn_contents", tr("&Contents"), QStringLiteral("go-home"), QKeySequence(),
        &QTextBrowser::home);
    // There is no history yet when the window opens. The signals connected below report later
    // changes.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    auto* close = tools->addAction(tr("&Close"));
    close->setObjectName(QStringLiteral("btn_close"));
    // A main window, unlike a dialog, does not close on Escape by itself.
    close->setShortcut(Qt::Key_Escape);
    connect(close, &QAction::triggered, this, &QWidget::close);
}
