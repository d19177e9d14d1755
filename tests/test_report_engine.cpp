/*
 * Drives the report engine through Qt Test: templates given as text or as files are filled from
 * rows held in memory, and the results are checked as HTML, as text taken out of written PDFs, as
 * painted pixels or as preview windows. The helpers at the top build reports whose numbered first
 * and last marks show where a record landed. A data function lists cases, and the test of that
 * name runs once per case, between init and cleanup, with a fresh temporary folder and scripted
 * dialogs. The script plays the user: it hands out file names, presses Cancel after a set number
 * of progress steps and records what was shown.
 */
#include "HtmlParts.h"
#include "PreviewSupport.h"
#include "PreviewWin.h"
#include "Report.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The name is also the tag by which a template asks for the value, so it has to match the
// placeholders in the templates below.
ColumnInfo column(const char* name, ColumnType type) {
    return ColumnInfo{QString::fromLatin1(name), type, 0};
}

// Three farrier visits of one horse, the second current.
ReportRows farrierRows() {
    // The rows cover the cases that formatting has to tell apart: midnight and a time of day, a
    // yes and a no, markup, a line break and an empty cost. Many expected strings below are worked
    // out from them, so a change here changes those too.
    ReportRows rows;
    rows.columns = {column("id", ColumnType::Key),
                    column("date", ColumnType::DateTime),
                    column("farrier_name", ColumnType::Text),
                    column("shoe", ColumnType::Boolean),
                    column("notes", ColumnType::Memo),
                    column("total", ColumnType::Text)};
    // Values belong to columns by position: index 4 is notes and index 5 is total. Tests that
    // replace a single value, as in values[1][4], rely on this order.
    rows.values = {{1, "2026-03-02 00:00:00", "Tom", "Y", "Full set", "1234.5"},
                   {2, "2026-04-15 00:00:00", "Ann", "N", "Trim <b>only</b> & \"check\"", "30"},
                   {3, "2026-05-20 09:30:00", "Joe", "N", "Line one\nLine two", ""}};
    // Counted from 0, so 1 is the second row. The number tag of a template counts from 1 instead.
    rows.current = 1;
    return rows;
}

// 500 visits, each a row and a detail line below it of 1 to 7 lines: the
// page breaks fall in every possible place of a record unless kept out.
Report visitsWithDetailLines() {
    // The first mark stands in the upper row of a record and the last mark at the end of its
    // detail row. If both are found on one page, the whole record is on it.
    Report report = Report::fromText(
        QStringLiteral("farrier_detail.fr3"),
        QStringLiteral(
            "<html><body><h1>Visits</h1><table width=\"100%\" cellpadding=\"4\">"
            "<thead><tr><th>When</th><th>Farrier</th></tr></thead>"
            "{{#frxDBFarrier.rows}}<tr><td>{{date}}<br/>first{{number}}</td><td>{{farrier_name}}"
            "</td></tr><tr><td></td><td>{{notes}}<br/>last{{number}}</td></tr>"
            "{{/frxDBFarrier.rows}}</table></body></html>"));
    // Borrowed for its columns; the three visits themselves are dropped.
    ReportRows rows = farrierRows();
    rows.values.clear();
    // i % 7 gives 0 to 6 lines of notes, and the line with the last mark makes that 1 to 7. Row i
    // = 0 prints as number 1, so the marks run from 1 to 500.
    for (int i = 0; i < 500; ++i)
        rows.values.append({i, "2026-06-01", QStringLiteral("Farrier %1").arg(i), "N",
                            QStringList(i % 7, QStringLiteral("a line of notes")).join(u'\n'), ""});
    report.addDataSet(QStringLiteral("frxDBFarrier"), rows);
    return report;
}

// A log book of count notes, each a table of its own with its heading above
// one to seven lines of text: a body long enough is laid out in several parts.
// With its rows section on lines of their own, the rows are filled as they
// are laid out; else the whole body is filled first. Padded, the heading's
// text stands below the top of its table.
Report noteBook(int count, bool filledAsLaidOut = false, bool padded = false) {
    // This goes in wherever the template has %1, around both section tags. A line break there
    // leaves each tag alone on its line; an empty text keeps the body on one line.
    const QString line = filledAsLaidOut ? QStringLiteral("\n") : QString();
    const QString padding = padded ? QStringLiteral(" style=\"padding-top: 11px\"") : QString();
    Report report = Report::fromText(
        QStringLiteral("notes.fr3"),
        QStringLiteral(
            "<html><body><header>Page {{page}} of {{pages}}</header>%1"
            "{{#frxDBNotes.rows}}%1<table width=\"100%\"><thead><tr><td%2>first{{number}}"
            "</td></tr></thead><tr><td>{{note}}<br/>last{{number}}</td></tr></table>%1"
            "{{/frxDBNotes.rows}}%1</body></html>")
            .arg(line, padding));
    // i % 7 + 1 gives 1 to 7 lines of text, so no note is empty here; the line with the last mark
    // comes on top of that. The template reads nothing but the rows, so no current row is set.
    ReportRows rows;
    rows.columns = {column("note", ColumnType::Memo)};
    for (int i = 0; i < count; ++i)
        rows.values.append(
            {QStringList(i % 7 + 1, QStringLiteral("a line of the note")).join(u'\n')});
    report.addDataSet(QStringLiteral("frxDBNotes"), rows);
    return report;
}

// Runs the pdfinfo tool, which has to be on the search path, and waits up to 30 seconds for it. If
// it cannot be started the result is empty, so the caller's check on the text fails rather than
// this function.
QString pdfInfo(const QString& file) {
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {file});
    pdfinfo.waitForFinished(30000);
    return QString::fromUtf8(pdfinfo.readAllStandardOutput());
}

} // namespace

// The report engine on its own: data sets in, HTML, pages and files out.
class TestReportEngine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls init and cleanup around each row of a data table, not just once per test
    // function, so no row sees files or dialog records of the row before.
    void init();
    void cleanup();

    // A slot whose name ends in _data fills the table for the slot named without it. The two names
    // have to be kept in step, or the test finds no values to fetch.
    void fillsTemplateFromDataSets_data();
    void fillsTemplateFromDataSets();
    void valuesFollowTheUsersLocale();
    void everyValueArrivesAsText();
    void detailRowsNestUnderTheirMaster();
    void badTemplatesNameFileAndLine_data();
    void badTemplatesNameFileAndLine();
    void refusedTemplatesSayWhy_data();
    void refusedTemplatesSayWhy();
    void picturesBesideTheTemplate();
    void picturesFromNowhereElse_data();
    void picturesFromNowhereElse();
    void hugeValuesAreCutWithAMark();
    void pdfHasTextPagesAndDocumentInfo();
    void recordsAreNeverSplitAcrossPages_data();
    void recordsAreNeverSplitAcrossPages();
    void rowsFilledAsLaidOutGiveTheSamePages_data();
    void rowsFilledAsLaidOutGiveTheSamePages();
    void htmlPartsHoldWholeBlocks_data();
    void htmlPartsHoldWholeBlocks();
    void cancelledWorkLeavesNoFileAndNoWindow_data();
    void cancelledWorkLeavesNoFileAndNoWindow();
    void longFillShowsProgressAndStops_data();
    void longFillShowsProgressAndStops();
    void previewStopsALongFillOfItsOwn();
    void previewShowsFirstPagesAndLaysOutTheRest_data();
    void previewShowsFirstPagesAndLaysOutTheRest();
    void htmlExportStandsOnItsOwn();
    void failedWriteKeepsTheFileAsItWas_data();
    void failedWriteKeepsTheFileAsItWas();
    void exportsProposeTheTitleInDocuments();

