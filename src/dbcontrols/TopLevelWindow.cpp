#include "TopLevelWindow.h"

#include <QAccessibleWidget>
#include <QCoreApplication>

namespace {

// Asked for every class of an object, the most derived first: this class
// answers for the windows built on it before QWidget's own answer is reached.
QAccessibleInterface* windowInterface(const QString& className, QObject* object) {
    if (className != QLatin1String(TopLevelWindow::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

// Installed with the application, before any window exists to be asked about.
void installWindowInterface() {
    QAccessible::installFactory(windowInterface);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installWindowInterface)

TopLevelWindow::TopLevelWindow(QWidget* parent) : QWidget(parent, Qt::Window) {}
