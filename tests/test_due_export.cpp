/*
 * Runs the program on a small register and a clock fixed at one day, and checks which items are
 * due, when the due window opens, and what the CSV and iCalendar exports write. init() builds a
 * RunningApp from the SQL in Register and cleanup() takes it down, so the tests can name exact
 * rows and counts. Tests reach the program through named widgets of its windows, and through
 * DModule and the static functions of DueList, Csv and ICalendar. execSql and selectRows work on
 * the data file itself: one plays another program that changes it, the other shows what was really
 * stored. The clock, the default locale and DueList::OverdueShown live outside the app, so
 * cleanup() has to put them back.
 */
#include "CalendarWin.h"
#include "Clock.h"
#include "Connection.h"
#include "CsvExport.h"
#include "DModuleWin.h"
#include "DueList.h"
#include "DueWin.h"
#include "EditCalendarWin.h"
#include "Encodings.h"
#include "HoofmarkApplication.h"
#include "ICalendar.h"
#include "MainWin.h"
#include "RecordSet.h"
#include "RunningApp.h"
#include "TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {

// Tuesday 10 March 2026: what is due and what is overdue is told from it.
const QDate Today(2026, 3, 10);
// The limit as it stands before any test runs. overdueGroupShowsTheNewestUntilAllAreAsked() lowers
// the static to 2, and cleanup() restores it from here.
const int DefaultOverdueShown = DueList::OverdueShown;

// Two horses and one deleted one; calendar entries around the day, some done,
// one with a day that is no date; vaccinations of which one is superseded.
const char* const Register = R"(
INSERT INTO horse_info (id_horse, stable_name, user_id) VALUES (1, 'Star', 1), (2, 'Moss', 1);
INSERT INTO vaccination_type (id, name) VALUES (1, 'Influenza'), (2, 'Tetanus');
INSERT INTO calendar (key, subject, due_date, time, contact, complete) VALUES
  (1, 'Worm count', '2026-03-01', '09:00:00', 'Jo', NULL),
  (2, 'Done visit', '2026-03-02', '09:00:00', '', 'Y'),
  (3, 'Done long ago', '2026-03-03', '', '', '1'),
  (4, 'Clip Moss', '2026-03-04', '', '', 'N'),
  (5, 'Lesson', '2026-03-10', '16:00:00', 'Claire', NULL),
  (6, 'Hay', '2026-03-10', '08:30:00', 'Yard', NULL),
  (7, 'Farrier', '2026-03-16', '10:00:00', 'Tom', NULL),
  (8, 'Show entries close', '2026-03-17', '', '', NULL),
  (9, 'Dentist', '2026-03-18', '11:00:00', 'Mark', NULL),
  (10, 'Someday', 'soon', '', '', NULL);
INSERT INTO vaccination (id, horse_id, user_id, date, next_due, vet_name, type_id) VALUES
  (1, 1, 1, '2025-03-01', '2026-03-01', 'Dr Kay', 1),
  (2, 1, 1, '2026-03-05', '2027-03-05', 'Dr Kay', 1),
  (3, 1, 1, '2024-03-01', '2026-03-08', 'Dr Kay', 2),
  (4, 2, 1, '2025-09-12', '2026-03-12', 'Dr Lee', 1),
  (5, 3, 1, '2025-03-01', '2026-03-01', 'Dr Lee', 1);
)";

// The care tables by the main window's page numbers, which are also the
// link types of calendar entries made from them; tack (10) makes none.
const struct CareTable {
    // Goes into link_type of a calendar entry as it is, and 100 plus this number is the horse that
    // linkedEntryShowsItsRecordsHorse() makes for the table.
    int page;
    const char* table;
} CareTables[] = {{1, "farrier"},    {2, "worming"}, {3, "vaccination"}, {4, "dentistry"},
                  {5, "veterinary"}, {6, "health"},  {7, "training"},    {8, "events"},
                  {9, "insurance"},  {10, "tack"},   {11, "feed"}};

// A CSV reader written from RFC 4180, apart from the writer under test.
QList<QStringList> parseCsv(QByteArray bytes) {
    // The byte order mark has to go before decoding, or it would stick to the first header cell
    // and a lookup of that column by name would fail.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> records;
    QStringList record;
    QString field;
    // True between an opening quote and its closing one. Commas and line breaks met in that state
    // belong to the field, which is how notes holding CR LF come back as one cell.
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Two quotes inside a quoted field stand for one, so the next character decides
            // whether this one closes the field. From "a ""b""" the reader gets a "b": the first
            // of each inner pair adds a quote and skips its twin, and the last quote has none
            // after it and closes.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            record.append(field);
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            // A record ends at CR LF outside quotes. A lone CR or LF there is kept as part of the
            // field, so a writer that ended its lines with LF alone would yield one long record
            // and fail the row counts.
            record.append(field);
            records.append(record);
            record.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // Takes up a last record that has no line end. After a closing CR LF both field and record are
    // empty, so no blank record is added: a header and ten rows give 11 records, not 12.
    if (!field.isEmpty() || !record.isEmpty())
        records.append(record << field);
    return records;
}

// A file that cannot be opened gives the same empty array as an empty file. parseCsv() then
// returns no records, so a test that takes first() of the result relies on the export having
// written the file.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Undoes the escapes of an iCalendar text value: a backslash before n or N is a line break, and
// before another character it stands for that character, so "Hay\, straw" becomes "Hay, straw". A
// backslash at the very end has nothing to escape and is kept.
QString unescapeIcs(const QString& value) {
    QString text;
    for (int i = 0; i < value.size(); ++i) {
        if (value.at(i) == u'\\' && i + 1 < value.size()) {
            // Moves past the escaped character as well. Without that, the second backslash of an
            // escaped pair would be read as the start of a new escape.
            const QChar next = value.at(++i);
            text += (next == u'n' || next == u'N') ? QChar(u'\n') : next;
        } else {
            text += value.at(i);
        }
    }
    return text;
}

} // namespace

// The due list, its window, the start-up rule, and the CSV and iCalendar
// exports, on a small register and a fixed day.
class TestDueExport : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls these two around every test function, and again for each data row of it, so a
    // row does not see what the row before it stored or set.
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the test of the same name. The tests read its
    // columns with QFETCH, whose type and name must match those given to addColumn.
    void dueListGroupsOnFixedDay_data();
    void dueListGroupsOnFixedDay();
    void dueWindowShowsGroups();
    void dueCountMatchesTheList_data();
    void dueCountMatchesTheList();
    void overdueGroupShowsTheNewestUntilAllAreAsked();
    void dayChangeRefreshesGroupsAndCount();
    void countFollowsEntriesMadeAnywhere_data();
    void countFollowsEntriesMadeAnywhere();
    void dueItemsAreFoundThroughIndexes_data();
    void dueItemsAreFoundThroughIndexes();
    void doneWritesCompleteAndLeavesOverdue();
    void presetNextDateIsNoNextDate();
    void linkedEntryShowsItsRecordsHorse_data();
    void linkedEntryShowsItsRecordsHorse();
    void doubleClickOpensEntryOrVaccination();
    void startupRule_data();
    void startupRule();
    void startupCheckBoxWritesSetting();
    void programStartOpensDueWindow_data();
    void programStartOpensDueWindow();
    void toolbarCountsDueItemsAndMenuOpensOneWindow();
    void toolbarCountFollowsEverySave_data();
    void toolbarCountFollowsEverySave();
    void daysAheadAreRemembered();
    void timesShowHoursAndMinutes_data();
    void timesShowHoursAndMinutes();
    void csvExportOfAllTablesReadsBack();
    void csvExportAsksBeforeReplacing();
    void csvCellsNeverRunAsFormulas_data();
    void csvCellsNeverRunAsFormulas();
    void csvHeaderCellsNeverRunAsFormulas();
    void csvExportStaysInTheChosenFolder();
    void gridExportWritesShownRows();
    void icsExportFoldsAndEscapes();
    void icsTimesUnderLocales_data();
    void icsTimesUnderLocales();
    void icsReadsTimesStoredUnderOtherLocales_data();
    void icsReadsTimesStoredUnderOtherLocales();

private:
    // One line per item as "group|subject|horse", in the order of the list, so that a single
    // comparison checks grouping, sorting and horse names together. An item without a horse ends
    // in a bare bar.
    static QStringList describe(const QList<DueItem>& items);
    // The index of the due window's row whose subject is given.
    static QModelIndex rowOf(TDueForm* form, const QString& subject);
    // The settings file as the running program keeps it, below the configuration folder of the
    // test's own home. Reading it through a separate QSettings shows what was written, not what
    // the program remembers.
    QString settingsFile() const {
        return m_app->home->configHome() + QStringLiteral("/Hoofmark/Hoofmark.ini");
    }

    // Tests that need another locale, other SQL or another start reset this before they assign a
    // new one. Assigning alone would build the second app while the first still lived, as the old
    // object is destroyed after the new one is made.
    std::unique_ptr<RunningApp> m_app;
};

