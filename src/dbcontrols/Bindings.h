#pragma once

#include "FieldBinding.h"
#include "RefusalNotice.h"

class DateField;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// A stored text too long to show at all (LongText) appears cut in every kind
// below; where it could be typed into, the widget turns read-only, so that
// the cut text never replaces the value.

// One-line text, limited to the column's width; a longer stored text is
// shown and kept whole.
class LineEditBinding : public FieldBinding {
    Q_OBJECT
public:
    LineEditBinding(QLineEdit* edit, RecordSet* records, const QString& column);

protected:
    void show(const QVariant& value) override;
    void configure(const ColumnInfo& info) override;

private:
    QLineEdit* m_edit;
    int m_width = 0;
};

// A one-line edit whose text is read as a value. Text that reads is written
// as it is typed; text that does not read (yet), such as "1," on the way to
// "1,200", leaves the column as it was before the typing began. Leaving the
// box, or a post, with such text says why it was refused and keeps the
// typing; the post is refused.
class ParsedLineBinding : public FieldBinding {
    Q_OBJECT
protected:
    ParsedLineBinding(QLineEdit* edit, RecordSet* records, const QString& column);

    // What the text stores, or why it stores nothing.
    struct Reading {
        QVariant value;
        QString refusal;
    };
    virtual Reading read(const QString& text) const = 0;
    QLineEdit* edit() const { return m_edit; }

    void show(const QVariant& value) override;
    // The text that shows a stored value.
    virtual QString display(const QVariant& value) const = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool commitTyping() override;
    bool holdsTyping() const override { return m_typing; }

private:
    void typed(const QString& text);

    QLineEdit* m_edit;
    // The column's value when the current typing began.
    QVariant m_before;
    bool m_typing = false;
    RefusalNotice m_notice{this};
};

// A whole number; empty means no value. Read in the same locale as the
// validator that lets it be typed, so "1,200" is twelve hundred.
class IntegerBinding : public ParsedLineBinding {
    Q_OBJECT
public:
    IntegerBinding(QLineEdit* edit, RecordSet* records, const QString& column);

protected:
    Reading read(const QString& text) const override;
    QString display(const QVariant& value) const override;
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
// A cleared field stores no date (NULL). A stored value that is no date is
// shown as it is and kept until the user types a date over it.
class DateBinding : public FieldBinding {
    Q_OBJECT
public:
    DateBinding(DateField* field, RecordSet* records, const QString& column);

protected:
    void show(const QVariant& value) override;
    void configure(const ColumnInfo& info) override;
    bool commitTyping() override;
    bool holdsTyping() const override;

private:
    DateField* m_field;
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

// Read-only text: the label shows the column's value and never edits it.
class LabelBinding : public FieldBinding {
    Q_OBJECT
public:
    LabelBinding(QLabel* label, RecordSet* records, const QString& column);

protected:
    void show(const QVariant& value) override;

private:
    QLabel* m_label;
};

// A cost: shown with two decimals in the user's locale, 0.00 when empty,
// stored with a '.' decimal point. Only what can become an amount can be
// typed; an amount whose stored text is longer than the column is refused.
class MoneyBinding : public ParsedLineBinding {
    Q_OBJECT
public:
    MoneyBinding(QLineEdit* edit, RecordSet* records, const QString& column);

protected:
    Reading read(const QString& text) const override;
    QString display(const QVariant& value) const override;
    void configure(const ColumnInfo& info) override;

private:
    int m_width = 0;
};

// A weight in kilograms: a number in the locale's form, with or without "kg",
// stored as a plain number. A stored weight that cannot be read is shown as
// it is and kept until the user types over it.
class WeightBinding : public ParsedLineBinding {
    Q_OBJECT
public:
    WeightBinding(QLineEdit* edit, RecordSet* records, const QString& column);

protected:
    Reading read(const QString& text) const override;
    QString display(const QVariant& value) const override;
    void configure(const ColumnInfo& info) override;

private:
    int m_width = 0;
};

// An editable drop-down offering the column's stored words in the program's
// language; any other typed text is kept as typed.
class ComboBinding : public FieldBinding {
    Q_OBJECT
public:
    ComboBinding(QComboBox* combo, RecordSet* records, const QString& column);

protected:
    void show(const QVariant& value) override;
    void configure(const ColumnInfo& info) override;

private:
    QComboBox* m_combo;
    int m_width = 0;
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
