/*
 * Checks how values cross between the program and its database: yes/no flags, dates, date-times
 * and money, plus the layout of an SQL trace line. Most tests are tables, where a slot ending in
 * _data fills the rows and Qt Test runs the slot of the same name once per row. Conversions are
 * checked directly, and two of the money tests also put the same text into a temporary SQLite file
 * and require SQL to reach the same figure. Each test builds what it needs, so no order between
 * them matters.
 */
#include "DataError.h"
#include "Encodings.h"
#include "Money.h"
#include "SqlTrace.h"
#include "SqliteDialect.h"
#include "TestSupport.h"

#include "Installer.h"

#include <QTemporaryDir>
#include <QtTest>
#include <limits>

class TestEncodings : public QObject {
    Q_OBJECT
private slots:
    void booleanReading_data();
    void booleanReading();
    void booleanWriting();
    void dates_data();
    void dates();
    void dateTimes();
    void moneyStorageRounding_data();
    void moneyStorageRounding();
    void moneyReadsStoredTextLikeSqlSum();
    void moneyOutOfRangeIsUnreadable_data();
    void moneyOutOfRangeIsUnreadable();
    void moneySumsAreChecked();
    void moneyLocaleDisplayAndInput();
    void moneyTypedInput_data();
    void moneyTypedInput();
    void traceLineForm();
};

// Text and integers both appear because a flag can be stored either way. Case is ignored, and
// whatever is not recognised as yes, NULL and the empty text included, reads as no.
void TestEncodings::booleanReading_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("expected");
    // clang-format off
    QTest::newRow("Y") << QVariant("Y") << true;
    QTest::newRow("y") << QVariant("y") << true;
    QTest::newRow("Yes") << QVariant("Yes") << true;
    QTest::newRow("T") << QVariant("T") << true;
    QTest::newRow("true") << QVariant("true") << true;
    QTest::newRow("text 1") << QVariant("1") << true;
    QTest::newRow("integer 1") << QVariant(1) << true;
    // A negative number is yes as well, so 1 is not the only integer that counts.
    QTest::newRow("integer -2") << QVariant(-2) << true;
    QTest::newRow("N") << QVariant("N") << false;
    QTest::newRow("no") << QVariant("no") << false;
    QTest::newRow("integer 0") << QVariant(0) << false;
    QTest::newRow("text 0") << QVariant("0") << false;
    // This begins with t like "true" and still reads as no, so a check of the first letter alone
    // would fail here.
    QTest::newRow("other text") << QVariant("ticked") << false;
    QTest::newRow("empty") << QVariant("") << false;
    QTest::newRow("NULL") << QVariant() << false;
    // clang-format on
}

void TestEncodings::booleanReading() {
    QFETCH(QVariant, stored);
    QFETCH(bool, expected);
    QCOMPARE(Encoding::readBool(stored), expected);
}

// Writing is narrower than reading: of the many accepted spellings only Y and N are produced, and
// both read back to the value they came from.
void TestEncodings::booleanWriting() {
    QCOMPARE(Encoding::boolText(true), QStringLiteral("Y"));
    QCOMPARE(Encoding::boolText(false), QStringLiteral("N"));
}

// An expected QDate() is an invalid date and means that the text must be refused, not repaired.
void TestEncodings::dates_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QDate>("expected");
    // clang-format off
    QTest::newRow("day") << "2014-05-01" << QDate(2014, 5, 1);
    // The time part is dropped, so a column that holds date-times can still be read as days.
    QTest::newRow("day of a date-time") << "2014-05-01 00:00:00" << QDate(2014, 5, 1);
    QTest::newRow("short month") << "2014-5-1" << QDate();
    QTest::newRow("local form") << "01/05/2014" << QDate();
    QTest::newRow("trailing text") << "2014-05-01x" << QDate();
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("no such day") << "2026-02-30" << QDate();
    QTest::newRow("month zero") << "2026-00-10" << QDate();
    // QString::toInt() would accept "+1" as a month, so the reader has to insist on plain digits.
    QTest::newRow("signed digits") << "2026-+1-10" << QDate();
    QTest::newRow("leap day") << "2024-02-29" << QDate(2024, 2, 29);
    // clang-format on
}

