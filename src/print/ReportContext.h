#pragma once

#include "Report.h"
#include "TemplateCheck.h"

#include <QMap>
#include <QMultiHash>
#include <functional>
#include <kainjow/mustache.hpp>
#include <optional>
#include <string>
#include <vector>

// How one data set of a report joins a list of detail rows to each of its rows.
struct ReportDetail {
    QString field;
    ReportRows rows;
    QString masterKey;
    QString detailKey;
};

// One data set's rows as a template reaches them: a list of empty stand-ins,
// one per row, each made into the row's data only while a section is on it.
struct LazyRows {
    const kainjow::mustache::data* standIns = nullptr;
    ReportRows rows;
    QList<ReportDetail> details;
    // Per detail: its rows by their key text, and the master's key column.
    QList<QMultiHash<QString, int>> detailRows;
    QList<int> masterKeys;
};

// What a template reads from the data sets of a report: per data set "rows",
// "current", "count" and "totals", per row every column formatted for the
// user, as stored ("raw") and as a test ("has"). Every text is HTML-escaped
// here, once, so that neither {{x}} nor {{{x}}} can put markup on the page.
//
// A row's data is made when a section enters the row and dropped when it
// leaves: a report of 20,000 rows never holds them all at once, and filling
// its first page does not wait for every row to be made first.
class ReportData {
public:
    using Output = std::function<void(const std::string&)>;
    // Told each time a section is entered (once per row it repeats for): a
    // fill that prints little still shows how far it came. It may throw to
    // stop the fill.
    using Entered = std::function<void()>;

    ReportData(const QString& title, const QMap<QString, ReportRows>& dataSets,
               const QMultiMap<QString, ReportDetail>& details);
    ReportData(const ReportData&) = delete;
    ReportData& operator=(const ReportData&) = delete;

    // Fills tmpl, handing the output over as it is made.
    void render(kainjow::mustache::mustache& tmpl, const Output& output,
                const Entered& entered) const;
    // The same at once; the names of extra, when given, come before the report's own.
    std::string render(kainjow::mustache::mustache& tmpl,
                       const kainjow::mustache::data* extra = nullptr) const;
    // Fills tmpl as a section over the rows of dataSet fills it for row.
    void renderRow(kainjow::mustache::mustache& tmpl, const QString& dataSet, int row,
                   const Output& output, const Entered& entered) const;

    // The row a stand-in stands for, made now; nothing for any other data.
    std::optional<kainjow::mustache::data> rowFor(const kainjow::mustache::data* item) const;

private:
    kainjow::mustache::data m_root;
    std::vector<LazyRows> m_lazy;
};

namespace ReportContext {
// The names a ReportData offers, whether or not a data set has rows; the
// page bands' {{page}} and {{pages}} among them.
TemplateNames names(const QMap<QString, ReportRows>& dataSets,
                    const QMultiMap<QString, ReportDetail>& details);

// A column's value as the user reads it: dates in the short date format, money
// with two decimals and the locale's separators, check boxes as ticked or empty,
// stored words (a gender) in the program's language.
QString formatted(const ColumnInfo& column, const QVariant& value);
// Money columns are the cost columns of every care table.
bool isMoney(const ColumnInfo& column);
QString escaped(const QString& text);

} // namespace ReportContext
