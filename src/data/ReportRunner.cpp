/*
 * Keeps the one report runner that the program reaches through instance(). Until another is
 * installed, print requests end as a warning in the log and PDF and HTML exports return false.
 */
#include "ReportRunner.h"

#include <QDebug>

namespace {

class PrintingReportRunner : public ReportRunner {
public:
    void runReport(const QString& path, bool) override {
        qWarning().noquote() << "No reports installed to run" << path;
    }
    void printCategoryReport(int category, bool) override {
        qWarning().noquote() << "No reports installed to print category" << category;
    }
    void printHorseReport(bool) override {
        qWarning().noquote() << "No reports installed to print the horse report";
    }
    void offerDataSets(Report&) override {}
    bool exportPdf(const Report&, QWidget*) override { return false; }
    bool exportHtml(const Report&, QWidget*) override { return false; }
};

std::unique_ptr<ReportRunner>& installed() {
    // Built on first use, so instance() and install() may come in either order.
    static std::unique_ptr<ReportRunner> runner = std::make_unique<PrintingReportRunner>();
    return runner;
}

} // namespace

ReportRunner& ReportRunner::instance() {
    return *installed();
}

void ReportRunner::install(std::unique_ptr<ReportRunner> runner) {
    // The previous runner is destroyed here, so a reference from instance() must not be kept
    // across this call.
    installed() = runner ? std::move(runner) : std::make_unique<PrintingReportRunner>();
}
