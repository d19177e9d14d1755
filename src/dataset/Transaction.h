#pragma once

class Connection;

// A transaction rolled back when its scope is left without a commit. The
// engine may end it itself when the disk is full or a write fails: a
// rollback then could only fail, and is not made, so that the failure told
// is the first one; this layer has no event log to put a failed rollback in.
class Transaction {
public:
    // Takes the write lock at once: what the transaction reads stays as read.
    // Throws DataError.
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws DataError.
    void commit();

private:
    Connection& m_connection;
    bool m_committed = false;
};
