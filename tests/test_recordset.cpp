/*
 * Tests how a RecordSet reads, edits, sorts and filters rows, how a Connection runs statements,
 * and how a ChangeHub reports what was written. For each test init() creates a data file and opens
 * m_connection on it; farrierQuery() then gives an open set of horse 1's rows. Edits go through
 * the set or the connection, and selectRows reads the outcome from the file itself, so a set that
 * merely remembers a value does not pass. Changes by another program are played by execSql or a
 * second Connection. SqlTrace and Clock hold state beyond one test, so the tests using them set it
 * back at the end.
 */
#include "ChangeFeed.h"
#include "ChangeHub.h"
#include "Clock.h"
#include "Connection.h"
#include "DataError.h"
#include "Installer.h"
#include "RecordSet.h"
#include "SqlTrace.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <limits>
#include <optional>

// Each test works on a fresh data file with a few farrier rows of horse 1.
class TestRecordSet : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around each test function and each data row, so edits in
    // one row of test data do not reach the next.
    void init();
    void cleanup();

    void insertReadsAssignedKeyBack();
    void updateWritesOnlyChangedColumns();
    void movingPostsModifiedRow();
    void failedPostKeepsUnpostedRow();
    void removeMakesNeighbourCurrent();
    void cancelDropsInsertedRow();
    void filterKeepsOrMovesCurrentRow();
    void sortPutsEmptyNamesLastWhenDescending();
    void rowidIdentityForTableWithoutKey();
    void columnTypesAndWidthsFromDeclaredTypes();
    void lookupColumnFollowsKeyAndCutsToWidth();
    void traceFollowsSwitchAtOnce();
    void readOnlyReadsStatementAsWritten_data();
    void readOnlyReadsStatementAsWritten();
    void readOnlyTakesColumnTypesFromStatement();
    void readOnlyRefusesEveryChange();
    void editsOneRowWhereKeyNamesMany_data();
    void editsOneRowWhereKeyNamesMany();
    void triggersStoredInFileDoNotRun_data();
    void triggersStoredInFileDoNotRun();
    void writeOfRowChangedElsewhereIsRefused_data();
    void writeOfRowChangedElsewhereIsRefused();
    void insertedRowHoldsWhatFileStored();
    void selectKeepsEveryValueExactly();
    void resultsReadOneAfterAnotherKeepTheirOwnValues();
    void rowsReadOnFirstUseActAsRowsReadAtOpen_data();
    void rowsReadOnFirstUseActAsRowsReadAtOpen();
    void rowsReadOnFirstUseTellFailureOnceBackInEventLoop();
    void statementTellsWhatItDid();
    void hubTellsOnceWhatAnActionWrote();
    void hubFindsWhatAnotherProgramChanged();
    void hubTellsTheDayMovingOn();

private:
    std::unique_ptr<RecordSet> farrierQuery();

    // Created in init() and deleted in cleanup(). Record sets made in a test point to m_connection
    // and are locals of the test, so they are gone before it is deleted.
    QTemporaryDir* m_dir = nullptr;
    QString m_file;
    Connection* m_connection = nullptr;
};

// Horse 1 owns ids 1 to 3 and horse 2 owns id 4. Many tests count on this: a set for horse 1 has
// three rows, the table has four, and the next key assigned is 5.
void TestRecordSet::init() {
    m_dir = new QTemporaryDir;
    m_file = m_dir->path() + QStringLiteral("/horsedata.db3");
    QString error;
    QVERIFY2(Installer::createDataFile(m_file, false, &error), qPrintable(error));
    execSql(m_file, QStringLiteral(
                        "INSERT INTO farrier (id, horse_id, farrier_name, notes) VALUES "
                        "(1, 1, 'Tom', 'first'), (2, 1, 'Ann', 'second'), (3, 1, 'Joe', 'third'),"
                        "(4, 2, 'Other horse', '')"));
    m_connection = new Connection(QStringLiteral("ZConnectSqlLite"));
    m_connection->setDatabase(m_file);
    m_connection->open();
}

// The connection goes first, so that the file is closed when QTemporaryDir removes the directory.
// Some systems refuse to delete an open file.
void TestRecordSet::cleanup() {
    delete m_connection;
    delete m_dir;
}

// Rows come back as Tom, Ann, Joe at positions 0, 1 and 2, with Tom current after opening. The
// caller owns the set and must drop it before m_connection goes.
std::unique_ptr<RecordSet> TestRecordSet::farrierQuery() {
    auto query = std::make_unique<RecordSet>(m_connection, QStringLiteral("ZQueryFarrier"));
    query->setSql(QStringLiteral("SELECT * FROM farrier WHERE horse_id=1"));
    query->open();
    return query;
}

void TestRecordSet::insertReadsAssignedKeyBack() {
    auto query = farrierQuery();
    // The spy is attached after open(), so it counts just the scroll caused by append().
    QSignalSpy scrolled(query.get(), &RecordSet::afterScroll);
    query->append();
    QCOMPARE(scrolled.count(), 1);
    QCOMPARE(query->state(), RecordSet::State::Insert);
    query->setValue(QStringLiteral("horse_id"), 1);
    query->setValue(QStringLiteral("farrier_name"), QStringLiteral("New farrier"));
    query->post();

    QCOMPARE(query->state(), RecordSet::State::Browse);
    // The id was never set here; post() has to fetch it from the file. The highest id was 4, so
    // the new one is 5.
    const QString id = query->text(QStringLiteral("id"));
    QCOMPARE(id, QStringLiteral("5"));
    QCOMPARE(selectRows(m_file, "SELECT farrier_name FROM farrier WHERE id=" + id),
             QStringList{"New farrier"});
    // The key read back is what the next update goes by.
    query->setValue(QStringLiteral("notes"), QStringLiteral("changed"));
    // An update aimed at a missing or stale key would leave the file's notes unchanged, which the
    // next check would show.
    query->post();
    QCOMPARE(selectRows(m_file, "SELECT notes FROM farrier WHERE id=" + id),
             QStringList{"changed"});
}

void TestRecordSet::updateWritesOnlyChangedColumns() {
    auto query = farrierQuery();
    // Someone else changed another column after the rows were read.
    execSql(m_file, QStringLiteral("UPDATE farrier SET notes='kept' WHERE id=1"));
    // The set still holds the old notes, 'first'. Were the UPDATE to name all columns, it would
    // put 'first' back over 'kept'; naming total alone keeps both changes.
    query->setValue(QStringLiteral("total"), QStringLiteral("95.00"));
    query->post();
    QCOMPARE(selectRows(m_file, "SELECT notes, total FROM farrier WHERE id=1"),
             QStringList{"kept|95.00"});
}