// The day is fixed before the app is built, so that whatever is counted while it starts is counted
// from Today. With seven days ahead the register gives 8 items: three overdue, two today and three
// up to 17 March.
void TestDueExport::init() {
    Clock::setToday(Today);
    m_app = std::make_unique<RunningApp>(false, QLatin1String(Register));
}

// The due windows are children of the main window and go first, while it still exists. The list
// from findChildren is a copy, so deleting the windows does not disturb the loop.
void TestDueExport::cleanup() {
    for (TDueForm* form : m_app->form->findChildren<TDueForm*>())
        delete form;
    m_app.reset();
    // Comes after the app is gone: open windows follow a change of the clock's day, as
    // dayChangeRefreshesGroupsAndCount() shows, and would read the list again during the teardown.
    Clock::setToday(QDate());
    QLocale::setDefault(QLocale::c());
    DueList::OverdueShown = DefaultOverdueShown;
}

QStringList TestDueExport::describe(const QList<DueItem>& items) {
    QStringList described;
    for (const DueItem& item : items)
        described.append(DueList::caption(item.group) + u'|' + item.subject + u'|' + item.horse);
    return described;
}

// Searches the rows below each group for the subject in column 3 and returns the first match as
// its column 0 index; callers reach the other cells with siblingAtColumn: 1 time, 2 horse, 4
// contact. Fetch a new index after the list has been read again, since the old one refers to rows
// that may have been replaced.
QModelIndex TestDueExport::rowOf(TDueForm* form, const QString& subject) {
    auto* view = namedChild<QTreeView>(form, "ViewDue");
    QAbstractItemModel* model = view->model();
    for (int g = 0; g < model->rowCount(); ++g) {
        const QModelIndex group = model->index(g, 0);
        for (int r = 0; r < model->rowCount(group); ++r) {
            if (model->index(r, 3, group).data().toString() == subject)
                return model->index(r, 0, group);
        }
    }
    // Ends the whole run, not just this test. A caller that gets an index back can therefore use
    // it without a check.
    qFatal("no due row %s", qPrintable(subject));
}

void TestDueExport::dueListGroupsOnFixedDay_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<QStringList>("expected");
    // Overdue items run from the oldest day to the newest, and today's by time, Hay at 08:30
    // before Lesson at 16:00. The seventh day counts: 10 March plus 7 is 17 March, so "Show
    // entries close" is in and Dentist on the 18th is not. Star's influenza is missing because the
    // later vaccination, due in 2027, replaces the one due on 1 March, and vaccination 5 belongs
    // to a horse that the register does not hold.
    const QStringList week = {"Overdue|Worm count|",
                              "Overdue|Clip Moss|",
                              "Overdue|Vaccination: Tetanus|Star",
                              "Today|Hay|",
                              "Today|Lesson|",
                              "Next 7 days|Vaccination: Influenza|Moss",
                              "Next 7 days|Farrier|",
                              "Next 7 days|Show entries close|"};
    // clang-format off
    QTest::newRow("a week") << 7 << week;
    // Fourteen days reach 24 March. Dentist on the 18th comes in, but under a group of its own,
    // since it lies beyond the seven days of the group before.
    QTest::newRow("two weeks") << 14 << (QStringList(week) << "Coming|Dentist|");
    // Zero days ahead keeps the overdue items and today's, which are the first five of the week.
    QTest::newRow("today only") << 0 << week.mid(0, 5);
    // clang-format on
}

void TestDueExport::dueListGroupsOnFixedDay() {
    QFETCH(int, days);
    QFETCH(QStringList, expected);
    // Item 2 is the tetanus vaccination. Its contact comes from vet_name and its date from
    // next_due, 8 March 2026, not from the day it was given, 1 March 2024.
    const QList<DueItem> items = DueList::load(DModule->ZConnectSqlLite, Today, days);
    QCOMPARE(describe(items), expected);
    QCOMPARE(items.first().contact, QStringLiteral("Jo"));
    QCOMPARE(items.at(2).contact, QStringLiteral("Dr Kay"));
    QCOMPARE(items.at(2).date, QDate(2026, 3, 8));
}

// The top level of the model holds the groups and their rows lie one level down. The model pointer
// is fetched once and used again after the days change and after LoadList(), so the window has to
// refill its model and not put another in its place.
void TestDueExport::dueWindowShowsGroups() {
    TDueForm* form = TDueForm::Open(m_app->form.get());
    QCOMPARE(form->windowTitle(), QStringLiteral("Due"));
    QAbstractItemModel* model = namedChild<QTreeView>(form, "ViewDue")->model();
    QStringList groups;
    for (int g = 0; g < model->rowCount(); ++g)
        groups.append(model->index(g, 0).data().toString());
    QCOMPARE(groups, (QStringList{"Overdue (3)", "Today (2)", "Next 7 days (3)"}));
    // isVisibleTo() asks whether the button would show if the form did, so the answer does not
    // depend on the form being on screen.
    QVERIFY(!namedChild<QPushButton>(form, "btn_showall")->isVisibleTo(form));
    const QModelIndex vaccination = rowOf(form, QStringLiteral("Vaccination: Tetanus"));
    QCOMPARE(vaccination.siblingAtColumn(2).data().toString(), QStringLiteral("Star"));
    QCOMPARE(vaccination.siblingAtColumn(4).data().toString(), QStringLiteral("Dr Kay"));

    namedChild<QSpinBox>(form, "se_days")->setValue(14);
    QCOMPARE(model->index(model->rowCount() - 1, 0).data().toString(),
             QStringLiteral("Coming (1)"));
    execSql(m_app->home->dataFile(),
            QStringLiteral("DELETE FROM calendar; DELETE FROM vaccination"));
    // The rows were deleted behind the program's back, so the test asks for the reading itself. An
    // empty list has no groups at all, not groups with a zero, and the label takes their place.
    form->LoadList();
    QCOMPARE(model->rowCount(), 0);
    QVERIFY(namedChild<QLabel>(form, "lb_nothing")->isVisibleTo(form));
}

// DueList::load() and DueList::count() are separate functions that must agree. The rows give the
// change made to the data file first, the days ahead and the number that both have to return.
void TestDueExport::dueCountMatchesTheList_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("expected");
    // clang-format off
    QTest::newRow("a week") << QString() << 7 << 8;
    // Three overdue and two today make 5; two weeks add Dentist to the 8 of a week and make 9.
    QTest::newRow("today only") << QString() << 0 << 5;
    QTest::newRow("two weeks") << QString() << 14 << 9;
    // clang-format on
    // Stored values as other programs leave them: read as the list reads
    // them, a day with a time or white space is that day, a boolean in any
    // spelling counts, and a day that does not exist is left out.
    QTest::newRow("odd stored values")
        << QStringLiteral(
               "INSERT INTO calendar (key, subject, due_date, complete) VALUES "
               "(20, 'Spaced', ' 2026-03-05 ', NULL), (21, 'With time', '2026-03-05 09:00', ''),"
               "(22, 'Yes spaced', '2026-03-05', ' yes '), (23, 'Two', '2026-03-05', '2'),"
               "(24, 'Zero', '2026-03-05', '0'), (25, 'No', '2026-03-05', 'no'),"
               "(26, 'No such day', '2026-02-30', NULL), (27, 'Tail', '2026-03-05x', NULL),"
               "(28, 'Late spaced', ' 2026-03-30', NULL), (29, 'Signed', '2026-03-05', '-1')")
        << 7 << 12;
    // A mark counts only for the next date it names. Vaccination 3 is due on 8 March 2026, as
    // marked, and drops out; the mark for 4 names a day in 2025, so its date of 12 March 2026
    // stays due. That leaves 7.
    QTest::newRow("vaccination marked done")
        << QStringLiteral(
               "INSERT INTO vaccination_done VALUES (3, '2026-03-08'), (4, '2025-03-12')")
        << 7 << 7;
    // Which vaccination of a horse and type is the newest: on the same day
    // the later row; a row without a day comes after every dated one; rows
    // without a type make a type of their own.
    // clang-format off
    QTest::newRow("same day, later row") << QStringLiteral("INSERT INTO vaccination (id, horse_id, user_id, date, next_due, type_id) VALUES (6, 2, 1, '2025-09-12', '2027-01-01', 1)") << 7 << 7;
    // Row 7 has a day and so is newer than row 6, which has none and would be due on 9 March. Row
    // 7's next date is its own day, which is no next date, so neither of them counts and 8 stays
    // 8.
    QTest::newRow("undated after dated") << QStringLiteral("INSERT INTO vaccination (id, horse_id, user_id, date, next_due, type_id) VALUES (6, 2, 1, NULL, '2026-03-09', 2), (7, 2, 1, '2025-01-01', '2025-01-01', 2)") << 7 << 8;
    // Rows 6 and 7 are compared with each other although both lack a type. Row 6, of 2025, is the
    // newer and is due on 9 March; row 7 is superseded. One more than 8 makes 9.
    QTest::newRow("no type") << QStringLiteral("INSERT INTO vaccination (id, horse_id, user_id, date, next_due, type_id) VALUES (6, 2, 1, '2025-01-01', '2026-03-09', NULL), (7, 2, 1, '2024-01-01', '2026-03-02', NULL)") << 7 << 9;
    // clang-format on
}

