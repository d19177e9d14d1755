#pragma once

#include "FieldBinding.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

// One-line text, limited to the column's width.
class LineEditBinding : public FieldBinding {
    Q_OBJECT
public:
    LineEditBinding(QLineEdit* edit, RecordSet* records, const QString& column);

protected:
    void show(const QVariant& value) override;
    void configure(const ColumnInfo& info) override;

private:
    QLineEdit* m_edit;
};

// A whole number; empty means no value.
class IntegerBinding : public FieldBinding {
    Q_OBJECT
public:
    IntegerBinding(QLineEdit* edit, RecordSet* records, const QString& column);

protected:
    void show(const QVariant& value) override;

private:
    QLineEdit* m_edit;
};

// Multi-line text without a width limit.
class MemoBinding : public FieldBinding {
    Q_OBJECT
public:
    MemoBinding(QPlainTextEdit* memo, RecordSet* records, const QString& column);

protected:
    void show(const QVariant& value) override;

private:
    QPlainTextEdit* m_memo;
};

// A day, stored "yyyy-mm-dd"; a date-time column gets "yyyy-mm-dd 00:00:00".
// An empty or unreadable stored value shows as a blank picker.
class DateBinding : public FieldBinding {
    Q_OBJECT
public:
    DateBinding(QDateEdit* picker, RecordSet* records, const QString& column);

protected:
    void show(const QVariant& value) override;
    void configure(const ColumnInfo& info) override;

private:
    QDateEdit* m_picker;
    bool m_dateTime = false;
};

// A boolean column: "Y" when ticked, "N" otherwise.
class CheckBinding : public FieldBinding {
    Q_OBJECT
public:
    CheckBinding(QCheckBox* check, RecordSet* records, const QString& column);

protected:
    void show(const QVariant& value) override;

private:
    QCheckBox* m_check;
};

// A cost: shown with two decimals in the user's locale, 0.00 when empty,
// stored with a '.' decimal point. Text that is no amount is refused with a
// message and the stored amount comes back.
class MoneyBinding : public FieldBinding {
    Q_OBJECT
public:
    MoneyBinding(QLineEdit* edit, RecordSet* records, const QString& column);

protected:
    void show(const QVariant& value) override;

private:
    void finishEditing();
    QLineEdit* m_edit;
};

// An editable drop-down with fixed items; any typed text is kept.
class ComboBinding : public FieldBinding {
    Q_OBJECT
public:
    ComboBinding(QComboBox* combo, const QStringList& items, RecordSet* records,
                 const QString& column);

protected:
    void show(const QVariant& value) override;
    void configure(const ColumnInfo& info) override;

private:
    QComboBox* m_combo;
};

// A drop-down list whose item n stores the number n; any other stored value
// shows no item.
class IndexComboBinding : public FieldBinding {
    Q_OBJECT
public:
    IndexComboBinding(QComboBox* combo, const QStringList& items, RecordSet* records,
                      const QString& column);

protected:
    void show(const QVariant& value) override;

private:
    QComboBox* m_combo;
};

// A drop-down over another record set: shows its display column and stores
// its key column.
class LookupComboBinding : public FieldBinding {
    Q_OBJECT
public:
    LookupComboBinding(QComboBox* combo, RecordSet* list, const QString& listKey,
                       const QString& listDisplay, RecordSet* records, const QString& column);

protected:
    void show(const QVariant& value) override;

private:
    void reloadItems();
    QComboBox* m_combo;
    RecordSet* m_list;
    QString m_listKey;
    QString m_listDisplay;
};
