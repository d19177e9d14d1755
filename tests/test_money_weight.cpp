/*
 * Checks that costs and weights typed into a register come out right in the report windows. A case
 * hands SQL to start(), which runs the app on that data, then openFromMenu() triggers a menu
 * action and returns the window, whose widgets are looked up by object name and compared as
 * displayed text. start() has to come before openFromMenu(), because both work through m_app.
 * Expected month names, dates and amounts depend on the default locale, so init() fixes it before
 * a case and cleanup() drops the app and resets it afterwards. Reading a stored weight is tested
 * directly, without an app.
 */
#include "DModuleWin.h"
#include "MainWin.h"
#include "MoneyWin.h"
#include "RecordSet.h"
#include "RunningApp.h"
#include "SqliteDialect.h"
#include "TestSupport.h"
#include "Weight.h"
#include "WeightChartWin.h"

#include <QAction>
#include <QCategoryAxis>
#include <QChart>
#include <QFile>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

// The money report and the weight chart, opened from the main window's menu
// on small registers made for each case.
class TestMoneyWeight : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds these two by name and runs them around every test function, and around every
    // data row of a function that has a _data partner. Rows therefore share neither an app nor a
    // changed locale.
    void init();
    void cleanup();

    void categoryRowsOfCurrentHorse_data();
    void categoryRowsOfCurrentHorse();
    void noCurrentHorse();
    void monthListGroupsAllHorses();
    void monthStatementMatchesYearAndDateGrouping();
    void outOfRangeCostsAreUnreadable();
    void brokenFileShowsNoWindow();
    void eachOpeningIsOwnWindow();
    void longNameLeavesMonthListReadable();

    void chartPointsInDateOrder();
    void chartWithoutChecks();
    void manyChecksKeepEveryPoint_data();
    void manyChecksKeepEveryPoint();
    void weightReading_data();
    void weightReading();
    void chartSavedInNamedFormat_data();
    void chartSavedInNamedFormat();

private:
    // Has to be called before anything that uses m_app, which is null until then.
    void start(const QString& sql);
    // Opens a window from the Reports menu and returns the newest one shown.
    template <typename Form> Form* openFromMenu(const char* action);
    static QStringList monthList(const QTreeWidget* list);

    // Owns the app of the current case, and through its main form the windows opened from the
    // menu. Pointers returned by openFromMenu() are dead once this is reset.
    std::unique_ptr<RunningApp> m_app;
};

namespace {

// Most rows in the cases belong to horse 1, which is the current horse after the start. Horse 2 is
// there to show which figures are per horse and which take in the whole register.
const char* const Horses = "INSERT INTO horse_info (id_horse, stable_name) VALUES "
                           "(1, 'Bramble'), (2, 'Duke');";

// A month as the money report's list names it, in the current language.
QString monthName(int month) {
    // The standalone form is the name of a month without a day beside it, which differs from the
    // form used in full dates in some languages. QLocale() is read at the call, so a case that
    // changes the default locale gets names in the new one.
    return QLocale().standaloneMonthName(month, QLocale::LongFormat);
}

} // namespace

