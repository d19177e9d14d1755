/*
 * Gathers notices of written rows, changes from elsewhere and a new day, and tells them together
 * in one changed signal. Each notice is merged into m_pending and starts a timer that fires once
 * control is back in the event loop. Changes from elsewhere are found by asking the installed
 * check, at intervals and whenever a window gets the focus.
 */
#include "ChangeHub.h"

#include "Clock.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>

bool ChangeHub::Changes::touches(const QString& table) const {
    return m_everything || m_rows.contains(table);
}

bool ChangeHub::Changes::touchesAny(const QStringList& tables) const {
    return std::any_of(tables.begin(), tables.end(),
                       [this](const QString& table) { return touches(table); });
}

ChangeHub::ChangeHub(QObject* parent) : QObject(parent) {
    m_tell.setSingleShot(true);
    // Zero still waits for the event loop, so a run of statements in one handler leads to a single
    // signal.
    m_tell.setInterval(0);
    connect(&m_tell, &QTimer::timeout, this, &ChangeHub::tellNow);
    m_idleCheck.setInterval(IdleCheckMs);
    connect(&m_idleCheck, &QTimer::timeout, this, &ChangeHub::checkElsewhere);
    connect(Clock::DayChange::instance(), &Clock::DayChange::dayChanged, this,
            &ChangeHub::noteDayChanged);
    // Without a window system (a tool, a test) there is no window to activate.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
            // The window is null when the focus leaves the program, which needs no check.
            if (window)
                checkElsewhere();
        });
}

void ChangeHub::noteWritten(const QList<WrittenRow>& rows) {
    for (const WrittenRow& row : rows) {
        // A row without a table name could belong anywhere, so touches() then answers true for
        // every table.
        if (row.table.isEmpty())
            m_pending.m_everything = true;
        else
            m_pending.m_rows[row.table].insert(row.row);
    }
    m_pending.m_fromThisProgram = true;
    gathered();
}

void ChangeHub::noteChangedElsewhere() {
    m_pending.m_everything = true;
    m_pending.m_fromElsewhere = true;
    gathered();
}

void ChangeHub::noteDayChanged() {
    m_pending.m_dayChanged = true;
    gathered();
}

void ChangeHub::setElsewhereCheck(std::function<bool()> check) {
    m_elsewhereCheck = std::move(check);
    if (m_elsewhereCheck)
        m_idleCheck.start();
    else
        m_idleCheck.stop();
}

void ChangeHub::checkElsewhere() {
    if (m_elsewhereCheck && m_elsewhereCheck())
        noteChangedElsewhere();
}

void ChangeHub::gathered() {
    m_anyPending = true;
    m_tell.start();
}

void ChangeHub::tellNow() {
    m_tell.stop();
    if (!m_anyPending)
        return;
    // The pending changes are taken and the flag cleared before the signal goes out: a slot that
    // writes rows starts a fresh set and a further signal, and nothing it notes is lost.
    const Changes changes = std::exchange(m_pending, Changes());
    m_anyPending = false;
    emit changed(changes);
}