// Checks the list, the count and, for the default number of days, the toolbar's text against the
// same number. Other numbers of days leave the toolbar out, because it counts by the days set in
// the program and not by this test's column.
void TestDueExport::dueCountMatchesTheList() {
    QFETCH(QString, change);
    QFETCH(int, days);
    QFETCH(int, expected);
    if (!change.isEmpty())
        execSql(m_app->home->dataFile(), change);
    Connection* connection = DModule->ZConnectSqlLite;
    QCOMPARE(DueList::load(connection, Today, days).size(), expected);
    QCOMPARE(DueList::count(connection, Today, days), expected);
    if (days == DueList::DefaultDays) {
        // The change went into the data file past the program's own connection, so the program
        // first has to look for changes made elsewhere and then tell them to its windows. In the
        // other order there would be nothing to tell yet.
        m_app->module->Changes->checkElsewhere();
        m_app->module->Changes->tellNow();
        QCOMPARE(namedChild<QPushButton>(m_app->form.get(), "btn_due")->text(),
                 QStringLiteral("Due (%1)").arg(expected));
    }
}

// With the limit at 2 and three items overdue, the oldest, "Worm count" of 1 March, is held back
// and the two later ones are listed. The limit must be set before the window opens, because the
// window reads its list then.
void TestDueExport::overdueGroupShowsTheNewestUntilAllAreAsked() {
    DueList::OverdueShown = 2;
    TDueForm* form = TDueForm::Open(m_app->form.get());
    QAbstractItemModel* model = namedChild<QTreeView>(form, "ViewDue")->model();
    auto* showAll = namedChild<QPushButton>(form, "btn_showall");
    const auto overdueRows = [model] {
        QStringList subjects;
        const QModelIndex overdue = model->index(0, 0);
        for (int r = 0; r < model->rowCount(overdue); ++r)
            subjects.append(model->index(r, 3, overdue).data().toString());
        return subjects;
    };
    // The group tells how many are overdue although it lists only the newest.
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Overdue (3)"));
    // The newest are chosen, but they still stand with the older day first: 4 March, then 8 March.
    QCOMPARE(overdueRows(), (QStringList{"Clip Moss", "Vaccination: Tetanus"}));
    QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("Today (2)"));
    QVERIFY(showAll->isVisibleTo(form));
    QCOMPARE(showAll->text(), QStringLiteral("Show all (3)…"));

    QTest::mouseClick(showAll, Qt::LeftButton);
    QCOMPARE(overdueRows(), (QStringList{"Worm count", "Clip Moss", "Vaccination: Tetanus"}));
    QVERIFY(!showAll->isVisibleTo(form));
    // All stay listed when the list is read again.
    namedChild<QSpinBox>(form, "se_days")->setValue(14);
    QCOMPARE(overdueRows().size(), 3);
}

// Moves the clock under an open window and expects the window and the toolbar to follow without a
// click.
void TestDueExport::dayChangeRefreshesGroupsAndCount() {
    TDueForm* form = TDueForm::Open(m_app->form.get());
    QAbstractItemModel* model = namedChild<QTreeView>(form, "ViewDue")->model();
    auto* due = namedChild<QPushButton>(m_app->form.get(), "btn_due");
    const auto groups = [model] {
        QStringList captions;
        for (int g = 0; g < model->rowCount(); ++g)
            captions.append(model->index(g, 0).data().toString());
        return captions;
    };
    // The state before the move, so that the later comparison proves a change.
    QCOMPARE(groups(), (QStringList{"Overdue (3)", "Today (2)", "Next 7 days (3)"}));
    QCOMPARE(due->text(), QStringLiteral("Due (8)"));

    // Past midnight yesterday's "Today" is overdue and the dentist comes
    // within seven days.
    Clock::setToday(Today.addDays(1));
    // On 11 March, Hay and Lesson join the three overdue ones, and the week now reaches 18 March:
    // influenza on the 12th, Farrier, "Show entries close" and Dentist. 5 and 4 make the 9 on the
    // toolbar. The QTRY form keeps the event loop running until the groups match or its time is
    // up.
    QTRY_COMPARE(groups(), (QStringList{"Overdue (5)", "Next 7 days (4)"}));
    QCOMPARE(due->text(), QStringLiteral("Due (9)"));
    QCOMPARE(rowOf(form, QStringLiteral("Hay")).parent().data().toString(),
             QStringLiteral("Overdue (5)"));
}

void TestDueExport::countFollowsEntriesMadeAnywhere_data() {
    QTest::addColumn<bool>("byThisProgram");
    // clang-format off
    QTest::newRow("made by this program") << true;
    QTest::newRow("made by another program") << false;
    // clang-format on
}

// Counts, adds an entry, and counts again with the same arguments. A result remembered from the
// first count would still say 8, so the count must notice a new entry whether it came over its own
// connection or straight into the file.
void TestDueExport::countFollowsEntriesMadeAnywhere() {
    QFETCH(bool, byThisProgram);
    Connection* connection = DModule->ZConnectSqlLite;
    // Made on purpose before the insert: it gives the counting code the chance to remember a
    // result that the insert then makes stale.
    QCOMPARE(DueList::count(connection, Today, DueList::DefaultDays), 8);
    const QString entry = QStringLiteral("INSERT INTO calendar (subject, due_date) VALUES "
                                         "('Trim mane', '%1')")
                              .arg(Encoding::dateText(Today));
    if (byThisProgram)
        connection->exec(entry);
    else
        execSql(m_app->home->dataFile(), entry);
    // For 11 March the numbers are six overdue, the three from before with Hay, Lesson and the new
    // entry, and four within the week with Dentist, 10 in all.
    QCOMPARE(DueList::count(connection, Today, DueList::DefaultDays), 9);
    // The next day counts afresh too: today's entry is overdue then, and one
    // more falls within the week.
    QCOMPARE(DueList::count(connection, Today.addDays(1), DueList::DefaultDays), 10);
}

// Marks two calendar entries and a vaccination done with one click, then checks the stored rows,
// the list in the window and the list for later days.
void TestDueExport::doneWritesCompleteAndLeavesOverdue() {
    // Taken before the click, as the later comparison of the whole table is what proves that
    // marking a vaccination done leaves its row alone.
    const QStringList vaccinationsBefore =
        selectRows(m_app->home->dataFile(), "SELECT * FROM vaccination ORDER BY id");
    TDueForm* form = TDueForm::Open(m_app->form.get());
    auto* view = namedChild<QTreeView>(form, "ViewDue");
    auto* done = namedChild<QPushButton>(form, "btn_done");
    QVERIFY(!done->isEnabled());

    // The first selection clears what was there and the next two add to it, so three rows in two
    // groups are selected at once.
    view->selectionModel()->select(rowOf(form, QStringLiteral("Worm count")),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->selectionModel()->select(rowOf(form, QStringLiteral("Hay")),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->selectionModel()->select(rowOf(form, QStringLiteral("Vaccination: Tetanus")),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY(done->isEnabled());
    QTest::mouseClick(done, Qt::LeftButton);

    // Entries 1 and 6 were selected and become 'Y'. Entry 3 keeps its '1', 4 its 'N' and 5 its
    // NULL: a mark is not rewritten into one spelling, and entries that were not selected are left
    // as they are.
    QCOMPARE(selectRows(m_app->home->dataFile(),
                        "SELECT key, complete FROM calendar WHERE key IN (1, 3, 4, 5, 6) "
                        "ORDER BY key"),
             (QStringList{"1|Y", "3|1", "4|N", "5|NULL", "6|Y"}));
    // The vaccination keeps its columns; its next date is marked done apart.
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT * FROM vaccination ORDER BY id"),
             vaccinationsBefore);
    // The mark holds the vaccination's id together with the next date it had. That pair is what
    // lets a changed date become due again further down.
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT * FROM vaccination_done"),
             QStringList{"3|2026-03-08"});
    QStringList subjects;
    for (const DueItem& item : form->items())
        subjects.append(item.subject);
    QVERIFY(!subjects.contains("Worm count") && !subjects.contains("Hay"));
    QVERIFY(!subjects.contains("Vaccination: Tetanus"));
    QVERIFY(subjects.contains("Clip Moss") && subjects.contains("Lesson"));
    QCOMPARE(describe(form->items()).first(), QStringLiteral("Overdue|Clip Moss|"));

    // It stays done on later days; a new next date is due again.
    const auto tetanus = [this](const QDate& day) {
        return describe(DueList::load(DModule->ZConnectSqlLite, day, 7))
            .filter(QStringLiteral("Tetanus"));
    };
    QVERIFY(tetanus(Today.addDays(30)).isEmpty());
    // The stored mark is for 8 March, so with 9 March as the next date it no longer applies, and
    // the vaccination is overdue by one day on 10 March.
    execSql(m_app->home->dataFile(), "UPDATE vaccination SET next_due='2026-03-09' WHERE id=3");
    QCOMPARE(tetanus(Today), QStringList{"Overdue|Vaccination: Tetanus|Star"});
}

// The SQL in "before" is run after Register and before the program opens the file. "indexed" tells
// whether the open is expected to leave the file with its indexes.
void TestDueExport::dueItemsAreFoundThroughIndexes_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("indexed");
    // A file that records no step is brought up to date at the open; one
    // that records the last step is read as it is, without the indexes.
    // clang-format off
    QTest::newRow("indexes missing") << QStringLiteral("PRAGMA user_version=0; DROP INDEX calendar_open_day; DROP INDEX vaccination_newest; DROP INDEX vaccination_next_due") << true;
    // An index of the right name over other columns: finding the name is not enough, the index has
    // to be made anew as the program defines it.
    QTest::newRow("index made differently") << QStringLiteral("PRAGMA user_version=0; DROP INDEX calendar_open_day; CREATE INDEX calendar_open_day ON calendar (due_date)") << true;
    QTest::newRow("indexes missing at the last step") << QStringLiteral("DROP INDEX calendar_open_day; DROP INDEX vaccination_newest; DROP INDEX vaccination_next_due") << false;
    // clang-format on
}

