#pragma once

#include <QApplication>

// The application object. An error that escapes an event handler is shown in
// the standard error box and the program goes on.
class HoofmarkApplication : public QApplication {
    Q_OBJECT
public:
    HoofmarkApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
