/*
 * Holds the rows of a SELECT for showing and editing, and writes changes back by key or rowid.
 * open() reads the values into m_store; m_rows refers to them in sort order, m_visible lists the
 * entries of m_rows that pass the filter, and m_current is a position in m_visible. A row that
 * differs from the store has its cells in m_own. Editing works on m_buffer: edit() or
 * placeNewRow() fills it, setValue() alters it, post() writes it and cancel() drops it. Table
 * columns from the first blob onward are fetched per row when needed.
 */
#include "RecordSet.h"

#include "Connection.h"
#include "DataError.h"
#include "SqlDialect.h"

#include <QMetaMethod>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {

const QString RowidAlias = QStringLiteral("hoofmark_rowid");

// Takes the word after the first FROM, quoted or not, so a join yields its first table. Without a
// match the name is empty and open() finds no table columns.
QString tableOf(const QString& sql) {
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+\"?(\\w+)\"?"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto match = from.match(sql);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString quoted(const QString& name) {
    QString escaped = name;
    // A quote within a name is doubled, as SQL wants it: a"b becomes "a""b".
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Null and the empty string sort alike, though sameValue() tells them apart.
bool isEmptyValue(const QVariant& v) {
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// A value as sorting orders it: empty values first, numbers by value, text
// without regard to letter case (then with it). Worked out once per row
// rather than once per comparison: text is folded to one case a character at
// a time, as a comparison without regard to case folds it.
struct SortKey {
    bool empty = false;
    bool number = false;
    double value = 0;
    QString text;
    QString folded;
};

SortKey sortKeyOf(const QVariant& v) {
    SortKey key;
    key.empty = isEmptyValue(v);
    if (key.empty)
        return key;
    key.number = isNumber(v);
    if (key.number)
        key.value = v.toDouble();
    key.text = v.toString();
    key.folded = key.text;
    for (QChar& c : key.folded)
        c = QChar(QChar::toCaseFolded(c.unicode()));
    return key;
}

int compareKeys(const SortKey& a, const SortKey& b) {
    // With only a empty this is 0 - 1 = -1, so a comes first; two empty values are equal.
    if (a.empty || b.empty)
        return int(b.empty) - int(a.empty);
    // A number against a text falls through to the comparison as text, which is why number keys
    // carry their text as well.
    if (a.number && b.number)
        return a.value < b.value ? -1 : (a.value > b.value ? 1 : 0);
    const int folded = QString::compare(a.folded, b.folded, Qt::CaseSensitive);
    // "anna" and "Anna" are equal when folded; the exact text then puts "Anna" first, giving such
    // pairs a fixed order.
    return folded != 0 ? folded : QString::compare(a.text, b.text, Qt::CaseSensitive);
}

// Compares as text, so the number 5 matches a typed "5". Bytes are compared as they are, since
// turning them into text could make different data look equal.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.typeId() == QMetaType::QByteArray || b.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    return a.toString() == b.toString();
}

} // namespace

RecordSet::RecordSet(Connection* connection, const QString& objectName, QObject* parent)
    : QObject(parent), m_connection(connection) {
    setObjectName(objectName);
}

bool RecordSet::isWritable() const {
    return !m_readOnly && !m_connection->isReadOnly();
}

void RecordSet::refuseOnReadOnlyFile() const {
    // The user was told at the open; the windows take no typing then, so this
    // is said once, for the button that asked.
    if (m_connection->isReadOnly())
        throw DataError(tr("The data file is read-only: no change can be saved."));
}

// Tells the listeners, then throws. Callers count on it not returning: edit() uses m_current right
// after its check without a further test.
void RecordSet::fail(void (RecordSet::*signal)(const QString&), const QString& message) {
    emit(this->*signal)(message);
    throw DataError(message);
}

void RecordSet::failChangedElsewhere(void (RecordSet::*signal)(const QString&),
                                     const QString& message) {
    emit(this->*signal)(message);
    // The error carries a reload for whoever handles it. The set may be gone by then, hence the
    // QPointer.
    throw DataError(message, DataError::Kind::ChangedElsewhere, [set = QPointer<RecordSet>(this)] {
        if (set)
            set->reload();
    });
}

void RecordSet::setState(State state) {
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

void RecordSet::open() {
    if (isOpen())
        close();
    // A read-only set gets no table name, and so neither key nor rowid nor deferred columns.
    m_table = m_readOnly ? QString() : tableOf(m_sql);
    const QList<ColumnInfo> tableColumns =
        m_table.isEmpty() ? QList<ColumnInfo>() : m_connection->tableColumns(m_table);
    const bool hasKey = std::any_of(tableColumns.begin(), tableColumns.end(),
                                    [](const ColumnInfo& c) { return c.isKey(); });
    // The rowid stands in only where the table declares no key; with neither, rows can be shown
    // but not updated or deleted.
    m_rowidName = hasKey || tableColumns.isEmpty() ? QString() : m_connection->rowKeyName(m_table);
    m_usesRowid = !m_rowidName.isEmpty();

    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString statement = m_sql;
    // With the row key name rowid, "SELECT * FROM t" becomes "SELECT rowid AS hoofmark_rowid, *
    // FROM t". The identity is then result column 0, which m_firstField skips.
    if (m_usesRowid)
        statement.replace(select, QStringLiteral("SELECT %1 AS %2, ").arg(m_rowidName, RowidAlias));
    // SQLite stores a row's columns in declared order, so reaching one behind a big blob means
    // walking through the blob. With Id, Name, Photo (a blob) and Note, firstDeferred is 2 and
    // Note is deferred along with Photo.
    const auto firstLarge = std::find_if(tableColumns.begin(), tableColumns.end(),
                                         [](const auto& c) { return c.type == ColumnType::Blob; });
    const int firstDeferred =
        firstLarge == tableColumns.end() ? -1 : int(firstLarge - tableColumns.begin());
    if (firstDeferred >= 0)
        statement = withoutDeferredColumns(statement, firstDeferred, tableColumns);

    // The trace shows the statement as the program states it.
    Connection::Rows result = m_connection->select(
        statement, m_params, m_sql,
        m_rowsReadOnFirstUse ? Connection::Reading::ColumnsOnly : Connection::Reading::AllRows);
    m_firstField = m_usesRowid ? 1 : 0;

    m_columns.clear();
    m_inTable.clear();
    m_deferred.clear();
    m_large.clear();
    m_lastLarge = {};
    m_keyColumn = -1;
    for (int i = m_firstField; i < result.columns.size(); ++i) {
        const QString& name = result.columns.at(i);
        // "SELECT *" lists the columns in their declared order.
        const int position = i - m_firstField;
        // A name matching at its own position needs no search; a SELECT with its own column list
        // is matched by name, whatever the case.
        auto declared =
            position < tableColumns.size() && tableColumns.at(position).name == name
                ? tableColumns.begin() + position
                : std::find_if(tableColumns.begin(), tableColumns.end(), [&](const auto& c) {
                      return c.name.compare(name, Qt::CaseInsensitive) == 0;
                  });
        // A result column the table does not have, such as an expression, is described from the
        // result alone and marked as not in the table, so post() leaves it out.
        ColumnInfo info = declared != tableColumns.end()
                              ? *declared
                              : columnInfoFromDeclaration(name, result.declaredTypes.at(i), false);
        info.name = name;
        m_inTable.append(declared != tableColumns.end());
        const bool deferred = firstDeferred >= 0 && declared != tableColumns.end() &&
                              declared - tableColumns.begin() >= firstDeferred;
        m_deferred.append(deferred);
        m_large.append(deferred && info.type == ColumnType::Blob);
        if (info.isKey())
            m_keyColumn = m_columns.size();
        m_columns.append(info);
    }
    // Lookups are appended after this point, so an index from m_storedColumns up means a lookup,
    // which has no cell of its own.
    m_storedColumns = m_columns.size();
    m_hasSmallDeferred = false;
    // Tells whether a column that is no blob sits behind one, like Note above. Such columns are
    // fetched together, once per row.
    for (int i = 0; i < m_storedColumns; ++i)
        m_hasSmallDeferred = m_hasSmallDeferred || (m_deferred.at(i) && !m_large.at(i));
    for (Lookup& lookup : m_lookups) {
        // Can be resolved only now that the columns are known. It is -1 for an unknown name, and
        // value() then gives empty text.
        lookup.keyColumn = columnIndex(lookup.keyColumnName);
        m_columns.append(ColumnInfo{lookup.name, ColumnType::Lookup, lookup.width});
    }

    m_rowsPending = m_rowsReadOnFirstUse;
    // Statement and parameters are kept as they stand, so the later read matches these columns
    // even if m_params changes meanwhile.
    if (m_rowsPending) {
        m_pendingStatement = statement;
        m_pendingParams = m_params;
    }
    takeRows(std::move(result.values));
    // Whoever follows the current row would ask for it straight away.
    if (m_rowsPending && isSignalConnected(QMetaMethod::fromSignal(&RecordSet::afterScroll)))
        readRowsNow();
    // Listeners run from here on, so columns, rows and current row must be complete by now.
    m_state = State::Browse;
    emit stateChanged();
    emit afterOpen();
    emit rowsReset();
    if (m_current >= 0)
        emit afterScroll();
}

void RecordSet::takeRows(RowStore rows) {
    // The entries of m_rows point into m_own and m_store by index, so the three are replaced
    // together.
    m_rows.clear();
    m_own.clear();
    m_store = std::move(rows);
    m_rows.resize(m_store.size());
    for (qsizetype stored = 0; stored < m_store.size(); ++stored)
        m_rows[stored].stored = stored;
    // Sorting comes before filtering because m_visible holds positions in m_rows, which sorting
    // changes.
    applySort();
    rebuildVisible();
    m_current = m_visible.isEmpty() ? -1 : 0;
}

void RecordSet::readRowsNow() {
    // Cleared first, so that whatever takeRows() calls finds the rows no longer pending.
    m_rowsPending = false;
    try {
        takeRows(m_connection->select(m_pendingStatement, m_pendingParams, m_sql).values);
    } catch (const DataError& e) {
        // Leaves an open set without rows. The signal is queued because getters such as value()
        // can start this read, and their callers should not have slots run in the middle; it is
        // dropped if the set is destroyed first.
        takeRows(RowStore(m_firstField + m_storedColumns));
        QMetaObject::invokeMethod(
            this, [this, message = e.message()] { emit readError(message); }, Qt::QueuedConnection);
    }
}

void RecordSet::reload() {
    if (!isOpen())
        return;
    // Rows never read are read anew by opening again.
    if (m_rowsPending) {
        open();
        return;
    }
    // Taken before close() empties the rows. After reopening, the row may stand elsewhere, so it
    // is searched by key; if it is gone, the first row stays current.
    const QVariant kept = rowKey(m_current);
    // Closing drops an edit in progress unsaved, so a caller that must keep typing asks
    // holdsTyping() beforehand.
    close();
    open();
    if (kept.isNull())
        return;
    for (int row = 0; row < rowCount(); ++row) {
        if (sameValue(rowKey(row), kept)) {
            setCurrentRow(row);
            return;
        }
    }
}

void RecordSet::close() {
    if (!isOpen())
        return;
    m_rowsPending = false;
    m_rows.clear();
    m_own.clear();
    m_store = RowStore();
    m_visible.clear();
    m_buffer.clear();
    m_lastLarge = {};
    m_current = -1;
    // Comes after the clearing, so listeners to stateChanged already find an empty set.
    setState(State::Inactive);
    emit afterClose();
    emit rowsReset();
}

// Only remembers the order; the rows are sorted when they are next read.
void RecordSet::setSort(const QString& column, Qt::SortOrder order) {
    m_sortColumn = column;
    m_sortOrder = order;
}

void RecordSet::applySort() {
    const int column = columnIndex(m_sortColumn);
    // Lookup columns are passed over: they have no stored value to sort by.
    if (m_sortColumn.isEmpty() || column < 0 || column >= m_storedColumns)
        return;
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    // Each row's key worked out once, not once per comparison.
    std::vector<SortKey> keys;
    keys.reserve(m_rows.size());
    // A deferred column not yet at hand costs one query per row at this point.
    for (const Row& row : std::as_const(m_rows))
        keys.push_back(sortKeyOf(storedValue(row, column)));
    QList<qsizetype> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    // For descending order the comparison is turned round rather than the result reversed, so
    // equal rows keep the order of the query both ways.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int compared = compareKeys(keys[a], keys[b]);
        return descending ? compared > 0 : compared < 0;
    });
    QList<Row> sorted;
    sorted.reserve(m_rows.size());
    for (qsizetype index : std::as_const(order))
        sorted.append(std::move(m_rows[index]));
    m_rows = std::move(sorted);
}

