#pragma once

#include <QString>
#include <stdexcept>

// A failure of the data layer: the database's own message, carried up to the
// application's standard error report.
class DataError : public std::runtime_error {
public:
    explicit DataError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// An operation stopped because the user has just been told why (typing that
// cannot be stored as it is); nothing more is to be reported.
class Refusal : public std::runtime_error {
public:
    Refusal() : std::runtime_error("refused") {}
};
