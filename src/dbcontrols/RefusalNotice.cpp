#include "RefusalNotice.h"

#include "Dialogs.h"

#include <QTimer>

void RefusalNotice::tell(const QString& text) {
    if (m_told)
        return;
    m_told = true;
    Dialogs::instance().messageBox(text);
    // The box runs an event loop of its own: only once it is closed does the
    // rest of the user's action (the click that left the field) go on, and
    // that is still the same action.
    QTimer::singleShot(0, m_context, [this] { m_told = false; });
}