void TestMoneyWeight::init() {
    // Expected texts such as "26.75" and "February" are written for this locale. Without it they
    // would depend on the settings of the machine running the tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

void TestMoneyWeight::cleanup() {
    // The app goes first, so that its windows are destroyed while the locale they were opened
    // under is still in force.
    m_app.reset();
    QLocale::setDefault(QLocale::c());
}

void TestMoneyWeight::start(const QString& sql) {
    m_app = std::make_unique<RunningApp>(false, sql);
}

template <typename Form> Form* TestMoneyWeight::openFromMenu(const char* action) {
    // trigger() runs the connected slot before it returns, so a window that the action opens
    // already exists when the children are searched.
    namedChild<QAction>(m_app->form.get(), action)->trigger();
    QList<Form*> forms = m_app->form->findChildren<Form*>();
    // A form that was created but not shown does not count as opened. This is what lets a caller
    // test for a refused opening by checking for null.
    forms.removeIf([](const Form* form) { return !form->isVisible(); });
    return forms.isEmpty() ? nullptr : forms.last();
}

// The list as text: a group as its year, each month under it as
// "  month=total".
QStringList TestMoneyWeight::monthList(const QTreeWidget* list) {
    // Only the month rows contribute their second column. Two years, the first with one month,
    // read as "2014", "  May=26.75", "2015".
    QStringList lines;
    for (int g = 0; g < list->topLevelItemCount(); ++g) {
        const QTreeWidgetItem* group = list->topLevelItem(g);
        lines.append(group->text(0));
        for (int m = 0; m < group->childCount(); ++m)
            lines.append(
                QStringLiteral("  %1=%2").arg(group->child(m)->text(0), group->child(m)->text(1)));
    }
    return lines;
}

// The same register is read under two locales, so the rows differ only in separators. The farrier
// column is the current horse's 1500 alone, while May adds the other horse's 80 and gives 1580.
// The grand total is 1500 + 120 + 230 = 1850.
void TestMoneyWeight::categoryRowsOfCurrentHorse_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("farrier");
    QTest::addColumn<QString>("grandTotal");
    QTest::addColumn<QString>("may");
    // clang-format off
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "1,500.00"
                             << "1,850.00"
                             << "1,580.00";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "1.500,00"
                            << "1.850,00"
                            << "1.580,00";
    // clang-format on
}

void TestMoneyWeight::categoryRowsOfCurrentHorse() {
    QFETCH(QLocale, locale);
    QFETCH(QString, farrier);
    QFETCH(QString, grandTotal);
    QFETCH(QString, may);
    // Replaces the locale set by init(), and does so before start() so that the app and its
    // windows come up with the row's number format and month names. cleanup() undoes it.
    QLocale::setDefault(locale);
    start(QString::fromLatin1(Horses) +
          "INSERT INTO farrier (horse_id, date, total) VALUES "
          "(1, '2014-05-02 00:00:00', '1500'), (2, '2014-05-09 00:00:00', '80.00');"
          "INSERT INTO worming (horse_id, date, total) VALUES "
          "(1, '2014-06-01', NULL), (1, '2014-06-02', NULL);"
          "INSERT INTO insurance (horse_id, start_date, price, status) VALUES "
          "(1, '2014-01-01', '120.00', 'Ended');"
          "INSERT INTO tack (horse_id, date, price) VALUES (1, '2014-05-01', '230.00');");
    auto* money = openFromMenu<TMoneyForm>("Money1");
    // QVERIFY leaves the function when it fails, so a null window is not dereferenced below. The
    // title compared next is "Money" in the German row as well.
    QVERIFY(money && money->isVisible());
    QCOMPARE(money->windowTitle(), QStringLiteral("Money"));
    QCOMPARE(namedChild<QLabel>(money, "l_name")->text(), QStringLiteral("Bramble"));

    // Count and total of every row; the others' records are left out, records
    // without a cost are counted, tack adds to the total.
    // A kind without costs shows an amount too, not a bare count.
    const QString zero = locale.toString(0.0, 'f', 2);
    // Holds only the kinds that have records; the loop below falls back to a count of 0 and a zero
    // amount for the rest. Worming shows that count and total are independent: two records without
    // a cost give "2" beside "0.00".
    const QHash<QString, QPair<QString, QString>> expected = {
        {"f", {"1", farrier}},
        {"w", {"2", zero}},
        {"i", {"1", locale.toString(120.0, 'f', 2)}},
        {"ta", {"1", locale.toString(230.0, 'f', 2)}}};
    // The prefixes are the first part of the label names: "ta" leads to ta_count and ta_total. A
    // kind added to the form needs its prefix here to be covered.
    for (const char* prefix : {"f", "w", "v", "d", "ve", "h", "t", "e", "i", "ta", "fe"}) {
        const auto figures = expected.value(QLatin1String(prefix), {"0", zero});
        QCOMPARE(
            namedChild<QLabel>(money, qPrintable(QStringLiteral("%1_count").arg(prefix)))->text(),
            figures.first);
        QCOMPARE(
            namedChild<QLabel>(money, qPrintable(QStringLiteral("%1_total").arg(prefix)))->text(),
            figures.second);
    }
    // The ended policy's 120 is part of this sum although it is missing from the month list, so
    // the two parts of the window are not expected to add up to the same amount.
    QCOMPARE(namedChild<QLabel>(money, "label_total")->text(), grandTotal);
    // Both horses' visits in May; tack in no month; the ended policy nowhere.
    QCOMPARE(
        monthList(namedChild<QTreeWidget>(money, "ListViewTotal")),
        QStringList({"2014", "  " + monthName(5) + "=" + may, "  " + monthName(6) + "=" + zero}));

    // The name follows the current horse; the figures stay as they were read.
    DModule->GotoHorse(2);
    QCOMPARE(namedChild<QLabel>(money, "l_name")->text(), QStringLiteral("Duke"));
    // Duke's own farrier cost is 80.00, so the unchanged text proves that the figures were not
    // read again for him.
    QCOMPARE(namedChild<QLabel>(money, "f_total")->text(), farrier);
}

