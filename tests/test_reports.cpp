/*
 * Drives the running program on a throwaway register, has it preview, print or export its reports,
 * and checks the text that comes out. Most tests follow one path: a control of the main window is
 * clicked or the data module is called, a preview opens, and its report is read back from a PDF or
 * as plain text from its HTML. The program sits in m_app and is built afresh before each test and
 * each data row, so a test may change its data or templates at will. Dialogs are recorded and
 * answered by the program's dialogs object, whose answers must be set before the step that asks
 * for them. Expected dates are formatted with the default locale, so a test that changes this
 * locale has to put it back.
 */
#include "CalendarWin.h"
#include "DModuleWin.h"
#include "DayLogWin.h"
#include "Installer.h"
#include "MainWin.h"
#include "PreviewSupport.h"
#include "PreviewWin.h"
#include "RecordSet.h"
#include "Report.h"
#include "RunningApp.h"
#include "TestSupport.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTranslator>
#include <QTreeView>
#include <QtTest>

namespace {

// Dates in the demo register lie relative to today, so expectations are written as offsets:
// day(-90) is the date ninety days ago. The text follows the default locale at the moment of the
// call, which must be the one the report prints with.
QString day(int offset) {
    return QLocale().toString(QDate::currentDate().addDays(offset), QLocale::ShortFormat);
}

void closePreviews() {
    for (TPreviewForm* preview : shownPreviews())
        preview->close();
    // A closed preview is deleted through a posted event, and no event loop runs between two steps
    // of a test. Delivering these events here makes the previews really gone before the program is
    // torn down or the next one is counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The words of a template's table headers, as they print.
QStringList headerWords(const QString& templateFile) {
    QFile file(templateFile);
    // The failure travels as a word: no printed word contains spaces, so the comparison in
    // shippedTablesKeepWordsWhole fails and shows this text with the path.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read ") + templateFile};
    // The word boundary after "th" keeps <thead> from matching. The lazy group ends at the nearest
    // closing tag, and the dot also matches line breaks, so a header cell may span several lines
    // of the template.
    static const QRegularExpression header(QStringLiteral("<th\\b[^>]*>(.*?)</th>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression space(QStringLiteral("\\s+"));
    static const QRegularExpression letter(QStringLiteral("\\w"));
    QStringList words;
    for (auto it = header.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();) {
        // Going through a document fragment drops tags inside the cell and decodes entities, which
        // leaves the words in the form the PDF shows them.
        const QString cell = QTextDocumentFragment::fromHtml(it.next().captured(1)).toPlainText();
        for (const QString& word : cell.split(space, Qt::SkipEmptyParts)) {
            // Pieces made of punctuation alone, such as a dash between two words, are not looked
            // for in the print.
            if (word.contains(letter))
                words.append(word);
        }
    }
    return words;
}

// When the file can't be opened, QVERIFY marks the test as failed but returns from this helper
// alone; the calling test runs on.
void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Records of many heights: record n prints "top<n>" first, then
// one to eight lines, the last "end<n>".
struct RecordsOf {
    // The template's name without its extension, also used as the row name and to find the entry
    // again. "log book" is the one entry without a template; exportedPdf prints it from its own
    // window.
    const char* report;
    // One record: {n} its number, {text} its lines, {days} how many days ago it was.
    const char* record;
    // Each of its lines as a row of its own under it ({line} the line), where
    // the report prints them so.
    const char* line = nullptr;
};

// clang-format off
const RecordsOf ShippedRecords[] = {
    {"farrier_detail", "INSERT INTO farrier (horse_id, date, farrier_name, notes) VALUES (1, date('now', '-{days} days'), 'top{n}', '{text}')"},
    {"worming_detail", "INSERT INTO worming (horse_id, date, company, notes) VALUES (1, date('now', '-{days} days'), 'top{n}', '{text}')"},
    {"vacc_detail", "INSERT INTO vaccination (horse_id, date, vet_name, notes) VALUES (1, date('now', '-{days} days'), 'top{n}', '{text}')"},
    {"dentistry_detail", "INSERT INTO dentistry (horse_id, date, name, post_care) VALUES (1, date('now', '-{days} days'), 'top{n}', '{text}')"},
    {"vet_detail", "INSERT INTO veterinary (horse_id, date, vet_name, notes) VALUES (1, date('now', '-{days} days'), 'top{n}', '{text}')"},
    {"health_detail", "INSERT INTO health (horse_id, date, vet_name, other) VALUES (1, date('now', '-{days} days'), 'top{n}', '{text}')"},
    {"training_detail", "INSERT INTO training (horse_id, date, trainer, notes) VALUES (1, date('now', '-{days} days'), 'top{n}', '{text}')"},
    {"event_detail", "INSERT INTO events (horse_id, date, event_name) VALUES (1, date('now', '-{days} days'), 'top{n}')",
     "INSERT INTO event_records (event_id, horse_id, class_name) VALUES ((SELECT max(id) FROM events), 1, '{line}')"},
    {"feed_detail", "INSERT INTO feed (horse_id, name, from_date, to_date) VALUES (1, 'top{n}', date('now', '-{days} days'), date('now'))",
     "INSERT INTO feed_item (feed_id, horse_id, feed_name) VALUES ((SELECT max(id) FROM feed), 1, '{line}')"},
    {"horse", "INSERT INTO document (horse_id, title, doc_date) VALUES (1, 'top{n} {text}', date('now', '-{days} days'))"},
    {"calendar", "INSERT INTO calendar (subject, due_date, contact) VALUES ('top{n}', date('now', '-{days} days'), '{text}')"},
    {"horse_list", "INSERT INTO horse_info (stable_name, colour) VALUES ('top{n}', '{text}')"},
    {"log book", "INSERT INTO notes (date, subject, note, note_type) VALUES (date('now', '-{days} days'), 'top{n}', '{text}', 1)"},
};
// clang-format on

constexpr int RecordCount = 60;

// Builds one string of statements for RecordCount records. The rows for the lines select max(id)
// of the parent table, so they have to come directly after their own parent and before the next
// one is inserted.
QString recordsSql(const RecordsOf& records) {
    QString sql;
    for (int n = 1; n <= RecordCount; ++n) {
        // The height cycles with n % 8: record 7 has seven filler lines and "end7", eight in all,
        // while record 8 has just "end8". Over 60 records that makes 206 filler lines and 60 end
        // lines, enough to run over several pages with breaks at uneven places.
        QStringList lines(n % 8, QStringLiteral("a line of text"));
        lines.append(QStringLiteral("end%1").arg(n));
        sql += QString::fromLatin1(records.record)
                   .replace(QStringLiteral("{n}"), QString::number(n))
                   .replace(QStringLiteral("{text}"), lines.join(u'\n'))
                   .replace(QStringLiteral("{days}"), QString::number(RecordCount - n)) +
               u';';
        // An entry without a line statement loops over an empty list and adds nothing, as its
        // lines already stand in the record through {text}.
        for (const QString& line : records.line ? lines : QStringList())
            sql += QString::fromLatin1(records.line).replace(QStringLiteral("{line}"), line) + u';';
    }
    return sql;
}

} // namespace

// The program's printed output on the demo register: the data module's report
// operations, the shipped templates, the preview window and the installer.
class TestReports : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs slots by name: the one ending in _data fills a table, and its partner runs
    // once for each row, with init before and cleanup after every run.
    void shippedTemplatesPrintTheDemoRegister_data();
    void shippedTemplatesPrintTheDemoRegister();
    void shippedTablesKeepWordsWhole_data();
    void shippedTablesKeepWordsWhole();
    void shippedLayoutsBreakBetweenRecords_data();
    void shippedLayoutsBreakBetweenRecords();
    void printGoesThroughThePrinterDialog();
    void horseMenuPrintsAndPreviewsTheHorseReport();
    void horseSummaryPrintsTheNewestRecords();
    void horseSummaryPrintsOnlyWhatWasGiven_data();
    void horseSummaryPrintsOnlyWhatWasGiven();
    void implantPrintedOnlyWithMicrochip_data();
    void implantPrintedOnlyWithMicrochip();
    void brokenTemplateShowsErrorAndChangesNothing();
    void horseSummaryOfAnEmptyRegister();
    void calendarPrintsTheListedEntries();
    void previewWindowNavigatesZoomsAndExports();
    void installerAddsOnlyMissingTemplates();

private:
    QString reportsDir() const { return m_app->module->ReportsDir; }
    // Never returns null: a missing control ends the whole test run through qFatal, so callers use
    // the result unchecked. T has to be given for anything but a push button.
    template <typename T = QPushButton> T* find(const char* name) const {
        T* widget = m_app->form->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    // The check matters because a simulated click on a disabled button does nothing, and the test
    // would then fail later for a less obvious reason. A failure here returns from click alone,
    // and the caller carries on.
    void click(const char* name) {
        auto* button = find(name);
        QVERIFY2(button->isEnabled() && button->isVisible(), name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Shows the page and presses its "Preview"; the preview that opened.
    TPreviewForm* preview(int page, const char* button);
    // A shipped template from the Reports folder with the data sets its window gives it.
    Report shippedReport(const QString& name) const;
    // The report as the program exports it to PDF: a shipped template, or the log book.
    QString exportedPdf(const QString& name);

    // Tests that need another register reset this before building the new program. Assigning
    // directly would construct the second one while the first is still alive.
    std::unique_ptr<RunningApp> m_app;
    // One folder for the whole run, removed with the test object. Rows that use the same file name
    // write over each other's output, so a PDF has to be read before the next row writes its own.
    QTemporaryDir m_out;
};

// Fixes day-first dates whatever the machine's settings are; texts such as 03/02/2031 and the
// dates typed as dd/MM/yyyy rely on it.
void TestReports::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

// True asks for the demo register; horseSummaryOfAnEmptyRegister passes false to start without
// horses.
void TestReports::init() {
    m_app = std::make_unique<RunningApp>(true);
}

// Runs after a failed test too, so a preview left open by an early return can't be counted in the
// next test. Previews go first, while the program they belong to still exists.
void TestReports::cleanup() {
    closePreviews();
    m_app.reset();
}

// Null stands for no preview as well as for more than one, so earlier previews must be closed
// before the call. brokenTemplateShowsErrorAndChangesNothing counts on the null when the report
// fails.
TPreviewForm* TestReports::preview(int page, const char* button) {
    find<QTabWidget>("AdvTabWindow")->setCurrentIndex(page);
    click(button);
    const QList<TPreviewForm*> open = shownPreviews();
    return open.size() == 1 ? open.first() : nullptr;
}

// The page is the index of the tab that holds the button; it has to be current, or click finds the
// button hidden. The expected pieces may stand anywhere in the PDF, in any order.
void TestReports::shippedTemplatesPrintTheDemoRegister_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("expected");

    // Bramble is the current horse; each row names a record of hers by its
    // date and cost, and the total where the category has costs.
    QTest::newRow("farrier") << 1 << "btn_farrier_preview"
                             << QStringList{"Farrier record",        day(-90),           "95.00",
                                            "Full set, front pads.", "Total (3 visits)", "220.00"};
    QTest::newRow("worming") << 2 << "btn_worming_preview"
                             << QStringList{"Worming record", day(-150), "24.50", "Equest Pramox",
                                            "42.50"};
    QTest::newRow("vaccinations")
        << 3 << "btn_vacc_preview"
        << QStringList{"Vaccination record",     day(-330), "Equine influenza", day(35), "45.00",
                       "Total (3 vaccinations)", "103.00"};
    QTest::newRow("dentistry") << 4 << "btn_dentist_preview"
                               << QStringList{"Dentistry record", day(-180), "Mark Ellis", "60.00",
                                              "Soft feed for two days."};
    QTest::newRow("veterinary") << 5 << "btn_vet_preview"
                                << QStringList{"Veterinary record", day(-75), "Bruised sole.",
                                               "145.00", "01632 960333"};
    // clang-format off
    QTest::newRow("health") << 6 << "btn_health_preview"
                            << QStringList{"Health check record", day(-5), "598", "40.00"};
    QTest::newRow("training") << 7 << "btn_training_preview"
                              << QStringList{"Training record", day(-14), "Flatwork", "35.00"};
    QTest::newRow("events") << 8 << "btn_event_preview"
                            << QStringList{"Ashby Riding Club Show", day(-55),          "28.00",
                                           // clang-format on
                                           "Working Hunter", "Veteran Showing", "3rd"};
    QTest::newRow("feed") << 11 << "btn_feed_preview"
                          << QStringList{"Winter ration", day(-50), "62.00", "Alfalfa chaff",
                                         "Two feeds a day; ad-lib hay."};
    // The health page expects the bare "598" as it was entered, while the summary is expected to
    // print the same weight as "598 kg".
    QTest::newRow("horse summary")
        << 0 << "btn_horse_preview" << QStringList{"Horse summary",   "Bramblewood Lady", "In work",
                                                   "826098100123456", "372004IE0001234",  day(-6),
                                                   "Tetanus",         day(400),           "598 kg",
                                                   "SM-448812",       "None known"};
}

void TestReports::shippedTemplatesPrintTheDemoRegister() {
    QFETCH(int, page);
    QFETCH(QString, button);
    QFETCH(QStringList, expected);
    TPreviewForm* form = preview(page, qPrintable(button));
    QVERIFY(form);
    QCOMPARE(form->zoom(), 100);
    // Opening a preview must not ask or report anything, so the record of dialogs is still empty
    // here.
    QVERIFY(m_app->dialogs->shown.isEmpty());

    // The window and the document are named after the report and the horse.
    QVERIFY2(form->windowTitle().endsWith(QStringLiteral(" \u2014 Bramble")),
             qPrintable(form->windowTitle()));
    const QString pdf = m_out.filePath(button + QStringLiteral(".pdf"));
    form->report().writePdf(pdf);
    const QString text = pdfText(pdf);
    // The page count comes from the report itself, so the check holds for any length: a report of
    // two pages must print "Page: 1 of 2".
    expected << "Bramble"
             << "Page: 1 of " + QString::number(form->report().pageCount()) << "Printed " + day(0);
    for (const QString& part : expected)
        QVERIFY2(text.contains(part), qPrintable(part + "\n---\n" + text));
}

// Eleven templates under three kinds give 33 rows, named like "feed_detail de_DE German". The
// locale is varied apart from the program's language because the width of dates and numbers
// depends on it.
void TestReports::shippedTablesKeepWordsWhole_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("german");
    QTest::addColumn<QStringList>("alsoWhole");
    const QStringList templates{"calendar",       "dentistry_detail", "event_detail",
                                "farrier_detail", "feed_detail",      "health_detail",
                                "horse_list",     "training_detail",  "vacc_detail",
                                "vet_detail",     "worming_detail"};
    // The English templates under either locale, and the German ones on the
    // German demo register, whose words run longer.
    const struct {
        const char* locale;
        bool german;
    } kinds[] = {{"de_DE", false}, {"en_US", false}, {"de_DE", true}};
    for (const auto& kind : kinds) {
        for (const QString& name : templates) {
            // The register's breeds and microchip numbers each need their column's room.
            QStringList alsoWhole;
            if (name == u"horse_list")
                alsoWhole =
                    kind.german
                        ? QStringList{"Hannoveraner", "Connemara", "Schimmel", "276098100777888"}
                        : QStringList{"Draught", "Warmblood", "Connemara", "826098100777888"};
            QTest::addRow("%s %s%s", qPrintable(name), kind.locale, kind.german ? " German" : "")
                << name << QString::fromLatin1(kind.locale) << kind.german << alsoWhole;
        }
    }
}

// A column that is too narrow breaks a word over two lines, and the PDF's text then holds two
// pieces instead of the word. Comparing whole words against the printed ones finds this, where a
// search in the running text might be satisfied by part of a longer word.
void TestReports::shippedTablesKeepWordsWhole() {
    QFETCH(QString, name);
    QFETCH(QString, locale);
    QFETCH(bool, german);
    QFETCH(QStringList, alsoWhole);
    const QLocale before;
    // Set up before the locale is changed, so the old one returns on each way out, including the
    // early return of a failed QVERIFY2.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale(locale));
    // The program from init runs in English, so it is replaced by a German one. This has to come
    // before reportsDir is asked, which reads the folder of whichever program m_app holds.
    if (german) {
        m_app.reset();
        m_app =
            std::make_unique<RunningApp>(true, QString(), DueListAtStart::Skip, QLocale::German);
    }

    const QString path = reportsDir() + name + QStringLiteral(".fr3");
    const QString text = pdfText(exportedPdf(name));
    static const QRegularExpression space(QStringLiteral("\\s+"));
    const QStringList printed = text.split(space, Qt::SkipEmptyParts);
    const QStringList words = headerWords(path) + alsoWhole;
    // Guards against an empty check: if no header word were found in the template, the loop would
    // test the extra words alone, or nothing, and pass.
    QVERIFY(words.size() > alsoWhole.size());
    for (const QString& word : words)
        QVERIFY2(printed.contains(word), qPrintable(word + "\n---\n" + text));
}

// Builds the report without opening its window. The names given to the data sets must match the
// ones the template refers to, as in {{#frxDBVets.rows}}.
Report TestReports::shippedReport(const QString& name) const {
    Report report = Report::fromFile(reportsDir() + name + QStringLiteral(".fr3"));
    if (name == u"horse_list") {
        report.addDataSet(QStringLiteral("frxDBSearchData"), *m_app->module->ZQueryHorses);
    } else if (name == u"calendar") {
        // Takes the whole calendar in order of due date, while the calendar's own window prints
        // just the entries it lists.
        RecordSet calendar(m_app->module->ZConnectSqlLite, QStringLiteral("frxDBCalendar"));
        calendar.setReadOnly(true);
        calendar.setSql(QStringLiteral("SELECT * FROM calendar ORDER BY due_date"));
        calendar.open();
        report.addDataSet(QStringLiteral("frxDBCalendar"), calendar);
    } else {
        m_app->module->OfferDataSets(report);
    }
    return report;
}

// Returns the path whether or not the export worked; callers notice a failure when they read the
// file.
QString TestReports::exportedPdf(const QString& name) {
    const QString pdf = m_out.filePath(name + QStringLiteral(".pdf"));
    if (name != u"log book") {
        shippedReport(name).writePdf(pdf);
        return pdf;
    }
    click("btn_Day_Log");
    auto* log = m_app->form->findChild<TDayLogForm*>();
    // The export asks for a file name, so the answer must be waiting before the action is
    // triggered.
    m_app->dialogs->files = {pdf};
    namedChild<QAction>(log, "ExportToPDF1")->trigger();
    log->close();
    return pdf;
}

// The 13 entries of ShippedRecords in two languages make 26 rows.
void TestReports::shippedLayoutsBreakBetweenRecords_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("german");
    for (const RecordsOf& records : ShippedRecords) {
        for (const bool german : {false, true})
            QTest::addRow("%s %s", records.report, german ? "German" : "English")
                << QString::fromLatin1(records.report) << german;
    }
}

void TestReports::shippedLayoutsBreakBetweenRecords() {
    QFETCH(QString, name);
    QFETCH(bool, german);
    const QLocale before;
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    // A translator removes itself from the application when destroyed, so the German texts end
    // with this test, even when a check returns early.
    QTranslator words;
    if (german) {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(words.load(QStringLiteral("hoofmark_de"), QStringLiteral(":/translations")));
        QCoreApplication::installTranslator(&words);
        // The locale and the translator are in place before the program is built again, so it
        // finds both from its start.
        m_app.reset();
        m_app =
            std::make_unique<RunningApp>(true, QString(), DueListAtStart::Skip, QLocale::German);
    }
    // The name was taken from this same table by the data function, so the search always finds an
    // entry and the result is used without a check against the end.
    const auto records = std::find_if(std::begin(ShippedRecords), std::end(ShippedRecords),
                                      [&](const RecordsOf& each) { return name == each.report; });
    // Written while the program runs, which has made every table by then,
    // and read as the program starts again.
    execSql(m_app->home->dataFile(), recordsSql(*records));
    m_app->close();
    m_app->open(DueListAtStart::Skip);

    const QStringList pages = pdfPages(exportedPdf(name));
    // At least two page breaks are needed for the test to mean anything; a report on a single page
    // would keep its records whole by itself.
    QVERIFY2(pages.size() >= 3, qPrintable(pages.join(u'\f')));
    // Every line of a record prints once, on the record's one page: a strip
    // of the next record below the last whole one shows up as its first line
    // printed on two pages.
    static const QRegularExpression mark(QStringLiteral("\\b(top|end)(\\d+)\\b"));
    // Maps each mark to the zero-based page it was found on; the messages add one to show the page
    // as a reader counts it.
    QMap<QString, int> pageOf;
    for (int page = 0; page < pages.size(); ++page) {
        for (auto it = mark.globalMatch(pages.at(page)); it.hasNext();) {
            const QString found = it.next().captured(0);
            QVERIFY2(!pageOf.contains(found),
                     qPrintable(QStringLiteral("%1 printed on page %2 and %3")
                                    .arg(found)
                                    .arg(pageOf.value(found) + 1)
                                    .arg(page + 1)));
            pageOf.insert(found, page);
        }
    }
    // Two marks for each of 60 records make 120. This has to come before the comparison below,
    // because value() gives 0 for a mark that is absent, and a record missing altogether would
    // pass as lying on the first page.
    QCOMPARE(pageOf.size(), 2 * RecordCount);
    for (int n = 1; n <= RecordCount; ++n) {
        const QString top = QStringLiteral("top%1").arg(n);
        const QString end = QStringLiteral("end%1").arg(n);
        // With the first and the last line on the same page, the lines between them are on it too.
        QVERIFY2(pageOf.value(top) == pageOf.value(end),
                 qPrintable(QStringLiteral("record %1 runs from page %2 to %3")
                                .arg(n)
                                .arg(pageOf.value(top) + 1)
                                .arg(pageOf.value(end) + 1)));
    }
}

// Takes the print button through three cases: a cancelled dialog, a dialog answered with a PDF
// file, and a page without records.
void TestReports::printGoesThroughThePrinterDialog() {
    find<QTabWidget>("AdvTabWindow")->setCurrentIndex(1);
    // Cancel prints nothing and says nothing.
    click("btn_farrier_print");
    QCOMPARE(m_app->dialogs->allTexts(), QStringList{"modal: Print"});
    QVERIFY(shownPreviews().isEmpty());

    const QString pdf = m_out.filePath(QStringLiteral("printed.pdf"));
    // Replaces the default answer, which is to cancel, with a script that prints to the file.
    m_app->dialogs->modalScripts = {printTo(pdf)};
    click("btn_farrier_print");
    QVERIFY(shownPreviews().isEmpty());
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Farrier record")) && text.contains(day(-48)),
             qPrintable(text));

    // An empty page prints nothing and asks nothing.
    m_app->dialogs->shown.clear();
    // The rows are deleted behind the program's back, so GotoHorse has to read the horse again
    // before the page is empty. Both buttons must still be enabled then, as click checks.
    execSql(m_app->home->dataFile(), QStringLiteral("DELETE FROM farrier WHERE horse_id=1"));
    m_app->module->GotoHorse(1);
    find<QTabWidget>("AdvTabWindow")->setCurrentIndex(1);
    click("btn_farrier_print");
    click("btn_farrier_preview");
    // So does a category without a report.
    for (int category : {0, 10})
        m_app->module->PrintCategoryReport(category, true);
    QVERIFY(m_app->dialogs->shown.isEmpty());
    QVERIFY(shownPreviews().isEmpty());
}

void TestReports::horseMenuPrintsAndPreviewsTheHorseReport() {
    find<QAction>("Print1_horse")->trigger();
    QCOMPARE(m_app->dialogs->allTexts(), QStringList{"modal: Print"});
    QVERIFY(shownPreviews().isEmpty());
    find<QAction>("View1_horse")->trigger();
    QCOMPARE(shownPreviews().size(), 1);
    // The record still holds the one dialog from printing, which shows that the preview added
    // none.
    QCOMPARE(m_app->dialogs->allTexts(), QStringList{"modal: Print"});
}

void TestReports::horseSummaryPrintsTheNewestRecords() {
    TDModule& module = *m_app->module;
    // Puts three pages on their first record. The checks for row 0 at the end can then tell
    // whether printing moved them, and the summary can't get the newest vaccination merely by
    // using the page's current one.
    for (RecordSet* query : {module.ZQueryVacc, module.ZQueryFarrier, module.ZQueryHealth})
        query->first();
    // A check typed after the others but dated later than all of them: the
    // page lists it where it was added, the summary prints it as the latest.
    find<QTabWidget>("AdvTabWindow")->setCurrentIndex(6);
    click("btn_hl_new");
    const QDate later = QDate::currentDate().addDays(3);
    auto* date = find<QLineEdit>("dt_health_date");
    date->setFocus();
    // Selects what the field already holds, so the typed date replaces it instead of being added
    // to it.
    date->selectAll();
    QTest::keyClicks(date, QLocale().toString(later, QStringLiteral("dd/MM/yyyy")));
    auto* weight = find<QLineEdit>("e_health_weight");
    weight->setFocus();
    QTest::keyClicks(weight, QStringLiteral("431 kg"));
    click("btn_hl_save");
    const int typedRow = module.ZQueryHealth->currentRow();
    // Makes sure the case is the intended one: the record with the latest date is not the last
    // row, so a summary that simply took the last row would print another check.
    QVERIFY(typedRow < module.ZQueryHealth->rowCount() - 1);

    find<QAction>("View1_horse")->trigger();
    QCOMPARE(shownPreviews().size(), 1);
    const QString text =
        QTextDocumentFragment::fromHtml(shownPreviews().first()->report().html()).toPlainText();
    QVERIFY2(text.contains(QLocale().toString(later, QLocale::ShortFormat) + "\nWeight 431 kg"),
             qPrintable(text));
    // The weight was typed with its unit, while a bare number such as 598 gets the unit added in
    // print; "431 kg" must not become "431 kg kg".
    QVERIFY(!text.contains(QStringLiteral("kg kg")));
    // The newest vaccination by date, whichever the page had chosen.
    QVERIFY2(text.contains(QStringLiteral("Tetanus")), qPrintable(text));
    // Printing moves no page to another record.
    QCOMPARE(module.ZQueryHealth->currentRow(), typedRow);
    QCOMPARE(module.ZQueryVacc->currentRow(), 0);
    QCOMPARE(module.ZQueryFarrier->currentRow(), 0);
}

void TestReports::horseSummaryPrintsOnlyWhatWasGiven_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QStringList>("absent");
    // Clears the vet and contact of all horses and deletes the policies, which leaves no one to
    // name. It ends in a semicolon so that a row can append its own statement.
    const QString nobody =
        QStringLiteral("UPDATE horse_info SET vet_name=NULL, vet_phone=NULL, contact_name=NULL, "
                       "contact_phone=NULL; DELETE FROM insurance;");
    // The policy row has no phone number; 0800 123 456 stands in the contact with id 90, so
    // printing it shows that company_id was followed. The placeholder takes the policy's status.
    const QString insurer =
        QStringLiteral("INSERT INTO contacts (id, name, phone) VALUES (90, 'Equine Cover', "
                       "'0800 123 456'); INSERT INTO insurance (horse_id, start_date, company_id, "
                       "company_name, policy_nr, status) VALUES (1, '2020-01-01', 90, "
                       "'Equine Cover', 'EC-77', '%1');");
    // clang-format off
    QTest::newRow("nobody to call") << nobody << QStringList{} << QStringList{"In an emergency"};
    QTest::newRow("vet and owner") << nobody + "UPDATE horse_info SET vet_name='Dr Ward', vet_phone='0161 111', contact_name='Jo Hart', contact_phone='0777 222'"
                                   << QStringList{"In an emergency", "Vet\nDr Ward\n0161 111", "Owner\nJo Hart\n0777 222"} << QStringList{"Insurer"};
    QTest::newRow("running policy") << nobody + insurer.arg("Active")
                                    << QStringList{"Insurer\nEquine Cover, policy EC-77\n0800 123 456"} << QStringList{"Vet\nDr", "Owner"};
    // Same data as the running policy except for the status, so a missing heading can be put down
    // to that alone.
    QTest::newRow("ended policy") << nobody + insurer.arg("Ended") << QStringList{} << QStringList{"In an emergency"};
    // Files of earlier versions hold the record's own day where nobody booked a next visit.
    QTest::newRow("preset next dates") << "UPDATE vaccination SET next_due=date; UPDATE dentistry SET next_date=date; UPDATE veterinary SET next_appointment=date || ' 00:00:00'; UPDATE farrier SET notes='Trim.'"
                                       << QStringList{} << QStringList{"Next due", "Next visit", "Next appointment", ".;"};
    // The stored 2031-02-03 prints day first as 03/02/2031. The diagnosis ends with its own full
    // stop, so the appointment follows on a new line and no ".;" may appear.
    QTest::newRow("given next dates") << "UPDATE veterinary SET next_appointment='2031-02-03 00:00:00', diagnosis='Sound.'"
                                      << QStringList{"Sound.\nNext appointment: 03/02/2031"} << QStringList{".;"};
    // clang-format on
}

