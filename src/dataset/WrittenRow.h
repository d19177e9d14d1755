#pragma once

#include <QString>

// A row a statement inserted, changed or deleted. An empty table names no
// row: rows of a table not told one by one (a whole table emptied), which
// counts as everything.
struct WrittenRow {
    QString table;
    qint64 row = 0;
};