void TestMoneyWeight::noCurrentHorse() {
    start("INSERT INTO farrier (horse_id, date, total) VALUES (7, '2015-02-03', '40.00');");
    // The register has a farrier visit for horse 7 but no horse at all, and -1 is the id reported
    // in that state. The category figures below are then zero, while the month list still shows
    // the 40.00 because it does not filter by horse.
    QCOMPARE(DModule->GetHorseId(), -1);
    auto* money = openFromMenu<TMoneyForm>("Money1");
    QVERIFY(money && money->isVisible());
    for (const char* name : {"f_count", "ta_count"})
        QCOMPARE(namedChild<QLabel>(money, name)->text(), QStringLiteral("0"));
    for (const char* name : {"f_total", "fe_total"})
        QCOMPARE(namedChild<QLabel>(money, name)->text(), QStringLiteral("0.00"));
    QCOMPARE(namedChild<QLabel>(money, "label_total")->text(), QStringLiteral("0.00"));
    QCOMPARE(namedChild<QLabel>(money, "l_name")->text(), QString());
    QCOMPARE(monthList(namedChild<QTreeWidget>(money, "ListViewTotal")),
             QStringList({"2015", "  February=40.00"}));
}

void TestMoneyWeight::monthListGroupsAllHorses() {
    // May 2014 adds both horses: 10.00 + 15.50 + 1.25 = 26.75, and the veterinary cost "cash" adds
    // nothing to it. The empty date with 3.00 and the NULL date with 2.00 come from different
    // tables but end up in one nameless group of 5.00.
    start(QString::fromLatin1(Horses) +
          // Years are listed as first met, farrier first; months in order.
          "INSERT INTO farrier (horse_id, date, total) VALUES "
          "(1, '2014-05-03 00:00:00', '10.00'), (2, '2014-05-20 00:00:00', '15.50'),"
          "(1, '2014-05-20 00:00:00', '1.25'), (1, '2014-02-01 00:00:00', '7.00'),"
          "(2, '', '3.00');"
          "INSERT INTO veterinary (horse_id, date, total) VALUES "
          "(2, '2012-11-30', '100.00'), (1, NULL, '2.00'), (1, '2014-05-31', 'cash');"
          // Every active policy is spread over its start year; others are not.
          "INSERT INTO insurance (horse_id, start_date, price, status) VALUES "
          "(1, '2015-03-01', '120.00', 'Active'), (2, '2015-07-01', '120.00', 'Active'),"
          "(1, '2015-01-01', '999.00', 'active'), (2, '2015-01-01', '999.00', 'Ended'),"
          "(2, '2016-01-01', '60 per year', 'Active'), (1, '2016-06-01', 'unpaid', 'Active');"
          "INSERT INTO tack (horse_id, date, price) VALUES (1, '2017-01-01', '500.00');"
          // A feeding plan is dated by its first day.
          "INSERT INTO feed (horse_id, from_date, to_date, total) VALUES "
          "(2, '2013-08-15', '2014-05-01', '62.00');");
    auto* money = openFromMenu<TMoneyForm>("Money1");
    QVERIFY(money);
    QStringList expected = {"",     "  =5.00",           "2014", "  February=7.00", "  May=26.75",
                            "2012", "  November=100.00", "2015"};
    // Two active policies of 120.00 make 240 / 12 = 20.00 a month. They start in March and July,
    // yet all twelve months get a share. The 999.00 rows stay out because the status has to be
    // exactly "Active", capital included.
    for (int month = 1; month <= 12; ++month)
        expected.append(QStringLiteral("  %1=20.00").arg(monthName(month)));
    expected.append(QStringLiteral("2016"));
    // "60 per year" is read as 60, which gives 60 / 12 = 5.00 a month, and "unpaid" adds nothing.
    // No 2017 follows, because tack is left out of the month list.
    for (int month = 1; month <= 12; ++month)
        expected.append(QStringLiteral("  %1=5.00").arg(monthName(month)));
    expected += QStringList({"2013", "  August=62.00"});
    QCOMPARE(monthList(namedChild<QTreeWidget>(money, "ListViewTotal")), expected);
    // Unreadable costs and dates are ordinary input here and must not raise a message.
    QVERIFY(m_app->dialogs->texts("error").isEmpty());
}

