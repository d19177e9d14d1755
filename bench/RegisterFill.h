#pragma once

#include <QString>

struct sqlite3;

// Care tables that hold rows per horse, in the order the data module reloads them.
extern const char* const CareTables[11];

// Adds perHorse rows for each of horses 1..horses to a table, every column
// filled with a value of its declared type. With parents > 0 the rows of a
// horse are spread over that many parent rows (event_id / feed_id), a few each.
void fillTable(sqlite3* db, const char* table, int horses, int perHorse, int parents = 0,
               int subRecordsPerParent = 3);

// Lays out an application folder under home as the installer does (empty
// register) and points XDG_DATA_HOME / XDG_CONFIG_HOME there. Returns the data file.
QString installRegister(const QString& home, bool demo);
