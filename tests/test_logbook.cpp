/*
 * Drives the whole program through its real buttons, menus and dialogs, then checks what the log
 * book shows against what the SQLite data file holds. A test calls start() with SQL for its notes,
 * opens the log book, and then clicks and types as a user would. The note editor is modal, so the
 * script that works it has to be queued in the dialogs object before the click that opens it; by
 * the time that click returns, the editor has closed. The running program and the default locale
 * are shared between the helpers, and cleanup() resets both after a test.
 */
#include "CalendarWin.h"
#include "Connection.h"
#include "DModuleWin.h"
#include "DateField.h"
#include "DayLogWin.h"
#include "DueWin.h"
#include "HoofmarkApplication.h"
#include "MainWin.h"
#include "NoteEditWin.h"
#include "PreviewWin.h"
#include "RunningApp.h"
#include "TestSupport.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>
#include <QtTest>

// The log book and the note editor, opened from the toolbar as a user does.
class TestLogBook : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds the private slots by itself: initTestCase runs once at the start, cleanup
    // after each test and each data row, and a slot whose name ends in _data supplies the rows for
    // the slot named before that ending.
    void initTestCase();
    void cleanup();

    void emptyLogBook();
    void stepping_data();
    void stepping();
    void newStoresTheEditorsDate();
    void editorFieldsAndCancel();
    void editMovesNoteIntoDateOrder();
    void deleteAsksAndEmpties();
    void dayMarksAndPicking();
    void localeDates_data();
    void localeDates();
    void unreadableDateIsRefused();
    void toolbarBringsTheOpenLogBookToFront();
    void refusedWriteLeavesNoUnsavedNote();
    void unreadableDateStaysUnlessChanged_data();
    void unreadableDateStaysUnlessChanged();
    void editorComesUpOverTheLogBook();
    void windowsOpenCentredOnTheMainWindow_data();
    void windowsOpenCentredOnTheMainWindow();
    void recoveryRereadsTheNotes();
    void refusedNoteStopsRecovery();
    void printCommandsHandOverTheirNotes_data();
    void printCommandsHandOverTheirNotes();
    void printWithoutPreviewAsksForThePrinter();
    void exportsAndPages();
    void printedLogBookSpeaksTheUsersLanguage_data();
    void printedLogBookSpeaksTheUsersLanguage();

private:
    // Starts the program on the demo register with these notes instead of its own.
    void start(const QString& notes);
    // Opens a log book with the toolbar button.
    TDayLogForm* openLogBook();
    // Sends a real mouse click, so a disabled button ignores it. When the button opens a modal
    // window, the call returns after that window has closed.
    void click(QWidget* window, const char* button) {
        QTest::mouseClick(namedChild<QPushButton>(window, button), Qt::LeftButton);
    }
    static QString shown(QWidget* window) {
        return namedChild<QLabel>(window, "l_subject")->text();
    }
    // Sums up the two step buttons in two characters: "PN" when both are enabled, "P-" when Next
    // is off, "-N" when Prev is off, "--" when neither can be pressed.
    static QString steps(QWidget* window) {
        return QStringLiteral("%1%2").arg(
            namedChild<QPushButton>(window, "btn_prev")->isEnabled() ? "P" : "-",
            namedChild<QPushButton>(window, "btn_next")->isEnabled() ? "N" : "-");
    }
    // A copy of the data file whose notes read "recovered <id>".
    QString recoveredCopy() const;
    // Recovery from the file, through the main menu as a user does it.
    void recover(const QString& source);
    // Reads the rows from the data file and not from the window, with columns joined by '|' and a
    // null shown as NULL. They come in id order, not date order, so last() is the note stored most
    // recently even when its date is an early one.
    QStringList notes() const {
        return selectRows(m_app->home->dataFile(),
                          "SELECT date, subject, note, note_type FROM notes ORDER BY idnotes");
    }

    // Holds the program under test: empty between tests, filled by start(), emptied by cleanup().
    std::unique_ptr<RunningApp> m_app;
    // The locale that cleanup() puts back after a test has changed the default.
    QLocale m_locale;
};

namespace {

// Three notes stored out of date order, two of them on one day.
const char* const ThreeNotes =
    "INSERT INTO notes (idnotes, date, subject, note, note_type) VALUES "
    "(1, '2026-03-10', 'tenth', 'Line one' || char(13, 10) || 'line two', 1),"
    "(2, '2026-03-02', 'second', '<b>bold</b> & more', 1),"
    "(3, '2026-03-20', 'twentieth', '', 1),"
    "(4, '2026-03-10', 'tenth again', 'later the same day', 1);";

} // namespace

// Fixes British English as the default, so date texts do not depend on the machine. A
// default-constructed QLocale copies the default just set, which is how m_locale gets its value.
void TestLogBook::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    m_locale = QLocale();
}

// Runs after a failed test too. The program goes first, so its windows are gone before the locale
// changes back.
void TestLogBook::cleanup() {
    m_app.reset();
    QLocale::setDefault(m_locale);
}

// The DELETE comes before the given SQL, so a test sees its own notes and none of the demo
// register's. Call it once per test: a second call would build the new program while the old one
// still exists.
void TestLogBook::start(const QString& notes) {
    m_app = std::make_unique<RunningApp>(true, QStringLiteral("DELETE FROM notes;") + notes);
}

// Expects the press to add exactly one window. If a log book is already open the button brings
// that one forward, the count stays the same and the run ends, so close the open one first.
// QVERIFY cannot be used here because it returns without a value, hence qFatal.
TDayLogForm* TestLogBook::openLogBook() {
    const int before = m_app->form->findChildren<TDayLogForm*>().size();
    click(m_app->form.get(), "btn_Day_Log");
    const QList<TDayLogForm*> open = m_app->form->findChildren<TDayLogForm*>();
    if (open.size() != before + 1)
        qFatal("the log book did not open");
    // Children are listed in the order they were added, so the new window is the last one, even if
    // a closed log book is still waiting to be deleted.
    TDayLogForm* log = open.last();
    if (!log->isVisible())
        qFatal("the log book is not shown");
    return log;
}

