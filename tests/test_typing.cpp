/*
 * Types into the running application with simulated keys and clicks, then queries its data file to
 * see what was stored, and also feeds the date and time readers directly from tables of cases. A
 * test that needs the application builds it in m_app, drives its form through the lookup helpers,
 * and judges the result by the database, the text left in the box and the messages shown. In the
 * case tables an empty expected value stands for refusal. The default locale is shared by the
 * whole process, so it is set before the application is built and put back to C after the test.
 */
#include "DModuleWin.h"
#include "DateDisplay.h"
#include "DateField.h"
#include "HoofmarkApplication.h"
#include "MainWin.h"
#include "PictureList.h"
#include "RecordSet.h"
#include "RunningApp.h"
#include "TestSupport.h"
#include "TimeText.h"
#include "TypedDate.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

// What the user types is stored as meant or refused with the typing kept:
// dates in every date field, amounts and whole numbers, long stored texts.
class TestTyping : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this slot by name after a test function, once per data row, even when a failed
    // comparison has returned early. That is why the tests do not tear the application down
    // themselves.
    void cleanup();

    // Qt Test pairs this slot with the one of the same name without _data and runs that one once
    // per row, so the two must be renamed together.
    void datesReadInTheLocalesWays_data();
    void datesReadInTheLocalesWays();
    void storedTimesRead_data();
    void storedTimesRead();

    void typedDateStoredOrRefused_data();
    void typedDateStoredOrRefused();
    void dateFieldKeysAndCalendar();
    void refusedDateStopsSaveAndChangeOfHorse();
    void typedWeightStoredOrRefused_data();
    void typedWeightStoredOrRefused();
    void unfinishedNumberStopsEveryPost_data();
    void unfinishedNumberStopsEveryPost();
    void refusedAmountToldOnceOnPickingAnotherHorse_data();
    void refusedAmountToldOnceOnPickingAnotherHorse();
    void longStoredTextIsNotCut();

private:
    // Must come before the helpers below, since they dereference m_app, which is empty until the
    // application has been built.
    void start(const QLocale& locale = QLocale::c());
    // Searches below the main form. Widgets in a separate dialog need namedChild with that dialog,
    // as the backup step does.
    template <typename T = QWidget> T* find(const char* name) const {
        return namedChild<T>(m_app->form.get(), name);
    }
    // Sends real mouse events, so a button that accepts focus by click takes it from the edited
    // field first. Tests that must keep the focus in the field call the button's own click()
    // instead.
    void click(const char* name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    // Needed before typing, because widgets on a page that is not current are hidden and cannot
    // hold the keyboard focus. The index counts from zero: the tests use 1 for farrier, 6 for
    // health and 7 for training.
    void showPage(int index) { find<QTabWidget>("AdvTabWindow")->setCurrentIndex(index); }
    // An item view receives its mouse events on the viewport, and visualRect is given in viewport
    // coordinates, so the click lands in the middle of the row. Rows count from zero.
    void pickHorse(int row) {
        auto* horses = find<DBPictureList>("DBHorseImageThumbs");
        QTest::mouseClick(horses->viewport(), Qt::LeftButton, {},
                          horses->visualRect(horses->model()->index(row, 0)).center());
    }
    // Selects what a field shows and types over it.
    static void typeOver(QLineEdit* field, const QString& text);
    // Gives the first row of the result, or an empty string when there is none. Columns of one row
    // arrive joined by a bar, as in "2026-02-28 00:00:00|Seen. ".
    QString stored(const char* sql) const {
        return selectRows(m_app->home->dataFile(), QLatin1String(sql)).value(0);
    }

    // Holds the application of the current test or data row; the tests of the two readers leave it
    // empty.
    std::unique_ptr<RunningApp> m_app;
};

namespace {

// Language and country are both fixed, so the expected texts do not depend on the settings of the
// machine running the tests.
const QLocale German(QLocale::German, QLocale::Germany);
const QLocale British(QLocale::English, QLocale::UnitedKingdom);
const QLocale American(QLocale::English, QLocale::UnitedStates);

} // namespace