private:
    // Made by init and deleted by cleanup, which also removes the folder with whatever the test
    // wrote into it.
    QTemporaryDir* m_dir = nullptr;
    // Usable from init until cleanup uninstalls it. Tests write to files and cancelAfterSteps to
    // script the user, and read progressSteps and texts to see what was shown.
    ScriptedDialogs* m_dialogs = nullptr;
};

void TestReportEngine::initTestCase() {
    // Expected texts such as 15/04/2026 and 1,264.50 are written for this locale. Setting it here
    // makes them hold whatever the locale of the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

void TestReportEngine::init() {
    m_dir = new QTemporaryDir;
    m_dialogs = ScriptedDialogs::install();
}

void TestReportEngine::cleanup() {
    // Passing null takes the scripted dialogs out again, so none stays installed between tests.
    Dialogs::install(nullptr);
    // One test switches to other locales, and a failed check leaves it early. Cleanup runs after a
    // failure too, so the next test starts from the usual locale again.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    delete m_dir;
}

void TestReportEngine::fillsTemplateFromDataSets_data() {
    // The templates are bare fragments without an html element, and the expected text is the whole
    // output, character for character.
    QTest::addColumn<QString>("tmpl");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("every row in order")
        << "{{#frxDBFarrier.rows}}[{{farrier_name}}]{{/frxDBFarrier.rows}}"
        << "[Tom][Ann][Joe]";
    // The fixture's current index is 1, which picks the second visit.
    QTest::newRow("current row") << "{{frxDBFarrier.current.farrier_name}}"
                                 << "Ann";
    // Inside the section number counts the rows from 1. The count belongs to the data set and is
    // asked for by its full name after the section has closed.
    QTest::newRow("row numbers and count")
        << "{{#frxDBFarrier.rows}}{{number}},{{/frxDBFarrier.rows}}{{frxDBFarrier.count}}"
        << "1,2,3,3";
    // The raw prefix gives the text as stored, the plain name the formatted value. The total
    // column is declared as Text, yet 30 has to come out as an amount with two decimals.
    QTest::newRow("raw and formatted") << "{{#frxDBFarrier.current}}{{raw.date}}|{{date}}|{{raw."
                                          // clang-format on
                                          "total}}|{{total}}{{/frxDBFarrier.current}}"
                                       << "2026-04-15 00:00:00|15/04/2026|30|30.00";
    // clang-format off
    QTest::newRow("time kept when not midnight")
        << "{{#frxDBFarrier.rows}}{{date}};{{/frxDBFarrier.rows}}"
        << "02/03/2026;15/04/2026;20/05/2026 09:30;";
    // The has prefix turns a value into a condition. A stored N counts as not having it, so the
    // plus sign follows the first box alone.
    QTest::newRow("check boxes")
        << "{{#frxDBFarrier.rows}}{{shoe}}{{#has.shoe}}+{{/has.shoe}}{{/frxDBFarrier.rows}}"
        << "\u2611+\u2610\u2610";
    // 1234.5 and 30 make 1264.5, printed with two decimals and a thousands separator. The third
    // visit's empty cost adds nothing and does not spoil the sum.
    QTest::newRow("money total") << "{{frxDBFarrier.totals.total}}"
                                 << "1,264.50";
    // An empty cost must not turn into 0.00: the third row prints nothing between its brackets and
    // enters the inverted section. The brackets are template text, so they are not escaped as a
    // value's would be.
    QTest::newRow("empty cost stays empty")
        << "{{#frxDBFarrier.rows}}<{{total}}>{{^has.total}}none{{/has.total}}{{/frxDBFarrier.rows}}"
        << "<1,234.50><30.00><>none";
    // Markup typed into a value is escaped, while its line break becomes a real br element.
    // Escaping after the breaks were put in would print the br as text.
    QTest::newRow("notes escaped, lines kept")
        << "{{#frxDBFarrier.rows}}{{notes}};{{/frxDBFarrier.rows}}"
        << "Full set;Trim &lt;b&gt;only&lt;/b&gt; &amp; &quot;check&quot;;Line one<br/>Line two;";
    // The title and the count are no columns of the row, so they have to be found further out. The
    // current visit has no shoe, which skips the first inner section and takes the inverted one,
    // printing the count of 3.
    QTest::newRow("names resolve outwards from the section")
        << "{{#frxDBFarrier.current}}{{farrier_name}} {{title}} "
           // clang-format on
           "{{#has.shoe}}{{number}}{{/has.shoe}}"
           "{{^has.shoe}}{{frxDBFarrier.count}}{{/has.shoe}}{{/frxDBFarrier.current}}"
        << "Ann farrier 3";
    // A data set without rows opens its empty section and has no current row, so the inverted
    // section for current is entered as well.
    QTest::newRow("empty data set")
        << "{{#frxDBEmpty.empty}}none{{/frxDBEmpty.empty}}{{^frxDBEmpty.current}}!{{/"
           "frxDBEmpty.current}}"
        << "none!";
    // The title is the template's name without its .fr3 ending.
    QTest::newRow("title and day of printing")
        << "{{title}} {{printed}}"
        << "farrier " + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

void TestReportEngine::fillsTemplateFromDataSets() {
    QFETCH(QString, tmpl);
    QFETCH(QString, expected);
    Report report = Report::fromText(QStringLiteral("farrier.fr3"), tmpl);
    report.addDataSet(QStringLiteral("frxDBFarrier"), farrierRows());
    // The columns stay, so the names are still known to the engine when there are no rows. A
    // current index of -1 stands for no current row.
    ReportRows empty = farrierRows();
    empty.values.clear();
    empty.current = -1;
    report.addDataSet(QStringLiteral("frxDBEmpty"), empty);
    QCOMPARE(report.html(), expected);
}

void TestReportEngine::valuesFollowTheUsersLocale() {
    // The report is built anew in each call, so its values are formatted under the locale set just
    // before and nothing filled earlier is used again.
    const auto html = [] {
        Report report = Report::fromText(
            QStringLiteral("farrier.fr3"),
            QStringLiteral("{{#frxDBFarrier.rows}}{{date}} {{total}};{{/frxDBFarrier.rows}}"
                           "{{frxDBFarrier.totals.total}}"));
        report.addDataSet(QStringLiteral("frxDBFarrier"), farrierRows());
        return report.html();
    };
    // Years print in four digits even where the locale's short date has two.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Midnight is left out and 09:30 is kept. The third visit's cost is empty, which leaves the
    // template's own space standing before the semicolon.
    QCOMPARE(html(),
             QStringLiteral("02.03.2026 1.234,50;15.04.2026 30,00;20.05.2026 09:30 ;1.264,50"));
    // A 12-hour clock.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Taken from QLocale rather than written out, because the character between the time and AM
    // depends on the locale data of the Qt in use.
    const QString morning = QLocale().toString(QTime(9, 30), QLocale::ShortFormat);
    // Makes sure that the locale really has a 12-hour clock; without it the comparison below could
    // pass while testing nothing new.
    QVERIFY(morning.contains(QStringLiteral("AM")));
    QCOMPARE(html(), "3/2/2026 1,234.50;4/15/2026 30.00;5/20/2026 " + morning + " ;1,264.50");
}

void TestReportEngine::everyValueArrivesAsText() {
    // A note holding markup prints as typed, in double and in triple braces.
    Report report = Report::fromText(
        QStringLiteral("t.fr3"),
        QStringLiteral("{{#frxDBFarrier.current}}{{notes}}|{{{notes}}}|{{raw.notes}}"
                       "{{/frxDBFarrier.current}}"));
    // Row 1 is the current one and column 4 is its notes, the value that the three tags of the
    // template print.
    ReportRows rows = farrierRows();
    rows.values[1][4] = QStringLiteral("<script>alert(1)</script> & <b>bold</b> 'x'");
    report.addDataSet(QStringLiteral("frxDBFarrier"), rows);
    const QString escaped = QStringLiteral(
        "&lt;script&gt;alert(1)&lt;/script&gt; &amp; &lt;b&gt;bold&lt;/b&gt; &#39;x&#39;");
    // In plain Mustache triple braces switch escaping off. Here they have to give the same escaped
    // text as double braces, and so does the raw value.
    QCOMPARE(report.html(), escaped + u'|' + escaped + u'|' + escaped);

    // Laying out turns the entities back into characters, so the page has to show the note as
    // typed. A value escaped twice would show the entities instead.
    const QString pdf = m_dir->filePath(QStringLiteral("escaped.pdf"));
    report.writePdf(pdf);
    QVERIFY(pdfText(pdf).contains(QStringLiteral("<script>alert(1)</script> & <b>bold</b> 'x'")));
}

void TestReportEngine::detailRowsNestUnderTheirMaster() {
    ReportRows events;
    events.columns = {column("id", ColumnType::Key), column("event_name", ColumnType::Text)};
    events.values = {{1, "Spring Show"}, {2, "County Show"}, {3, "No classes"}};
    ReportRows classes;
    // These rows are in no order by event and one belongs to no event, so matching has to go by
    // key and not by position.
    classes.columns = {column("event_id", ColumnType::Integer),
                       column("class_name", ColumnType::Text)};
    classes.values = {{2, "Ridden"}, {1, "Hunter"}, {2, "Jumping"}, {9, "Orphan"}};
    Report report = Report::fromText(
        QStringLiteral("e.fr3"),
        QStringLiteral("{{#frxDBEvents.rows}}{{event_name}}:{{#classes}}[{{class_name}}]"
                       "{{/classes}};{{/frxDBEvents.rows}}"));
    report.addDataSet(QStringLiteral("frxDBEvents"), events);
    // Each event sees under the name classes the rows whose event_id equals its own id, so the
    // template needs no condition of its own.
    report.addDetail(QStringLiteral("frxDBEvents"), QStringLiteral("classes"), classes,
                     QStringLiteral("id"), QStringLiteral("event_id"));
    // Event 2 gets its two classes in the order of the detail rows, although another event's row
    // lies between them. Event 3 has none and still prints its name; the row for event 9 is
    // printed nowhere.
    QCOMPARE(report.html(),
             QStringLiteral("Spring Show:[Hunter];County Show:[Ridden][Jumping];No classes:;"));
}

void TestReportEngine::badTemplatesNameFileAndLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("unclosed section")
        << "<html>\n<body>\n{{#frxDBFarrier.rows}}\n<p>{{date}}</p>\n</body>"
        << "Unclosed section \"frxDBFarrier.rows\" on line 3";
    QTest::newRow("unclosed tag") << "<p>\n\n{{date</p>"
                                  << "Unclosed tag on line 3";
    // The first closing tag matches the section; the second finds nothing open, and its own line
    // is the one named.
    QTest::newRow("section closed twice") << "{{#a}}\n{{/a}}\n{{/a}}"
                                          << "Unopened section \"a\" on line 3";
    // clang-format on
}

void TestReportEngine::badTemplatesNameFileAndLine() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    const QString path = m_dir->filePath(QStringLiteral("broken.fr3"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    try {
        // Mistakes in the syntax have to show when the file is read: no data set is added here and
        // no page is asked for.
        Report::fromFile(path);
        QFAIL("a broken template was accepted");
    } catch (const ReportError& e) {
        // The message has to carry the full path as well as the line, so that a user with several
        // templates knows which one to open.
        QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }

    // This file is never written. A template that cannot be read raises the same type of error as
    // a broken one.
    const QString missing = m_dir->filePath(QStringLiteral("unreadable.fr3"));
    QVERIFY_THROWS_EXCEPTION(ReportError, Report::fromFile(missing));
}

void TestReportEngine::refusedTemplatesSayWhy_data() {
    // The text is written to a file in a folder named Reports, and the message is the part of the
    // error that has to be found in it.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("unknown data set")
        << "<p>\n{{frxDBNothing.current.name}}</p>"
        << "names \"frxDBNothing.current.name\" on line 2, which does not exist";
    QTest::newRow("unknown column in a section")
        << "{{#frxDBFarrier.rows}}\n\n{{#has.notes}}{{no_such_column}}{{/has.notes}}"
           // clang-format on
           "{{/frxDBFarrier.rows}}"
        << "names \"no_such_column\" on line 3, which does not exist";
    // clang-format off
    QTest::newRow("unknown section")
        << "{{#frxDBFarrier.lines}}{{/frxDBFarrier.lines}}"
        << "names \"frxDBFarrier.lines\" on line 1, which does not exist";
    // 51 levels are one more than allowed. Three rows repeated 51 levels deep would also go far
    // past the limit on repeats, so the expected message shows that depth is judged first.
    QTest::newRow("nested too deep") << QString("{{#frxDBFarrier.rows}}").repeated(51) +
                                            // clang-format on
                                            QString("{{/frxDBFarrier.rows}}").repeated(51)
                                     << "nests sections deeper than 50, on line 1";
    // 23 rows to the sixth power: 148 million rows of output.
    QTest::newRow("sections repeat too often")
        << "{{#frxDBMany.rows}}{{#frxDBMany.rows}}{{#frxDBMany.rows}}{{#frxDBMany.rows}}"
           "{{#frxDBMany.rows}}{{#frxDBMany.rows}}<p>{{date}}</p>{{/frxDBMany.rows}}"
           "{{/frxDBMany.rows}}{{/frxDBMany.rows}}{{/frxDBMany.rows}}{{/frxDBMany.rows}}"
           "{{/frxDBMany.rows}}"
        << "repeats the section \"frxDBMany.rows\" on line 1 more than 2000000 times";
    // 23 x 23 x 23 rows of 6 KB each: 73 MB.
    QTest::newRow("output too large")
        << "{{#frxDBMany.rows}}{{#frxDBMany.rows}}{{#frxDBMany.rows}}\n<p>" + QString(6000, u'x') +
               "</p>\n{{/frxDBMany.rows}}{{/frxDBMany.rows}}{{/frxDBMany.rows}}"
        << "makes more than 50 MB of pages";
    // The checks read the whole template: a change of delimiters is refused
    // before it could hide sections from them, and so is a partial, whose text
    // comes from a value.
    const QString many = QStringLiteral("<%#frxDBMany.rows%>").repeated(6) + "<p>x</p>" +
                         QStringLiteral("<%/frxDBMany.rows%>").repeated(6);
    const QString deep = QStringLiteral("<%#frxDBFarrier.rows%>").repeated(20000) +
                         QStringLiteral("<%/frxDBFarrier.rows%>").repeated(20000);
    // The current section holds a single row, so nesting it does not multiply the output. These 51
    // levels can trip the limit on depth but not the one on repeats.
    const QString current = QStringLiteral("{{#frxDBFarrier.current}}").repeated(51) +
                            QStringLiteral("{{/frxDBFarrier.current}}").repeated(51);
    QTest::newRow("delimiters changed before many repeats")
        << "<p>\n{{=<% %>=}}" + many << "changes the tag delimiters on line 2";
    // A space before the equals sign is another way to write the same change, and it has to be
    // noticed too.
    QTest::newRow("delimiters changed before deep nesting")
        << "{{ =<% %>= }}" + deep << "changes the tag delimiters on line 1";
    // Triple braces must not carry the change past the check either. The sections after it are
    // harmless in number; the tag itself is what is refused.
    QTest::newRow("delimiters in triple braces")
        << "{{{=<% %>=}}}<%#frxDBFarrier.current%><%/frxDBFarrier.current%>"
        << "changes the tag delimiters on line 1";
    QTest::newRow("partial") << "{{#frxDBFarrier.current}}\n{{> notes}}{{/frxDBFarrier.current}}"
                             << "takes in the partial \"notes\" on line 2";
    // Closing tags the library reads as values cannot make room for deeper nesting.
    QTest::newRow("closing in triple braces")
        << QStringLiteral("{{{/frxDBFarrier.current}}}").repeated(60) + current
        << "nests sections deeper than 50";
    // The space is a no-break space. Counted as closings, these 60 tags would take the depth to
    // -60, and the 51 openings after them would reach just -9, well below the limit of 50.
    QTest::newRow("closing after a space the library keeps")
        << QStringLiteral("{{\u00A0/frxDBFarrier.current}}").repeated(60) + current
        << "nests sections deeper than 50";
    // clang-format off
    QTest::newRow("file outside the reports folder")
        << "<img src=\"/etc/hostname\">"
        << "reads \"/etc/hostname\", which is outside the reports folder";
    // A file URL is judged by the place it points to, just as a plain path is.
    QTest::newRow("file URL") << "<img src=\"file:///etc/hostname\">"
                              << "reads \"file:///etc/hostname\"";
    // The template lies in Reports, so this path leads into the folder above. No such picture is
    // made: the place is enough for a refusal.
    QTest::newRow("folder above") << "<p>x</p><img src=\"../secret.png\">"
                                  << "reads \"../secret.png\"";
    // One byte for each character makes a file of 1100 KB, over the limit of 1024 KB.
    QTest::newRow("template over 1 MB") << QString(1100 * 1024, u'x') << "is larger than 1024 KB";
    // clang-format on
}

void TestReportEngine::refusedTemplatesSayWhy() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    // The template goes into a subfolder so that there is a folder above the reports folder for a
    // path to reach.
    QDir(m_dir->path()).mkdir(QStringLiteral("Reports"));
    const QString path = m_dir->filePath(QStringLiteral("Reports/custom.fr3"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    // The three visits and 20 copies of the first make 23 rows. Nested, they multiply: three
    // levels give 12,167 rows and six levels about 148 million.
    ReportRows many = farrierRows();
    for (int i = 0; i < 20; ++i)
        many.values.append(many.values.first());
    // A refusal may come at any step in this block. Names can be checked only once the data sets
    // are known, and limits on the output once it is filled, so pageCount is called to force the
    // work through.
    try {
        Report report = Report::fromFile(path);
        report.addDataSet(QStringLiteral("frxDBFarrier"), farrierRows());
        report.addDataSet(QStringLiteral("frxDBMany"), many);
        report.pageCount();
        QFAIL("the template was accepted");
    } catch (const ReportError& e) {
        QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
}

void TestReportEngine::picturesBesideTheTemplate() {
    // A template's logo lies beside it in the reports folder, whatever folder
    // the program was started from.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // The picture lies in a folder below the template's, and the template names it by a relative
    // path. The test does not change the working folder, so finding it depends on the template's
    // own place.
    QDir(m_dir->path()).mkpath(QStringLiteral("Reports/images"));
    QVERIFY(logo.save(m_dir->filePath(QStringLiteral("Reports/images/logo.png"))));
    const QString path = m_dir->filePath(QStringLiteral("Reports/logo.fr3"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<p><img src=\"images/logo.png\" width=\"40\" height=\"20\"></p>");
    file.close();
    const Report report = Report::fromFile(path);
    // One pixel is used for one unit of the paper size, so that positions on the page can be read
    // straight off the image.
    QImage page(report.paperSize().toSize(), QImage::Format_RGB32);
    // A new QImage holds whatever was in memory. White gives a known ground, against which red can
    // only come from the picture.
    page.fill(Qt::white);
    QPainter painter(&page);
    // Pages are numbered from 0 here.
    report.paintPage(painter, 0);
    painter.end();
    // 10 mm margins at 96 dpi: the picture starts 38 pixels in.
    QCOMPARE(page.pixelColor(45, 45), QColor(Qt::red));
}

void TestReportEngine::picturesFromNowhereElse_data() {
    // Three outcomes are possible: the picture prints, the report prints without it, or the report
    // is refused because the source lies outside the reports folder.
    QTest::addColumn<QString>("source");
    // The refusal names the source; empty when the report prints without it.
    QTest::addColumn<bool>("refused");
    // Looked at only when the report is not refused, since a refused one has no page to check.
    QTest::addColumn<bool>("printed");
    // Pictures and pipes named OUT lie outside the reports folder.
    // clang-format off
    QTest::newRow("picture inside") << "inside.png" << false << true;
    // Opening a pipe for reading blocks until something writes to it. A pipe inside the folder is
    // no reason to refuse the report, but it has to be passed over unopened.
    QTest::newRow("pipe inside") << "pipe" << false << false;
    QTest::newRow("pipe by absolute path") << "OUT/pipe" << true << false;
    QTest::newRow("pipe as file URL") << "file://OUT/pipe" << true << false;
    // The link itself lies inside the folder. What counts is where it leads.
    QTest::newRow("link to a picture outside") << "link.png" << true << false;
    QTest::newRow("link to a pipe outside") << "pipelink" << true << false;
    // A relative name is looked up beside the template, where there is no such picture. The one in
    // the working folder must not be used in its place, so the page stays blank without an error.
    QTest::newRow("picture in the working folder only") << "started.png" << false << false;
    QTest::newRow("picture in the working folder by file URL") << "file:started.png" << true << false;
    // clang-format on
}

void TestReportEngine::picturesFromNowhereElse() {
    QFETCH(QString, source);
    QFETCH(bool, refused);
    QFETCH(bool, printed);
    const QDir dir(m_dir->path());
    QVERIFY(dir.mkpath(QStringLiteral("Reports")) && dir.mkpath(QStringLiteral("outside")) &&
            dir.mkpath(QStringLiteral("started")));
    const QString outside = dir.filePath(QStringLiteral("outside"));
    // The same red picture is saved in all three places, so a lookup in the wrong one would show
    // as red on the page.
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(dir.filePath(QStringLiteral("Reports/inside.png"))));
    QVERIFY(red.save(outside + QStringLiteral("/red.png")));
    QVERIFY(red.save(dir.filePath(QStringLiteral("started/started.png"))));
    // One pipe lies inside the reports folder and one outside, to cover both answers. Both are
    // watched further down.
    const QStringList pipes{dir.filePath(QStringLiteral("Reports/pipe")),
                            outside + QStringLiteral("/pipe")};
    for (const QString& pipe : pipes)
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY(QFile::link(outside + QStringLiteral("/red.png"),
                        dir.filePath(QStringLiteral("Reports/link.png"))));
    QVERIFY(QFile::link(outside + QStringLiteral("/pipe"),
                        dir.filePath(QStringLiteral("Reports/pipelink"))));
    const QString path = dir.filePath(QStringLiteral("Reports/pictures.fr3"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    source.replace(QStringLiteral("OUT"), outside);
    file.write(
        QStringLiteral("<p><img src=\"%1\" width=\"40\" height=\"20\"></p>").arg(source).toUtf8());
    file.close();

    // As if the program was started from a folder holding a picture of that name.
    const QString startedFrom = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.filePath(QStringLiteral("started"))));
    // Set up once the pipes exist and before the template is read, so an opening while loading,
    // laying out or painting is noticed.
    const PipeWatch watch(pipes);
    QImage page;
    QString error;
    try {
        const Report report = Report::fromFile(path);
        // A picture that is left out still leaves a report of one page.
        QCOMPARE(report.pageCount(), 1);
        page = QImage(report.paperSize().toSize(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        report.paintPage(painter, 0);
    } catch (const ReportError& e) {
        error = e.message();
    }
    // The old working folder is put back before the checks below, because a failing check leaves
    // the function at once and would take later tests along into this folder.
    QDir::setCurrent(startedFrom);
    // Holds for all the cases, refused or not: a refusal that came after opening the pipe would be
    // too late.
    QVERIFY(!watch.opened());
    QCOMPARE(!error.isEmpty(), refused);
    if (refused) {
        // The source is named as the template has it, a link by its own name and not by its
        // target.
        QVERIFY2(error.contains(QStringLiteral("reads \"%1\", which is outside").arg(source)),
                 qPrintable(error));
    } else {
        QCOMPARE(page.pixelColor(45, 45) == QColor(Qt::red), printed);
    }
}

void TestReportEngine::hugeValuesAreCutWithAMark() {
    // 300,000 characters without a space: printed up to 100,000, with a mark,
    // broken across the lines of the page.
    ReportRows rows = farrierRows();
    // Column 4 of row 0 is the notes of the first visit, which is made the current row below so
    // that the template prints it.
    rows.values[0][4] = QString(300000, u'w');
    Report report = Report::fromText(
        QStringLiteral("farrier.fr3"),
        QStringLiteral("{{#frxDBFarrier.current}}<p>{{notes}}</p>{{/frxDBFarrier.current}}"
                       "<p>{{frxDBFarrier.current.raw.notes}}</p>"));
    rows.current = 0;
    report.addDataSet(QStringLiteral("frxDBFarrier"), rows);
    const QString html = report.html();
    const QString mark = QStringLiteral(" \u2026 [cut: the first 100,000 of 300,000 characters]");
    // Both the formatted and the raw value have to be cut. The mark follows the last w directly,
    // so each value matches once although a run of one letter could match at many places.
    QCOMPARE(html.count(QString(100000, u'w') + mark), 2);
    // The count above would also be met by a longer run in front of the mark. This rules out even
    // one character more than 100,000.
    QVERIFY(!html.contains(QString(100001, u'w')));
    // About 30 pages of text, not one line running off the page.
    QVERIFY2(report.pageCount() > 10, qPrintable(QString::number(report.pageCount())));
}

void TestReportEngine::pdfHasTextPagesAndDocumentInfo() {
    Report report = Report::fromText(
        QStringLiteral("farrier_detail.fr3"),
        QStringLiteral("<html><body><header>Farrier of {{frxDBHorses.current.stable_name}}"
                       "</header><h1>Visits</h1><table>{{#frxDBFarrier.rows}}<tr><td>{{date}}"
                       "</td><td>{{farrier_name}}</td></tr>{{/frxDBFarrier.rows}}</table>"
                       "<footer>Page: {{page}} of {{pages}}</footer></body></html>"));
    // The three visits and 200 more make 203 rows, enough to run over several pages. The new ids
    // start at 10, clear of the first three.
    ReportRows rows = farrierRows();
    for (int i = 0; i < 200; ++i)
        rows.values.append({i + 10, "2026-06-01", QStringLiteral("Visit %1").arg(i), "N", "", ""});
    report.addDataSet(QStringLiteral("frxDBFarrier"), rows);
    ReportRows horses;
    horses.columns = {column("stable_name", ColumnType::Text)};
    horses.values = {{QStringLiteral("Bramble")}};
    // The header asks for the current horse, so the single row has to be made current.
    horses.current = 0;
    report.addDataSet(QStringLiteral("frxDBHorses"), horses);

    const int pages = report.pageCount();
    // With three or more pages there is at least one that is neither first nor last, which the
    // check on headers and footers then covers.
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    const QString pdf = m_dir->filePath(QStringLiteral("farrier.pdf"));
    report.writePdf(pdf);
    const QString text = pdfText(pdf);
    // Header and footer on every page, the rows across the pages in order.
    QCOMPARE(text.count(QStringLiteral("Farrier of Bramble")), pages);
    // The footer can be right only if the number of pages is known by the time it is drawn, so
    // this also checks that pageCount and the written file agree.
    for (int page = 1; page <= pages; ++page)
        QVERIFY(text.contains(QStringLiteral("Page: %1 of %2").arg(page).arg(pages)));
    QVERIFY(text.indexOf(QStringLiteral("Visit 0")) < text.indexOf(QStringLiteral("Visit 199")));

    const QString info = pdfInfo(pdf);
    // The title is the template's name without its ending, the same text that the title tag
    // prints.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+farrier_detail\\n"))),
             qPrintable(info));
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Author:\\s+Hoofmark\\n"))));
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Subject:\\s+Hoofmark report\\n"))));
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))));
    // A4 is 210 by 297 mm, which at 72 points to the inch comes to 595 by 842.
    QVERIFY(info.contains(QStringLiteral("595 x 842 pts (A4)")));
}

void TestReportEngine::recordsAreNeverSplitAcrossPages_data() {
    QTest::addColumn<bool>("tablePerRecord");
    // The text heading every page; empty for none.
    QTest::addColumn<QString>("heading");
    // Has to be 500 for the single table, as visitsWithDetailLines builds just that many; noteBook
    // is given the number.
    QTest::addColumn<int>("records");
    // This and the padding are passed to noteBook only, so they have no effect on the case with
    // one table.
    QTest::addColumn<bool>("filledAsLaidOut");
    QTest::addColumn<bool>("padded");

    // clang-format off
    QTest::newRow("one table, a detail row under each record") << false << "When" << 500 << false << false;
    QTest::newRow("a table for each record, laid out in parts") << true << "" << 1100 << false << false;
    QTest::newRow("a table for each record, filled as laid out") << true << "" << 1100 << true << false;
    QTest::newRow("a table for each record, its heading padded") << true << "" << 1100 << false << true;
    // clang-format on
}

void TestReportEngine::recordsAreNeverSplitAcrossPages() {
    QFETCH(bool, tablePerRecord);
    QFETCH(QString, heading);
    QFETCH(int, records);
    QFETCH(bool, filledAsLaidOut);
    QFETCH(bool, padded);
    const Report report =
        tablePerRecord ? noteBook(records, filledAsLaidOut, padded) : visitsWithDetailLines();
    const QString pdf = m_dir->filePath(QStringLiteral("visits.pdf"));
    report.writePdf(pdf);
    // With a single part no page break would fall where two parts meet, and those cases would not
    // test what they are named for.
    QVERIFY(!tablePerRecord || report.partCount() > 1);

    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), report.pageCount());
    QVERIFY(pages.size() > 10);
    // The digits are taken to the end of the number, so first1 is not found inside first12.
    const QRegularExpression number(QStringLiteral("\\b(first|last)(\\d+)\\b"));
    // A mark met again overwrites its earlier page, so this map alone would hide a repeat. The
    // separate count of matches is what shows it.
    QMap<QString, int> pageOf;
    int found = 0;
    for (int page = 0; page < pages.size(); ++page) {
        // The table's header row heads every page it runs over.
        QVERIFY2(pages.at(page).contains(heading), qPrintable(pages.at(page)));
        for (auto it = number.globalMatch(pages.at(page)); it.hasNext(); ++found)
            pageOf.insert(it.next().captured(0), page);
    }
    // Nothing printed twice where the pages meet.
    QCOMPARE(found, 2 * records);
    for (int i = 1; i <= records; ++i) {
        const QString first = QStringLiteral("first%1").arg(i);
        const QString last = QStringLiteral("last%1").arg(i);
        // QMap gives 0 for a key it does not hold, so two lost marks would compare as being on the
        // same page. Their presence is therefore checked first.
        QVERIFY2(pageOf.contains(first) && pageOf.contains(last), qPrintable(first));
        QVERIFY2(pageOf.value(first) == pageOf.value(last),
                 qPrintable(QStringLiteral("record %1 runs from page %2 to %3")
                                .arg(i)
                                .arg(pageOf.value(first) + 1)
                                .arg(pageOf.value(last) + 1)));
    }
}

