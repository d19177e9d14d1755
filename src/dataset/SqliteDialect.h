/*
 * Declares SQLite's version of each piece of SQL that SqlDialect asks for. It has no fields and
 * its methods are const, so one object can serve call after call with nothing to set up or reset.
 */
#pragma once

#include "SqlDialect.h"

// SQLite's SQL: the data file's.
class SqliteDialect : public SqlDialect {
public:
    QString tableNamesSql() const override;
    QString tableExistsSql() const override;
    QString indexDefinitionSql() const override;
    QString otherObjectsNamedSql(int count) const override;
    QString layoutStepSql() const override;
    QString recordLayoutStepSql(int step) const override;
    // This and rowKeyName are the two methods that need a live connection; the others only return
    // text and work before a file is open.
    QList<ColumnInfo> tableColumns(Connection& connection, const QString& table) const override;
    QString rowKeyName(Connection& connection, const QString& table) const override;

    QString beginWritingSql() const override;
    QString insertIgnoringTaken(const QString& table, const QStringList& columns) const override;
    // Takes one bound value, the size in bytes, where the other columns of the insert bind their
    // content.
    QString roomForBytes() const override;

    QString sameAs(const QString& left, const QString& right) const override;
    QString differsFrom(const QString& left, const QString& right) const override;
    QString trimmedOfSpace(const QString& text) const override;
    QString likeIgnoringCase(const QString& text, const QString& pattern) const override;
    QString monthOf(const QString& date) const override;
    QString yearOf(const QString& date) const override;
    QString looksLikeDay(const QString& text) const override;
    QString isRealDay(const QString& text) const override;
    QString isNonZeroWholeNumber(const QString& text) const override;
    QString moneyUnits(const QString& amount) const override;
};
