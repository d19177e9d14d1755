#pragma once

#include <QPointer>

class QDialog;
class QWidget;

// Places a window before it is first shown: centred on the window that owns
// it (the screen when it has none), and kept on the screen, so it opens where
// the user is looking rather than where the platform puts new windows.
void centreOnOwner(QWidget* window);

// Shows a window that is already open in front of the others.
void bringToFront(QWidget* window);

// While alive, lends a long-lived dialog to the window the user is working in:
// it is centred on that window, and when it closes the focus goes back there
// instead of raising the window that owns the dialog. The owner gets it back
// when the guard ends, however the dialog was left.
class OverAskingWindow {
public:
    explicit OverAskingWindow(QDialog* dialog);
    ~OverAskingWindow();
    OverAskingWindow(const OverAskingWindow&) = delete;
    OverAskingWindow& operator=(const OverAskingWindow&) = delete;

private:
    QPointer<QDialog> m_dialog;
    QPointer<QWidget> m_owner;
    bool m_lent = false;
};
