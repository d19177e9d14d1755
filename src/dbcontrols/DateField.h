#pragma once

#include "RefusalNotice.h"

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

// The one date input of the program. A date is typed as a whole over the
// selection in any form TypedDate reads, or picked from the calendar pop-up
// (the button at the end, Alt+Down or F4); Up and Down step the day, Page Up
// and Page Down the month. Typing is read when the field is left, on Return
// and whenever a caller asks (commit): a text that is not one date is
// refused with a message naming it, and stays in the field.
class DateField : public QLineEdit {
    Q_OBJECT
public:
    enum class Form { Short, Long };

    explicit DateField(QWidget* parent = nullptr);

    // Short: the locale's numeric form with a 4-digit year; Long: the
    // locale's long form without the weekday.
    void setForm(Form form);
    // Whether a cleared field is accepted as "no date".
    void setEmptyAllowed(bool allowed);

    // The day the field holds; invalid for none.
    QDate date() const { return m_date; }
    // Shows a day, dropping typing not yet read. An invalid day shows
    // shownInstead (a stored text that is no date is shown as it is).
    void setDate(const QDate& day, const QString& shownInstead = QString());
    // Reads typing not yet read. True when the field holds what was typed;
    // false after telling the user why the text was refused.
    bool commit();
    // Whether the field holds typing not yet read.
    bool holdsTyping() const { return m_typing; }

signals:
    // The day held changed, by the program or by the user.
    void dateChanged(const QDate& day);
    // The user made the field hold another day (invalid: no date).
    void dateEdited(const QDate& day);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString format() const;
    void showDate();
    void accept(const QDate& day);
    void refuse();
    // The day typing and stepping start from: what the text says, else today.
    QDate startingDay() const;
    void step(int days, int months);
    void openCalendar();

    Form m_form = Form::Short;
    bool m_emptyAllowed = false;
    QDate m_date;
    // Typed text not yet read into m_date.
    bool m_typing = false;
    RefusalNotice m_notice{this};
    QCalendarWidget* m_calendar = nullptr;
};
