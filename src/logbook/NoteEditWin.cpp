#include "NoteEditWin.h"

#include "Dialogs.h"
#include "NamedButton.h"
#include "WindowPlacement.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

TNoteEditForm* NoteEditForm = nullptr;

namespace {

// The user's long date format without the weekday: a date field cannot be
// typed into reliably while it shows one, so the weekday is shown beside it.
QString longDayFormat() {
    QString format = QLocale().dateFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("d{3,4}[^dMy']*")));
    return format.trimmed();
}

} // namespace

TNoteEditForm::TNoteEditForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NoteEditForm"));
    setWindowTitle(QStringLiteral("Edit Log"));
    NoteEditForm = this;

    adv_date = new QDateEdit(QDate::currentDate(), this);
    adv_date->setObjectName(QStringLiteral("adv_date"));
    adv_date->setCalendarPopup(true);
    adv_date->setDisplayFormat(longDayFormat());
    adv_date->installEventFilter(this);
    auto* weekday = new QLabel(this);
    weekday->setObjectName(QStringLiteral("l_weekday"));
    auto showWeekday = [weekday](const QDate& day) {
        weekday->setText(QLocale().dayName(day.dayOfWeek()));
    };
    showWeekday(adv_date->date());
    connect(adv_date, &QDateEdit::dateChanged, weekday, showWeekday);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(adv_date);
    dateRow->addWidget(weekday, 1);
    e_subject = new QLineEdit(this);
    e_subject->setObjectName(QStringLiteral("e_subject"));
    e_subject->setMaxLength(SubjectLength);
    memo_message = new QPlainTextEdit(this);
    memo_message->setObjectName(QStringLiteral("memo_message"));
    memo_message->setTabChangesFocus(true);
    memo_message->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    QPushButton* save = makeButton(QStringLiteral("Save"), "btn_save", this);
    save->setDefault(true);
    // A click leaves the focus in the date field, so that a day typed there
    // is still as typed when Save checks it.
    save->setFocusPolicy(Qt::TabFocus);
    QPushButton* cancel = makeButton(QStringLiteral("Cancel"), "btn_cancel", this);
    connect(save, &QPushButton::clicked, this, [this] { done(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });

    auto* form = new QFormLayout;
    const std::pair<const char*, QWidget*> rows[] = {
        {"Date:", adv_date}, {"Subject:", e_subject}, {"Message:", memo_message}};
    for (const auto& [caption, field] : rows) {
        auto* label = new QLabel(QLatin1String(caption), this);
        label->setBuddy(field);
        if (field == adv_date)
            form->addRow(label, dateRow);
        else
            form->addRow(label, field);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(buttons);
    setTabOrder(adv_date, e_subject);
    setTabOrder(e_subject, memo_message);
    setTabOrder(memo_message, save);
    setTabOrder(save, cancel);
    resize(560, 400);
}

TNoteEditForm::~TNoteEditForm() {
    if (NoteEditForm == this)
        NoteEditForm = nullptr;
}

int TNoteEditForm::NewNote() {
    e_subject->setMaxLength(SubjectLength);
    e_subject->clear();
    memo_message->clear();
    adv_date->setDate(QDate::currentDate());
    return showModal();
}

int TNoteEditForm::EditNote(const QString& subject, const QString& message, const QDate& date) {
    if (date.isValid())
        adv_date->setDate(date);
    memo_message->setPlainText(
        QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // A longer subject stored by another program is kept whole, not cut.
    e_subject->setMaxLength(qMax<int>(SubjectLength, subject.size()));
    e_subject->setText(subject);
    return showModal();
}

QDate TNoteEditForm::GetNoteDate() const {
    return adv_date->date();
}

QString TNoteEditForm::GetNoteSubject() const {
    return e_subject->text();
}

QString TNoteEditForm::GetNoteMessage() const {
    return memo_message->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

int TNoteEditForm::showModal() {
    adv_date->setFocus();
    const OverAskingWindow over(this);
    return Dialogs::instance().runModal(this) == 1 ? 1 : 2;
}

bool TNoteEditForm::dateIsReadable() {
    if (adv_date->hasAcceptableInput())
        return true;
    Dialogs::instance().messageBox(adv_date->text() + QStringLiteral(" is not a valid date."));
    adv_date->setFocus();
    return false;
}

void TNoteEditForm::done(int result) {
    // Save never stores a day other than the one the field shows; the close
    // box and Escape count as Cancel.
    if (result == 1 && !dateIsReadable())
        return;
    QDialog::done(result == 1 ? 1 : 2);
}

bool TNoteEditForm::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the date field would put back the last valid day before the
    // default button saw it.
    if (watched == adv_date && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !dateIsReadable())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