void TestEncodings::dates() {
    QFETCH(QString, stored);
    QFETCH(QDate, expected);
    QCOMPARE(Encoding::readDate(stored), expected);
    // Only readable dates make the return trip. The first ten characters of "2014-05-01 00:00:00"
    // are "2014-05-01", which is the form dateText() writes.
    if (expected.isValid())
        QCOMPARE(Encoding::dateText(expected), stored.left(10));
}

void TestEncodings::dateTimes() {
    QCOMPARE(Encoding::dayAsDateTimeText(QDate(2026, 1, 9)), QStringLiteral("2026-01-09 00:00:00"));
    QCOMPARE(Encoding::dateTimeText(QDateTime(QDate(2026, 1, 9), QTime(7, 5, 3))),
             QStringLiteral("2026-01-09 07:05:03"));
    QCOMPARE(Encoding::readDateTime("2026-01-09 07:05:03"),
             QDateTime(QDate(2026, 1, 9), QTime(7, 5, 3)));
    // A stored day without a time is taken as midnight, the counterpart of what
    // dayAsDateTimeText() writes.
    QCOMPARE(Encoding::readDateTime("2026-01-09"), QDateTime(QDate(2026, 1, 9), QTime(0, 0)));
    QVERIFY(!Encoding::readDateTime("09.01.2026").isValid());
    // A stored moment that is no real one stays unreadable.
    for (const char* stored : {"2026-01-09 24:00:00", "2026-02-30 10:00:00", "2026-01-09 07:61:00",
                               "2026-01-09 07:05:3x"})
        QVERIFY2(!Encoding::readDateTime(stored).isValid(), stored);
}

// Amounts are stored with exactly two decimals, and half a cent rounds away from zero on both
// sides.
void TestEncodings::moneyStorageRounding_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // clang-format off
    QTest::newRow("whole") << "265"
                           << "265.00";
    QTest::newRow("one decimal") << "12.5"
                                 << "12.50";
    // The double nearest to 2.005 lies slightly below it, so printing that double to two places
    // would give 2.00. This row fails if rounding is done that way.
    QTest::newRow("half cent up") << "2.005"
                                  << "2.01";
    QTest::newRow("negative half away from zero") << "-2.005"
                                                  << "-2.01";
    // 0.0049 is just short of half a cent, 0.005, so it falls to zero.
    QTest::newRow("below half") << "0.0049"
                                << "0.00";
    QTest::newRow("third decimal half") << "0.125"
                                        << "0.13";
    QTest::newRow("padded") << "  7.10 "
                            << "7.10";
    // clang-format on
}

void TestEncodings::moneyStorageRounding() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    const auto money = Money::parse(typed);
    // The check comes before the dereference below, because QVERIFY leaves the test when parsing
    // gave no amount.
    QVERIFY(money.has_value());
    QCOMPARE(money->storageText(), stored);
}

void TestEncodings::moneyReadsStoredTextLikeSqlSum() {
    // Whatever a money column holds, the program's own total must agree with
    // what SQLite's SUM() makes of it.
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/sum.db3");
    QString error;
    QVERIFY2(Installer::createDataFile(file, false, &error), qPrintable(error));
    // SUM() takes the leading number of a text, so "3.25x" counts as 3.25 while "" and "abc" count
    // as 0. The sum is 12.50 + 7 + 3.25 - 1.5 + 100 = 121.25.
    const QStringList stored = {"12.50", "0.00", "", "abc", "7", "3.25x", "-1.5", "1e2"};
    QString inserts;
    for (const QString& value : stored)
        inserts +=
            QStringLiteral("INSERT INTO events (horse_id, total) VALUES (1, '%1');").arg(value);
    // NULL needs a statement of its own, since the template above puts its value in quotes and
    // would store a word instead.
    inserts += QStringLiteral("INSERT INTO events (horse_id, total) VALUES (1, NULL);");
    execSql(file, inserts);

    Money total;
    for (const QString& value : stored)
        total += Money::fromStored(value);
    total += Money::fromStored(QVariant());
    // Two fixed decimals give SQLite's floating-point sum the same form as storageText(), so both
    // can be compared as text.
    const QString sqlSum =
        selectRows(file, QStringLiteral("SELECT printf('%.2f', SUM(total)) FROM events")).value(0);
    QCOMPARE(total.storageText(), sqlSum);
    // Typed text is judged more strictly than stored text: "abc" counts as zero in a column but is
    // no amount when entered.
    QVERIFY(!Money::parse(QStringLiteral("abc")).has_value());
    QVERIFY(!Money::parse(QString()).has_value());
}

