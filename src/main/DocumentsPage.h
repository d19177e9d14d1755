#pragma once

#include <QCache>
#include <QHash>
#include <QIcon>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

class DBGrid;
class QPushButton;
class RecordSet;

// How the documents grid paints a cell: the title with the document's
// thumbnail, and only the title edited in place.
class DocumentCells : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Shows { Title, Plain };
    DocumentCells(RecordSet* documents, Shows shows, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // A document's thumbnail never changes, so the ones shown last are kept,
    // at the size shown, for as long as the data file stays the same.
    void forgetThumbnails() {
        m_thumbnails.clear();
        m_readAhead.clear();
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QIcon thumbnail(int row) const;
    // The stored PNG of the row's document. A grid paints its rows top down,
    // so the ones below it not yet shown are read in the same statement.
    QByteArray thumbnailBytes(int row, qint64 id) const;

    RecordSet* m_documents;
    Shows m_shows;
    static constexpr int KeptThumbnails = 2000;
    mutable QCache<qint64, QIcon> m_thumbnails{KeptThumbnails};
    static constexpr int ReadTogether = 24;
    mutable QHash<qint64, QByteArray> m_readAhead;
};

// The "Documents" page: the current horse's papers kept in the data file,
// with their thumbnails, and Add, Open, Save As and Delete. Files dropped on
// it from the file manager are added. The list is read when the page shows
// (not on every change of horse) and never reads a document's bytes.
class DocumentsPage : public QWidget {
    Q_OBJECT
public:
    explicit DocumentsPage(QWidget* parent = nullptr);

    // Adds files to the current horse, linked to a care record when linkType
    // is its page number; a file refused is told of and the others added.
    // Returns how many were added.
    int addFiles(const QStringList& paths, int linkType = 0, qint64 linkId = 0);
    // Asks for files and adds them as addFiles does.
    int chooseAndAdd(int linkType = 0, qint64 linkId = 0);
    RecordSet* documents() const { return m_documents; }

signals:
    // Documents were added or deleted: counts shown elsewhere are stale.
    void documentsChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void horseChanged();
    void reload();
    void updateButtons();
    void btn_doc_addClick();
    void btn_doc_openClick();
    void btn_doc_saveasClick();
    void btn_doc_deleteClick();
    // A type the viewer does not show opens in the desktop's own program,
    // from a copy in a folder of this run.
    void openWithDesktop(const QByteArray& bytes, qint64 id, const QString& fileName);

    RecordSet* m_documents;
    DBGrid* DBGridDocuments;
    QList<DocumentCells*> m_cells;
    QList<QWidget*> m_details;
    bool m_stale = true;
    std::unique_ptr<QTemporaryDir> m_openedCopies;
};