void TestReportEngine::rowsFilledAsLaidOutGiveTheSamePages_data() {
    QTest::addColumn<int>("notes");
    QTest::addColumn<QString>("lineEnd");

    // clang-format off
    QTest::newRow("one note") << 1 << "\n";
    // 400 notes are enough for more than one part, which the test below insists on.
    QTest::newRow("many notes, laid out in parts") << 400 << "\n";
    QTest::newRow("lines ending in CR LF") << 400 << "\r\n";
    // clang-format on
}

void TestReportEngine::rowsFilledAsLaidOutGiveTheSamePages() {
    QFETCH(int, notes);
    QFETCH(QString, lineEnd);
    // A rows section on lines of its own is filled a row at a time as the
    // pages are laid out; written inside a line, the body is filled whole.
    const QString layout = QStringLiteral(
        "<html><body><header>Page {{page}} of {{pages}}</header>\n<h1>Notes</h1>%1"
        "  {{#frxDBNotes.rows}}\t\n<table width=\"100%\"><thead><tr><td>first{{number}}"
        "</td></tr></thead>\n<tr><td>{{note}}<br/>last{{number}}</td></tr></table>\n"
        "{{/frxDBNotes.rows}}%1<p>{{frxDBNotes.count}} notes</p>\n</body></html>\n");
    // i % 7 starts at 0, so the first note, and each seventh after it, is empty; such a note still
    // prints its two marks.
    ReportRows rows;
    rows.columns = {column("note", ColumnType::Memo)};
    for (int i = 0; i < notes; ++i)
        rows.values.append({QStringList(i % 7, QStringLiteral("a line of the note")).join(u'\n')});
    QList<QStringList> pages;
    // The first pass puts a line break at both places marked %1, so the section tags stand on
    // their own lines, spaces and a tab around the opening one included. The second pass joins
    // them to the heading and to the closing paragraph.
    for (const QString& rowsLine : {lineEnd, QString()}) {
        Report report = Report::fromText(QStringLiteral("notes.fr3"),
                                         layout.arg(rowsLine).replace(u'\n', lineEnd));
        report.addDataSet(QStringLiteral("frxDBNotes"), rows);
        const QString pdf = m_dir->filePath(QStringLiteral("notes.pdf"));
        report.writePdf(pdf);
        // Read here because the next pass writes to the same file.
        pages.append(pdfPages(pdf));
        QCOMPARE(pages.last().size(), report.pageCount());
        // A single note fits in one part; the longer books have to take more.
        QVERIFY(report.partCount() > 1 || notes == 1);
    }
    // Compares the text page by page, so a break in another place fails even if the words as a
    // whole are the same.
    QCOMPARE(pages.first(), pages.last());
    // The last note and the paragraph after the section both have to be on the last page: what
    // follows the rows must not get lost when they are filled one at a time.
    QVERIFY(pages.first().last().contains(QStringLiteral("last%1").arg(notes)));
    QVERIFY(pages.first().last().contains(QStringLiteral("%1 notes").arg(notes)));
}