void TestTyping::start(const QLocale& locale) {
    // Comes first so that whatever the application takes from the default locale while starting is
    // already the test's choice.
    QLocale::setDefault(locale);
    m_app = std::make_unique<RunningApp>(true);
}

void TestTyping::cleanup() {
    // The application goes while the test's locale is still in force. Resetting an empty pointer
    // does nothing, so this also suits tests that never built one.
    m_app.reset();
    QLocale::setDefault(QLocale::c());
}

// With everything selected, the first key replaces the old text. An empty text sends no key at all
// and leaves the old content selected, so a caller that wants the field cleared must press Delete
// itself. The focus stays in the field.
void TestTyping::typeOver(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

void TestTyping::datesReadInTheLocalesWays_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("read"); // ISO day, empty when refused
    // Relative entries count from 10 May 2026, the day the test passes in: +1 gives 11 May and -7
    // gives 3 May. The locale decides the order: 05/06/2026 is 5 June for British and 6 May for
    // American, and 15/05/2026 is refused for American instead of being swapped. 15 May 2026 is a
    // Friday, so the row saying Monday is refused.
    const struct {
        const char* name;
        QLocale locale;
        const char* typed;
        const char* read;
    } cases[] = {
        {"German numeric", German, "15.05.2026", "2026-05-15"},
        {"German short year", German, "15.5.26", "2026-05-15"},
        {"German slashes", German, "15/05/2026", "2026-05-15"},
        {"German month name", German, "15. Mai 2026", "2026-05-15"},
        {"German short month", German, "3. März 2025", "2025-03-03"},
        {"German with weekday", German, "Freitag, 15. Mai 2026", "2026-05-15"},
        {"British numeric", British, "15/05/2026", "2026-05-15"},
        {"British dashes", British, "15-05-2026", "2026-05-15"},
        {"British month name", British, "15 May 2026", "2026-05-15"},
        {"British short month", British, "1 sept 2026", "2026-09-01"},
        {"US numeric", American, "05/15/2026", "2026-05-15"},
        {"US month first", American, "May 15, 2026", "2026-05-15"},
        {"ISO in any locale", American, "2026-05-15", "2026-05-15"},
        {"ambiguous read in the locale's order", British, "05/06/2026", "2026-06-05"},
        {"ambiguous US", American, "05/06/2026", "2026-05-06"},
        {"two-digit year of the past", German, "1.2.70", "1970-02-01"},
        {"today", German, "Today", "2026-05-10"},
        {"days ahead", German, "+1", "2026-05-11"},
        {"days back", German, "-7", "2026-05-03"},
        {"no such day", British, "31/02/2026", ""},
        {"no such month", British, "13/13/13", ""},
        {"day and month swapped for the locale", American, "15/05/2026", ""},
        {"a word", British, "tomorrowish", ""},
        {"no year", German, "15.05.", ""},
        {"three-digit year", German, "15.05.202", ""},
        {"mixed separators", German, "15.05/2026", ""},
        {"wrong weekday", British, "Monday, 15 May 2026", ""},
        {"other language's month", British, "15 Mai 2026", ""},
        {"trailing text", British, "15/05/2026 x", ""},
    };
    // A plain C string streamed into a row is stored as a QString read from UTF-8, which fits the
    // QString columns and keeps the umlaut in "März".
    for (const auto& c : cases)
        QTest::newRow(c.name) << c.locale << c.typed << c.read;
}

void TestTyping::datesReadInTheLocalesWays() {
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(QString, read);
    // The fixed day stands in for today, so the relative rows give the same result whenever the
    // tests run.
    const QDate day = TypedDate::read(typed, locale, QDate(2026, 5, 10));
    QCOMPARE(day.isValid() ? day.toString(Qt::ISODate) : QString(), read);
    // What a field shows reads back as the same day.
    if (day.isValid()) {
        // Both the short and the long form are tried for each accepted row, so a change to either
        // format must be matched by the reader.
        for (const QString& format : {DateDisplay::format(locale), TypedDate::longFormat(locale)})
            QCOMPARE(TypedDate::read(locale.toString(day, format), locale, QDate(2026, 5, 10)),
                     day);
    }
}