// Money counts in units of a ten-thousandth, so 12.50 is 125000 units. A stored value that is out
// of range or no number reads as 0 units.
void TestEncodings::moneyOutOfRangeIsUnreadable_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<qint64>("units");
    // clang-format off
    QTest::newRow("cost") << "12.50" << qint64(125000);
    QTest::newRow("exponent in range") << "1e2" << qint64(1000000);
    // The largest amount with two decimals below the limit: 99999999999.99 times 10000 is
    // 999999999999900 units.
    QTest::newRow("largest read") << "99999999999.99" << qint64(999999999999900);
    QTest::newRow("negative in range") << "-3.5" << qint64(-35000);
    // This is far more than 64-bit units can hold. Converting such a double to qint64 is undefined
    // in C++, so the range has to be checked first.
    QTest::newRow("exponent beyond any double") << "9e99" << qint64(0);
    // 9e14 would make 9e18 units, which still fits into a qint64. It is refused all the same, so
    // the bound is the amount limit and not integer overflow.
    QTest::newRow("exponent in 64 bits") << "9e14" << qint64(0);
    QTest::newRow("negative exponent") << "-9e14" << qint64(0);
    QTest::newRow("written out") << "900000000000000" << qint64(0);
    // The limit itself is already out of range, so the comparison must exclude it.
    QTest::newRow("limit") << "100000000000" << qint64(0);
    QTest::newRow("infinite") << "1e999" << qint64(0);
    QTest::newRow("words") << "abc" << qint64(0);
    // clang-format on
}

// One stored value is read in three ways, as text, as a double and by an SQL expression, and all
// three must give the same units.
void TestEncodings::moneyOutOfRangeIsUnreadable() {
    QFETCH(QString, stored);
    QFETCH(qint64, units);
    QCOMPARE(Money::fromStored(stored).units(), units);
    QCOMPARE(Money::fromStored(stored.toDouble()).units(), units);
    // The sums of the money report read the column as the program does.
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/units.db3");
    QString error;
    QVERIFY2(Installer::createDataFile(file, false, &error), qPrintable(error));
    execSql(file,
            QStringLiteral("INSERT INTO events (horse_id, total) VALUES (1, '%1');").arg(stored));
    // The file is new for each row and holds one event, so exactly one result row is expected.
    QCOMPARE(selectRows(file, "SELECT " + SqliteDialect().moneyUnits("total") + " FROM events"),
             QStringList{QString::number(units)});
}

// The sums sit right at the ends of qint64: max - 1 plus 1 is still max, while plus 2 goes over.
// Signed overflow is undefined in C++, so it must be detected before adding.
void TestEncodings::moneySumsAreChecked() {
    const Money most = Money::fromUnits(std::numeric_limits<qint64>::max() - 1);
    QCOMPARE((most + Money::fromUnits(1)).units(), std::numeric_limits<qint64>::max());
    QVERIFY_THROWS_EXCEPTION(DataError, most + Money::fromUnits(2));
    Money total = Money::fromUnits(std::numeric_limits<qint64>::min());
    QVERIFY_THROWS_EXCEPTION(DataError, total += Money::fromUnits(-1));
    // A refused addition leaves the total as it was, so a caller that catches DataError still
    // holds the last good sum.
    QCOMPARE(total.units(), std::numeric_limits<qint64>::min());
}

