/*
 * Drives TDModule on a freshly installed register and checks that its care queries follow the
 * current horse. A change of horse reloads the care queries, and from the first event and first
 * feed plan the event classes and feed items are loaded in turn. Tests compare both the SQL text
 * and the rows, and look into the data file itself where a change must have been saved. Rows a
 * test writes straight to the file are seen only after the module queries again.
 */
#include "DModuleWin.h"
#include "HomeFixture.h"
#include "RecordSet.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QtTest>

// The current horse and the care queries that follow it, on the demo register
// with a few rows added where a case needs them.
class TestHorseRecords : public HomeFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void careQueriesFollowCurrentHorse();
    void eventClassesOfEarliestEvent();
    void horseWithoutEventsOrFeedPlansClosesSubQueries();
    void feedItemsOfFirstPlanInDatabaseOrder();
    void openEventRecordsFollowsCurrentEvent();
    void pendingCareEditIsPostedBeforeReload();
    void gotoHorse();
    void insertedHorseShowsNoRecordsAndKeyIsKnownAfterPost();
    void deletingLastHorseKeepsCareRows();
    void findCalendarLinkPutsLinkIdFirst();
    void writeLogAddsDatedLines();

private:
    // Made anew for each test in init() and released in cleanup() before the fixture is taken
    // down.
    std::unique_ptr<TDModule> m_module;
};

// Each extra row serves a case: the class of horse 9 under event 10 must be filtered out, and
// horse 4 has a farrier visit but neither events nor feed plans.
void TestHorseRecords::init() {
    // The fixture comes first, because m_home is used right after it.
    HomeFixture::init();
    m_home->install(true);
    // Horse 2 gets an older event added after the others: the date sort, not
    // the database's order, decides which event's classes are shown.
    execSql(m_home->dataFile(),
            QStringLiteral("INSERT INTO events (id, horse_id, date, event_name) VALUES (10, 2, "
                           "'2001-04-01', 'Old show');"
                           "INSERT INTO event_records (event_id, horse_id, class_name) VALUES (10, "
                           "2, 'Novice'), (10, 9, 'Other horse');"
                           "INSERT INTO horse_info (id_horse, stable_name) VALUES (4, 'Lonely');"
                           "INSERT INTO farrier (horse_id, farrier_name) VALUES (4, 'Tom');"));
    // The module is already connected once constructed, so the rows above have to be in the file
    // before this.
    m_module = std::make_unique<TDModule>();
    QVERIFY(m_module->IsConnected());
}

// The order of init() is reversed, so the module is gone before the fixture cleans up beneath it.
void TestHorseRecords::cleanup() {
    m_module.reset();
    HomeFixture::cleanup();
}

void TestHorseRecords::careQueriesFollowCurrentHorse() {
    QSignalSpy refreshed(m_module.get(), &TDModule::activePageRefreshRequested);
    // Rows count from 0, so this is the second horse.
    m_module->ZQueryHorses->setCurrentRow(1);
    // One move asks for one page refresh, not one for each care query that reloads.
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(m_module->GetHorseId(), 2);
    QCOMPARE(m_module->GetHorseIdText(), QStringLiteral("2"));
    QCOMPARE(m_module->GetHorseName(), QStringLiteral("Duke"));
    for (RecordSet* query : m_module->horseRecordQueries()) {
        QVERIFY2(query->isOpen(), qPrintable(query->objectName()));
        QVERIFY2(query->sql().contains(QStringLiteral("WHERE horse_id=2")),
                 qPrintable(query->sql()));
        // The rows are checked as well as the SQL text. A query without rows passes this loop.
        for (int row = 0; row < query->rowCount(); ++row)
            QCOMPARE(query->value(row, QStringLiteral("horse_id")).toInt(), 2);
    }
    QCOMPARE(m_module->ZQueryTraining->rowCount(), 2);
    // Sorted by date ascending in memory.
    QVERIFY(m_module->ZQueryTraining->value(0, QStringLiteral("date")).toString() <
            m_module->ZQueryTraining->value(1, QStringLiteral("date")).toString());
}

