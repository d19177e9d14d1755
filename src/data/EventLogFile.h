#pragma once

#include <QFile>
#include <QString>

// The event log kept on the disk as well, in "log.txt" in the application
// folder, so that what a run logged is still there after it ended, also
// when the system ended it. Lines are only ever added: a run stopped at any
// instant leaves every earlier line whole. A log grown past a limit is kept
// once as "log.old.txt" and started anew.
class EventLogFile {
public:
    // Starts writing into the folder; false when the file cannot be written
    // (the log then stays in memory only).
    bool openIn(const QString& folder);
    bool isOpen() const { return m_file.isOpen(); }
    void append(const QString& text);

private:
    QFile m_file;
};