void TestTyping::storedTimesRead_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("read"); // HH:mm:ss, empty when unreadable
    // clang-format off
    QTest::newRow("24 hours") << "C" << "14:05:33" << "HH:mm:ss" << "14:05:33";
    QTest::newRow("one-digit hour") << "en_US" << "2:05:33 PM" << "h:mm:ss AP" << "14:05:33";
    // Hour 12 with the morning marker is hour 0. The marker is lower case here although the format
    // says AP, so case must not matter.
    QTest::newRow("midnight in 12 hours") << "en_US" << "12:00:00 am" << "h:mm:ss AP" << "00:00:00";
    // The marker stands before the hour here, and the quoted part of the format is literal text
    // that has to be matched.
    QTest::newRow("quoted text and meridiem first")
        << "ee_GH" << "ŊDI ga 12:00:00" << "AP 'ga' h:mm:ss" << "00:00:00";
    // The text ends where the hour should begin. It must come out as unreadable, not as midnight,
    // and the next row ends even earlier, inside the marker.
    QTest::newRow("cut short") << "ee_GH" << "ŊDI ga" << "AP 'ga' h:mm:ss" << "";
    QTest::newRow("meridiem cut short") << "ee_GH" << "ŋd" << "AP 'ga' h:mm:ss" << "";
    // An hour past 23 is refused and not wrapped round to 1.
    QTest::newRow("hour out of range") << "C" << "25:00:00" << "HH:mm:ss" << "";
    QTest::newRow("trailing text") << "C" << "14:05:33x" << "HH:mm:ss" << "";
    QTest::newRow("empty") << "C" << "" << "HH:mm:ss" << "";
    // clang-format on
}

void TestTyping::storedTimesRead() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(QString, read);
    const QTime time = TimeText::read(text, format, QLocale(locale));
    // Midnight is a valid time and prints as 00:00:00, which keeps it apart from the empty string
    // used for an unreadable one.
    QCOMPARE(time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString(), read);
}

void TestTyping::typedDateStoredOrRefused_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // the birth column; empty when refused
    // clang-format off
    QTest::newRow("German") << German << "15.05.2026" << "2026-05-15";
    QTest::newRow("German month name") << German << "15. Mai 2026" << "2026-05-15";
    QTest::newRow("British") << British << "15/05/2026" << "2026-05-15";
    QTest::newRow("British month name") << British << "15 May 2026" << "2026-05-15";
    QTest::newRow("US") << American << "05/15/2026" << "2026-05-15";
    QTest::newRow("US two-digit year") << American << "5/15/26" << "2026-05-15";
    // Clearing the field is accepted and stores an SQL null. The query spells that as the word
    // NULL, because an empty expected value already means refused.
    QTest::newRow("cleared") << British << "" << "NULL";
    QTest::newRow("no such day") << British << "31/02/2026" << "";
    QTest::newRow("no such month") << German << "13.13.13" << "";
    QTest::newRow("not a date") << American << "tomorrowish" << "";
    // clang-format on
}

void TestTyping::typedDateStoredOrRefused() {
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    // This local hides the member function of the same name, hence the this-> in the calls below.
    QFETCH(QString, stored);
    start(locale);
    const QString before = this->stored("SELECT birth FROM horse_info WHERE id_horse=1");
    auto* birth = find<DateField>("AdvDBDateTimePicker4");
    typeOver(birth, typed);
    // Typing an empty text sent no key, so Delete removes the selected old date.
    if (typed.isEmpty())
        QTest::keyClick(birth, Qt::Key_Delete);
    // Save from the keyboard leaves the focus in the field: Save reads it.
    find<QPushButton>("btn_save_horse")->click();
    const QString now =
        this->stored("SELECT ifnull(birth, 'NULL') FROM horse_info WHERE id_horse=1");
    const QStringList messages = m_app->dialogs->texts("box");
    if (stored.isEmpty()) {
        // A refusal must leave three things: the old value in the file, exactly one message, and
        // the typing in the field.
        QCOMPARE(now, before);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().startsWith('"' + typed + QStringLiteral("\" is not a date.")),
                 qPrintable(messages.first()));
        QCOMPARE(birth->text(), typed);
        return;
    }
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
    QCOMPARE(now, stored);
    // The cleared row has no date to show. The other accepted rows all mean 15 May 2026, so a row
    // for a different day would need this expected text changed as well.
    if (birth->date().isValid())
        QCOMPARE(birth->text(), locale.toString(QDate(2026, 5, 15), DateDisplay::format(locale)));
}