void RecordSet::setFilter(const QString& column, std::function<bool(const QVariant&)> accepts) {
    m_filterColumn = column;
    m_filterAccepts = std::move(accepts);
    if (m_filtered && isOpen())
        setFiltered(true);
}

void RecordSet::setFiltered(bool on) {
    // The buffer belongs to the current row, which the filter may hide. If post() throws, the old
    // filter setting is still in force.
    if (isOpen())
        post();
    readPendingRows();
    // Remembered as a position in m_rows, which filtering leaves alone. With m_visible {1, 3} and
    // m_current 1 this is 3, and without the filter the row is found again at position 3.
    const int currentRow = m_current >= 0 ? m_visible.at(m_current) : -1;
    m_filtered = on;
    if (!isOpen())
        return;
    rebuildVisible();
    const int kept = m_visible.indexOf(currentRow);
    m_current = kept >= 0 ? kept : (m_visible.isEmpty() ? -1 : 0);
    emit rowsReset();
    // Only when the current row dropped out of view, or there was none, has the current record
    // changed.
    if (kept < 0)
        emit afterScroll();
}

void RecordSet::rebuildVisible() {
    m_visible.clear();
    const int column = columnIndex(m_filterColumn);
    // A filter on an unknown column or a lookup hides nothing.
    const bool filtering = m_filtered && m_filterAccepts && column >= 0 && column < m_storedColumns;
    if (!filtering) {
        m_visible.resize(m_rows.size());
        std::iota(m_visible.begin(), m_visible.end(), 0);
        return;
    }
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_filterAccepts(storedValue(m_rows.at(i), column)))
            m_visible.append(i);
    }
}