void TestDueExport::dueItemsAreFoundThroughIndexes() {
    // On years of entries the list and the toolbar's count read only the open
    // entries and each horse's newest vaccinations, not every row.
    QFETCH(QString, before);
    QFETCH(bool, indexed);
    // The app from init() has already opened its file, so the missing indexes need a new app whose
    // file is prepared before the open. The reset comes first so that two apps do not exist
    // together.
    m_app.reset();
    m_app = std::make_unique<RunningApp>(false, QLatin1String(Register) + before);
    Connection* connection = DModule->ZConnectSqlLite;
    const QDate last = Today.addDays(DueList::DefaultDays);
    // Checked for the row without indexes too: they make the search fast but must not change its
    // result.
    QCOMPARE(DueList::count(connection, Today, DueList::DefaultDays), 8);
    QCOMPARE(DueList::load(connection, Today, DueList::DefaultDays).size(), 8);
    if (!indexed)
        return;
    QStringList fullScans;
    // SQLite describes how it would run the query without running it. The statement wraps the very
    // SQL that picks the due items, so a change to keysSql() is measured here as well.
    const Connection::Rows plan =
        connection->select(QStringLiteral("EXPLAIN QUERY PLAN SELECT count(*) FROM (%1)")
                               .arg(DueList::keysSql(connection, last)));
    for (qsizetype row = 0; row < plan.values.size(); ++row) {
        // The fourth column of a query plan holds the text of the step; the three before it are
        // numbers.
        const QString step = plan.values.value(row, 3).toString();
        // The pattern is anchored at the end, so a bare "SCAN c" is caught while a scan that goes
        // on with "USING INDEX" is let through. The short names are aliases inside keysSql(), so
        // an alias renamed there has to be renamed here, or its full scans go unnoticed.
        if (QRegularExpression(QStringLiteral("^SCAN (c|v|w|calendar|vaccination)$"))
                .match(step)
                .hasMatch())
            fullScans.append(step);
    }
    QCOMPARE(fullScans, QStringList());
}

// Both rows are the newest herpes vaccination of their horse, so nothing but the comparison of the
// next date with the vaccination's own day can keep them out.
void TestDueExport::presetNextDateIsNoNextDate() {
    // "Next:" left at its preset, the vaccination's own day, and a next date
    // before the day: neither is a next date, on the day or any day after.
    execSql(m_app->home->dataFile(),
            "INSERT INTO vaccination_type (id, name) VALUES (3, 'Herpes');"
            "INSERT INTO vaccination (id, horse_id, user_id, date, next_due, type_id) VALUES "
            "(6, 2, 1, '2026-03-10', '2026-03-10', 3), (7, 1, 1, '2026-03-09', '2026-03-01', 3);");
    // The later days matter because a date that is merely hidden today would turn up as overdue
    // tomorrow. 400 days on shows that it does not come back after a year either.
    for (const QDate& day : {Today, Today.addDays(1), Today.addDays(400)}) {
        const QStringList herpes =
            describe(DueList::load(DModule->ZConnectSqlLite, day, 7)).filter("Herpes");
        QVERIFY2(herpes.isEmpty(), qPrintable(herpes.join(u',')));
    }
    // A vaccination with no readable day of its own keeps its next date.
    execSql(m_app->home->dataFile(), "UPDATE vaccination SET date='' WHERE id=6");
    // With the own day blank there is nothing to compare the next date with, so 10 March counts
    // and Moss is due today.
    QCOMPARE(describe(DueList::load(DModule->ZConnectSqlLite, Today, 7)).filter("Herpes"),
             QStringList{"Today|Vaccination: Herpes|Moss"});
}

// Gives what the entry links to, the horse written in the entry itself, where 0 stands for none,
// and the horse name the list should show. The loop adds one row for each table but tack.
void TestDueExport::linkedEntryShowsItsRecordsHorse_data() {
    QTest::addColumn<int>("linkType");
    QTest::addColumn<int>("linkId");
    QTest::addColumn<int>("ownHorse");
    QTest::addColumn<QString>("horse");
    for (const CareTable& care : CareTables) {
        // Page 10 is tack. It gets a row of its own below, where a link to it is expected to show
        // no horse.
        if (care.page != 10)
            QTest::newRow(care.table)
                << care.page << 8 << 0 << QStringLiteral("%1 horse").arg(care.table);
    }
    // clang-format off
    QTest::newRow("record before the entry's own horse") << 2 << 8 << 1 << "worming horse";
    // Id 9 is in none of the care tables, so this link leads nowhere. The list then falls back on
    // the entry's own horse, and shows none when the entry has none either.
    QTest::newRow("record deleted") << 1 << 9 << 0 << "";
    QTest::newRow("record deleted, own horse") << 1 << 9 << 1 << "Star";
    // Worming record 10 exists, but its horse 999 does not, so there is no name to show.
    QTest::newRow("record of a deleted horse") << 2 << 10 << 0 << "";
    QTest::newRow("tack makes no links") << 10 << 8 << 0 << "";
    QTest::newRow("no link, own horse") << 0 << 8 << 1 << "Star";
    // clang-format on
}

void TestDueExport::linkedEntryShowsItsRecordsHorse() {
    QFETCH(int, linkType);
    QFETCH(int, linkId);
    QFETCH(int, ownHorse);
    QFETCH(QString, horse);
    // Record 8 of every care table belongs to a horse of its own, so that a
    // link read from the wrong table shows the wrong horse.
    QString sql;
    // Makes horse 100 plus the page number, named after its table, and gives it record 8 there:
    // farrier gets horse 101, "farrier horse". The second %1 takes the same number as the first,
    // which ties the record to its horse.
    for (const CareTable& care : CareTables)
        sql += QStringLiteral("INSERT INTO horse_info (id_horse, stable_name) VALUES (%1, '%2 "
                              "horse'); INSERT INTO %2 (id, horse_id) VALUES (8, %1);")
                   .arg(100 + care.page)
                   .arg(QLatin1String(care.table));
    sql += QStringLiteral("INSERT INTO worming (id, horse_id) VALUES (10, 999);"
                          "INSERT INTO calendar (key, subject, due_date, link_type, link_id, "
                          "horse_id) VALUES (50, 'Linked', '2026-03-10', %1, %2, %3);")
               .arg(linkType)
               .arg(linkId)
               .arg(ownHorse ? QString::number(ownHorse) : QStringLiteral("NULL"));
    execSql(m_app->home->dataFile(), sql);
    // The entry is due today, so zero days ahead are enough to list it.
    QCOMPARE(describe(DueList::load(DModule->ZConnectSqlLite, Today, 0)).filter("Linked"),
             QStringList{"Today|Linked|" + horse});
}

