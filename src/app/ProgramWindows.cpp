#include "ProgramWindows.h"

#include "DueWin.h"
#include "Installer.h"
#include "ReportOperations.h"
#include "Translations.h"

void ProgramWindows::open(DueListAtStart due) {
    // What the data module asks of the layers above it, in place before it starts.
    TDModule::installRegisterLayout([](const QString& folder) {
        return Installer::layOutEmptyRegister(folder, QLocale(startLanguage()).language());
    });
    ReportRunner::install(std::make_unique<ModuleReports>());
    module = std::make_unique<TDModule>();
    form = std::make_unique<TMainForm>();
    addressBook = std::make_unique<TAddressBookForm>(form.get());
    statusEditor = std::make_unique<THorseStatusForm>(form.get());
    picker = std::make_unique<TSelectContactFrom>(form.get());
    noteEditor = std::make_unique<TNoteEditForm>(form.get());
    form->show();
    if (due == DueListAtStart::Offer)
        TDueForm::ShowAtStartup(form.get());
}

void ProgramWindows::close() {
    // The data module goes last: its exit sequence still needs the message
    // window.
    noteEditor.reset();
    picker.reset();
    statusEditor.reset();
    addressBook.reset();
    form.reset();
    module.reset();
}
