#include "PictureList.h"

#include "DBGrid.h"
#include "RecordSet.h"

#include <QPainter>

namespace {
constexpr int CellSize = 100;
constexpr int PictureSize = 70;
} // namespace

PictureListModel::PictureListModel(RecordSet* records, const QString& captionColumn,
                                   const QString& pictureColumn, const QString& hintColumn,
                                   int pictureSize, QObject* parent)
    : QAbstractListModel(parent), m_records(records), m_captionColumn(captionColumn),
      m_pictureColumn(pictureColumn), m_hintColumn(hintColumn), m_pictureSize(pictureSize) {
    for (auto signal : {&RecordSet::afterOpen, &RecordSet::afterClose, &RecordSet::rowsReset})
        connect(records, signal, this, &PictureListModel::reload);
    connect(records, &RecordSet::rowChanged, this, [this](int row) {
        m_pictures.remove(row);
        emit dataChanged(index(row), index(row));
    });
}

void PictureListModel::reload() {
    beginResetModel();
    m_pictures.clear();
    endResetModel();
}

int PictureListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_records->rowCount();
}

QPixmap PictureListModel::picture(int row) const {
    auto cached = m_pictures.constFind(row);
    if (cached != m_pictures.constEnd())
        return *cached;
    // Every item gets a square of the same size, so the captions line up.
    QPixmap square(m_pictureSize, m_pictureSize);
    square.fill(Qt::transparent);
    QPixmap original;
    const QVariant bytes = m_records->value(row, m_pictureColumn);
    if (!bytes.isNull() && original.loadFromData(bytes.toByteArray())) {
        const QPixmap scaled =
            original.scaled(square.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&square);
        painter.drawPixmap((square.width() - scaled.width()) / 2,
                           (square.height() - scaled.height()) / 2, scaled);
    } else {
        QPainter painter(&square);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 2, Qt::DashLine));
        painter.drawRoundedRect(square.rect().adjusted(4, 4, -4, -4), 8, 8);
    }
    m_pictures.insert(row, square);
    return square;
}

QVariant PictureListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_records->value(index.row(), m_captionColumn).toString();
    case Qt::DecorationRole:
        return picture(index.row());
    case Qt::ToolTipRole:
        return m_records->value(index.row(), m_hintColumn).toString();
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
    setGridSize(QSize(CellSize, CellSize));
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setWrapping(true);
    setWordWrap(true);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    new CurrentRowLink(this, records);
}
