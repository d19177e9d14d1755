#pragma once

#include <QString>
#include <QStringList>

// The SQL trace: while active, every statement event of the connection is
// kept (the last 100 in memory) and appended at once, one line each, to the
// trace file, "sql-log.txt" in the current working folder unless told otherwise.
class SqlTrace {
public:
    enum class Category {
        Connect,
        Disconnect,
        Transaction,
        Execute,
        Prepare,
        BindPrepared,
        ExecutePrepared,
        Other
    };

    static constexpr int KeptEvents = 100;

    static SqlTrace& instance();

    void setActive(bool active) { m_active = active; }
    bool isActive() const { return m_active; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }
    QString fileName() const { return m_fileName; }

    void record(Category category, const QString& message, int errorCode = 0,
                const QString& error = {});
    QStringList recentEvents() const { return m_recent; }

    // One trace line, without its line end.
    static QString formatLine(const QString& time, Category category, const QString& protocol,
                              const QString& message, int errorCode, const QString& error);

private:
    SqlTrace() = default;
    bool m_active = false;
    QString m_fileName = QStringLiteral("sql-log.txt");
    QStringList m_recent;
};
