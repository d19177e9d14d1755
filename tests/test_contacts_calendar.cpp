/*
 * Opens the program's windows one by one and works them through their own widgets, then compares
 * what they show and what reaches the data file. A test queues scripts and answers in
 * m_app->dialogs before the click or call that opens a modal dialog, because that call returns
 * only when the dialog has ended. The queued script plays the user inside the dialog, and the
 * values it copies out are compared afterwards. Writes are checked with selectRows, which reads
 * the data file by SQL and joins the columns of a row with "|". The tests share nothing but m_app,
 * which is made anew for each run, so each one starts from the same data.
 */
#include "AddressBookWin.h"
#include "CalendarWin.h"
#include "DBGrid.h"
#include "DModuleWin.h"
#include "DateField.h"
#include "DueWin.h"
#include "EditCalendarWin.h"
#include "HoofmarkApplication.h"
#include "MainWin.h"
#include "RecordSet.h"
#include "RunningApp.h"
#include "SelectContactWin.h"
#include "TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>
#include <ctime>

// The address book, the contact picker, the calendar entry editor and the
// calendar window, on the demo register.
class TestContactsCalendar : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each test function, and around each data row of a test
    // that has rows.
    void init();
    void cleanup();

    void addressBookNewSaveDelete();
    void pickerFilterRules();
    // A slot ending in _data is not run as a test of its own: it fills the table from which the
    // slot of the same name without the ending is run, once per row.
    void pickerWaysOut_data();
    void pickerWaysOut();
    void contactPickedIntoRecords_data();
    void contactPickedIntoRecords();
    void addCalendarMakesOneEntryPerRecord();
    void editorNewEntryDefaultsAndCutTexts();
    void editorKeepsLinkAndReminders();
    void editorUnreadableTimeAndMissingKey();
    void editorSelectContactReplacesTyped();
    void editorRetriesRefusedInsert();
    void editorTimeTextReadsBackInEveryLocale();
    void editorKeepsWallClockTimeOnSkippedHour();
    void editorKeepsUnreadableDay_data();
    void editorKeepsUnreadableDay();
    void editorTypedDay_data();
    void editorTypedDay();
    void calendarFiltersOnPickedDayBoundaries();
    void calendarEditAndDelete();
    void calendarShowsDoneEntriesAsDone();
    void calendarPaintsDaysWithEntries();
    void calendarFramesToday();
    void calendarKeyboardMovePicksDay();
    void menuAndToolbarOpenCalendar();
    void openWindowsReadTheRecoveredFile();

private:
    // A script for the picker: the contact to choose, and the button.
    static std::function<void(QDialog*)> pick(const QString& name,
                                              const char* button = "btn_select");
    // Replaces all entries of the calendar with four known ones. It must run before a calendar
    // window is made, so that the window's first reading already finds them.
    void calendarFixture();
    // The texts of one column of the calendar's list, top to bottom.
    static QStringList listed(QTreeView* list, int column = 3);
    // Makes the row current through column 0. A row outside the model gives an invalid index,
    // which leaves the list with no current row.
    static void selectRow(QTreeView* list, int row) {
        list->setCurrentIndex(list->model()->index(row, 0));
    }

    // Holds the running program of the present test: its windows, data module, home folder and the
    // recorder of dialogs. It is empty between cleanup and the next init.
    std::unique_ptr<RunningApp> m_app;
};

// A fresh program for each run keeps edits, filters and queued dialog scripts of one test from
// reaching the next.
void TestContactsCalendar::init() {
    m_app = std::make_unique<RunningApp>(true);
}

// Runs after a failed test too. The default locale belongs to the whole process, and several tests
// change it, so without the reset the next test would read and write dates and times in a leftover
// language.
void TestContactsCalendar::cleanup() {
    m_app.reset();
    QLocale::setDefault(QLocale::c());
}

// Builds the script without running it. The name is copied into the lambda, but of the button only
// the pointer is kept, so the argument must outlive the script, as a string literal does.
std::function<void(QDialog*)> TestContactsCalendar::pick(const QString& name, const char* button) {
    return [name, button](QDialog* dialog) {
        // An empty name leaves the current contact as it is. If the name is not found, QVERIFY
        // returns from this lambda only: the test is marked as failed and the button is not
        // pressed.
        if (!name.isEmpty())
            QVERIFY(DModule->ZQueryContacts->locate(QStringLiteral("name"), name));
        QTest::mouseClick(namedChild<QPushButton>(dialog, button), Qt::LeftButton);
    };
}

// Follows one contact from creation to deletion. The demo register holds ids 1 to 8, so "id > 8"
// picks out just the contacts made here.
void TestContactsCalendar::addressBookNewSaveDelete() {
    m_app->addressBook->ShowAddressBook();
    QVERIFY(m_app->addressBook->isVisible());
    RecordSet* contacts = m_app->module->ZQueryContacts;
    // The contacts are not in the order of their names: Tom Harding comes first and Claire Donovan
    // last.
    QCOMPARE(contacts->value(0, QStringLiteral("name")).toString(), QStringLiteral("Tom Harding"));
    QCOMPARE(contacts->value(contacts->rowCount() - 1, QStringLiteral("name")).toString(),
             QStringLiteral("Claire Donovan"));
    // The input fields themselves limit the length, so a longer name or address cannot be typed in
    // at all.
    QCOMPARE(namedChild<QLineEdit>(m_app->addressBook.get(), "e_name")->maxLength(), 45);
    QCOMPARE(namedChild<QLineEdit>(m_app->addressBook.get(), "e_email")->maxLength(), 65);

    // New writes its row at once, without Save. Two clicks in a row therefore have to give two
    // rows, not one blank row used twice.
    QTest::mouseClick(namedChild<QPushButton>(m_app->addressBook.get(), "btn_new"), Qt::LeftButton);
    QTest::mouseClick(namedChild<QPushButton>(m_app->addressBook.get(), "btn_new"), Qt::LeftButton);
    // Both rows must read type 0, status 1, today's date and, from "name IS NULL", a final 1. The
    // name is thus stored as NULL and not as empty text.
    QCOMPARE(
        selectRows(m_app->home->dataFile(),
                   "SELECT type, status, create_date, name IS NULL FROM contacts WHERE id > 8"),
        (QStringList(2,
                     QStringLiteral("0|1|%1|1").arg(QDate::currentDate().toString("yyyy-MM-dd")))));
    QCOMPARE(namedChild<QComboBox>(m_app->addressBook.get(), "cb_type")->currentText(),
             QStringLiteral("Contact"));

    // A type chosen, then another contact selected: the type is saved.
    auto* type = namedChild<QComboBox>(m_app->addressBook.get(), "cb_type");
    // setCurrentIndex emits no activated signal, which Qt keeps for a choice made by the user. The
    // signal is therefore sent by hand here and wherever a box is set in these tests.
    type->setCurrentIndex(5);
    emit type->activated(5);
    // Moving to another record is what triggers the saving. The second new contact, id 10, was
    // current until now, so its row must hold the type 5.
    contacts->first();
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT type FROM contacts WHERE id = 10"),
             QStringList{"5"});

    // Answer 2 to the question keeps the contact: the count stays at 10. The second click has no
    // queued answer left and deletes, which brings it to 9.
    m_app->dialogs->answers = {2};
    contacts->last();
    QTest::mouseClick(namedChild<QPushButton>(m_app->addressBook.get(), "btn_del"), Qt::LeftButton);
    // The contact has no name, so nothing stands between the two spaces of the question. The
    // single text in the list also shows that one click asks once.
    QCOMPARE(m_app->dialogs->texts("message"), QStringList{"Delete Contact:  ?"});
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT count(*) FROM contacts"),
             QStringList{"10"});
    QTest::mouseClick(namedChild<QPushButton>(m_app->addressBook.get(), "btn_del"), Qt::LeftButton);
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT count(*) FROM contacts"),
             QStringList{"9"});

    // Close only hides; the same contact is current when shown again.
    contacts->setCurrentRow(3);
    QTest::mouseClick(namedChild<QPushButton>(m_app->addressBook.get(), "btn_close"),
                      Qt::LeftButton);
    QVERIFY(!m_app->addressBook->isVisible());
    m_app->addressBook->ShowAddressBook();
    QCOMPARE(contacts->currentRow(), 3);
}