// The month list groups by the date alone so that an index can serve it; on
// dates of every shape it must give the rows of grouping by year and date.
void TestMoneyWeight::monthStatementMatchesYearAndDateGrouping() {
    // The two visits at 2014-05-03 00:00:00 share a group of 12.5, while the one at 08:30:00 is a
    // group of its own. Dates that strftime cannot read, such as "someday" or month 13, have a
    // NULL year and month but still differ by their stored value, so they must stay separate rows.
    start("INSERT INTO farrier (horse_id, date, total) VALUES "
          "(1, '2014-05-03 00:00:00', '10'), (1, '2014-05-03 00:00:00', '2.5'),"
          "(1, '2014-05-03 08:30:00', '1'), (1, '2013-12-31 00:00:00', '4'),"
          "(1, '', '1'), (1, NULL, '2'), (1, 'someday', '3'), (1, '03/05/2014', '5'),"
          "(1, 2456789.5, '6'), (1, 20140101, '7'), (1, '2014-13-01', '8'),"
          "(1, '2014-05-03', NULL), (1, '2015-01-01T10:00', '9');");
    const QString file = m_app->home->dataFile();
    // The reference statement groups by year and date. It takes its amounts from the same
    // moneyUnits() expression, so a difference in the results can only come from the grouping, the
    // order or the columns.
    const QString original =
        "SELECT strftime('%m', date) AS month,  strftime('%Y', date) AS year, Sum(" +
        SqliteDialect().moneyUnits("total") +
        ") AS total FROM farrier GROUP BY year,date ORDER BY year,date";
    QCOMPARE(selectRows(file, TMoneyForm::monthStatement(SqliteDialect(), "farrier", "date")),
             selectRows(file, original));
}

void TestMoneyWeight::outOfRangeCostsAreUnreadable() {
    // Each of these alone fits in a 64-bit amount; two of them do not.
    start(QString::fromLatin1(Horses) +
          "INSERT INTO farrier (horse_id, date, total) VALUES "
          "(1, '2014-05-02 00:00:00', '9e14'), (1, '2014-05-09 00:00:00', '100.00'),"
          "(1, '2014-05-09 00:00:00', '9e99');"
          "INSERT INTO worming (horse_id, date, total) VALUES (1, '2014-05-03', '9e14');"
          "INSERT INTO tack (horse_id, date, price) VALUES (1, '2014-05-01', '0.10'),"
          "(1, '2014-05-01', '0.20');");
    auto* money = openFromMenu<TMoneyForm>("Money1");
    QVERIFY(money);
    QVERIFY(m_app->dialogs->texts("error").isEmpty());
    // Costs that are too large are still counted as records but add nothing: three farrier visits
    // total 100.00 and the one worming 0.00. With tack at 0.10 + 0.20 the grand total is 100.30.
    const std::pair<const char*, const char*> figures[] = {
        {"f_count", "3"},    {"f_total", "100.00"}, {"w_count", "1"},
        {"w_total", "0.00"}, {"ta_total", "0.30"},  {"label_total", "100.30"}};
    for (const auto& [label, text] : figures)
        QCOMPARE(namedChild<QLabel>(money, label)->text(), QLatin1String(text));
    QCOMPARE(monthList(namedChild<QTreeWidget>(money, "ListViewTotal")),
             QStringList({"2014", "  May=100.00"}));
}