// With no notes at all, the labels read "Empty", both step buttons are off, and Edit and Delete do
// nothing.
void TestLogBook::emptyLogBook() {
    start(QString());
    TDayLogForm* log = openLogBook();
    QCOMPARE(log->windowTitle(), QStringLiteral("Log Book"));
    for (const char* label : {"l_date", "l_subject", "log_text"})
        QCOMPARE(namedChild<QLabel>(log, label)->text(), QStringLiteral("Empty"));
    QCOMPARE(steps(log), QStringLiteral("--"));
    click(log, "btn_Edit");
    click(log, "btn_delete");
    // The dialogs object records what comes up, so an empty record means that neither the editor
    // nor the delete question appeared.
    QVERIFY(m_app->dialogs->shown.isEmpty());
    QVERIFY(notes().isEmpty());
}

void TestLogBook::stepping_data() {
    QTest::addColumn<QString>("notes");
    // Each step: the button pressed (or "open"), the subject then shown and
    // which of Prev and Next are enabled.
    QTest::addColumn<QStringList>("script");
    QTest::newRow("one note") << "INSERT INTO notes (date, subject) VALUES ('2026-03-10', 'only');"
                              << QStringList{"open|only|P-", "btn_prev|only|-N", "btn_next|only|P-",
                                             "btn_prev|only|-N"};
    // Reaching an end does not switch a button off; the next press, which finds no further note,
    // does. Three presses of Prev lead from "twentieth" to "second" with Prev still enabled, and
    // the fourth stays on "second" and gives "-N". The two notes of 10 March keep their id order:
    // "tenth" (1) before "tenth again" (4).
    QTest::newRow("date order") << ThreeNotes
                                << QStringList{"open|twentieth|P-",       "btn_prev|tenth again|PN",
                                               "btn_prev|tenth|PN",       "btn_prev|second|PN",
                                               "btn_prev|second|-N",      "btn_next|tenth|PN",
                                               "btn_next|tenth again|PN", "btn_next|twentieth|PN",
                                               "btn_next|twentieth|P-"};
}

// Builds a record in the same form as the script and compares the two once at the end, so a
// failure covers the whole walk. A script has to begin with "open", since log is null until then.
void TestLogBook::stepping() {
    QFETCH(QString, notes);
    QFETCH(QStringList, script);
    start(notes);
    TDayLogForm* log = nullptr;
    QStringList seen;
    for (const QString& step : script) {
        const QString action = step.section(u'|', 0, 0);
        if (action == QLatin1String("open"))
            log = openLogBook();
        else
            click(log, action.toLatin1().constData());
        seen.append(QStringList{action, shown(log), steps(log)}.join(u'|'));
    }
    QCOMPARE(seen, script);
}

// A new note takes the date chosen in the editor, is stored at once and is shown in its place by
// date. Cancel stores nothing, and the next new note starts blank.
void TestLogBook::newStoresTheEditorsDate() {
    start(ThreeNotes);
    TDayLogForm* log = openLogBook();
    QDate offered;
    // Capturing by reference works because the script runs inside the click below, while these
    // locals still exist. A QCOMPARE in here leaves the lambda, not the test.
    m_app->dialogs->modalScripts = {[&](QDialog* editor) {
        QCOMPARE(editor->windowTitle(), QStringLiteral("Edit Log"));
        offered = namedChild<DateField>(editor, "adv_date")->date();
        namedChild<DateField>(editor, "adv_date")->setDate(QDate(2026, 3, 5));
        QTest::keyClicks(namedChild<QLineEdit>(editor, "e_subject"), QStringLiteral("Lunge"));
        QTest::keyClicks(namedChild<QPlainTextEdit>(editor, "memo_message"),
                         QStringLiteral("walk"));
        // Return in the message box starts a new line and does not save. The line break is stored
        // as CR LF and shown in the label as LF alone, as the two checks after the click expect.
        QTest::keyClick(namedChild<QPlainTextEdit>(editor, "memo_message"), Qt::Key_Return);
        QTest::keyClicks(namedChild<QPlainTextEdit>(editor, "memo_message"),
                         QStringLiteral("trot"));
        click(editor, "btn_save");
    }};
    click(log, "btn_new");
    // A new note is offered today's date. Because the comparison asks for the current date
    // afterwards, a run across midnight would see two different days.
    QCOMPARE(offered, QDate::currentDate());
    QCOMPARE(notes().last(), QStringLiteral("2026-03-05|Lunge|walk\r\ntrot|1"));
    // The new note is shown in its place between the second and the tenth.
    QCOMPARE(shown(log), QStringLiteral("Lunge"));
    QCOMPARE(namedChild<QLabel>(log, "log_text")->text(), QStringLiteral("walk\ntrot"));
    click(log, "btn_prev");
    QCOMPARE(shown(log), QStringLiteral("second"));

    // Nothing is written on Cancel; Save with empty fields stores empty texts.
    m_app->dialogs->modalScripts = {
        [&](QDialog* editor) {
            // A new note starts with empty fields, whatever was typed before.
            QCOMPARE(namedChild<QLineEdit>(editor, "e_subject")->text(), QString());
            QCOMPARE(namedChild<QPlainTextEdit>(editor, "memo_message")->toPlainText(), QString());
            QTest::keyClicks(namedChild<QLineEdit>(editor, "e_subject"), QStringLiteral("dropped"));
            click(editor, "btn_cancel");
        },
        [&](QDialog* editor) { click(editor, "btn_save"); }};
    click(log, "btn_new");
    // Four notes from the start plus "Lunge" make five; the cancelled one added none.
    QCOMPARE(notes().size(), 5);
    click(log, "btn_new");
    // The row reads date, empty subject, empty text, type 1. A null would appear as NULL, so this
    // also shows that empty fields are stored as empty texts.
    QCOMPARE(notes().last(), QDate::currentDate().toString("yyyy-MM-dd") + "|||1");
}

