/*
 * Runs the program with its windows living inside the error-reporting call, so they close before
 * the dialogs go; the exit code stays 1 unless run() returns.
 */
#include "HoofmarkApplication.h"
#include "ProgramWindows.h"
#include "QtDialogs.h"
#include "Translations.h"

#include <memory>

int main(int argc, char** argv) {
    HoofmarkApplication app(argc, argv);
    installTranslations(app, startLanguage());
    Dialogs::install(std::make_unique<QtDialogs>());
    int result = 1;
    runReportingErrors([&] {
        ProgramWindows windows;
        windows.open(DueListAtStart::Offer);
        result = windows.run();
    });
    Dialogs::install(nullptr);
    return result;
}