void RecordSet::addLookup(const QString& name, const QString& keyColumn, RecordSet* source,
                          const QString& sourceKey, const QString& sourceColumn, int width) {
    // The -1 stands for the key column's index until open() finds it.
    m_lookups.append(Lookup{name, -1, keyColumn, source, sourceKey, sourceColumn, width});
}

// Fetches a row just inserted, so that defaults and values the database converted show as stored.
// Blobs are left out to avoid reading back what was just written.
void RecordSet::readBack(Row& row) {
    const QVariant id = identity(row);
    QList<int> columns;
    QStringList names;
    for (int i = 0; i < m_storedColumns; ++i) {
        if (m_inTable.at(i) && !m_large.at(i)) {
            columns.append(i);
            names.append(quoted(m_columns.at(i).name));
        }
    }
    if (id.isNull() || columns.isEmpty())
        return;
    Connection::Rows stored;
    try {
        stored = m_connection->select(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                .arg(names.join(QStringLiteral(", ")), quoted(m_table), keyName()),
            {id});
    } catch (const DataError&) {
        // The write itself succeeded; the row keeps the values as written.
        return;
    }
    if (stored.values.isEmpty())
        return;
    QVariantList& values = ownCells(row).values;
    for (int i = 0; i < columns.size(); ++i)
        values[columns.at(i)] = stored.values.value(0, i);
}

