// Opening the calendar window lists every entry ("All"). This compares that
// with the same statement stepped through SQLite's own API.
#include "CalendarWin.h"
#include "DModuleWin.h"
#include "RegisterFill.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int Entries = 100000;

// The application folder with a data file of Entries calendar entries.
struct Calendar {
    // Deletes the folder when destroyed, so the data file lasts only as long as this object.
    QTemporaryDir home;
    QString dataFile;

    Calendar() {
        dataFile = installRegister(home.path(), false);
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(dataFile).constData(), &db);
        // A single transaction spares a commit for each of the 100,000 rows.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO calendar (subject, notes, due_date, contact, "
                           "alarm_active, time, link_type, link_id) VALUES (?, ?, ?, ?, 'N', ?, "
                           "0, 0)",
                           -1, &insert, nullptr);
        for (int n = 0; n < Entries; ++n) {
            const QByteArray subject = "Farrier: Horse " + QByteArray::number(n % 200);
            const QByteArray notes = "Front shoes, check the near hind " + QByteArray::number(n);
            // Dates run from 2000-01-01 to 2024-08-21 and then start over, which puts 11 or 12
            // entries on each day.
            const QByteArray day =
                QDate(2000, 1, 1).addDays(n % 9000).toString("yyyy-MM-dd").toUtf8();
            const QByteArray contact = "Contact " + QByteArray::number(n % 50);
            // The latest time is 17:59:59, so adding seconds never wraps past midnight.
            const QByteArray time = QTime(8, 0).addSecs(n % 36000).toString("HH:mm:ss").toUtf8();
            // Parameters count from 1, and the list below must keep the order of the placeholders
            // in the statement.
            int column = 1;
            for (const QByteArray* text : {&subject, &notes, &day, &contact, &time})
                sqlite3_bind_text(insert, column++, text->constData(), int(text->size()),
                                  SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

// Filled on the first call and shared by both benchmarks, so neither run pays for it again and
// both read the same rows.
Calendar& sharedCalendar() {
    static Calendar calendar;
    return calendar;
}

void BM_OpenCalendarAll(benchmark::State& state) {
    // Called for its effect: it also points the XDG variables at the filled folder, which has to
    // happen before the module is created, as that is given no path.
    sharedCalendar();
    TDModule module;
    for (auto _ : state) {
        // Built and destroyed in every iteration, so the time covers closing the window as well as
        // opening it.
        TCalendarForm window;
        benchmark::DoNotOptimize(
            window.findChild<QAbstractItemView*>("ViewCalendar")->model()->rowCount());
    }
}

void BM_OpenCalendarAll_RawSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    // Without the create flag, a wrong path fails to open instead of producing a new empty
    // database.
    sqlite3_open_v2(QFile::encodeName(sharedCalendar().dataFile).constData(), &db,
                    SQLITE_OPEN_READWRITE, nullptr);
    for (auto _ : state) {
        // Preparing within the loop makes each iteration pay for compiling the statement too.
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT key,subject,due_date,contact,alarm_active,time FROM calendar",
                           -1, &statement, nullptr);
        int rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int64(statement, 0));
            for (int c = 1; c < 6; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
                // Asked for after the text, so the length is that of the UTF-8 form just fetched
                // and needs no further conversion.
                benchmark::DoNotOptimize(sqlite3_column_bytes(statement, c));
            }
            ++rows;
        }
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_OpenCalendarAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCalendarAll_RawSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Lets the benchmark run without a display, but keeps a platform the user has chosen. It must
    // be set before QApplication is constructed, which is when Qt reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