void TestRecordSet::movingPostsModifiedRow() {
    auto query = farrierQuery();
    QSignalSpy scrolled(query.get(), &RecordSet::afterScroll);
    query->setValue(QStringLiteral("notes"), QStringLiteral("typed"));
    // next() posts the pending edit before it moves, so the file has the typed text although
    // post() is not called here.
    query->next();
    QCOMPARE(query->currentRow(), 1);
    QCOMPARE(scrolled.count(), 1);
    QCOMPARE(query->state(), RecordSet::State::Browse);
    QCOMPARE(selectRows(m_file, "SELECT notes FROM farrier WHERE id=1"), QStringList{"typed"});

    // A row in edit state without a change is simply left.
    query->edit();
    // edit() alone changes no value, so moving away has nothing to write and ends the edit state.
    query->prior();
    QCOMPARE(query->currentRow(), 0);
    QCOMPARE(selectRows(m_file, "SELECT notes FROM farrier WHERE id=2"), QStringList{"second"});
}

void TestRecordSet::failedPostKeepsUnpostedRow() {
    // The trigger makes the database itself refuse one particular value, so the failure arises
    // while the UPDATE runs. As a TEMP trigger it acts on m_connection alone.
    execOnConnection(m_connection, QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON "
                                                  "farrier WHEN NEW.notes='bad' BEGIN SELECT "
                                                  "RAISE(ABORT, 'notes refused'); END;"));
    auto query = farrierQuery();
    QSignalSpy postErrors(query.get(), &RecordSet::postError);
    query->setValue(QStringLiteral("notes"), QStringLiteral("bad"));
    // A failed post reports in two ways: the postError signal carries the database's message, and
    // a DataError reaches the caller.
    QVERIFY_THROWS_EXCEPTION(DataError, query->post());
    QCOMPARE(postErrors.count(), 1);
    QCOMPARE(postErrors.at(0).at(0).toString(), QStringLiteral("notes refused"));
    // The set stays in Edit with the typed text, so the user can correct it without typing it
    // again.
    QCOMPARE(query->state(), RecordSet::State::Edit);
    QCOMPARE(query->text(QStringLiteral("notes")), QStringLiteral("bad"));

    // Moving away tries the post again and, failing, stays on the row.
    QVERIFY_THROWS_EXCEPTION(DataError, query->next());
    QCOMPARE(query->currentRow(), 0);
    // Correcting the value in the same edit is enough; the next move posts it and succeeds.
    query->setValue(QStringLiteral("notes"), QStringLiteral("good"));
    query->next();
    QCOMPARE(selectRows(m_file, "SELECT notes FROM farrier WHERE id=1"), QStringList{"good"});
}

void TestRecordSet::removeMakesNeighbourCurrent() {
    auto query = farrierQuery();
    query->setCurrentRow(1);
    QSignalSpy scrolled(query.get(), &RecordSet::afterScroll);
    // Ann at position 1 goes and Joe moves up into that position. When Joe, now last, is removed,
    // there is no row after him and Tom before him becomes current.
    query->remove();
    QCOMPARE(scrolled.count(), 1);
    QCOMPARE(query->rowCount(), 2);
    QCOMPARE(query->text(QStringLiteral("farrier_name")), QStringLiteral("Joe"));
    query->remove();
    QCOMPARE(query->text(QStringLiteral("farrier_name")), QStringLiteral("Tom"));
    query->remove();
    // An empty set has current row -1, and a further remove() throws instead of doing nothing.
    QCOMPARE(query->currentRow(), -1);
    QCOMPARE(selectRows(m_file, "SELECT id FROM farrier"), QStringList{"4"});
    QVERIFY_THROWS_EXCEPTION(DataError, query->remove());
}

void TestRecordSet::cancelDropsInsertedRow() {
    auto query = farrierQuery();
    query->setCurrentRow(1);
    // The new row takes position 1 and pushes Ann to 2, so the current row number is unchanged
    // although the row is another.
    query->insert();
    QCOMPARE(query->rowCount(), 4);
    QCOMPARE(query->currentRow(), 1);
    QVERIFY(query->value(QStringLiteral("farrier_name")).isNull());
    // Cancelling takes the unposted row out again and returns to the row that was current before,
    // Ann. The file still has its four farrier rows, as nothing was inserted there.
    query->cancel();
    QCOMPARE(query->rowCount(), 3);
    QCOMPARE(query->text(QStringLiteral("farrier_name")), QStringLiteral("Ann"));
    QCOMPARE(selectRows(m_file, "SELECT count(*) FROM farrier"), QStringList{"4"});
}

void TestRecordSet::filterKeepsOrMovesCurrentRow() {
    auto query = farrierQuery();
    // Setting a filter has no effect on the rows yet; setFiltered() switches it on and off.
    query->setFilter(QStringLiteral("farrier_name"),
                     [](const QVariant& name) { return name.toString() != QLatin1String("Tom"); });
    query->setCurrentRow(2); // Joe passes the filter
    QSignalSpy scrolled(query.get(), &RecordSet::afterScroll);
    query->setFiltered(true);
    QCOMPARE(query->rowCount(), 2);
    QCOMPARE(query->text(QStringLiteral("farrier_name")), QStringLiteral("Joe"));
    // Joe moves from position 2 to 1 as Tom disappears, but he is still the current row. Since the
    // record did not change, no scroll is told.
    QCOMPARE(scrolled.count(), 0);

    query->setFiltered(false);
    query->first(); // Tom does not pass
    scrolled.clear();
    query->setFiltered(true);
    // Tom is filtered out while current, so the nearest row that passes, Ann, takes over, and this
    // time a scroll is told.
    QCOMPARE(query->text(QStringLiteral("farrier_name")), QStringLiteral("Ann"));
    QCOMPARE(scrolled.count(), 1);
    query->setFiltered(false);
    QCOMPARE(query->rowCount(), 3);
    // Switching the filter off keeps the record and not the position: Ann was at 0 among the
    // filtered rows and is at 1 among all three.
    QCOMPARE(query->text(QStringLiteral("farrier_name")), QStringLiteral("Ann"));
}

void TestRecordSet::sortPutsEmptyNamesLastWhenDescending() {
    // The names differ in case, in letters beyond ASCII and in being NULL or empty, which are the
    // cases where a plain byte comparison and this sort part ways.
    execSql(m_file,
            QStringLiteral("INSERT INTO contacts (name) VALUES ('bob'), (NULL), ('Carl'), (''), "
                           "('anna'), ('Bob'), ('Ärger'), ('ärger')"));
    RecordSet contacts(m_connection, QStringLiteral("ZQueryContacts"));
    contacts.setSql(QStringLiteral("SELECT * FROM contacts"));
    contacts.setSort(QStringLiteral("name"), Qt::DescendingOrder);
    contacts.open();
    // NULL is spelled out, since it would otherwise look the same as the empty name in the list.
    QStringList names;
    for (int row = 0; row < contacts.rowCount(); ++row)
        names.append(contacts.value(row, QStringLiteral("name")).isNull()
                         ? QStringLiteral("NULL")
                         : contacts.value(row, QStringLiteral("name")).toString());
    // Letters beyond ASCII fold too; then the order is that of the characters.
    QCOMPARE(names, (QStringList{QStringLiteral("ärger"), QStringLiteral("Ärger"), "Carl", "bob",
                                 "Bob", "anna", "NULL", ""}));

    // The sort is applied again on every open.
    execSql(m_file, QStringLiteral("INSERT INTO contacts (name) VALUES ('Öl')"));
    // Ö folds to ö, which comes after ä by character code, so in descending order the new name is
    // first, and opening makes the first row current.
    contacts.open();
    QCOMPARE(contacts.text(QStringLiteral("name")), QStringLiteral("Öl"));
}