void TestTyping::dateFieldKeysAndCalendar() {
    start(British);
    showPage(1);
    auto* date = find<DateField>("dt_farrier_date");
    // The label leads to the field.
    QStringList labels;
    for (const QLabel* label : m_app->form->findChildren<QLabel*>())
        if (label->buddy() == date)
            labels.append(label->text());
    QCOMPARE(labels, QStringList{"Date:"});
    typeOver(date, QStringLiteral("28/02/2026"));
    // Up adds a day and Down takes one off; Page Down goes back a month. From 28/02/2026, Up gives
    // 01/03, two Downs give 27/02, and Page Down gives 27/01.
    QTest::keyClick(date, Qt::Key_Up);
    QCOMPARE(date->text(), QStringLiteral("01/03/2026"));
    QTest::keyClick(date, Qt::Key_Down);
    QTest::keyClick(date, Qt::Key_Down);
    QTest::keyClick(date, Qt::Key_PageDown);
    QCOMPARE(date->text(), QStringLiteral("27/01/2026"));
    click("btn_farrier_save");
    QCOMPARE(stored("SELECT date FROM farrier WHERE id=1"), QStringLiteral("2026-01-27 00:00:00"));

    // Alt+Down opens the calendar; a day picked there is the field's day.
    QTest::keyClick(date, Qt::Key_Down, Qt::AltModifier);
    auto* calendar = date->findChild<QCalendarWidget*>();
    QVERIFY(calendar && calendar->isVisible());
    QCOMPARE(calendar->selectedDate(), QDate(2026, 1, 27));
    // Emits the calendar's signal directly instead of hitting a day cell, so the test does not
    // depend on how the calendar lays out its days.
    emit calendar->clicked(QDate(2026, 1, 5));
    QVERIFY(!calendar->isVisible());
    QCOMPARE(date->text(), QStringLiteral("05/01/2026"));
    click("btn_farrier_save");
    QCOMPARE(stored("SELECT date FROM farrier WHERE id=1"), QStringLiteral("2026-01-05 00:00:00"));
    QVERIFY(m_app->dialogs->shown.isEmpty());
}

void TestTyping::refusedDateStopsSaveAndChangeOfHorse() {
    start(German);
    showPage(1);
    auto* date = find<DateField>("dt_farrier_date");
    // Joining both columns lets one comparison notice a change to either the date or the notes.
    const QString before = stored("SELECT date || notes FROM farrier WHERE id=1");
    auto* notes = find<QPlainTextEdit>("m_farrier_notes");
    notes->setFocus();
    // The cursor of the freshly focused box is at the start, so these six characters land before
    // the existing notes. The later checks therefore look at the first six.
    QTest::keyClicks(notes, QStringLiteral("Seen. "));
    // Save without leaving the field: the post reads the field first.
    typeOver(date, QStringLiteral("31.02.2026"));
    find<QPushButton>("btn_farrier_save")->click();
    QCOMPARE(m_app->dialogs->texts("box").size(), 1);
    QCOMPARE(stored("SELECT date || notes FROM farrier WHERE id=1"), before);
    QCOMPARE(date->text(), QStringLiteral("31.02.2026"));

    // Nor does picking another horse post it; the horse stays.
    QCoreApplication::processEvents();
    // The box count rises from one to two, so this click is told separately from the Save before
    // it, and Bramble must remain the current horse.
    pickHorse(1);
    QCOMPARE(m_app->dialogs->texts("box").size(), 2);
    QCOMPARE(m_app->module->GetHorseName(), QStringLiteral("Bramble"));
    QCOMPARE(stored("SELECT date || notes FROM farrier WHERE id=1"), before);
    QCOMPARE(date->text(), QStringLiteral("31.02.2026"));
    QCOMPARE(notes->toPlainText().left(6), QStringLiteral("Seen. "));
    QVERIFY(m_app->dialogs->texts("error").isEmpty());

    // Mended and left, everything typed is stored.
    typeOver(date, QStringLiteral("28.02.2026"));
    // Leaving the field makes it read the mended date before the button is pressed.
    QTest::keyClick(date, Qt::Key_Tab);
    click("btn_farrier_save");
    QCOMPARE(stored("SELECT date, substr(notes, 1, 6) FROM farrier WHERE id=1"),
             QStringLiteral("2026-02-28 00:00:00|Seen. "));
}