void TestReportEngine::htmlPartsHoldWholeBlocks_data() {
    QTest::addColumn<QString>("body");
    // A part is closed at the first block end at which it has reached this size. A size of 1
    // therefore closes a part after each block.
    QTest::addColumn<int>("partSize");
    // Where each part's body starts in body.
    QTest::addColumn<QList<int>>("starts");

    // clang-format off
    QTest::newRow("a part for each table")
        << "<table><tr><td>a</td></tr></table>\n<table><tr><td>b</td></tr></table>" << 1
        << QList<int>{0, 35};
    // The first two paragraphs are 10 characters each and reach 20 together, so a part ends there.
    // The heading has 14, still too few, and takes the div with it.
    QTest::newRow("blocks gathered up to the size")
        << "<p>one</p><p>two</p><h1>three</h1><div>four</div>" << 20 << QList<int>{0, 20};
    // The first paragraph is 13 characters and the comment 16, so the rule starts at 29 and the
    // last paragraph at 33. The table tag inside the comment must not count as an open table.
    QTest::newRow("comments and empty elements go along")
        << "<p>a<br>b</p><!-- <table> --><hr><p>c<img src=\"x\"/></p>" << 1
        << QList<int>{0, 29, 33};
    // From here on something other than closed blocks stands at the top level: loose text, inline
    // markup, a paragraph left open, a stray closing tag. Such a body is expected back in one
    // piece.
    QTest::newRow("text between blocks") << "<p>a</p> text <p>b</p>" << 1 << QList<int>{0};
    QTest::newRow("inline markup at the top") << "<p>a</p><b>b</b><p>c</p>" << 1 << QList<int>{0};
    QTest::newRow("paragraph left open") << "<p>a<p>b<p>c" << 1 << QList<int>{0};
    QTest::newRow("stray closing tag") << "<p>a</p></div><p>b</p>" << 1 << QList<int>{0};
    // clang-format on
}

