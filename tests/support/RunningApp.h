#pragma once

#include "ProgramWindows.h"
#include "TestSupport.h"

#include <QtTest>
#include <memory>

// The program as main() starts it, on a throw-away home with scripted
// dialogs. The due window stays shut unless a test asks for it, so that it
// does not take the focus from the window under test.
struct RunningApp : ProgramWindows {
    explicit RunningApp(bool demo, const QString& extraSql = QString(),
                        DueListAtStart due = DueListAtStart::Skip,
                        QLocale::Language language = QLocale::English)
        : home(std::make_unique<TestHome>()), dialogs(ScriptedDialogs::install()) {
        home->install(demo, language);
        if (!extraSql.isEmpty())
            execSql(home->dataFile(), extraSql);
        open(due);
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("the main window was not shown");
    }

    // The windows close before the home they read goes.
    ~RunningApp() { close(); }

    std::unique_ptr<TestHome> home;
    ScriptedDialogs* dialogs;
};