// Covers what the editor is given, what it gives back, and that Escape drops the changes made in
// its fields.
void TestLogBook::editorFieldsAndCancel() {
    start(ThreeNotes);
    TDayLogForm* log = openLogBook();
    click(log, "btn_prev");
    click(log, "btn_prev");
    click(log, "btn_prev");
    QCOMPARE(shown(log), QStringLiteral("second"));
    const QStringList before = notes();
    QStringList fields;
    m_app->dialogs->modalScripts = {[&](QDialog* editor) {
        auto* date = namedChild<DateField>(editor, "adv_date");
        auto* subject = namedChild<QLineEdit>(editor, "e_subject");
        auto* message = namedChild<QPlainTextEdit>(editor, "memo_message");
        fields = QStringList{date->date().toString(Qt::ISODate), subject->text(),
                             message->toPlainText()};
        date->setDate(QDate(2027, 1, 1));
        subject->setText(QStringLiteral("changed"));
        // Escape has to act like Cancel: the changed date and subject must reach neither the file
        // nor the window, which the next checks compare with the state before.
        QTest::keyClick(editor, Qt::Key_Escape);
    }};
    click(log, "btn_Edit");
    QCOMPARE(fields, (QStringList{"2026-03-02", "second", "<b>bold</b> & more"}));
    QCOMPARE(notes(), before);
    QCOMPARE(shown(log), QStringLiteral("second"));
    // Markup in a note is shown as typed.
    QCOMPARE(namedChild<QLabel>(log, "log_text")->textFormat(), Qt::PlainText);

    // Save returns what the fields hold: a typed subject keeps 84 characters.
    m_app->dialogs->modalScripts = {[&](QDialog* editor) {
        auto* subject = namedChild<QLineEdit>(editor, "e_subject");
        subject->clear();
        // Types 90 characters one by one, so the field's limit applies as it does for a user: the
        // first 84 stay and the last 6 are ignored.
        QTest::keyClicks(subject, QString(90, u'x'));
        click(editor, "btn_save");
    }};
    click(log, "btn_Edit");
    QCOMPARE(selectRows(m_app->home->dataFile(),
                        "SELECT length(subject), date, note, note_type FROM notes WHERE idnotes=2"),
             QStringList{"84|2026-03-02|<b>bold</b> & more|1"});
    // The editor object still holds its fields after closing, and the log book can read the result
    // from it then.
    QCOMPARE(NoteEditForm->GetNoteSubject(), QString(84, u'x'));

    // A longer subject already stored comes back whole from an edit.
    execSql(m_app->home->dataFile(),
            QStringLiteral("UPDATE notes SET subject='%1' WHERE idnotes=2").arg(QString(85, u'y')));
    // The subject was changed directly in the file, while the open window works on the rows it
    // read earlier. Closing and opening again makes it read the 85 characters.
    log->close();
    log = openLogBook();
    for (int i = 0; i < 3; ++i)
        click(log, "btn_prev");
    // Saves without touching a field. The limit of 84 holds for typing and must not shorten a
    // longer subject that was loaded, so 85 has to come back as 85.
    m_app->dialogs->modalScripts = {[&](QDialog* editor) { click(editor, "btn_save"); }};
    click(log, "btn_Edit");
    QCOMPARE(
        selectRows(m_app->home->dataFile(), "SELECT length(subject) FROM notes WHERE idnotes=2"),
        QStringList{"85"});
}

// Changing a note's date moves it in the order while it stays the one shown.
void TestLogBook::editMovesNoteIntoDateOrder() {
    start(ThreeNotes);
    TDayLogForm* log = openLogBook();
    // Move the newest note to the first of February: it becomes the oldest.
    m_app->dialogs->modalScripts = {[&](QDialog* editor) {
        namedChild<DateField>(editor, "adv_date")->setDate(QDate(2026, 2, 1));
        click(editor, "btn_save");
    }};
    click(log, "btn_Edit");
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT date FROM notes WHERE idnotes=3"),
             QStringList{"2026-02-01"});
    QCOMPARE(shown(log), QStringLiteral("twentieth"));
    // Proves the new place by stepping: after 1 February comes 2 March, so Next has to show
    // "second".
    click(log, "btn_next");
    QCOMPARE(shown(log), QStringLiteral("second"));
}

// Walks Delete from a refusal down to an empty log book, checking which note takes the place of
// the deleted one.
void TestLogBook::deleteAsksAndEmpties() {
    start("INSERT INTO notes (date, subject, note) VALUES ('2026-03-01', 'first', 'a'),"
          "('2026-03-05', 'middle', 'b'), ('2026-03-10', 'last', 'c');");
    TDayLogForm* log = openLogBook();
    // Replies to the delete question, used in order: 2 keeps the note, 1 deletes it. Four
    // questions are expected in this test, so there are four replies.
    m_app->dialogs->answers = {2, 1, 1, 1};
    click(log, "btn_delete");
    QCOMPARE(notes().size(), 3);
    // The newest note goes; the one before it is now the newest.
    click(log, "btn_delete");
    QCOMPARE(m_app->dialogs->texts("message"),
             (QStringList{"last. Delete this log? ", "last. Delete this log? "}));
    // The INSERT gives no note_type, so the column is read back as NULL.
    QCOMPARE(notes(), (QStringList{"2026-03-01|first|a|NULL", "2026-03-05|middle|b|NULL"}));
    QCOMPARE(shown(log) + steps(log), QStringLiteral("middleP-"));
    // After a step back the cursor is at neither end.
    click(log, "btn_prev");
    // The step back led to "first". Deleting it brings "middle", the note after it, into view, and
    // both step buttons stay enabled.
    click(log, "btn_delete");
    QCOMPARE(shown(log) + steps(log), QStringLiteral("middlePN"));

    click(log, "btn_delete");
    QVERIFY(notes().isEmpty());
    QCOMPARE(steps(log), QStringLiteral("--"));
    // The labels go blank after the last note is deleted, unlike the "Empty" of a log book opened
    // without notes.
    for (const char* label : {"l_date", "l_subject", "log_text"})
        QCOMPARE(namedChild<QLabel>(log, label)->text(), QString());
    click(log, "btn_delete");
    click(log, "btn_Edit");
    // Still the four delete questions: with nothing left, the last Delete and Edit brought up no
    // window.
    QCOMPARE(m_app->dialogs->shown.size(), 4);
}

