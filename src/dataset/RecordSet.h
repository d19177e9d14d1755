#pragma once

#include "ColumnInfo.h"
#include "RowStore.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

class Connection;

// A query with a current row: opened from an SQL text, all rows cached, edited
// one row at a time and written back by key. Row identity is the table's own
// INTEGER PRIMARY KEY column, else SQLite's rowid: never a column of a key of
// several columns, which names many rows.
//
// An update or delete that finds its row no longer as it was read (changed or
// removed by another program) is refused with a DataError of kind
// ChangedElsewhere; the row keeps its typing until it is posted again,
// cancelled, or the set is reloaded.
//
// Large binary columns (a horse's photo) are the exception: open() does not
// read them, nor the table columns stored after one, because SQLite keeps a
// row's columns in declared order and must walk a large value's chain of
// overflow pages to reach anything behind it. Those columns are read by row
// identity when asked for; the small ones are then kept, a large value is
// not kept per row (only the one read last is at hand), and a post writes it
// only when it was changed.
class RecordSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    RecordSet(Connection* connection, const QString& objectName, QObject* parent = nullptr);

    Connection* connection() const { return m_connection; }
    void setSql(const QString& sql) { m_sql = sql; }
    QString sql() const { return m_sql; }
    // Values bound to the statement's '?' placeholders on every open.
    void setParams(const QVariantList& params) { m_params = params; }
    // The table rows are written to: the one named after FROM; empty when read-only.
    QString tableName() const { return m_table; }

    // A read-only set only reads: it adds no rowid, takes its columns from the
    // statement (so joins, sub-selects, DISTINCT and GROUP BY read as written)
    // and refuses every change with a DataError. Takes effect at the next open.
    void setReadOnly(bool on) { m_readOnly = on; }
    bool isReadOnly() const { return m_readOnly; }
    // Whether rows may be changed: the set is not read-only, nor is the file.
    bool isWritable() const;

    // Runs the statement and caches every row; the first row becomes current.
    void open();
    // For a long list opened at start but shown only on demand: open() checks
    // the statement and tells its columns, and the rows are read when first
    // asked for (at once when afterScroll is followed). A failure to read
    // them then leaves the set empty and is told through readError once the
    // program is back in its event loop, since the first asking may be a
    // window painting. Takes effect at the next open.
    void setRowsReadOnFirstUse(bool on) { m_rowsReadOnFirstUse = on; }
    // Reads the rows anew from the file, dropping any unposted change; the
    // current row stays current when it is still there.
    void reload();
    // Drops the rows and any unposted change.
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    // In-memory sort, applied again every time the set is opened.
    void setSort(const QString& column, Qt::SortOrder order);

    // Record filter: while on, only rows whose column value passes are visible.
    void setFilter(const QString& column, std::function<bool(const QVariant&)> accepts);
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }

    // A computed column: the sourceColumn of the source row whose sourceKey
    // equals this row's keyColumn, cut to width characters; empty when none.
    void addLookup(const QString& name, const QString& keyColumn, RecordSet* source,
                   const QString& sourceKey, const QString& sourceColumn, int width);

    // Columns as read by the last open (lookups last).
    int columnCount() const { return m_columns.size(); }
    const ColumnInfo& column(int index) const { return m_columns.at(index); }
    int columnIndex(const QString& name) const;
    const ColumnInfo* columnInfo(const QString& name) const;
    // The columns the pending edit changes; none outside an edit.
    QStringList changedColumns() const;

    // Visible rows, in sorted order.
    int rowCount() const {
        readPendingRows();
        return m_visible.size();
    }
    bool isEmpty() const { return rowCount() == 0; }
    int currentRow() const {
        readPendingRows();
        return m_current;
    }
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& column) const;
    // Values of the current row (the edit buffer while editing); null without a row.
    QVariant value(const QString& column) const;
    int intValue(const QString& column) const { return value(column).toInt(); }
    // Keys and ids: SQLite's integers are 64 bits wide.
    qint64 longValue(const QString& column) const { return value(column).toLongLong(); }
    QString text(const QString& column) const { return value(column).toString(); }
    // The stored identity of a row: its key, or its rowid.
    QVariant rowKey(int row) const;
    // Whether a column is read by row identity rather than by open().
    bool isDeferred(int column) const;

    // Moving posts a modified row first; afterScroll follows every move.
    void setCurrentRow(int row);
    void first() { setCurrentRow(0); }
    void last() { setCurrentRow(rowCount() - 1); }
    void next();
    void prior();
    // Makes the first row whose column equals value current; false when none.
    bool locate(const QString& column, const QVariant& value);

    // Browse -> edit; a later setValue() would do the same.
    void edit();
    // Changes a column of the current row, entering edit state from browse.
    void setValue(const QString& column, const QVariant& value);
    // A new row at the current position (append: at the end), in insert state.
    void insert();
    void append();
    // Writes the insert or the changed columns; throws DataError on failure,
    // leaving the row in its unposted state. Each post guard is asked first.
    void post();
    // Asked before every post, also before a move or an insert that posts
    // first: a control holding typing not yet written writes it now, or
    // tells the user why it cannot and returns false, and the post throws
    // Refusal. A guard goes with its owner.
    void addPostGuard(QObject* owner, std::function<bool()> guard);
    // Asks the post guards now, as a post does first: typing not yet written
    // is written (which may start an edit), or Refusal is thrown.
    void collectTyping();
    // Asked before the set is read anew for a change another program made: a
    // control holding typing not yet written says so, and the rows stay as
    // they are. A probe goes with its owner.
    void addTypingProbe(QObject* owner, std::function<bool()> probe);
    // An edit not yet posted, or typing a control has not yet written.
    bool holdsTyping() const;
    void cancel();
    // Deletes the current row by its identity; a neighbour becomes current.
    void remove();

