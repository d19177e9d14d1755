/*
 * Moves values between one widget and one column without letting either side echo the other.
 * Record set signals lead to refresh, which shows the current row's value; a user's change is
 * stored through write. m_refreshing keeps a value being shown from being written back, and
 * m_writing keeps the signals of a write from changing the widget. m_shown tells whether typing
 * still in the widget may stay.
 */
#include "FieldBinding.h"

#include "Dialogs.h"
#include "RecordSet.h"

#include <QLineEdit>
#include <QPlainTextEdit>

FieldBinding::FieldBinding(QWidget* widget, RecordSet* records, const QString& column)
    : QObject(widget), m_records(records), m_column(column) {
    records->addPostGuard(this, [this] { return commitTyping(); });
    records->addTypingProbe(this, [this] { return holdsTyping(); });
    connect(records, &RecordSet::afterOpen, this, &FieldBinding::reconfigure);
    for (auto signal : {&RecordSet::afterScroll, &RecordSet::afterClose, &RecordSet::rowsReset,
                        &RecordSet::stateChanged})
        connect(records, signal, this, &FieldBinding::refresh);
    connect(records, &RecordSet::rowChanged, this, [this](int row) {
        if (row == m_records->currentRow())
            refresh();
    });
}

void FieldBinding::reconfigure() {
    if (const ColumnInfo* info = m_records->columnInfo(m_column))
        configure(*info);
    // A read-only data file takes no typing; what a text box shows can
    // still be selected and copied.
    if (!m_records->isWritable()) {
        if (auto* edit = qobject_cast<QLineEdit*>(widget()))
            edit->setReadOnly(true);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget()))
            memo->setReadOnly(true);
        else
            widget()->setEnabled(false);
    }
    refresh();
}

bool FieldBinding::hasRow() const {
    return m_records->isOpen() && m_records->currentRow() >= 0;
}

void FieldBinding::refresh() {
    // The widget that is being typed into already shows what it writes.
    if (m_writing)
        return;
    const QVariant value = hasRow() ? m_records->value(m_column) : QVariant();
    // A null and an empty value can compare equal, so isNull is compared too. A move to a row with
    // another value shows over the typing.
    if (holdsTyping() && value == m_shown && value.isNull() == m_shown.isNull())
        return;
    showValue(value);
}

void FieldBinding::dropTyping() {
    showValue(hasRow() ? m_records->value(m_column) : QVariant());
}

void FieldBinding::showValue(const QVariant& value) {
    m_refreshing = true;
    show(value);
    m_shown = value;
    m_refreshing = false;
}

void FieldBinding::write(const QVariant& value) {
    if (m_refreshing)
        return;
    if (!hasRow()) {
        refresh();
        return;
    }
    m_writing = true;
    runReportingErrors([&] { m_records->setValue(m_column, value); });
    // Read back, since the record set may have refused the value; later typing is measured against
    // what it really holds.
    m_shown = m_records->value(m_column);
    m_writing = false;
}