// Covers the calendar in the log book: which days are marked, and which note comes into view when
// a day is picked.
void TestLogBook::dayMarksAndPicking() {
    start(ThreeNotes);
    TDayLogForm* log = openLogBook();
    QVERIFY(log->DayHasNotes(QDate(2026, 3, 10)));
    QVERIFY(!log->DayHasNotes(QDate(2026, 3, 11)));

    auto* month = namedChild<QCalendarWidget>(log, "AdvSmoothCalendar1");
    QCOMPARE(month->firstDayOfWeek(), Qt::Monday);
    // The calendar paints one month at a time, so March 2026 has to be on the page before its
    // marks can be counted.
    month->setCurrentPage(2026, 3);
    // Pixels of the gradient's dark green end, which no unmarked cell has.
    auto greenPixels = [&] {
        // Grabbing the widget paints it afresh, so each count reflects the marks at that moment
        // and not an earlier picture.
        const QImage image = month->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The comparison yields 0 or 1, so adding it counts the pixel only when green is
                // above 100 and both red and blue are below 30.
                count += c.green() > 100 && c.red() < 30 && c.blue() < 30;
            }
        return count;
    };
    const int threeDays = greenPixels();
    QVERIFY(threeDays > 0);
    // Removes the notes of 2 and 20 March directly in the file. The two of 10 March remain, so one
    // marked day is left of three: fewer green pixels, but not none. Nothing tells the window, so
    // the marks have to follow the file at the next painting.
    execSql(m_app->home->dataFile(), QStringLiteral("DELETE FROM notes WHERE idnotes IN (2, 3)"));
    const int oneDay = greenPixels();
    QVERIFY(oneDay > 0 && oneDay < threeDays);
    execSql(m_app->home->dataFile(), QStringLiteral("DELETE FROM notes"));
    QCOMPARE(greenPixels(), 0);

    // Picking works on the window's own rows: the day's first note comes into
    // view; a day without notes changes nothing.
    execSql(m_app->home->dataFile(), ThreeNotes);
    // The window still steps through the rows it read when it opened, whatever was deleted and put
    // back in the file since. Three presses reach "second" and the fourth switches Prev off.
    click(log, "btn_prev");
    click(log, "btn_prev");
    click(log, "btn_prev");
    click(log, "btn_prev");
    QCOMPARE(steps(log), QStringLiteral("-N"));
    // Raises the calendar's signal directly, which saves working out where the cell for that day
    // lies on the screen.
    emit month->clicked(QDate(2026, 3, 11));
    QCOMPARE(shown(log), QStringLiteral("second"));
    QCOMPARE(steps(log), QStringLiteral("-N"));
    // Two notes share this day. The pick has to land on the first of them, "tenth", so that Next
    // then leads to "tenth again".
    emit month->clicked(QDate(2026, 3, 10));
    QCOMPARE(shown(log), QStringLiteral("tenth"));
    QCOMPARE(namedChild<QLabel>(log, "log_text")->text(), QStringLiteral("Line one\nline two"));
    QCOMPARE(steps(log), QStringLiteral("PN"));
    click(log, "btn_next");
    QCOMPARE(shown(log), QStringLiteral("tenth again"));
}

void TestLogBook::localeDates_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    // One weekday serves both for the stored day and for the typed one: 20 March 2026 and 15 May
    // 2026 are both Fridays. A row with other dates would need a second column.
    QTest::addColumn<QString>("weekday");
    // clang-format off
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                            << QStringLiteral("Freitag, 20. März 2026 ")
                            << QStringLiteral("15.05.2026") << QStringLiteral("15. Mai 2026")
                            << QStringLiteral("Freitag");
    QTest::newRow("US, 12-hour clock")
        << QLocale(QLocale::English, QLocale::UnitedStates)
        << QStringLiteral("Friday, March 20, 2026 ") << QStringLiteral("05/15/2026")
        << QStringLiteral("May 15, 2026") << QStringLiteral("Friday");
    // clang-format on
}

void TestLogBook::localeDates() {
    QFETCH(QLocale, locale);
    QFETCH(QString, label);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(QString, weekday);
    // Set before the program starts, so that its windows are built under this locale.
    QLocale::setDefault(locale);
    start(ThreeNotes);
    TDayLogForm* log = openLogBook();
    QCOMPARE(namedChild<QLabel>(log, "l_date")->text(), label);

    // Opened on the twentieth of March; the user types the whole day over it
    // in the locale's numeric order, and the field shows it in its long form.
    QString shownAfter;
    QString weekdayShown;
    m_app->dialogs->modalScripts = {[&](QDialog* editor) {
        // Shown here so that focus and selection can be checked. The date field has to have the
        // focus with its whole text selected, or the typed day would be added to the old one
        // instead of replacing it.
        editor->show();
        auto* date = namedChild<DateField>(editor, "adv_date");
        weekdayShown = namedChild<QLabel>(editor, "l_weekday")->text();
        QCOMPARE(editor->focusWidget(), date);
        QCOMPARE(date->selectedText(), date->text());
        QTest::keyClicks(date, typed);
        // Return reads the day and saves.
        QTest::keyClick(date, Qt::Key_Return);
        // The editor has saved by now but still exists, so its fields can be read: the typed
        // "15.05.2026" has become "15. Mai 2026" in the German row.
        shownAfter = date->text() + u' ' + namedChild<QLabel>(editor, "l_weekday")->text();
    }};
    click(log, "btn_Edit");
    QCOMPARE(weekdayShown, weekday);
    QCOMPARE(shownAfter, field + u' ' + weekday);
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT date FROM notes WHERE idnotes=3"),
             QStringList{"2026-05-15"});
}

// A day that does not exist keeps the editor open with the typed text untouched, whichever way the
// user tries to save.
void TestLogBook::unreadableDateIsRefused() {
    start(ThreeNotes);
    TDayLogForm* log = openLogBook();
    const QStringList before = notes();
    bool stayedOpen = false;
    QString kept;
    m_app->dialogs->modalScripts = {[&](QDialog* editor) {
        editor->show();
        auto* date = namedChild<DateField>(editor, "adv_date");
        QTest::keyClicks(date, QStringLiteral("31.02.2026"));
        // Tries both ways of saving: the button here, then Return in the date field. Each has to
        // bring up one message box, which is why two are counted below.
        namedChild<QPushButton>(editor, "btn_save")->click();
        QCoreApplication::processEvents();
        QTest::keyClick(date, Qt::Key_Return);
        stayedOpen = editor->isVisible();
        kept = date->text();
        // Neither attempt closes the editor, so the script has to cancel it for the click on Edit
        // to return.
        click(editor, "btn_cancel");
    }};
    click(log, "btn_Edit");
    QVERIFY(stayedOpen);
    QCOMPARE(kept, QStringLiteral("31.02.2026"));
    QCOMPARE(m_app->dialogs->texts("box").size(), 2);
    QVERIFY(m_app->dialogs->texts("box").first().startsWith(
        QStringLiteral("\"31.02.2026\" is not a date.")));
    QCOMPARE(notes(), before);
}