// A double click means two things by the kind of row: a calendar entry opens its edit dialog,
// while a vaccination leads the main window to its horse, its page and its record.
void TestDueExport::doubleClickOpensEntryOrVaccination() {
    TDueForm* form = TDueForm::Open(m_app->form.get());
    form->show();
    // The clicks go to positions inside the view, so the window must be on screen and laid out
    // before visualRect() gives usable places.
    QVERIFY(QTest::qWaitForWindowExposed(form));
    auto* view = namedChild<QTreeView>(form, "ViewDue");
    // Has to be set before the double click, since the dialog is modal and the click does not
    // return until it has closed. The script renames the entry and saves.
    m_app->dialogs->modalScripts = {[](QDialog* dialog) {
        namedChild<QLineEdit>(dialog, "e_subject")->setText(QStringLiteral("Lesson moved"));
        QTest::mouseClick(namedChild<QPushButton>(dialog, "btn_save"), Qt::LeftButton);
    }};
    const QPoint lesson = view->visualRect(rowOf(form, QStringLiteral("Lesson"))).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, lesson);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, lesson);
    QCOMPARE(m_app->dialogs->texts("modal"), QStringList{"Calendar"});
    // Finding the new subject shows that the list was read again after the dialog saved. It also
    // means positions must be worked out anew for the next click.
    QVERIFY(rowOf(form, QStringLiteral("Lesson moved")).isValid());

    // Star is the current horse, so the jump to Moss below is a real change of horse and not a
    // state that was already there.
    QCOMPARE(DModule->GetHorseId(), 1);
    const QPoint moss =
        view->visualRect(rowOf(form, QStringLiteral("Vaccination: Influenza"))).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, moss);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, moss);
    QCOMPARE(DModule->GetHorseId(), 2);
    QCOMPARE(namedChild<QTabWidget>(m_app->form.get(), "AdvTabWindow")->currentIndex(), 3);
    // Not just the page but the very row is found: vaccination 4 is the one behind Moss's
    // influenza item.
    QCOMPARE(DModule->ZQueryVacc->intValue(QStringLiteral("id")), 4);
}

// Each case is run with the setting absent, on and off. Absent must behave like on, and off keeps
// the window shut whatever is due.
void TestDueExport::startupRule_data() {
    QTest::addColumn<QString>("keep");
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<bool>("opens");
    // keep: the calendar entries left; vaccinations are removed but for one case.
    const struct {
        const char* name;
        const char* keep;
        bool attention;
    } cases[] = {{"overdue", "4", true},
                 {"today", "5", true},
                 {"only later", "7,9", false},
                 {"done and undated", "2,3,10", false},
                 {"overdue vaccination", "vaccination", true}};
    for (const auto& c : cases) {
        // clang-format off
        QTest::newRow(qPrintable(QStringLiteral("%1, setting absent").arg(c.name)))
            << c.keep << QVariant() << c.attention;
        QTest::newRow(qPrintable(QStringLiteral("%1, on").arg(c.name)))
            << c.keep << QVariant(1) << c.attention;
        QTest::newRow(qPrintable(QStringLiteral("%1, off").arg(c.name)))
            << c.keep << QVariant(0) << false;
        // clang-format on
    }
}

// ShowAtStartup() returns null when the window stays shut, which is what the test compares with
// "opens".
void TestDueExport::startupRule() {
    QFETCH(QString, keep);
    QFETCH(QVariant, setting);
    QFETCH(bool, opens);
    const QString file = m_app->home->dataFile();
    // With the calendar emptied, the overdue tetanus vaccination is what opens the window. In the
    // other cases the vaccinations are removed so that it cannot.
    if (keep == QLatin1String("vaccination"))
        execSql(file, QStringLiteral("DELETE FROM calendar"));
    else
        execSql(file, QStringLiteral("DELETE FROM vaccination; DELETE FROM calendar WHERE key "
                                     "NOT IN (%1)")
                          .arg(keep));
    // An invalid QVariant stands for "setting absent": nothing is written, which is different from
    // writing 0.
    if (setting.isValid())
        m_app->home->writeSetting(QStringLiteral("due_startup"), setting);
    TDueForm* form = TDueForm::ShowAtStartup(m_app->form.get());
    QCOMPARE(form != nullptr, opens);
    if (form) {
        QVERIFY(form->isVisible());
        QVERIFY(namedChild<QCheckBox>(form, "cb_startup")->isChecked());
    }
}

void TestDueExport::programStartOpensDueWindow_data() {
    QTest::addColumn<DueListAtStart>("due");
    QTest::addColumn<bool>("opens");
    // clang-format off
    QTest::newRow("offered") << DueListAtStart::Offer << true;
    QTest::newRow("skipped") << DueListAtStart::Skip << false;
    // clang-format on
}

// The whole start-up order, as the program runs it: the register has items
// that need attention and the setting is at its default.
void TestDueExport::programStartOpensDueWindow() {
    QFETCH(DueListAtStart, due);
    QFETCH(bool, opens);
    // The app of init() was not started with this row's choice, so it is replaced by one that is.
    // DueListAtStart goes in through the constructor because the window opens during the start
    // itself.
    m_app.reset();
    m_app = std::make_unique<RunningApp>(false, QLatin1String(Register), due);
    const QList<TDueForm*> forms = m_app->form->findChildren<TDueForm*>();
    QCOMPARE(forms.size(), opens ? 1 : 0);
    if (opens)
        QVERIFY(forms.first()->isVisible());
}

// Follows the setting through three states: switched off with the check box, switched on from
// outside, and filled with a word that is no boolean.
void TestDueExport::startupCheckBoxWritesSetting() {
    TDueForm* form = TDueForm::ShowAtStartup(m_app->form.get());
    QVERIFY(form);
    auto* check = namedChild<QCheckBox>(form, "cb_startup");
    QVERIFY(check->isChecked());
    QTest::mouseClick(check, Qt::LeftButton);
    // Opened after the click, so it reads the file as the click left it. The 0 must be on disk by
    // now and not wait for the window to close.
    QSettings settings(settingsFile(), QSettings::IniFormat);
    QCOMPARE(settings.value("Software/HoofmarkPro/due_startup").toInt(), 0);
    form->close();
    // An object marked for later deletion goes when its DeferredDelete event is handled, and no
    // event loop runs here to do that. Sending the events by hand clears away the closed window
    // before the next start is tried.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!TDueForm::ShowAtStartup(m_app->form.get()));

    m_app->home->writeSetting(QStringLiteral("due_startup"), 1);
    form = TDueForm::ShowAtStartup(m_app->form.get());
    QVERIFY(form && namedChild<QCheckBox>(form, "cb_startup")->isChecked());
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A value that is no boolean is reported once, and start-up goes on with
    // the default: the window shows.
    m_app->home->writeSetting(QStringLiteral("due_startup"), QStringLiteral("often"));
    // Announces the error before it happens, so that the message counts as expected. The check
    // below then makes sure it was shown once.
    m_app->dialogs->expectError(QStringLiteral("Invalid data type for 'due_startup'"));
    form = TDueForm::ShowAtStartup(m_app->form.get());
    QVERIFY(form && namedChild<QCheckBox>(form, "cb_startup")->isChecked());
    QCOMPARE(m_app->dialogs->texts("error").size(), 1);
    QVERIFY(m_app->dialogs->texts("error").first().startsWith(
        QStringLiteral("Invalid data type for 'due_startup' in the settings file ")));
}

// The toolbar button and the menu entry lead to the same window: the second one used must bring up
// the window already open and not make another.
void TestDueExport::toolbarCountsDueItemsAndMenuOpensOneWindow() {
    auto* due = namedChild<QPushButton>(m_app->form.get(), "btn_due");
    QCOMPARE(due->text(), QStringLiteral("Due (8)"));
    QTest::mouseClick(due, Qt::LeftButton);
    namedChild<QAction>(m_app->form.get(), "DueAndOverdue1")->trigger();
    const QList<TDueForm*> forms = m_app->form->findChildren<TDueForm*>();
    QCOMPARE(forms.size(), 1);

    auto* view = namedChild<QTreeView>(forms.first(), "ViewDue");
    // Making the row current also selects it, which is what enables the Done button. One item less
    // turns 8 into 7.
    view->setCurrentIndex(rowOf(forms.first(), QStringLiteral("Worm count")));
    QTest::mouseClick(namedChild<QPushButton>(forms.first(), "btn_done"), Qt::LeftButton);
    QCOMPARE(due->text(), QStringLiteral("Due (7)"));
    execSql(m_app->home->dataFile(),
            QStringLiteral("DELETE FROM calendar; DELETE FROM vaccination"));
    m_app->form->RefreshDueCount();
    // With nothing due the button shows its bare name, not a zero in brackets.
    QCOMPARE(due->text(), QStringLiteral("Due"));
}

// Both rows type 12 March 2026. US English puts the month first, so a date read in the wrong order
// would be stored as 3 December and fail the check.
void TestDueExport::toolbarCountFollowsEverySave_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    // clang-format off
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "12.03.2026";
    QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates) << "03/12/2026";
    // clang-format on
}