QVariant RecordSet::lookupValue(const Lookup& lookup, const QVariant& key) const {
    if (key.isNull() || !lookup.source || !lookup.source->isOpen())
        return QString();
    const int sourceKey = lookup.source->columnIndex(lookup.sourceKey);
    const int sourceColumn = lookup.source->columnIndex(lookup.sourceColumn);
    if (sourceKey < 0 || sourceColumn < 0)
        return QString();
    // Searches the source's visible rows one by one, so a row its filter hides yields empty text.
    // The first match wins.
    for (int row = 0; row < lookup.source->rowCount(); ++row) {
        if (sameValue(lookup.source->value(row, sourceKey), key))
            return lookup.source->value(row, sourceColumn).toString().left(lookup.width);
    }
    return QString();
}

int RecordSet::columnIndex(const QString& name) const {
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The pointer leads into m_columns, so it must not be kept across the next open().
const ColumnInfo* RecordSet::columnInfo(const QString& name) const {
    const int index = columnIndex(name);
    return index >= 0 ? &m_columns.at(index) : nullptr;
}

QVariant RecordSet::value(int row, int column) const {
    readPendingRows();
    if (row < 0 || row >= m_visible.size() || column < 0 || column >= m_columns.size())
        return {};
    const Row& stored = m_rows.at(m_visible.at(row));
    const bool buffered = row == m_current && isEditing();
    if (column >= m_storedColumns) {
        const Lookup& lookup = m_lookups.at(lookupIndex(column));
        if (lookup.keyColumn < 0)
            return QString();
        // During an edit the key comes from the buffer, so the looked-up text follows a changed
        // key before it is posted.
        return lookupValue(lookup, buffered ? m_buffer.at(lookup.keyColumn)
                                            : cell(stored, lookup.keyColumn));
    }
    // An edit buffer holds a large value only once it was changed.
    if (buffered && (m_state == State::Insert || !m_large.at(column) || m_changed.at(column)))
        return m_buffer.at(column);
    return storedValue(stored, column);
}

bool RecordSet::isDeferred(int column) const {
    return column >= 0 && column < m_deferred.size() && m_deferred.at(column);
}

QVariant RecordSet::cell(const Row& row, int column) const {
    // The store has the rowid in front when one is used, so column 2 is then store column 3. Own
    // cells never include it and need no shift.
    if (row.own < 0)
        return m_store.value(row.stored, column + m_firstField);
    return m_own.at(row.own).values.at(column);
}

QVariantList RecordSet::cells(const Row& row) const {
    if (row.own >= 0)
        return m_own.at(row.own).values;
    QVariantList values;
    values.reserve(m_storedColumns);
    for (int column = 0; column < m_storedColumns; ++column)
        values.append(m_store.value(row.stored, column + m_firstField));
    return values;
}

// Copies the row's cells out of the store on first need. The reference holds only until m_own next
// grows, and for that reason rows keep an index rather than a pointer.
RecordSet::OwnCells& RecordSet::ownCells(const Row& row) const {
    if (row.own < 0) {
        m_own.append(OwnCells{cells(row), QVariant(), !m_hasSmallDeferred});
        row.own = m_own.size() - 1;
    }
    return m_own[row.own];
}

bool RecordSet::isDeferredRead(const Row& row) const {
    return row.own >= 0 ? m_own.at(row.own).deferredRead : !m_hasSmallDeferred;
}

QVariant RecordSet::storedValue(const Row& row, int column) const {
    if (!m_deferred.at(column))
        return cell(row, column);
    if (!m_large.at(column)) {
        // The -1 matches no column, so only the small deferred ones are fetched.
        if (!isDeferredRead(row))
            readDeferred(row, -1);
        return cell(row, column);
    }
    const QVariant id = identity(row);
    // One large value is remembered for the whole set, which spares a query when the same one is
    // shown repeatedly. A row without identity cannot be matched to it.
    if (m_lastLarge.column == column && !id.isNull() && sameValue(m_lastLarge.identity, id))
        return m_lastLarge.value;
    return readDeferred(row, column);
}

// Fetches in one query the small deferred columns the row still lacks and, unless large is -1,
// that blob. Small values go into the row's own cells; the blob is returned and kept only in
// m_lastLarge, so blobs do not pile up in memory. Callers pass -1 only while small columns are
// still to be read, or the column list would be empty.
QVariant RecordSet::readDeferred(const Row& row, int large) const {
    const QVariant id = identity(row);
    if (id.isNull())
        return {};
    QList<int> columns;
    QStringList names;
    for (int i = 0; i < m_storedColumns; ++i) {
        if (m_deferred.at(i) && (i == large || (!m_large.at(i) && !isDeferredRead(row)))) {
            columns.append(i);
            names.append(quoted(m_columns.at(i).name));
        }
    }
    QVariant largeValue;
    try {
        const Connection::Rows read = m_connection->select(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                .arg(names.join(QStringLiteral(", ")), quoted(m_table), keyName()),
            {id});
        const bool found = !read.values.isEmpty();
        for (int i = 0; i < columns.size(); ++i) {
            // A row deleted meanwhile gives null values.
            const QVariant value = found ? read.values.value(0, i) : QVariant();
            if (columns.at(i) == large)
                largeValue = value;
            else
                ownCells(row).values[columns.at(i)] = value;
        }
    } catch (const DataError&) {
        // Reading happens while showing; the row shows empty values and the
        // next request tries again.
        return {};
    }
    // A row whose small deferred columns were still to read holds them now.
    if (row.own >= 0)
        m_own[row.own].deferredRead = true;
    if (large >= 0)
        m_lastLarge = LargeValue{id, large, largeValue};
    return largeValue;
}

// The statement with every deferred column read as NULL. Selecting from it
// as a sub-query lets SQLite flatten the two into one scan that never
// touches the columns left out.
QString RecordSet::withoutDeferredColumns(const QString& statement, int firstDeferred,
                                          const QList<ColumnInfo>& tableColumns) const {
    QStringList selected;
    bool leftOut = false;
    for (const QString& name : m_connection->resultColumns(statement)) {
        const auto declared =
            std::find_if(tableColumns.begin(), tableColumns.end(), [&](const ColumnInfo& c) {
                return c.name.compare(name, Qt::CaseInsensitive) == 0;
            });
        // This must agree with the test open() uses for m_deferred; otherwise a column left out
        // here would show its NULL as the real value.
        const bool deferred =
            declared != tableColumns.end() && declared - tableColumns.begin() >= firstDeferred;
        leftOut = leftOut || deferred;
        // Names and positions are kept for open() to match: the example gives SELECT "Id", "Name",
        // NULL AS "Photo", NULL AS "Note".
        selected.append(deferred ? QStringLiteral("NULL AS ") + quoted(name) : quoted(name));
    }
    if (!leftOut)
        return statement;
    return QStringLiteral("SELECT %1 FROM (%2)")
        .arg(selected.join(QStringLiteral(", ")), statement);
}

QVariant RecordSet::value(int row, const QString& column) const {
    return value(row, columnIndex(column));
}

QVariant RecordSet::value(const QString& column) const {
    return value(currentRow(), column);
}

// What finds the row in the table. A row that was read has its rowid in the store, one inserted
// here has the rowid its INSERT returned. Null means not yet posted, or a set without key.
QVariant RecordSet::identity(const Row& row) const {
    if (m_usesRowid)
        return row.stored >= 0 ? m_store.value(row.stored, 0) : m_own.at(row.own).rowid;
    return m_keyColumn >= 0 ? cell(row, m_keyColumn) : QVariant();
}

// Needs a rowid or a key column, since m_keyColumn is otherwise -1. readBack() and readDeferred()
// leave earlier on a null identity; post() and remove() test for a key.
QString RecordSet::keyName() const {
    return m_usesRowid ? m_rowidName : quoted(m_columns.at(m_keyColumn).name);
}

QVariant RecordSet::rowKey(int row) const {
    readPendingRows();
    if (row < 0 || row >= m_visible.size())
        return {};
    return identity(m_rows.at(m_visible.at(row)));
}

void RecordSet::setCurrentRow(int row) {
    readPendingRows();
    if (!isOpen() || row < 0 || row >= rowCount() || row == m_current)
        return;
    // If the edit cannot be posted this throws and the current row stays. Posting does not sort
    // anew, so row still means the same record afterwards.
    post();
    m_current = row;
    emit afterScroll();
}

void RecordSet::next() {
    // Past the last row, setCurrentRow() ignores the call; the same holds for prior() before the
    // first.
    setCurrentRow(currentRow() + 1);
}

void RecordSet::prior() {
    setCurrentRow(currentRow() - 1);
}

bool RecordSet::locate(const QString& column, const QVariant& wanted) {
    const int index = columnIndex(column);
    for (int row = 0; row < rowCount(); ++row) {
        if (sameValue(value(row, index), wanted)) {
            // Moving posts an edit in progress, so a search can throw as well.
            setCurrentRow(row);
            return true;
        }
    }
    return false;
}

void RecordSet::edit() {
    if (isEditing())
        return;
    // Until pending rows are read there may be no current row to edit.
    readPendingRows();
    if (m_readOnly)
        fail(&RecordSet::editError, tr("Cannot modify a read-only data set"));
    refuseOnReadOnlyFile();
    if (!isOpen() || m_current < 0)
        fail(&RecordSet::editError, tr("Cannot edit: the data set has no current record"));
    const Row& row = m_rows.at(m_visible.at(m_current));
    // Must come before the copy: while editing, value() takes small columns from the buffer, so
    // one not yet read would show as empty.
    if (!isDeferredRead(row))
        readDeferred(row, -1);
    m_buffer = cells(row);
    // Also tells value() whether a blob is in the buffer or still to be taken from the table.
    m_changed = QList<bool>(m_storedColumns, false);
    setState(State::Edit);
}

void RecordSet::setValue(const QString& column, const QVariant& newValue) {
    const int index = columnIndex(column);
    if (index < 0 || index >= m_storedColumns)
        throw DataError(tr("Field '%1' not found").arg(column));
    // Starts an edit unless one is running, and throws before anything is altered if the set
    // cannot be written.
    edit();
    if (sameValue(m_buffer.at(index), newValue) && m_buffer.at(index).isNull() == newValue.isNull())
        return;
    m_buffer[index] = newValue;
    // post() goes by these marks: in an INSERT, an unmarked column is left to its default.
    m_changed[index] = true;
    emit rowChanged(m_current);
}

void RecordSet::placeNewRow(int position) {
    if (m_readOnly)
        fail(&RecordSet::editError, tr("Cannot modify a read-only data set"));
    refuseOnReadOnlyFile();
    if (!isOpen())
        fail(&RecordSet::editError, tr("Cannot insert: the data set is closed"));
    post();
    readPendingRows();
    // A new row has own cells from the start and no place in the store. It counts as fully read
    // because the table holds nothing for it yet.
    m_own.append(OwnCells{QVariantList(m_storedColumns), QVariant(), true});
    // m_visible alone gives the place shown: a new row at position 0 before three others makes it
    // {3, 0, 1, 2}.
    m_rows.append(Row{-1, m_own.size() - 1});
    // The row being inserted is always the last cached one.
    m_visible.insert(position, m_rows.size() - 1);
    m_buffer = m_own.last().values;
    m_changed = QList<bool>(m_storedColumns, false);
    m_current = position;
    setState(State::Insert);
    emit rowsReset();
    emit afterScroll();
}

QStringList RecordSet::changedColumns() const {
    QStringList changed;
    // After an edit m_changed still holds its marks, so outside of editing they are not looked at.
    for (int i = 0; isEditing() && i < m_changed.size(); ++i) {
        if (m_changed.at(i))
            changed.append(m_columns.at(i).name);
    }
    return changed;
}

void RecordSet::insert() {
    // Places the row before the current one; in an empty set, where the current row is -1, at 0.
    placeNewRow(qMax(currentRow(), 0));
}

void RecordSet::append() {
    placeNewRow(rowCount());
}

void RecordSet::addPostGuard(QObject* owner, std::function<bool()> guard) {
    // Entries whose owner is gone are cleared out whenever one is added; until then the loops over
    // the list skip them.
    m_postGuards.removeIf([](const auto& entry) { return entry.first.isNull(); });
    m_postGuards.append({owner, std::move(guard)});
}

void RecordSet::addTypingProbe(QObject* owner, std::function<bool()> probe) {
    m_typingProbes.removeIf([](const auto& entry) { return entry.first.isNull(); });
    m_typingProbes.append({owner, std::move(probe)});
}

bool RecordSet::holdsTyping() const {
    // The owner is tested first, as a probe may use an owner that no longer exists.
    return isEditing() ||
           std::any_of(m_typingProbes.begin(), m_typingProbes.end(),
                       [](const auto& entry) { return entry.first && entry.second(); });
}

void RecordSet::collectTyping() {
    for (qsizetype i = 0; isOpen() && i < m_postGuards.size(); ++i) {
        // Copied out of the list because a guard may add another and move the entries. Guards can
        // close the set too, so the loop asks isOpen() each time.
        const auto [owner, guard] = m_postGuards.at(i);
        if (owner && !guard())
            throw Refusal();
    }
}

void RecordSet::post() {
    // Runs before the test for editing, so that an edit started by a guard is posted as well.
    collectTyping();
    if (!isEditing())
        return;
    Row& row = m_rows[m_visible.at(m_current)];
    QStringList names;
    QVariantList binds;
    for (int i = 0; i < m_storedColumns; ++i) {
        // The key is left to the database, and a column the table does not have cannot be written.
        if (i != m_keyColumn && m_changed.at(i) && m_inTable.at(i)) {
            names.append(quoted(m_columns.at(i).name));
            binds.append(m_buffer.at(i));
        }
    }

    if (m_state == State::Insert) {
        // Two changed columns give INSERT INTO "t" ("a", "b") VALUES (?, ?). With none changed the
        // DEFAULT VALUES form is needed, as SQL allows no empty column list.
        QString sql = names.isEmpty()
                          ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_table))
                          : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(quoted(m_table), names.join(QStringLiteral(", ")),
                                     QStringList(names.size(), QStringLiteral("?"))
                                         .join(QStringLiteral(", ")));
        QVariant assigned;
        try {
            assigned = m_connection->exec(sql, binds).newKey;
        } catch (const DataError& e) {
            // The set stays in Insert with its buffer, so the values can be corrected and posted
            // again.
            fail(&RecordSet::postError, e.message());
        }
        // Key and rowid have to be in place before readBack(), which finds the row by them.
        if (m_keyColumn >= 0)
            m_buffer[m_keyColumn] = assigned;
        ownCells(row).rowid = assigned;
        ownCells(row).values = m_buffer;
        readBack(row);
        // The end of this method copies the buffer into the row, so the values read back must be
        // in the buffer or they would be lost.
        m_buffer = ownCells(row).values;
    } else if (!names.isEmpty()) {
        if (m_keyColumn < 0 && !m_usesRowid)
            fail(&RecordSet::postError, tr("Cannot update: the data set has no key"));
        for (QString& name : names)
            name += QStringLiteral(" = ?");
        // The row must still hold what was read for each column changed here;
        // otherwise another program changed or removed it since, and this
        // edit is refused rather than silently undo that one.
        QStringList conditions{keyName() + QStringLiteral(" = ?")};
        // Binds follow the order of the question marks: new values, then the identity, then the
        // old values.
        binds.append(identity(row));
        for (int i = 0; i < m_storedColumns; ++i) {
            if (i != m_keyColumn && m_changed.at(i) && m_inTable.at(i) && !m_large.at(i)) {
                conditions.append(m_connection->dialect().sameAs(quoted(m_columns.at(i).name),
                                                                 QStringLiteral("?")));
                // cell() still gives the value as read, since typing went to the buffer. Changing
                // "Bella" to "Berta" in row 7 binds "Berta", 7, "Bella". Blobs are not compared,
                // as the row does not hold their old value.
                binds.append(cell(row, i));
            }
        }
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                .arg(quoted(m_table), names.join(QStringLiteral(", ")),
                                     conditions.join(QStringLiteral(" AND ")));
        qint64 changedRows = 0;
        try {
            changedRows = m_connection->exec(sql, binds).rowsChanged;
        } catch (const DataError& e) {
            fail(&RecordSet::postError, e.message());
        }
        if (changedRows == 0)
            failChangedElsewhere(&RecordSet::postError,
                                 tr("The record was changed or removed elsewhere; your "
                                    "changes are not saved."));
    }
    OwnCells& own = ownCells(row);
    own.values = m_buffer;
    own.deferredRead = true;
    // A large value written is the one at hand; the row keeps none.
    for (int i = 0; i < m_storedColumns; ++i) {
        if (!m_large.at(i))
            continue;
        // Depends on m_state, so the change to Browse has to come after this loop.
        if (m_changed.at(i) || m_state == State::Insert)
            m_lastLarge = LargeValue{identity(row), i, own.values.at(i)};
        own.values[i] = QVariant();
    }
    m_buffer.clear();
    setState(State::Browse);
    emit afterPost();
    // The row keeps its place even where its new values would sort or filter it differently, until
    // the rows are filtered or read anew.
    emit rowChanged(m_current);
}