void TestReportEngine::htmlPartsHoldWholeBlocks() {
    QFETCH(QString, body);
    QFETCH(int, partSize);
    QFETCH(QList<int>, starts);
    // The style and the body's attributes have to be repeated in each part, or the later parts
    // would be laid out differently from the first.
    const QString head = QStringLiteral("<html><head><style>p { color: red }</style></head>"
                                        "<body bgcolor=\"white\">");
    const QString tail = QStringLiteral("</body></html>");
    const QStringList parts = htmlParts(head + body + tail, partSize);
    QStringList expected;
    // A part runs up to the start of the next one and the last to the end of the body, so that
    // together they hold all of it. In the first case the line break at 34 goes with the first
    // table and the second starts at 35.
    for (int i = 0; i < starts.size(); ++i) {
        const int end = i + 1 < starts.size() ? starts.at(i + 1) : int(body.size());
        expected.append(head + body.mid(starts.at(i), end - starts.at(i)) + tail);
    }
    QCOMPARE(parts, expected);
}

void TestReportEngine::cancelledWorkLeavesNoFileAndNoWindow_data() {
    QTest::addColumn<QString>("operation");
    // The steps of the work (by the total each shows) in which Cancel is pressed.
    QTest::addColumn<QStringList>("cancelIn");

    // Building the HTML shows no total; laying out counts parts, writing pages.
    // clang-format off
    QTest::newRow("PDF") << "pdf" << QStringList{"html", "parts", "pages"};
    QTest::newRow("HTML") << "html" << QStringList{"html", "parts"};
    QTest::newRow("preview") << "preview" << QStringList{"html", "parts"};
    // clang-format on
}