void TestRecordSet::rowidIdentityForTableWithoutKey() {
    execSql(m_file,
            QStringLiteral("CREATE TABLE plain_items (feed_id INTEGER, feed_name TEXT);"
                           "INSERT INTO plain_items VALUES (1, 'Hay'), (1, 'Hay'), (1, 'Oats');"));
    RecordSet items(m_connection, QStringLiteral("ZQFeedItems"));
    items.setSql(QStringLiteral("SELECT * FROM plain_items WHERE feed_id=1"));
    items.open();
    // The rows are told apart by SQLite's rowid, which must not show up as a column of the set.
    QCOMPARE(items.columnCount(), 2);

    // Two identical rows: only the one edited changes.
    items.setCurrentRow(1);
    items.setValue(QStringLiteral("feed_name"), QStringLiteral("Haylage"));
    items.post();
    QCOMPARE(selectRows(m_file, "SELECT feed_name FROM plain_items ORDER BY rowid"),
             (QStringList{"Hay", "Haylage", "Oats"}));

    items.append();
    items.setValue(QStringLiteral("feed_id"), 1);
    items.setValue(QStringLiteral("feed_name"), QStringLiteral("Beet"));
    items.post();
    // Editing directly after the insert works only if post() read back the rowid of the new row.
    items.setValue(QStringLiteral("feed_name"), QStringLiteral("Sugar beet"));
    items.post();
    items.first();
    // Removes the first 'Hay' alone. 'Haylage' was its twin until the edit above.
    items.remove();
    QCOMPARE(selectRows(m_file, "SELECT feed_name FROM plain_items ORDER BY rowid"),
             (QStringList{"Haylage", "Oats", "Sugar beet"}));
}

void TestRecordSet::columnTypesAndWidthsFromDeclaredTypes() {
    auto query = farrierQuery();
    // A width of 0 means that no length limit was taken from the declared type. The column total
    // is text of up to 9 characters and not a number, so amounts such as 95.00 keep their written
    // form.
    const struct {
        const char* column;
        ColumnType type;
        int width;
    } expected[] = {{"id", ColumnType::Key, 0},          {"farrier_name", ColumnType::Text, 45},
                    {"date", ColumnType::DateTime, 0},   {"trim", ColumnType::Boolean, 0},
                    {"notes", ColumnType::Memo, 0},      {"total", ColumnType::Text, 9},
                    {"horse_id", ColumnType::Integer, 0}};
    for (const auto& e : expected) {
        const ColumnInfo* info = query->columnInfo(QLatin1String(e.column));
        // The column name is passed as the message, since the loop would otherwise not tell which
        // entry failed.
        QVERIFY2(info, e.column);
        QVERIFY2(info->type == e.type, e.column);
        QCOMPARE(info->width, e.width);
    }
}

void TestRecordSet::lookupColumnFollowsKeyAndCutsToWidth() {
    // The second wormer's name is 50 letters long, beyond the lookup width of 40. The three
    // worming rows point to that wormer, to one that does not exist (9) and to none at all.
    execSql(m_file,
            QStringLiteral(
                "INSERT INTO wormers (id, name) VALUES (1, 'Short'), (2, '%1');"
                "INSERT INTO worming (horse_id, wormer_id) VALUES (1, 2), (1, 9), (1, NULL);")
                .arg(QString(50, u'W')));
    RecordSet wormers(m_connection, QStringLiteral("ZQWormers"));
    wormers.setSql(QStringLiteral("SELECT * FROM wormers"));
    RecordSet worming(m_connection, QStringLiteral("ZQueryWormin"));
    worming.setSql(QStringLiteral("SELECT * FROM worming WHERE horse_id=1"));
    // Shows name from the wormers row whose id equals wormer_id, under the column name
    // wormer_name, cut to 40 characters.
    worming.addLookup(QStringLiteral("wormer_name"), QStringLiteral("wormer_id"), &wormers,
                      QStringLiteral("id"), QStringLiteral("name"), 40);
    wormers.open();
    worming.open();
    QCOMPARE(worming.text(QStringLiteral("wormer_name")), QString(40, u'W'));
    worming.setValue(QStringLiteral("wormer_id"), 1);
    // The looked-up text follows the key as soon as it is set, before the row is posted.
    QCOMPARE(worming.text(QStringLiteral("wormer_name")), QStringLiteral("Short"));
    // Row 1 has an unknown key and row 2 has NULL; both read as empty text and neither is an
    // error.
    QCOMPARE(worming.value(1, QStringLiteral("wormer_name")).toString(), QString());
    QCOMPARE(worming.value(2, QStringLiteral("wormer_name")).toString(), QString());
    // The table worming is written through wormer_id; the looked-up name belongs to the other set
    // and is not stored.
    worming.post();
    QCOMPARE(selectRows(m_file, "SELECT wormer_id FROM worming ORDER BY id LIMIT 1"),
             QStringList{"1"});
}

void TestRecordSet::traceFollowsSwitchAtOnce() {
    // One trace serves the whole program. It is switched off again below and gets its file name
    // back at the end, so that later tests do not log into this test's directory, which is
    // removed.
    SqlTrace& trace = SqlTrace::instance();
    trace.setFileName(m_dir->path() + QStringLiteral("/sql-log.txt"));
    trace.setActive(true);
    auto query = farrierQuery();
    trace.setActive(false);
    // The same statement runs a second time with the trace off. The log must therefore contain it
    // once, which the count below checks.
    query->open();

    QFile log(trace.fileName());
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Log lines end in CR LF; the empty part after the last one is dropped so that last() is a
    // real entry.
    const QStringList lines =
        QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    QVERIFY(lines.last().endsWith(QStringLiteral(
        " cat: Execute, proto: sqlite-3, msg: SELECT * FROM farrier WHERE horse_id=1")));
    QCOMPARE(lines.filter(QStringLiteral("SELECT * FROM farrier")).size(), 1);
    trace.setFileName(QStringLiteral("sql-log.txt"));
}

