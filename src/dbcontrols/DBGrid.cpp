/*
 * Shows a record set as a table and keeps the selected row in step with the record set's current
 * row. A user's move goes from the view's selection model to setCurrentRow; a move made elsewhere
 * comes back through the record set's signals to selectCurrent. The m_selecting flag breaks the
 * circle between the two.
 */
#include "DBGrid.h"

#include "Dialogs.h"
#include "RecordSet.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

// Cell editors accept no more characters than the column holds.
class LimitedTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        auto* model = qobject_cast<const RecordSetModel*>(index.model());
        // A limit of 0 or less, an editor that is no line edit, or an index from another kind of
        // model, such as a proxy, leaves the editor as Qt made it.
        if (auto* line = qobject_cast<QLineEdit*>(editor);
            line && model && model->widthLimit(index.column()) > 0)
            line->setMaxLength(model->widthLimit(index.column()));
        return editor;
    }
};

} // namespace

DBGrid::DBGrid(RecordSet* records, QList<GridColumn> columns, QWidget* parent)
    : QTableView(parent), m_model(new RecordSetModel(records, std::move(columns), this)) {
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setItemDelegate(new LimitedTextDelegate(this));
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultSectionSize(120);
    horizontalHeader()->setHighlightSections(false);
    // Created after setModel, which makes the selection model the link connects to. The view owns
    // the link, so no pointer is kept.
    new CurrentRowLink(this, records);
}

void DBGrid::setCellEditing(bool on) {
    m_model->setEditable(on);
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                       : QAbstractItemView::NoEditTriggers);
}

CurrentRowLink::CurrentRowLink(QAbstractItemView* view, RecordSet* records)
    : QObject(view), m_view(view), m_records(records) {
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Stops the echo of selectCurrent, and the invalid index that clearing the
                // selection sends.
                if (m_selecting || !current.isValid() || current.row() == m_records->currentRow())
                    return;
                runReportingErrors([&] { m_records->setCurrentRow(current.row()); });
                // Say row 5 is clicked while row 2 cannot be left: currentRow() is still 2, so the
                // view is sent back to 2.
                if (m_records->currentRow() != current.row()) {
                    selectCurrent();
                    // A click marks its row once this signal returns: marked
                    // again after that, the row shown is the row marked.
                    QMetaObject::invokeMethod(this, &CurrentRowLink::selectCurrent,
                                              Qt::QueuedConnection);
                }
            });
    for (auto signal : {&RecordSet::afterScroll, &RecordSet::rowsReset, &RecordSet::afterOpen})
        connect(records, signal, this, &CurrentRowLink::selectCurrent);
    // A model reset drops the view's current index, so it is set again from the record set.
    connect(view->model(), &QAbstractItemModel::modelReset, this, &CurrentRowLink::selectCurrent);
    selectCurrent();
}

void CurrentRowLink::selectCurrent() {
    m_selecting = true;
    const int row = m_records->currentRow();
    // With no current row (-1), or one the model does not have, nothing stays selected.
    if (row >= 0 && row < m_view->model()->rowCount()) {
        const QModelIndex index = m_view->model()->index(row, 0);
        m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
        m_view->scrollTo(index);
    } else {
        m_view->selectionModel()->clear();
    }
    m_selecting = false;
}