void TestDueExport::toolbarCountFollowsEverySave() {
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    // Typing reads the locale the window was made in.
    m_app.reset();
    // The order is the point here: the old app goes, the locale changes, and then the windows are
    // made under it. cleanup() sets the locale back.
    QLocale::setDefault(locale);
    m_app = std::make_unique<RunningApp>(false, QLatin1String(Register));
    TMainForm* form = m_app->form.get();
    auto* due = namedChild<QPushButton>(form, "btn_due");
    QTRY_COMPARE(due->text(), QStringLiteral("Due (8)"));
    // Star's newest influenza vaccination, next due in a year, now due in two days.
    namedChild<QTabWidget>(form, "AdvTabWindow")->setCurrentIndex(3);
    // Picks the row to edit, as the date field shows the current record. Without it the typing
    // would go to whichever vaccination happened to be current.
    QVERIFY(m_app->module->ZQueryVacc->locate(QStringLiteral("id"), 2));
    auto* next = namedChild<QLineEdit>(form, "dt_vaccination_next_due");
    next->setFocus();
    next->selectAll();
    QTest::keyClicks(next, typed);
    QTest::mouseClick(namedChild<QPushButton>(form, "btn_save_vacc"), Qt::LeftButton);
    // Whatever the locale, the date is stored as year-month-day. This also tells a wrongly read
    // date apart from a count that was not refreshed.
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT next_due FROM vaccination WHERE id=2"),
             QStringList{"2026-03-12"});
    // No window closed or was activated: the save alone brings the count up to date.
    QTRY_COMPARE(due->text(), QStringLiteral("Due (9)"));
    QVERIFY(m_app->dialogs->shown.isEmpty());
}

// Follows the number of days from the box to the toolbar, to the settings file and into the next
// window.
void TestDueExport::daysAheadAreRemembered() {
    auto* due = namedChild<QPushButton>(m_app->form.get(), "btn_due");
    TDueForm* form = TDueForm::Open(m_app->form.get());
    auto* days = namedChild<QSpinBox>(form, "se_days");
    QCOMPARE(days->value(), 7);
    days->setFocus();
    days->selectAll();
    QTest::keyClicks(days, QStringLiteral("14"));
    QCOMPARE(days->value(), 14);
    // The toolbar counts what the window lists.
    QCOMPARE(due->text(), QStringLiteral("Due (9)"));
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A new window, made after the first was really deleted, so the 14 can only come from what was
    // remembered.
    form = TDueForm::Open(m_app->form.get());
    QCOMPARE(namedChild<QSpinBox>(form, "se_days")->value(), 14);
    QSettings settings(settingsFile(), QSettings::IniFormat);
    QCOMPARE(settings.value("Software/HoofmarkPro/due_days").toInt(), 14);
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A hand edit beyond what the window offers is kept within it.
    m_app->home->writeSetting(QStringLiteral("due_days"), 5000);
    form = TDueForm::Open(m_app->form.get());
    QCOMPARE(namedChild<QSpinBox>(form, "se_days")->value(), DueList::MaxDays);
    // A number out of range is corrected in silence, unlike the word in
    // startupCheckBoxWritesSetting(), which brings up an error.
    QVERIFY(m_app->dialogs->shown.isEmpty());
}

void TestDueExport::timesShowHoursAndMinutes_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("morning");
    QTest::addColumn<QString>("afternoon");
    // clang-format off
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "09:00" << "16:00";
    QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates) << "9:00 AM" << "4:00 PM";
    // clang-format on
}

void TestDueExport::timesShowHoursAndMinutes() {
    QFETCH(QLocale, locale);
    QFETCH(QString, morning);
    QFETCH(QString, afternoon);
    // Set before either window opens, so both write their times by it. The main window was made
    // earlier, in init(), and is not looked at here.
    QLocale::setDefault(locale);
    // Finds a row by its subject and returns its time. A missing row gives a text that names it,
    // so the comparison fails with a reason and is not mistaken for an entry without a time.
    const auto timeOf = [](const QAbstractItemModel* model, const QModelIndex& parent,
                           int subjectColumn, int timeColumn, const QString& subject) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            if (model->index(row, subjectColumn, parent).data().toString() == subject)
                return model->index(row, timeColumn, parent).data().toString();
        }
        return QStringLiteral("no row %1").arg(subject);
    };
    TDueForm* due = TDueForm::Open(m_app->form.get());
    const QModelIndex worm = rowOf(due, QStringLiteral("Worm count"));
    const QModelIndex lesson = rowOf(due, QStringLiteral("Lesson"));
    QCOMPARE(worm.siblingAtColumn(1).data().toString(), morning);
    QCOMPARE(lesson.siblingAtColumn(1).data().toString(), afternoon);

    auto* calendar = new TCalendarForm(m_app->form.get());
    const QAbstractItemModel* entries = namedChild<QTreeView>(calendar, "ViewCalendar")->model();
    // The calendar has its columns in another order than the due list: time in column 2 and
    // subject in column 3.
    QCOMPARE(timeOf(entries, {}, 3, 2, QStringLiteral("Worm count")), morning);
    QCOMPARE(timeOf(entries, {}, 3, 2, QStringLiteral("Lesson")), afternoon);
    // Entries without a time show none.
    QCOMPARE(timeOf(entries, {}, 3, 2, QStringLiteral("Clip Moss")), QString());
    delete calendar;
}

// Exports through the menu and reads the files back with parseCsv(). The two changed rows hold
// what is hard to write: quotes, commas, a line break inside a cell, and a number stored as text.
void TestDueExport::csvExportOfAllTablesReadsBack() {
    execSql(m_app->home->dataFile(),
            QStringLiteral("UPDATE calendar SET notes='Bring: hay, \"good\" oats\r\nand water' "
                           "WHERE key=1;"
                           "INSERT INTO farrier (horse_id, farrier_name, date, total) VALUES "
                           "(1, 'Tom, \"the\" farrier', '2026-03-01 00:00:00', '95.50')"));
    QTemporaryDir folder;
    // The folder the export will be given when it asks for one. It has to be set before the action
    // is triggered.
    m_app->dialogs->folders = {folder.path()};
    namedChild<QAction>(m_app->form.get(), "ExportCsv1")->trigger();

    const QStringList tables = selectRows(
        m_app->home->dataFile(),
        "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'");
    // The register's tables, the two the documents add and the vaccinations
    // marked done.
    QCOMPARE(tables.size(), 23);
    for (const QString& table : tables)
        QVERIFY2(QFile::exists(folder.filePath(table + ".csv")), qPrintable(table));
    QCOMPARE(m_app->dialogs->texts("box"),
             QStringList{QStringLiteral("23 tables were written to %1.")
                             .arg(QDir::toNativeSeparators(folder.path()))});

    const QList<QStringList> calendar = parseCsv(readFile(folder.filePath("calendar.csv")));
    QCOMPARE(calendar.first().mid(0, 5),
             (QStringList{"key", "subject", "notes", "create_date", "due_date"}));
    // The header and the ten entries of the register. Done entries and the one whose day is no
    // date are exported too, since this is a copy of the table and not a due list.
    QCOMPARE(calendar.size(), 11);
    QCOMPARE(calendar.at(1).at(2), QStringLiteral("Bring: hay, \"good\" oats\r\nand water"));
    QCOMPARE(calendar.at(1).at(4), QStringLiteral("2026-03-01"));

    const QList<QStringList> farrier = parseCsv(readFile(folder.filePath("farrier.csv")));
    QCOMPARE(farrier.size(), 2);
    const QStringList header = farrier.first();
    QCOMPARE(farrier.at(1).at(header.indexOf("farrier_name")),
             QStringLiteral("Tom, \"the\" farrier"));
    // The text comes back as it was stored, with its closing zero. Had it been turned into a
    // number on the way, it would read 95.5.
    QCOMPARE(farrier.at(1).at(header.indexOf("total")), QStringLiteral("95.50"));
    QCOMPARE(farrier.at(1).at(header.indexOf("date")), QStringLiteral("2026-03-01 00:00:00"));
    // The column was left out of the insert, so it holds NULL, which is written as an empty cell.
    QCOMPARE(farrier.at(1).at(header.indexOf("lost_shoe")), QString());
    // The picture stays out of the spreadsheet.
    const QStringList horses = parseCsv(readFile(folder.filePath("horse_info.csv"))).first();
    QVERIFY(horses.contains("stable_name") && !horses.contains("image"));
}

void TestDueExport::csvExportAsksBeforeReplacing() {
    QTemporaryDir folder;
    QFile mine(folder.filePath("notes.csv"));
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.write("my own notes");
    mine.close();

    // Two exports follow, so there are two folders and two answers. Answer 2 declines and answer 1
    // agrees, as the checks after each trigger show.
    m_app->dialogs->folders = {folder.path(), folder.path()};
    m_app->dialogs->answers = {2, 1};
    QAction* exportAll = namedChild<QAction>(m_app->form.get(), "ExportCsv1");
    exportAll->trigger();
    QCOMPARE(m_app->dialogs->texts("message").size(), 1);
    QVERIFY(m_app->dialogs->texts("message").first().contains("notes.csv"));
    QCOMPARE(readFile(folder.filePath("notes.csv")), QByteArray("my own notes"));
    // Declining stops the whole export, not just the file in question. So the question has to come
    // before the first file is written.
    QVERIFY(!QFile::exists(folder.filePath("calendar.csv")));

    exportAll->trigger();
    // The old notes are gone and the first header cell of the table stands in their place.
    QCOMPARE(parseCsv(readFile(folder.filePath("notes.csv"))).first().first(),
             QStringLiteral("idnotes"));
}