// Each row of data gives a statement, the values for its question marks in order, and the expected
// rows with their columns joined by a bar. The horses Bramble (1) and Clover (2) are inserted by
// the test itself.
void TestRecordSet::readOnlyReadsStatementAsWritten_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("join") << QStringLiteral(
                                 "SELECT h.stable_name, f.farrier_name FROM farrier f "
                                 "JOIN horse_info h ON h.id_horse = f.horse_id ORDER BY f.id")
                          << QVariantList{}
                          << QStringList{"Bramble|Tom", "Bramble|Ann", "Bramble|Joe",
                                         "Clover|Other horse"};
    QTest::newRow("distinct") << QStringLiteral(
                                     "SELECT DISTINCT horse_id FROM farrier ORDER BY horse_id")
                              << QVariantList{} << QStringList{"1", "2"};
    // Horse 1 has three farrier rows and horse 2 has one, hence 1|3 and 2|1.
    QTest::newRow("group by") << QStringLiteral("SELECT horse_id, COUNT(*) AS visits FROM farrier "
                                                "GROUP BY horse_id ORDER BY horse_id")
                              << QVariantList{} << QStringList{"1|3", "2|1"};
    // The farrier table has no id_horse, so inside the sub-select that name refers to the outer
    // horse row and the count is taken per horse.
    QTest::newRow("sub-select") << QStringLiteral("SELECT stable_name, (SELECT COUNT(*) FROM "
                                                  "farrier WHERE horse_id = id_horse) AS visits "
                                                  "FROM horse_info ORDER BY id_horse")
                                << QVariantList{} << QStringList{"Bramble|3", "Clover|1"};
    // Typed text reaches the statement only as a bound value, quotes and all.
    QTest::newRow("bound pattern")
        << QStringLiteral(
               "SELECT stable_name FROM horse_info WHERE stable_name LIKE ? ORDER BY id_horse")
        << QVariantList{QStringLiteral("%l%")} << QStringList{"Bramble", "Clover"};
    // clang-format off
    QTest::newRow("bound quote")
        << QStringLiteral("SELECT stable_name FROM horse_info WHERE stable_name LIKE ?")
        << QVariantList{QStringLiteral("' OR 1=1 --")} << QStringList{};
    // The two values fill the question marks from left to right. Of horse 1's rows, Ann's has the
    // notes 'second' and drops out.
    QTest::newRow("bound number and text")
        << QStringLiteral(
               // clang-format on
               "SELECT farrier_name FROM farrier WHERE horse_id = ? AND notes <> ? ORDER BY id")
        << QVariantList{1, QStringLiteral("second")} << QStringList{"Tom", "Joe"};
}

void TestRecordSet::readOnlyReadsStatementAsWritten() {
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    QFETCH(QStringList, rows);
    execSql(m_file, QStringLiteral("INSERT INTO horse_info (id_horse, stable_name) VALUES "
                                   "(1, 'Bramble'), (2, 'Clover')"));
    // A set in read-only mode takes statements that an editable set could not write back, such as
    // joins and groups.
    RecordSet query(m_connection, QStringLiteral("ZQReport"));
    query.setReadOnly(true);
    query.setSql(sql);
    query.setParams(params);
    query.open();

    QStringList read;
    for (int row = 0; row < query.rowCount(); ++row) {
        QStringList values;
        // Columns are read by position, because a joined or computed column need not have a name
        // found in a table.
        for (int column = 0; column < query.columnCount(); ++column)
            values.append(query.value(row, column).toString());
        read.append(values.join(u'|'));
    }
    QCOMPARE(read, rows);
    // There is no single table behind such a statement, so the set names none.
    QVERIFY(query.tableName().isEmpty());
}

void TestRecordSet::readOnlyTakesColumnTypesFromStatement() {
    RecordSet query(m_connection, QStringLiteral("ZQReport"));
    query.setReadOnly(true);
    // Plain columns keep the type and width declared in the table even through DISTINCT, an alias
    // and GROUP BY. COUNT(*) has no declared type, so it comes out as Other, under the name the
    // statement gives it.
    query.setSql(QStringLiteral("SELECT DISTINCT f.farrier_name, f.date, f.shoe, f.total, "
                                "COUNT(*) AS visits FROM farrier f GROUP BY f.farrier_name"));
    query.open();

    QCOMPARE(query.columnCount(), 5);
    QCOMPARE(query.column(0).type, ColumnType::Text);
    QCOMPARE(query.column(0).width, 45);
    QCOMPARE(query.column(1).type, ColumnType::DateTime);
    QCOMPARE(query.column(2).type, ColumnType::Boolean);
    QCOMPARE(query.column(3).width, 9);
    QCOMPARE(query.column(4).type, ColumnType::Other);
    QCOMPARE(query.column(4).name, QStringLiteral("visits"));
    // A grouped row may stand for many table rows, so it has no key to go by.
    QVERIFY(query.rowKey(0).isNull());
}

void TestRecordSet::readOnlyRefusesEveryChange() {
    RecordSet query(m_connection, QStringLiteral("ZQReport"));
    query.setReadOnly(true);
    query.setSql(QStringLiteral("SELECT * FROM farrier ORDER BY id"));
    query.open();
    QSignalSpy editErrors(&query, &RecordSet::editError);

    QVERIFY_THROWS_EXCEPTION(DataError,
                             query.setValue(QStringLiteral("notes"), QStringLiteral("x")));
    QVERIFY_THROWS_EXCEPTION(DataError, query.edit());
    QVERIFY_THROWS_EXCEPTION(DataError, query.append());
    QVERIFY_THROWS_EXCEPTION(DataError, query.insert());
    QVERIFY_THROWS_EXCEPTION(DataError, query.remove());
    // Five calls throw but editError is told four times: one of the refusals comes without that
    // signal. The signal for failed deletes is deleteError, which is not watched here.
    QCOMPARE(editErrors.count(), 4);
    QCOMPARE(query.state(), RecordSet::State::Browse);
    // A refused append() or insert() must not leave an empty row behind. The statement has no
    // WHERE clause, so the four rows are those of both horses.
    QCOMPARE(query.rowCount(), 4);
    // Moving and posting still work: there is never anything to write.
    query.post();
    query.last();
    QCOMPARE(query.text(QStringLiteral("farrier_name")), QStringLiteral("Other horse"));
    QCOMPARE(selectRows(m_file, "SELECT COUNT(*) FROM farrier"), QStringList{"4"});
    QCOMPARE(selectRows(m_file, "SELECT notes FROM farrier WHERE id=1"), QStringList{"first"});
}

// A data file from elsewhere may have a horse table whose key is not one
// unique column; one edit must still change one row. Birch shares each
// column of its two-column key with another horse.
void TestRecordSet::editsOneRowWhereKeyNamesMany_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("rows");
    // Birch shares 7 with Ash and 1 with Cedar, so a WHERE clause on either column alone would
    // also hit one of them. Both key columns, or the rowid, are needed to name Birch.
    QTest::newRow("key of two columns") << "id_horse INTEGER, status_id INTEGER, stable_name TEXT, "
                                           "PRIMARY KEY(id_horse, status_id)"
                                        << "(7, 0, 'Ash'), (7, 1, 'Birch'), (8, 1, 'Cedar')";
    // clang-format off
    QTest::newRow("INT key holding NULLs")
        << "id_horse INT PRIMARY KEY, stable_name TEXT"
        << "(NULL, 'Ash'), (NULL, 'Birch'), (NULL, 'Cedar')";
    // A column called rowid hides SQLite's own row number under that name. Here it holds 7 three
    // times, so using it as the identity would change all three horses.
    QTest::newRow("a column named rowid") << "rowid INTEGER, stable_name TEXT"
                                          << "(7, 'Ash'), (7, 'Birch'), (7, 'Cedar')";
    // clang-format on
}

