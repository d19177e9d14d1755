#pragma once

#include "Report.h"
#include "TemplateCheck.h"

#include <QMap>
#include <kainjow/mustache.hpp>

// How one data set of a report joins a list of detail rows to each of its rows.
struct ReportDetail {
    QString field;
    ReportRows rows;
    QString masterKey;
    QString detailKey;
};

// Turns the data sets of a report into what its template reads: per data set
// "rows", "current", "count" and "totals", per row every column formatted for
// the user, as stored ("raw") and as a test ("has"). Every text is HTML-escaped
// here, once, so that neither {{x}} nor {{{x}}} can put markup on the page.
namespace ReportContext {

kainjow::mustache::data build(const QString& title, const QMap<QString, ReportRows>& dataSets,
                              const QMultiMap<QString, ReportDetail>& details);
// The names build offers, whether or not a data set has rows; the page bands'
// {{page}} and {{pages}} among them.
TemplateNames names(const QMap<QString, ReportRows>& dataSets,
                    const QMultiMap<QString, ReportDetail>& details);

// A column's value as the user reads it: dates in the short date format, money
// with two decimals and the locale's separators, check boxes as ticked or empty.
QString formatted(const ColumnInfo& column, const QVariant& value);
// Money columns are the cost columns of every care table.
bool isMoney(const ColumnInfo& column);
QString escaped(const QString& text);

} // namespace ReportContext
