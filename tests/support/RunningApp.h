#pragma once

#include "AddressBookWin.h"
#include "DModuleWin.h"
#include "MainWin.h"
#include "NoteEditWin.h"
#include "SelectContactWin.h"
#include "TestSupport.h"

#include <QtTest>
#include <memory>

// The program as main() lays it out, on a throw-away home with scripted
// dialogs: the data module, the main window and the long-lived windows,
// created in that order and destroyed in the reverse one.
struct RunningApp {
    explicit RunningApp(bool demo, const QString& extraSql = QString())
        : home(std::make_unique<TestHome>()), dialogs(ScriptedDialogs::install()) {
        home->install(demo);
        if (!extraSql.isEmpty())
            execSql(home->dataFile(), extraSql);
        module = std::make_unique<TDModule>();
        form = std::make_unique<TMainForm>();
        addressBook = std::make_unique<TAddressBookForm>(form.get());
        picker = std::make_unique<TSelectContactFrom>(form.get());
        noteEditor = std::make_unique<TNoteEditForm>(form.get());
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("the main window was not shown");
    }

    ~RunningApp() {
        noteEditor.reset();
        picker.reset();
        addressBook.reset();
        form.reset();
        module.reset();
    }

    std::unique_ptr<TestHome> home;
    ScriptedDialogs* dialogs;
    std::unique_ptr<TDModule> module;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TAddressBookForm> addressBook;
    std::unique_ptr<TSelectContactFrom> picker;
    std::unique_ptr<TNoteEditForm> noteEditor;
};