// Uses the picker twice on the same window, since the second use has to show what the first one
// left behind. The position of an item in the filter box is also the contact type it stands for,
// with item 0 for all contacts.
void TestContactsCalendar::pickerFilterRules() {
    RecordSet* contacts = m_app->module->ZQueryContacts;
    auto* filter = namedChild<QComboBox>(m_app->picker.get(), "cb_filter");
    QStringList items;
    for (int i = 0; i < filter->count(); ++i)
        items.append(filter->itemText(i));
    QCOMPARE(items,
             (QStringList{"Contacts", "Farrier", "Vet", "Shop", "Yard", "Trainer", "Rider"}));
    QCOMPARE(filter->currentText(), QStringLiteral("Contacts"));
    // Takes the only contact of type 6 away, so that "Rider" has nothing to show later and 7 of
    // the 8 contacts remain.
    execSql(m_app->home->dataFile(), QStringLiteral("DELETE FROM contacts WHERE type=6"));
    // The row was deleted past the record set, which has to be opened again to read the change.
    contacts->open();

    int shownVets = 0;
    QString firstVet;
    // The lambda captures by reference. That holds because SelectContact runs it before returning,
    // while the local variables still exist.
    m_app->dialogs->modalScripts = {[&](QDialog* dialog) {
        // Starts on a contact of type Shop, which the Vet filter will hide. The selection then has
        // to move to a contact that is still listed.
        contacts->locate(QStringLiteral("name"), QStringLiteral("Jo Barker"));
        filter->setCurrentIndex(2);
        emit filter->activated(2);
        shownVets = namedChild<DBGrid>(dialog, "DBGrid1")->model()->rowCount();
        firstVet = contacts->text(QStringLiteral("name"));
        // Goes to the second of the two vets, so that the contact left current after closing
        // cannot be mistaken for the one the filter chose by itself.
        contacts->last();
        QTest::mouseClick(namedChild<QPushButton>(dialog, "btn_select"), Qt::LeftButton);
    }};
    // SelectContact returns 1 when a contact was chosen. The caller then reads the contact from
    // the shared record set, so removing the filter must not move the current record.
    QCOMPARE(m_app->picker->SelectContact(), 1);
    QCOMPARE(shownVets, 2);
    QCOMPARE(firstVet, QStringLiteral("Mark Ellis")); // the current shop is no vet: the first vet
    QVERIFY(!contacts->isFiltered());
    QCOMPARE(contacts->rowCount(), 7);
    QCOMPARE(contacts->text(QStringLiteral("name")), QStringLiteral("Dr Anna Kowalski"));

    // The box keeps its item, but the next use starts on every contact; a
    // type no contact has empties the list, and Select then leaves the first
    // contact of the whole list current.
    int shownAtStart = 0;
    // Starts at -1 because 0 is the expected result: a script that never ran would otherwise pass.
    int shownRiders = -1;
    m_app->dialogs->modalScripts = {[&](QDialog* dialog) {
        shownAtStart = namedChild<DBGrid>(dialog, "DBGrid1")->model()->rowCount();
        filter->setCurrentIndex(6);
        emit filter->activated(6);
        shownRiders = namedChild<DBGrid>(dialog, "DBGrid1")->model()->rowCount();
        QTest::mouseClick(namedChild<QPushButton>(dialog, "btn_select"), Qt::LeftButton);
    }};
    // The box still shows "Vet" from the first use, although the list about to open holds all 7
    // contacts.
    QCOMPARE(filter->currentText(), QStringLiteral("Vet"));
    QCOMPARE(m_app->picker->SelectContact(), 1);
    QCOMPARE(shownAtStart, 7);
    QCOMPARE(shownRiders, 0);
    QCOMPARE(contacts->text(QStringLiteral("name")), QStringLiteral("Tom Harding"));
    QVERIFY(!contacts->isFiltered());
}

// The first column is a keyword that pickerWaysOut turns into a click or a close; the second is
// what SelectContact must return for it, 1 for a choice and 2 for leaving without one.
void TestContactsCalendar::pickerWaysOut_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("result");
    // clang-format off
    QTest::newRow("Select") << "select" << 1;
    QTest::newRow("Cancel") << "cancel" << 2;
    QTest::newRow("close box") << "close" << 2;
    QTest::newRow("double click on a row") << "row" << 1;
    QTest::newRow("double click on the title row") << "title" << 1;
    // clang-format on
}

// Whichever way the picker is left, the filter has to be gone afterwards. The record set is
// shared, so a filter left on would hide contacts from its other users.
void TestContactsCalendar::pickerWaysOut() {
    QFETCH(QString, way);
    QFETCH(int, result);
    auto* filter = namedChild<QComboBox>(m_app->picker.get(), "cb_filter");
    m_app->dialogs->modalScripts = {[&](QDialog* dialog) {
        // A filter is set first, since without one the check that it has been removed would prove
        // nothing.
        filter->setCurrentIndex(1);
        emit filter->activated(1);
        auto* grid = namedChild<DBGrid>(dialog, "DBGrid1");
        // The two double clicks go to a viewport, because item views take mouse events there and
        // visualRect gives its position in the viewport's coordinates. For the title row that is
        // the viewport of the header, at a point near its left edge.
        if (way == QLatin1String("select"))
            QTest::mouseClick(namedChild<QPushButton>(dialog, "btn_select"), Qt::LeftButton);
        else if (way == QLatin1String("cancel"))
            QTest::mouseClick(namedChild<QPushButton>(dialog, "AdvGlowButton1"), Qt::LeftButton);
        else if (way == QLatin1String("close"))
            dialog->close();
        else if (way == QLatin1String("row"))
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                               grid->visualRect(grid->model()->index(0, 0)).center());
        else
            QTest::mouseDClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                               QPoint(10, 5));
    }};
    QCOMPARE(m_app->picker->SelectContact(), result);
    QVERIFY(!m_app->module->ZQueryContacts->isFiltered());
    // All 8 contacts are back in the list, whether the filter was ended by a choice or by a
    // cancel.
    QCOMPARE(m_app->module->ZQueryContacts->rowCount(), 8);
    QCOMPARE(m_app->module->ZQueryContacts->text(QStringLiteral("name")),
             QStringLiteral("Tom Harding"));
}

