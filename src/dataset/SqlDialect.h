#pragma once

#include "ColumnInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// The SQL that differs between database engines, in one place: windows and
// lists build their statements from these pieces and hold no engine's own
// SQL. Expressions take and give SQL text; the catalog's statements take
// their names as bound values.
class SqlDialect {
public:
    virtual ~SqlDialect() = default;

    // The catalog.
    // The register's tables, one column "name", ordered by name; the
    // engine's own tables left out.
    virtual QString tableNamesSql() const = 0;
    // A row when a table of the bound name exists.
    virtual QString tableExistsSql() const = 0;
    // The statement an index of the bound name was made with, column "sql".
    virtual QString indexDefinitionSql() const = 0;
    // The objects that are not tables among count bound names: columns name
    // and type ("view", "index", ...).
    virtual QString otherObjectsNamedSql(int count) const = 0;
    // The last layout step the register records (one row, one number), and
    // the statement that records a step.
    virtual QString layoutStepSql() const = 0;
    virtual QString recordLayoutStepSql(int step) const = 0;
    // The columns of a table as declared. Only a column that always names
    // exactly one row reads as Key.
    virtual QList<ColumnInfo> tableColumns(Connection& connection, const QString& table) const = 0;
    // What names a row of a table without a Key column; empty for none.
    virtual QString rowKeyName(Connection& connection, const QString& table) const = 0;

    // Statements.
    // Begins a transaction that takes the write lock at once, so that what
    // it reads stays as read.
    virtual QString beginWritingSql() const = 0;
    // An insert of the bound values that leaves out a row whose key is taken.
    virtual QString insertIgnoringTaken(const QString& table, const QStringList& columns) const = 0;
    // A value that makes room for a large value of the bound size, filled
    // afterwards a piece at a time.
    virtual QString roomForBytes() const = 0;

    // Expressions.
    // left and right are the same value, NULL the same as NULL; and not.
    virtual QString sameAs(const QString& left, const QString& right) const = 0;
    virtual QString differsFrom(const QString& left, const QString& right) const = 0;
    // text without the white space (blanks, tabs, line ends) around it.
    virtual QString trimmedOfSpace(const QString& text) const = 0;
    // text matches the LIKE pattern, upper and lower case alike.
    virtual QString likeIgnoringCase(const QString& text, const QString& pattern) const = 0;
    // The month ("01".."12") and year ("2024") of a stored date; NULL when
    // the value names no day.
    virtual QString monthOf(const QString& date) const = 0;
    virtual QString yearOf(const QString& date) const = 0;
    // text is written as "yyyy-mm-dd", digits in every place.
    virtual QString looksLikeDay(const QString& text) const = 0;
    // text is a date and time the engine reads as a real day, written as the
    // engine writes that day back (so 30 February is none).
    virtual QString isRealDay(const QString& text) const = 0;
    // text is a whole number other than 0, with an optional sign.
    virtual QString isNonZeroWholeNumber(const QString& text) const = 0;
    // A stored amount of money as a whole number of ten-thousandths, read as
    // Money::fromStored reads it: the text's leading number, 0 for none; NULL
    // stays NULL; an amount beyond what is stored counts 0. A sum over it
    // adds whole numbers, exactly, and fails rather than overflow.
    virtual QString moneyUnits(const QString& amount) const = 0;
};