signals:
    void afterOpen();
    void afterClose();
    void afterScroll();
    void afterPost();
    void afterDelete();
    void stateChanged();
    // Rows were added, removed or reordered.
    void rowsReset();
    // A value of one visible row changed.
    void rowChanged(int row);
    void postError(const QString& message);
    void editError(const QString& message);
    void deleteError(const QString& message);
    void readError(const QString& message);

private:
    // A cached row: small, as a set may hold 100,000 of them.
    struct Row {
        // Its row in the result of the last open; -1 for a row added since.
        qsizetype stored = -1;
        // Its entry in m_own once it holds values of its own; -1 while it
        // reads as opened.
        mutable qsizetype own = -1;
    };
    // A row's values once it was written or its deferred columns were read.
    struct OwnCells {
        // Every stored column.
        QVariantList values;
        // The identity SQLite assigned to a row added since the open.
        QVariant rowid;
        bool deferredRead = true;
    };
    // The large value read last, so showing it again costs nothing.
    struct LargeValue {
        QVariant identity;
        int column = -1;
        QVariant value;
    };
    struct Lookup {
        QString name;
        int keyColumn = -1;
        QString keyColumnName;
        RecordSet* source = nullptr;
        QString sourceKey;
        QString sourceColumn;
        int width = 0;
    };

    // The stored columns of a row as the file holds them now, after a write
    // that a default or a column's type may have changed.
    void readBack(Row& row);
    QVariant lookupValue(const Lookup& lookup, const QVariant& key) const;
    // A stored column of a cached row as held, deferred ones as last read.
    QVariant cell(const Row& row, int column) const;
    // The row's stored columns, decoded.
    QVariantList cells(const Row& row) const;
    // The row's own copy of its stored columns, to be changed.
    OwnCells& ownCells(const Row& row) const;
    bool isDeferredRead(const Row& row) const;
    QVariant identity(const Row& row) const;
    QString keyName() const;
    // A stored column's value of a cached row, reading deferred ones.
    QVariant storedValue(const Row& row, int column) const;
    // Reads the small deferred columns of a row and, when large >= 0, that
    // large column; returns the large value.
    QVariant readDeferred(const Row& row, int large) const;
    QString withoutDeferredColumns(const QString& statement, int firstDeferred,
                                   const QList<ColumnInfo>& tableColumns) const;
    // Takes a result's rows as the set's own, sorted and filtered; the
    // first becomes current.
    void takeRows(RowStore rows);
    // Reads rows left for their first use. Const, as asking for the rows is.
    void readPendingRows() const {
        if (m_rowsPending)
            const_cast<RecordSet*>(this)->readRowsNow();
    }
    void readRowsNow();
    void rebuildVisible();
    void applySort();
    void setState(State state);
    void placeNewRow(int position);
    int lookupIndex(int column) const { return column - m_storedColumns; }
    [[noreturn]] void fail(void (RecordSet::*signal)(const QString&), const QString& message);
    // Throws when the file takes no change.
    void refuseOnReadOnlyFile() const;
    [[noreturn]] void failChangedElsewhere(void (RecordSet::*signal)(const QString&),
                                           const QString& message);

    Connection* m_connection;
    QString m_sql;
    QVariantList m_params;
    bool m_readOnly = false;
    bool m_rowsReadOnFirstUse = false;
    // The statement and its values as opened, while its rows are still to read.
    bool m_rowsPending = false;
    QString m_pendingStatement;
    QVariantList m_pendingParams;
    QString m_table;
    State m_state = State::Inactive;
    QList<ColumnInfo> m_columns;
    // Whether each stored column belongs to the table, and so is written back.
    QList<bool> m_inTable;
    // Per stored column: read by identity; large (never kept per row).
    QList<bool> m_deferred;
    QList<bool> m_large;
    bool m_hasSmallDeferred = false;
    mutable LargeValue m_lastLarge;
    int m_storedColumns = 0;
    int m_keyColumn = -1;
    bool m_usesRowid = false;
    // How the table's rowid is read: "rowid" unless a column takes that name.
    QString m_rowidName;
    // The rows as the last open read them; m_rows refer to them.
    RowStore m_store;
    // The store's first column of a row's values (after the rowid).
    int m_firstField = 0;
    QList<Row> m_rows;
    mutable QList<OwnCells> m_own;
    QList<int> m_visible;
    int m_current = -1;

    QVariantList m_buffer;
    QList<bool> m_changed;

    QString m_sortColumn;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QString m_filterColumn;
    std::function<bool(const QVariant&)> m_filterAccepts;
    bool m_filtered = false;
    QList<Lookup> m_lookups;
    QList<std::pair<QPointer<QObject>, std::function<bool()>>> m_postGuards;
    QList<std::pair<QPointer<QObject>, std::function<bool()>>> m_typingProbes;
};
