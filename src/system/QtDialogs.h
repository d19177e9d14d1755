/*
 * Declares the implementation of the Dialogs interface that puts real windows on the screen.
 * Callers work through the base class, and the one state kept between calls is the message form.
 */
#pragma once

#include "Dialogs.h"

class TMessageForm;

// The dialogs a user sees: the shared message window and Qt's message boxes.
class QtDialogs : public Dialogs {
public:
    QtDialogs();
    ~QtDialogs() override;

    int messageWindow(const QString& text, int mode) override;
    void messageBox(const QString& text) override;
    void errorBox(const QString& text) override;
    int runModal(QDialog* dialog) override;
    QString openFileName(const QString& caption, const QString& proposed,
                         const QString& filter) override;
    QStringList openFileNames(const QString& caption, const QString& proposed,
                              const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& proposed, const QString& filter,
                         QString* chosenFilter) override;
    QString folderName(const QString& title) override;
    std::unique_ptr<Progress> progress(const QString& text) override;
    std::unique_ptr<Progress> cancellableProgress(const QString& text) override;
    void openUrl(const QUrl& url) override;
    bool openTextFile(const QString& path) override;

private:
    // Owned here: created in the constructor and deleted in the destructor. Successive
    // messageWindow calls share it, so each call sets it up afresh.
    TMessageForm* m_messageForm;
};
