/*
 * Takes a report from its template to the preview or the printer: the template is looked for,
 * loaded, handed its data by a callback and then shown. The run methods of ModuleReports end in
 * runTemplate with offerModuleDataSets as that callback, so they differ only in the path and in
 * which record counts as current. The data comes from the global DModule as it stands at that
 * moment, so the module must exist and its queries must already be on the wanted horse. A data set
 * is built only when the loaded template uses its name, and a closed query is offered as no rows.
 */
#include "ReportOperations.h"

#include "CareDataSets.h"
#include "CareKinds.h"
#include "Connection.h"
#include "DModuleWin.h"
#include "Dialogs.h"
#include "DocumentStore.h"
#include "RecordSet.h"
#include "Report.h"

#include <QFileInfo>

namespace ReportOperations {

// Captures nothing: DModule is read when the message is written, not when the handler is made.
MissingTemplate missingInEventLog() {
    return [](const QString& path) {
        DModule->WriteLog(QStringLiteral("E512 Can't find report: ") + path, true);
    };
}

// The text is captured by value, so the handler may outlive the string it was made from.
MissingTemplate missingInMessageBox(const QString& text) {
    return [text](const QString& path) { Dialogs::instance().messageBox(text + path); };
}

void runTemplate(const QString& path, const MissingTemplate& missing,
                 const std::function<void(Report&)>& addDataSets, Output output, QWidget* parent) {
    // Tested before loading, so a missing template goes to the caller's handler and is kept apart
    // from one that exists but cannot be read. The callback is not run in this case.
    if (!QFileInfo::exists(path)) {
        missing(path);
        return;
    }
    // Loading comes before addDataSets because the callback asks the loaded report which names it
    // uses.
    Report report = Report::fromFile(path);
    addDataSets(report);
    show(report, output, parent);
}

void show(const Report& report, Output output, QWidget* parent) {
    if (output == Output::Preview)
        report.preview(parent);
    else
        report.print(parent);
}

// The two parts are simply joined, so ReportsDir has to end in a separator: ".../Reports/" and
// "horse.fr3" give ".../Reports/horse.fr3".
QString templatePath(const QString& name) {
    return DModule->ReportsDir + name;
}

void offerModuleDataSets(Report& report, CareCurrent current) {
    TDModule& module = *DModule;
    // For queries passed on as they stand, with no rows worked out from them; the horses and the
    // care kinds below go through horseRows and careRows instead.
    const auto offer = [&](const char* name, RecordSet* query) {
        if (!report.uses(QLatin1String(name)))
            return;
        // With no horse the care queries were never opened: no records, and
        // whatever the template names of them prints empty.
        if (query->isOpen())
            report.addDataSet(QLatin1String(name), *query);
        else
            report.addDataSet(QLatin1String(name), ReportRows());
    };
    if (report.uses(QStringLiteral("frxDBHorses")))
        report.addDataSet(QStringLiteral("frxDBHorses"), module.ZQueryHorses->isOpen()
                                                             ? horseRows(*module.ZQueryHorses)
                                                             : ReportRows());
    for (const CareKind& kind : careKinds()) {
        // A kind may have no data set name of its own; the null test has to come before the name
        // is used. Its sub list is still offered below.
        if (kind.dataSet && report.uses(QLatin1String(kind.dataSet))) {
            // kind.query is a pointer to a member of the module: the table of kinds says which
            // field holds the query, and it is looked up in this module.
            const RecordSet* records = module.*kind.query;
            report.addDataSet(QLatin1String(kind.dataSet),
                              records->isOpen()
                                  ? careRows(kind, *records, current == CareCurrent::Latest)
                                  : ReportRows());
        }
        if (kind.subList)
            offer(kind.subList->dataSet, module.*kind.subList->query);
    }
    // The pages list one event's classes or one plan's feeds at a time; a
    // report lists every event with its classes and every plan with its feeds.
    for (const CareKind& kind : careKinds()) {
        // Without a horse there is no id to bind, so no detail is added.
        if (!kind.subList || !report.uses(QLatin1String(kind.dataSet)) || !module.HasHorse())
            continue;
        // A query of its own, so the sub list shown on the page is not reopened or moved by
        // printing.
        RecordSet children(module.ZConnectSqlLite, QStringLiteral("ZQReportDetail"));
        children.setReadOnly(true);
        // SQL cannot bind a table name as a parameter, so it is put into the text from the table
        // of kinds; the horse id is bound.
        children.setSql(QStringLiteral("SELECT * FROM %1 WHERE horse_id=? ORDER BY id")
                            .arg(QLatin1String(kind.subList->table)));
        children.setParams({module.GetHorseId()});
        children.open();
        // The last two arguments pair the rows: a parent whose id is 7 gets the children whose
        // parentColumn holds 7, under the name reportField. The children of all the horse's
        // records are read at once and divided by that key.
        report.addDetail(QLatin1String(kind.dataSet), QLatin1String(kind.subList->reportField),
                         ReportRows::fromRecordSet(children), QStringLiteral("id"),
                         QLatin1String(kind.subList->parentColumn));
    }
    // The current horse's documents, by date: never their bytes.
    if (report.uses(QStringLiteral("documents"))) {
        // When either condition fails the name is still offered, with no rows, as for a closed
        // query.
        if (module.KeepsDocuments() && module.HasHorse()) {
            RecordSet documents(module.ZConnectSqlLite, QStringLiteral("ZQReportDocuments"));
            documents.setReadOnly(true);
            documents.setSql(DocumentStore::reportSql());
            documents.setParams({module.GetHorseId()});
            documents.open();
            report.addDataSet(QStringLiteral("documents"), documents);
        } else {
            report.addDataSet(QStringLiteral("documents"), ReportRows());
        }
    }
    if (report.uses(QStringLiteral("emergency")))
        report.addDataSet(QStringLiteral("emergency"), emergencyRows(module));
    // A horse's status by name: {{#status}}{{status_name}}{{/status}}.
    if (report.uses(QStringLiteral("frxDBHorses")) && module.ZQueryHorseStatus->isOpen())
        report.addDetail(QStringLiteral("frxDBHorses"), QStringLiteral("status"),
                         ReportRows::fromRecordSet(*module.ZQueryHorseStatus),
                         QStringLiteral("status_id"), QStringLiteral("id"));
}

} // namespace ReportOperations

