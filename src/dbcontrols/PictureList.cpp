/*
 * Fills an icon view with thumbnails decoded one at a time from a blob column. Painting drives the
 * work: data() answers a row not decoded yet with a blank square and queues it, a zero timer takes
 * one row off the queue, and the dataChanged that follows makes the view ask again and find the
 * thumbnail. Thumbnails and queue are keyed by row number, so both are emptied when the record set
 * reopens, closes or resets its rows. The list widget fits its cells to the widest caption
 * whenever captions, font, style or its own size change.
 */
#include "PictureList.h"

#include "DBGrid.h"
#include "LongText.h"
#include "Picture.h"
#include "RecordSet.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

namespace {
constexpr int CellSize = 100;
constexpr int PictureSize = 70;

// Equal bytes give equal values, so a differing value proves that the picture has changed.
size_t fingerprintOf(const QByteArray& bytes) {
    return qHash(bytes) ^ size_t(bytes.size());
}
} // namespace

PictureListModel::PictureListModel(RecordSet* records, const QString& captionColumn,
                                   const QString& pictureColumn, const QString& hintColumn,
                                   int pictureSize, QObject* parent)
    : QAbstractListModel(parent), m_records(records), m_captionColumn(captionColumn),
      m_pictureColumn(pictureColumn), m_hintColumn(hintColumn), m_pictureSize(pictureSize),
      m_waitingPicture(pictureSize, pictureSize) {
    // Every item gets a square of the same size, so the captions line up.
    m_waitingPicture.fill(Qt::transparent);
    // Single shot, so the timer rests once the queue is empty; decodeNext starts it again while
    // rows wait.
    m_decodeTimer.setSingleShot(true);
    m_decodeTimer.setInterval(0);
    connect(&m_decodeTimer, &QTimer::timeout, this, &PictureListModel::decodeNext);
    for (auto signal : {&RecordSet::afterOpen, &RecordSet::afterClose, &RecordSet::rowsReset})
        connect(records, signal, this, &PictureListModel::reload);
    connect(records, &RecordSet::rowChanged, this, &PictureListModel::recheck);
}

void PictureListModel::reload() {
    beginResetModel();
    // Emptied before the reset ends, so a view asking again never gets the thumbnail of the row
    // that had this number before.
    m_thumbnails.clear();
    m_waiting.clear();
    endResetModel();
}

void PictureListModel::forgetWaiting() {
    // The dropped rows have no thumbnail, so the next data() call for one queues it again. The
    // timer may still fire once and then finds nothing to do.
    m_waiting.clear();
}

int PictureListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_records->rowCount();
}

void PictureListModel::ask(int row) const {
    // Repaints can ask for the same row several times before its turn comes; it is queued once.
    if (!m_waiting.contains(row))
        m_waiting.append(row);
    if (!m_decodeTimer.isActive())
        m_decodeTimer.start();
}

void PictureListModel::decodeNext() {
    // reload or forgetWaiting may have emptied the queue while the timer was pending.
    if (m_waiting.isEmpty())
        return;
    const int row = m_waiting.takeFirst();
    // The record set may have fewer rows by now than when this one was queued.
    if (row < m_records->rowCount()) {
        const QByteArray bytes = m_records->value(row, m_pictureColumn).toByteArray();
        // A null image is stored too, as the frame square() draws for it; without an entry every
        // paint would queue the row again.
        m_thumbnails.insert(row,
                            Thumbnail{square(decodePicture(bytes, {m_pictureSize, m_pictureSize})),
                                      fingerprintOf(bytes)});
        // Naming only the decoration role spares the list measuring all captions after each
        // picture.
        emit dataChanged(index(row), index(row), {Qt::DecorationRole});
    }
    if (!m_waiting.isEmpty())
        m_decodeTimer.start();
}

