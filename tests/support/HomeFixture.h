#pragma once

#include "TestSupport.h"

#include <QObject>
#include <memory>

// The set-up shared by the tests that start the data module or a window on
// their own: each test function runs on a fresh throw-away home with
// scripted dialogs, both gone after it. A test class that needs more calls
// these from its own init() and cleanup().
class HomeFixture : public QObject {
    Q_OBJECT
protected slots:
    void init();
    void cleanup();

protected:
    std::unique_ptr<TestHome> m_home;
    ScriptedDialogs* m_dialogs = nullptr;
};