// Each row names a tab page, the link on it that opens the picker, the contact to choose, and a
// query with the one line it must return after the choice.
void TestContactsCalendar::contactPickedIntoRecords_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("vet: all four columns")
        << 5 << "lb_slect_vet"
        << "Dr Anna Kowalski"
        << "SELECT vet_id, vet_name, vet_clinic, vet_phone FROM veterinary WHERE id=1"
        << "3|Dr Anna Kowalski|Greenfields Equine Clinic|01632 960333";
    // The column is called company, yet it must receive the name of the contact. The contact's id
    // goes into contact_id beside it, here 4 for Jo Barker.
    QTest::newRow("worming: the name, not the company")
        << 2 << "lb_select_worm_comp"
        << "Jo Barker"
        << "SELECT contact_id, company FROM worming WHERE id=1"
        << "4|Jo Barker";
    // The query reads the trainer as well, although the pick does not concern it: choosing a rider
    // must leave that column alone.
    QTest::newRow("training: the rider")
        << 7 << "lb_select_rider"
        << "Sarah Whitfield"
        << "SELECT rider_id, rider, trainer FROM training WHERE id=1"
        << "1|Sarah Whitfield|Claire Donovan";
    // clang-format on
}

// Clicks the same link twice, first cancelling the picker and then choosing, and compares the
// stored record after each.
void TestContactsCalendar::contactPickedIntoRecords() {
    QFETCH(int, page);
    QFETCH(QString, link);
    QFETCH(QString, contact);
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    // Fills the target columns with 'x' and 0 beforehand, so that the expected texts can come only
    // from the pick and not from the demo data.
    execSql(m_app->home->dataFile(),
            QStringLiteral(
                "UPDATE veterinary SET vet_name='x', vet_clinic='x', vet_phone='x', vet_id=0;"
                "UPDATE worming SET company='x', contact_id=0;"
                "UPDATE training SET rider='x', rider_id=0;"));
    // Reads the data again after the direct update. Without it the page could still hold the old
    // values.
    m_app->module->ZQueryHorses->open();
    namedChild<QTabWidget>(m_app->form.get(), "AdvTabWindow")->setCurrentIndex(page);
    auto* label = namedChild<QWidget>(m_app->form.get(), link.toLatin1().constData());
    const QString before = selectRows(m_app->home->dataFile(), sql).value(0);

    // The cancelled pick also moves to the wanted contact before leaving. The record must stay
    // unchanged even though another contact is now current in the record set.
    m_app->dialogs->modalScripts = {pick(contact, "AdvGlowButton1")};
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(selectRows(m_app->home->dataFile(), sql).value(0), before);

    auto* vetSave = namedChild<QPushButton>(m_app->form.get(), "btn_vet_save");
    // Switched off by hand, so that an enabled button at the end can only be the work of the pick.
    // On the worming and training pages it has to stay off.
    vetSave->setEnabled(false);
    m_app->dialogs->modalScripts = {pick(contact)};
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(selectRows(m_app->home->dataFile(), sql), QStringList{expected});
    QVERIFY(!m_app->module->ZQueryContacts->isFiltered());
    // The changed clinic and name enable the Veterinary Save button again.
    QCOMPARE(vetSave->isEnabled(), page == 5);
}

// The calendar entry belongs to a record through link_type and link_id, here 1 and 1 for the first
// farrier visit. As long as such an entry exists, the button must not open the editor for that
// record.
void TestContactsCalendar::addCalendarMakesOneEntryPerRecord() {
    namedChild<QTabWidget>(m_app->form.get(), "AdvTabWindow")->setCurrentIndex(1);
    auto* add = namedChild<QPushButton>(m_app->form.get(), "btn_farrier_cadd");
    // Takes the first ten characters, the yyyy-MM-dd part, since the stored date may be followed
    // by more text.
    const QString recordDate =
        selectRows(m_app->home->dataFile(), "SELECT substr(date, 1, 10) FROM farrier WHERE id=1")
            .first();
    // Typing not yet saved is what the entry takes.
    auto* name = namedChild<QLineEdit>(m_app->form.get(), "DBEdit28");
    // The old text is selected first, so that the typed keys replace it and are not added to it.
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Tom H."));

    QString subject, contact;
    QDate day;
    // The fields are read while the dialog is running and copied into locals, so that nothing
    // depends on the dialog still existing after the click.
    auto look = [&](QDialog* dialog) {
        subject = namedChild<QLineEdit>(dialog, "e_subject")->text();
        contact = namedChild<QLineEdit>(dialog, "e_contact")->text();
        day = namedChild<DateField>(dialog, "adv_date")->date();
    };
    // This script looks and presses nothing. The editor is thus left without Save, and the count
    // below must still be 0.
    m_app->dialogs->modalScripts = {[&](QDialog* dialog) { look(dialog); }};
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(subject, QStringLiteral("Farrier: Bramble"));
    QCOMPARE(contact, QStringLiteral("Tom H."));
    QCOMPARE(day.toString("yyyy-MM-dd"), recordDate);
    QCOMPARE(selectRows(m_app->home->dataFile(),
                        "SELECT count(*) FROM calendar WHERE link_type=1 AND link_id=1"),
             QStringList{"0"});

    // The same button again, this time with Save. The entry takes over the unsaved contact "Tom
    // H." and the date of the record.
    m_app->dialogs->modalScripts = {[&](QDialog* dialog) {
        QTest::mouseClick(namedChild<QPushButton>(dialog, "btn_save"), Qt::LeftButton);
    }};
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(selectRows(
                 m_app->home->dataFile(),
                 "SELECT subject, contact, due_date FROM calendar WHERE link_type=1 AND link_id=1"),
             QStringList{"Farrier: Bramble|Tom H.|" + recordDate});

    // The record has its entry now: nothing opens. Another record still can.
    const int modals = m_app->dialogs->texts("modal").size();
    // The number of modal dialogs recorded so far tells whether the editor opened: it stays the
    // same for the first record and grows by one for the last.
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(m_app->dialogs->texts("modal").size(), modals);
    m_app->module->ZQueryFarrier->last();
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(m_app->dialogs->texts("modal").size(), modals + 1);

    // With the entry deleted, the first record can have one again.
    execSql(m_app->home->dataFile(),
            QStringLiteral("DELETE FROM calendar WHERE link_type=1 AND link_id=1"));
    // Back to the record whose entry was just removed. The check must look at the calendar table
    // at the time of the click, not remember that an entry was once made.
    m_app->module->ZQueryFarrier->first();
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(m_app->dialogs->texts("modal").size(), modals + 2);
}

