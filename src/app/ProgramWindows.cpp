#include "ProgramWindows.h"

#include "Dialogs.h"
#include "DueWin.h"
#include "Installer.h"
#include "ReportOperations.h"
#include "Translations.h"
#include "UnattendedSave.h"

#include <QApplication>

void ProgramWindows::open(DueListAtStart due) {
    // What the data module asks of the layers above it, in place before it starts.
    TDModule::installRegisterLayout([](const QString& folder) {
        return Installer::layOutEmptyRegister(folder, QLocale(startLanguage()).language());
    });
    ReportRunner::install(std::make_unique<ModuleReports>());
    stopSignals = std::make_unique<StopSignals>();
    // Whatever is being asked when the signal comes is left unanswered; every
    // event loop ends, the open questions answered Cancel.
    QObject::connect(stopSignals.get(), &StopSignals::stopRequested, [] {
        Dialogs::answerUnattended([](const QString& text) {
            if (DModule)
                DModule->WriteLog(text, false);
        });
        QCoreApplication::exit(0);
    });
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

int ProgramWindows::run() {
    // A signal that came while start-up asked a question has ended that
    // question's event loop; the main one is then not started at all.
    const int result = stopSignals->received() ? 0 : QApplication::exec();
    if (stopSignals->received())
        saveWhatCanBeSaved();
    return result;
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
    stopSignals.reset();
}
