#pragma once

#include <QObject>

class QSocketNotifier;

// The signals by which the system asks the program to end (SIGTERM at
// log-out or shut-down and from kill, SIGHUP when its terminal goes, SIGINT
// for Ctrl+C) arrive as a Qt signal through the event loop, where the
// program can still end as it should. While the object lives they no longer
// end the process at once.
class StopSignals : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

    // Whether one of the signals has arrived.
    bool received() const { return m_received; }

signals:
    void stopRequested();

private:
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
    bool m_received = false;
};