// OpenEntry takes the key of an entry and whether to make a new one; for a new one the key is 0.
// It returns 1 after Save and 2 when nothing was saved.
void TestContactsCalendar::editorNewEntryDefaultsAndCutTexts() {
    m_app->dialogs->modalScripts = {[](QDialog* dialog) {
        QTest::mouseClick(namedChild<QPushButton>(dialog, "btn_save"), Qt::LeftButton);
    }};
    QCOMPARE((new TEditCalendarForm)->OpenEntry(0, true), 1);
    // The entry with the highest key is the one just made. The line is split at "|" again, which
    // works because none of these values contains that sign.
    const QStringList row =
        selectRows(m_app->home->dataFile(), "SELECT subject, notes, contact, due_date, link_type, "
                                            "link_id, alarm_active, alarm_1, alarm_2, time "
                                            "FROM calendar ORDER BY key DESC LIMIT 1")
            .first()
            .split(u'|');
    // The first nine values are fixed: empty texts, today, link 0 and 0, and reminders that were
    // never set, which selectRows gives as "NULL".
    QCOMPARE(row.mid(0, 9), (QStringList{"", "", "", QDate::currentDate().toString("yyyy-MM-dd"),
                                         "0", "0", "NULL", "NULL", "NULL"}));
    // The time depends on the clock and the locale, so it is not compared with a text. It only has
    // to be readable by the editor's own parser.
    QVERIFY(TEditCalendarForm::parseTime(row.at(9)).isValid());

    // The texts are longer than what is stored: 100 characters are cut to 60, 50 to 40 and the
    // notes to 255.
    m_app->dialogs->modalScripts = {[](QDialog* dialog) {
        namedChild<QLineEdit>(dialog, "e_subject")->setText(QString(100, u's'));
        namedChild<QPlainTextEdit>(dialog, "mem_description")
            ->setPlainText(QStringLiteral("line one\nline two") + QString(300, u'n'));
        namedChild<QLineEdit>(dialog, "e_contact")->setText(QString(50, u'c'));
        QTest::mouseClick(namedChild<QPushButton>(dialog, "btn_save"), Qt::LeftButton);
    }};
    QCOMPARE((new TEditCalendarForm)->OpenEntry(0, true), 1);
    // The line break in the notes is stored as CR LF. "line one" has 8 characters, so the pair
    // starts at position 9. The cut has to count both characters: cutting to 255 first and
    // widening the break afterwards would give 256.
    QCOMPARE(selectRows(m_app->home->dataFile(),
                        "SELECT length(subject), length(notes), length(contact), "
                        "instr(notes, char(13, 10)) FROM calendar ORDER BY key DESC LIMIT 1"),
             QStringList{"60|255|40|9"});

    // Cancel writes nothing.
    const QStringList before = selectRows(m_app->home->dataFile(), "SELECT count(*) FROM calendar");
    m_app->dialogs->modalScripts = {[](QDialog* dialog) {
        QTest::mouseClick(namedChild<QPushButton>(dialog, "btn_cancel"), Qt::LeftButton);
    }};
    QCOMPARE((new TEditCalendarForm)->OpenEntry(0, true), 2);
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT count(*) FROM calendar"), before);
}

// The editor must write back unchanged what it does not show being edited. A save that rebuilt the
// row from defaults would cut the entry's tie to its record and lose its reminders.
void TestContactsCalendar::editorKeepsLinkAndReminders() {
    // Demo entry 2 is linked to a vaccination and has its reminders on;
    // entry 1 is linked to a farrier visit with reminders off.
    auto editSubject = [](const QString& subject) {
        // The subject is copied into the inner lambda, because the parameter of the outer one is
        // gone by the time the dialog opens.
        return [subject](QDialog* dialog) {
            namedChild<QLineEdit>(dialog, "e_subject")->setText(subject);
            QTest::mouseClick(namedChild<QPushButton>(dialog, "btn_save"), Qt::LeftButton);
        };
    };
    // Scripts are taken in order, one for each dialog: the first is for entry 2, the second for
    // entry 1.
    m_app->dialogs->modalScripts = {editSubject("Booster"), editSubject("Shoes")};
    QCOMPARE((new TEditCalendarForm)->OpenEntry(2, false), 1);
    QCOMPARE((new TEditCalendarForm)->OpenEntry(1, false), 1);
    // The reminder values are spelled differently in the two rows, "No" in one and "N" in the
    // other. Each must keep its own spelling, so they are not to be rewritten in one form.
    QCOMPARE(selectRows(m_app->home->dataFile(),
                        "SELECT key, subject, link_type, link_id, alarm_active, alarm_1, alarm_2 "
                        "FROM calendar WHERE key IN (1, 2) ORDER BY key"),
             (QStringList{"1|Shoes|1|2|N|No|No", "2|Booster|3|1|Y|Y|N"}));
}

// Covers two kinds of bad input: an entry whose time is no time, which can still be edited, and a
// key without an entry, which opens no editor.
void TestContactsCalendar::editorUnreadableTimeAndMissingKey() {
    // Only the time is spoiled. The date stays readable, which shows that a bad time does not take
    // the day down with it.
    execSql(m_app->home->dataFile(),
            QStringLiteral(
                "UPDATE calendar SET time='quarter past ten', due_date='2026-03-10' WHERE key=5"));
    QDate shownDay;
    m_app->dialogs->modalScripts = {[&](QDialog* dialog) {
        shownDay = namedChild<DateField>(dialog, "adv_date")->date();
        QTest::mouseClick(namedChild<QPushButton>(dialog, "btn_save"), Qt::LeftButton);
    }};
    QCOMPARE((new TEditCalendarForm)->OpenEntry(5, false), 1);
    QCOMPARE(shownDay, QDate(2026, 3, 10));
    const QStringList row =
        selectRows(m_app->home->dataFile(), "SELECT due_date, time FROM calendar WHERE key=5")
            .first()
            .split(u'|');
    QCOMPARE(row.first(), QStringLiteral("2026-03-10"));
    // The unreadable words are replaced on saving by a time that can be read back.
    QVERIFY(TEditCalendarForm::parseTime(row.last()).isValid());

    // A key that does not exist gives a message and the result 2, the same as a cancel, so a
    // caller needs no special case. Key 0 without the flag for a new entry gives 2 as well.
    QCOMPARE((new TEditCalendarForm)->OpenEntry(999, false), 2);
    QCOMPARE(m_app->dialogs->texts("box"), QStringList{"#33: Calendar ID not found!"});
    QCOMPARE((new TEditCalendarForm)->OpenEntry(0, false), 2);
    // The one modal dialog is that of entry 5. Neither of the failed calls got as far as showing
    // the editor.
    QVERIFY(m_app->dialogs->texts("modal").size() == 1);
}

