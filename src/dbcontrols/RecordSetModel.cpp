/*
 * Presents a record set as a table whose columns each have a kind that decides how values read. No
 * values are kept here: every request goes to the record set, and its signals are passed on as a
 * reset or as a change of one row. Edits travel the other way through setData, which makes the row
 * current, turns the text into its stored form and writes it only if it differs.
 */
#include "RecordSetModel.h"

#include "DateDisplay.h"
#include "Dialogs.h"
#include "Encodings.h"
#include "LongText.h"
#include "Money.h"
#include "RecordSet.h"
#include "StoredWords.h"

#include <QLocale>

RecordSetModel::RecordSetModel(RecordSet* records, QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_records(records), m_columns(std::move(columns)) {
    for (auto signal : {&RecordSet::afterOpen, &RecordSet::afterClose, &RecordSet::rowsReset})
        connect(records, signal, this, &RecordSetModel::reset);
    // The whole row is reported, because a column's shown function may build its text from other
    // columns.
    connect(records, &RecordSet::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
}

void RecordSetModel::reset() {
    // There is nothing to clear; the pair only tells views to drop what they know and ask again.
    beginResetModel();
    endResetModel();
}

int RecordSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_records->rowCount();
}

int RecordSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns.size();
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() ||
        (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::TextAlignmentRole))
        return {};
    const GridColumn& column = m_columns.at(index.column());
    if (role == Qt::TextAlignmentRole)
        return column.kind == CellKind::Money ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                              : QVariant();
    const QVariant value = m_records->value(index.row(), column.column);
    // Answered before the shown function and the kinds, so an editor starts from the value's own
    // text, not from a formatted date or amount.
    if (role == Qt::EditRole)
        return LongText::shown(StoredWords::shown(column.column, value.toString()));
    if (column.shown)
        return column.shown(index.row());
    switch (column.kind) {
    case CellKind::Date: {
        const QDate day = Encoding::readDate(value);
        // A value that does not read as a date is shown as it is stored, not left blank.
        return day.isValid() ? DateDisplay::text(day) : value.toString();
    }
    case CellKind::Money:
        // A missing amount stays blank, so it cannot be mistaken for a zero.
        return value.isNull() || value.toString().isEmpty()
                   ? QString()
                   : Money::fromStored(value).display(QLocale());
    case CellKind::Boolean:
        return Encoding::readBool(value) ? tr("Yes") : tr("No");
    case CellKind::Text:
        break;
    }
    return LongText::shown(StoredWords::shown(column.column, value.toString()));
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns.at(section).header;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RecordSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // A cell shown cut is not edited in place: its editor would hold the cut text.
    if (m_editable && m_records->isWritable() && index.isValid() &&
        !LongText::isCut(
            m_records->value(index.row(), m_columns.at(index.column()).column).toString()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool RecordSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // Stays false when the row cannot be made current or an error ends the block early.
    bool written = false;
    runReportingErrors([&] {
        m_records->setCurrentRow(index.row());
        // setValue takes no row and writes to the current one, so going on after a failed move
        // would change another record.
        if (m_records->currentRow() != index.row())
            return;
        // Converted before it is cut, so the limit applies to what is stored: with a limit of 3, a
        // stored text "abcd" becomes "abc".
        QString text = StoredWords::stored(m_columns.at(index.column()).column, value.toString());
        if (const int limit = widthLimit(index.column()); limit > 0)
            text.truncate(limit);
        // Closing an editor without a change leaves the record untouched, yet still counts as
        // written.
        if (text != m_records->value(index.row(), m_columns.at(index.column()).column).toString())
            m_records->setValue(m_columns.at(index.column()).column, text);
        written = true;
    });
    return written;
}

int RecordSetModel::widthLimit(int column) const {
    // value() yields a default column for a number out of range, where at() would assert.
    const ColumnInfo* info = m_records->columnInfo(m_columns.value(column).column);
    return info ? info->width : 0;
}
