#include "QtDialogs.h"

#include "MessageWin.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>

QtDialogs::QtDialogs() : m_messageForm(new TMessageForm) {}

QtDialogs::~QtDialogs() { delete m_messageForm; }

int QtDialogs::messageWindow(const QString& text, int mode) {
    return m_messageForm->Execute(text, mode);
}

void QtDialogs::messageBox(const QString& text) {
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(), text);
}

void QtDialogs::errorBox(const QString& text) {
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), text);
}

void QtDialogs::openUrl(const QUrl& url) { QDesktopServices::openUrl(url); }
