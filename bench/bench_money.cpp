// The money report on a large register: the window's figures against the same
// statements through SQLite's own API.
#include "BenchHome.h"
#include "DModuleWin.h"
#include "MoneyWin.h"
#include "SqliteDialect.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int CareRows = 1'000'000;
constexpr int Horses = 200;
// Every tenth row belongs to the horse the report is opened for.
constexpr int ShownHorse = 1;
// Rows 0, 10, 20 and so on go to ShownHorse, which makes 9,091 of the 90,909 rows in each table.
constexpr int ShownEvery = 10;
// Offsets run from 0 to 1824, so with the leap day of 2020 the dates end on 2023-12-30.
constexpr int Days = 5 * 365;

struct CareTable {
    const char* name;
    const char* dateColumn;
    const char* costColumn;
};

// The tables name their date and cost columns differently, so both the filling and the raw
// statements take the names from here. They go into the SQL text as they stand.
const CareTable CareTables[] = {
    {"farrier", "date", "total"},         {"worming", "date", "total"},
    {"vaccination", "date", "total"},     {"dentistry", "date", "total"},
    {"veterinary", "date", "total"},      {"health", "date", "total"},
    {"training", "date", "total"},        {"events", "date", "total"},
    {"insurance", "start_date", "price"}, {"tack", "date", "price"},
    {"feed", "from_date", "total"},
};

// The seed is passed by reference, so the number sequence runs on from one table to the next, and
// its fixed start gives the same data on every run.
void fillTable(sqlite3* db, const CareTable& table, int rows, unsigned& seed) {
    const bool insurance = qstrcmp(table.name, "insurance") == 0;
    // For tack this gives "INSERT INTO tack (horse_id, user_id, date, price) VALUES (?, 1, ?, ?)";
    // insurance takes a fourth parameter for its status.
    const QByteArray sql = QByteArray("INSERT INTO ") + table.name + " (horse_id, user_id, " +
                           table.dateColumn + ", " + table.costColumn +
                           (insurance ? ", status" : "") + ") VALUES (?, 1, ?, ?" +
                           (insurance ? ", ?" : "") + ")";
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr);
    const QDate first(2019, 1, 1);
    for (int n = 0; n < rows; ++n) {
        // Unsigned arithmetic wraps on overflow, which this generator depends on.
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat quickly, so they are dropped. One r drives the
        // whole row: r = 1000 gives horse 2 + 1000 % 199 = 7, day 2021-09-27 and cost 205.20.
        const unsigned r = seed >> 8;
        // The other rows spread over horses 2 to 200, so none of them adds to ShownHorse's share.
        const int horse = n % ShownEvery == 0 ? ShownHorse : 2 + int(r % (Horses - 1));
        QByteArray day = first.addDays(r % Days).toString(Qt::ISODate).toLatin1();
        if (qstrcmp(table.name, "farrier") == 0)
            day += " 00:00:00";
        // One cost in fifty left empty, as a new record leaves it.
        const QByteArray cost =
            n % 50 == 0 ? QByteArray()
                        : QByteArray::number(5 + r % 400) + '.' + QByteArray::number(10 + r % 90);
        sqlite3_bind_int(insert, 1, horse);
        sqlite3_bind_text(insert, 2, day.constData(), int(day.size()), SQLITE_TRANSIENT);
        // An empty cost is stored as NULL, not as empty text. Every fiftieth row is also a tenth
        // row, so all of these belong to ShownHorse.
        if (cost.isNull())
            sqlite3_bind_null(insert, 3);
        else
            sqlite3_bind_text(insert, 3, cost.constData(), int(cost.size()), SQLITE_TRANSIENT);
        // The literals outlive the statement, so SQLite need not copy them.
        if (insurance)
            sqlite3_bind_text(insert, 4, r % 10 == 0 ? "Active" : "Ended", -1, SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

// The application folder with a data file of CareRows care rows, made once per run.
struct Register : BenchHome {
    Register() {
        fill([](sqlite3* db) {
            for (int horse = 1; horse <= Horses; ++horse)
                sqlite3_exec(db,
                             QByteArray("INSERT INTO horse_info (stable_name, user_id) "
                                        "VALUES ('Horse " +
                                        QByteArray::number(horse) + "', 1)")
                                 .constData(),
                             nullptr, nullptr, nullptr);
            unsigned seed = 1;
            // The division rounds down: 1,000,000 / 11 = 90,909 rows per table, 999,999 in all.
            const int perTable = CareRows / int(std::size(CareTables));
            for (const CareTable& table : CareTables)
                fillTable(db, table, perTable, seed);
        });
    }
};

Register& sharedRegister() {
    static Register reg;
    return reg;
}

// Only ShowMoneyReport is timed. Each pass gets a new form, built and deleted with the clock
// stopped, so no pass starts from a form that has already shown its figures.
void BM_MoneyReport(benchmark::State& state) {
    sharedRegister();
    TDModule module;
    for (auto _ : state) {
        state.PauseTiming();
        auto* money = new TMoneyForm;
        state.ResumeTiming();
        money->ShowMoneyReport(ShownHorse);
        state.PauseTiming();
        delete money;
        state.ResumeTiming();
    }
}

void stepAll(sqlite3* db, const QByteArray& sql) {
    sqlite3_stmt* statement = nullptr;
    // Stops the program with the SQL and SQLite's message, since a statement that failed to
    // prepare would step no rows and look very fast.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql.constData(), sqlite3_errmsg(db));
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            // Everything but text is read as a double, and a NULL reads as 0.0.
            if (sqlite3_column_type(statement, c) == SQLITE_TEXT)
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
            else
                benchmark::DoNotOptimize(sqlite3_column_double(statement, c));
        }
    }
    sqlite3_finalize(statement);
}

// The SQL comes from TMoneyForm's own static functions, so a change to those statements is
// measured here too.
void BM_MoneyReport_RawSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(sharedRegister().dataFile).constData(), &db,
                    SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray horse = QByteArray::number(ShownHorse);
    for (auto _ : state) {
        // The horse id is appended as text, so categoryStatement has to end just where the id
        // belongs.
        for (const CareTable& table : CareTables)
            stepAll(db, TMoneyForm::categoryStatement(SqliteDialect(), table.name, table.costColumn)
                                .toUtf8() +
                            horse);
        // Insurance has its own policies statement and tack is left out, so the month statement
        // runs for the other nine tables.
        for (const CareTable& table : CareTables) {
            if (qstrcmp(table.name, "insurance") == 0)
                stepAll(db, TMoneyForm::policiesStatement(SqliteDialect()).toUtf8());
            else if (qstrcmp(table.name, "tack") != 0)
                stepAll(db,
                        TMoneyForm::monthStatement(SqliteDialect(), table.name, table.dateColumn)
                            .toUtf8());
        }
    }
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_MoneyReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoneyReport_RawSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Has to be set before QApplication is constructed, which is when Qt chooses its platform; the
    // form then needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
