#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QListView>
#include <QPixmap>

class RecordSet;

// The rows of a record set as pictures with captions and hints.
class PictureListModel : public QAbstractListModel {
    Q_OBJECT
public:
    PictureListModel(RecordSet* records, const QString& captionColumn, const QString& pictureColumn,
                     const QString& hintColumn, int pictureSize, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Reads every item again from the record set.
    void reload();

private:
    QPixmap picture(int row) const;

    RecordSet* m_records;
    QString m_captionColumn;
    QString m_pictureColumn;
    QString m_hintColumn;
    int m_pictureSize;
    // Decoded pictures by row; pictures are large and rarely change.
    mutable QHash<int, QPixmap> m_pictures;
};

// A picture list whose selected item is the record set's current row.
class DBPictureList : public QListView {
    Q_OBJECT
public:
    DBPictureList(RecordSet* records, const QString& captionColumn, const QString& pictureColumn,
                  const QString& hintColumn, QWidget* parent = nullptr);

    PictureListModel* pictureModel() const { return m_model; }

private:
    PictureListModel* m_model;
};
