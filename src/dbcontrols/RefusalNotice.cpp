#include "RefusalNotice.h"

#include "Dialogs.h"

#include <QTimer>

void RefusalNotice::tell(const QString& text) {
    if (m_told)
        return;
    m_told = true;
    QTimer::singleShot(0, m_context, [this] { m_told = false; });
    Dialogs::instance().messageBox(text);
}
