#include "EventLogFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <cstdio>

namespace {

constexpr qint64 SizeLimit = 1024 * 1024;

} // namespace

bool EventLogFile::openIn(const QString& folder) {
    m_file.close();
    const QString path = folder + QStringLiteral("/log.txt");
    if (QFileInfo(path).size() > SizeLimit) {
        const QString old = folder + QStringLiteral("/log.old.txt");
        // A rename in one step: the old log is never half gone.
        ::rename(QFile::encodeName(path).constData(), QFile::encodeName(old).constData());
    }
    m_file.setFileName(path);
    return m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

void EventLogFile::append(const QString& text) {
    if (!m_file.isOpen())
        return;
    // One write per line, so that a line is never mixed with another.
    m_file.write(
        (QDateTime::currentDateTime().toString(Qt::ISODate) + u' ' + text + u'\n').toUtf8());
    m_file.flush();
}
