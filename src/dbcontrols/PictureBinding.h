#pragma once

#include <QByteArray>
#include <QObject>
#include <QSize>
#include <QTimer>
#include <QVariant>

class QLabel;
class RecordSet;

// Shows the picture held in a blob column of the current row, centred and
// scaled to fit, decoded at the size it is shown. The picture is read and
// decoded once the event loop is idle after the row changes, so
// stepping quickly through rows decodes only the row that stays current,
// and a picture that is still the same is not decoded again. A row without
// a picture, or with bytes that are none, shows "No photo".
class PictureBinding : public QObject {
    Q_OBJECT
public:
    PictureBinding(QLabel* label, RecordSet* records, const QString& column);

    bool isWaiting() const { return m_showTimer.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void show();

    QLabel* m_label;
    RecordSet* m_records;
    QString m_column;
    QTimer m_showTimer;
    // What is on display: the row, the bytes it was decoded from and the room it had.
    QVariant m_shownRow;
    QByteArray m_shownBytes;
    QSize m_shownRoom;
};
