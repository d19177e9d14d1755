// Rendering a long report: one horse with many farrier visits, from the
// shipped template to a PDF file, written directly and through the export
// with its progress; and filling a template whose rows repeat within rows.
#include "Connection.h"
#include "Dialogs.h"
#include "Installer.h"
#include "RecordSet.h"
#include "Report.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Also sets how far the made-up dates run: the year is 2010 + i / 60, so visits 0 to 499 fall in
// 2010 to 2018.
constexpr int FarrierVisits = 500;
// Rows within rows: 400 x 400 sections entered.
constexpr int NestedRows = 400;

// Answers the export's file dialog with a fixed file and takes its progress
// without showing it: the cost of telling the progress, not of a window.
class BenchDialogs : public Dialogs {
public:
    explicit BenchDialogs(QString file) : m_file(std::move(file)) {}
    int messageWindow(const QString&, int) override { return 2; }
    void messageBox(const QString&) override {}
    // An error ends the whole run, so a failed export never leaves a timing behind.
    void errorBox(const QString& text) override { qFatal("%s", qPrintable(text)); }
    int runModal(QDialog*) override { return 2; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&, QString*) override {
        return m_file;
    }
    QString folderName(const QString&) override { return {}; }
    // Steps is declared further down; a member function's body sees the whole class, so the order
    // does not matter.
    std::unique_ptr<Progress> progress(const QString&) override {
        return std::make_unique<Steps>();
    }
    void openUrl(const QUrl&) override {}

private:
    struct Steps : Progress {
        void setProgress(int done, int) override { benchmark::DoNotOptimize(done); }
    };
    QString m_file;
};

// Owns the temporary folder with the installed program files. The folder is deleted with this
// object, so a benchmark declares it ahead of the queries that read from it, and they are
// destroyed first.
struct FarrierRegister {
    QTemporaryDir home;
    QString dataFile;
    QString reportsDir;

    FarrierRegister() {
        const auto result = Installer::install(home.path() + "/Hoofmark", false);
        if (!result.ok)
            qFatal("%s", qPrintable(result.error));
        dataFile = result.dataFile;
        reportsDir = result.reportsDir;
        // This connection serves the filling alone and goes out of scope with the constructor; the
        // queries open their own.
        Connection connection(QStringLiteral("bench"));
        connection.setDatabase(dataFile);
        connection.open();
        // One transaction around all the inserts. Without it SQLite would commit each of the 501
        // rows separately, which would make the set-up far slower.
        connection.exec(QStringLiteral("BEGIN"));
        connection.exec(QStringLiteral("INSERT INTO horse_info (id_horse, stable_name, reg_name, "
                                       "breed, colour) VALUES (1, 'Bramble', 'Bramblewood Lady', "
                                       "'Irish Draught', 'Bay')"));
        // Each column runs through its own cycle, so neighbouring rows differ. Visit 125 gets
        // "Farrier 6", the date 2012-06-14, "N" for lost_shoe and a total of 105.50. Days stop at
        // 28, so that each date exists in whichever month it falls.
        for (int i = 0; i < FarrierVisits; ++i) {
            connection.exec(
                QStringLiteral("INSERT INTO farrier (horse_id, farrier_name, date, next, trim, "
                               "shoe, lost_shoe, notes, total) VALUES (1, ?, ?, ?, 'N', 'Y', ?, "
                               "?, ?)"),
                {QStringLiteral("Farrier %1").arg(i % 7),
                 QStringLiteral("20%1-%2-%3 00:00:00")
                     .arg(10 + i / 60)
                     .arg(i % 12 + 1, 2, 10, QChar('0'))
                     .arg(i % 28 + 1, 2, 10, QChar('0')),
                 QStringLiteral("2030-01-01 00:00:00"), i % 9 == 0 ? "Y" : "N",
                 QStringLiteral("Full set; visit %1, hooves in good order.").arg(i),
                 QStringLiteral("%1.50").arg(60 + i % 80)});
        }
        connection.exec(QStringLiteral("COMMIT"));
    }
};

// The register's horse and farrier visits as the program's queries hold them.
struct FarrierQueries {
    // Declared first because both record sets take its address: it is built before them and
    // destroyed after them.
    Connection connection{QStringLiteral("ZConnectSqlLite")};
    RecordSet horses{&connection, QStringLiteral("ZQueryHorses")};
    RecordSet farrier{&connection, QStringLiteral("ZQueryFarrier")};

