#pragma once

#include <QString>

class QObject;

// Tells the user why typing was refused. A click on Save or on another horse
// leaves the field and then posts, and both ask within one user action: the
// user is told once.
class RefusalNotice {
public:
    // context: the object the notice belongs to, which outlives it.
    explicit RefusalNotice(QObject* context) : m_context(context) {}
    void tell(const QString& text);

private:
    QObject* m_context;
    bool m_told = false;
};