void TestMoneyWeight::brokenFileShowsNoWindow() {
    start(QString::fromLatin1(Horses));
    // The table is dropped after the start, so that opening the report is what runs into the gap
    // and not the start of the app.
    execSql(m_app->home->dataFile(), "DROP TABLE feed");
    // The error has to be announced before the action is triggered, since the message appears
    // while the window is being opened.
    m_app->dialogs->expectError(QStringLiteral("no such table: feed"));
    QVERIFY(!openFromMenu<TMoneyForm>("Money1"));
    // A single message is expected for the failed opening, and it has to name the missing table.
    QCOMPARE(m_app->dialogs->texts("error").size(), 1);
    QVERIFY(m_app->dialogs->texts("error").constFirst().contains("feed"));
}

void TestMoneyWeight::eachOpeningIsOwnWindow() {
    start(QString::fromLatin1(Horses));
    // Triggering an action twice must give two windows, not bring the first one back.
    for (const char* action : {"Money1", "WeightChart1"}) {
        namedChild<QAction>(m_app->form.get(), action)->trigger();
        namedChild<QAction>(m_app->form.get(), action)->trigger();
    }
    const auto money = m_app->form->findChildren<TMoneyForm*>();
    const auto charts = m_app->form->findChildren<TWeightChartForm*>();
    QCOMPARE(money.size(), 2);
    QCOMPARE(charts.size(), 2);
    for (QWidget* window :
         {static_cast<QWidget*>(money.first()), static_cast<QWidget*>(charts.first())}) {
        QVERIFY(window->isVisible());
        QVERIFY(!window->isModal());
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    }
    QTest::mouseClick(namedChild<QPushButton>(money.first(), "btn_close"), Qt::LeftButton);
    QTest::mouseClick(namedChild<QPushButton>(charts.first(), "btn_close"), Qt::LeftButton);
    // Closing a window with WA_DeleteOnClose only posts its deletion. Without delivering those
    // events here, the closed windows would still be found as children and the counts below would
    // be 2. The lists taken earlier hold dangling first entries from this point on, hence the
    // fresh searches.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_app->form->findChildren<TMoneyForm*>().size(), 1);
    QCOMPARE(m_app->form->findChildren<TWeightChartForm*>().size(), 1);
}

void TestMoneyWeight::longNameLeavesMonthListReadable() {
    // Forty-five of a wide letter make a name that would push the month list aside if the label
    // were allowed its full width.
    const QString name(45, u'W');
    start(QStringLiteral("INSERT INTO horse_info (id_horse, stable_name) VALUES (1, '%1');"
                         "INSERT INTO farrier (horse_id, date, total) VALUES "
                         "(1, '2014-03-01', '45.00');")
              .arg(name));
    auto* money = openFromMenu<TMoneyForm>("Money1");
    QVERIFY(money);
    // Column widths and label positions are only meaningful once the window is on screen and its
    // layout has run.
    QVERIFY(QTest::qWaitForWindowExposed(money));
    auto* months = namedChild<QTreeWidget>(money, "ListViewTotal");
    const QTreeWidgetItem* month = months->topLevelItem(0)->child(0);
    // The header's caption and an indented month, each with a little room.
    const QFontMetrics metrics = months->fontMetrics();
    const int needed = qMax(metrics.horizontalAdvance(months->headerItem()->text(0)),
                            months->indentation() + metrics.horizontalAdvance(month->text(0))) +
                       16;
    QVERIFY2(months->columnWidth(0) >= needed, qPrintable(QString::number(months->columnWidth(0))));
    // The name keeps its whole text, shown in the room it has.
    auto* label = namedChild<QLabel>(money, "l_name");
    QCOMPARE(label->text(), name);
    // mapTo() turns the list's own origin into window coordinates, which gives its left edge. The
    // name must end before it.
    QVERIFY(label->geometry().right() < months->mapTo(money, QPoint()).x());

    // The window can be made larger, and the list grows with it.
    QVERIFY(money->minimumSize() != money->maximumSize());
    const int before = months->columnWidth(0);
    money->resize(money->width() + 200, money->height());
    // The new width reaches the column through layout events, so the condition is polled instead
    // of tested once.
    QTRY_VERIFY(months->columnWidth(0) > before);
}