// A cell that begins with a character a spreadsheet may read as the start of a formula gets an
// apostrophe in front. Plain numbers with a sign are the exception, so that costs can still be
// added up.
void TestDueExport::csvCellsNeverRunAsFormulas_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("written");
    // clang-format off
    QTest::newRow("plain name") << QVariant("Bramble") << "Bramble";
    QTest::newRow("formula") << QVariant("=1+1") << "'=1+1";
    QTest::newRow("link") << QVariant("=HYPERLINK(\"http://x\"&A1,\"click\")")
                          << "'=HYPERLINK(\"http://x\"&A1,\"click\")";
    // Starts with a plus like "+12" below, but the blanks keep it from being a number, so it gets
    // the apostrophe.
    QTest::newRow("plus") << QVariant("+44 1234 567") << "'+44 1234 567";
    QTest::newRow("minus") << QVariant("-2+3") << "'-2+3";
    QTest::newRow("at") << QVariant("@SUM(A1)") << "'@SUM(A1)";
    QTest::newRow("tab") << QVariant("\t=1") << "'\t=1";
    QTest::newRow("carriage return") << QVariant("\r=1") << "'\r=1";
    // The whole text is a number, so it stays as it is. "-2+3" starts the same way but is a sum
    // and is marked.
    QTest::newRow("negative cost as text") << QVariant("-5.00") << "-5.00";
    QTest::newRow("signed whole number") << QVariant("+12") << "+12";
    QTest::newRow("negative real") << QVariant(-5.5) << "-5.5";
    QTest::newRow("equals inside") << QVariant("a=b") << "a=b";
    // The length 4 is given because the text would otherwise end at its NUL character, and the c
    // after it would never reach the function under test.
    QTest::newRow("NUL left out") << QVariant(QString::fromUtf16(u"ab\u0000c", 4)) << "abc";
    QTest::newRow("null") << QVariant() << QString();
    // clang-format on
}

void TestDueExport::csvCellsNeverRunAsFormulas() {
    QFETCH(QVariant, stored);
    QFETCH(QString, written);
    QCOMPARE(Csv::valueText(stored), written);
}

void TestDueExport::csvHeaderCellsNeverRunAsFormulas() {
    // A data file from elsewhere whose tables have a column named like a formula.
    const QString formula = QStringLiteral("=HYPERLINK(\"http://x\",\"hdr\")");
    // A quote inside a quoted SQL name is written twice. The column itself is still called by the
    // plain formula, which is what the header checks look for.
    const QString column = QString(formula).replace(u'"', QStringLiteral("\"\""));
    execSql(m_app->home->dataFile(),
            QStringLiteral("ALTER TABLE notes ADD COLUMN \"%1\" TEXT;"
                           "ALTER TABLE vaccination ADD COLUMN \"%1\" TEXT")
                .arg(column));
    QTemporaryDir folder;
    m_app->dialogs->folders = {folder.path()};
    namedChild<QAction>(m_app->form.get(), "ExportCsv1")->trigger();
    // Wants the header marked with an apostrophe and the bare form absent, so a file holding both
    // would fail too.
    const auto protectedHeader = [&](const QString& file) {
        const QStringList header = parseCsv(readFile(file)).first();
        return header.contains(u'\'' + formula) && !header.contains(formula);
    };
    QVERIFY(protectedHeader(folder.filePath("notes.csv")));

    // The rows of a page, read anew with the column.
    DModule->OpenHorseRecords(DModule->GetHorseId());
    const QString path = folder.filePath("vaccinations");
    // The name is given without an ending. The file is looked for with .csv, which the export has
    // to add.
    m_app->dialogs->files = {path};
    namedChild<QAction>(namedChild(m_app->form.get(), "AdvTabVaccinations"), "ExportRows1")
        ->trigger();
    QVERIFY(protectedHeader(path + ".csv"));
}

// Table names come from the data file and file names are made from them. One table here climbs out
// of the folder and back down into "outside", the other names a full path there. The insert into
// notes gives an ordinary table a cell to check.
void TestDueExport::csvExportStaysInTheChosenFolder() {
    QTemporaryDir outside;
    // Climbing above the root stays at the root, so eight steps up are enough from any folder up
    // to eight levels deep. The path of "outside" begins with its own slash and joins on directly.
    const QString escaping =
        QStringLiteral("../../../../../../../..") + outside.path() + QStringLiteral("/escaped");
    const QString absolute = outside.path() + QStringLiteral("/absolute");
    execSql(m_app->home->dataFile(),
            QStringLiteral("CREATE TABLE \"%1\" (a TEXT); CREATE TABLE \"%2\" (a TEXT);"
                           "INSERT INTO notes (subject) VALUES ('=1+1')")
                .arg(escaping, absolute));
    QTemporaryDir folder;
    m_app->dialogs->folders = {folder.path()};
    namedChild<QAction>(m_app->form.get(), "ExportCsv1")->trigger();

    // Nothing may land outside. The count of 23 below adds that the two tables are left out
    // altogether, not written under a changed name.
    QCOMPARE(QDir(outside.path()).entryList(QDir::Files), QStringList());
    const QStringList written = QDir(folder.path()).entryList(QDir::Files);
    // The register's tables, the documents' two and the vaccinations marked
    // done; none of the strangers.
    QCOMPARE(written.size(), 23);
    QVERIFY(written.contains("notes.csv"));
    QVERIFY(readFile(folder.filePath("notes.csv")).contains("'=1+1"));
    // A second guard apart from the choice of tables: dots and slashes each become an underscore,
    // so the two dots and the slash of "../x/y" give three in a row.
    QCOMPARE(Csv::fileName(QStringLiteral("../x/y")), QStringLiteral("___x_y.csv"));
    // No table has exactly this name; the one made above merely ends in it. So naming it here lets
    // nothing more in.
    QCOMPARE(Csv::tableNames(DModule->ZConnectSqlLite, {QStringLiteral("escaped")}).size(), 20);
}

// Exports the rows of one page, which are Star's vaccinations, and not the whole table.
void TestDueExport::gridExportWritesShownRows() {
    QTemporaryDir folder;
    const QString path = folder.filePath("star-vaccinations");
    m_app->dialogs->files = {path};
    // Typing not yet saved is part of what is exported.
    DModule->ZQueryVacc->setValue(QStringLiteral("vet_name"), QStringLiteral("Dr New, MRCVS"));
    QWidget* page = namedChild(m_app->form.get(), "AdvTabVaccinations");
    namedChild<QAction>(page, "ExportRows1")->trigger();

    const QList<QStringList> rows = parseCsv(readFile(path + ".csv"));
    // The header and Star's three vaccinations. The superseded one is among them, since the page
    // shows a history, while Moss's is not.
    QCOMPARE(rows.size(), 4);
    const QStringList header = rows.first();
    QStringList ids;
    QStringList names;
    for (const QStringList& row : rows.mid(1)) {
        ids.append(row.at(header.indexOf("id")));
        names.append(row.at(header.indexOf("vcc_name")));
    }
    // The rows stand in the order of the day they were given: 2024, 2025, 2026.
    QCOMPARE(ids, (QStringList{"3", "1", "2"}));
    QCOMPARE(names, (QStringList{"Tetanus", "Influenza", "Influenza"}));
    QCOMPARE(rows.at(1).at(header.indexOf("vet_name")), QStringLiteral("Dr New, MRCVS"));
    QCOMPARE(m_app->dialogs->texts("message"), QStringList());

    // The same name again: the existing file is replaced only when agreed.
    m_app->dialogs->files = {path};
    // Answer 2 declines, as in csvExportAsksBeforeReplacing().
    m_app->dialogs->answers = {2};
    namedChild<QAction>(page, "ExportRows1")->trigger();
    QCOMPARE(m_app->dialogs->texts("message").size(), 1);
}