// Event 10 has a higher id than event 3 but the earliest date, so it comes first and its classes
// are the ones loaded.
void TestHorseRecords::eventClassesOfEarliestEvent() {
    m_module->GotoHorse(2);
    QCOMPARE(m_module->ZQueryEvents->text(QStringLiteral("event_name")),
             QStringLiteral("Old show"));
    QCOMPARE(m_module->ZQEventRecords->sql(),
             QStringLiteral("SELECT * FROM event_records WHERE horse_id=2 AND event_id=10"));
    // Event 10 has two class rows, but the one of horse 9 is excluded by the horse_id condition.
    QCOMPARE(m_module->ZQEventRecords->rowCount(), 1);
    QCOMPARE(m_module->ZQEventRecords->text(QStringLiteral("class_name")),
             QStringLiteral("Novice"));
}

void TestHorseRecords::horseWithoutEventsOrFeedPlansClosesSubQueries() {
    m_module->GotoHorse(4);
    QVERIFY(m_module->ZQueryEvents->isOpen() && m_module->ZQueryEvents->isEmpty());
    // Without an event or plan to ask for, the dependent queries are closed, so they cannot go on
    // showing rows of the horse before.
    QVERIFY(!m_module->ZQEventRecords->isOpen());
    QVERIFY(!m_module->ZQFeedItems->isOpen());
    QCOMPARE(m_module->ZQueryFarrier->rowCount(), 1);
    // With no events, OpenEventRecords leaves the classes as they are.
    m_module->OpenEventRecords();
    QVERIFY(!m_module->ZQEventRecords->isOpen());
}

// Unlike events, feed plans are not sorted by date: plan 20 is dated 1999, yet plan 3 stays first.
// Its two items are loaded and 'Straw' is not.
void TestHorseRecords::feedItemsOfFirstPlanInDatabaseOrder() {
    execSql(m_home->dataFile(),
            QStringLiteral(
                "INSERT INTO feed (id, horse_id, name, from_date) VALUES (20, 3, 'Older plan', "
                "'1999-01-01');"
                "INSERT INTO feed_item (feed_id, horse_id, feed_name) VALUES (20, 3, 'Straw');"));
    m_module->GotoHorse(3);
    QCOMPARE(m_module->ZQueryFeed->rowCount(), 2);
    QCOMPARE(m_module->ZQFeedItems->sql(),
             QStringLiteral("SELECT * FROM feed_item WHERE horse_id=3 AND feed_id=3"));
    QCOMPARE(m_module->ZQFeedItems->rowCount(), 2);
}

void TestHorseRecords::openEventRecordsFollowsCurrentEvent() {
    m_module->GotoHorse(2);
    // The last event by date is event 3. OpenEventRecords() reads the event under the cursor, so
    // it has to be called after the move.
    m_module->ZQueryEvents->last();
    m_module->OpenEventRecords();
    QCOMPARE(m_module->ZQEventRecords->sql(),
             QStringLiteral("SELECT * FROM event_records WHERE horse_id=2 AND event_id=3"));
    QCOMPARE(m_module->ZQEventRecords->rowCount(), 2);
}

// Neither edit is posted here. Changing the horse must save both the care row and the event class
// before their queries are replaced, or the typing would be lost.
void TestHorseRecords::pendingCareEditIsPostedBeforeReload() {
    m_module->ZQueryFarrier->setValue(QStringLiteral("notes"),
                                      QStringLiteral("typed before switching"));
    m_module->ZQEventRecords->setValue(QStringLiteral("position"), QStringLiteral("4th"));
    m_module->GotoHorse(2);
    // The file is read directly, so a value held only in the module's memory would not count.
    QCOMPARE(selectRows(m_home->dataFile(),
                        "SELECT count(*) FROM farrier WHERE notes='typed before switching'"),
             QStringList{"1"});
    QCOMPARE(
        selectRows(m_home->dataFile(), "SELECT count(*) FROM event_records WHERE position='4th'"),
        QStringList{"1"});
}

