#include "QtDialogs.h"

#include "MessageWin.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>

QtDialogs::QtDialogs() : m_messageForm(new TMessageForm) {}

QtDialogs::~QtDialogs() {
    delete m_messageForm;
}

int QtDialogs::messageWindow(const QString& text, int mode) {
    return m_messageForm->Execute(text, mode);
}

void QtDialogs::messageBox(const QString& text) {
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(), text);
}

void QtDialogs::errorBox(const QString& text) {
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), text);
}

int QtDialogs::runModal(QDialog* dialog) {
    return dialog->exec();
}

QString QtDialogs::openFileName(const QString& caption, const QString& filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, QString(), filter);
}

QString QtDialogs::saveFileName(const QString& caption, const QString& proposed,
                                const QString& filter) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, proposed, filter);
}

QString QtDialogs::folderName(const QString& caption) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption);
}

void QtDialogs::openUrl(const QUrl& url) {
    QDesktopServices::openUrl(url);
}
