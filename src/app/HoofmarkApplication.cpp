#include "HoofmarkApplication.h"

#include "Dialogs.h"

#include <QIcon>

HoofmarkApplication::HoofmarkApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Hoofmark"));
    setWindowIcon(QIcon(QStringLiteral(":/hoofmark.svg")));
    // Lets the desktop match the windows to the menu entry and its icon.
    setDesktopFileName(QStringLiteral("org.hoofmark.Hoofmark"));
}

bool HoofmarkApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    runReportingErrors([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