namespace {

// The date labels of the axis, each with the point it stands under.
using AxisLabels = QList<std::pair<QString, double>>;

AxisLabels axisLabels(const QChart* chart) {
    // Expects a chart whose first horizontal axis is a category axis; with another kind the cast
    // gives null and the loop would dereference it.
    auto* axis = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).constFirst());
    AxisLabels labels;
    // Labels identify categories in a QCategoryAxis, so a text can occur only once and endValue()
    // can look up its position. That is why two checks on one day cannot both be labelled.
    for (const QString& label : axis->categoriesLabels())
        labels.append({label, axis->endValue(label)});
    return labels;
}

QString shortDate(int year, int month, int day) {
    return QLocale().toString(QDate(year, month, day), QLocale::ShortFormat);
}

} // namespace

void TestMoneyWeight::chartPointsInDateOrder() {
    // The rows are deliberately out of date order, with two on 1 July. "heavy" and the empty
    // weight are the two skipped checks, and Duke's 610 must not appear.
    start(QString::fromLatin1(Horses) +
          "INSERT INTO health (horse_id, date, weight) VALUES "
          "(1, '2014-03-01', '450'), (1, '2014-05-01', '455'), (1, '2014-04-01', '448'),"
          "(1, '2014-06-01', '450kg'), (1, '2014-06-05', 'heavy'), (1, '2014-06-10', ''),"
          "(2, '2014-04-15', '610'),"
          "(1, '2014-07-01', '452.5'), (1, '2014-07-01', '451');");
    auto* chart = openFromMenu<TWeightChartForm>("WeightChart1");
    QVERIFY(chart && chart->isVisible());
    QCOMPARE(chart->windowTitle(), QStringLiteral("Weight Chart"));
    QCOMPARE(namedChild<QLabel>(chart, "l_name")->text(), QStringLiteral("Bramble"));

    // The x value is the position in the sorted list, not a measure of time. Skipped checks take
    // no position: 1 June is point 3 and the first check of 1 July is point 4, though two
    // unreadable ones lie between them.
    const QList<QPointF> points = chart->Series1->points();
    // A weight typed with its unit is read as the number.
    QCOMPARE(points,
             QList<QPointF>({{0, 450}, {1, 448}, {2, 455}, {3, 450}, {4, 452.5}, {5, 451}}));
    // The second check of a day stands beside the first, under its label.
    QCOMPARE(axisLabels(chart->Chart1), AxisLabels({{shortDate(2014, 3, 1), 0},
                                                    {shortDate(2014, 4, 1), 1},
                                                    {shortDate(2014, 5, 1), 2},
                                                    {shortDate(2014, 6, 1), 3},
                                                    {shortDate(2014, 7, 1), 4}}));
    const auto* skipped = namedChild<QLabel>(chart, "l_skipped");
    QVERIFY(skipped->isVisible());
    QCOMPARE(skipped->text(),
             QStringLiteral("2 health checks without a readable weight are not shown"));
    QVERIFY(m_app->dialogs->texts("error").isEmpty());
}

void TestMoneyWeight::chartWithoutChecks() {
    start(QString::fromLatin1(Horses) +
          "INSERT INTO health (horse_id, date, weight) VALUES (2, '2014-04-15', '610');");
    auto* chart = openFromMenu<TWeightChartForm>("WeightChart1");
    QVERIFY(chart && chart->isVisible());
    // Without any check the window still opens, complete with title and axes, around an empty
    // series. The note on skipped checks stays hidden because Duke's check is not one of them.
    const auto* chart1 = chart->Chart1;
    QCOMPARE(chart1->title(), QStringLiteral("Weight Chart"));
    QCOMPARE(chart1->axes(Qt::Horizontal).constFirst()->titleText(), QStringLiteral("Date"));
    QVERIFY(!chart1->legend()->isVisible());
    QVERIFY(chart->Series1->points().isEmpty());
    QVERIFY(!namedChild<QLabel>(chart, "l_skipped")->isVisible());
}