void TestLogBook::toolbarBringsTheOpenLogBookToFront() {
    start(ThreeNotes);
    // A QPointer turns null when its window is deleted, which lets the end of this test notice the
    // deletion.
    QPointer<TDayLogForm> first = openLogBook();
    click(first, "btn_prev");
    // A second press shows the same window as it was, not a second one.
    click(m_app->form.get(), "btn_Day_Log");
    QCOMPARE(m_app->form->findChildren<TDayLogForm*>().size(), 1);
    QVERIFY(QTest::qWaitForWindowActive(first));
    // Still one step back from the newest note, so bringing the window forward neither reads the
    // notes again nor moves the place.
    QCOMPARE(shown(first), QStringLiteral("tenth again"));

    // Closed, it is freed; the next press opens a fresh one on the newest note.
    click(first, "btn_close");
    // The window is deleted later, from the event loop, and not inside the click, so this keeps
    // trying for a while.
    QTRY_VERIFY(first.isNull());
    QCOMPARE(shown(openLogBook()), QStringLiteral("twentieth"));
}

// When the database refuses a new note, the window has to return to the note it showed before and
// keep no trace of the refused one.
void TestLogBook::refusedWriteLeavesNoUnsavedNote() {
    start(ThreeNotes);
    TDayLogForm* log = openLogBook();
    click(log, "btn_prev");
    const QStringList before = notes();
    // A TEMP trigger exists only for the connection that creates it, so it has to be made on the
    // program's own connection. It aborts any INSERT into notes while reading, updating and
    // deleting still work.
    execOnConnection(m_app->module->ZConnectSqlLite,
                     "CREATE TEMP TRIGGER refuse_new BEFORE INSERT ON notes "
                     "BEGIN SELECT RAISE(ABORT, 'no new notes'); END;");
    // The refusal is announced beforehand as an expected error; the checks below then count it and
    // read its text.
    m_app->dialogs->expectError(QStringLiteral("no new notes"));
    m_app->dialogs->modalScripts = {[this](QDialog* editor) {
        QTest::keyClicks(namedChild<QLineEdit>(editor, "e_subject"), QStringLiteral("refused"));
        click(editor, "btn_save");
    }};
    click(log, "btn_new");
    QCOMPARE(m_app->dialogs->texts("error").size(), 1);
    QVERIFY(m_app->dialogs->texts("error").first().contains(QStringLiteral("no new notes")));
    QCOMPARE(shown(log) + steps(log), QStringLiteral("tenth againPN"));

    // The window goes on with the stored notes only: stepping raises no
    // error, and what Edit and Delete act on is a stored note.
    execOnConnection(m_app->module->ZConnectSqlLite, "DROP TRIGGER refuse_new");
    // Next goes to "twentieth", then Prev twice to "tenth again" and "tenth". A leftover unsaved
    // row would disturb this walk or raise the error again.
    click(log, "btn_next");
    click(log, "btn_prev");
    click(log, "btn_prev");
    QCOMPARE(shown(log), QStringLiteral("tenth"));
    QString offered;
    m_app->dialogs->modalScripts = {[&](QDialog* editor) {
        offered = namedChild<QLineEdit>(editor, "e_subject")->text();
        click(editor, "btn_cancel");
    }};
    click(log, "btn_Edit");
    QCOMPARE(offered, QStringLiteral("tenth"));
    // Still the one error from the refused save, so stepping and editing afterwards raised no
    // further one.
    QCOMPARE(m_app->dialogs->texts("error").size(), 1);
    QCOMPARE(notes(), before);
}

void TestLogBook::unreadableDateStaysUnlessChanged_data() {
    // Holds a piece of SQL that goes into the INSERT as it stands. Texts therefore carry their own
    // quotes, and NULL has none.
    QTest::addColumn<QString>("stored");
    // clang-format off
    QTest::newRow("no such day") << QStringLiteral("'2026-02-30'");
    QTest::newRow("empty") << QStringLiteral("''");
    QTest::newRow("words") << QStringLiteral("'garbage'");
    QTest::newRow("NULL") << QStringLiteral("NULL");
    // clang-format on
}

// Saving a note whose stored date cannot be read must leave that date exactly as it was, as long
// as the user changes only other fields.
void TestLogBook::unreadableDateStaysUnlessChanged() {
    QFETCH(QString, stored);
    start(QStringLiteral("INSERT INTO notes (idnotes, date, subject, note, note_type) "
                         "VALUES (1, %1, 'odd day', 'text', 1);")
              .arg(stored));
    // SQL's quote() keeps NULL, the empty text and other texts apart: they come back as NULL, ''
    // and 'garbage'.
    const QString storedText =
        selectRows(m_app->home->dataFile(), "SELECT quote(date) FROM notes").value(0);
    // The shared editor last held another day.
    m_app->dialogs->modalScripts = {[](QDialog* editor) { editor->reject(); }};
    // Leaves 1 January 2020 behind in the shared editor. If the editor did not clear its day for
    // the odd note, that date would turn up in the row checked below.
    NoteEditForm->EditNote(QString(), QString(), QDate(2020, 1, 1));

    TDayLogForm* log = openLogBook();
    m_app->dialogs->modalScripts = {[&](QDialog* editor) {
        // The typing goes on at the end of the loaded subject, so "odd day" becomes "odd day kept"
        // and the row is really written.
        QTest::keyClicks(namedChild<QLineEdit>(editor, "e_subject"), QStringLiteral(" kept"));
        click(editor, "btn_save");
    }};
    click(log, "btn_Edit");
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT quote(date), subject FROM notes"),
             QStringList{storedText + "|odd day kept"});
    QCOMPARE(shown(log), QStringLiteral("odd day kept"));
}

