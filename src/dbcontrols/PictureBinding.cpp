/*
 * Shows the picture stored in one column of the current row and never writes to it. Decoding is
 * put off: signals and resizes start a zero-length timer, so a burst of them ends in one call of
 * show. m_shownRow, m_shownBytes and m_shownRoom remember what was shown last, to skip needless
 * decoding.
 */
#include "PictureBinding.h"

#include "Picture.h"
#include "RecordSet.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>

PictureBinding::PictureBinding(QLabel* label, RecordSet* records, const QString& column)
    : QObject(label), m_label(label), m_records(records), m_column(column) {
    label->setAlignment(Qt::AlignCenter);
    // Lets the label shrink below its picture's size, which a layout would otherwise take as the
    // minimum.
    label->setMinimumSize(1, 1);
    label->setForegroundRole(QPalette::PlaceholderText);
    label->installEventFilter(this);
    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(0);
    connect(&m_showTimer, &QTimer::timeout, this, &PictureBinding::show);
    for (auto signal : {&RecordSet::afterOpen, &RecordSet::afterScroll, &RecordSet::afterClose,
                        &RecordSet::rowsReset, &RecordSet::stateChanged})
        connect(records, signal, this, &PictureBinding::refresh);
    connect(records, &RecordSet::rowChanged, this, [this](int row) {
        if (row == m_records->currentRow())
            refresh();
    });
    refresh();
}

void PictureBinding::refresh() {
    // Another row's picture must not linger while this one is being decoded.
    const QVariant row =
        m_records->isOpen() ? m_records->rowKey(m_records->currentRow()) : QVariant();
    // A null key cannot tell rows apart, so the label is cleared then in any case.
    if (row != m_shownRow || row.isNull()) {
        m_label->clear();
        m_shownBytes.clear();
        m_shownRow = row;
    }
    m_showTimer.start();
}

void PictureBinding::show() {
    const bool hasRow = m_records->isOpen() && m_records->currentRow() >= 0;
    const QByteArray bytes = hasRow ? m_records->value(m_column).toByteArray() : QByteArray();
    const QSize room = m_label->contentsRect().size();
    if (bytes.isSharedWith(m_shownBytes) || (bytes == m_shownBytes && !bytes.isEmpty())) {
        if (room == m_shownRoom)
            return;
    }
    m_shownBytes = bytes;
    // The picture is decoded for this size, so a resize decodes the same bytes again.
    m_shownRoom = room;
    const QImage picture = decodePicture(bytes, room);
    if (picture.isNull())
        m_label->setText(hasRow ? tr("No photo") : QString());
    else
        m_label->setPixmap(QPixmap::fromImage(picture));
}

bool PictureBinding::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_label && event->type() == QEvent::Resize)
        m_showTimer.start();
    return QObject::eventFilter(watched, event);
}
