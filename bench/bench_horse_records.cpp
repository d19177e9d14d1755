// Changing the current horse reloads every care query. This compares that,
// through the data module, with the same statements through SQLite's own API.
#include "Connection.h"
#include "DModuleWin.h"
#include "RecordSet.h"
#include "RegisterFill.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int Horses = 2000;
constexpr int RecordsPerTable = 20;
constexpr int SubRecordsPerParent = 3;

// The application folder with a data file of Horses horses, made once per run.
struct Register {
    QTemporaryDir home;
    QString dataFile;

    Register() {
        dataFile = installRegister(home.path(), false);
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(dataFile).constData(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        fillTable(db, "horse_info", Horses, 1);
        for (const char* table : CareTables)
            fillTable(db, table, Horses, RecordsPerTable);
        fillTable(db, "event_records", Horses, RecordsPerTable * SubRecordsPerParent,
                  RecordsPerTable, SubRecordsPerParent);
        fillTable(db, "feed_item", Horses, RecordsPerTable * SubRecordsPerParent, RecordsPerTable,
                  SubRecordsPerParent);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

Register& sharedRegister() {
    static Register reg;
    return reg;
}

void BM_OpenHorseRecords(benchmark::State& state) {
    sharedRegister();
    TDModule module;
    RecordSet* horses = module.ZQueryHorses;
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % horses->rowCount();
        horses->setCurrentRow(row);
        benchmark::DoNotOptimize(module.ZQFeedItems->rowCount());
    }
}

// Steps a statement and reads every column; returns the value of column
// `keep` in the first row by `orderColumn` (smallest text), or of the first row.
long long stepAll(sqlite3* db, const QByteArray& sql, int keep = -1, int orderColumn = -1) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    long long kept = 0;
    QByteArray best;
    bool first = true;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER:
                benchmark::DoNotOptimize(sqlite3_column_int64(statement, c));
                break;
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(statement, c));
                break;
            case SQLITE_BLOB:
                benchmark::DoNotOptimize(sqlite3_column_blob(statement, c));
                break;
            case SQLITE_TEXT:
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
                break;
            default:
                break;
            }
            benchmark::DoNotOptimize(sqlite3_column_bytes(statement, c));
        }
        if (keep >= 0) {
            const QByteArray order = orderColumn >= 0
                                         ? QByteArray(reinterpret_cast<const char*>(
                                               sqlite3_column_text(statement, orderColumn)))
                                         : QByteArray();
            if (first || (orderColumn >= 0 && order < best)) {
                kept = sqlite3_column_int64(statement, keep);
                best = order;
            }
            first = false;
        }
    }
    sqlite3_finalize(statement);
    return kept;
}

void BM_OpenHorseRecords_RawSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(sharedRegister().dataFile).constData(), &db,
                    SQLITE_OPEN_READWRITE, nullptr);
    int horse = 0;
    for (auto _ : state) {
        horse = horse % Horses + 1;
        const QByteArray id = QByteArray::number(horse);
        long long eventId = 0;
        long long feedId = 0;
        for (const char* table : CareTables) {
            const QByteArray sql = QByteArray("SELECT * FROM ") + table + " WHERE horse_id=" + id;
            if (qstrcmp(table, "events") == 0)
                eventId = stepAll(db, sql, 0, 1); // id of the earliest event
            else if (qstrcmp(table, "feed") == 0)
                feedId = stepAll(db, sql, 0); // id of the first plan
            else
                stepAll(db, sql);
            if (qstrcmp(table, "events") == 0)
                stepAll(db, "SELECT * FROM event_records WHERE horse_id=" + id +
                                " AND event_id=" + QByteArray::number(eventId));
        }
        stepAll(db, "SELECT * FROM feed_item WHERE horse_id=" + id +
                        " AND feed_id=" + QByteArray::number(feedId));
    }
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_OpenHorseRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenHorseRecords_RawSqlite)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
