/*
 * Builds the log-note dialog and runs it for the caller. NewNote and EditNote fill the fields and
 * both end in showModal, which returns 1 for a saved note and 2 for anything else. The buttons,
 * Escape and the close box lead to done, which keeps the dialog open while the typed day cannot be
 * accepted. The getters read the live fields, so their values are the user's decision only after a
 * 1.
 */
#include "NoteEditWin.h"

#include "Clock.h"
#include "DateField.h"
#include "Dialogs.h"
#include "NamedButton.h"
#include "WindowPlacement.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TNoteEditForm* NoteEditForm = nullptr;

TNoteEditForm::TNoteEditForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NoteEditForm"));
    setWindowTitle(tr("Edit Log"));
    NoteEditForm = this;

    // The long date, with its weekday shown beside it: a weekday inside the
    // field would make a typed-over date contradict it.
    adv_date = new DateField(this);
    adv_date->setObjectName(QStringLiteral("adv_date"));
    adv_date->setForm(DateField::Form::Long);
    adv_date->setDate(Clock::today());
    auto* weekday = new QLabel(this);
    weekday->setObjectName(QStringLiteral("l_weekday"));
    // The label is also the context of the connection, so the slot goes when the label does. The
    // day was set before the connection exists, hence the direct call below.
    auto showWeekday = [weekday](const QDate& day) {
        weekday->setText(QLocale().dayName(day.dayOfWeek()));
    };
    showWeekday(adv_date->date());
    connect(adv_date, &DateField::dateChanged, weekday, showWeekday);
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

    QPushButton* save = makeButton(tr("Save"), "btn_save", this);
    save->setDefault(true);
    QPushButton* cancel = makeButton(tr("Cancel"), "btn_cancel", this);
    // The results are 1 and 2, not Qt's 1 and 0; Escape arrives as 0 and done turns it into 2.
    connect(save, &QPushButton::clicked, this, [this] { done(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });

    auto* form = new QFormLayout;
    const std::pair<const char*, QWidget*> rows[] = {{QT_TR_NOOP("Date:"), adv_date},
                                                     {QT_TR_NOOP("Subject:"), e_subject},
                                                     {QT_TR_NOOP("Message:"), memo_message}};
    for (const auto& [caption, field] : rows) {
        auto* label = new QLabel(tr(caption), this);
        label->setBuddy(field);
        // The date shares its row with the weekday, so the layout is added while the label's buddy
        // stays the field itself.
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
    // A newer dialog may have taken over the global, so only the one it points to clears it.
    if (NoteEditForm == this)
        NoteEditForm = nullptr;
}

int TNoteEditForm::NewNote() {
    // EditNote may have raised the limit for a long subject, and the dialog is reused.
    e_subject->setMaxLength(SubjectLength);
    e_subject->clear();
    memo_message->clear();
    adv_date->setDate(Clock::today());
    return showModal();
}

int TNoteEditForm::EditNote(const QString& subject, const QString& message, const QDate& date) {
    // An invalid day leaves the field as it was, perhaps on the previous note's day.
    if (date.isValid())
        adv_date->setDate(date);
    memo_message->setPlainText(
        QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // A longer subject stored by another program is kept whole, not cut.
    e_subject->setMaxLength(qMax<int>(SubjectLength, subject.size()));
    // setText cuts at the limit, so the limit comes first: 100 characters raise it to 100, 20
    // leave it at 84.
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
    adv_date->selectAll();
    return Dialogs::instance().runModal(this) == 1 ? 1 : 2;
}

void TNoteEditForm::done(int result) {
    // Save never stores a day other than the one typed: a text that is not
    // one date keeps the editor open; the close box and Escape count as Cancel.
    if (result == 1 && !adv_date->commit()) {
        adv_date->setFocus();
        return;
    }
    QDialog::done(result == 1 ? 1 : 2);
}