void TestContactsCalendar::editorSelectContactReplacesTyped() {
    QString afterCancel;
    // The picker opens from within the editor, so the second and third scripts run while the first
    // is still in the middle of its work. The order in the list is the order in which the dialogs
    // open.
    m_app->dialogs->modalScripts = {
        [&](QDialog* dialog) {
            auto* contact = namedChild<QLineEdit>(dialog, "e_contact");
            contact->setText(QStringLiteral("typed"));
            QTest::mouseClick(namedChild<QPushButton>(dialog, "btn_contact"), Qt::LeftButton);
            // Read between the two picks, since the second one overwrites the field. A cancelled
            // pick has to leave the typed text.
            afterCancel = contact->text();
            QTest::mouseClick(namedChild<QPushButton>(dialog, "btn_contact"), Qt::LeftButton);
            QTest::mouseClick(namedChild<QPushButton>(dialog, "btn_save"), Qt::LeftButton);
        },
        pick("Mark Ellis", "AdvGlowButton1"), pick("Mark Ellis")};
    QCOMPARE((new TEditCalendarForm)->OpenEntry(0, true), 1);
    QCOMPARE(afterCancel, QStringLiteral("typed"));
    QCOMPARE(selectRows(m_app->home->dataFile(),
                        "SELECT contact FROM calendar ORDER BY key DESC LIMIT 1"),
             QStringList{"Mark Ellis"});
}

// When the database refuses an entry, the editor has to stay open with its input, and a second
// Save must try the insert again.
void TestContactsCalendar::editorRetriesRefusedInsert() {
    // A TEMP trigger exists only for the connection that created it, so it has to be made on the
    // program's own connection. The coalesce lets it refuse a NULL subject as well as an empty
    // one.
    execOnConnection(m_app->module->ZConnectSqlLite,
                     QStringLiteral("DELETE FROM calendar;"
                                    "CREATE TEMP TRIGGER no_blank BEFORE INSERT ON calendar "
                                    "WHEN coalesce(NEW.subject, '') = '' "
                                    "BEGIN SELECT RAISE(ABORT, 'subject?'); END"));
    bool openAfterRefusal = false;
    // Announces the error to the recorder beforehand, because the refusal is wanted here.
    m_app->dialogs->expectError(QStringLiteral("subject?"));
    // Presses Save twice in one dialog: first with the blank subject, which the trigger stops,
    // then with "Farrier", which passes.
    m_app->dialogs->modalScripts = {[&](QDialog* dialog) {
        auto* ok = namedChild<QPushButton>(dialog, "btn_save");
        QTest::mouseClick(ok, Qt::LeftButton);
        // A result of 1 would mean that the editor had reported success although nothing was
        // written.
        openAfterRefusal = dialog->result() != 1;
        namedChild<QLineEdit>(dialog, "e_subject")->setText(QStringLiteral("Farrier"));
        QTest::mouseClick(ok, Qt::LeftButton);
    }};
    QCOMPARE((new TEditCalendarForm)->OpenEntry(0, true), 1);
    QVERIFY(openAfterRefusal);
    QVERIFY(m_app->dialogs->allTexts().join(u'\n').contains(QStringLiteral("subject?")));
    // The table was emptied at the start, so a single row shows that the refused attempt left
    // nothing behind and the second one inserted once.
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT subject FROM calendar"),
             QStringList{"Farrier"});
}

// The time is stored as text in the form of the current locale. Whatever timeText writes,
// parseTime must read back to the same second under that locale.
void TestContactsCalendar::editorTimeTextReadsBackInEveryLocale() {
    // Albanian, for one, puts a comma before the zone of its long format.
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& locale : locales) {
        QLocale::setDefault(locale);
        // Three times that tell formats apart: an evening hour is lost if the half of the day is
        // dropped, midnight is 12 on a twelve-hour clock, and 9:59:01 has a one-digit hour.
        for (const QTime time : {QTime(22, 5, 33), QTime(0, 0, 0), QTime(9, 59, 1)}) {
            const QString text = TEditCalendarForm::timeText(time);
            // No locale may need more than 20 characters. The message names the locale and the
            // text, since the loop would otherwise not tell which one failed.
            QVERIFY2(text.size() <= 20, qPrintable(locale.name() + ": " + text));
            QVERIFY2(TEditCalendarForm::parseTime(text) == time,
                     qPrintable(locale.name() + ": " + text));
        }
    }
}

// Day and time are a wall clock reading, not a moment. Joined into a local date and time, 01:30 on
// this day would not exist and could come back as another hour.
void TestContactsCalendar::editorKeepsWallClockTimeOnSkippedHour() {
    // Clocks in London go from 01:00 to 02:00 on the last Sunday of March.
    const QByteArray zone = qgetenv("TZ");
    // tzset makes the C library take up the changed variable. Without it the old zone could stay
    // in use.
    qputenv("TZ", "Europe/London");
    tzset();
    // QCOMPARE leaves the function when it fails, so the zone is restored by a guard and not at
    // the end. A null value means TZ was not set before, which differs from set but empty, and is
    // undone by removing it.
    const auto restore = qScopeGuard([&] {
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        tzset();
    });
    // Set so that 01:30:00 is also the text this locale gives for the time, and the stored value
    // can be compared as it stands.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    execSql(
        m_app->home->dataFile(),
        QStringLiteral("UPDATE calendar SET due_date='2026-03-29', time='01:30:00' WHERE key=5"));
    m_app->dialogs->modalScripts = {[](QDialog* dialog) {
        QTest::mouseClick(namedChild<QPushButton>(dialog, "btn_save"), Qt::LeftButton);
    }};
    QCOMPARE((new TEditCalendarForm)->OpenEntry(5, false), 1);
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT due_date, time FROM calendar WHERE key=5"),
             QStringList{"2026-03-29|01:30:00"});
}

// The first column is put into the UPDATE as it is, so a text carries its own SQL quotes and NULL
// has none.
void TestContactsCalendar::editorKeepsUnreadableDay_data() {
    QTest::addColumn<QString>("stored"); // SQL literal
    QTest::addColumn<bool>("dayPicked");
    QTest::addColumn<QString>("written");
    // clang-format off
    QTest::newRow("empty") << "''" << false << "";
    // NULL and empty text are separate cases: each must be written back as what it was. The
    // expected "NULL" is how selectRows shows a null value.
    QTest::newRow("NULL") << "NULL" << false << "NULL";
    QTest::newRow("words") << "'next week'" << false << "next week";
    QTest::newRow("words, day picked") << "'next week'" << true << "2026-05-04";
    // clang-format on
}

