#pragma once

#include "Dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QObject>
#include <type_traits>

// Connects a window's handler to a signal so that a failure inside it is shown
// in the standard error box and the window goes on. The handler may take the
// signal's arguments or none.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection onSignal(Sender* sender, Signal signal, QObject* context, Handler handler) {
    return QObject::connect(sender, signal, context, [handler](const auto&... args) {
        runReportingErrors([&] {
            if constexpr (std::is_invocable_v<Handler, decltype(args)...>)
                handler(args...);
            else
                handler();
        });
    });
}

// A button's click, handled as onSignal does.
template <typename Handler>
QMetaObject::Connection onClick(QAbstractButton* button, Handler handler) {
    return onSignal(button, &QAbstractButton::clicked, button, handler);
}

// A menu item's trigger, handled as onSignal does.
template <typename Handler> QMetaObject::Connection onTrigger(QAction* action, Handler handler) {
    return onSignal(action, &QAction::triggered, action, handler);
}