void TestHorseRecords::gotoHorse() {
    m_module->GotoHorse(3);
    QCOMPARE(m_module->GetHorseName(), QStringLiteral("Pepper"));
    // Going to the horse that is already current is no error and shows nothing.
    m_module->GotoHorse(3);
    QVERIFY(m_dialogs->shown.isEmpty());

    // An unknown id gives one message and leaves the current horse where it was.
    m_module->GotoHorse(99);
    QCOMPARE(m_dialogs->texts("message"), QStringList{"E51: Can't Find Horse ID!"});
    QCOMPARE(m_dialogs->shown.first().mode, 1);
    QCOMPARE(m_module->GetHorseId(), 3);
}

void TestHorseRecords::insertedHorseShowsNoRecordsAndKeyIsKnownAfterPost() {
    // The new row has no key until it is posted, so the care queries ask for horse 0 and come back
    // empty.
    m_module->ZQueryHorses->append();
    QCOMPARE(m_module->ZQueryFarrier->sql(),
             QStringLiteral("SELECT * FROM farrier WHERE horse_id=0"));
    QVERIFY(m_module->ZQueryFarrier->isEmpty());
    m_module->ZQueryHorses->setValue(QStringLiteral("stable_name"), QStringLiteral("Foal"));
    m_module->ZQueryHorses->post();
    // The highest id so far is 4, so the database gives the new horse 5.
    QCOMPARE(m_module->GetHorseId(), 5);
    // The care queries are opened again under the new key, as they were last opened for horse 0.
    m_module->OpenHorseRecords(m_module->GetHorseId());
    QCOMPARE(m_module->ZQueryFarrier->sql(),
             QStringLiteral("SELECT * FROM farrier WHERE horse_id=5"));
}

void TestHorseRecords::deletingLastHorseKeepsCareRows() {
    execSql(m_home->dataFile(), QStringLiteral("DELETE FROM horse_info WHERE id_horse <> 4"));
    // The rows were deleted behind the module's back, so the query is reopened to leave horse 4 as
    // the only one.
    m_module->ZQueryHorses->open();
    QCOMPARE(m_module->GetHorseId(), 4);
    m_module->ZQueryHorses->remove();
    // -1 stands for no current horse. The farrier query still holds its row from before the
    // removal.
    QCOMPARE(m_module->GetHorseId(), -1);
    QCOMPARE(m_module->ZQueryFarrier->rowCount(), 1);
    QCOMPARE(m_module->ZQueryFarrier->text(QStringLiteral("farrier_name")), QStringLiteral("Tom"));
}

// The arguments are type and then id, while the SQL names link_id first. The 'swapped' row has the
// two numbers exchanged and would be found if they were mixed up.
void TestHorseRecords::findCalendarLinkPutsLinkIdFirst() {
    execSql(m_home->dataFile(), QStringLiteral("INSERT INTO calendar (subject, link_id, link_type) "
                                               "VALUES ('wanted', 17, 1), ('swapped', 1, 17)"));
    QVERIFY(m_module->FindCalendarLink(1, 17));
    QCOMPARE(m_module->ZQueryCalendar->sql(),
             QStringLiteral("SELECT * FROM calendar WHERE link_id=17 AND link_type=1"));
    QCOMPARE(m_module->ZQueryCalendar->rowCount(), 1);
    QCOMPARE(m_module->ZQueryCalendar->text(QStringLiteral("subject")), QStringLiteral("wanted"));
    QVERIFY(!m_module->FindCalendarLink(1, 18));
    // Finding nothing returns false but leaves the calendar query open and usable.
    QVERIFY(m_module->ZQueryCalendar->isOpen());
}

void TestHorseRecords::writeLogAddsDatedLines() {
    // The log may already hold lines from starting up, so only those after this position are
    // compared.
    const int before = m_module->EventLog()->size();
    m_module->WriteLog(QStringLiteral("first"), false);
    m_module->WriteLog(QStringLiteral("second"), true);
    const QString prefix =
        QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) + QStringLiteral(": ");
    QCOMPARE(m_module->EventLog()->mid(before), (QStringList{prefix + "first", prefix + "second"}));
    // Only the line logged with true is also shown as a message, and without the date prefix.
    QCOMPARE(m_dialogs->texts("message"), QStringList{"second"});
}

QTEST_MAIN(TestHorseRecords)
#include "test_horse_records.moc"
