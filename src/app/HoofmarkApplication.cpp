#include "HoofmarkApplication.h"

#include "Dialogs.h"

#include <QIcon>

HoofmarkApplication::HoofmarkApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Hoofmark"));
    setWindowIcon(QIcon(QStringLiteral(":/hoofmark.svg")));
}

bool HoofmarkApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    runReportingErrors([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
