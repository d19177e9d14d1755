/*
 * Ties form widgets to one column of a RecordSet: a user's change is written to the column, and
 * show puts the column's value into the widget. Number, amount and weight boxes share
 * ParsedLineBinding, which asks the subclass's read to accept or refuse the typed text and puts
 * the value back in display's form once typing is committed. The column's details arrive through
 * configure, and the widths kept there limit what may be typed or stored. The handlers must react
 * to the user only, or showing a record would write to it.
 */
#include "Bindings.h"

#include "ColumnInfo.h"
#include "DateField.h"
#include "Encodings.h"
#include "LongText.h"
#include "Money.h"
#include "RecordSet.h"
#include "StoredWords.h"
#include "Weight.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

namespace {
// QLineEdit's own upper bound, for columns without a width.
constexpr int Unlimited = 32767;

// The column's width, or the length of a longer stored text, which editing
// must not cut.
void limitLength(QLineEdit* edit, int width, const QString& shown) {
    // With width 10, a stored text of 14 characters raises the limit to 14; width 0 gives 32767.
    edit->setMaxLength(qMax(width > 0 ? width : Unlimited, int(shown.size())));
}

// A value too long to show whole is shown cut and cannot be typed into: an
// edit of the cut text would write the cut text, and the mark, over the value.
// The mark ends the text, out of sight in a one-line box; the tip shows it.
// Nothing is typed into a record set that takes no change.
template <typename Edit>
QString shownForEditing(Edit* edit, const QString& text, const RecordSet* records) {
    edit->setReadOnly(LongText::isCut(text) || !records->isWritable());
    edit->setToolTip(LongText::mark(text).trimmed());
    return LongText::shown(text);
}
} // namespace

LineEditBinding::LineEditBinding(QLineEdit* edit, RecordSet* records, const QString& column)
    : FieldBinding(edit, records, column), m_edit(edit) {
    // textEdited comes from the user's typing only, not from setText, so show does not write back
    // what it displays.
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) { write(text); });
    reconfigure();
}

void LineEditBinding::configure(const ColumnInfo& info) {
    m_width = info.width;
    limitLength(m_edit, m_width, m_edit->text());
}

void LineEditBinding::show(const QVariant& value) {
    const QString text = shownForEditing(m_edit, value.toString(), records());
    // The limit is set before the text, because QLineEdit cuts a text longer than its maximum
    // length.
    limitLength(m_edit, m_width, text);
    if (m_edit->text() != text)
        m_edit->setText(text);
    // A text longer than the box is then seen from its beginning.
    m_edit->setCursorPosition(0);
}

// Leaves reconfigure to the subclass constructors: read and display are theirs, and a virtual call
// made from here would not reach them.
ParsedLineBinding::ParsedLineBinding(QLineEdit* edit, RecordSet* records, const QString& column)
    : FieldBinding(edit, records, column), m_edit(edit) {
    connect(edit, &QLineEdit::textEdited, this, &ParsedLineBinding::typed);
    // Return gives editingFinished; leaving the box with text that is not
    // acceptable gives none, hence the focus watch as well.
    connect(edit, &QLineEdit::editingFinished, this, &ParsedLineBinding::commitTyping);
    edit->installEventFilter(this);
}

// Writes each readable state at once, and puts the earlier value back while the text is
// unreadable, so that no half-typed number stays in the record. With 400 stored, typing "45"
// writes 45, "45k" restores 400, and "45kg" writes 45 again.
void ParsedLineBinding::typed(const QString& text) {
    if (!m_typing && hasRow()) {
        // Taken at the first keystroke only; by the second, the record may already hold typed
        // text.
        m_before = records()->value(column());
        m_typing = true;
    }
    const Reading reading = read(text);
    if (reading.refusal.isEmpty())
        write(reading.value);
    else if (hasRow() && records()->isEditing())
        write(m_before);
}

