#pragma once

#include <QDate>
#include <QDialog>

class DateField;
class QLineEdit;
class QPlainTextEdit;

// The note editor: a day, a one-line subject and a message. It never touches
// the data file; the caller fills it, shows it and reads the values back.
// One instance lives for the whole run, so its fields keep their last values.
class TNoteEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TNoteEditForm(QWidget* parent = nullptr);
    ~TNoteEditForm() override;

    // Empties the subject and the message, sets the day to today and shows
    // the editor: 1 for "Save", 2 for "Cancel" or the close box.
    int NewNote();
    // Shows the editor on a stored note; the message may have CR LF line ends.
    int EditNote(const QString& subject, const QString& message, const QDate& date);

    QDate GetNoteDate() const;
    QString GetNoteSubject() const;
    // The message with CR LF line ends, as notes are stored.
    QString GetNoteMessage() const;

    // The longest subject the editor takes.
    static constexpr int SubjectLength = 84;

    void done(int result) override;

private:
    int showModal();

    DateField* adv_date;
    QLineEdit* e_subject;
    QPlainTextEdit* memo_message;
};

// The editor of the run; null before it is created.
extern TNoteEditForm* NoteEditForm;
