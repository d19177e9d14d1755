#include "HoofmarkApplication.h"
#include "ProgramWindows.h"
#include "QtDialogs.h"

#include <memory>

int main(int argc, char** argv) {
    HoofmarkApplication app(argc, argv);
    Dialogs::install(std::make_unique<QtDialogs>());
    int result = 1;
    runReportingErrors([&] {
        ProgramWindows windows;
        windows.open(DueListAtStart::Offer);
        result = app.exec();
    });
    Dialogs::install(nullptr);
    return result;
}
