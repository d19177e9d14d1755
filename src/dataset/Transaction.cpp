#include "Transaction.h"

#include "Connection.h"
#include "DataError.h"

#include <sqlite3.h>

Transaction::Transaction(Connection& connection) : m_connection(connection) {
    connection.exec(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction() {
    if (m_committed || sqlite3_get_autocommit(m_connection.handle()))
        return;
    try {
        m_connection.exec(QStringLiteral("ROLLBACK"));
    } catch (const DataError&) {
    }
}

void Transaction::commit() {
    m_connection.exec(QStringLiteral("COMMIT"));
    m_committed = true;
}
