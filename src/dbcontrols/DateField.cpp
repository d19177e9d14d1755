/*
 * Holds one day and keeps it apart from the text typed over it. Typing sets m_typing and leaves
 * m_date alone until commit reads the text, which is then taken through accept or refused and left
 * standing. Steps and calendar picks go through accept too, so a change by the user ends in
 * setDate, which drops the typing flag, updates the text and emits dateChanged, with dateEdited
 * following. A program that calls setDate directly causes no dateEdited.
 */
#include "DateField.h"

#include "Clock.h"
#include "DateDisplay.h"
#include "TypedDate.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

namespace {

// A small page of a wall calendar, drawn so it needs no icon theme.
QIcon calendarIcon(const QPalette& palette) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QColor ink = palette.color(QPalette::Text);
    painter.setPen(ink);
    // The one-pixel pen makes this outline 14 by 12 pixels, as wide as the 14-pixel band filled
    // over its top.
    painter.drawRect(1, 3, 13, 11);
    painter.fillRect(1, 3, 14, 3, ink);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            painter.fillRect(3 + column * 4, 8 + row * 3, 2, 2, ink);
    return QIcon(pixmap);
}

} // namespace

DateField::DateField(QWidget* parent) : QLineEdit(parent) {
    QAction* pick = addAction(calendarIcon(palette()), QLineEdit::TrailingPosition);
    pick->setObjectName(QStringLiteral("pick_date"));
    pick->setToolTip(tr("Pick a date (Alt+Down)"));
    connect(pick, &QAction::triggered, this, &DateField::openCalendar);
    // textEdited comes from the user's changes only; setText does not raise it, so showing a date
    // never counts as typing.
    connect(this, &QLineEdit::textEdited, this, [this] { m_typing = true; });
    showDate();
}

void DateField::setForm(Form form) {
    m_form = form;
    if (!m_typing)
        showDate();
}

void DateField::setEmptyAllowed(bool allowed) {
    m_emptyAllowed = allowed;
}

QString DateField::format() const {
    return m_form == Form::Long ? TypedDate::longFormat(locale()) : DateDisplay::format(locale());
}

void DateField::setDate(const QDate& day, const QString& shownInstead) {
    m_typing = false;
    const bool changed = day != m_date;
    m_date = day;
    if (day.isValid() || shownInstead.isEmpty())
        showDate();
    else if (text() != shownInstead)
        setText(shownInstead);
    if (changed)
        emit dateChanged(m_date);
}

void DateField::showDate() {
    const QString shown = m_date.isValid() ? locale().toString(m_date, format()) : QString();
    // setText would move the cursor and drop the undo history, so an unchanged text is left as it
    // is.
    if (text() != shown)
        setText(shown);
}

bool DateField::commit() {
    if (!m_typing)
        return true;
    const QString typed = text().trimmed();
    const QDate day = TypedDate::read(typed, locale(), Clock::today());
    if (day.isValid() || (typed.isEmpty() && m_emptyAllowed)) {
        accept(day);
        return true;
    }
    refuse();
    return false;
}

void DateField::accept(const QDate& day) {
    // Compared before setDate overwrites m_date. Typing the day already held only tidies the text
    // and emits nothing.
    const bool changed = day != m_date;
    setDate(day);
    if (changed)
        emit dateEdited(day);
}

void DateField::refuse() {
    const QString example = locale().toString(Clock::today(), format());
    m_notice.tell(
        text().trimmed().isEmpty()
            ? tr("Please type a date, such as %1.").arg(example)
            : tr("\"%1\" is not a date. Please type a date such as %2.").arg(text(), example));
}

QDate DateField::startingDay() const {
    // Typing comes before the held day. Typing that does not read gives an invalid day: step then
    // refuses it, while the calendar opens at today.
    if (!m_typing)
        return m_date.isValid() ? m_date : Clock::today();
    const QDate typed = TypedDate::read(text(), locale(), Clock::today());
    return typed.isValid() ? typed : QDate();
}

void DateField::step(int days, int months) {
    const QDate from = startingDay();
    if (!from.isValid()) {
        refuse();
        return;
    }
    // A field with no day and no typing takes today itself as its first step. Otherwise the step
    // is applied: Page Up from 31 January gives the last day of February, as addMonths shortens to
    // the month's length.
    accept(m_date.isValid() || m_typing ? from.addDays(days).addMonths(months) : from);
    selectAll();
}

void DateField::openCalendar() {
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setObjectName(QStringLiteral("calendar_popup"));
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setGridVisible(true);
        connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate& day) {
            m_calendar->hide();
            accept(day);
            setFocus(Qt::PopupFocusReason);
        });
        // activated comes from Return or a double click, clicked from the mouse alone. Accepting
        // the same day twice emits no second signal.
        connect(m_calendar, &QCalendarWidget::activated, this, [this](const QDate& day) {
            m_calendar->hide();
            accept(day);
            setFocus(Qt::PopupFocusReason);
        });
    }
    const QDate from = startingDay();
    m_calendar->setSelectedDate(from.isValid() ? from : Clock::today());
    m_calendar->adjustSize();
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateField::keyPressEvent(QKeyEvent* event) {
    const bool alt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (alt && event->key() == Qt::Key_Down)
            openCalendar();
        else
            step(event->key() == Qt::Key_Up ? 1 : -1, 0);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        step(0, event->key() == Qt::Key_PageUp ? 1 : -1);
        return;
    case Qt::Key_F4:
        openCalendar();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A text that is not a date keeps Return from the dialog's default button.
        if (!commit()) {
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void DateField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The pop-up, a message or another program taking the focus is not leaving the field.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        commit();
}