void TestReportEngine::cancelledWorkLeavesNoFileAndNoWindow() {
    QFETCH(QString, operation);
    QFETCH(QStringList, cancelIn);
    constexpr int Notes = 1100;
    // Laid out once just to learn the totals that the progress steps will show. The runs below use
    // reports of their own.
    const Report measured = noteBook(Notes);
    const QMap<QString, QString> totals{
        {QStringLiteral("html"), QStringLiteral("0")},
        {QStringLiteral("parts"), QString::number(measured.partCount())},
        {QStringLiteral("pages"), QString::number(measured.pageCount())}};
    // A step is told apart by its total alone, so equal numbers would leave steps of laying out
    // and of writing looking the same.
    QVERIFY(measured.partCount() != measured.pageCount());
    const QString file = m_dir->filePath(QStringLiteral("notes.") + operation);
    // Each run starts from a new report, so nothing laid out before shortens the work and the
    // steps come in the same order again. The file name is handed out anew because an answer
    // serves for one dialog.
    const auto run = [&] {
        m_dialogs->files = {file};
        const Report report = noteBook(Notes);
        if (operation == u"pdf")
            report.exportPdf();
        else if (operation == u"html")
            report.exportHtml();
        else
            report.preview();
    };
    // A step reads as done/total, so 3/12 gives 12.
    const auto totalOf = [](const QString& step) { return step.section(u'/', 1); };

    // Done to the end, every part of the work shows its steps, each up to its total.
    run();
    // A copy, since the record is cleared before each cancelled run below.
    const QStringList steps = m_dialogs->progressSteps;
    if (operation == u"preview") {
        QCOMPARE(shownPreviews().size(), 1);
        // Closed, as the previews are looked for again after each cancelled run. The exported file
        // is removed in the other branch for the same reason.
        shownPreviews().first()->close();
    } else {
        QVERIFY(QFileInfo::exists(file));
        QVERIFY(QFile::remove(file));
        // The last step has to reach its total, as in 12/12. A preview is left out of this check
        // because it opens before everything is laid out.
        QCOMPARE(steps.last(), QStringLiteral("%1/%1").arg(totals.value(cancelIn.last())));
    }
    for (const QString& part : cancelIn)
        QVERIFY2(
            std::any_of(steps.begin(), steps.end(),
                        [&](const QString& step) { return totalOf(step) == totals.value(part); }),
            qPrintable(part));

    for (const QString& part : cancelIn) {
        m_dialogs->progressSteps.clear();
        // Finds the first step of this part of the work in the full run and cancels on it. An
        // index of 4 is the fifth step, hence the 1 added.
        m_dialogs->cancelAfterSteps =
            int(std::find_if(
                    steps.begin(), steps.end(),
                    [&](const QString& step) { return totalOf(step) == totals.value(part); }) -
                steps.begin()) +
            1;
        run();
        // No further step may follow the one in which Cancel was pressed.
        QCOMPARE(m_dialogs->progressSteps.size(), m_dialogs->cancelAfterSteps);
        QVERIFY2(!QFileInfo::exists(file), qPrintable(part));
        QVERIFY2(shownPreviews().isEmpty(), qPrintable(part));
        // Cancelling is the user's choice and not a failure, so no message may come up.
        QVERIFY(m_dialogs->texts(QStringLiteral("error")).isEmpty());
    }
}

