#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <functional>

class RecordSet;

// How a grid column shows its value.
enum class CellKind { Text, Date, Money, Boolean };

struct GridColumn {
    QString header;
    QString column;
    CellKind kind = CellKind::Text;
    // Text made from the row, shown in place of the value: in the model, so
    // that screen readers read it too.
    std::function<QString(int row)> shown = nullptr;
};

// The rows of a record set as a table. With editing on, a cell edit makes its
// row current and changes the value there, so it is posted like any other edit.
class RecordSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    RecordSetModel(RecordSet* records, QList<GridColumn> columns, QObject* parent = nullptr);

    RecordSet* records() const { return m_records; }
    void setEditable(bool editable) { m_editable = editable; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The width limit of a column, for cell editors; 0 when none.
    int widthLimit(int column) const;

private:
    void reset();

    RecordSet* m_records;
    QList<GridColumn> m_columns;
    bool m_editable = false;
};
