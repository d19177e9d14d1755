// The weight chart of a horse weighed 2,000 times: the window drawn once, as
// it opens.
#include "DModuleWin.h"
#include "RegisterFill.h"
#include "WeightChartWin.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The date moves on by n * 2 / 3 days, so the last weighing, n = 1999, is 1,332 days after the
// first: from 2015-01-01 to 2018-08-25.
constexpr int Weighings = 2000;

// The application folder with one horse and its weighings, made once per run.
struct WeighedHorse {
    QTemporaryDir home;

    WeighedHorse() {
        const QString dataFile = installRegister(home.path(), false);
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(dataFile).constData(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        // Part of the same transaction as the weighings, which are written for horse_id 1.
        fillTable(db, "horse_info", 1, 1);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO health (horse_id, date, weight) VALUES (1, ?, ?)", -1,
                           &insert, nullptr);
        for (int n = 0; n < Weighings; ++n) {
            // Weighed most days, every third day twice.
            const QByteArray day =
                QDate(2015, 1, 1).addDays(n * 2 / 3).toString(Qt::ISODate).toLatin1();
            // Runs through all 41 whole weights from 480 to 520, since 7 and 41 share no factor:
            // 480, 487, 494, 501, 508, 515, 481 and so on. The line therefore goes up and down all
            // along the chart.
            const QByteArray weight = QByteArray::number(480 + (n * 7) % 41);
            sqlite3_bind_text(insert, 1, day.constData(), int(day.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, weight.constData(), int(weight.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

void BM_WeightChart2000(benchmark::State& state) {
    // Static, so repeated calls by the library reuse it, and made before the module that is to
    // open its data.
    static WeighedHorse horse;
    TDModule module;
    for (auto _ : state) {
        auto* chart = new TWeightChartForm;
        chart->ShowWeightChart(module.GetHorseId());
        // grab() paints the window into a pixmap at once, so the drawing is done within the pass.
        benchmark::DoNotOptimize(chart->grab());
        delete chart;
    }
}

} // namespace

BENCHMARK(BM_WeightChart2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // A platform already set in the environment is kept, so the chart can also be drawn on a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
