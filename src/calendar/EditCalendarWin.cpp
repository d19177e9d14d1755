#include "EditCalendarWin.h"

#include "Clock.h"
#include "Connection.h"
#include "DModuleWin.h"
#include "DateField.h"
#include "Dialogs.h"
#include "Encodings.h"
#include "NamedButton.h"
#include "RecordSet.h"
#include "ReportingConnect.h"
#include "SelectContactWin.h"
#include "TimeText.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// The widths of the calendar columns the editor writes; longer text is cut.
constexpr int SubjectWidth = 60;
constexpr int NotesWidth = 255;
constexpr int ContactWidth = 40;

constexpr int TimeWidth = 20;

// The user's long time format without the time zone, which a time of day
// does not carry, nor the punctuation around it ("h:mm:ss AP, t").
QString longTimeFormat() {
    static const QRegularExpression zone(
        QStringLiteral("[\\s,;()\\[\\]]*(?<!')t+(?!')[\\s,;()\\[\\]]*"));
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.replace(zone, QStringLiteral(" "));
    return format.trimmed();
}

// Reminder choices stored by other programs read as set when they begin with
// T or Y; this editor writes "Y" and "N".
bool alarmSet(const QVariant& stored) {
    const QString text = stored.toString().trimmed().toUpper();
    return text.startsWith(u'T') || text.startsWith(u'Y') || Encoding::readBool(stored);
}

} // namespace