void TestTyping::typedWeightStoredOrRefused_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty when refused
    // clang-format off
    QTest::newRow("British") << British << "452.5" << "452.5";
    QTest::newRow("British with unit") << British << "452.5 kg" << "452.5";
    // The comma is a proper thousands separator here, so 1,050 is accepted and stored without it.
    QTest::newRow("US grouped with unit") << American << "1,050kg" << "1050";
    QTest::newRow("German") << German << "452,5" << "452.5";
    QTest::newRow("German with unit") << German << "452,5 KG" << "452.5";
    // In English the comma separates groups of three digits, and "452,5" has no such group. It
    // must be refused, not stored as 4525.
    QTest::newRow("comma in English") << British << "452,5" << "";
    QTest::newRow("unit half typed") << American << "452 k" << "";
    QTest::newRow("words") << German << "etwa 450" << "";
    QTest::newRow("nothing") << British << "0 kg" << "";
    // clang-format on
}

void TestTyping::typedWeightStoredOrRefused() {
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    start(locale);
    showPage(6);
    click("btn_hl_new");
    // The new record's id is not known, so the highest id is taken to be it. Its weight starts as
    // null, which lets a refused entry be recognised by NULL still being there.
    const char* weightSql = "SELECT ifnull(weight, 'NULL') FROM health ORDER BY id DESC LIMIT 1";
    auto* weight = find<QLineEdit>("e_health_weight");
    typeOver(weight, typed);
    QTest::keyClick(weight, Qt::Key_Tab);
    click("btn_hl_save");
    const QStringList messages = m_app->dialogs->texts("box");
    if (stored.isEmpty()) {
        // Told on leaving the box; Save stores nothing, and the typing stays.
        QVERIFY(!messages.isEmpty());
        QVERIFY2(messages.first().startsWith('"' + typed + QStringLiteral("\" is not a weight.")),
                 qPrintable(messages.first()));
        QCOMPARE(this->stored(weightSql), QStringLiteral("NULL"));
        QCOMPARE(weight->text(), typed);
        return;
    }
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
    QCOMPARE(this->stored(weightSql), stored);
    // Shown in the user's form, without the unit, which the page names.
    QCOMPARE(weight->text(), locale.toString(stored.toDouble(), 'f', QLocale::FloatingPointShortest)
                                 .remove(locale.groupSeparator()));
}

void TestTyping::unfinishedNumberStopsEveryPost_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    // clang-format off
    QTest::newRow("comma in English") << British << 1 << "e_farrier_total"
                                      << "12,50"
                                      << "\"12,50\" is not an amount";
    QTest::newRow("point in German") << German << 1 << "e_farrier_total"
                                     << "12.50"
                                     << "\"12.50\" is not an amount";
    QTest::newRow("unfinished group") << British << 7 << "e_training_length"
                                      << "1,20"
                                      << "\"1,20\" is not a whole number";
    // clang-format on
}