void RecordSet::cancel() {
    if (m_state == State::Insert) {
        m_visible.removeAt(m_current);
        // Showing other rows during the insert may have added own cells after this row's. Its
        // entry then stays behind unused, so that their indexes remain right.
        if (m_rows.last().own == m_own.size() - 1)
            m_own.removeLast();
        m_rows.removeLast();
        m_buffer.clear();
        // The row that followed becomes current; after an append that is the last one, or -1 if
        // none is left.
        m_current = qMin(m_current, rowCount() - 1);
        setState(State::Browse);
        emit rowsReset();
        emit afterScroll();
    } else if (m_state == State::Edit) {
        m_buffer.clear();
        setState(State::Browse);
        emit rowChanged(m_current);
    }
}

void RecordSet::remove() {
    // A row being inserted is not in the table yet, so dropping it is enough.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_readOnly)
        fail(&RecordSet::deleteError, tr("Cannot modify a read-only data set"));
    refuseOnReadOnlyFile();
    readPendingRows();
    if (!isOpen() || m_current < 0)
        fail(&RecordSet::deleteError, tr("Cannot delete: the data set has no current record"));
    if (m_keyColumn < 0 && !m_usesRowid)
        fail(&RecordSet::deleteError, tr("Cannot delete: the data set has no key"));
    const int rowIndex = m_visible.at(m_current);
    qint64 removedRows = 0;
    try {
        // The row is deleted by its identity alone; unlike post(), this compares no old values.
        removedRows =
            m_connection
                ->exec(
                    QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(m_table), keyName()),
                    {identity(m_rows.at(rowIndex))})
                .rowsChanged;
    } catch (const DataError& e) {
        fail(&RecordSet::deleteError, e.message());
    }
    if (removedRows == 0)
        failChangedElsewhere(&RecordSet::deleteError,
                             tr("The record was changed or removed elsewhere; it was not "
                                "deleted."));
    m_buffer.clear();
    // Without AUTOINCREMENT SQLite may give the deleted row's identity to the next new row.
    m_lastLarge = {};
    // An entry of the row in m_own stays behind, as taking it out would shift the indexes other
    // rows hold.
    m_rows.removeAt(rowIndex);
    m_visible.removeAt(m_current);
    // Rows behind the removed one moved up: taking row 1 out of {4, 1, 3} leaves {4, 3}, which
    // must become {3, 2}.
    for (int& index : m_visible) {
        if (index > rowIndex)
            --index;
    }
    // The next row becomes current, the previous one if the last was deleted, and -1 in an emptied
    // set.
    m_current = qMin(m_current, rowCount() - 1);
    setState(State::Browse);
    emit afterDelete();
    emit rowsReset();
    emit afterScroll();
}