// Returns false when the text is refused. The text and m_typing are then left as they are, so the
// user can correct it and the next call reads it again. Without typing under way there is nothing
// to write, which also makes a second call after a successful one harmless.
bool ParsedLineBinding::commitTyping() {
    if (!m_typing)
        return true;
    const Reading reading = read(m_edit->text());
    if (!reading.refusal.isEmpty()) {
        m_notice.tell(reading.refusal);
        return false;
    }
    m_typing = false;
    write(reading.value);
    // Replaces the typed form with the displayed one: "420 kg" becomes "420".
    refresh();
    return true;
}

bool ParsedLineBinding::eventFilter(QObject* watched, QEvent* event) {
    // The pop-up, a message or another program taking the focus is not leaving the box.
    if (watched == m_edit && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The answer is not used: the focus moves on even when the text is refused, and the typing
        // stays pending.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            commitTyping();
    }
    return FieldBinding::eventFilter(watched, event);
}

void ParsedLineBinding::show(const QVariant& value) {
    // A newly shown value ends any typing, so a later commit cannot write text meant for the value
    // shown before.
    m_typing = false;
    const QString text = display(value);
    if (m_edit->text() != text)
        m_edit->setText(text);
}

namespace {

// QIntValidator's own fixup drops group separators when the box is left, so
// "1,20" would become 120 unseen; what was typed stays for the binding to refuse.
class WholeNumberValidator : public QIntValidator {
public:
    using QIntValidator::QIntValidator;
    void fixup(QString&) const override {}
};

} // namespace

IntegerBinding::IntegerBinding(QLineEdit* edit, RecordSet* records, const QString& column)
    : ParsedLineBinding(edit, records, column) {
    // The validator must be in place before reconfigure, since read and display take their locale
    // from it.
    edit->setValidator(new WholeNumberValidator(edit));
    reconfigure();
}

// Blank text is no refusal: it gives an empty value, which clears the column.
ParsedLineBinding::Reading IntegerBinding::read(const QString& text) const {
    if (text.trimmed().isEmpty())
        return {};
    bool ok = false;
    // Also fails for numbers outside the range of int, so 3000000000 is refused with the same
    // message.
    const int number = edit()->validator()->locale().toInt(text.trimmed(), &ok);
    if (ok)
        return {number, {}};
    return {{}, tr("\"%1\" is not a whole number.").arg(text)};
}

QString IntegerBinding::display(const QVariant& value) const {
    // A null of an integer type could convert to "0", so it is tested first to keep an empty
    // column an empty box.
    return value.isNull() ? QString() : value.toString();
}

MemoBinding::MemoBinding(QPlainTextEdit* memo, RecordSet* records, const QString& column)
    : FieldBinding(memo, records, column), m_memo(memo) {
    // Unlike textEdited, textChanged also fires when show sets the text. Without the refreshing
    // test, displaying a long value would write its cut form over the whole one.
    connect(memo, &QPlainTextEdit::textChanged, this, [this] {
        if (!refreshing())
            write(m_memo->toPlainText());
    });
    reconfigure();
}

void MemoBinding::show(const QVariant& value) {
    const QString text = shownForEditing(m_memo, value.toString(), records());
    // Setting the same text again would lose the cursor position and the undo history.
    if (m_memo->toPlainText() != text)
        m_memo->setPlainText(text);
}

DateBinding::DateBinding(DateField* field, RecordSet* records, const QString& column)
    : FieldBinding(field, records, column), m_field(field) {
    field->setEmptyAllowed(true);
    connect(field, &DateField::dateEdited, this, [this](const QDate& day) {
        // An invalid day means the field was emptied, and is stored as null.
        if (!day.isValid())
            write(QVariant());
        else
            write(m_dateTime ? Encoding::dayAsDateTimeText(day) : Encoding::dateText(day));
    });
    reconfigure();
}

// Unfinished typing is kept by the field itself, so this and holdsTyping only pass the question
// on.
bool DateBinding::commitTyping() {
    return m_field->commit();
}

bool DateBinding::holdsTyping() const {
    return m_field->holdsTyping();
}

void DateBinding::configure(const ColumnInfo& info) {
    // Decides whether a picked day is written as a date alone or as a date with a time.
    m_dateTime = info.type == ColumnType::DateTime;
}

void DateBinding::show(const QVariant& value) {
    const QDate day = Encoding::readDate(value);
    // Stored text that is no date is handed over with the invalid day, so that it is not taken for
    // an empty value.
    m_field->setDate(day, day.isValid() ? QString() : LongText::shown(value.toString()));
}

