// Changing the current horse reloads every care query. This compares that,
// through the data module, with the same statements through SQLite's own API.
#include "BenchHome.h"
#include "Connection.h"
#include "DModuleWin.h"
#include "RecordSet.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Together these give 2000 * 20 = 40,000 rows in each care table, and 2000 * 20 * 3 = 120,000 in
// each of the two sub-record tables.
constexpr int Horses = 2000;
constexpr int RecordsPerTable = 20;
constexpr int SubRecordsPerParent = 3;
const char* const CareTables[] = {"farrier",   "veterinary", "worming", "vaccination",
                                  "health",    "training",   "events",  "insurance",
                                  "dentistry", "tack",       "feed"};

// A value of the column's declared type, so every column holds something to read.
void bindValue(sqlite3_stmt* statement, int index, const QString& declared, int n) {
    // Upper case lets the tests match however the schema spells its types. Their order matters:
    // DATETIME also starts with DATE, and VARCHAR(9) also contains CHAR, so the narrower test has
    // to come first.
    const QString type = declared.toUpper();
    QByteArray text;
    if (type.startsWith("DATETIME"))
        text = QStringLiteral("2025-%1-%2 00:00:00")
                   .arg(n % 12 + 1, 2, 10, QChar('0'))
                   .arg(n % 28 + 1, 2, 10, QChar('0'))
                   .toUtf8();
    else if (type.startsWith("DATE"))
        text = QStringLiteral("2025-%1-%2")
                   .arg(n % 12 + 1, 2, 10, QChar('0'))
                   .arg(n % 28 + 1, 2, 10, QChar('0'))
                   .toUtf8();
    else if (type.startsWith("BOOL"))
        text = n % 2 ? "Y" : "N";
    else if (type == "VARCHAR(9)")
        text = QByteArray::number(n % 300) + ".50";
    else if (type.contains("INT")) {
        // Numbers are bound as integers and leave here, because the bind at the end stores text.
        sqlite3_bind_int(statement, index, n % 50);
        return;
    } else if (type.contains("CHAR"))
        text = "Value " + QByteArray::number(n);
    else
        text = "A longer note about record " + QByteArray::number(n) + ", written as a user would.";
    // SQLITE_TRANSIENT makes SQLite copy the bytes; text is gone once this function returns,
    // before the caller steps the statement.
    sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// Reads the column list from the table itself, prepares one INSERT over it and runs that perHorse
// times for each horse. A nonzero parents is the number of parent rows each horse has; with zero,
// event_id and feed_id are filled like ordinary columns.
void fillTable(sqlite3* db, const char* table, int perHorse, int parents = 0) {
    QStringList names;
    QStringList types;
    sqlite3_stmt* info = nullptr;
    sqlite3_prepare_v2(db, QStringLiteral("PRAGMA table_info(%1)").arg(table).toUtf8().constData(),
                       -1, &info, nullptr);
    while (sqlite3_step(info) == SQLITE_ROW) {
        // Field 5 of table_info is above zero for a primary key column.
        if (sqlite3_column_int(info, 5) > 0)
            continue; // the key is assigned by SQLite
        names.append(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 1))));
        types.append(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 2))));
    }
    sqlite3_finalize(info);
    // Columns horse_id and date would give "(horse_id,date) VALUES (?,?)". Names, types and
    // placeholders share one order, so column c is parameter c + 1.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, names.join(','), QStringList(names.size(), "?").join(','));
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &insert, nullptr);
    int n = 0;
    for (int horse = 1; horse <= Horses; ++horse) {
        // n is not reset between horses, so the values keep changing down the whole table: with 20
        // rows per horse, horse 2 starts at n = 20.
        for (int r = 0; r < perHorse; ++r, ++n) {
            for (int c = 0; c < names.size(); ++c) {
                // The parent id is computed, not looked up, which counts on the parent table being
                // filled in horse order with ids from 1. For horse 2, r = 4 and 20 parents it is 1
                // * 20 + 4 / 3 + 1 = 22, the horse's second parent.
                if (names[c] == "horse_id")
                    sqlite3_bind_int(insert, c + 1, horse);
                else if (parents && (names[c] == "event_id" || names[c] == "feed_id"))
                    sqlite3_bind_int(insert, c + 1,
                                     (horse - 1) * parents + r / SubRecordsPerParent + 1);
                else
                    bindValue(insert, c + 1, types[c], n);
            }
            sqlite3_step(insert);
            // A stepped statement must be reset before it can take new values.
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
}

// The application folder with a data file of Horses horses, made once per run.
struct Register : BenchHome {
    Register() {
        fill([](sqlite3* db) {
            // One row per horse: in an empty table SQLite numbers them 1 to 2000, the values
            // written to horse_id elsewhere.
            fillTable(db, "horse_info", 1);
            for (const char* table : CareTables)
                fillTable(db, table, RecordsPerTable);
            // 60 rows per horse, three for each of its 20 events, so the computed ids stay within
            // the rows the loop above makes.
            fillTable(db, "event_records", RecordsPerTable * SubRecordsPerParent, RecordsPerTable);
            fillTable(db, "feed_item", RecordsPerTable * SubRecordsPerParent, RecordsPerTable);
        });
    }
};

// The static is built on the first call. Both benchmarks make that call before their timed loop,
// so generating the data is not measured.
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
        // The first pass moves to row 1, and row 1999 of 2000 is followed by row 0, so each pass
        // changes the horse. It needs at least one row.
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
    // Stays 0 when the query finds no rows, and the caller then asks for sub-records of parent 0.
    long long kept = 0;
    QByteArray best;
    bool first = true;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            // Each value is fetched in the type it is stored in, so this read makes no conversion;
            // NULL has nothing to fetch.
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
            // For a number this makes SQLite turn the value into text to measure it, so that cost
            // is part of the timing.
            benchmark::DoNotOptimize(sqlite3_column_bytes(statement, c));
        }
        if (keep >= 0) {
            // Dates written year first sort correctly as text. A NULL becomes an empty array,
            // which sorts before any date.
            const QByteArray order = orderColumn >= 0
                                         ? QByteArray(reinterpret_cast<const char*>(
                                               sqlite3_column_text(statement, orderColumn)))
                                         : QByteArray();
            // The strict comparison keeps the earlier row on a tie. Without an order column only
            // the first row passes.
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

// Each pass runs 13 statements for one horse: the eleven care tables, then event_records and
// feed_item. They are prepared anew every time, so parsing is measured, while opening the
// connection is not.
void BM_OpenHorseRecords_RawSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(sharedRegister().dataFile).constData(), &db,
                    SQLITE_OPEN_READWRITE, nullptr);
    int horse = 0;
    for (auto _ : state) {
        // Counts ids, not rows: 1 to 2000, then 2000 % 2000 + 1 = 1 again.
        horse = horse % Horses + 1;
        const QByteArray id = QByteArray::number(horse);
        long long eventId = 0;
        long long feedId = 0;
        for (const char* table : CareTables) {
            const QByteArray sql = QByteArray("SELECT * FROM ") + table + " WHERE horse_id=" + id;
            // SELECT * returns columns in schema order, so this relies on the id being column 0
            // and the date column 1.
            if (qstrcmp(table, "events") == 0)
                eventId = stepAll(db, sql, 0, 1); // id of the earliest event
            else if (qstrcmp(table, "feed") == 0)
                feedId = stepAll(db, sql, 0); // id of the first plan
            else
                stepAll(db, sql);
            // This query needs the id that the events query has just returned.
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
    // Takes the benchmark library's own options out of argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