void TestRecordSet::editsOneRowWhereKeyNamesMany() {
    QFETCH(QString, table);
    QFETCH(QString, rows);
    // The standard horse table is replaced, which imitates a file made by another program. The
    // first placeholder takes the column list and the second the rows.
    execSql(m_file, QStringLiteral("DROP TABLE horse_info; CREATE TABLE horse_info (%1);"
                                   "INSERT INTO horse_info VALUES %2;")
                        .arg(table, rows));
    RecordSet horses(m_connection, QStringLiteral("ZQueryHorses"));
    horses.setSql(QStringLiteral("SELECT * FROM horse_info"));
    horses.open();
    QCOMPARE(horses.rowCount(), 3);

    // Birch is the middle row. With an INT primary key, which in SQLite is no alias of the rowid
    // and may hold NULL more than once, all three keys are NULL and cannot tell Birch from the
    // others.
    horses.setCurrentRow(1);
    horses.setValue(QStringLiteral("stable_name"), QStringLiteral("Beech"));
    horses.post();
    QCOMPARE(selectRows(m_file, "SELECT stable_name FROM horse_info ORDER BY stable_name"),
             (QStringList{"Ash", "Beech", "Cedar"}));
    // The row just posted is still current, so this deletes Beech. The delete has to be as exact
    // as the update was.
    horses.remove();
    QCOMPARE(selectRows(m_file, "SELECT stable_name FROM horse_info ORDER BY stable_name"),
             (QStringList{"Ash", "Cedar"}));
}

// Our edits run no code stored in the data file.
void TestRecordSet::triggersStoredInFileDoNotRun_data() {
    // Holds the body of a trigger that is stored in the file and set to fire after an update of
    // horse_info.
    QTest::addColumn<QString>("trigger");
    // clang-format off
    QTest::newRow("deletes every farrier row") << "DELETE FROM farrier;";
    // The recursion has no end condition, so counting its rows would never finish. If the trigger
    // ran, post() would hang.
    QTest::newRow("never ends") << "SELECT count(*) FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION "
                                   // clang-format on
                                   "ALL SELECT x + 1 FROM c) SELECT x FROM c);";
}

void TestRecordSet::triggersStoredInFileDoNotRun() {
    QFETCH(QString, trigger);
    execSql(m_file, QStringLiteral("INSERT INTO horse_info (id_horse, stable_name) VALUES (1, "
                                   "'Bramble'); CREATE TRIGGER stored AFTER UPDATE ON horse_info "
                                   "BEGIN %1 END;")
                        .arg(trigger));
    // A connection opened after the trigger was stored, as when the program opens a file that
    // already contains one.
    Connection connection(QStringLiteral("ZConnectSqlLite"));
    connection.setDatabase(m_file);
    connection.open();
    RecordSet horses(&connection, QStringLiteral("ZQueryHorses"));
    horses.setSql(QStringLiteral("SELECT * FROM horse_info"));
    horses.open();
    horses.setValue(QStringLiteral("stable_name"), QStringLiteral("Storm"));
    horses.post();
    // The edit itself must arrive while the stored trigger stays silent. With the first trigger
    // body, a run would have left no farrier rows.
    QCOMPARE(selectRows(m_file, "SELECT stable_name FROM horse_info"), QStringList{"Storm"});
    QCOMPARE(selectRows(m_file, "SELECT count(*) FROM farrier"), QStringList{"4"});
}

// Another program on the same file (here a second connection) changed or
// removed farrier row 2 after this set read it.
void TestRecordSet::writeOfRowChangedElsewhereIsRefused_data() {
    // "theirs" is either the word remove or the column the other program overwrites. weDelete
    // chooses what this set then tries, and afterReload lists the notes of horse 1 expected once
    // the set has been reloaded.
    QTest::addColumn<QString>("theirs");
    QTest::addColumn<bool>("weDelete");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("afterReload");
    // clang-format off
    QTest::newRow("removed, then edited")
        << "remove" << false << true << QStringList{"first", "third"};
    QTest::newRow("removed, then deleted")
        << "remove" << true << true << QStringList{"first", "third"};
    QTest::newRow("same column changed, then edited")
        << "notes" << false << true << QStringList{"first", "theirs", "third"};
    // Changes to different columns do not collide, so this post goes through. The reload list
    // stays empty because the test returns before using it.
    QTest::newRow("other column changed, then edited")
        << "farrier_name" << false << false << QStringList();
    // clang-format on
}

void TestRecordSet::writeOfRowChangedElsewhereIsRefused() {
    QFETCH(QString, theirs);
    QFETCH(bool, weDelete);
    QFETCH(bool, refused);
    QFETCH(QStringList, afterReload);
    // This set must read its rows before the other connection writes; otherwise it would know the
    // new values and nothing would be refused.
    auto ours = farrierQuery();
    ours->setCurrentRow(1);

    Connection otherConnection(QStringLiteral("ZConnectSqlLite"));
    otherConnection.setDatabase(m_file);
    otherConnection.open();
    RecordSet other(&otherConnection, QStringLiteral("ZQueryFarrier"));
    // The same statement, so that both sets work on the same rows.
    other.setSql(ours->sql());
    other.open();
    QVERIFY(other.locate(QStringLiteral("id"), 2));
    if (theirs == QStringLiteral("remove")) {
        other.remove();
    } else {
        other.setValue(theirs, QStringLiteral("theirs"));
        other.post();
    }

    // A refused delete and a refused post are told by different signals, so the spy watches the
    // one that fits the case.
    QSignalSpy errors(ours.get(), weDelete ? &RecordSet::deleteError : &RecordSet::postError);
    // The error is copied out of the catch block because it is needed twice later: for its kind
    // and to reload the set.
    std::optional<DataError> refusal;
    try {
        if (weDelete) {
            ours->remove();
        } else {
            ours->setValue(QStringLiteral("notes"), QStringLiteral("ours"));
            ours->post();
        }
    } catch (const DataError& e) {
        refusal = e;
    }
    QCOMPARE(refusal.has_value(), refused);
    if (!refused) {
        // Both changes are in the file: farrier_name from the other program and notes from here.
        QCOMPARE(selectRows(m_file, "SELECT farrier_name, notes FROM farrier WHERE id=2"),
                 QStringList{"theirs|ours"});
        return;
    }
    QCOMPARE(refusal->kind(), DataError::Kind::ChangedElsewhere);
    QCOMPARE(errors.count(), 1);
    QVERIFY(errors.at(0).at(0).toString().contains(QStringLiteral("changed or removed elsewhere")));
    // The typing is held, unposted, until the user decides.
    QCOMPARE(ours->rowCount(), 3);
    QCOMPARE(ours->currentRow(), 1);
    // After a refused post the set is still editing; a refused delete never started an edit.
    QCOMPARE(ours->isEditing(), !weDelete);
    if (!weDelete)
        QCOMPARE(ours->text(QStringLiteral("notes")), QStringLiteral("ours"));

    // The error can bring its set up to date. Reloading gives up the text 'ours' and reads the
    // rows again, which ends the edit state.
    refusal->reload();
    QCOMPARE(ours->state(), RecordSet::State::Browse);
    QStringList notes;
    for (int row = 0; row < ours->rowCount(); ++row)
        notes.append(ours->value(row, QStringLiteral("notes")).toString());
    QCOMPARE(notes, afterReload);
    // Set and file agree, and 'ours' is in neither, so the refused write left no trace.
    QCOMPARE(selectRows(m_file, "SELECT notes FROM farrier WHERE horse_id=1 ORDER BY id"),
             afterReload);
}

