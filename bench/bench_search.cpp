// The horse search over a large register: the window's own query, as the
// "Search" button runs it, against the same statement through SQLite's API.
#include "DModuleWin.h"
#include "RecordSet.h"
#include "RegisterFill.h"
#include "SearchWin.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The names repeat their pattern every 200 horses, 20 of which have "star" in the name, so 20,000
// horses give 2,000 such names.
constexpr int Horses = 20000;
const char* const SearchText = "star";

// A data file of Horses horses with filled-in profiles; about one name in
// ten contains "star" in some letter case.
struct Register {
    QTemporaryDir home;
    QString dataFile;

    // Fills the table through SQLite's own API. The database is closed again at the end, so the
    // window and the raw benchmark each open the finished file for themselves.
    Register() {
        dataFile = installRegister(home.path(), false);

        static const char* const First[] = {"Lone",   "Silver", "Dark",  "Misty", "Little",
                                            "Golden", "Red",    "Lucky", "Wild",  "Bright"};
        static const char* const Second[] = {"Star",   "Moon",   "River",  "Storm",   "Dancer",
                                             "Shadow", "Spirit", "Breeze", "Rose",    "Jack",
                                             "Oak",    "Fern",   "Willow", "Thistle", "Heather",
                                             "Ember",  "Flint",  "Comet",  "Maple",   "STARLIGHT"};
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(dataFile).constData(), &db);
        // One transaction for all 20,000 rows; a commit for each would dominate the set-up.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        // Prepared once and run for each horse. The name is used twice through ?1, so horse 0 is
        // "Lone Star 0" and also "Lone Star 0 of Hollow Farm".
        sqlite3_prepare_v2(
            db,
            "INSERT INTO horse_info (create_date, stable_name, reg_name, yard_name, breed, sex, "
            "age, birth, height, colour, markings, allergies, status_id, mc_number, buy_notes, "
            "passport_agency, passport_number, user_id) "
            "VALUES ('2025-01-01', ?1, ?1 || ' of Hollow Farm', 'Meadow View', 'Irish Draught', "
            "'Mare', ?2, '2015-04-01', '16.1hh', 'Bay', 'Star and snip, two white socks', "
            "'None known', 1, '826098100123456', 'Bought as a youngster; vetted five stage.', "
            "'Horse Sport Ireland', '372004IE0001234', 1)",
            -1, &insert, nullptr);
        for (int n = 0; n < Horses; ++n) {
            // The first word changes with each horse and the second with every ten: horse 190 is
            // "Lone STARLIGHT 190". The number at the end keeps all names different.
            const QByteArray name = QByteArray(First[n % 10]) + ' ' + Second[(n / 10) % 20] + ' ' +
                                    QByteArray::number(n);
            // SQLITE_TRANSIENT makes SQLite take its own copy, as name is gone at the end of this
            // turn.
            sqlite3_bind_text(insert, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 2, n % 30);
            sqlite3_step(insert);
            // A statement must be reset before new values can be bound to it.
            sqlite3_reset(insert);
        }
        // Finalized before the close, since sqlite3_close refuses while a statement is still open.
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

// Made at the first call and kept to the end of the run. The library may call a benchmark function
// several times while it settles the number of passes, and the filling must not be repeated then.
Register& sharedRegister() {
    static Register reg;
    return reg;
}

// The statement the search window runs for a text, as it last ran it.
QString searchStatement() {
    // Kept as a copy, because the form that produced it is destroyed at the end of the block.
    static QString sql;
    if (sql.isEmpty()) {
        TDModule module;
        TSearchForm form;
        form.findChild<QLineEdit*>(QStringLiteral("e_search"))->setText(SearchText);
        // click() runs the connected handler before it returns, so the statement can be read on
        // the next line.
        form.findChild<QPushButton*>(QStringLiteral("btn_search"))->click();
        sql = form.ZSearchHorses->sql();
    }
    return sql;
}

void BM_SearchHorses(benchmark::State& state) {
    // Called for its effect: the filled register has to be there before the module starts.
    sharedRegister();
    TDModule module;
    TSearchForm form;
    form.findChild<QLineEdit*>(QStringLiteral("e_search"))->setText(SearchText);
    QPushButton* search = form.findChild<QPushButton*>(QStringLiteral("btn_search"));
    for (auto _ : state) {
        search->click();
        benchmark::DoNotOptimize(form.ZSearchHorses->rowCount());
    }
    // Both benchmarks report their row count, which shows whether they found the same rows and can
    // be compared.
    state.counters["rows"] = form.ZSearchHorses->rowCount();
}

void BM_SearchHorses_RawSqlite(benchmark::State& state) {
    sharedRegister();
    // Fetched ahead of the loop, since the first call builds a module and a window, which must not
    // be timed.
    const QByteArray sql = searchStatement().toUtf8();
    // Gives "%star%", the LIKE pattern for the text anywhere in a value.
    const QByteArray pattern = QByteArray("%") + SearchText + '%';
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(sharedRegister().dataFile).constData(), &db,
                    SQLITE_OPEN_READWRITE, nullptr);
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        // Prepared and finalized in each pass, so SQLite's parsing and planning count towards the
        // time.
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr);
        // SQLITE_STATIC saves the copy: pattern outlives each statement.
        sqlite3_bind_text(statement, 1, pattern.constData(), int(pattern.size()), SQLITE_STATIC);
        const int columns = sqlite3_column_count(statement);
        // Starts again in each pass, so the counter shows the rows of one search and not their
        // sum.
        rows = 0;
        // Every value of every row is read, as the window's query reads them.
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                // Integers are read as they are; the other types are asked for as text, which has
                // SQLite convert a real number.
                if (sqlite3_column_type(statement, c) == SQLITE_INTEGER)
                    benchmark::DoNotOptimize(sqlite3_column_int64(statement, c));
                else
                    benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
            }
            ++rows;
        }
        sqlite3_finalize(statement);
    }
    state.counters["rows"] = rows;
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_SearchHorses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchHorses_RawSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QApplication, as the search window is made of widgets.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
