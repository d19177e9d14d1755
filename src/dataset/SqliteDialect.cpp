/*
 * Writes the SQL that SQLite understands for catalog queries, statements and expressions. Most
 * methods put the names or expressions they get into a fixed text as given, and leave running it
 * to the caller. tableColumns and rowKeyName do use the connection: the first reads a table's
 * declared columns, the second needs the table's columns to find a name for its hidden row number.
 */
#include "SqliteDialect.h"

#include "Connection.h"
#include "DataError.h"
#include "Money.h"

#include <algorithm>

QString SqliteDialect::tableNamesSql() const {
    return QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE "
                          "'sqlite_%' ORDER BY name");
}

QString SqliteDialect::tableExistsSql() const {
    return QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?");
}

QString SqliteDialect::indexDefinitionSql() const {
    // SQLite keeps the CREATE INDEX text, which lets dueIndexes compare it with its own. An index
    // SQLite made itself for a UNIQUE or PRIMARY KEY constraint has NULL here.
    return QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' AND name=?");
}

QString SqliteDialect::otherObjectsNamedSql(int count) const {
    return QStringLiteral("SELECT name, type FROM sqlite_master WHERE type<>'table' AND name IN "
                          "(%1)")
        .arg(QStringList(count, QStringLiteral("?")).join(QStringLiteral(", ")));
}

QString SqliteDialect::layoutStepSql() const {
    return QStringLiteral("PRAGMA user_version");
}

QString SqliteDialect::recordLayoutStepSql(int step) const {
    return QStringLiteral("PRAGMA user_version=%1").arg(step);
}

QList<ColumnInfo> SqliteDialect::tableColumns(Connection& connection, const QString& table) const {
    QList<ColumnInfo> columns;
    // cid, name, type, notnull, dflt_value, pk
    const Connection::Rows info =
        connection.select(QStringLiteral("PRAGMA table_info(%1)").arg(quotedIdentifier(table)));
    QList<int> keyColumns;
    QString keyDeclaration;
    for (const QVariantList& row : info.values) {
        const QString declared = row.at(2).toString();
        // pk is 0 outside the key, else the column's place in it counted from 1. Each column is
        // first added as no key, because only after the last row is it known whether the key has
        // one column.
        if (row.at(5).toInt() > 0) {
            keyColumns.append(int(columns.size()));
            keyDeclaration = declared;
        }
        columns.append(columnInfoFromDeclaration(row.at(1).toString(), declared, false));
    }
    // Exactly "INTEGER" makes the column the rowid itself; "INT" and the
    // like may hold NULL, and a key of several columns names several rows.
    if (keyColumns.size() == 1 &&
        keyDeclaration.trimmed().compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive) == 0)
        columns[keyColumns.first()] =
            columnInfoFromDeclaration(columns.at(keyColumns.first()).name, keyDeclaration, true);
    return columns;
}

QString SqliteDialect::rowKeyName(Connection& connection, const QString& table) const {
    const QList<ColumnInfo>& columns = connection.tableColumns(table);
    for (const QString& candidate :
         {QStringLiteral("rowid"), QStringLiteral("_rowid_"), QStringLiteral("oid")}) {
        // A real column called rowid hides the row number under that name: such a table gets
        // "_rowid_" instead.
        const bool taken = std::any_of(columns.begin(), columns.end(), [&](const ColumnInfo& c) {
            return c.name.compare(candidate, Qt::CaseInsensitive) == 0;
        });
        if (taken)
            continue;
        try {
            connection.resultColumns(
                QStringLiteral("SELECT %1 FROM %2").arg(candidate, quotedIdentifier(table)));
            return candidate;
        } catch (const DataError&) {
            // A table WITHOUT ROWID has none under any name.
            return QString();
        }
    }
    return QString();
}

QString SqliteDialect::beginWritingSql() const {
    return QStringLiteral("BEGIN IMMEDIATE");
}

QString SqliteDialect::insertIgnoringTaken(const QString& table, const QStringList& columns) const {
    // OR IGNORE also skips a row that breaks a NOT NULL or CHECK constraint, without an error.
    // Columns a and b give "(a,b) VALUES (?,?)".
    return QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(u','),
             QStringList(columns.size(), QStringLiteral("?")).join(u','));
}

QString SqliteDialect::roomForBytes() const {
    // The size must be final here: SqliteLargeValue can fill the value later but not lengthen it.
    return QStringLiteral("zeroblob(?)");
}

QString SqliteDialect::sameAs(const QString& left, const QString& right) const {
    // With "=", NULL against NULL would give NULL, which a WHERE takes as no match.
    return QStringLiteral("%1 IS %2").arg(left, right);
}

QString SqliteDialect::differsFrom(const QString& left, const QString& right) const {
    return QStringLiteral("%1 IS NOT %2").arg(left, right);
}

QString SqliteDialect::trimmedOfSpace(const QString& text) const {
    return QStringLiteral("trim(%1,' '||char(9,10,11,12,13))").arg(text);
}

QString SqliteDialect::likeIgnoringCase(const QString& text, const QString& pattern) const {
    // SQLite's LIKE folds ASCII letters only, as it always has here.
    return QStringLiteral("%1 LIKE %2").arg(text, pattern);
}

QString SqliteDialect::monthOf(const QString& date) const {
    return QStringLiteral("strftime('%m', %1)").arg(date);
}

QString SqliteDialect::yearOf(const QString& date) const {
    return QStringLiteral("strftime('%Y', %1)").arg(date);
}

QString SqliteDialect::looksLikeDay(const QString& text) const {
    // Tests the form only: '2024-02-30' passes here and is turned down by isRealDay.
    return QStringLiteral("%1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'").arg(text);
}

QString SqliteDialect::isRealDay(const QString& text) const {
    // Moved by no days, 30 February turns into March.
    return QStringLiteral("date(%1,'+0 days') IS %1").arg(text);
}

QString SqliteDialect::isNonZeroWholeNumber(const QString& text) const {
    // The text is used four times, so it should be a column or an expression, not a "?". "-12"
    // passes; "+" fails for want of a digit, "12a" at the second test, and "-0" at the last, where
    // the cast gives 0.
    return QStringLiteral("((%1 GLOB '[0-9]*' OR %1 GLOB '[+-][0-9]*') AND "
                          "substr(%1,2) NOT GLOB '*[^0-9]*' AND CAST(%1 AS INTEGER)<>0)")
        .arg(text);
}

QString SqliteDialect::moneyUnits(const QString& amount) const {
    // Arithmetic reads text as SUM() does; NULL stays NULL, so a sum over no
    // cost is still NULL.
    return QStringLiteral("CAST(round(%2 * CASE WHEN abs(%1) >= %3 THEN 0 ELSE %1 END) AS INTEGER)")
        .arg(amount)
        .arg(Money::Scale)
        .arg(QString::number(Money::StoredLimit, 'e', 0));
}
