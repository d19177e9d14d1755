#pragma once

#include "RecordSetModel.h"

#include <QTableView>

// A grid over a record set whose selected row is the record set's current
// row, both ways. Whole rows are selected.
class DBGrid : public QTableView {
    Q_OBJECT
public:
    DBGrid(RecordSet* records, QList<GridColumn> columns, QWidget* parent = nullptr);

    RecordSetModel* recordModel() const { return m_model; }
    // Lets the user edit cells in place.
    void setCellEditing(bool on);

private:
    RecordSetModel* m_model;
};

// Keeps a view's selected row and a record set's current row the same. A move
// the record set refuses (its row could not be posted) selects its row again.
class CurrentRowLink : public QObject {
    Q_OBJECT
public:
    CurrentRowLink(QAbstractItemView* view, RecordSet* records);

private:
    void selectCurrent();
    QAbstractItemView* m_view;
    RecordSet* m_records;
    bool m_selecting = false;
};