// For the time of its use the shared editor takes the log book as its parent, and afterwards it
// goes back to the main window.
void TestLogBook::editorComesUpOverTheLogBook() {
    start(ThreeNotes);
    TDayLogForm* log = openLogBook();
    log->activateWindow();
    // The window system activates a window in its own time, so this waits instead of checking
    // once.
    QTRY_COMPARE(QApplication::activeWindow(), log);
    QList<QWidget*> over;
    const auto cancel = [&](QDialog* editor) {
        over.append(editor->parentWidget());
        click(editor, "btn_cancel");
    };
    // One script for each of the two clicks; a script is used up by the editor it works.
    m_app->dialogs->modalScripts = {cancel, cancel};
    click(log, "btn_new");
    click(log, "btn_Edit");
    QCOMPARE(over, (QList<QWidget*>{log, log}));
    // Between uses the editor belongs to the main window, and outlives the log book.
    QCOMPARE(NoteEditForm->parentWidget(), m_app->form.get());
    QPointer<TNoteEditForm> editor = NoteEditForm;
    log->close();
    // Deleting a widget deletes its children. Had the editor stayed a child of the log book it
    // would be gone too, so its survival shows that the parent was put back.
    QTRY_VERIFY(m_app->form->findChildren<TDayLogForm*>().isEmpty());
    QVERIFY(!editor.isNull());
}

void TestLogBook::windowsOpenCentredOnTheMainWindow_data() {
    QTest::addColumn<QString>("button");
    // clang-format off
    QTest::newRow("log book") << QStringLiteral("btn_Day_Log");
    QTest::newRow("calendar") << QStringLiteral("btn_todo");
    QTest::newRow("due") << QStringLiteral("btn_due");
    QTest::newRow("address book") << QStringLiteral("btn_addressbook");
    // This name belongs to a menu action and not to a button, so the test looks for an action
    // first and clicks a button only if it finds none.
    QTest::newRow("help") << QStringLiteral("HoofmarkHelp1");
    // clang-format on
}

void TestLogBook::windowsOpenCentredOnTheMainWindow() {
    QFETCH(QString, button);
    start(ThreeNotes);
    TMainForm* main = m_app->form.get();
    main->showNormal();
    const QRect area = main->screen()->availableGeometry();
    // Puts the main window's top left corner at the middle of the screen, at a third of its size,
    // so that larger windows centred on it would run over the edge. On a 1920 by 1080 screen,
    // frames aside, its centre is at about (1278, 718); a window 800 high would reach down to 1118
    // and has to move up to end at 1079.
    main->setGeometry(area.center().x(), area.center().y(), area.width() / 3, area.height() / 3);
    // The address book is made at start-up: it counts once it is shown.
    QList<QWidget*> before;
    for (QWidget* child : main->findChildren<QWidget*>())
        if (child->isVisible())
            before.append(child);
    if (auto* item = main->findChild<QAction*>(button))
        item->trigger();
    else
        click(main, qPrintable(button));
    // The opened window is the visible top-level child that was not visible before the press.
    QWidget* opened = nullptr;
    for (QWidget* child : main->findChildren<QWidget*>())
        if (child->isWindow() && child->isVisible() && !before.contains(child))
            opened = child;
    QVERIFY(opened);
    // As near the main window's centre as the screen allows.
    // Placed before it is shown, while its frame is not known yet.
    QRect expected(QPoint(), opened->size());
    expected.moveCenter(main->frameGeometry().center());
    expected.moveRight(qMin(expected.right(), area.right()));
    expected.moveBottom(qMin(expected.bottom(), area.bottom()));
    // Left and top are limited after right and bottom, so they win when the window is larger than
    // the screen. With a width of 2000 on 1920, the right edge first forces left to -81, then this
    // puts it at 0.
    expected.moveLeft(qMax(expected.left(), area.left()));
    expected.moveTop(qMax(expected.top(), area.top()));
    QCOMPARE(opened->frameGeometry().topLeft(), expected.topLeft());
}

QString TestLogBook::recoveredCopy() const {
    const QString path = m_app->home->dataHome() + QStringLiteral("/chosen.db3");
    // QFile::copy does not overwrite an existing file, so a test can make this copy once.
    QFile::copy(m_app->home->dataFile(), path);
    execSql(path, QStringLiteral("UPDATE notes SET subject='recovered ' || idnotes, "
                                 "note='recovered text'"));
    return path;
}

// Appends its script instead of replacing the list, so scripts queued earlier keep their turn. The
// window gets the path and the ticked box before Run is pressed, and the trigger returns once that
// window has closed.
void TestLogBook::recover(const QString& source) {
    m_app->dialogs->modalScripts.append([source](QDialog* window) {
        namedChild<QLineEdit>(window, "e_backup_folder")->setText(source);
        namedChild<QCheckBox>(window, "cb_yes")->setChecked(true);
        namedChild<QPushButton>(window, "btn_run")->click();
    });
    namedChild<QAction>(m_app->form.get(), "RestoreBackup1")->trigger();
}

// An open log book has to show the recovered notes straight away, without being closed and opened
// again.
void TestLogBook::recoveryRereadsTheNotes() {
    start(ThreeNotes);
    TDayLogForm* log = openLogBook();
    QCOMPARE(shown(log), QStringLiteral("twentieth"));
    recover(recoveredCopy());
    QCOMPARE(m_app->dialogs->texts("box").size(), 1);
    QVERIFY(m_app->dialogs->texts("box").first().startsWith(QStringLiteral("Recovery Success!")));
    // Note 3 has the latest date, so the window stands on the newest recovered note, just as a
    // fresh log book would.
    QCOMPARE(shown(log), QStringLiteral("recovered 3"));
    QCOMPARE(steps(log), QStringLiteral("P-"));

    // An edit starts from the recovered note and writes nothing of the old one.
    QString offered;
    m_app->dialogs->modalScripts = {[&](QDialog* editor) {
        auto* subject = namedChild<QLineEdit>(editor, "e_subject");
        offered = subject->text();
        QTest::keyClicks(subject, QStringLiteral(" edited"));
        click(editor, "btn_save");
    }};
    click(log, "btn_Edit");
    QCOMPARE(offered, QStringLiteral("recovered 3"));
    QCOMPARE(selectRows(m_app->home->dataFile(),
                        QStringLiteral("SELECT subject, note FROM notes ORDER BY idnotes")),
             (QStringList{"recovered 1|recovered text", "recovered 2|recovered text",
                          "recovered 3 edited|recovered text", "recovered 4|recovered text"}));
}