void TestReportEngine::longFillShowsProgressAndStops_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("filledAsLaidOut");
    // The step in which Cancel is pressed: with the rows filled as they are
    // laid out, laying out shows its first step before any row is filled.
    QTest::addColumn<int>("cancelAt");

    // clang-format off
    QTest::newRow("PDF") << "pdf" << false << 1;
    QTest::newRow("HTML") << "html" << false << 1;
    QTest::newRow("print") << "print" << false << 1;
    QTest::newRow("preview") << "preview" << false << 1;
    QTest::newRow("PDF, rows filled as laid out") << "pdf" << true << 2;
    QTest::newRow("print, rows filled as laid out") << "print" << true << 2;
    QTest::newRow("preview, rows filled as laid out") << "preview" << true << 2;
    // clang-format on
}

void TestReportEngine::longFillShowsProgressAndStops() {
    QFETCH(QString, operation);
    QFETCH(bool, filledAsLaidOut);
    QFETCH(int, cancelAt);
    // 920 rows within each of 920 rows: 846,400 rows filled, printing nothing.
    const QString line = filledAsLaidOut ? QStringLiteral("\n") : QString();
    Report report = Report::fromText(
        QStringLiteral("many.fr3"),
        QStringLiteral("<html><body><p>Visits</p>%1{{#frxDBMany.rows}}%1{{#frxDBMany.rows}}"
                       "{{/frxDBMany.rows}}%1{{/frxDBMany.rows}}%1</body></html>")
            .arg(line));
    // A section for 920 rows within itself fills 846,400 rows, which is long enough to need a
    // progress display but below the 2,000,000 repeats at which a template is refused.
    ReportRows many;
    many.columns = {column("date", ColumnType::Date)};
    many.values = QList<QVariantList>(920, {QStringLiteral("2026-03-02")});
    report.addDataSet(QStringLiteral("frxDBMany"), many);

    // Print and preview write no file; for them this is just a name under which nothing may
    // appear.
    const QString file = m_dir->filePath(QStringLiteral("many.") + operation);
    m_dialogs->files = {file};
    // Set before the work starts, as an export returns only when it is finished or stopped.
    m_dialogs->cancelAfterSteps = cancelAt;
    QElapsedTimer stopped;
    stopped.start();
    if (operation == u"pdf")
        QVERIFY(!report.exportPdf());
    else if (operation == u"html")
        QVERIFY(!report.exportHtml());
    else if (operation == u"print")
        QVERIFY(!report.print());
    else
        report.preview();
    // Stopped in the fill, at once: a step of filling shows no total.
    QCOMPARE(m_dialogs->progressSteps.size(), cancelAt);
    QVERIFY2(m_dialogs->progressSteps.last().endsWith(QStringLiteral("/0")),
             qPrintable(m_dialogs->progressSteps.join(u' ')));
    // Less than a second for the whole call: the fill has to look for Cancel while it is running
    // and not just at its end.
    QVERIFY2(stopped.elapsed() < 1000, qPrintable(QString::number(stopped.elapsed())));
    QVERIFY(!QFileInfo::exists(file));
    QVERIFY(shownPreviews().isEmpty());
    QVERIFY(m_dialogs->texts(QStringLiteral("error")).isEmpty());
    // Print is among the cases, so its fill has to come before anything modal is shown.
    QVERIFY(m_dialogs->texts(QStringLiteral("modal")).isEmpty());
}

void TestReportEngine::previewStopsALongFillOfItsOwn() {
    // Notes fill the first pages; the row after them repeats 48,400 rows,
    // filled while the preview lays out the rest between its events.
    Report report = Report::fromText(
        QStringLiteral("notes.fr3"),
        QStringLiteral("<html><body>\n{{#frxDBNotes.rows}}\n<p>{{note}}</p>{{#has.heavy}}"
                       "{{#frxDBMany.rows}}{{#frxDBMany.rows}}{{/frxDBMany.rows}}"
                       "{{/frxDBMany.rows}}{{/has.heavy}}\n{{/frxDBNotes.rows}}\n</body></html>"));
    // 40 notes of 60 lines make 2,400 lines, far more than the first pages need. The last row
    // alone is marked heavy and starts the long fill of 220 times 220 rows.
    ReportRows notes;
    notes.columns = {column("note", ColumnType::Memo), column("heavy", ColumnType::Boolean)};
    notes.values = QList<QVariantList>(
        40, {QStringList(60, QStringLiteral("a line of the note, long enough")).join(u'\n'), "N"});
    notes.values.append({QStringLiteral("short"), "Y"});
    report.addDataSet(QStringLiteral("frxDBNotes"), notes);
    ReportRows many;
    many.columns = {column("date", ColumnType::Date)};
    many.values = QList<QVariantList>(220, {QStringLiteral("2026-03-02")});
    report.addDataSet(QStringLiteral("frxDBMany"), many);

    report.preview();
    QCOMPARE(shownPreviews().size(), 1);
    // If all had been laid out by now, the heavy row would be filled already and there would be
    // nothing left to cancel.
    QVERIFY(!report.isLaidOut());
    // The rest is laid out between events, and those are handled in the wait below, so the script
    // set here is in place in time.
    m_dialogs->progressSteps.clear();
    m_dialogs->cancelAfterSteps = 1;
    QTRY_VERIFY(shownPreviews().isEmpty());
    // Just one step, without a total: the long fill showed its progress once and stopped there.
    QCOMPARE(m_dialogs->progressSteps, QStringList{QStringLiteral("1/0")});
    QVERIFY(m_dialogs->texts(QStringLiteral("error")).isEmpty());
}

void TestReportEngine::previewShowsFirstPagesAndLaysOutTheRest_data() {
    QTest::addColumn<bool>("filledAsLaidOut");

    // clang-format off
    QTest::newRow("body filled first") << false;
    QTest::newRow("rows filled as laid out") << true;
    // clang-format on
}