CheckBinding::CheckBinding(QCheckBox* check, RecordSet* records, const QString& column)
    : FieldBinding(check, records, column), m_check(check) {
    // clicked is not emitted by setChecked, so show writes nothing.
    connect(check, &QCheckBox::clicked, this, [this](bool on) { write(Encoding::boolText(on)); });
    reconfigure();
}

void CheckBinding::show(const QVariant& value) {
    m_check->setChecked(Encoding::readBool(value));
}

LabelBinding::LabelBinding(QLabel* label, RecordSet* records, const QString& column)
    : FieldBinding(label, records, column), m_label(label) {
    // No signal is connected: a label only displays its column.
    reconfigure();
}

void LabelBinding::show(const QVariant& value) {
    m_label->setText(LongText::shown(value.toString()));
}

namespace {

// Lets only what is, or may yet become, an amount into a cost box.
class MoneyValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Blank is acceptable so that the box can be emptied. Intermediate lets a half-typed amount
    // stand, but QLineEdit then gives no editingFinished, which leaves the commit to the focus
    // watch.
    State validate(QString& input, int&) const override {
        if (input.trimmed().isEmpty())
            return Acceptable;
        switch (Money::checkInput(input, locale())) {
        case Money::Input::Amount:
            return Acceptable;
        case Money::Input::Partial:
            return Intermediate;
        case Money::Input::Invalid:
            break;
        }
        return Invalid;
    }
};

} // namespace

MoneyBinding::MoneyBinding(QLineEdit* edit, RecordSet* records, const QString& column)
    : ParsedLineBinding(edit, records, column) {
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setValidator(new MoneyValidator(edit));
    reconfigure();
}

void MoneyBinding::configure(const ColumnInfo& info) {
    m_width = info.width;
}

ParsedLineBinding::Reading MoneyBinding::read(const QString& text) const {
    if (text.trimmed().isEmpty())
        return {};
    const QLocale locale = edit()->validator()->locale();
    const auto amount = Money::parseInput(text, locale);
    if (!amount) {
        return {{},
                tr("\"%1\" is not an amount. Please type a number such as %2.")
                    .arg(text, Money::fromCents(1250).plainText(locale))};
    }
    // The width is checked against the stored form, as that is what goes into the column; the
    // typed form may differ in length.
    const QString stored = amount->storageText();
    if (m_width > 0 && stored.size() > m_width) {
        return {{},
                tr("%1 is more than this box can hold. The largest amount is %2.")
                    .arg(text, Money::largestFitting(m_width).display(locale))};
    }
    return {stored, {}};
}

QString MoneyBinding::display(const QVariant& value) const {
    return Money::fromStored(value).plainText(edit()->validator()->locale());
}

// Sets no validator, so that "kg" can be typed. Wrong text is therefore refused only by read, and
// the locale comes from the box itself.
WeightBinding::WeightBinding(QLineEdit* edit, RecordSet* records, const QString& column)
    : ParsedLineBinding(edit, records, column) {
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    reconfigure();
}

void WeightBinding::configure(const ColumnInfo& info) {
    m_width = info.width;
}

ParsedLineBinding::Reading WeightBinding::read(const QString& text) const {
    if (text.trimmed().isEmpty())
        return {};
    const QLocale locale = edit()->locale();
    const auto kilograms = Weight::parseInput(text, locale);
    if (!kilograms) {
        return {{},
                tr("\"%1\" is not a weight. Please type the kilograms as a number such as %2.")
                    .arg(text, Weight::display(452.5, locale))};
    }
    // "452.5 kg" is stored as "452.5" and fits a width of 5, while a width of 4 refuses it.
    const QString stored = Weight::storageText(*kilograms);
    if (m_width > 0 && stored.size() > m_width)
        return {{}, tr("%1 is more than this box can hold.").arg(text)};
    return {stored, {}};
}

