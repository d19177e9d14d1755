#pragma once

#include <QString>
#include <memory>

class Report;
class QWidget;

// The data module's report operations, run by the reporting layer above the
// report engine: the application installs it, so that the data module itself
// links no engine and no window.
class ReportRunner {
public:
    virtual ~ReportRunner() = default;

    virtual void runReport(const QString& path, bool preview) = 0;
    virtual void printCategoryReport(int category, bool preview) = 0;
    virtual void printHorseReport(bool preview) = 0;
    virtual void offerDataSets(Report& report) = 0;
    virtual bool exportPdf(const Report& report, QWidget* parent) = 0;
    virtual bool exportHtml(const Report& report, QWidget* parent) = 0;

    static ReportRunner& instance();
    // Takes ownership; nullptr restores the default, which runs nothing and
    // only prints what it was asked.
    static void install(std::unique_ptr<ReportRunner> runner);
};