// Labelling every second of 60 points gives 30 labels, and every twelfth of 400 gives 34, at 0, 12
// and so on up to 396. labelEvery has to be at least 2, since points 0 and 1 share a date.
void TestMoneyWeight::manyChecksKeepEveryPoint_data() {
    QTest::addColumn<int>("checks");
    QTest::addColumn<int>("labelEvery");
    QTest::addColumn<bool>("markers");
    // clang-format off
    QTest::newRow("every second labelled") << 60 << 2 << true;
    QTest::newRow("too close for markers") << 400 << 12 << false;
    // clang-format on
}

// Too many dates to label each: every point keeps its place on the axis, and
// only the points labelled are categories of the axis, each under its point.
// Two checks a week, so labelled points never share a day.
void TestMoneyWeight::manyChecksKeepEveryPoint() {
    QFETCH(int, checks);
    QFETCH(int, labelEvery);
    QFETCH(bool, markers);
    // The recursion starts at 0 and stops at the limit, so checks - 1 yields exactly that many
    // rows. Integer division pairs them: i = 0 and 1 fall on day 0, i = 2 and 3 on day 7. arg()
    // replaces only %1 and leaves %d for SQLite's printf.
    start(QString::fromLatin1(Horses) +
          QStringLiteral("INSERT INTO health (horse_id, date, weight) "
                         "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                         "WHERE i < %1) "
                         "SELECT 1, date('2014-01-01', printf('+%d days', i / 2 * 7)), 500 + i "
                         "FROM n;")
              .arg(checks - 1));
    auto* chart = openFromMenu<TWeightChartForm>("WeightChart1");
    QVERIFY(chart);
    QCOMPARE(chart->Series1->points().size(), checks);
    QCOMPARE(chart->Series1->pointsVisible(), markers);
    AxisLabels expected;
    // Repeats the date formula of the SQL with the same integer division. Point 12 gives 12 / 2 *
    // 7 = 42 days, which is 12 February 2014.
    for (int n = 0; n < checks; n += labelEvery)
        expected.append(
            {QLocale().toString(QDate(2014, 1, 1).addDays(n / 2 * 7), QLocale::ShortFormat), n});
    QCOMPARE(axisLabels(chart->Chart1), expected);
}

void TestMoneyWeight::weightReading_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<double>("weight"); // -1: no weight
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    const QLocale german(QLocale::German, QLocale::Germany);
    // clang-format off
    QTest::newRow("whole") << english << QVariant("450") << 450.0;
    QTest::newRow("decimal") << english << QVariant(" 450.5 ") << 450.5;
    QTest::newRow("German decimal comma") << german << QVariant("450,5") << 450.5;
    // In German the point separates thousands, but "450.5" is no valid grouping and is read as a
    // decimal. "1.050" in the next row is valid grouping and becomes 1050.
    QTest::newRow("point in German") << german << QVariant("450.5") << 450.5;
    QTest::newRow("German thousand") << german << QVariant("1.050") << 1050.0;
    // The comma is no decimal sign in English and does not group three digits here, so the text is
    // rejected rather than read as 4505.
    QTest::newRow("comma in English") << english << QVariant("450,5") << -1.0;
    QTest::newRow("with unit") << english << QVariant("450kg") << 450.0;
    QTest::newRow("with spaced unit") << german << QVariant("452,5 KG") << 452.5;
    QTest::newRow("unit alone") << english << QVariant("kg") << -1.0;
    // Zero counts as no weight, just like an empty or NULL field.
    QTest::newRow("nothing") << english << QVariant("0") << -1.0;
    QTest::newRow("empty") << english << QVariant("") << -1.0;
    QTest::newRow("null") << english << QVariant() << -1.0;
    // The text parses as a floating-point number, so it needs its own refusal; an infinite value
    // could not be placed on a chart.
    QTest::newRow("infinite") << english << QVariant("inf") << -1.0;
    // clang-format on
}

