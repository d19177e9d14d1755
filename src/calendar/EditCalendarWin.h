#pragma once

#include "CalendarLinks.h"

#include <QDate>
#include <QDialog>

class DateField;
class QCheckBox;
class QTimeEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class RecordSet;

// The calendar entry editor: creates or changes one calendar row, optionally
// linked to the care record it was made from. The caller creates one for
// each use and calls one opening operation; the dialog frees itself after.
class TEditCalendarForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditCalendarForm(QWidget* parent = nullptr);

    // With isNew an empty new entry (key ignored); otherwise the entry with
    // that key. Returns 1 when the row was written, 2 otherwise.
    int OpenEntry(qint64 key, bool isNew);
    // A new entry prefilled from a care record, written with its link.
    int NewLinkedEntry(const QString& subject, const QString& contact, const QDate& dueDay,
                       CalendarLinkType linkType, qint64 linkId);

    // The form in which calendar.time is written and read.
    static QString timeText(const QTime& time);
    static QTime parseTime(const QString& text);
    // A stored time as lists show it: hours and minutes in the locale's short
    // form; a text that reads as no time is shown as it is.
    static QString shownTime(const QString& stored);

    bool IsEditing = false;
    CalendarLinkType LinkType = LinkNone;
    qint64 LinkId = 0;

private:
    void openNewRow();
    void setDayAndTime(const QDate& day, const QTime& time);
    int showAndRelease();
    void btn_contactClick();
    void btn_saveClick();
    void btn_cancelClick();

    RecordSet* m_row;
    // The day shown for a stored day that cannot be read; invalid otherwise.
    QDate m_unreadDayShown;
    DateField* adv_date;
    QTimeEdit* adv_time;
    QLineEdit* e_subject;
    QPlainTextEdit* mem_description;
    QLineEdit* e_contact;
    QGroupBox* adb_box_notify;
    QCheckBox* cb_day_before;
    QCheckBox* cb_1before;
};
