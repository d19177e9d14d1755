/*
 * Builds the data that benchmarks run on: an application folder laid out by the installer, and
 * tables filled with generated rows. installRegister comes first and returns the path of the data
 * file. The caller opens that file and hands the connection to fillTable, which asks SQLite for
 * the table's columns and takes a value for most of them from bindValue. Transactions are left to
 * the caller; without one, each inserted row is committed on its own.
 */
#include "RegisterFill.h"

#include "Installer.h"

#include <QDir>
#include <QStringList>
#include <sqlite3.h>

const char* const CareTables[11] = {"farrier",   "veterinary", "worming", "vaccination",
                                    "health",    "training",   "events",  "insurance",
                                    "dentistry", "tack",       "feed"};

namespace {

// A value of the column's declared type, so every column holds something to read.
void bindValue(sqlite3_stmt* statement, int index, const QString& declared, int n) {
    // The tests run from the narrower type to the wider: DATETIME also starts with DATE, and
    // VARCHAR(9) also contains CHAR, so swapping either pair would change the values.
    const QString type = declared.toUpper();
    QByteArray text;
    // The day stays within 1 to 28, so it exists in every month: n = 13 gives 2025-02-14.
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
        sqlite3_bind_int(statement, index, n % 50);
        return;
    } else if (type.contains("BLOB")) {
        sqlite3_bind_null(statement, index);
        return;
    } else if (type.contains("CHAR"))
        text = "Value " + QByteArray::number(n);
    else
        text = "A longer note about record " + QByteArray::number(n) + ", written as a user would.";
    // SQLite has to take its own copy, because text is gone when this function returns.
    sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

} // namespace

void fillTable(sqlite3* db, const char* table, int horses, int perHorse, int parents,
               int subRecordsPerParent) {
    // The two lists run in parallel: entry c of both describes parameter c + 1 of the insert.
    QStringList names;
    QStringList types;
    sqlite3_stmt* info = nullptr;
    sqlite3_prepare_v2(db, QStringLiteral("PRAGMA table_info(%1)").arg(table).toUtf8().constData(),
                       -1, &info, nullptr);
    while (sqlite3_step(info) == SQLITE_ROW) {
        if (sqlite3_column_int(info, 5) > 0)
            continue; // the key is assigned by SQLite
        names.append(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 1))));
        types.append(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 2))));
    }
    sqlite3_finalize(info);
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, names.join(','), QStringList(names.size(), "?").join(','));
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &insert, nullptr);
    int n = 0;
    for (int horse = 1; horse <= horses; ++horse) {
        // n is not reset per horse, so values keep changing from row to row through the whole
        // table.
        for (int r = 0; r < perHorse; ++r, ++n) {
            for (int c = 0; c < names.size(); ++c) {
                // Parent ids are computed, assuming each horse's parents were numbered in sequence
                // from 1. With 4 parents and 3 rows each, row 5 of horse 2 gets 4 + 1 + 1 = 6.
                if (names[c] == "horse_id")
                    sqlite3_bind_int(insert, c + 1, horse);
                else if (parents && (names[c] == "event_id" || names[c] == "feed_id"))
                    sqlite3_bind_int(insert, c + 1,
                                     (horse - 1) * parents + r / subRecordsPerParent + 1);
                else
                    bindValue(insert, c + 1, types[c], n);
            }
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
}

QString installRegister(const QString& home, bool demo) {
    // These variables belong to the whole process, so the register installed last is the one they
    // point to.
    qputenv("XDG_DATA_HOME", (home + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + "/config").toLocal8Bit());
    QDir().mkpath(home + "/data");
    const auto result = Installer::install(home + "/data/Hoofmark", demo);
    if (!result.ok)
        qFatal("%s", qPrintable(result.error));
    return result.dataFile;
}