// A day that cannot be read is kept as stored unless the user picks another. Replacing it with a
// default would lose the only hint of what was meant.
void TestContactsCalendar::editorKeepsUnreadableDay() {
    QFETCH(QString, stored);
    QFETCH(bool, dayPicked);
    QFETCH(QString, written);
    execSql(m_app->home->dataFile(),
            QStringLiteral("UPDATE calendar SET due_date=%1 WHERE key=5").arg(stored));
    m_app->dialogs->modalScripts = {[&](QDialog* dialog) {
        if (dayPicked)
            namedChild<DateField>(dialog, "adv_date")->setDate(QDate(2026, 5, 4));
        // The changed subject proves that the row was really saved. Without it an unchanged day
        // could also mean that no write took place.
        namedChild<QLineEdit>(dialog, "e_subject")->setText(QStringLiteral("Worm count"));
        QTest::mouseClick(namedChild<QPushButton>(dialog, "btn_save"), Qt::LeftButton);
    }};
    QCOMPARE((new TEditCalendarForm)->OpenEntry(5, false), 1);
    QCOMPARE(
        selectRows(m_app->home->dataFile(), "SELECT subject, due_date FROM calendar WHERE key=5"),
        QStringList{"Worm count|" + written});
}

// The day is typed as the locale in question writes it, but stored as yyyy-MM-dd in each accepted
// case. 15 May leaves no doubt about which number is the day.
void TestContactsCalendar::editorTypedDay_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written"); // empty when refused
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale british(QLocale::English, QLocale::UnitedKingdom);
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    // clang-format off
    QTest::newRow("German") << german << "15.05.2026" << "2026-05-15";
    QTest::newRow("British month name") << british << "15 May 2026" << "2026-05-15";
    QTest::newRow("US") << american << "05/15/2026" << "2026-05-15";
    // Has the right form but names a day that does not exist, so checking the pattern alone would
    // let it through.
    QTest::newRow("no such day") << british << "31/02/2026" << "";
    QTest::newRow("cleared") << american << "" << "";
    // clang-format on
}

void TestContactsCalendar::editorTypedDay() {
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    // Must come before the editor is made below, so that its date field is created under this
    // locale.
    QLocale::setDefault(locale);
    bool stayedOpen = false;
    QString kept;
    m_app->dialogs->modalScripts = {[&](QDialog* dialog) {
        // Shown explicitly, because isVisible is used below to tell whether Save closed the
        // dialog.
        dialog->show();
        auto* day = namedChild<DateField>(dialog, "adv_date");
        // The day is ready to be typed over when the editor opens.
        QCOMPARE(day->selectedText(), day->text());
        // Removes the whole text, which is selected at this point. In the "cleared" row nothing is
        // typed after it, so the field stays empty.
        QTest::keyClick(day, Qt::Key_Delete);
        QTest::keyClicks(day, typed);
        QTest::mouseClick(namedChild<QPushButton>(dialog, "btn_save"), Qt::LeftButton);
        stayedOpen = dialog->isVisible();
        kept = day->text();
        // A refused day keeps the editor open, so the script has to leave it by Cancel. That is
        // where the result 2 in the refused rows comes from.
        if (stayedOpen)
            QTest::mouseClick(namedChild<QPushButton>(dialog, "btn_cancel"), Qt::LeftButton);
    }};
    const int result = (new TEditCalendarForm)->OpenEntry(5, false);
    const QString stored =
        selectRows(m_app->home->dataFile(), "SELECT due_date FROM calendar WHERE key=5").value(0);
    // For a refused day the field must still show exactly what was typed, so that the user can
    // correct it. A message must have been given, and the stored day must not have become the 15
    // May of the accepted rows.
    if (written.isEmpty()) {
        QCOMPARE(result, 2);
        QVERIFY(stayedOpen);
        QCOMPARE(kept, typed);
        QVERIFY(m_app->dialogs->texts("box").value(0).contains(QStringLiteral(" a date")));
        QVERIFY(stored != QStringLiteral("2026-05-15"));
        return;
    }
    QCOMPARE(result, 1);
    QCOMPARE(stored, written);
}

// Three days in a row let the filters be tested on the day itself and on both sides of it. The
// fourth entry has neither a readable day nor a readable time. In the list the entries stand in
// the order of their keys, so row 1 holds key 2.
void TestContactsCalendar::calendarFixture() {
    execSql(m_app->home->dataFile(),
            QStringLiteral(
                "DELETE FROM calendar;"
                "INSERT INTO calendar (key, subject, due_date, time) VALUES (1, 'ninth', "
                "'2026-03-09', '09:00:00'),"
                "(2, 'tenth', '2026-03-10', '10:00:00'), (3, 'eleventh', '2026-03-11', '11:00:00'),"
                "(4, 'someday', 'next week', 'soon');"));
}

// Reads the displayed text from the model, so the result does not depend on what is scrolled into
// view. Column 3, the default, holds the subject, and column 1 the day.
QStringList TestContactsCalendar::listed(QTreeView* list, int column) {
    QStringList texts;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        texts.append(list->model()->index(row, column).data().toString());
    return texts;
}

// Item 1 of the filter box lists what comes after the selected day and item 2 what comes before
// it. Both leave out the day itself.
void TestContactsCalendar::calendarFiltersOnPickedDayBoundaries() {
    calendarFixture();
    TCalendarForm calendar;
    auto* list = namedChild<QTreeView>(&calendar, "ViewCalendar");
    auto* filter = namedChild<QComboBox>(&calendar, "cb_filter");
    auto choose = [&](int item) {
        filter->setCurrentIndex(item);
        emit filter->activated(item);
    };
    auto subjects = [&] { return listed(list); };
    // Until a day is picked, the selected day is one long before the entries. "After" therefore
    // lists all four and "before" none.
    QCOMPARE(calendar.SelectedDay, QDate(1899, 12, 30));
    QCOMPARE(subjects(), (QStringList{"ninth", "tenth", "eleventh", "someday"}));
    // A malformed day is listed as it is stored.
    QCOMPARE(listed(list, 1).at(3), QStringLiteral("next week"));
    choose(1);
    QCOMPARE(subjects(), (QStringList{"ninth", "tenth", "eleventh", "someday"}));
    choose(2);
    QCOMPARE(subjects(), QStringList());

    // Clicking a day lists the entries of just that day. The filter box keeps showing "Before
    // Date" although that filter is no longer what the list follows.
    emit namedChild<QCalendarWidget>(&calendar, "AdvSmoothCalendar1")->clicked(QDate(2026, 3, 10));
    QCOMPARE(subjects(), QStringList{"tenth"});
    QCOMPARE(filter->currentText(), QStringLiteral("Before Date"));
    choose(1);
    // The malformed day counts as later than any of the dates: compared as text, "next week" comes
    // after "2026-03-10", because letters sort behind digits.
    QCOMPARE(subjects(), (QStringList{"eleventh", "someday"}));
    choose(2);
    QCOMPARE(subjects(), QStringList{"ninth"});
    // A click on a day without entries empties the list and does not fall back to showing
    // everything.
    emit namedChild<QCalendarWidget>(&calendar, "AdvSmoothCalendar1")->clicked(QDate(2026, 3, 12));
    QCOMPARE(subjects(), QStringList());
}

