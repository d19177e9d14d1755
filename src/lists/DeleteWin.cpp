/*
 * Makes the user type a word before a horse's deletion counts as confirmed. AskDeleteHorse fills
 * in the name and runs the dialog; each edit of the field goes to e_valueChange, which sets
 * m_confirmed and the button's new caption once the word matches. The button then ends the dialog
 * through done with 1 or 2; the form itself deletes nothing.
 */
#include "DeleteWin.h"

#include "Dialogs.h"
#include "LongText.h"
#include "NamedButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAskDeleteForm::TAskDeleteForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AskDeleteForm"));
    setWindowTitle(tr("Delete Horse"));

    auto* question = new QLabel(tr("Do you really want to delete this horse?"), this);
    question->setObjectName(QStringLiteral("lb_question"));
    QFont bold = question->font();
    bold.setBold(true);
    question->setFont(bold);
    lb_horse_name = new QLabel(this);
    lb_horse_name->setObjectName(QStringLiteral("lb_horse_name"));
    // Nothing filed under the horse is deleted with it.
    auto* kept = new QLabel(tr("Its care records, event classes, feed items and "
                               "calendar entries stay in the data file."),
                            this);
    kept->setObjectName(QStringLiteral("lb_records_kept"));
    kept->setWordWrap(true);

    e_value = new QLineEdit(this);
    e_value->setObjectName(QStringLiteral("e_value"));
    auto* prompt = new QLabel(tr("Type yes to delete"), this);
    prompt->setObjectName(QStringLiteral("lb_prompt"));
    prompt->setBuddy(e_value);
    btn_delete = makeButton(tr("Cancel"), "btn_delete", this);
    // Enter presses the one button, whatever it reads.
    btn_delete->setDefault(true);
    btn_delete->setMinimumWidth(90);
    connect(e_value, &QLineEdit::textChanged, this, &TAskDeleteForm::e_valueChange);
    connect(btn_delete, &QPushButton::clicked, this, &TAskDeleteForm::btn_deleteClick);

    auto* answer = new QHBoxLayout;
    answer->addWidget(prompt);
    answer->addWidget(e_value, 1);
    answer->addWidget(btn_delete);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(lb_horse_name);
    layout->addWidget(kept);
    layout->addSpacing(8);
    layout->addLayout(answer);
    setFixedWidth(420);
    e_value->setFocus();
}

int TAskDeleteForm::AskDeleteHorse(const QString& horseName) {
    lb_horse_name->setText(horseName.isEmpty() ? tr("(no name)") : LongText::shown(horseName));
    return Dialogs::instance().runModal(this);
}

void TAskDeleteForm::e_valueChange(const QString& text) {
    // The English word always confirms, as the English guide says; a
    // translation names a word of its own language beside it.
    const QString typed = text.toUpper();
    // The whole text must match: "Yes" confirms, "yes" followed by a space doesn't.
    if (typed == QLatin1String("YES") ||
        typed == tr("yes", "the word typed to confirm deleting a horse").toUpper()) {
        // Nothing takes this back: erasing the word afterwards leaves the button at DELETE and the
        // answer at 1.
        m_confirmed = true;
        btn_delete->setText(tr("DELETE"));
    }
}

void TAskDeleteForm::btn_deleteClick() {
    // The same button cancels or confirms; the flag decides, not the caption.
    done(m_confirmed ? 1 : 2);
}

// Each way of closing passes here. Escape, for one, arrives as QDialog's rejected result 0 and
// leaves as 2, so callers meet only 1 and 2.
void TAskDeleteForm::done(int result) {
    // The close box and Escape count as Cancel.
    QDialog::done(result == 1 ? 1 : 2);
}