void TestReports::horseSummaryPrintsOnlyWhatWasGiven() {
    QFETCH(QString, sql);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, absent);
    m_app.reset();
    // The row's SQL goes in with the demo register, so the program has the changed records from
    // its start.
    m_app = std::make_unique<RunningApp>(true, sql);
    m_app->module->PrintHorseReport(true);
    QCOMPARE(shownPreviews().size(), 1);
    // As plain text each cell or paragraph stands on a line of its own, which is why expectations
    // such as "Owner\nJo Hart" join label and value with a line break.
    const QString text =
        QTextDocumentFragment::fromHtml(shownPreviews().first()->report().html()).toPlainText();
    for (const QString& expected : printed)
        QVERIFY2(text.contains(expected), qPrintable(expected + " not in:\n" + text));
    for (const QString& unexpected : absent)
        QVERIFY2(!text.contains(unexpected), qPrintable(unexpected + " in:\n" + text));
}

void TestReports::implantPrintedOnlyWithMicrochip_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("printed");
    // clang-format off
    QTest::newRow("no number") << "NULL" << false;
    QTest::newRow("empty number") << "''" << false;
    QTest::newRow("number") << "'826098100999999'" << true;
    // clang-format on
}

void TestReports::implantPrintedOnlyWithMicrochip() {
    QFETCH(QString, number);
    QFETCH(bool, printed);
    // The profile presets the implant day for every horse, chipped or not;
    // not today's, which the page's footer prints.
    const QDate preset(2019, 4, 23);
    m_app.reset();
    m_app = std::make_unique<RunningApp>(
        true, QStringLiteral("UPDATE horse_info SET mc_number=%1, mc_date='%2', "
                             "mc_vet_name='Dr Implanter'")
                  .arg(number, preset.toString(Qt::ISODate)));
    TPreviewForm* form = preview(0, "btn_horse_preview");
    QVERIFY(form);
    const QString pdf = m_out.filePath(QStringLiteral("implant.pdf"));
    form->report().writePdf(pdf);
    // Each comparison works both ways: with a number the label, date and vet must be there, and
    // without one none of them may be, although the date and the vet are stored in every case.
    const QString text = pdfText(pdf);
    // Without a value the label goes too.
    QCOMPARE(text.contains(QStringLiteral("implanted")), printed);
    QCOMPARE(text.contains(QLocale().toString(preset, QLocale::ShortFormat)), printed);
    QCOMPARE(text.contains(QStringLiteral("Dr Implanter")), printed);
}

