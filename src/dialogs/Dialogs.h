#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class DataError;
class QDialog;
#include <exception>
#include <functional>
#include <memory>

// How far a long operation has come. Shown once the operation takes longer
// than a moment; gone when the object is destroyed.
class Progress {
public:
    virtual ~Progress() = default;
    // total 0: how far is not known yet.
    virtual void setProgress(int done, int total) = 0;
    // Whether the user pressed "Cancel"; never for a window without it.
    virtual bool cancelled() const { return false; }
};

// Every modal question and notice of the program goes through this one seam.
// The application installs the real dialogs; tests install a scripted one that
// answers and records what was asked.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The shared message window: mode 1 shows "OK" only, any other mode also
    // "Cancel ". Returns 1 for OK, 2 for Cancel or the close box.
    virtual int messageWindow(const QString& text, int mode) = 0;
    // The platform's standard message box.
    virtual void messageBox(const QString& text) = 0;
    // The standard error report for a failure that escaped its handler.
    virtual void errorBox(const QString& text) = 0;
    // Shows one of the program's own modal dialogs and returns its result
    // (1 confirmed, 2 otherwise).
    virtual int runModal(QDialog* dialog) = 0;
    // Asks for a file to open, starting at the proposed path (a folder, or a
    // file in it; empty for the default); empty when cancelled.
    virtual QString openFileName(const QString& caption, const QString& proposed,
                                 const QString& filter) = 0;
    // Asks for one or more files to open at once; empty when cancelled.
    virtual QStringList openFileNames(const QString& caption, const QString& proposed,
                                      const QString& filter) {
        const QString file = openFileName(caption, proposed, filter);
        return file.isEmpty() ? QStringList() : QStringList{file};
    }
    // Asks where to save, proposing a path; empty when cancelled. The dialog
    // asks before replacing the file the user names. When chosenFilter is
    // given it receives the file type the user had chosen from filter.
    virtual QString saveFileName(const QString& caption, const QString& proposed,
                                 const QString& filter, QString* chosenFilter = nullptr) = 0;
    // Asks for an existing folder; empty when cancelled.
    virtual QString folderName(const QString& title) = 0;
    // Starts showing the progress of a long operation described by text.
    virtual std::unique_ptr<Progress> progress(const QString& text) = 0;
    // The same for an operation the user may stop, with a "Cancel" button.
    virtual std::unique_ptr<Progress> cancellableProgress(const QString& text) {
        return progress(text);
    }
    // Opens a web address with the desktop's default handler.
    virtual void openUrl(const QUrl& url) = 0;
    // Opens a file in the desktop's text editor, whatever its name suggests;
    // false when no editor could be started.
    virtual bool openTextFile(const QString&) { return false; }

    static Dialogs& instance();
    // Takes ownership; nullptr restores the default, which answers Cancel and
    // only prints what it was asked. Ends answering unattended.
    static void install(std::unique_ptr<Dialogs> dialogs);
    // From now on nothing is shown: the program is being ended with nobody
    // to answer (log-out, shut-down). Every question is answered Cancel,
    // every notice and question is handed to tell. The installed dialogs
    // stay, unused: one may still be on its way back from a question.
    static void answerUnattended(std::function<void(const QString&)> tell);
};

// Runs an operation the way the application's standard error report does:
// a failure that escapes it is shown in the error box and the program goes on.
// An edit refused because its record changed elsewhere offers "Reload" instead.
void runReportingErrors(const std::function<void()>& operation);
// Asks whether to read the refused record anew ("Reload") or keep the typing.
void offerReload(const DataError& refusal);
