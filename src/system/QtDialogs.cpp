/*
 * Carries out the program's dialog requests with real windows, using Qt's standard dialogs, one
 * reused message form and a progress window. Most calls block until the user answers and take the
 * active window as parent, so the dialog appears over the window in use. File and folder choices
 * come back empty when the user cancels. Opening a text file goes through the desktop's command
 * line tools.
 */
#include "QtDialogs.h"

#include "MessageWin.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>

namespace {

// A modal progress window, with a "Cancel" button for an operation the user
// may stop. It appears only when the operation looks like taking longer than
// a moment, and keeps the program's windows painted while the operation runs.
class ProgressWindow : public Progress {
public:
    // A null button text makes QProgressDialog leave out its button. The range starts at 0 to 0,
    // which shows a busy indicator until setProgress supplies a total.
    ProgressWindow(const QString& text, bool cancellable)
        : m_dialog(text,
                   cancellable ? QCoreApplication::translate("QtDialogs", "Cancel") : QString(), 0,
                   0, QApplication::activeWindow()) {
        m_dialog.setWindowTitle(QApplication::applicationName());
        m_dialog.setWindowModality(Qt::ApplicationModal);
        m_dialog.setMinimumDuration(MinimumDurationMs);
        // Without these two lines the dialog would reset and hide itself on reaching its maximum,
        // although the operation may go on with a new total. It goes away when this object is
        // destroyed.
        m_dialog.setAutoReset(false);
        m_dialog.setAutoClose(false);
        m_dialog.setMinimumWidth(420);
    }

    // The range is changed only when the total differs from the last one. As the dialog is modal,
    // setValue also processes events, which repaints windows and lets a click on Cancel arrive.
    void setProgress(int done, int total) override {
        if (m_dialog.maximum() != total)
            m_dialog.setRange(0, total);
        m_dialog.setValue(done);
    }

    bool cancelled() const override { return m_dialog.wasCanceled(); }

private:
    static constexpr int MinimumDurationMs = 500;
    QProgressDialog m_dialog;
};

} // namespace

// The form is a widget, so the QApplication must exist before this object is created. It has no
// parent, hence the delete in the destructor.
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

// Returns the code the dialog passed to done(), such as 1 or 2 for the program's own windows.
int QtDialogs::runModal(QDialog* dialog) {
    return dialog->exec();
}

QString QtDialogs::openFileName(const QString& caption, const QString& proposed,
                                const QString& filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, proposed, filter);
}

QStringList QtDialogs::openFileNames(const QString& caption, const QString& proposed,
                                     const QString& filter) {
    return QFileDialog::getOpenFileNames(QApplication::activeWindow(), caption, proposed, filter);
}

// chosenFilter goes both ways: the filter it names on entry is preselected, and the one the user
// ended with is written back.
QString QtDialogs::saveFileName(const QString& caption, const QString& proposed,
                                const QString& filter, QString* chosenFilter) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, proposed, filter,
                                        chosenFilter);
}

QString QtDialogs::folderName(const QString& title) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title);
}

// The caller owns the result and must keep it for as long as the operation runs, since destroying
// it closes the window.
std::unique_ptr<Progress> QtDialogs::progress(const QString& text) {
    return std::make_unique<ProgressWindow>(text, false);
}

std::unique_ptr<Progress> QtDialogs::cancellableProgress(const QString& text) {
    return std::make_unique<ProgressWindow>(text, true);
}

void QtDialogs::openUrl(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

// Asks the desktop which application handles plain text, then starts that one with the file. False
// means either step failed or took longer than five seconds, so the caller can try another way.
// The calling thread waits during both steps.
bool QtDialogs::openTextFile(const QString& path) {
    // A template's content looks like a web page to the desktop, which would
    // open a browser: ask for the text editor by name instead.
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/plain")});
    // waitForFinished is also false when the tool could not be started, for instance because it is
    // not installed.
    if (!query.waitForFinished(5000) || query.exitCode() != 0)
        return false;
    // The answer is the name of a desktop entry followed by a line break, which has to go before
    // the name is passed on.
    const QString editor = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
    if (editor.isEmpty())
        return false;
    QProcess launch;
    // The arguments are passed as a list without a shell, so a path with spaces stays one
    // argument.
    launch.start(QStringLiteral("gtk-launch"), {editor, path});
    return launch.waitForFinished(5000) && launch.exitStatus() == QProcess::NormalExit &&
           launch.exitCode() == 0;
}