void TestReports::brokenTemplateShowsErrorAndChangesNothing() {
    const QString path = reportsDir() + QStringLiteral("vet_detail.fr3");
    writeFile(path, "<html>\n<body>\n{{#frxDBVets.rows}}\n<p>{{date}}</p>\n</body>\n");
    m_app->dialogs->expectError(QStringLiteral("cannot be read"));
    // Moves to the last record, so that a failed report that left the query on another row would
    // show in the comparison below.
    m_app->module->ZQueryVets->last();
    const int row = m_app->module->ZQueryVets->currentRow();
    TPreviewForm* form = preview(5, "btn_vet_preview");
    QVERIFY(!form);
    const QStringList errors = m_app->dialogs->texts(QStringLiteral("error"));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(path) && errors.first().contains(QStringLiteral("line 3")),
             qPrintable(errors.first()));
    // The error is the only thing shown: no second message and no dialog follows it.
    QCOMPARE(m_app->dialogs->shown.size(), 1);
    QCOMPARE(m_app->module->ZQueryVets->currentRow(), row);

    // A missing template is E512, in the message window and the event log.
    QFile::remove(path);
    m_app->dialogs->shown.clear();
    click("btn_vet_print");
    const QString message = "E512 Can't find report: " + path;
    QCOMPARE(m_app->dialogs->allTexts(), QStringList{"message: " + message});
    QVERIFY(m_app->module->EventLog()->last().endsWith(message));
}