// What the file made of an insert (a default, a number typed as text) is
// what a later edit expects to find there.
void TestRecordSet::insertedRowHoldsWhatFileStored() {
    execSql(m_file, QStringLiteral("CREATE TABLE yard (id INTEGER PRIMARY KEY, name TEXT, "
                                   "kind TEXT DEFAULT 'stable', size INTEGER)"));
    RecordSet yards(m_connection, QStringLiteral("ZQYards"));
    yards.setSql(QStringLiteral("SELECT * FROM yard"));
    yards.open();
    yards.append();
    yards.setValue(QStringLiteral("name"), QStringLiteral("North"));
    // The value is given as text, but the column is declared INTEGER, so SQLite stores the number
    // 12.
    yards.setValue(QStringLiteral("size"), QStringLiteral("12"));
    yards.post();
    // The column kind was not set before the post; its value comes from the default in the table.
    QCOMPARE(yards.text(QStringLiteral("kind")), QStringLiteral("stable"));
    QCOMPARE(yards.value(QStringLiteral("size")), QVariant(qlonglong(12)));

    yards.setValue(QStringLiteral("kind"), QStringLiteral("barn"));
    yards.setValue(QStringLiteral("size"), 14);
    // A post is refused when an edited column no longer holds what the set expects. Had the set
    // kept NULL for kind or the text "12" for size, this second post could take its own insert for
    // a change made elsewhere.
    yards.post();
    QCOMPARE(selectRows(m_file, "SELECT name, kind, size FROM yard"), QStringList{"North|barn|14"});
}

// Enough rows to fill many blocks of cells and buffers, values of every kind,
// and values larger than any buffer a result grows by.
void TestRecordSet::selectKeepsEveryValueExactly() {
    constexpr int Rows = 3000;
    constexpr int LargeText = 1500;
    constexpr int LargeBlob = 2000;
    // The question marks are filled in the order they appear: the last number, then the row with
    // the large blob, then the row with the large text. Counting from 0 while i < 2999 gives 3000
    // rows.
    const Connection::Rows rows = m_connection->select(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "SELECT i, 9223372036854775807 - i, i + 0.25, "
            "CASE i % 3 WHEN 0 THEN NULL WHEN 1 THEN '' ELSE 'Hufeisen ü ' || i END, "
            "CASE WHEN i = ? THEN zeroblob(2000000) ELSE x'00ff' END, "
            "CASE WHEN i = ? THEN replace(hex(zeroblob(750000)), '0', 'x') END FROM n"),
        {Rows - 1, LargeBlob, LargeText});
    // The size is checked first, since the loop below reads up to row 2999.
    QCOMPARE(rows.values.size(), Rows);
    QCOMPARE(rows.values.columnCount(), 6);
    for (int i = 0; i < Rows; ++i) {
        const auto value = [&](int column) { return rows.values.value(i, column); };
        QCOMPARE(value(0), QVariant(qlonglong(i)));
        // Near the upper limit of 64 bits a detour through a double would round the number. Adding
        // 0.25 in the next column is exact in binary, so equality is a fair test there.
        QCOMPARE(value(1), QVariant(std::numeric_limits<qlonglong>::max() - i));
        QCOMPARE(value(2), QVariant(i + 0.25));
        switch (i % 3) {
        case 0:
            QVERIFY(value(3).isNull());
            break;
        case 1:
            // An empty text must remain a text. Checking the type tells it from the NULL of the
            // case before.
            QCOMPARE(value(3).typeId(), QMetaType::QString);
            QVERIFY(value(3).toString().isEmpty());
            break;
        default:
            QCOMPARE(value(3), QVariant(QStringLiteral("Hufeisen ü %1").arg(i)));
        }
        // The short blob begins with a zero byte, so it survives only if its length is kept and it
        // is not read up to the first zero.
        QCOMPARE(value(4), QVariant(i == LargeBlob ? QByteArray(2000000, '\0')
                                                   : QByteArray::fromHex("00ff")));
        // hex() writes two digits per byte, so 750000 zero bytes give 1500000 characters, which
        // replace() turns into x.
        if (i == LargeText)
            QCOMPARE(value(5), QVariant(QString(1500000, u'x')));
        else
            QVERIFY(value(5).isNull());
    }
}

void TestRecordSet::resultsReadOneAfterAnotherKeepTheirOwnValues() {
    // Several megabytes each, so that the stores' memory is handed on from
    // one store to the next.
    constexpr int Rows = 60000;
    // Each value is the tag followed by the row number padded to 40 digits, for example
    // a000...0007 for row 7. The tag shows which read a value came from.
    const auto read = [&](const QString& tag) {
        return m_connection
            ->select(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 "
                                    "FROM n WHERE i < ?) SELECT ? || printf('%040d', i) FROM n"),
                     {Rows - 1, tag})
            .values;
    };
    const auto holds = [](const RowStore& store, const QString& tag) {
        // Checking one row in 997 still samples the whole length of the store at low cost; the
        // last row and the size are checked separately.
        for (int i = 0; i < Rows; i += 997) {
            if (store.value(i, 0).toString() !=
                tag + QStringLiteral("%1").arg(i, 40, 10, QChar(u'0')))
                return false;
        }
        return store.size() == Rows &&
               store.value(Rows - 1, 0).toString().startsWith(tag + QStringLiteral("000"));
    };
    RowStore kept = read(QStringLiteral("a"));
    // After the move, kept is refilled while moved still holds the values tagged a. Then moved is
    // overwritten in turn, and its old memory may be taken up by the next read.
    RowStore moved(std::move(kept));
    kept = read(QStringLiteral("b"));
    moved = read(QStringLiteral("c"));
    RowStore reused = read(QStringLiteral("d"));
    // The checks come after all reads, so a store whose memory was reused while still in use would
    // show another tag.
    QVERIFY(holds(kept, QStringLiteral("b")));
    QVERIFY(holds(moved, QStringLiteral("c")));
    QVERIFY(holds(reused, QStringLiteral("d")));
}

