#pragma once

#include "ReportRunner.h"

#include <QString>
#include <functional>

class Report;
class QWidget;

// What the program does with a report: find its template in the register's
// Reports folder, load it, hand it its data sets, then preview or print it.
namespace ReportOperations {

enum class Output { Preview, Print };

// Tells the user that the template at this full path is not there.
using MissingTemplate = std::function<void(const QString& path)>;
// "E512 Can't find report: " + path, in the message window and the event log.
MissingTemplate missingInEventLog();
// The text followed by the path, in the standard message box.
MissingTemplate missingInMessageBox(const QString& text);

// Runs the template at path: addDataSets hands it its data, then it is
// previewed or printed. A missing template is told by missing and nothing
// else happens; a template that cannot be read throws ReportError.
void runTemplate(const QString& path, const MissingTemplate& missing,
                 const std::function<void(Report&)>& addDataSets, Output output,
                 QWidget* parent = nullptr);
// The preview window, or the printer dialog first.
void show(const Report& report, Output output, QWidget* parent = nullptr);

// The template of that name in the register's Reports folder.
QString templatePath(const QString& name);

// Which record of a care set a template sees as "current".
enum class CareCurrent {
    // The record chosen on the page.
    Chosen,
    // The newest by date (then by key), whatever order the page lists them in.
    Latest
};

// Hands a report the data module's shared queries under the names templates
// use ("frxDBHorses", "frxDBFarrier", ...), as they stand now, and whom to
// call in an emergency ("emergency"); see CareDataSets.
void offerModuleDataSets(Report& report, CareCurrent current = CareCurrent::Chosen);

} // namespace ReportOperations

// The data module's report operations over the shared queries; the
// application installs it as the module's report runner.
class ModuleReports : public ReportRunner {
public:
    void runReport(const QString& path, bool preview) override;
    void printCategoryReport(int category, bool preview) override;
    void printHorseReport(bool preview) override;
    void offerDataSets(Report& report) override;
    bool exportPdf(const Report& report, QWidget* parent) override;
    bool exportHtml(const Report& report, QWidget* parent) override;
};