// The same amount swaps its point and comma between the two locales, while the storage text keeps
// a decimal point in both.
void TestEncodings::moneyLocaleDisplayAndInput() {
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    const QLocale german(QLocale::German, QLocale::Germany);
    const Money amount = *Money::parse(QStringLiteral("1265.5"));
    QCOMPARE(amount.display(english), QStringLiteral("1,265.50"));
    QCOMPARE(amount.display(german), QStringLiteral("1.265,50"));
    QCOMPARE(Money::parseInput(QStringLiteral("1.265,50"), german)->storageText(),
             QStringLiteral("1265.50"));
    QCOMPARE(Money::parseInput(QStringLiteral("12,5"), german)->storageText(),
             QStringLiteral("12.50"));
    QCOMPARE(Money::parseInput(QStringLiteral("1,265.50"), english)->storageText(),
             QStringLiteral("1265.50"));
    QVERIFY(!Money::parseInput(QStringLiteral("twelve"), german).has_value());
}

// Partial means that more typing could still make an amount, Invalid that it could not. In both
// cases nothing is stored, so the last column is empty.
void TestEncodings::moneyTypedInput_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("input"); // Money::Input
    QTest::addColumn<QString>("stored");
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale french(QLocale::French, QLocale::France);
    const int amount = int(Money::Input::Amount);
    const int partial = int(Money::Input::Partial);
    const int invalid = int(Money::Input::Invalid);
    // clang-format off
    QTest::newRow("grouped thousands") << english << "1,265.50" << amount << "1265.50";
    QTest::newRow("two groups") << english << "-1,234,567" << amount << "-1234567.00";
    QTest::newRow("no groups") << english << "1265.5" << amount << "1265.50";
    QTest::newRow("German groups") << german << "1.265,50" << amount << "1265.50";
    // French groups digits with a no-break space, which the space bar does not produce, so a plain
    // blank has to count as the separator.
    QTest::newRow("typed blank for a no-break space") << french << "1 265,5" << amount << "1265.50";
    // "12,50" may be on its way to "12,500", so it is unfinished rather than wrong. It must not be
    // read as 12.50 or as 1250.
    QTest::newRow("comma as decimal in English") << english << "12,50" << partial << "";
    QTest::newRow("one digit after comma") << english << "1,5" << partial << "";
    QTest::newRow("point as decimal in German") << german << "12.50" << partial << "";
    QTest::newRow("sign alone") << english << "-" << partial << "";
    // The group already has four digits, and adding more cannot bring it back to three.
    QTest::newRow("four digits in a group") << english << "1,2345" << invalid << "";
    QTest::newRow("first group too long") << english << "1234,567" << invalid << "";
    // The decimal point closes the group at two digits, so typing on at the end cannot complete
    // it.
    QTest::newRow("short group before decimals") << english << "1,23.5" << invalid << "";
    QTest::newRow("leading separator") << english << ",500" << invalid << "";
    QTest::newRow("separator after decimals") << english << "1.234,5" << invalid << "";
    QTest::newRow("letter") << english << "12a" << invalid << "";
    // clang-format on
}

void TestEncodings::moneyTypedInput() {
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(int, input);
    QFETCH(QString, stored);
    QCOMPARE(int(Money::checkInput(typed, locale)), input);
    const auto amount = Money::parseInput(typed, locale);
    // A missing amount becomes a null QString, which compares equal to the empty text in the
    // table.
    QCOMPARE(amount ? amount->storageText() : QString(), stored);
}

// The line break in the SQL becomes a blank, so an entry stays on one line. An empty protocol
// drops its part, and the error part appears in the line with code 1 but not in the one with code
// 0.
void TestEncodings::traceLineForm() {
    QCOMPARE(
        SqlTrace::formatLine("2026-12-16 10:00:00", SqlTrace::Category::Execute, "sqlite-3",
                             "SELECT *\nFROM horse_info", 0, QString()),
        QStringLiteral(
            "2026-12-16 10:00:00 cat: Execute, proto: sqlite-3, msg: SELECT * FROM horse_info"));
    QCOMPARE(SqlTrace::formatLine("2026-12-16 10:00:00", SqlTrace::Category::ExecutePrepared,
                                  QString(), "SELECT * FROM nope", 1, "no such table: nope"),
             QStringLiteral("2026-12-16 10:00:00 cat: Execute prepared, msg: SELECT * FROM nope, "
                            "errcode: 1, error: no such table: nope"));
}

QTEST_GUILESS_MAIN(TestEncodings)
#include "test_encodings.moc"