    explicit FarrierQueries(const FarrierRegister& reg) {
        connection.setDatabase(reg.dataFile);
        connection.open();
        horses.setSql(QStringLiteral("SELECT * FROM horse_info"));
        horses.open();
        // The visits were all written with horse_id 1, so this brings back all 500.
        farrier.setSql(QStringLiteral("SELECT * FROM farrier WHERE horse_id=1"));
        farrier.open();
    }

    // Reads the template from disk at each call, so a benchmark that calls this in its loop
    // measures the loading as well.
    Report report(const FarrierRegister& reg) const {
        Report report = Report::fromFile(reg.reportsDir + QStringLiteral("/farrier_detail.fr3"));
        // Templates find their rows under these names, as in the {{#frxDBFarrier.rows}} section of
        // the last benchmark, so they must match the template's spelling.
        report.addDataSet(QStringLiteral("frxDBHorses"), horses);
        report.addDataSet(QStringLiteral("frxDBFarrier"), farrier);
        return report;
    }
};

// The register is filled and the queries are opened before the loop. What is timed is loading the
// template, handing over the rows, writing the PDF and asking for the page count.
void BM_RenderFarrierReport(benchmark::State& state) {
    FarrierRegister reg;
    const FarrierQueries queries(reg);
    const QString pdf = reg.home.filePath(QStringLiteral("farrier.pdf"));
    int pages = 0;
    for (auto _ : state) {
        const Report report = queries.report(reg);
        report.writePdf(pdf);
        pages = report.pageCount();
    }
    // Both figures describe the last pass: each one writes to the same file, and its size is read
    // after the timing has ended.
    state.counters["pages"] = pages;
    state.counters["PDF KiB"] = QFileInfo(pdf).size() / 1024.0;
}

void BM_ExportFarrierReport(benchmark::State& state) {
    FarrierRegister reg;
    const FarrierQueries queries(reg);
    // Has to be in place before exportPdf(), which gets its file name and its progress from the
    // installed dialogs.
    Dialogs::install(
        std::make_unique<BenchDialogs>(reg.home.filePath(QStringLiteral("farrier.pdf"))));
    for (auto _ : state) {
        if (!queries.report(reg).exportPdf())
            qFatal("the export was cancelled");
    }
    Dialogs::install(nullptr);
}

// The inner section repeats the same rows as the outer one, so 400 outer rows give 400 x 400 =
// 160,000 inner entries in each pass.
void BM_FillRowsWithinRows(benchmark::State& state) {
    QTemporaryDir home;
    const QString html = home.filePath(QStringLiteral("rows.html"));
    ReportRows rows;
    rows.columns = {ColumnInfo{QStringLiteral("date"), ColumnType::Date, 0},
                    ColumnInfo{QStringLiteral("farrier_name"), ColumnType::Text, 0},
                    ColumnInfo{QStringLiteral("total"), ColumnType::Text, 0}};
    for (int i = 0; i < NestedRows; ++i)
        rows.values.append({QStringLiteral("2026-03-02"), QStringLiteral("Farrier %1").arg(i),
                            QStringLiteral("%1.50").arg(i)});
    Dialogs::install(std::make_unique<BenchDialogs>(html));
    for (auto _ : state) {
        // Built anew in each pass, so parsing the template text is part of the time.
        Report report = Report::fromText(
            QStringLiteral("rows.fr3"),
            QStringLiteral("<html><body>{{#frxDBFarrier.rows}}<p>{{farrier_name}}:"
                           "{{#frxDBFarrier.rows}} {{number}}{{/frxDBFarrier.rows}}</p>\n"
                           "{{/frxDBFarrier.rows}}</body></html>"));
        report.addDataSet(QStringLiteral("frxDBFarrier"), rows);
        if (!report.exportHtml())
            qFatal("the export was cancelled");
    }
    Dialogs::install(nullptr);
}

} // namespace

BENCHMARK(BM_RenderFarrierReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportFarrierReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRowsWithinRows)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Set before the application object is made, since Qt picks its platform plugin then; no
    // display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt takes the arguments it knows out of argv first, and the benchmark library then reads what
    // is left.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
