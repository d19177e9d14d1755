/*
 * Places windows by their outer frame and changes a dialog's parent for a while. OverAskingWindow
 * makes the active window the parent, which is what centreOnOwner then centres on, and its
 * destructor puts the old parent back.
 */
#include "WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>

void centreOnOwner(QWidget* window) {
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect placed(QPoint(), window->frameSize());
    placed.moveCenter(owner && owner->isVisible() ? owner->frameGeometry().center()
                                                  : area.center());
    // Off the screen's edge a window's title bar and buttons could not be
    // reached; one larger than the screen keeps its top-left corner on it.
    placed.moveRight(qMin(placed.right(), area.right()));
    placed.moveBottom(qMin(placed.bottom(), area.bottom()));
    // Left and top come last so that they win: on a screen 1920 wide starting at 0, a window 2000
    // wide is first moved to left -80, then back to 0.
    placed.moveLeft(qMax(placed.left(), area.left()));
    placed.moveTop(qMax(placed.top(), area.top()));
    window->move(placed.topLeft());
}

void bringToFront(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

OverAskingWindow::OverAskingWindow(QDialog* dialog)
    : m_dialog(dialog), m_owner(dialog->parentWidget()) {
    QWidget* asker = QApplication::activeWindow();
    if (!asker || asker == dialog || (m_owner && asker == m_owner->window()))
        return;
    // The flags are passed along because setParent without them clears the window flags, and the
    // dialog would become a child drawn inside asker.
    dialog->setParent(asker, dialog->windowFlags());
    m_lent = true;
}

OverAskingWindow::~OverAskingWindow() {
    if (m_lent && m_dialog)
        m_dialog->setParent(m_owner, m_dialog->windowFlags());
}