// A change of the row may or may not have been its picture; a picture that
// is still the same is not decoded again.
void PictureListModel::recheck(int row) {
    // A row without a thumbnail needs no check: its bytes are read when its turn to be decoded
    // comes.
    auto thumbnail = m_thumbnails.find(row);
    if (thumbnail != m_thumbnails.end() &&
        thumbnail->fingerprint !=
            fingerprintOf(m_records->value(row, m_pictureColumn).toByteArray())) {
        m_thumbnails.erase(thumbnail);
    }
    // Without roles this means that anything may have changed, so the list measures the captions
    // again as well.
    emit dataChanged(index(row), index(row));
}

void PictureListModel::setItemSize(const QSize& size) {
    if (size == m_itemSize)
        return;
    m_itemSize = size;
    // An empty model has no first or last index to report.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::SizeHintRole});
}

QPixmap PictureListModel::square(const QImage& image) const {
    QPixmap square(m_pictureSize, m_pictureSize);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    if (!image.isNull()) {
        // Centred: in a square of 70, an image 70 wide and 40 high is drawn at 0, 15.
        painter.drawImage((square.width() - image.width()) / 2,
                          (square.height() - image.height()) / 2, image);
    } else {
        // No picture, or bytes that are none: an empty frame.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 2, Qt::DashLine));
        painter.drawRoundedRect(square.rect().adjusted(4, 4, -4, -4), 8, 8);
    }
    return square;
}

QVariant PictureListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return LongText::shown(m_records->value(index.row(), m_captionColumn).toString());
    case Qt::DecorationRole: {
        const auto thumbnail = m_thumbnails.constFind(index.row());
        if (thumbnail != m_thumbnails.constEnd())
            return thumbnail->picture;
        ask(index.row());
        // As large as a finished thumbnail, so nothing moves when the picture arrives.
        return m_waitingPicture;
    }
    case Qt::SizeHintRole:
        return m_itemSize.isValid() ? QVariant(m_itemSize) : QVariant();
    case Qt::ToolTipRole:
        return LongText::shown(m_records->value(index.row(), m_hintColumn).toString());
    default:
        return {};
    }
}

DBPictureList::DBPictureList(RecordSet* records, const QString& captionColumn,
                             const QString& pictureColumn, const QString& hintColumn,
                             QWidget* parent)
    : QListView(parent), m_model(new PictureListModel(records, captionColumn, pictureColumn,
                                                      hintColumn, PictureSize, this)) {
    setModel(m_model);
    setViewMode(QListView::IconMode);
    setIconSize(QSize(PictureSize, PictureSize));
    setResizeMode(QListView::Adjust);
    // Icon mode lets items be dragged about unless told otherwise.
    setMovement(QListView::Static);
    setWrapping(true);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Items scrolled past are not decoded; the next paint asks for those in view.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_model,
            &PictureListModel::forgetWaiting);
    new CurrentRowLink(this, records);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DBPictureList::fitCells);
    // A picture decoded changes no caption.
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                // setItemSize reports only the size hint role, so fitCells does not set itself off
                // again through this handler.
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole))
                    fitCells();
            });
    fitCells();
}

void DBPictureList::resizeEvent(QResizeEvent* event) {
    // The base class goes first, since fitCells reads the viewport's width.
    QListView::resizeEvent(event);
    fitCells();
}

void DBPictureList::changeEvent(QEvent* event) {
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitCells();
}

void DBPictureList::fitCells() {
    int widest = 0;
    for (int row = 0; row < m_model->rowCount(); ++row)
        widest = qMax(widest, fontMetrics().horizontalAdvance(
                                  m_model->index(row).data(Qt::DisplayRole).toString()));
    // A caption is drawn inside the focus frame's margins.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    // With margins of 6, no spacing and a viewport of 400, a widest caption of 150 gives 156, one
    // of 40 gives 100 and one of 600 gives 400. The inner qMax keeps the upper bound from falling
    // below CellSize in a very narrow list.
    const int width =
        qBound(CellSize, widest + margins + 2 * spacing(), qMax(CellSize, viewport()->width()));
    // Setting the grid size makes the view lay out its items again, so an unchanged width is left
    // alone.
    if (gridSize().width() != width)
        setGridSize(QSize(width, CellSize));
    m_model->setItemSize(gridSize());
}