// A note the program could not save must not be lost to a recovery: recovery stops while the note
// is unsaved, and goes on once it can be written.
void TestLogBook::refusedNoteStopsRecovery() {
    start(ThreeNotes);
    TDayLogForm* log = openLogBook();
    // Taken before the edit, so the copy does not contain the text typed below.
    const QString source = recoveredCopy();
    const QStringList before = notes();
    // The data file cannot be written: the edit is refused and stays pending.
    m_app->module->ZConnectSqlLite->exec(QStringLiteral("PRAGMA query_only=1"));
    // The save, then the recovery that finds the note unsaved.
    m_app->dialogs->expectedErrors = {QStringLiteral("readonly"), QStringLiteral("readonly")};
    m_app->dialogs->modalScripts = {[&](QDialog* editor) {
        QTest::keyClicks(namedChild<QLineEdit>(editor, "e_subject"), QStringLiteral(" typed"));
        click(editor, "btn_save");
    }};
    click(log, "btn_Edit");
    QCOMPARE(m_app->dialogs->texts("error").size(), 1);

    // Recovery stops before anything is replaced, and says why.
    m_app->dialogs->shown.clear();
    recover(source);
    QCOMPARE(m_app->dialogs->texts("error").size(), 1);
    QVERIFY(m_app->dialogs->texts("box").isEmpty());
    const QString dataDir = m_app->home->appFolder() + QStringLiteral("/Data");
    // Nothing but the data file itself is in the folder: the stopped recovery has neither set the
    // old file aside nor left a new one.
    QCOMPARE(QDir(dataDir).entryList(QDir::Files), QStringList{"horsedata.db3"});
    QCOMPARE(notes(), before);

    // Once the file can be written, the typing goes into the file being
    // replaced, which is kept, and the window reads the recovered notes.
    m_app->module->ZConnectSqlLite->exec(QStringLiteral("PRAGMA query_only=0"));
    recover(source);
    const QStringList kept =
        QDir(dataDir).entryList({QStringLiteral("horsedata-before-recovery-*")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    // The pending edit was written before the files were exchanged, so "typed" is in the file that
    // was set aside, while the new data file has "recovered 3".
    QCOMPARE(selectRows(dataDir + u'/' + kept.first(),
                        QStringLiteral("SELECT subject FROM notes WHERE idnotes=3")),
             QStringList{"twentieth typed"});
    QCOMPARE(selectRows(m_app->home->dataFile(),
                        QStringLiteral("SELECT subject FROM notes WHERE idnotes=3")),
             QStringList{"recovered 3"});
    QCOMPARE(shown(log), QStringLiteral("recovered 3"));
}

void TestLogBook::printCommandsHandOverTheirNotes_data() {
    QTest::addColumn<QString>("command");
    // The text that tells each note on the page: second, tenth, tenth again, twentieth.
    QTest::addColumn<QList<bool>>("printed");
    // clang-format off
    QTest::newRow("all") << "PrintAll1" << QList<bool>{true, true, true, true};
    // The test stands on "tenth", the second of four. From there on in date order means the last
    // three, including "tenth again" on the same day.
    QTest::newRow("from selected") << "PrintFromSelected1" << QList<bool>{false, true, true, true};
    QTest::newRow("selected") << "PrintSelected1" << QList<bool>{false, true, false, false};
    // clang-format on
}

void TestLogBook::printCommandsHandOverTheirNotes() {
    QFETCH(QString, command);
    QFETCH(QList<bool>, printed);
    start(ThreeNotes);
    TDayLogForm* log = openLogBook();
    click(log, "btn_prev");
    click(log, "btn_prev");
    QCOMPARE(shown(log), QStringLiteral("tenth"));
    QVERIFY(namedChild<QAction>(log, "EnablePreview1")->isChecked());
    namedChild<QAction>(log, command.toLatin1().constData())->trigger();
    auto* preview = log->findChild<TPreviewForm*>();
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("log.pdf"));
    // Writes the report held by the preview window to a PDF, so the text can be searched without a
    // printer.
    preview->report().writePdf(pdf);
    const QString text = pdfText(pdf, PdfText::Flowing);
    QVERIFY2(text.contains(QStringLiteral("LOG BOOK")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Page: 1 of 1")));
    // One mark per note in date order. The first three are taken from the note texts; "twentieth"
    // has an empty text, so its subject serves instead. The first mark also shows that markup is
    // printed as typed.
    const QStringList marks{"<b>bold</b> & more", "Line one", "later the same day", "twentieth"};
    for (int i = 0; i < marks.size(); ++i)
        QVERIFY2(text.contains(marks.at(i)) == printed.at(i), qPrintable(marks.at(i)));
    // On the page the date may be broken over two lines; simplified() turns line breaks and runs
    // of blanks into single spaces before the search.
    if (printed.at(1))
        QVERIFY(text.simplified().contains(QStringLiteral("Tuesday, 10 March 2026")));
    // Printing moves nothing.
    QCOMPARE(shown(log), QStringLiteral("tenth"));
}

// With the preview switched off, each print command has to open the print dialog and no preview
// window.
void TestLogBook::printWithoutPreviewAsksForThePrinter() {
    start(ThreeNotes);
    TDayLogForm* log = openLogBook();
    auto* previewChoice = namedChild<QAction>(log, "EnablePreview1");
    previewChoice->trigger();
    QVERIFY(!previewChoice->isChecked());
    for (const char* command : {"PrintAll1", "PrintFromSelected1", "PrintSelected1"})
        namedChild<QAction>(log, command)->trigger();
    QCOMPARE(m_app->dialogs->texts("modal"), (QStringList{"Print", "Print", "Print"}));
    QVERIFY(!log->findChild<TPreviewForm*>());
    previewChoice->trigger();
    QVERIFY(previewChoice->isChecked());

    // The menu in its order, with its two separators.
    QStringList items;
    for (QAction* action : namedChild<QPushButton>(log, "btn_print")->menu()->actions())
        items.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(items, (QStringList{"Print All", "Print From Selected", "Print Selected", "-",
                                 "Export To PDF", "Export To HTML", "-", "Enable Preview"}));
}

// Both exports have to contain the complete log book, and the PDF has to run over several numbered
// pages without losing text.
void TestLogBook::exportsAndPages() {
    // Enough notes for several pages, with a long one that must grow its band.
    QString notes = QStringLiteral("INSERT INTO notes (date, subject, note) VALUES ");
    // Number 5 becomes '2026-04-05' and 'day 05', padded to two digits. Its text starts as 3000
    // letters w, and each run of ten turns into "words ", which gives 300 words.
    for (int i = 1; i <= 20; ++i)
        notes +=
            QStringLiteral("('2026-04-%1', 'day %1', '%2'),")
                .arg(i, 2, 10, QChar(u'0'))
                .arg(i == 5 ? QString(3000, u'w').replace(QRegularExpression("w{10}"), "words ")
                            : QStringLiteral("short"));
    // Takes off the comma after the last row, which SQL would not accept before the semicolon.
    notes.chop(1);
    start(notes + u';');
    TDayLogForm* log = openLogBook();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("log.pdf"));
    const QString html = dir.filePath(QStringLiteral("log.html"));
    // Paths handed to the file dialogs in order, so the PDF export has to be triggered before the
    // HTML one.
    m_app->dialogs->files = {pdf, html};
    // The exports cover every note, whatever is shown and whether or not previews are on.
    namedChild<QAction>(log, "EnablePreview1")->trigger();
    click(log, "btn_prev");
    namedChild<QAction>(log, "ExportToPDF1")->trigger();
    namedChild<QAction>(log, "ExportToHTML1")->trigger();
    QVERIFY(m_app->dialogs->texts("modal").isEmpty());
    QCOMPARE(m_app->dialogs->texts("proposed").size(), 2);
    QVERIFY(m_app->dialogs->texts("proposed").first().endsWith(QStringLiteral("Log Book.pdf")));

    const QString text = pdfText(pdf, PdfText::Flowing);
    // The heading is printed once for the whole report and not again on later pages, while the
    // page number stands on each page and so counts them.
    QCOMPARE(text.count(QStringLiteral("LOG BOOK")), 1);
    const int pages = text.count(QStringLiteral("Page: "));
    QVERIFY2(pages >= 2, qPrintable(text));
    for (int page = 1; page <= pages; ++page)
        QVERIFY(text.contains(QStringLiteral("Page: %1 of %2").arg(page).arg(pages)));
    QVERIFY(text.contains(QStringLiteral("day 01")) && text.contains(QStringLiteral("day 20")));
    // Finding all 300 words shows that the long note was neither cut off nor printed twice.
    QCOMPARE(text.count(QStringLiteral("words")), 300);

    QFile file(html);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    QVERIFY(page.contains(QStringLiteral("day 20")));
    // The logo travels inside the file.
    QVERIFY(page.contains(QStringLiteral("data:image/svg+xml;base64,")));
}

void TestLogBook::printedLogBookSpeaksTheUsersLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("page");
    // The date's two lines: the weekday, then the day.
    QTest::addColumn<QStringList>("date");
    // clang-format off
    QTest::newRow("English") << "en_GB" << "2026-09-30" << "LOG BOOK" << "Page: 1 of 1" << QStringList{"Wednesday,", "30 September 2026"};
    QTest::newRow("US English") << "en_US" << "2026-09-30" << "LOG BOOK" << "Page: 1 of 1" << QStringList{"Wednesday,", "September 30, 2026"};
    QTest::newRow("German") << "de_DE" << "2026-12-12" << "STALLBUCH" << "Seite 1 von 1" << QStringList{"Samstag,", "12. Dezember 2026"};
    // The long weekday and month names make this the row most likely to break the day over two
    // lines.
    QTest::newRow("German, the longest date") << "de_DE" << "2026-09-24" << "STALLBUCH" << "Seite 1 von 1" << QStringList{"Donnerstag,", "24. September 2026"};
    // clang-format on
}

// Checks the printed heading, page number and date in the user's language, and that the date keeps
// its two lines.
void TestLogBook::printedLogBookSpeaksTheUsersLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, day);
    QFETCH(QString, heading);
    QFETCH(QString, page);
    QFETCH(QStringList, date);
    QLocale::setDefault(QLocale(language));
    // A local object: Qt removes a translator from the application when it is destroyed, so the
    // next row starts without it.
    QTranslator words;
    if (language.startsWith(u"de")) {
        // Loaded and installed before start(), so that the program's texts are already translated
        // when its windows are made. The English rows need no translation file.
        QVERIFY(words.load(QStringLiteral("hoofmark_de"), QStringLiteral(":/translations")));
        QCoreApplication::installTranslator(&words);
    }
    start(QStringLiteral("INSERT INTO notes (date, subject, note, note_type) VALUES "
                         "('%1', 'Hoof oil', 'Both fronts.', 1);")
              .arg(day));
    TDayLogForm* log = openLogBook();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("log.pdf"));
    m_app->dialogs->files = {pdf};
    namedChild<QAction>(log, "ExportToPDF1")->trigger();

    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(heading) && text.contains(page), qPrintable(text));
    // The weekday on a line of its own, the day whole on a line below it.
    const QStringList lines = text.split(u'\n');
    // Gives the index of the first line containing the text, or lines.size() when there is none.
    // The checks below compare with that size before they trust an index.
    const auto lineOf = [&](const QString& part) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const QString& line) { return line.contains(part); }) -
               lines.begin();
    };
    const qsizetype weekday = lineOf(date.first());
    // After trimming, the line has to equal the weekday exactly, for example "Donnerstag,", so the
    // day cannot stand on the same line.
    QVERIFY2(weekday < lines.size() && lines.at(weekday).trimmed() == date.first(),
             qPrintable(text));
    // The day has to be found whole on one line further down; "24. September 2026" broken in two
    // would not be found and would give lines.size().
    QVERIFY2(weekday < lineOf(date.last()) && lineOf(date.last()) < lines.size(), qPrintable(text));
}

int main(int argc, char** argv) {
    // The application object has to exist before any widget is made. qExec returns the number of
    // failed tests, so the exit code is 0 when they pass.
    HoofmarkApplication app(argc, argv);
    TestLogBook test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_logbook.moc"