void TestContactsCalendar::calendarEditAndDelete() {
    calendarFixture();
    TCalendarForm calendar;
    calendar.show();
    // The rows need their final places on the screen before visualRect can be used for the mouse
    // clicks below.
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    auto* list = namedChild<QTreeView>(&calendar, "ViewCalendar");
    // Without a selected row, Edit and Delete do nothing.
    QTest::mouseClick(namedChild<QPushButton>(&calendar, "btn_edit"), Qt::LeftButton);
    QTest::mouseClick(namedChild<QPushButton>(&calendar, "btn_delete"), Qt::LeftButton);
    // Not even a message may appear when no row is selected.
    QVERIFY(m_app->dialogs->shown.isEmpty());

    // The malformed entry opens and saves without harm.
    selectRow(list, 3);
    m_app->dialogs->modalScripts = {[](QDialog* dialog) {
        namedChild<QLineEdit>(dialog, "e_subject")->setText(QStringLiteral("some day soon"));
        QTest::mouseClick(namedChild<QPushButton>(dialog, "btn_save"), Qt::LeftButton);
    }};
    // The point lies in the viewport's coordinates, which is why the clicks go to the viewport and
    // not to the list.
    const QPoint row = list->visualRect(list->model()->index(3, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    // A double click on a row opens the editor, just as the Edit button does. The new subject must
    // show up in the list without a further step.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    QCOMPARE(listed(list).at(3), QStringLiteral("some day soon"));

    selectRow(list, 1);
    // The first question is answered with 2 and nothing is deleted, the second with 1 and the
    // entry goes.
    m_app->dialogs->answers = {2, 1};
    QTest::mouseClick(namedChild<QPushButton>(&calendar, "btn_delete"), Qt::LeftButton);
    QCOMPARE(list->model()->rowCount(), 4);
    // Selected again so that the menu action works on the same entry, whatever became of the
    // selection after the declined question.
    selectRow(list, 1);
    namedChild<QAction>(&calendar, "Delete1")->trigger();
    QCOMPARE(m_app->dialogs->texts("message"),
             (QStringList{"Delete Calendar Item: tenth ?", "Delete Calendar Item: tenth ?"}));
    QCOMPARE(list->model()->rowCount(), 3);
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT count(*) FROM calendar WHERE key=2"),
             QStringList{"0"});
}

// The column "complete" may hold several values: 'Y' and '1' count as done, 'N' and an untouched
// value as open.
void TestContactsCalendar::calendarShowsDoneEntriesAsDone() {
    calendarFixture();
    // Done as the due window marks it and as a boolean may be stored; open
    // as "N" and as never touched.
    execSql(m_app->home->dataFile(),
            QStringLiteral("UPDATE calendar SET complete='Y' WHERE key=1;"
                           "UPDATE calendar SET complete='N' WHERE key=2;"
                           "UPDATE calendar SET complete='1' WHERE key=3;"));
    TCalendarForm calendar;
    QAbstractItemModel* model = namedChild<QTreeView>(&calendar, "ViewCalendar")->model();
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Done"));
    const QColor openText = QApplication::palette().color(QPalette::Text);
    // Stands in the order of the rows in the list, and the subject is compared first, so a changed
    // order fails there and not with a puzzling colour.
    const struct {
        const char* subject;
        bool done;
    } rows[] = {{"ninth", true}, {"tenth", false}, {"eleventh", true}, {"someday", false}};
    for (int row = 0; row < int(std::size(rows)); ++row) {
        QCOMPARE(model->index(row, 3).data().toString(), QLatin1String(rows[row].subject));
        QCOMPARE(model->index(row, 0).data().toString(),
                 rows[row].done ? QStringLiteral("\u2713") : QString());
        // The text is greyed; the tick is not.
        for (int column = 1; column < model->columnCount(); ++column) {
            const QVariant colour = model->index(row, column).data(Qt::ForegroundRole);
            // An open entry gives no colour at all and so follows the palette. Only a done entry
            // gives one, and it has to differ from the normal text colour.
            QVERIFY2(colour.isValid() == rows[row].done, rows[row].subject);
            if (rows[row].done)
                QVERIFY(colour.value<QBrush>().color() != openText);
        }
        QVERIFY(!model->index(row, 0).data(Qt::ForegroundRole).isValid());
    }
}

// Counts pixels of the mark's colour in a picture of the month. Only comparisons are made, since
// the size of a day cell depends on the style and the font.
void TestContactsCalendar::calendarPaintsDaysWithEntries() {
    calendarFixture();
    TCalendarForm calendar;
    QVERIFY(calendar.DayHasEntries(QDate(2026, 3, 10)));
    QVERIFY(!calendar.DayHasEntries(QDate(2026, 3, 12)));

    auto* month = namedChild<QCalendarWidget>(&calendar, "AdvSmoothCalendar1");
    // The month shown decides which days are painted, so the page must be that of the fixture
    // before the first picture is taken.
    month->setCurrentPage(2026, 3);
    // A pixel counts when its green is above 100 while red and blue are both below 30. Each
    // comparison adds 0 or 1 to the count.
    auto greenPixels = [&] {
        const QImage image = month->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y).green() > 100 &&
                         image.pixelColor(x, y).red() < 30 && image.pixelColor(x, y).blue() < 30;
        return count;
    };
    const int withThree = greenPixels();
    QVERIFY(withThree > 0);
    // Deletes past the window and takes the next picture without asking for a refresh, so the
    // painting has to notice the changed table by itself. Key 2 is the only entry left with a real
    // day, as the malformed one marks no cell.
    execSql(m_app->home->dataFile(), QStringLiteral("DELETE FROM calendar WHERE key IN (1, 3)"));
    const int withOne = greenPixels();
    QVERIFY(withOne > 0 && withOne < withThree);
    execSql(m_app->home->dataFile(), QStringLiteral("DELETE FROM calendar"));
    QCOMPARE(greenPixels(), 0);
}

// The frame is recognised by its exact colour. With the table emptied first, the number of its
// pixels is measured on a day without a mark.
void TestContactsCalendar::calendarFramesToday() {
    execSql(m_app->home->dataFile(), QStringLiteral("DELETE FROM calendar"));
    TCalendarForm calendar;
    auto* month = namedChild<QCalendarWidget>(&calendar, "AdvSmoothCalendar1");
    auto framePixels = [&] {
        const QImage image = month->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == QColor(230, 97, 0);
        return count;
    };
    const int plain = framePixels();
    QVERIFY(plain > 0);
    // On top of the mark of a day with entries as well.
    execSql(m_app->home->dataFile(),
            QStringLiteral("INSERT INTO calendar (subject, due_date) VALUES ('today', '%1')")
                .arg(QDate::currentDate().toString("yyyy-MM-dd")));
    // The same number of pixels means that the mark for entries covers no part of the frame.
    QCOMPARE(framePixels(), plain);
    // Two years on, today is not even among the days of the neighbouring months that fill up the
    // grid, so no frame may be painted.
    const QDate away = QDate::currentDate().addYears(2);
    month->setCurrentPage(away.year(), away.month());
    QCOMPARE(framePixels(), 0);
}