TEditCalendarForm::TEditCalendarForm(QWidget* parent)
    : QDialog(parent),
      m_row(new RecordSet(DModule->ZConnectSqlLite, QStringLiteral("ZQCalendar"), this)) {
    setObjectName(QStringLiteral("EditCalendarForm"));
    setWindowTitle(tr("Calendar"));

    adv_date = new DateField(this);
    adv_date->setObjectName(QStringLiteral("adv_date"));
    adv_date->setForm(DateField::Form::Long);
    adv_date->setAccessibleName(tr("Day"));
    // A time of day alone: a time in the hour the clocks skip is kept as it is.
    adv_time = new QTimeEdit(this);
    adv_time->setObjectName(QStringLiteral("adv_time"));
    adv_time->setDisplayFormat(longTimeFormat());
    adv_time->setAccessibleName(tr("Time of day"));
    e_subject = new QLineEdit(this);
    e_subject->setObjectName(QStringLiteral("e_subject"));
    mem_description = new QPlainTextEdit(this);
    mem_description->setObjectName(QStringLiteral("mem_description"));
    mem_description->setTabChangesFocus(true);
    mem_description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e_contact = new QLineEdit(this);
    e_contact->setObjectName(QStringLiteral("e_contact"));
    QPushButton* btn_contact = makeButton(tr("Select Contact"), "btn_contact", this);
    onClick(btn_contact, [this] { btn_contactClick(); });

    // The reminder choices are carried through an edit but not offered.
    adb_box_notify = new QGroupBox(tr("Notify Me"), this);
    adb_box_notify->setObjectName(QStringLiteral("adb_box_notify"));
    adb_box_notify->setCheckable(true);
    adb_box_notify->setChecked(false);
    cb_day_before = new QCheckBox(tr("Day Before"), adb_box_notify);
    cb_day_before->setObjectName(QStringLiteral("cb_day_before"));
    cb_1before = new QCheckBox(tr("1 Hour Before"), adb_box_notify);
    cb_1before->setObjectName(QStringLiteral("cb_1before"));
    auto* notifyLayout = new QHBoxLayout(adb_box_notify);
    notifyLayout->addWidget(cb_day_before);
    notifyLayout->addWidget(cb_1before);
    adb_box_notify->hide();

    QPushButton* btn_save = makeButton(tr("Ok"), "btn_save", this);
    btn_save->setDefault(true);
    QPushButton* btn_cancel = makeButton(tr("Cancel"), "btn_cancel", this);
    onClick(btn_save, [this] { btn_saveClick(); });
    connect(btn_cancel, &QPushButton::clicked, this, [this] { btn_cancelClick(); });

    auto* form = new QFormLayout;
    auto* whenRow = new QHBoxLayout;
    whenRow->addWidget(adv_date, 1);
    whenRow->addWidget(adv_time);
    const std::pair<const char*, QWidget*> rows[] = {{QT_TR_NOOP("Time:"), adv_date},
                                                     {QT_TR_NOOP("Subject:"), e_subject},
                                                     {QT_TR_NOOP("Description:"), mem_description}};
    for (const auto& [caption, field] : rows) {
        auto* label = new QLabel(tr(caption), this);
        label->setBuddy(field);
        if (field == adv_date)
            form->addRow(label, whenRow);
        else
            form->addRow(label, field);
    }
    auto* contactRow = new QHBoxLayout;
    contactRow->addWidget(e_contact, 1);
    contactRow->addWidget(btn_contact);
    auto* contactLabel = new QLabel(tr("Contact:"), this);
    contactLabel->setBuddy(e_contact);
    form->addRow(contactLabel, contactRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_save);
    buttons->addWidget(btn_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(adb_box_notify);
    layout->addLayout(buttons);
    resize(520, 360);
}

QString TEditCalendarForm::timeText(const QTime& time) {
    // The time is wall-clock text to the second. The locale's form is kept
    // only where it reads back to the same time and fits the column.
    const QTime wanted(time.hour(), time.minute(), time.second());
    const QString text = QLocale().toString(wanted, longTimeFormat());
    if (text.size() <= TimeWidth && parseTime(text) == wanted)
        return text;
    return wanted.toString(QStringLiteral("HH:mm:ss"));
}

QTime TEditCalendarForm::parseTime(const QString& text) {
    // Written in the long format where it reads back, else HH:mm:ss; a file
    // kept under another locale brings that one's forms.
    return TimeText::readStored(text.trimmed(), longTimeFormat(), QLocale());
}

QString TEditCalendarForm::shownTime(const QString& stored) {
    const QTime time = parseTime(stored);
    return time.isValid() ? QLocale().toString(time, QLocale::ShortFormat) : stored;
}

void TEditCalendarForm::setDayAndTime(const QDate& day, const QTime& time) {
    adv_date->setDate(day);
    adv_time->setTime(time);
}

void TEditCalendarForm::openNewRow() {
    m_row->close();
    m_row->setSql(QStringLiteral("SELECT * FROM calendar LIMIT 1"));
    m_row->open();
    cb_day_before->setChecked(false);
    cb_1before->setChecked(false);
    mem_description->clear();
    IsEditing = false;
}

int TEditCalendarForm::showAndRelease() {
    adv_date->setFocus();
    adv_date->selectAll();
    const int result = Dialogs::instance().runModal(this);
    deleteLater();
    return result == 1 ? 1 : 2;
}

int TEditCalendarForm::OpenEntry(qint64 key, bool isNew) {
    if (isNew) {
        openNewRow();
        setDayAndTime(Clock::today(), QTime::currentTime());
        e_subject->clear();
        e_contact->clear();
        LinkType = LinkNone;
        LinkId = 0;
        return showAndRelease();
    }
    if (key == 0) {
        deleteLater();
        return 2;
    }
    adb_box_notify->setChecked(false);
    IsEditing = true;
    m_row->close();
    m_row->setSql(QStringLiteral("SELECT * FROM calendar WHERE key=%1").arg(key));
    m_row->open();
    if (m_row->isEmpty()) {
        Dialogs::instance().messageBox(tr("#33: Calendar ID not found!"));
        deleteLater();
        return 2;
    }
    // A time that cannot be read leaves the field's time of day as it is.
    const QTime time = parseTime(m_row->text(QStringLiteral("time")));
    if (time.isValid())
        adv_time->setTime(time);
    // A day that cannot be read shows as today and is written back as it
    // was stored unless the user picks a day.
    const QDate day = Encoding::readDate(m_row->value(QStringLiteral("due_date")));
    adv_date->setDate(day.isValid() ? day : Clock::today());
    m_unreadDayShown = day.isValid() ? QDate() : adv_date->date();
    e_subject->setText(m_row->text(QStringLiteral("subject")));
    mem_description->setPlainText(
        m_row->text(QStringLiteral("notes")).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    e_contact->setText(m_row->text(QStringLiteral("contact")));
    cb_day_before->setChecked(alarmSet(m_row->value(QStringLiteral("alarm_1"))));
    cb_1before->setChecked(alarmSet(m_row->value(QStringLiteral("alarm_2"))));
    adb_box_notify->setChecked(Encoding::readBool(m_row->value(QStringLiteral("alarm_active"))));
    LinkType = LinkNone;
    LinkId = 0;
    return showAndRelease();
}

int TEditCalendarForm::NewLinkedEntry(const QString& subject, const QString& contact,
                                      const QDate& dueDay, CalendarLinkType linkType,
                                      qint64 linkId) {
    openNewRow();
    setDayAndTime(dueDay.isValid() ? dueDay : Clock::today(), QTime::currentTime());
    e_subject->setText(subject);
    e_contact->setText(contact);
    LinkType = linkType;
    LinkId = linkId;
    return showAndRelease();
}

void TEditCalendarForm::btn_contactClick() {
    if (!SelectContactFrom || SelectContactFrom->SelectContact() != 1)
        return;
    e_contact->setText(DModule->ZQueryContacts->text(QStringLiteral("name")));
    DModule->ZQueryContacts->setFiltered(false);
}

void TEditCalendarForm::btn_saveClick() {
    // A day typed that is not one date keeps the editor open with the typing.
    if (!adv_date->commit()) {
        adv_date->setFocus();
        return;
    }
    // After an insert the database refused, the row is still pending: it is
    // retried with the fields as they are now, not appended a second time.
    if (IsEditing)
        m_row->edit();
    else if (m_row->state() != RecordSet::State::Insert)
        m_row->append();
    QString notes = mem_description->toPlainText();
    notes.replace(u'\n', QStringLiteral("\r\n"));
    m_row->setValue(QStringLiteral("subject"), e_subject->text().left(SubjectWidth));
    m_row->setValue(QStringLiteral("notes"), notes.left(NotesWidth));
    if (!m_unreadDayShown.isValid() || adv_date->date() != m_unreadDayShown)
        m_row->setValue(QStringLiteral("due_date"), Encoding::dateText(adv_date->date()));
    m_row->setValue(QStringLiteral("contact"), e_contact->text().left(ContactWidth));
    m_row->setValue(QStringLiteral("time"), timeText(adv_time->time()));
    if (!IsEditing) {
        m_row->setValue(QStringLiteral("link_type"), int(LinkType));
        m_row->setValue(QStringLiteral("link_id"), LinkId);
    }
    if (adb_box_notify->isChecked()) {
        m_row->setValue(QStringLiteral("alarm_active"), Encoding::boolText(true));
        m_row->setValue(QStringLiteral("alarm_1"), Encoding::boolText(cb_day_before->isChecked()));
        m_row->setValue(QStringLiteral("alarm_2"), Encoding::boolText(cb_1before->isChecked()));
    }
    m_row->post();
    IsEditing = true;
    done(1);
}

void TEditCalendarForm::btn_cancelClick() {
    done(2);
}
