// Rendering a long report: one horse with many farrier visits, from the
// shipped template to a PDF file.
#include "Connection.h"
#include "Installer.h"
#include "RecordSet.h"
#include "Report.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int FarrierVisits = 500;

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
        Connection connection(QStringLiteral("bench"));
        connection.setDatabase(dataFile);
        connection.open();
        connection.exec(QStringLiteral("BEGIN"));
        connection.exec(QStringLiteral("INSERT INTO horse_info (id_horse, stable_name, reg_name, "
                                       "breed, colour) VALUES (1, 'Bramble', 'Bramblewood Lady', "
                                       "'Irish Draught', 'Bay')"));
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

void BM_RenderFarrierReport(benchmark::State& state) {
    FarrierRegister reg;
    Connection connection(QStringLiteral("ZConnectSqlLite"));
    connection.setDatabase(reg.dataFile);
    connection.open();
    RecordSet horses(&connection, QStringLiteral("ZQueryHorses"));
    horses.setSql(QStringLiteral("SELECT * FROM horse_info"));
    horses.open();
    RecordSet farrier(&connection, QStringLiteral("ZQueryFarrier"));
    farrier.setSql(QStringLiteral("SELECT * FROM farrier WHERE horse_id=1"));
    farrier.open();
    const QString pdf = reg.home.filePath(QStringLiteral("farrier.pdf"));
    int pages = 0;
    for (auto _ : state) {
        Report report = Report::fromFile(reg.reportsDir + QStringLiteral("/farrier_detail.fr3"));
        report.addDataSet(QStringLiteral("frxDBHorses"), horses);
        report.addDataSet(QStringLiteral("frxDBFarrier"), farrier);
        report.writePdf(pdf);
        pages = report.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["PDF KiB"] = QFileInfo(pdf).size() / 1024.0;
}

} // namespace

BENCHMARK(BM_RenderFarrierReport)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
