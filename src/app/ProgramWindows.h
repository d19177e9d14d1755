#pragma once

#include "AddressBookWin.h"
#include "DModuleWin.h"
#include "HorseStatusWin.h"
#include "MainWin.h"
#include "NoteEditWin.h"
#include "SelectContactWin.h"
#include "StopSignals.h"

#include <memory>

// Whether start-up may open the due window (when its setting and the due
// items call for it).
enum class DueListAtStart { Offer, Skip };

// The data module, the main window and the long-lived windows. open() creates
// them in start-up order; close() destroys them in the reverse one.
struct ProgramWindows {
    ProgramWindows() = default;
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;
    ~ProgramWindows() { close(); }

    void open(DueListAtStart due);
    // Runs the event loop to the end of the program. When the system ends it
    // (log-out, shut-down, kill) it ends as Exit does, without a question:
    // what can be saved is saved, the rest goes to the event log.
    int run();
    void close();

    // Held from before the data module to after it, so that a signal never
    // ends the process with the data file locked.
    std::unique_ptr<StopSignals> stopSignals;
    std::unique_ptr<TDModule> module;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TAddressBookForm> addressBook;
    std::unique_ptr<THorseStatusForm> statusEditor;
    std::unique_ptr<TSelectContactFrom> picker;
    std::unique_ptr<TNoteEditForm> noteEditor;
};