void TestReports::horseSummaryOfAnEmptyRegister() {
    // No horse: the care records were never read, and the summary says so
    // instead of failing on the names it prints from them.
    m_app.reset();
    m_app = std::make_unique<RunningApp>(false);
    m_app->module->PrintHorseReport(true);
    QVERIFY2(m_app->dialogs->texts("error").isEmpty(),
             qPrintable(m_app->dialogs->texts("error").join(u'\n')));
    QCOMPARE(shownPreviews().size(), 1);
    QVERIFY(
        shownPreviews().first()->report().html().contains(QStringLiteral("No horse is chosen.")));
}

void TestReports::calendarPrintsTheListedEntries() {
    // The main window is its parent and owns it, so the form is freed with the program even if a
    // check returns early.
    auto* calendar = new TCalendarForm(m_app->form.get());
    calendar->show();
    // The list shows the picked day only: the printout shows just that.
    emit calendar->findChild<QCalendarWidget*>()->clicked(QDate::currentDate().addDays(1));
    auto* list = calendar->findChild<QTreeView*>(QStringLiteral("ViewCalendar"));
    QVERIFY(list);
    QCOMPARE(list->model()->rowCount(), 1);
    QTest::mouseClick(calendar->findChild<QPushButton*>(QStringLiteral("btn_print")),
                      Qt::LeftButton);
    QCOMPARE(shownPreviews().size(), 1);
    const QString pdf = m_out.filePath(QStringLiteral("calendar.pdf"));
    shownPreviews().first()->report().writePdf(pdf);
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Order hay")) && text.contains(day(1)) &&
                 text.contains(QStringLiteral("08:00:00")),
             qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Yard meeting")));
    // The check after the second click expects no preview at all, so this one must be gone first.
    closePreviews();

    QFile::remove(reportsDir() + QStringLiteral("calendar.fr3"));
    QTest::mouseClick(calendar->findChild<QPushButton*>(QStringLiteral("btn_print")),
                      Qt::LeftButton);
    // This window reports a missing template in a box and without the E512 code that the data
    // module's message carries.
    QCOMPARE(m_app->dialogs->allTexts(),
             QStringList{"box: Can't find report: " + reportsDir() + "calendar.fr3"});
    QVERIFY(shownPreviews().isEmpty());
    calendar->close();
}

