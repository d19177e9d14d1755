#pragma once

#include "DModuleWin.h"
#include "RecordSet.h"
#include "ReportingConnect.h"

// Ties a window that holds rows of its own to the data file it read them
// from. When every pending edit is asked for (exit, backup, recovery) the
// window's record sets post theirs; a refusal escapes and stops whatever
// asked, so a recovery replaces nothing. Once a recovery opened the file put
// in place, the window's handler reads its rows anew from it or closes: no
// row of the replaced file is ever written into the new one.
template <typename Window> void followDataFile(Window* window, void (Window::*dataFileReopened)()) {
    QObject::connect(DModule, &TDModule::pendingEditsRequested, window, [window] {
        for (RecordSet* rows : window->template findChildren<RecordSet*>())
            rows->post();
    });
    onSignal(DModule, &TDModule::dataFileReopened, window,
             [window, dataFileReopened] { (window->*dataFileReopened)(); });
}