void TestTyping::unfinishedNumberStopsEveryPost() {
    QFETCH(QLocale, locale);
    QFETCH(int, page);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    start(locale);
    showPage(page);
    // A new record: the box starts empty, as a new record's cost does.
    const char* table = page == 1 ? "farrier" : "training";
    click(page == 1 ? "btn_farrier_new" : "btn_tr_new");
    const QString sql = QStringLiteral("SELECT ifnull(%1, 'NULL') FROM %2 ORDER BY id DESC LIMIT 1")
                            .arg(box.section(u'_', 2), QLatin1String(table));
    auto* edit = m_app->form->findChild<QLineEdit*>(box);
    typeOver(edit, typed);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(m_app->dialogs->texts("box").size(), 1);
    QVERIFY2(m_app->dialogs->texts("box").first().contains(refusal),
             qPrintable(m_app->dialogs->texts("box").first()));
    QCOMPARE(edit->text(), typed);

    // Save, changing the horse and closing the window post nothing and say why again.
    QCoreApplication::processEvents();
    click(page == 1 ? "btn_farrier_save" : "btn_tr_save");
    QCoreApplication::processEvents();
    pickHorse(1);
    QCoreApplication::processEvents();
    QVERIFY(!m_app->form->close());
    QCOMPARE(m_app->dialogs->texts("box").size(), 4);
    QCOMPARE(m_app->module->GetHorseName(), QStringLiteral("Bramble"));
    QCOMPARE(selectRows(m_app->home->dataFile(), sql), QStringList{"NULL"});
    QCOMPARE(edit->text(), typed);
    QVERIFY(m_app->dialogs->texts("error").isEmpty());

    // Run Backup makes no backup of a file that lacks the typing, and says so.
    QTemporaryDir folder;
    QString status;
    m_app->dialogs->modalScripts = {[&](QDialog* window) {
        namedChild<QLineEdit>(window, "e_backup_folder")->setText(folder.path());
        namedChild<QPushButton>(window, "btn_run")->click();
        status = namedChild<QLabel>(window, "l_backup")->text();
    }};
    namedChild<QAction>(m_app->form.get(), "Backup1")->trigger();
    QCOMPARE(status, QStringLiteral("Error in backup! "));
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("horsedata.db3"))));
    QCOMPARE(edit->text(), typed);
}

void TestTyping::refusedAmountToldOnceOnPickingAnotherHorse_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    // clang-format off
    QTest::newRow("German") << German << "12.50";
    QTest::newRow("US English") << American << "12,50";
    // clang-format on
}

void TestTyping::refusedAmountToldOnceOnPickingAnotherHorse() {
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    start(locale);
    showPage(1);
    auto* edit = find<QLineEdit>("e_farrier_total");
    typeOver(edit, typed);
    // Straight from the box to another horse: leaving the box and keeping the
    // horse's record both refuse the amount, within one click.
    pickHorse(1);
    QCOMPARE(m_app->dialogs->texts("box").size(), 1);
    QCOMPARE(m_app->module->GetHorseName(), QStringLiteral("Bramble"));
    QCOMPARE(edit->text(), typed);
    // The list marks the horse whose record is shown, not the one clicked.
    const QItemSelectionModel* marks = find<DBPictureList>("DBHorseImageThumbs")->selectionModel();
    QTRY_COMPARE(marks->selectedIndexes().value(0).row(), 0);
    QCOMPARE(marks->selectedIndexes().size(), 1);
    // The next action is told again.
    QCoreApplication::processEvents();
    click("btn_farrier_save");
    QCOMPARE(m_app->dialogs->texts("box").size(), 2);
}

void TestTyping::longStoredTextIsNotCut() {
    // A file from elsewhere holds a longer name than the column declares.
    const QString name = QString(66, u'n') + u'!';
    m_app = std::make_unique<RunningApp>(
        true, QStringLiteral("UPDATE horse_info SET stable_name='%1' WHERE id_horse=1").arg(name));
    auto* edit = find<QLineEdit>("DBEdit1");
    QCOMPARE(edit->text(), name);
    edit->setFocus();
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace);
    click("btn_save_horse");
    QCOMPARE(stored("SELECT stable_name FROM horse_info WHERE id_horse=1"), name.left(66));
}

int main(int argc, char** argv) {
    HoofmarkApplication app(argc, argv);
    TestTyping test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_typing.moc"