namespace {

using FirstUse = std::function<void(RecordSet&)>;

// What a set shows and what its file holds, to compare two sets by.
QStringList seen(RecordSet& set, const QString& file) {
    // State, row count and current row come first, then the visible rows with their keys, then the
    // whole farrier table. The table shows writes that the set itself does not display.
    QStringList shown{QString::number(int(set.state())), QString::number(set.rowCount()),
                      QString::number(set.currentRow())};
    for (int row = 0; row < set.rowCount(); ++row)
        shown.append(set.value(row, QStringLiteral("farrier_name")).toString() + u'|' +
                     set.value(row, QStringLiteral("notes")).toString() + u'|' +
                     set.rowKey(row).toString());
    return shown + selectRows(file, QStringLiteral("SELECT * FROM farrier ORDER BY id"));
}

} // namespace

// Lets QVariant carry the function type, which a column of test data needs. The macro specialises
// a Qt template and so has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(FirstUse)

void TestRecordSet::rowsReadOnFirstUseActAsRowsReadAtOpen_data() {
    // In each row of data, the action is the first thing to ask for the set's rows after opening,
    // so the delayed read takes place in the middle of it.
    QTest::addColumn<FirstUse>("firstUse");
    const auto name = QStringLiteral("farrier_name");
    QTest::newRow("row count") << FirstUse([](RecordSet& set) { set.rowCount(); });
    // The name is captured by value, because the function runs after this one has returned.
    QTest::newRow("current value") << FirstUse([=](RecordSet& set) { set.text(name); });
    QTest::newRow("next") << FirstUse([](RecordSet& set) { set.next(); });
    QTest::newRow("last") << FirstUse([](RecordSet& set) { set.last(); });
    QTest::newRow("locate") << FirstUse([=](RecordSet& set) { set.locate(name, "Ann"); });
    // The filter is set before any row has been read, and Tom, who does not pass, may be the
    // current row once the rows arrive.
    QTest::newRow("filter") << FirstUse([=](RecordSet& set) {
        set.setFilter(name, [](const QVariant& v) { return v.toString() != QLatin1String("Tom"); });
        set.setFiltered(true);
    });
    QTest::newRow("edit and post") << FirstUse([](RecordSet& set) {
        set.setValue(QStringLiteral("notes"), QStringLiteral("typed"));
        set.post();
    });
    // Inserting needs a place among the existing rows, so these have to be read before the new one
    // is put in.
    QTest::newRow("insert and post") << FirstUse([=](RecordSet& set) {
        set.insert();
        set.setValue(QStringLiteral("horse_id"), 1);
        set.setValue(name, QStringLiteral("Kim"));
        set.post();
    });
    QTest::newRow("append") << FirstUse([](RecordSet& set) { set.append(); });
    QTest::newRow("remove") << FirstUse([](RecordSet& set) { set.remove(); });
    QTest::newRow("reload") << FirstUse([](RecordSet& set) { set.reload(); });
}

void TestRecordSet::rowsReadOnFirstUseActAsRowsReadAtOpen() {
    QFETCH(FirstUse, firstUse);
    const QString lazyFile = m_dir->path() + QStringLiteral("/lazy.db3");
    // Each set gets its own file. Some actions write, and on a shared file the second set would
    // meet the changes of the first.
    QVERIFY(QFile::copy(m_file, lazyFile));
    Connection lazyConnection(QStringLiteral("lazy"));
    lazyConnection.setDatabase(lazyFile);
    lazyConnection.open();
    RecordSet atOpen(m_connection, QStringLiteral("atOpen"));
    RecordSet onFirstUse(&lazyConnection, QStringLiteral("onFirstUse"));
    // Has to be set before open(), as that is where the rows would otherwise be read.
    onFirstUse.setRowsReadOnFirstUse(true);
    for (RecordSet* set : {&atOpen, &onFirstUse}) {
        set->setSql(QStringLiteral("SELECT * FROM farrier WHERE horse_id=1"));
        set->setSort(QStringLiteral("farrier_name"), Qt::DescendingOrder);
        set->open();
    }
    // The columns are known from the opened statement, without reading a row.
    QCOMPARE(onFirstUse.columnCount(), atOpen.columnCount());
    // The spies start after both sets are open, so they compare the scrolls of the action alone.
    QSignalSpy scrolledAtOpen(&atOpen, &RecordSet::afterScroll);
    QSignalSpy scrolledOnFirstUse(&onFirstUse, &RecordSet::afterScroll);
    firstUse(atOpen);
    firstUse(onFirstUse);
    // Beyond equal rows this compares state, position and file contents, so a delayed read that
    // lost an edit or moved the current row would show.
    QCOMPARE(seen(onFirstUse, lazyFile), seen(atOpen, m_file));
    QCOMPARE(scrolledOnFirstUse.count(), scrolledAtOpen.count());
}