// A day reached by the arrow keys has to work like a clicked one. If only clicks counted, the
// highlighted day and the filtered list would disagree.
void TestContactsCalendar::calendarKeyboardMovePicksDay() {
    calendarFixture();
    TCalendarForm calendar;
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    auto* month = namedChild<QCalendarWidget>(&calendar, "AdvSmoothCalendar1");
    month->setSelectedDate(QDate(2026, 3, 9));
    // Setting the date from code already moves the window's own selected day along.
    QCOMPARE(calendar.SelectedDay, QDate(2026, 3, 9));
    // The keys go to the table inside QCalendarWidget that shows the days, which is found by the
    // object name Qt gives it. One step to the right is one day later.
    QTest::keyClick(
        month->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview")),
        Qt::Key_Right);
    QCOMPARE(month->selectedDate(), QDate(2026, 3, 10));
    QCOMPARE(calendar.SelectedDay, QDate(2026, 3, 10));
    auto* list = namedChild<QTreeView>(&calendar, "ViewCalendar");
    QCOMPARE(listed(list), QStringList{"tenth"});
    // "Before Date" then uses the highlighted day.
    auto* filter = namedChild<QComboBox>(&calendar, "cb_filter");
    filter->setCurrentIndex(2);
    emit filter->activated(2);
    QCOMPARE(listed(list), QStringList{"ninth"});
}

// The button and the View menu entry each open a calendar window of their own, so two exist side
// by side. The third entry opens it as a modal dialog: the recorder lists just that one, so the
// first two did not block the main window.
void TestContactsCalendar::menuAndToolbarOpenCalendar() {
    QTest::mouseClick(namedChild<QPushButton>(m_app->form.get(), "btn_todo"), Qt::LeftButton);
    namedChild<QAction>(m_app->form.get(), "ViewCalendar1")->trigger();
    QCOMPARE(m_app->form->findChildren<TCalendarForm*>().size(), 2);
    namedChild<QAction>(m_app->form.get(), "oDoList1")->trigger();
    QCOMPARE(m_app->dialogs->texts("modal"), QStringList{"Calendar"});
    QTest::mouseClick(namedChild<QPushButton>(m_app->form.get(), "btn_addressbook"),
                      Qt::LeftButton);
    QVERIFY(m_app->addressBook->isVisible());
}

// Opens the windows first and recovers a backup underneath them. None of them may go on showing,
// or saving from, the file that was replaced.
void TestContactsCalendar::openWindowsReadTheRecoveredFile() {
    TMainForm* form = m_app->form.get();
    QTest::mouseClick(namedChild<QPushButton>(form, "btn_todo"), Qt::LeftButton);
    auto* calendar = form->findChild<TCalendarForm*>();
    TDueForm* due = TDueForm::Open(form);
    namedChild<QAction>(form, "Money1")->trigger();
    namedChild<QAction>(form, "WeightChart1")->trigger();
    // A QPointer turns null when its widget is destroyed, which makes it possible to ask later
    // whether these windows are gone.
    QPointer<QWidget> money = form->findChild<QWidget*>(QStringLiteral("MoneyForm"));
    QPointer<QWidget> weights = form->findChild<QWidget*>(QStringLiteral("WeightChartForm"));
    QVERIFY(calendar && money && weights);
    m_app->addressBook->ShowAddressBook();

    // The backup is a copy of the current data with changed texts. A subject or name starting with
    // "Recovered " can therefore come only from the recovered file.
    const QString source = m_app->home->dataHome() + QStringLiteral("/chosen.db3");
    QVERIFY(QFile::copy(m_app->home->dataFile(), source));
    execSql(source, QStringLiteral("UPDATE calendar SET subject='Recovered ' || key;"
                                   "UPDATE contacts SET name='Recovered ' || id"));
    // Plays the recovery window: names the file, ticks the confirmation and starts the run. It
    // presses the button with click(), which does not depend on where the button lies on the
    // screen.
    m_app->dialogs->modalScripts = {[source](QDialog* window) {
        namedChild<QLineEdit>(window, "e_backup_folder")->setText(source);
        namedChild<QCheckBox>(window, "cb_yes")->setChecked(true);
        namedChild<QPushButton>(window, "btn_run")->click();
    }};
    // Returns when the recovery window has ended, so the checks below see the finished recovery.
    namedChild<QAction>(form, "RestoreBackup1")->trigger();
    QCOMPARE(m_app->dialogs->texts("box").size(), 1);
    QVERIFY(m_app->dialogs->texts("box").first().startsWith(QStringLiteral("Recovery Success!")));

    // The lists are read anew from the recovered file.
    const QStringList entries = listed(namedChild<QTreeView>(calendar, "ViewCalendar"));
    // An empty list would pass the loop without a single check, so it is ruled out first. The same
    // holds for the due window below.
    QVERIFY(!entries.isEmpty());
    for (const QString& subject : entries)
        QVERIFY2(subject.startsWith(QStringLiteral("Recovered ")), qPrintable(subject));
    QVERIFY(!due->items().isEmpty());
    // Only the subjects of calendar entries were changed in the backup. Items of other kinds keep
    // their texts and are passed over.
    for (const DueItem& item : due->items()) {
        if (item.kind == DueItem::Kind::CalendarEntry)
            QVERIFY2(item.subject.startsWith(QStringLiteral("Recovered ")),
                     qPrintable(item.subject));
    }
    // Figures read once from the replaced file are not shown any longer.
    QTRY_VERIFY(money.isNull() && weights.isNull());

    // The address book shows the recovered contacts, and an edit starts from them.
    auto* name = namedChild<QLineEdit>(m_app->addressBook.get(), "e_name");
    // The id of the current contact is read from the record set, so the test does not rely on
    // which contact is current after the recovery.
    const QString id = m_app->module->ZQueryContacts->text(QStringLiteral("id"));
    QCOMPARE(name->text(), QStringLiteral("Recovered ") + id);
    name->setFocus();
    // Puts the cursor at the end, so that the typed text follows the recovered name. For id 1 the
    // stored name must become "Recovered 1 edited".
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, QStringLiteral(" edited"));
    QTest::mouseClick(namedChild<QPushButton>(m_app->addressBook.get(), "btn_save"),
                      Qt::LeftButton);
    QCOMPARE(selectRows(m_app->home->dataFile(),
                        QStringLiteral("SELECT name FROM contacts WHERE id=") + id),
             QStringList{"Recovered " + id + " edited"});
}

// A main of its own is needed because the tests run under the program's application class. It has
// to exist before any widget is made, and the exit code is the number of failed tests, so 0 means
// success.
int main(int argc, char** argv) {
    HoofmarkApplication app(argc, argv);
    TestContactsCalendar test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_contacts_calendar.moc"