void TestReports::previewWindowNavigatesZoomsAndExports() {
    // Enough farrier visits for several pages.
    QString rows;
    for (int i = 0; i < 150; ++i)
        rows += QStringLiteral("(1, 'Visit %1', '2025-01-01 00:00:00', '10.00'),").arg(i);
    // Drops the comma after the last row, which would make the statement invalid.
    rows.chop(1);
    execSql(m_app->home->dataFile(),
            "INSERT INTO farrier (horse_id, farrier_name, date, total) VALUES " + rows);
    m_app->module->GotoHorse(1);
    TPreviewForm* form = preview(1, "btn_farrier_preview");
    QVERIFY(form);
    form->activateWindow();
    // Keyboard shortcuts reach a window only when it is active, so the key steps below would have
    // no effect before this.
    QVERIFY(QTest::qWaitForWindowActive(form));
    const int pages = form->report().pageCount();
    // With three pages or more, Ctrl+End and then PageUp stop short of the first page. Setting the
    // counter to 1 further down is then a real change; a spin box given the value it already has
    // sends no signal.
    QVERIFY(pages >= 3);
    auto* counter = form->findChild<QSpinBox*>(QStringLiteral("e_page"));
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("l_page_count"))->text(),
             QStringLiteral(" of %1").arg(pages));
    QCOMPARE(counter->value(), 1);

    QTest::keyClick(form, Qt::Key_PageDown);
    // currentPage counts from 0 and the spin box from 1, so the second page is 1 here and 2 in the
    // counter.
    QCOMPARE(form->currentPage(), 1);
    QCOMPARE(counter->value(), 2);
    QTest::keyClick(form, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(form->currentPage(), pages - 1);
    QTest::keyClick(form, Qt::Key_PageUp);
    QCOMPARE(form->currentPage(), pages - 2);
    counter->setValue(1);
    QCOMPARE(form->currentPage(), 0);
    QVERIFY(!form->findChild<QAction*>(QStringLiteral("btn_prior"))->isEnabled());

    QTest::keyClick(form, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(form->zoom(), 125);
    QTest::keyClick(form, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(form, Qt::Key_Minus, Qt::ControlModifier);
    // Zoom moves in steps of 25: from 100 up to 125, then twice down to 75.
    QCOMPARE(form->zoom(), 75);
    form->findChild<QAction*>(QStringLiteral("btn_fit_width"))->trigger();
    const auto* scroll = form->findChild<QScrollArea*>();
    // Allows a few pixels of difference, as the fitted width need not match the viewport exactly.
    QVERIFY(qAbs(scroll->widget()->width() - scroll->viewport()->width()) < 8);

    const QString pdf = m_out.filePath(QStringLiteral("exported.pdf"));
    const QString html = m_out.filePath(QStringLiteral("exported.html"));
    // The answers are used in order, the first by the PDF export and the second by the HTML
    // export, so the two actions below must keep this order.
    m_app->dialogs->files = {pdf, html};
    form->findChild<QAction*>(QStringLiteral("btn_pdf"))->trigger();
    form->findChild<QAction*>(QStringLiteral("btn_html"))->trigger();
    // One argument fills both places, so this looks for the last page's footer, such as "Page: 5
    // of 5", and shows that the export reached the end.
    QVERIFY(pdfText(pdf).contains(QStringLiteral("Page: %1 of %1").arg(pages)));
    QVERIFY(QFileInfo(html).size() > 0);

    // The template opens as text; without an editor the user is told where it is.
    const QString farrierTemplate =
        QFileInfo(reportsDir() + "farrier_detail.fr3").absoluteFilePath();
    form->findChild<QAction*>(QStringLiteral("btn_edit_template"))->trigger();
    QCOMPARE(m_app->dialogs->texts(QStringLiteral("text file")), QStringList{farrierTemplate});
    QVERIFY(m_app->dialogs->texts(QStringLiteral("box")).isEmpty());
    m_app->dialogs->textEditorOpens = false;
    form->findChild<QAction*>(QStringLiteral("btn_edit_template"))->trigger();
    QCOMPARE(m_app->dialogs->texts(QStringLiteral("box")).size(), 1);
    QVERIFY(m_app->dialogs->texts(QStringLiteral("box"))
                .first()
                .endsWith(QDir::toNativeSeparators(farrierTemplate)));

    // The preview fits the screen it opens on and is not what keeps the program running.
    const QRect screen = form->screen()->availableGeometry();
    QVERIFY(form->frameGeometry().height() <= screen.height());
    QVERIFY(!form->testAttribute(Qt::WA_QuitOnClose));

    // Page setup: landscape lays the report out again on more, wider pages.
    m_app->dialogs->modalScripts = {[](QDialog* dialog) {
        if (auto* native = qobject_cast<QPageSetupDialog*>(dialog)) {
            native->printer()->setPageOrientation(QPageLayout::Landscape);
        } else {
            auto* orientation = dialog->findChild<QComboBox*>(QStringLiteral("cb_orientation"));
            QVERIFY(orientation);
            orientation->setCurrentIndex(1);
        }
        // Sets only the answer; unlike accept, setResult doesn't hide the dialog or emit its
        // finished signal.
        dialog->setResult(QDialog::Accepted);
    }};
    form->findChild<QAction*>(QStringLiteral("btn_page_setup"))->trigger();
    QCOMPARE(form->report().pageLayout().orientation(), QPageLayout::Landscape);
    // A landscape page is lower, so the same rows need more pages, and the label beside the
    // counter has to follow the new count.
    QVERIFY(form->report().pageCount() > pages);
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("l_page_count"))->text(),
             QStringLiteral(" of %1").arg(form->report().pageCount()));

    // Becomes null once the form is deleted. Deletion happens later, from the event loop, so the
    // check retries while events are processed instead of looking once.
    QPointer<TPreviewForm> alive(form);
    QTest::keyClick(form, Qt::Key_Escape);
    QTRY_VERIFY(!alive);
}

// Sets up one template edited by the user and one missing, then installs over the existing program
// folder. The edited file must keep its content, the missing one must be the only one reported,
// and the data file must not be created anew.
void TestReports::installerAddsOnlyMissingTemplates() {
    const QString changed = reportsDir() + QStringLiteral("farrier_detail.fr3");
    writeFile(changed, "<p>my own layout</p>");
    QFile::remove(reportsDir() + QStringLiteral("horse.fr3"));
    const Installer::Result again = Installer::install(m_app->home->appFolder(), false);
    QVERIFY2(again.ok, qPrintable(again.error));
    QVERIFY(!again.dataFileCreated);
    QCOMPARE(again.templates, QStringList{reportsDir() + "horse.fr3"});
    QFile file(changed);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("<p>my own layout</p>"));
    // The twelve are the templates named in ShippedRecords, whose thirteenth entry, the log book,
    // has no file.
    QCOMPARE(QDir(reportsDir()).entryList({QStringLiteral("*.fr3")}).size(), 12);
}

// Supplies main with an application object and runs the test slots in the order they are declared.
// The moc file is included after it because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_MAIN(TestReports)
#include "test_reports.moc"