void TestReportEngine::previewShowsFirstPagesAndLaysOutTheRest() {
    QFETCH(bool, filledAsLaidOut);
    const Report report = noteBook(1100, filledAsLaidOut);
    report.preview();
    QCOMPARE(shownPreviews().size(), 1);
    TPreviewForm* preview = shownPreviews().first();
    // Open on the first pages, the rest still to come.
    QVERIFY(!report.isLaidOut());
    // The label is found by its object name, so renaming it in the window breaks this test.
    auto* count = namedChild<QLabel>(preview, "l_page_count");
    QVERIFY2(count->text().endsWith(u'\u2026'), qPrintable(count->text()));
    QVERIFY(preview->statusBar()->isVisible());

    // Laid out while the window handles its events, to the last page.
    QTRY_VERIFY_WITH_TIMEOUT(report.isLaidOut(), 120000);
    // The ellipsis is gone and the number is final, the same as the report itself gives.
    QCOMPARE(count->text(), QStringLiteral(" of %1").arg(report.pageCount()));
    QVERIFY(!preview->statusBar()->isVisible());
    preview->btn_lastClick();
    // Pages count from 0 in the window, so the last one is one less than their number.
    QCOMPARE(preview->currentPage(), report.pageCount() - 1);
    // Closed so that the first preview in the list is the new one when the second report opens its
    // window.
    preview->close();

    // Cancel closes a preview that is not all there.
    const Report other = noteBook(1100, filledAsLaidOut);
    other.preview();
    preview = shownPreviews().first();
    QTest::mouseClick(namedChild<QPushButton>(preview, "btn_cancel_layout"), Qt::LeftButton);
    QVERIFY(shownPreviews().isEmpty());
    // Closing the window also ends the laying out; the report stays part-way.
    QVERIFY(!other.isLaidOut());
}

void TestReportEngine::htmlExportStandsOnItsOwn() {
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer writes straight into png and has to be open before the picture can be saved to
    // it.
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");

    ReportRows horses;
    horses.columns = {column("stable_name", ColumnType::Text), column("image", ColumnType::Blob)};
    // The second horse has a null value for its picture, so its has section is skipped and no img
    // element with an empty source is left behind.
    horses.values = {{QStringLiteral("Bramble & Co"), png}, {QStringLiteral("Duke"), QVariant()}};
    horses.current = 0;
    Report report = Report::fromText(
        QStringLiteral("horse.fr3"),
        QStringLiteral(
            "<html><body><header>H {{page}}/{{pages}}</header>"
            "{{#frxDBHorses.rows}}<p>{{stable_name}}{{#has.image}}<img src=\"{{image}}\">"
            "{{/has.image}}</p>{{/frxDBHorses.rows}}<footer>F</footer></body></html>"));
    report.addDataSet(QStringLiteral("frxDBHorses"), horses);
    const QString file = m_dir->filePath(QStringLiteral("horse.html"));
    report.writeHtml(file);

    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(written.readAll());
    // The export is one long page, so both page tags give 1. The photo went in as PNG and is
    // embedded as JPEG.
    QVERIFY2(html.startsWith(QStringLiteral("<html><body><header>H 1/1</header><p>Bramble &amp; Co"
                                            "<img src=\"data:image/jpeg;base64,")),
             qPrintable(html.left(200)));
    QVERIFY(html.endsWith(QStringLiteral("<p>Duke</p><footer>F</footer></body></html>")));
    QCOMPARE(html.count(QStringLiteral("<img")), 1);
    // The embedded picture is the photo, upright and whole.
    const int start = html.indexOf(QStringLiteral("base64,")) + 7;
    // The start lies just past the 7 characters of the word base64 and its comma, and the data
    // runs up to the closing quote of the attribute.
    const QImage embedded = QImage::fromData(
        QByteArray::fromBase64(html.mid(start, html.indexOf(u'"', start) - start).toLatin1()));
    // JPEG does not keep colours exactly, so the size is compared and not the pixels.
    QCOMPARE(embedded.size(), picture.size());

    // A built-in layout's logo from the program's resources travels along too.
    Report logbook = Report::fromText(QStringLiteral("logbook"),
                                      QStringLiteral("<img src=\":/hoofmark.svg\"> LOG BOOK"));
    logbook.writeHtml(file);
    // Closed and opened again to read the new content from its beginning; the file was read to its
    // end before. The logo stays SVG and is not turned into a JPEG as the photo was.
    written.close();
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(written.readAll())
                .startsWith(QStringLiteral("<img src=\"data:image/svg+xml;base64,")));
}

void TestReportEngine::failedWriteKeepsTheFileAsItWas_data() {
    // Serves both to pick the writer and as the ending of the file.
    QTest::addColumn<QString>("format");
    QTest::newRow("PDF") << "pdf";
    QTest::newRow("HTML") << "html";
}

void TestReportEngine::failedWriteKeepsTheFileAsItWas() {
    QFETCH(QString, format);
    // Several pages: well past the room left for the file.
    const Report report = Report::fromText(
        QStringLiteral("t.fr3"),
        QStringLiteral("<p>%1</p>").arg(QStringLiteral("words of the report ").repeated(3000)));
    const auto write = [&](const QString& file) {
        if (format == u"pdf")
            report.writePdf(file);
        else
            report.writeHtml(file);
    };
    // 8 KB lets a write begin but not finish: the text alone is about 60,000 characters.
    constexpr rlim_t Room = 8 * 1024;
    const QString target = m_dir->filePath(QStringLiteral("report.") + format);
    const QByteArray before("the report as it was written last week");
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(before);
    file.close();

    {
        // The limit lasts until the end of this block. It has to be gone before the second write,
        // which needs more room than it leaves.
        const FileSizeLimit limit(Room);
        try {
            write(target);
            QFAIL("a write past the room left succeeded");
        } catch (const ReportError& e) {
            QVERIFY2(e.message().contains(target), qPrintable(e.message()));
        }
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The old content has to be there to the byte, so the new report cannot have been written over
    // it directly.
    QCOMPARE(file.readAll(), before);
    file.close();
    // No part of the new file is left beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(target).fileName()});

    // With room the same write goes through: it failed part-way, not at the start.
    write(target);
    // A finished file larger than the limit shows that the first attempt must have run into it.
    QVERIFY(QFileInfo(target).size() > qint64(Room));
}

void TestReportEngine::exportsProposeTheTitleInDocuments() {
    Report report = Report::fromText(QStringLiteral("vacc_detail.fr3"), QStringLiteral("<p>x</p>"));
    // A layout built into the program has no file a user could edit.
    QVERIFY(report.templatePath().isEmpty());
    // Asked for in the same way on each machine instead of written out, since the place and name
    // of this folder differ between users.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString chosen = m_dir->filePath(QStringLiteral("chosen"));
    // One answer for two exports: the first takes it, and the second finds none left, which counts
    // as cancelling the dialog.
    m_dialogs->files = {chosen};
    QVERIFY(report.exportPdf());
    QVERIFY(!report.exportHtml()); // cancelled: nothing asked of the file system
    // Both proposals are recorded, the cancelled one as well. Each is the title with the ending of
    // its format.
    QCOMPARE(m_dialogs->texts(QStringLiteral("proposed")),
             (QStringList{documents + "/vacc_detail.pdf", documents + "/vacc_detail.html"}));
    // A name typed without an extension gets the format's.
    QVERIFY(QFileInfo::exists(chosen + QStringLiteral(".pdf")));
    QVERIFY(!QFileInfo::exists(chosen + QStringLiteral(".html")));
}

// With Qt Widgets in use this creates a QApplication, which the preview windows need. The moc file
// has to be included below because a class with Q_OBJECT is defined in this source file and not in
// a header.
QTEST_MAIN(TestReportEngine)
#include "test_report_engine.moc"
