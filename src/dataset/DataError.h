#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

// A failure of the data layer: the database's own message, carried up to the
// application's standard error report.
class DataError : public std::runtime_error {
public:
    enum class Kind {
        Database,
        // An update or delete found its row no longer as it was read: another
        // program changed or removed it. The typing is still held unposted.
        ChangedElsewhere
    };

    explicit DataError(const QString& message, Kind kind = Kind::Database,
                       std::function<void()> reload = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_kind(kind),
          m_reload(std::move(reload)) {}
    const QString& message() const { return m_message; }
    Kind kind() const { return m_kind; }
    // Reads the refused record set anew from the file, dropping the typing
    // held for it; does nothing for other failures.
    void reload() const {
        if (m_reload)
            m_reload();
    }

private:
    QString m_message;
    Kind m_kind;
    std::function<void()> m_reload;
};

// An operation stopped because the user has just been told why (typing that
// cannot be stored as it is); nothing more is to be reported.
class Refusal : public std::runtime_error {
public:
    Refusal() : std::runtime_error("refused") {}
};