// Writes three good entries and one without a date, then takes the file apart by the rules of
// iCalendar: line ends, folding, escapes, and whole-day dates.
void TestDueExport::icsExportFoldsAndEscapes() {
    // Made to need everything at once: letters that take two octets in UTF-8, a comma, a semicolon
    // and a backslash that must be escaped, and enough length to be folded.
    const QString longSubject =
        QStringLiteral("Vaccinations: Brämble, Dükes; Pëpper \\ and a long tail of text "
                       "that surely runs past seventy-five octets");
    execSql(m_app->home->dataFile(),
            QStringLiteral("DELETE FROM calendar;"
                           "INSERT INTO calendar (key, subject, due_date, time, contact, notes) "
                           "VALUES (21, '%1', '2026-03-10', '08:30:00', 'Dr Kay, MRCVS', "
                           "'Line one; two\r\nLine three'),"
                           "(22, 'Hay, straw', '2026-03-11', '', '', ''),"
                           "(23, 'Broken', 'no date', '', '', ''),"
                           "(24, 'Last' || char(0) || ' day' || char(27, 127), '9999-12-31', '', "
                           "'', '')")
                .arg(longSubject));
    TCalendarForm calendar;
    QTemporaryDir folder;
    const QString path = folder.filePath("yard");
    m_app->dialogs->files = {path, path};
    QTest::mouseClick(namedChild<QPushButton>(&calendar, "btn_export"), Qt::LeftButton);
    const QByteArray bytes = readFile(path + ".ics");
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(m_app->dialogs->texts("box"),
             QStringList{"3 of 4 entries were exported; 1 left out because their date cannot be "
                         "read."});

    // Physical lines: CR LF ended, at most 75 octets, continuation lines start with a blank.
    QVERIFY(bytes.endsWith("\r\n"));
    // The last CR LF is cut off first so that the split leaves no empty line at the end. The other
    // lines keep their CR, which the loop asks for.
    const QList<QByteArray> physical = bytes.chopped(2).split('\n');
    bool folded = false;
    for (const QByteArray& line : physical) {
        // Tells the last line by its address, which works because the loop refers to the elements
        // of the list and does not copy them.
        QVERIFY2(line.endsWith('\r') || &line == &physical.last(), line.constData());
        // The limit is counted in octets without the line break, so the CR is taken off before
        // measuring. Letters such as ä weigh two.
        QVERIFY2(line.chopped(line.endsWith('\r') ? 1 : 0).size() <= 75, line.constData());
        folded = folded || line.startsWith(' ');
    }
    QVERIFY(folded);
    QByteArray unfolded = bytes;
    // The blank after a line break belongs to the fold and not to the value, so it is removed
    // along with the break. Lines must be joined before they are split into names and values.
    unfolded.replace("\r\n ", "");
    // Folding never cuts a character in two.
    QCOMPARE(QString::fromUtf8(unfolded).toUtf8(), unfolded);

    // One map per event from property name to value. The name keeps its parameters, so a whole-day
    // start is found under "DTSTART;VALUE=DATE" and a timed one under "DTSTART".
    QList<QMap<QString, QString>> events;
    for (const QString& line : QString::fromUtf8(unfolded).split(QStringLiteral("\r\n"))) {
        if (line == QLatin1String("BEGIN:VEVENT"))
            events.append(QMap<QString, QString>());
        else if (!events.isEmpty() && !line.startsWith(QLatin1String("END:")))
            events.last().insert(line.section(u':', 0, 0), line.section(u':', 1));
    }
    QCOMPARE(events.size(), 3);
    // Made from the entry's key, which is what keeps it the same from one export to the next.
    QCOMPARE(events.at(0).value("UID"), QStringLiteral("calendar-21@hoofmark"));
    QCOMPARE(events.at(0).value("DTSTART"), QStringLiteral("20260310T083000"));
    QCOMPARE(unescapeIcs(events.at(0).value("SUMMARY")), longSubject);
    QVERIFY(
        events.at(0).value("SUMMARY").contains(QStringLiteral("Brämble\\, Dükes\\; Pëpper \\\\")));
    // The contact leads the notes on a line of its own, and the CR LF stored in the notes becomes
    // a single line break.
    QCOMPARE(unescapeIcs(events.at(0).value("DESCRIPTION")),
             QStringLiteral("Contact: Dr Kay, MRCVS\nLine one; two\nLine three"));
    // An entry without a time is a whole-day event. Its end is the day after, because iCalendar
    // does not count the end date as part of the event.
    QCOMPARE(events.at(1).value("DTSTART;VALUE=DATE"), QStringLiteral("20260311"));
    QCOMPARE(events.at(1).value("DTEND;VALUE=DATE"), QStringLiteral("20260312"));
    QCOMPARE(unescapeIcs(events.at(1).value("SUMMARY")), QStringLiteral("Hay, straw"));
    QVERIFY(!events.at(1).contains("DESCRIPTION"));
    // The last day a date can hold has no day after it to end on; control
    // characters are not allowed in a text value.
    QCOMPARE(events.at(2).value("DTSTART;VALUE=DATE"), QStringLiteral("99991231"));
    QVERIFY(!events.at(2).contains("DTEND;VALUE=DATE"));
    QCOMPARE(events.at(2).value("SUMMARY"), QStringLiteral("Last day"));

    // A second export of the same entries keeps their identifiers, after asking to replace.
    QTest::mouseClick(namedChild<QPushButton>(&calendar, "btn_export"), Qt::LeftButton);
    QCOMPARE(m_app->dialogs->texts("message").size(), 1);
    QByteArray again = readFile(path + ".ics");
    // DTSTAMP tells when the export was made and may differ between the two files, so it is taken
    // out of both before they are compared.
    auto withoutStamps = [](QByteArray b) {
        static const QRegularExpression stamp(QStringLiteral("DTSTAMP:[0-9TZ]+"));
        return QString::fromUtf8(b).remove(stamp);
    };
    QCOMPARE(withoutStamps(again), withoutStamps(bytes));
}

// One locale with a 24-hour clock and one with a 12-hour clock, so that the time goes through both
// ways of writing it.
void TestDueExport::icsTimesUnderLocales_data() {
    QTest::addColumn<QString>("locale");
    // clang-format off
    QTest::newRow("German") << QStringLiteral("de_DE");
    QTest::newRow("12-hour clock") << QStringLiteral("en_US");
    // clang-format on
}

void TestDueExport::icsTimesUnderLocales() {
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    // The time of day as the entry editor writes it under this locale.
    const QString stored = TEditCalendarForm::timeText(QTime(16, 5, 0));
    execSql(m_app->home->dataFile(),
            QStringLiteral("UPDATE calendar SET time='%1' WHERE key=5").arg(stored));
    // Reads the one entry by its key, past the calendar window.
    const QList<ICalendar::Entry> entries = ICalendar::readEntries(DModule->ZConnectSqlLite, {5});
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().time, QTime(16, 5, 0));
    // The line has no Z and no zone, so 16:05 means that time wherever the calendar is read. The
    // line breaks on both sides rule out anything before or after it.
    QVERIFY(ICalendar::document(entries, QDateTime::currentDateTimeUtc())
                .contains("\r\nDTSTART:20260310T160500\r\n"));
}

// Pairs a time text with a locale that would not write it so, as when the language of the computer
// was changed after the entry was made.
void TestDueExport::icsReadsTimesStoredUnderOtherLocales_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QTime>("time");
    // clang-format off
    QTest::newRow("en_GB 12-hour") << "en_GB"
                                   << "1:30:00 PM" << QTime(13, 30);
    QTest::newRow("en_GB no seconds") << "en_GB"
                                      << "1:30 PM" << QTime(13, 30);
    QTest::newRow("en_GB small pm") << "en_GB"
                                    << "01:30:00 pm" << QTime(13, 30);
    // Twelve is the odd hour of a 12-hour clock: 12 PM is noon and stays 12, while 12:05 AM in a
    // later row is five past midnight. Adding twelve to every PM time would break this one.
    QTest::newRow("en_GB noon") << "en_GB"
                                << "12:00:00 PM" << QTime(12, 0);
    QTest::newRow("de_DE 12-hour") << "de_DE"
                                   << "1:30:00 PM" << QTime(13, 30);
    QTest::newRow("de_DE midnight hour") << "de_DE"
                                         << "12:05 AM" << QTime(0, 5);
    QTest::newRow("en_US 24-hour") << "en_US"
                                   << "13:30:00" << QTime(13, 30);
    QTest::newRow("en_US no seconds") << "en_US"
                                      << "1:30 pm" << QTime(13, 30);
    // clang-format on
}

// Goes the whole way through the export button, unlike icsTimesUnderLocales(), so the times are
// read as they are for a user's file.
void TestDueExport::icsReadsTimesStoredUnderOtherLocales() {
    QFETCH(QString, locale);
    QFETCH(QString, stored);
    QFETCH(QTime, time);
    QLocale::setDefault(QLocale(locale));
    execSql(m_app->home->dataFile(),
            QStringLiteral("DELETE FROM calendar;"
                           "INSERT INTO calendar (key, subject, due_date, time, contact, notes) "
                           "VALUES (31, 'Farrier', '2026-03-10', '%1', '', '')")
                .arg(stored));
    TCalendarForm calendar;
    QTemporaryDir folder;
    const QString path = folder.filePath("yard");
    m_app->dialogs->files = {path};
    QTest::mouseClick(namedChild<QPushButton>(&calendar, "btn_export"), Qt::LeftButton);
    const QByteArray bytes = readFile(path + ".ics");
    // The time is put together from the expected value: 13:30 gives 133000. A time that could not
    // be read would leave this line out of the file, and the whole text is then shown.
    const QByteArray start = "\r\nDTSTART:20260310T" + time.toString("HHmmss").toLatin1() + "\r\n";
    QVERIFY2(bytes.contains(start), bytes.constData());
}

// Uses the program's own application class, so the tests run under the same application object as
// the program. It is made before the test object and outlives it. The result of qExec is zero when
// nothing failed, and becomes the exit code.
int main(int argc, char** argv) {
    HoofmarkApplication app(argc, argv);
    TestDueExport test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_due_export.moc"