void TestRecordSet::rowsReadOnFirstUseTellFailureOnceBackInEventLoop() {
    // The statement prepares, as its view is there; reading a row fails.
    execSql(m_file, QStringLiteral("CREATE VIEW failing AS SELECT id, "
                                   "abs(-9223372036854775807 - 1) AS boom FROM farrier"));
    RecordSet set(m_connection, QStringLiteral("failing"));
    set.setSql(QStringLiteral("SELECT * FROM failing"));
    set.setRowsReadOnFirstUse(true);
    // Opening succeeds because no row is computed yet. The smallest 64-bit integer has no positive
    // counterpart, so abs() fails as soon as a row is read.
    set.open();
    QVERIFY(set.isOpen());
    QCOMPARE(set.columnCount(), 2);
    QSignalSpy readErrors(&set, &RecordSet::readError);
    // The first request for rows runs into the error. The set answers as if it were empty and does
    // not throw, and the value below is an invalid QVariant.
    QCOMPARE(set.rowCount(), 0);
    QCOMPARE(set.value(QStringLiteral("boom")), QVariant());
    // The failure is held back until control returns to the event loop, so the signal does not
    // arrive in the middle of a call that merely reads.
    QCOMPARE(readErrors.count(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(readErrors.count(), 1);
    QCOMPARE(readErrors.at(0).at(0).toString(), QStringLiteral("integer overflow"));
    set.rowCount();
    QCoreApplication::processEvents();
    // Asking again neither repeats the read error nor queues a second signal.
    QCOMPARE(readErrors.count(), 1);

    // A missing table is found at open, as when the rows are read there.
    RecordSet missing(m_connection, QStringLiteral("missing"));
    missing.setSql(QStringLiteral("SELECT * FROM no_such_table"));
    missing.setRowsReadOnFirstUse(true);
    QVERIFY_THROWS_EXCEPTION(DataError, missing.open());
    QVERIFY(!missing.isOpen());
}

// What the hub told, one entry per time it told.
struct HeardChanges {
    // The connected function keeps a pointer to this object, so the object must stay where it is,
    // neither copied nor moved, for as long as the hub may tell something.
    explicit HeardChanges(ChangeHub& hub) {
        QObject::connect(&hub, &ChangeHub::changed,
                         [this](const ChangeHub::Changes& changes) { heard.append(changes); });
    }
    QList<ChangeHub::Changes> heard;
};

// A statement says what it did, and runs alone: text after it, as a
// value pasted into SQL would add, is refused rather than run or dropped.
void TestRecordSet::statementTellsWhatItDid() {
    const Connection::Result added = m_connection->exec(
        QStringLiteral("INSERT INTO farrier (horse_id, farrier_name) VALUES (3, 'New')"));
    QCOMPARE(added.rowsChanged, 1);
    // newKey is the id the database assigned; finding the name under it shows that it belongs to
    // this insert.
    QCOMPARE(selectRows(m_file, QStringLiteral("SELECT farrier_name FROM farrier WHERE id=") +
                                    added.newKey.toString()),
             QStringList{QStringLiteral("New")});
    const Connection::Result changed =
        m_connection->exec(QStringLiteral("UPDATE farrier SET notes='x' WHERE horse_id=?"), {1});
    QCOMPARE(changed.rowsChanged, 3);
    // An update creates no key, so the key from the insert before must not be carried over.
    QVERIFY(changed.newKey.isNull());
    // The four rows from init() and the one added above.
    QCOMPARE(m_connection->exec(QStringLiteral("SELECT id FROM farrier")).rowsReturned, 5);

    QVERIFY_THROWS_EXCEPTION(DataError,
                             m_connection->exec(QStringLiteral("SELECT 1; DELETE FROM farrier")));
    // Still five rows, so the DELETE after the semicolon did not run.
    QCOMPARE(selectRows(m_file, QStringLiteral("SELECT count(*) FROM farrier")),
             QStringList{QStringLiteral("5")});
}

void TestRecordSet::hubTellsOnceWhatAnActionWrote() {
    ChangeHub hub;
    // Links the connection's writes to the hub; from here on the test itself does not report them.
    feedFromConnection(&hub, m_connection);
    HeardChanges changes(hub);
    m_connection->exec(QStringLiteral("UPDATE farrier SET notes='x' WHERE id IN (1, 3)"));
    m_connection->exec(QStringLiteral("INSERT INTO calendar (key, subject) VALUES (40, 'Trim')"));
    // Writes are collected and told together from the event loop, so two statements in a row lead
    // to one message.
    QVERIFY(changes.heard.isEmpty());
    QTRY_COMPARE(changes.heard.size(), 1);
    const ChangeHub::Changes& heard = changes.heard.first();
    QVERIFY(heard.fromThisProgram() && !heard.fromElsewhere() && !heard.everything());
    // The rows are named by their keys: 1 and 3 come from the WHERE clause, and 40 is the key
    // given to the calendar row.
    QCOMPARE(heard.rowsWritten(QStringLiteral("farrier")), (QSet<qint64>{1, 3}));
    QCOMPARE(heard.rowsWritten(QStringLiteral("calendar")), QSet<qint64>{40});
    QVERIFY(!heard.touches(QStringLiteral("vets")));
    QVERIFY(heard.touchesAny({QStringLiteral("vets"), QStringLiteral("calendar")}));
    // Rows of a table not told count as everything.
    hub.noteWritten({{QString(), 0}});
    // Tells what has been collected at once, without waiting for the event loop.
    hub.tellNow();
    QCOMPARE(changes.heard.size(), 2);
    QVERIFY(changes.heard.last().touches(QStringLiteral("vets")));
    // Nothing more to tell.
    hub.tellNow();
    // Gives a message that might still be queued the chance to arrive before the count is checked
    // again.
    QCoreApplication::processEvents();
    QCOMPARE(changes.heard.size(), 2);
}

void TestRecordSet::hubFindsWhatAnotherProgramChanged() {
    ChangeHub hub;
    feedFromConnection(&hub, m_connection);
    HeardChanges changes(hub);
    // This program's own writes are no change of another.
    m_connection->exec(QStringLiteral("UPDATE farrier SET notes='ours' WHERE id=1"));
    // Tells the program's own write first, as message one. If the check that follows took this
    // write for a foreign one, the second tellNow() would make it two.
    hub.tellNow();
    hub.checkElsewhere();
    hub.tellNow();
    QCOMPARE(changes.heard.size(), 1);

    // execSql writes to the file without going through m_connection, so the hub is not informed
    // and has to find out by checking.
    execSql(m_file, QStringLiteral("UPDATE farrier SET notes='theirs' WHERE id=2"));
    hub.checkElsewhere();
    QTRY_COMPARE(changes.heard.size(), 2);
    QVERIFY(changes.heard.last().fromElsewhere() && !changes.heard.last().fromThisProgram());
    QVERIFY(changes.heard.last().touches(QStringLiteral("farrier")));
    // Asked again with nothing new, it stays quiet.
    hub.checkElsewhere();
    hub.tellNow();
    QCOMPARE(changes.heard.size(), 2);

    // The idle check finds it without being asked.
    execSql(m_file, QStringLiteral("UPDATE farrier SET notes='later' WHERE id=2"));
    // Waiting for twice the check interval leaves room for a full interval to pass, wherever in it
    // the write fell.
    QTRY_COMPARE_WITH_TIMEOUT(changes.heard.size(), 3, 2 * ChangeHub::IdleCheckMs);

    // A closed file is no change.
    m_connection->close();
    // Checking must cope with a closed connection, and neither the closing nor the check counts as
    // a change.
    hub.checkElsewhere();
    hub.tellNow();
    QCOMPARE(changes.heard.size(), 3);
}

void TestRecordSet::hubTellsTheDayMovingOn() {
    ChangeHub hub;
    HeardChanges changes(hub);
    Clock::setToday(QDate(2026, 3, 5));
    // The day is set twice before the event loop runs, and the hub tells it once. It hears of the
    // date without being linked to anything in this test.
    Clock::setToday(QDate(2026, 3, 6));
    QTRY_COMPARE(changes.heard.size(), 1);
    QVERIFY(changes.heard.first().dayChanged());
    // A new day affects what is shown for today but writes no rows, so no table counts as touched.
    QVERIFY(!changes.heard.first().touches(QStringLiteral("calendar")));
    // The date belongs to Clock as a whole and not to this test, so the fixed day is cleared
    // again.
    Clock::setToday(QDate());
}

// No widgets are used here. A QCoreApplication provides the event loop that the hub and the
// delayed errors need, and no display is required.
QTEST_GUILESS_MAIN(TestRecordSet)
#include "test_recordset.moc"