QString WeightBinding::display(const QVariant& value) const {
    const auto kilograms = Weight::fromStored(value, edit()->locale());
    // Stored text that gives no weight, such as "0" or "unknown", is shown as it stands instead of
    // leaving the box blank.
    return kilograms ? Weight::display(*kilograms, edit()->locale()) : value.toString();
}

ComboBinding::ComboBinding(QComboBox* combo, RecordSet* records, const QString& column)
    : FieldBinding(combo, records, column), m_combo(combo) {
    // Comes first, because a combo box has no lineEdit to connect to until it is editable.
    combo->setEditable(true);
    // The item's text is the translated word and its data the stored one, which is what picking it
    // writes.
    for (const QString& word : StoredWords::offered(column))
        combo->addItem(StoredWords::shown(column, word), word);
    // Text added on Return would be an item without data, and picking it would write an empty
    // value.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Text is written as typed until it matches an offered word: "mar" stays "mar", "mare" becomes
    // "Mare". The member column() is used because the constructor's parameter is not captured.
    connect(combo->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { write(StoredWords::stored(this->column(), text)); });
    connect(combo, &QComboBox::activated, this,
            [this](int index) { write(m_combo->itemData(index)); });
    reconfigure();
}

void ComboBinding::configure(const ColumnInfo& info) {
    m_width = info.width;
    limitLength(m_combo->lineEdit(), m_width, m_combo->currentText());
}

void ComboBinding::show(const QVariant& value) {
    const QString text = shownForEditing(m_combo->lineEdit(),
                                         StoredWords::shown(column(), value.toString()), records());
    limitLength(m_combo->lineEdit(), m_width, text);
    m_combo->setEditText(text);
}

IndexComboBinding::IndexComboBinding(QComboBox* combo, const QStringList& items, RecordSet* records,
                                     const QString& column)
    : FieldBinding(combo, records, column), m_combo(combo) {
    combo->addItems(items);
    // The position itself is stored, so reordering the items changes the meaning of existing
    // records.
    connect(combo, &QComboBox::activated, this, [this](int index) { write(index); });
    reconfigure();
}

void IndexComboBinding::show(const QVariant& value) {
    bool isNumber = false;
    const int index = value.toInt(&isNumber);
    // With three items, 2 selects the last and 3 selects none. Null is tested apart, since it may
    // convert to 0 and would pick the first item.
    m_combo->setCurrentIndex(
        isNumber && !value.isNull() && index >= 0 && index < m_combo->count() ? index : -1);
}

LookupComboBinding::LookupComboBinding(QComboBox* combo, RecordSet* list, const QString& listKey,
                                       const QString& listDisplay, RecordSet* records,
                                       const QString& column)
    : FieldBinding(combo, records, column), m_combo(combo), m_list(list), m_listKey(listKey),
      m_listDisplay(listDisplay) {
    // The items are a copy of the list's rows, so they are rebuilt after each event that may have
    // changed those rows.
    for (auto signal : {&RecordSet::afterOpen, &RecordSet::afterClose, &RecordSet::rowsReset,
                        &RecordSet::afterPost})
        connect(list, signal, this, &LookupComboBinding::reloadItems);
    connect(combo, &QComboBox::activated, this,
            [this](int index) { write(m_combo->itemData(index)); });
    reloadItems();
    reconfigure();
}

void LookupComboBinding::reloadItems() {
    // Clearing and refilling move the current index; listeners must not take these passing states
    // for a choice.
    m_combo->blockSignals(true);
    m_combo->clear();
    for (int row = 0; row < m_list->rowCount(); ++row)
        m_combo->addItem(m_list->value(row, m_listDisplay).toString(),
                         m_list->value(row, m_listKey));
    m_combo->blockSignals(false);
    // Clearing lost the selection, so the record's value is looked up again among the new items.
    refresh();
}

void LookupComboBinding::show(const QVariant& value) {
    int found = -1;
    for (int i = 0; i < m_combo->count() && !value.isNull(); ++i) {
        // Keys are compared as text, so a number 7 matches "7". If a key occurs twice, the last
        // item wins.
        if (m_combo->itemData(i).toString() == value.toString())
            found = i;
    }
    // A value missing from the list selects nothing; the column keeps it, because activated comes
    // only from the user.
    m_combo->setCurrentIndex(found);
}
