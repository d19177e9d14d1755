#include "Bindings.h"

#include "ColumnInfo.h"
#include "Dialogs.h"
#include "Encodings.h"
#include "Money.h"
#include "RecordSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
// QLineEdit's own upper bound, for columns without a width.
constexpr int Unlimited = 32767;
} // namespace

LineEditBinding::LineEditBinding(QLineEdit* edit, RecordSet* records, const QString& column)
    : FieldBinding(edit, records, column), m_edit(edit) {
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) { write(text); });
    reconfigure();
}

void LineEditBinding::configure(const ColumnInfo& info) {
    m_edit->setMaxLength(info.width > 0 ? info.width : Unlimited);
}

void LineEditBinding::show(const QVariant& value) {
    const QString text = value.toString();
    if (m_edit->text() != text)
        m_edit->setText(text);
    m_edit->setCursorPosition(0);
}

IntegerBinding::IntegerBinding(QLineEdit* edit, RecordSet* records, const QString& column)
    : FieldBinding(edit, records, column), m_edit(edit) {
    edit->setValidator(new QIntValidator(edit));
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        const int number = text.toInt(&ok);
        write(ok ? QVariant(number) : QVariant());
    });
    reconfigure();
}

void IntegerBinding::show(const QVariant& value) {
    m_edit->setText(value.isNull() ? QString() : value.toString());
}

MemoBinding::MemoBinding(QPlainTextEdit* memo, RecordSet* records, const QString& column)
    : FieldBinding(memo, records, column), m_memo(memo) {
    connect(memo, &QPlainTextEdit::textChanged, this, [this] {
        if (!refreshing())
            write(m_memo->toPlainText());
    });
    reconfigure();
}

void MemoBinding::show(const QVariant& value) {
    const QString text = value.toString();
    if (m_memo->toPlainText() != text)
        m_memo->setPlainText(text);
}

DateBinding::DateBinding(QDateEdit* picker, RecordSet* records, const QString& column)
    : FieldBinding(picker, records, column), m_picker(picker) {
    picker->setCalendarPopup(true);
    // The lowest day stands for "no date" and shows blank.
    picker->setMinimumDate(QDate(1900, 1, 1));
    picker->setMaximumDate(QDate(2999, 12, 31));
    picker->setSpecialValueText(QStringLiteral(" "));
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    picker->setDisplayFormat(format);
    connect(picker, &QDateEdit::dateChanged, this, [this](const QDate& day) {
        if (refreshing())
            return;
        if (day == m_picker->minimumDate())
            write(QVariant());
        else
            write(m_dateTime ? Encoding::dayAsDateTimeText(day) : Encoding::dateText(day));
    });
    reconfigure();
}

void DateBinding::configure(const ColumnInfo& info) {
    m_dateTime = info.type == ColumnType::DateTime;
}

void DateBinding::show(const QVariant& value) {
    const QDate day = Encoding::readDate(value);
    m_picker->setDate(day.isValid() ? day : m_picker->minimumDate());
}

CheckBinding::CheckBinding(QCheckBox* check, RecordSet* records, const QString& column)
    : FieldBinding(check, records, column), m_check(check) {
    connect(check, &QCheckBox::clicked, this, [this](bool on) { write(Encoding::boolText(on)); });
    reconfigure();
}

void CheckBinding::show(const QVariant& value) {
    m_check->setChecked(Encoding::readBool(value));
}

MoneyBinding::MoneyBinding(QLineEdit* edit, RecordSet* records, const QString& column)
    : FieldBinding(edit, records, column), m_edit(edit) {
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.trimmed().isEmpty())
            write(QVariant());
        else if (const auto amount = Money::parseInput(text, QLocale()))
            write(amount->storageText());
    });
    connect(edit, &QLineEdit::editingFinished, this, &MoneyBinding::finishEditing);
    reconfigure();
}

void MoneyBinding::finishEditing() {
    const QString text = m_edit->text();
    if (!text.trimmed().isEmpty() && !Money::parseInput(text, QLocale())) {
        Dialogs::instance().messageBox(
            tr("\"%1\" is not an amount. Please type a number such as %2.")
                .arg(text, Money::fromCents(1250).plainText(QLocale())));
    }
    refresh();
}

void MoneyBinding::show(const QVariant& value) {
    const QString text = Money::fromStored(value).plainText(QLocale());
    if (m_edit->text() != text)
        m_edit->setText(text);
}

ComboBinding::ComboBinding(QComboBox* combo, const QStringList& items, RecordSet* records,
                           const QString& column)
    : FieldBinding(combo, records, column), m_combo(combo) {
    combo->setEditable(true);
    combo->addItems(items);
    combo->setInsertPolicy(QComboBox::NoInsert);
    connect(combo->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { write(text); });
    connect(combo, &QComboBox::activated, this,
            [this](int index) { write(m_combo->itemText(index)); });
    reconfigure();
}

void ComboBinding::configure(const ColumnInfo& info) {
    m_combo->lineEdit()->setMaxLength(info.width > 0 ? info.width : Unlimited);
}

void ComboBinding::show(const QVariant& value) {
    m_combo->setEditText(value.toString());
}

IndexComboBinding::IndexComboBinding(QComboBox* combo, const QStringList& items, RecordSet* records,
                                     const QString& column)
    : FieldBinding(combo, records, column), m_combo(combo) {
    combo->addItems(items);
    connect(combo, &QComboBox::activated, this, [this](int index) { write(index); });
    reconfigure();
}

void IndexComboBinding::show(const QVariant& value) {
    bool isNumber = false;
    const int index = value.toInt(&isNumber);
    m_combo->setCurrentIndex(
        isNumber && !value.isNull() && index >= 0 && index < m_combo->count() ? index : -1);
}

LookupComboBinding::LookupComboBinding(QComboBox* combo, RecordSet* list, const QString& listKey,
                                       const QString& listDisplay, RecordSet* records,
                                       const QString& column)
    : FieldBinding(combo, records, column), m_combo(combo), m_list(list), m_listKey(listKey),
      m_listDisplay(listDisplay) {
    for (auto signal : {&RecordSet::afterOpen, &RecordSet::afterClose, &RecordSet::rowsReset,
                        &RecordSet::afterPost})
        connect(list, signal, this, &LookupComboBinding::reloadItems);
    connect(combo, &QComboBox::activated, this,
            [this](int index) { write(m_combo->itemData(index)); });
    reloadItems();
    reconfigure();
}

void LookupComboBinding::reloadItems() {
    m_combo->blockSignals(true);
    m_combo->clear();
    for (int row = 0; row < m_list->rowCount(); ++row)
        m_combo->addItem(m_list->value(row, m_listDisplay).toString(),
                         m_list->value(row, m_listKey));
    m_combo->blockSignals(false);
    refresh();
}

void LookupComboBinding::show(const QVariant& value) {
    int found = -1;
    for (int i = 0; i < m_combo->count() && !value.isNull(); ++i) {
        if (m_combo->itemData(i).toString() == value.toString())
            found = i;
    }
    m_combo->setCurrentIndex(found);
}
