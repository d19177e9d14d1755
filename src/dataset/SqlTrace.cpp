/*
 * Turns each SQL event into one line of text, keeps it in memory and appends it to a file. While
 * the trace is off, record returns at once. Otherwise it stamps the time, has formatLine build the
 * line, drops the oldest lines beyond the limit and writes the new one out. The switch, the file
 * name and the list belong to one shared instance.
 */
#include "SqlTrace.h"

#include <QDateTime>
#include <QFile>

namespace {

QString categoryName(SqlTrace::Category category) {
    switch (category) {
    case SqlTrace::Category::Connect:
        return QStringLiteral("Connect");
    case SqlTrace::Category::Disconnect:
        return QStringLiteral("Disconnect");
    case SqlTrace::Category::Transaction:
        return QStringLiteral("Transaction");
    case SqlTrace::Category::Execute:
        return QStringLiteral("Execute");
    case SqlTrace::Category::Prepare:
        return QStringLiteral("Prepare");
    case SqlTrace::Category::BindPrepared:
        return QStringLiteral("Bind prepared");
    case SqlTrace::Category::ExecutePrepared:
        return QStringLiteral("Execute prepared");
    case SqlTrace::Category::Other:
        break;
    }
    return QStringLiteral("Other");
}

const QString Protocol = QStringLiteral("sqlite-3");

} // namespace

SqlTrace& SqlTrace::instance() {
    static SqlTrace trace;
    return trace;
}

QString SqlTrace::formatLine(const QString& time, Category category, const QString& protocol,
                             const QString& message, int errorCode, const QString& error) {
    QString line = time + QStringLiteral(" cat: ") + categoryName(category);
    if (!protocol.isEmpty())
        line += QStringLiteral(", proto: ") + protocol;
    // A statement written over several lines still makes one trace line.
    QString flat = message;
    // A "\r\n" becomes two blanks, since each character is replaced by itself.
    flat.replace(u'\r', u' ').replace(u'\n', u' ');
    line += QStringLiteral(", msg: ") + flat;
    // Either one is enough: an error text with code 0 still prints, as "errcode: 0, error: ...".
    if (errorCode != 0 || !error.isEmpty())
        line += QStringLiteral(", errcode: %1, error: %2").arg(errorCode).arg(error);
    return line;
}

void SqlTrace::record(Category category, const QString& message, int errorCode,
                      const QString& error) {
    if (!m_active)
        return;
    const QString time =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString line = formatLine(time, category, Protocol, message, errorCode, error);
    m_recent.append(line);
    while (m_recent.size() > KeptEvents)
        m_recent.removeFirst();

    QFile file(m_fileName);
    // The file is opened for each event and closed when record returns, so no handle is held
    // between events. If it does not open, the line stays in memory only.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write((line + QStringLiteral("\r\n")).toUtf8());
}
