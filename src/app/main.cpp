#include "AddressBookWin.h"
#include "DModuleWin.h"
#include "DueWin.h"
#include "HoofmarkApplication.h"
#include "HorseStatusWin.h"
#include "MainWin.h"
#include "NoteEditWin.h"
#include "QtDialogs.h"
#include "SelectContactWin.h"

#include <memory>

int main(int argc, char** argv) {
    HoofmarkApplication app(argc, argv);
    Dialogs::install(std::make_unique<QtDialogs>());
    int result = 1;
    runReportingErrors([&] {
        auto dataModule = std::make_unique<TDModule>();
        auto mainForm = std::make_unique<TMainForm>();
        auto addressBook = std::make_unique<TAddressBookForm>(mainForm.get());
        auto statusEditor = std::make_unique<THorseStatusForm>(mainForm.get());
        auto contactPicker = std::make_unique<TSelectContactFrom>(mainForm.get());
        auto noteEditor = std::make_unique<TNoteEditForm>(mainForm.get());
        mainForm->show();
        TDueForm::ShowAtStartup(mainForm.get());
        result = app.exec();
        // Windows go in the reverse order of their creation, the data module
        // last: its exit sequence still needs the message window.
        noteEditor.reset();
        contactPicker.reset();
        statusEditor.reset();
        addressBook.reset();
        mainForm.reset();
        dataModule.reset();
    });
    Dialogs::install(nullptr);
    return result;
}
