// Drawing a month of the log book asks, for every day cell, whether the day
// has notes: one query per cell on a large log.
#include "DModuleWin.h"
#include "DayLogWin.h"
#include "RegisterFill.h"
#include "Report.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <sqlite3.h>

namespace {

constexpr int Notes = 20000;

// An application folder whose log book holds the notes note(n) for n below count,
// about four a day from 2013 on.
struct LogRegister {
    QTemporaryDir home;

    LogRegister(int count, const std::function<QByteArray(int)>& note) {
        const QString dataFile = installRegister(home.path(), false);
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(dataFile).constData(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO notes (date, subject, note, note_type) VALUES (?, ?, ?, 1)",
                           -1, &insert, nullptr);
        const QDate first(2013, 1, 1);
        for (int n = 0; n < count; ++n) {
            const QByteArray day = first.addDays(n / 4).toString("yyyy-MM-dd").toUtf8();
            const QByteArray subject = "Note " + QByteArray::number(n);
            const QByteArray text = note(n);
            sqlite3_bind_text(insert, 1, day.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, subject.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

// Notes notes of a line or two each.
LogRegister& longLog() {
    static LogRegister reg(Notes, [](int n) {
        return "What happened on the yard today, at some length: " + QByteArray::number(n) +
               ", rides, weather and visitors.";
    });
    return reg;
}

// The 42 day cells of a month page, as the calendar draws them.
void BM_MarkLogBookMonth(benchmark::State& state) {
    longLog();
    TDModule module;
    auto* log = new TDayLogForm;
    const QDate firstCell = QDate(2020, 6, 1).addDays(-(QDate(2020, 6, 1).dayOfWeek() - 1));
    int marked = 0;
    for (auto _ : state) {
        for (int cell = 0; cell < 42; ++cell)
            marked += log->DayHasNotes(firstCell.addDays(cell));
    }
    benchmark::DoNotOptimize(marked);
    delete log;
}

// "Export To PDF" of the whole log book: laying out and writing every page.
void BM_PrintLogBook(benchmark::State& state) {
    LogRegister& reg = longLog();
    TDModule module;
    auto* log = new TDayLogForm;
    log->ShowLogBook();
    const QString pdf = QDir(reg.home.path()).filePath(QStringLiteral("log.pdf"));
    for (auto _ : state) {
        const Report report = log->logBookReport(0, -1);
        report.writePdf(pdf);
        state.counters["pages"] = report.pageCount();
    }
    delete log;
}

// "Print All" with the preview: from the command to the first page drawn.
void previewFirstPage(benchmark::State& state) {
    TDModule module;
    auto* log = new TDayLogForm;
    log->ShowLogBook();
    for (auto _ : state) {
        const Report report = log->logBookReport(0, -1);
        QImage page(report.paperSize().toSize(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        report.paintPage(painter, 0);
    }
    delete log;
}

void BM_PreviewFirstPage(benchmark::State& state) {
    longLog();
    previewFirstPage(state);
}

// The same for a log book of three notes of 10 MB each without a space.
void BM_PreviewHugeNotes(benchmark::State& state) {
    static LogRegister reg(3, [](int) { return QByteArray(10 * 1024 * 1024, 'w'); });
    previewFirstPage(state);
}

} // namespace

BENCHMARK(BM_MarkLogBookMonth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrintLogBook)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PreviewFirstPage)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PreviewHugeNotes)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    // The log book is a window; it needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