void TestMoneyWeight::weightReading() {
    QFETCH(QLocale, locale);
    QFETCH(QVariant, stored);
    QFETCH(double, weight);
    const auto read = Weight::fromStored(stored, locale);
    // An absent result is mapped to -1, which works as a marker because zero is already refused
    // and no row expects a negative weight.
    QCOMPARE(read.value_or(-1.0), weight);
}

void TestMoneyWeight::chartSavedInNamedFormat_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type"); // the file type chosen in the dialog
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("magic");
    const QString bmp = QStringLiteral("BMP (*.bmp)");
    const QString png = QStringLiteral("PNG (*.png)");
    // clang-format off
    QTest::newRow("bmp") << "chart.bmp" << bmp << "chart.bmp" << QByteArray("BM");
    // An extension that names a known format wins over the chosen file type, whatever its case.
    QTest::newRow("png named, bmp chosen")
        << "Chart.PNG" << bmp << "Chart.PNG" << QByteArray("\x89PNG");
    // An extension of neither format keeps the file name as typed, and the contents follow the
    // chosen type.
    QTest::newRow("other extension") << "chart.jpg" << bmp << "chart.jpg" << QByteArray("BM");
    // Without an extension the chosen type decides both the contents and the suffix that is added.
    // In the byte string, the escape ends before the P because P is no hexadecimal digit.
    QTest::newRow("no extension, png chosen")
        << "chart" << png << "chart.png" << QByteArray("\x89PNG");
    QTest::newRow("no extension, bmp chosen") << "chart" << bmp << "chart.bmp" << QByteArray("BM");
    // clang-format on
}

void TestMoneyWeight::chartSavedInNamedFormat() {
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, written);
    QFETCH(QByteArray, magic);
    start(QString::fromLatin1(Horses) +
          "INSERT INTO health (horse_id, date, weight) VALUES (1, '2014-03-01', '450');");
    auto* chart = openFromMenu<TWeightChartForm>("WeightChart1");
    QVERIFY(chart);
    // The scripted answers for the save dialog have to be in place before the button is clicked.
    m_app->dialogs->files = {m_app->home->dataHome() + u'/' + name};
    m_app->dialogs->chosenFilters = {type};
    QTest::mouseClick(namedChild<QPushButton>(chart, "btn_save"), Qt::LeftButton);
    const QString path = m_app->home->dataHome() + u'/' + written;
    QCOMPARE(m_app->dialogs->texts("save"), QStringList("Save Chart"));
    QCOMPARE(m_app->dialogs->texts("proposed"), QStringList("chart.bmp"));
    const QString filter = m_app->dialogs->saveFilters.constLast();
    QVERIFY(filter.contains("*.bmp") && filter.contains("*.png"));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // A picture of the whole chart takes far more than this, so a file holding little more than a
    // header fails.
    QVERIFY(saved.size() > 1000);
    QCOMPARE(saved.read(magic.size()), magic);
    QVERIFY(m_app->dialogs->texts("error").isEmpty());

    // Cancelling writes nothing; a folder that cannot be written is reported.
    QVERIFY(saved.remove());
    // The one scripted file name was used by the first save, so this dialog ends without a choice.
    QTest::mouseClick(namedChild<QPushButton>(chart, "btn_save"), Qt::LeftButton);
    QVERIFY(!QFile::exists(path));
    m_app->dialogs->files = {m_app->home->dataHome() + "/missing/" + written};
    m_app->dialogs->expectError(QStringLiteral("The chart could not be saved"));
    QTest::mouseClick(namedChild<QPushButton>(chart, "btn_save"), Qt::LeftButton);
    QCOMPARE(m_app->dialogs->texts("error").size(), 1);
    // A failed save leaves the chart open, so the user can try another folder.
    QVERIFY(chart->isVisible());
}

// Supplies main() with the application object that the windows need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMoneyWeight)
#include "test_money_weight.moc"
