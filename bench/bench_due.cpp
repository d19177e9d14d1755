// Opening the due list: the list the window shows, read with its one statement,
// compared with the whole list's statement stepped through SQLite's own API.
#include "Connection.h"
#include "DueList.h"
#include "DueWin.h"
#include "Encodings.h"
#include "Installer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int Horses = 2000;
constexpr int VaccinationTypes = 3;
constexpr int YearsOfVaccinations = 5;
constexpr int CalendarEntries = 100000;
// Entries span about four years before today and one after.
constexpr int FirstDay = -1500;
constexpr int LastDay = 365;

void exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(db));
}

void bindText(sqlite3_stmt* statement, int index, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

void step(sqlite3_stmt* statement) {
    sqlite3_step(statement);
    sqlite3_reset(statement);
}

// A yard's data file: every horse vaccinated against three diseases once a
// year and shod, and a calendar of which most past entries were marked done,
// each made from a horse's farrier record as "Add Calendar" makes them.
struct DueRegister {
    QTemporaryDir home;
    QString dataFile;
    QDate today = QDate::currentDate();

    // Of every outOf past entries, leftOpen were never marked done.
    DueRegister(int leftOpen, int outOf) {
        QDir().mkpath(home.path() + "/data");
        const auto result = Installer::install(home.path() + "/data/Hoofmark", false);
        if (!result.ok)
            qFatal("%s", qPrintable(result.error));
        dataFile = result.dataFile;
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(dataFile).constData(), &db);
        exec(db, "BEGIN");
        exec(db, "INSERT INTO vaccination_type (id, name) VALUES (1, 'Influenza'), "
                 "(2, 'Tetanus'), (3, 'Equine herpes virus')");
        sqlite3_stmt* horse = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO horse_info (id_horse, stable_name, user_id) "
                           "VALUES (?, ?, 1)",
                           -1, &horse, nullptr);
        sqlite3_stmt* farrier = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO farrier (id, horse_id, user_id, date) VALUES (?, ?, 1, ?)",
                           -1, &farrier, nullptr);
        sqlite3_stmt* vaccination = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO vaccination (horse_id, user_id, date, next_due, "
                           "vet_name, type_id, total) VALUES (?, 1, ?, ?, 'Dr Kay', ?, '45.00')",
                           -1, &vaccination, nullptr);
        for (int h = 1; h <= Horses; ++h) {
            sqlite3_bind_int(horse, 1, h);
            bindText(horse, 2, QStringLiteral("Horse %1").arg(h));
            step(horse);
            sqlite3_bind_int(farrier, 1, h);
            sqlite3_bind_int(farrier, 2, h);
            bindText(farrier, 3, Encoding::dateText(today));
            step(farrier);
            for (int type = 1; type <= VaccinationTypes; ++type) {
                // The latest shot falls somewhere in the last year, so the next
                // one falls due anywhere in the coming year or is overdue.
                const QDate latest = today.addDays(-((h * 7 + type * 53) % 400));
                for (int year = YearsOfVaccinations - 1; year >= 0; --year) {
                    const QDate given = latest.addYears(-year);
                    sqlite3_bind_int(vaccination, 1, h);
                    bindText(vaccination, 2, Encoding::dateText(given));
                    bindText(vaccination, 3, Encoding::dateText(given.addYears(1)));
                    sqlite3_bind_int(vaccination, 4, type);
                    step(vaccination);
                }
            }
        }
        sqlite3_stmt* entry = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO calendar (subject, notes, due_date, time, contact, "
                           "complete, link_id, link_type) VALUES (?, 'Notes about it.', ?, ?, "
                           "'Tom Harding', ?, ?, 1)",
                           -1, &entry, nullptr);
        const char* const times[] = {"08:00:00", "09:30:00", "14:00:00", ""};
        for (int e = 0; e < CalendarEntries; ++e) {
            const int offset = FirstDay + int(qint64(e) * (LastDay - FirstDay) / CalendarEntries);
            bindText(entry, 1, QStringLiteral("Farrier: Horse %1").arg(e % Horses + 1));
            sqlite3_bind_int(entry, 5, e % Horses + 1);
            bindText(entry, 2, Encoding::dateText(today.addDays(offset)));
            bindText(entry, 3, QLatin1String(times[e % 4]));
            if (offset < 0 && e % outOf >= leftOpen)
                bindText(entry, 4, QStringLiteral("Y"));
            else
                sqlite3_bind_null(entry, 4);
            step(entry);
        }
        for (sqlite3_stmt* statement : {horse, farrier, vaccination, entry})
            sqlite3_finalize(statement);
        exec(db, "COMMIT");
        sqlite3_close(db);
    }
};

// A tidy yard: one past entry in twenty left open, about 4,000 overdue.
DueRegister& sharedRegister() {
    static DueRegister reg(1, 20);
    return reg;
}

// A yard where almost nothing was ticked complete over the years: seven past
// entries in eight left open, about 70,000 overdue.
DueRegister& largeRegister() {
    static DueRegister reg(7, 8);
    return reg;
}

void openDueList(benchmark::State& state, DueRegister& reg) {
    Connection connection(QStringLiteral("BenchDue"));
    connection.setDatabase(reg.dataFile);
    connection.open();
    DueModel model;
    for (auto _ : state) {
        qsizetype overdue = 0;
        const QList<DueItem> items = DueList::load(&connection, reg.today, DueList::DefaultDays,
                                                   DueList::OverdueShown, &overdue);
        model.setItems(items, overdue);
        benchmark::DoNotOptimize(model.rowCount());
        state.counters["items"] = double(items.size());
    }
}

void BM_DueList(benchmark::State& state) {
    openDueList(state, sharedRegister());
}

void BM_DueListLarge(benchmark::State& state) {
    openDueList(state, largeRegister());
}

// The toolbar's "Due (n)".
void BM_DueCountLarge(benchmark::State& state) {
    DueRegister& reg = largeRegister();
    Connection connection(QStringLiteral("BenchDueCount"));
    connection.setDatabase(reg.dataFile);
    connection.open();
    // The period alternates, so that every count is made afresh rather than
    // kept from the one before.
    int period = 0;
    for (auto _ : state) {
        const qsizetype count =
            DueList::count(&connection, reg.today, DueList::DefaultDays + period++ % 2);
        benchmark::DoNotOptimize(count);
        state.counters["items"] = double(count);
    }
}

// Steps a statement reading every column as the list does.
void readAll(sqlite3* db, const QString& sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr);
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(statement, c) == SQLITE_INTEGER)
                benchmark::DoNotOptimize(sqlite3_column_int64(statement, c));
            else
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
            benchmark::DoNotOptimize(sqlite3_column_bytes(statement, c));
        }
    }
    sqlite3_finalize(statement);
}

void BM_DueList_RawSqlite(benchmark::State& state) {
    DueRegister& reg = sharedRegister();
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(reg.dataFile).constData(), &db, SQLITE_OPEN_READWRITE,
                    nullptr);
    Connection connection(QStringLiteral("BenchDueRaw"));
    connection.setDatabase(reg.dataFile);
    connection.open();
    const QString due = DueList::dueSql(&connection, reg.today.addDays(DueList::DefaultDays));
    for (auto _ : state)
        readAll(db, due);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_DueList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DueListLarge)->Name("BM_DueList/large")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DueCountLarge)->Name("BM_DueCount/large")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DueList_RawSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
