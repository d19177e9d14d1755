#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QListView>
#include <QPixmap>
#include <QTimer>

class RecordSet;

// The rows of a record set as pictures with captions and hints. A row's
// picture is decoded once, at item size, when its item is first shown, and
// only the small image is kept. Decoding a phone photo takes a noticeable
// moment, so items asked for are decoded one per turn of the event loop: the
// list appears at once and stays responsive while the pictures fill in: a
// zero timer runs only once the window system's events have been handled.
class PictureListModel : public QAbstractListModel {
    Q_OBJECT
public:
    PictureListModel(RecordSet* records, const QString& captionColumn, const QString& pictureColumn,
                     const QString& hintColumn, int pictureSize, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Reads every item again from the record set.
    void reload();
    // Drops the items waiting to be decoded: the list scrolled away from them.
    void forgetWaiting();
    bool hasWaitingPictures() const { return !m_waiting.isEmpty(); }
    // The size every item takes; telling it spares the view asking each
    // item's picture to measure it.
    void setItemSize(const QSize& size);

private:
    struct Thumbnail {
        QPixmap picture;
        // Tells the picture it was made from; the bytes themselves are not kept.
        size_t fingerprint = 0;
    };
    void ask(int row) const;
    void decodeNext();
    void recheck(int row);
    QPixmap square(const QImage& image) const;

    RecordSet* m_records;
    QString m_captionColumn;
    QString m_pictureColumn;
    QString m_hintColumn;
    int m_pictureSize;
    QSize m_itemSize;
    QPixmap m_waitingPicture;
    QHash<int, Thumbnail> m_thumbnails;
    mutable QList<int> m_waiting;
    mutable QTimer m_decodeTimer;
};

// A picture list whose selected item is the record set's current row. Its
// cells are as wide as the longest caption needs, up to the list's width, so
// that a name shows whole.
class DBPictureList : public QListView {
    Q_OBJECT
public:
    DBPictureList(RecordSet* records, const QString& captionColumn, const QString& pictureColumn,
                  const QString& hintColumn, QWidget* parent = nullptr);

    PictureListModel* pictureModel() const { return m_model; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitCells();

    PictureListModel* m_model;
};
