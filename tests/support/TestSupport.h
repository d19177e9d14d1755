#pragma once

#include "Dialogs.h"

#include <QFile>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

class Connection;

// Answers every dialog from a script and records what was shown.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        // "message", "box", "error", "modal", "file", "save", "proposed",
        // "folder", "progress", "url"
        QString kind;
        QString text;
        int mode = 0;
    };

    // Installs a fresh instance into the seam and returns it.
    static ScriptedDialogs* install();

    int messageWindow(const QString& text, int mode) override;
    void messageBox(const QString& text) override;
    void errorBox(const QString& text) override;
    int runModal(QDialog* dialog) override;
    // Records the caption and the proposed path ("file" and "proposed").
    QString openFileName(const QString& caption, const QString& proposed,
                         const QString& filter) override;
    // The next of fileLists, recorded as openFileName does; without one, a
    // single file as openFileName gives it.
    QStringList openFileNames(const QString& caption, const QString& proposed,
                              const QString& filter) override;
    // Records the caption and the proposed path ("save" and "proposed"); the
    // file type chosen is the next of chosenFilters, else the first offered.
    QString saveFileName(const QString& caption, const QString& proposed, const QString& filter,
                         QString* chosenFilter) override;
    QString folderName(const QString& title) override;
    std::unique_ptr<Progress> progress(const QString& text) override;
    // Records the steps it shows in progressSteps (not in shown: it comes and
    // goes with every print); cancelled after cancelAfterSteps steps.
    std::unique_ptr<Progress> cancellableProgress(const QString& text) override;
    void openUrl(const QUrl& url) override;
    // Records the file ("text file") and answers textEditorOpens.
    bool openTextFile(const QString& path) override;

    // An error the test brings about on purpose: the next error box or data
    // error notice whose text contains part is recorded like any other. Any
    // error nobody expected fails the test that caused it.
    void expectError(const QString& part) { expectedErrors.append(part); }

    QStringList texts(const QString& kind) const;
    QStringList allTexts() const;

    QList<Shown> shown;
    // The file types each save dialog offered.
    QStringList saveFilters;
    // Answers for the next message-window questions; 1 (OK) once they run out.
    QList<int> answers;
    // Files chosen in the next open or save dialogs; cancelled once they run out.
    QStringList files;
    // Files chosen together in the next dialogs that take several.
    QList<QStringList> fileLists;
    // File types chosen in the next save dialogs, as offered ("PNG (*.png)").
    QStringList chosenFilters;
    // Folders chosen in the next folder dialogs; cancelled once they run out.
    QStringList folders;
    // Every step reported to a progress window, as "done/total".
    QStringList progressSteps;
    // The user presses "Cancel" in a progress window that offers it once the
    // window has shown this many steps; never when negative.
    int cancelAfterSteps = -1;
    // Parts of the errors still expected, in the order they are expected.
    QStringList expectedErrors;
    // Whether the desktop's text editor opens a file.
    bool textEditorOpens = true;
    // What the user does in the next modal dialogs of the program, each given
    // the dialog; a dialog with no script left is cancelled.
    QList<std::function<void(QDialog*)>> modalScripts;

private:
    // Fails the running test unless the error was expected.
    void checkExpected(const QString& error);
};

// A throw-away home: XDG_DATA_HOME and XDG_CONFIG_HOME point into a temporary
// folder for as long as the object lives.
class TestHome {
public:
    TestHome();
    ~TestHome();

    QString dataHome() const;
    QString configHome() const;
    QString appFolder() const { return dataHome() + QStringLiteral("/Hoofmark"); }
    QString dataFile() const { return appFolder() + QStringLiteral("/Data/horsedata.db3"); }

    // Lays out the application folder as hoofmark-setup does on a desktop of
    // that language.
    void install(bool demo = false, QLocale::Language language = QLocale::English) const;
    void writeSetting(const QString& name, const QVariant& value) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldData;
    QByteArray m_oldConfig;
};

// The child of that object name; the test ends when there is none.
template <typename T = QWidget> T* namedChild(QObject* parent, const char* name) {
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Reads a data file with plain SQL, apart from the program's connection:
// each row's columns joined with '|'.
QStringList selectRows(const QString& dataFile, const QString& sql);
// Runs statements on a data file apart from the program's connection.
void execSql(const QString& dataFile, const QString& sql);
// How pdftotext lays out the text it reads from a PDF.
enum class PdfText { Flowing, AsLaidOut };
// The text of a PDF file, ligatures ("fi", "fl") read as their letters; each
// page ends with a form feed. When pdftotext fails, a text saying so.
QString pdfText(const QString& file, PdfText form = PdfText::AsLaidOut);
// The text of each page of a PDF file, as laid out.
QStringList pdfPages(const QString& file);

// Writes a data file as another program lays one out from the register's
// tables alone: the tables of schema.sql with their declared types (VARCHAR,
// DATE, BOOLEAN, ...) but keys without AUTOINCREMENT, no index and no table
// of the program's own, user_version 0, and values as such programs leave
// them: days with a time or spaces, booleans spelled any way, numbers held as
// text and text where a number belongs.
void writeFileFromElsewhere(const QString& dataFile);

// Runs statements on the program's own connection. A fault is injected with
// a TEMP trigger there: those run, while triggers stored in the file do not.
void execOnConnection(Connection* connection, const QString& sql);

// Leaves the data file in write-ahead mode with a log beside it that another
// register wrote: a copy of the file changed by sql, as a database browser
// or a sync tool leaves it.
void leaveLogOfAnotherRegister(const QString& dataFile, const char* sql);

// While it lives, every data file in its place ("horsedata.db3") opens as one
// on read-only media does: SQLite
// opens it for reading only, whoever runs the tests (the superuser writes
// to any file whatever its mode).
class ReadOnlyDataFiles {
public:
    ReadOnlyDataFiles();
    ~ReadOnlyDataFiles();
    ReadOnlyDataFiles(const ReadOnlyDataFiles&) = delete;
    ReadOnlyDataFiles& operator=(const ReadOnlyDataFiles&) = delete;
};

// While it lives, a file this process writes grows to limit bytes and no
// further, as on a full disk: a longer write fails part-way. This holds for
// the superuser too, who ignores the permissions of a folder.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &m_before);
        // Past the limit a write fails, instead of the signal ending the process.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lowered{limit, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
    void (*m_signal)(int) = SIG_DFL;
};

// While it lives, notes whether anything opens one of the named pipes for
// reading, and lets that reader go on at once (it reads an empty file)
// instead of waiting for ever.
class PipeWatch {
public:
    explicit PipeWatch(const QStringList& pipes)
        : m_thread([this, pipes] {
              while (!m_stop) {
                  for (const QString& pipe : pipes) {
                      // Opening the writing end without waiting succeeds only while
                      // a reader has the pipe open.
                      const int fd =
                          ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
                      if (fd >= 0) {
                          m_opened = true;
                          ::close(fd);
                      }
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          }) {}
    ~PipeWatch() {
        m_stop = true;
        m_thread.join();
    }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;
    bool opened() const { return m_opened; }

private:
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_opened = false;
    std::thread m_thread;
};
