/*
 * Opens a transaction on construction and rolls it back on destruction if it is still open and
 * uncommitted.
 */
#include "Transaction.h"

#include "Connection.h"
#include "DataError.h"
#include "SqlDialect.h"

Transaction::Transaction(Connection& connection) : m_connection(connection) {
    connection.exec(connection.dialect().beginWritingSql());
}

Transaction::~Transaction() {
    if (m_committed || !m_connection.inTransaction())
        return;
    try {
        m_connection.exec(QStringLiteral("ROLLBACK"));
    } catch (const DataError&) {
    }
}

void Transaction::commit() {
    m_connection.exec(QStringLiteral("COMMIT"));
    // Stays false when COMMIT throws, so the destructor can still roll back.
    m_committed = true;
}
