/*
 * Gives each test function its own temporary home and freshly installed dialogs.
 */
#include "HomeFixture.h"

void HomeFixture::init() {
    m_home = std::make_unique<TestHome>();
    m_dialogs = ScriptedDialogs::install();
}

void HomeFixture::cleanup() {
    m_home.reset();
}