namespace {

ReportOperations::Output outputOf(bool preview) {
    return preview ? ReportOperations::Output::Preview : ReportOperations::Output::Print;
}

} // namespace

// Leaves the current record at its default, Chosen, so the report follows the record selected on
// the page.
void ModuleReports::runReport(const QString& path, bool preview) {
    ReportOperations::runTemplate(
        path, ReportOperations::missingInEventLog(),
        [](Report& report) { ReportOperations::offerModuleDataSets(report); }, outputOf(preview));
}

// A category that belongs to no kind does nothing at all, without a message.
void ModuleReports::printCategoryReport(int category, bool preview) {
    if (const CareKind* kind = careKindOfReportCategory(category))
        runReport(ReportOperations::templatePath(QLatin1String(kind->reportTemplate)), preview);
}

void ModuleReports::printHorseReport(bool preview) {
    const QString path = ReportOperations::templatePath(QStringLiteral("horse.fr3"));
    if (!QFileInfo::exists(path)) {
        ReportOperations::missingInEventLog()(path);
        return;
    }
    // The summary prints the latest record of each kind, whichever the pages
    // show chosen.
    ReportOperations::runTemplate(
        path, ReportOperations::missingInEventLog(),
        [](Report& report) {
            ReportOperations::offerModuleDataSets(report, ReportOperations::CareCurrent::Latest);
        },
        outputOf(preview));
}

void ModuleReports::offerDataSets(Report& report) {
    ReportOperations::offerModuleDataSets(report);
}

// Nothing is attached here: the report must have been given its data sets before, for instance
// through offerDataSets.
bool ModuleReports::exportPdf(const Report& report, QWidget* parent) {
    return report.exportPdf(parent);
}

bool ModuleReports::exportHtml(const Report& report, QWidget* parent) {
    return report.exportHtml(parent);
}
