/*
 * Shows the papers filed under the current horse and moves files between the data file and the
 * disk. One record set feeds the grid, the three inputs below it and the buttons. A change of
 * horse, a change made elsewhere or a reopened data file marks the list stale; it is read again at
 * once while the page is visible, otherwise when it is next shown. Chosen and dropped files meet
 * in addFiles, which stores them one by one and reports the refused ones together at the end. The
 * cell delegates paint from the same record set and keep decoded thumbnails by document id.
 */
#include "DocumentsPage.h"

#include "Bindings.h"
#include "CareKinds.h"
#include "CarePages.h"
#include "ChangeHub.h"
#include "Connection.h"
#include "DBGrid.h"
#include "DModuleWin.h"
#include "DataError.h"
#include "DateDisplay.h"
#include "DateField.h"
#include "Dialogs.h"
#include "DocumentStore.h"
#include "DocumentThumbnail.h"
#include "DocumentViewWin.h"
#include "Encodings.h"
#include "NamedButton.h"
#include "RecordSet.h"
#include "ReportingConnect.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QSaveFile>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// In pixels, the square a thumbnail is scaled to fit. The grid's icon size, the decoration size
// and the row height are taken from it, so they change together.
constexpr int ThumbnailSide = 48;
// Adding more than this shows a progress window: reading and storing a
// large scan takes a noticeable moment.
constexpr qint64 LargeAdd = 20LL * 1024 * 1024;

// Where the day of each kind of care record is read, for the list's
// "Care record" column.
QList<DocumentStore::LinkedDay> careRecordDays() {
    QList<DocumentStore::LinkedDay> days;
    // The page number goes with each table and day column because a document's link_type holds
    // that same number; careRecordText looks the caption up by it.
    for (const CarePageSpec& page : carePages())
        days.append(
            {page.index, QLatin1String(page.kind().table), QLatin1String(page.kind().dayColumn())});
    return days;
}

// The care record a document belongs to, by its page and day; a record
// deleted since keeps its page.
QString careRecordText(const RecordSet* documents, int row) {
    const int page = documents->value(row, QStringLiteral("link_type")).toInt();
    // A document added on this page has link type 0, falls below 1 here and leaves its cell empty.
    if (page < 1 || page > int(carePages().size()))
        return QString();
    // Page numbers start at 1 and the table at 0, so link_type 1 reads element 0. This holds only
    // while carePages() lists its pages in number order.
    const QString caption = carePageText(carePages().at(page - 1).caption);
    const QDate day = Encoding::readDate(documents->value(row, QStringLiteral("care_day")));
    return day.isValid() ? QCoreApplication::translate("DocumentCells", "%1, %2")
                               .arg(caption, DateDisplay::text(day))
                         : caption;
}

QString sizeText(const RecordSet* documents, int row) {
    const QVariant bytes = documents->value(row, QStringLiteral("byte_size"));
    // An empty value gives an empty cell; toLongLong would turn it into 0 and claim a size the row
    // does not state.
    return bytes.toString().isEmpty() ? QString() : DocumentStore::sizeText(bytes.toLongLong());
}

// Keeps the URLs that name an existing file on a local path, so web links and folders are left
// out. Entering with a drag and dropping both ask this function and so agree on what counts as a
// file.
QStringList localFiles(const QMimeData* data) {
    QStringList files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            files.append(url.toLocalFile());
    }
    return files;
}

// The progress of adding files, in the bytes stored, so that it moves within
// a large file; shown only when the files are large together. Cancel stops
// between pieces of a file.
class AddingProgress {
public:
    // The comparison is strict: files of exactly 20 MiB together still go without a window, one
    // byte more opens it. Without a window ofFile returns an empty callback and cancelled() stays
    // false.
    explicit AddingProgress(qint64 total) : m_total(total) {
        if (total > LargeAdd)
            m_window = Dialogs::instance().cancellableProgress(
                QCoreApplication::translate("DocumentsPage", "Adding documents..."));
    }

    // Follows the file of size bytes to be added next.
    DocumentStore::StoredSoFar ofFile(qint64 size) {
        // The callback keeps the bytes of the earlier files by value, while m_done moves on by the
        // whole file at once. With files of 10 and 15 MiB, 5 MiB stored of the second shows as 15
        // of 25 MiB.
        const qint64 before = m_done;
        m_done += size;
        if (!m_window)
            return {};
        // The callback uses this object and its window unchecked, so it may run only while the
        // object lives and before finish() is called. Its result turns false once the user
        // cancels.
        return [this, before](qint64 stored) {
            show(before + stored);
            return !m_window->cancelled();
        };
    }
    bool cancelled() const { return m_window && m_window->cancelled(); }
    // Closes the window before any message is shown.
    void finish() { m_window.reset(); }

private:
    // In KiB: the window counts in int.
    void show(qint64 done) { m_window->setProgress(int(done / 1024), int(m_total / 1024)); }

    // Bytes of the files not refused when first looked at, which is the full length of the bar.
    qint64 m_total;
    // Bytes of the files passed to ofFile so far, the current one in full. A file that fails
    // halfway still counts whole, so the next one starts at its proper place on the bar.
    qint64 m_done = 0;
    std::unique_ptr<Progress> m_window;
};

} // namespace

// The record set is borrowed, not owned. The delegate reads it by row number, so the rows of the
// grid and of the record set must match.
DocumentCells::DocumentCells(RecordSet* documents, Shows shows, QObject* parent)
    : QStyledItemDelegate(parent), m_documents(documents), m_shows(shows) {}

QWidget* DocumentCells::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    // A null editor keeps the view from editing the cell, so the plain columns stay read-only
    // although cell editing is switched on for the whole grid.
    if (m_shows != Shows::Title)
        return nullptr;
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void DocumentCells::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    // The base call comes first because it fills the option from the model and could replace an
    // icon set before it.
    QStyledItemDelegate::initStyleOption(option, index);
    if (m_shows != Shows::Title)
        return;
    option->icon = thumbnail(index.row());
    // The style draws an icon and leaves room for it only when this feature flag is set.
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->decorationSize = {ThumbnailSide, ThumbnailSide};
}

// Takes the icon from the cache, or else decodes the stored PNG and scales it to fit, so that 400
// by 200 pixels become 48 by 24. Missing or undecodable bytes give the generic icon, which is
// cached as well, so such a row is not read again at every paint.
QIcon DocumentCells::thumbnail(int row) const {
    const qint64 id = m_documents->value(row, QStringLiteral("id")).toLongLong();
    if (const QIcon* kept = m_thumbnails.object(id))
        return *kept;
    QImage picture;
    const QByteArray png = thumbnailBytes(row, id);
    // Named, the format is not guessed by asking every image reader.
    const QIcon icon =
        !png.isEmpty() && picture.loadFromData(png, "PNG")
            ? QIcon(QPixmap::fromImage(picture.scaled(
                  ThumbnailSide, ThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)))
            : DocumentThumbnail::genericIcon();
    // The cache owns the pointer it is given and deletes it when newer icons push it out. The
    // caller therefore gets icon itself, which does not depend on the cache.
    m_thumbnails.insert(id, new QIcon(icon));
    return icon;
}

QByteArray DocumentCells::thumbnailBytes(int row, qint64 id) const {
    // A miss discards what is left of the last batch and reads a new one starting at this row.
    if (!m_readAhead.contains(id)) {
        QList<qint64> ids;
        // With 100 rows, row 10 reads rows 10 to 33 and row 90 reads rows 90 to 99. Documents
        // whose icon is already cached are left out; the row asked for is not among them, as
        // thumbnail has just missed it.
        for (int below = row; below < qMin(row + ReadTogether, m_documents->rowCount()); ++below) {
            const qint64 other = m_documents->value(below, QStringLiteral("id")).toLongLong();
            if (!m_thumbnails.contains(other))
                ids.append(other);
        }
        try {
            m_readAhead = DocumentStore::thumbnails(*DModule->ZConnectSqlLite, ids);
        } catch (const DataError&) {
            // Reading happens while painting: the row shows the generic icon.
            m_readAhead.clear();
        }
    }
    // The entry is taken out because the decoded icon is kept from here on. An id that was not
    // read yields empty bytes, which thumbnail turns into the generic icon.
    return m_readAhead.take(id);
}

// The record set is made first, since the grid, the delegates and the bindings all take it. The
// document list is not opened here: m_stale starts out true, so the first showEvent reads it.
DocumentsPage::DocumentsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AdvTabDocuments"));
    setAcceptDrops(true);
    m_documents = new RecordSet(DModule->ZConnectSqlLite, QStringLiteral("ZQueryDocuments"), this);
    m_documents->setSql(DocumentStore::listSql(careRecordDays()));
    m_documents->setSort(QStringLiteral("doc_date"), Qt::AscendingOrder);
    // The grid shows kind_name, which this lookup finds through kind_id; the combo box below edits
    // kind_id itself.
    m_documents->addLookup(QStringLiteral("kind_name"), QStringLiteral("kind_id"),
                           DModule->ZQDocumentKinds, QStringLiteral("id"), QStringLiteral("name"),
                           40);
    for (auto error : {&RecordSet::postError, &RecordSet::editError, &RecordSet::deleteError})
        connect(m_documents, error, DModule, &TDModule::ZWorkQueryPostError);

    auto* hint = new QLabel(
        tr("A horse's papers kept with its records: add files, or drop them here from the file "
           "manager."),
        this);
    hint->setObjectName(QStringLiteral("lb_documents_hint"));
    hint->setWordWrap(true);

    DBGridDocuments = new DBGrid(m_documents,
                                 {{tr("Title"), QStringLiteral("title")},
                                  {tr("Date"), QStringLiteral("doc_date"), CellKind::Date},
                                  {tr("Kind"), QStringLiteral("kind_name")},
                                  {tr("Size"), QStringLiteral("byte_size"), CellKind::Text,
                                   [this](int row) { return sizeText(m_documents, row); }},
                                  {tr("Care record"), QStringLiteral("link_type"), CellKind::Text,
                                   [this](int row) { return careRecordText(m_documents, row); }}},
                                 this);
    DBGridDocuments->setObjectName(QStringLiteral("DBGridDocuments"));
    DBGridDocuments->setAccessibleName(tr("Documents"));
    DBGridDocuments->setCellEditing(true);
    DBGridDocuments->setIconSize({ThumbnailSide, ThumbnailSide});
    // Six pixels more than the picture, 54 in all, keep the thumbnails of neighbouring rows apart.
    DBGridDocuments->verticalHeader()->setDefaultSectionSize(ThumbnailSide + 6);
    DBGridDocuments->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    using Shows = DocumentCells::Shows;
    // One entry for each grid column, in the same order. A column added to the grid needs one
    // here, or it keeps the grid's own delegate.
    const Shows shows[] = {Shows::Title, Shows::Plain, Shows::Plain, Shows::Plain, Shows::Plain};
    for (int column = 0; column < int(std::size(shows)); ++column) {
        auto* cells = new DocumentCells(m_documents, shows[column], DBGridDocuments);
        DBGridDocuments->setItemDelegateForColumn(column, cells);
        // Kept so that their thumbnails can be dropped when the data file is reopened.
        m_cells.append(cells);
    }
    onSignal(DBGridDocuments, &QAbstractItemView::doubleClicked, this,
             [this](const QModelIndex& at) {
                 // A double click on the title is left to editing in place; on the other columns
                 // it opens the document.
                 if (at.column() != 0)
                     btn_doc_openClick();
             });

    auto* title = new QLineEdit(this);
    title->setObjectName(QStringLiteral("e_doc_title"));
    new LineEditBinding(title, m_documents, QStringLiteral("title"));
    auto* date = new DateField(this);
    date->setObjectName(QStringLiteral("dt_doc_date"));
    date->setEmptyAllowed(true);
    new DateBinding(date, m_documents, QStringLiteral("doc_date"));
    auto* kind = new QComboBox(this);
    kind->setObjectName(QStringLiteral("cb_doc_kind"));
    new LookupComboBinding(kind, DModule->ZQDocumentKinds, QStringLiteral("id"),
                           QStringLiteral("name"), m_documents, QStringLiteral("kind_id"));
    auto* form = new QFormLayout;
    for (auto [text, input] : {std::pair<QString, QWidget*>{tr("Title:"), title},
                               {tr("Date:"), date},
                               {tr("Kind:"), kind}}) {
        auto* label = new QLabel(text, this);
        label->setBuddy(input);
        // The accessible name is the label without its colon, "Title" for "Title:".
        input->setAccessibleName(QString(text).remove(u':'));
        form->addRow(label, input);
        m_details.append(input);
    }

    // Adding works on an empty list. The other three act on the current row, so they join
    // m_details, which updateButtons disables when there is no row.
    const struct {
        QString caption;
        const char* name;
        void (DocumentsPage::*handler)();
        bool needsDocument;
    } buttons[] = {{tr("Add..."), "btn_doc_add", &DocumentsPage::btn_doc_addClick, false},
                   {tr("Open"), "btn_doc_open", &DocumentsPage::btn_doc_openClick, true},
                   {tr("Save As..."), "btn_doc_saveas", &DocumentsPage::btn_doc_saveasClick, true},
                   {tr("Delete"), "btn_doc_delete", &DocumentsPage::btn_doc_deleteClick, true}};
    auto* row = new QHBoxLayout;
    for (const auto& b : buttons) {
        QPushButton* button = makeButton(b.caption, b.name, this);
        // The handler is copied into the lambda because this table is a local and is gone by the
        // time a button is clicked.
        onClick(button, [this, h = b.handler] { (this->*h)(); });
        if (b.needsDocument)
            m_details.append(button);
        row->addWidget(button);
    }
    QPushButton* save = makeButton(tr("Save"), "btn_doc_save", this);
    onClick(save, [this] { m_documents->post(); });
    m_details.append(save);
    row->addWidget(save);
    row->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(DBGridDocuments, 1);
    layout->addLayout(form);
    layout->addLayout(row);

    connect(m_documents, &RecordSet::rowsReset, this, &DocumentsPage::updateButtons);
    connect(DModule, &TDModule::activePageRefreshRequested, this, &DocumentsPage::horseChanged);
    connect(DModule, &TDModule::pendingEditsRequested, this, [this] {
        if (m_documents->isOpen())
            m_documents->post();
    });
    // The page writes this program's documents and shows them as it does.
    onSignal(DModule->Changes, &ChangeHub::changed, this,
             [this](const ChangeHub::Changes& changes) {
                 // While the list holds typing it is left as it is, because reload would close the
                 // record set under it.
                 if (changes.fromElsewhere() && changes.touches(QStringLiteral("document")) &&
                     !m_documents->holdsTyping()) {
                     m_stale = true;
                     if (isVisible())
                         reload();
                 }
             });
    connect(DModule, &TDModule::dataFileReopened, this, [this] {
        // In the reopened file the same id may belong to another document, so pictures kept by id
        // must go before the list is read.
        for (DocumentCells* cells : std::as_const(m_cells))
            cells->forgetThumbnails();
        // Closed before horseChanged, which posts an open record set and would otherwise write
        // rows read earlier into the data file opened since.
        m_documents->close();
        horseChanged();
    });
    updateButtons();
}

void DocumentsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A failed read is reported here, since Qt does not support exceptions passing through its
    // event delivery.
    if (m_stale)
        runReportingErrors([this] { reload(); });
}

void DocumentsPage::horseChanged() {
    // Edits in the list shown are written before reload closes it.
    if (m_documents->isOpen())
        m_documents->post();
    m_stale = true;
    if (isVisible())
        reload();
}

// Opens the list anew with the current horse's id as its parameter. Without a connection, a horse
// or a place for documents the record set stays closed, and updateButtons then disables the
// inputs.
void DocumentsPage::reload() {
    m_stale = false;
    m_documents->close();
    // A data file that keeps no documents shows none.
    setEnabled(DModule->KeepsDocuments());
    if (DModule->IsConnected() && DModule->HasHorse() && DModule->KeepsDocuments()) {
        m_documents->setParams({DModule->GetHorseId()});
        m_documents->open();
    }
    updateButtons();
}

void DocumentsPage::updateButtons() {
    const bool any = m_documents->isOpen() && !m_documents->isEmpty();
    for (QWidget* detail : std::as_const(m_details))
        detail->setEnabled(any);
}

int DocumentsPage::chooseAndAdd(int linkType, qint64 linkId) {
    // Checked before the dialog opens, so that nobody picks files that could not be filed. A
    // cancelled dialog gives an empty list and also returns 0.
    if (!DModule->HasHorse())
        return 0;
    const QStringList files =
        Dialogs::instance().openFileNames(tr("Add Documents"), QString(), tr("All files (*)"));
    return files.isEmpty() ? 0 : addFiles(files, linkType, linkId);
}

// Works in two passes: the first looks at each path so that the total size is known, the second
// stores the files. A refused file does not stop the others, and cancelling keeps what was already
// added.
int DocumentsPage::addFiles(const QStringList& paths, int linkType, qint64 linkId) {
    if (!DModule->IsConnected() || !DModule->HasHorse() || paths.isEmpty())
        return 0;
    if (m_documents->isOpen())
        m_documents->post();
    QList<DocumentStore::FileToAdd> files;
    qint64 total = 0;
    for (const QString& path : paths) {
        files.append(DocumentStore::lookAt(path));
        // A file refused at sight adds nothing to the total, as it is not stored and the bar would
        // end short of its length.
        total += files.last().refusal.isEmpty() ? files.last().size : 0;
    }
    AddingProgress progress(total);
    QStringList refusals;
    qint64 lastAdded = -1;
    int added = 0;
    for (const DocumentStore::FileToAdd& file : std::as_const(files)) {
        if (progress.cancelled())
            break;
        if (!file.refusal.isEmpty()) {
            refusals.append(file.refusal);
            continue;
        }
        DocumentStore::NewDocument document;
        document.horseId = DModule->GetHorseId();
        // The title starts as the file name and can be edited; the file name is kept beside it for
        // opening and Save As.
        document.title = file.fileName;
        document.date = file.date;
        document.fileName = file.fileName;
        document.thumbnail = DocumentThumbnail::makeFromFile(file.path, file.fileName);
        document.linkType = linkType;
        document.linkId = linkId;
        try {
            const DocumentStore::Added result = DocumentStore::addFile(
                *DModule->ZConnectSqlLite, document, file, progress.ofFile(file.size));
            if (!result.refusal.isEmpty())
                refusals.append(result.refusal);
            // Counted by the id alone: 0 or more means that the document was stored, whatever the
            // refusal text says.
            if (result.id >= 0) {
                lastAdded = result.id;
                ++added;
            }
        } catch (const DataError& failure) {
            refusals.append(tr("%1 could not be added: %2").arg(file.path, failure.message()));
        }
    }
    progress.finish();
    if (added > 0) {
        reload();
        // Makes the last file added the current row, so its title, date and kind are at hand in
        // the inputs.
        m_documents->locate(QStringLiteral("id"), lastAdded);
        emit documentsChanged();
    }
    if (!refusals.isEmpty())
        Dialogs::instance().messageBox(refusals.join(QStringLiteral("\n\n")));
    return added;
}

void DocumentsPage::btn_doc_addClick() {
    chooseAndAdd();
}

void DocumentsPage::btn_doc_openClick() {
    if (!m_documents->isOpen() || m_documents->isEmpty())
        return;
    const qint64 id = m_documents->longValue(QStringLiteral("id"));
    const QString fileName = m_documents->text(QStringLiteral("file_name"));
    // The list does not hold the content, so it is fetched by id when wanted.
    const QByteArray bytes = DocumentStore::content(*DModule->ZConnectSqlLite, id);
    if (DocumentThumbnail::kindOf(bytes, fileName) == DocumentThumbnail::Kind::Other)
        openWithDesktop(bytes, id, fileName);
    else
        TDocumentViewForm::open(bytes, m_documents->text(QStringLiteral("title")), fileName,
                                window());
}

void DocumentsPage::openWithDesktop(const QByteArray& bytes, qint64 id, const QString& fileName) {
    // Made at the first need and kept as long as the page. QTemporaryDir removes the folder with
    // its copies when the page is destroyed, and changes made to a copy do not reach the data
    // file.
    if (!m_openedCopies)
        m_openedCopies = std::make_unique<QTemporaryDir>();
    // A folder per document keeps two documents of the same file name apart.
    const QString folder = m_openedCopies->filePath(QString::number(id));
    // Drops any folder part of the stored name, so "scans/a.doc" becomes "a.doc". A name with
    // nothing left is replaced by "document".
    const QString name = QFileInfo(fileName).fileName();
    const QString path = folder + u'/' + (name.isEmpty() ? QStringLiteral("document") : name);
    QSaveFile copy(path);
    // The tests run left to right and stop at the first failure: the folder must exist before the
    // file is opened, and commit gives the copy its final name only after every byte was written.
    if (!m_openedCopies->isValid() || !QDir().mkpath(folder) || !copy.open(QIODevice::WriteOnly) ||
        copy.write(bytes) != bytes.size() || !copy.commit()) {
        Dialogs::instance().messageBox(tr("The document could not be copied for opening to %1: %2")
                                           .arg(path, copy.errorString()));
        return;
    }
    Dialogs::instance().openUrl(QUrl::fromLocalFile(path));
}

void DocumentsPage::btn_doc_saveasClick() {
    if (!m_documents->isOpen() || m_documents->isEmpty())
        return;
    const QString path = Dialogs::instance().saveFileName(
        tr("Save Document As"), m_documents->text(QStringLiteral("file_name")),
        tr("All files (*)"));
    if (path.isEmpty())
        return;
    const QByteArray bytes = DocumentStore::content(*DModule->ZConnectSqlLite,
                                                    m_documents->longValue(QStringLiteral("id")));
    // QSaveFile replaces the target only at commit, so a failed write leaves an existing file of
    // that name as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        Dialogs::instance().messageBox(
            tr("%1 could not be written: %2").arg(path, file.errorString()));
}

void DocumentsPage::btn_doc_deleteClick() {
    if (!m_documents->isOpen() || m_documents->isEmpty())
        return;
    const QString question =
        tr("Delete the document \"%1\" ?").arg(m_documents->text(QStringLiteral("title")));
    if (DModule->ShowMessageForm(question, 0) != 1)
        return;
    m_documents->remove();
    // The deleted document may have been the last one, which leaves the inputs and buttons no row
    // to act on.
    updateButtons();
    emit documentsChanged();
}

void DocumentsPage::dragEnterEvent(QDragEnterEvent* event) {
    // A drag not accepted here brings no drop, so dropEvent tests only the files.
    if (DModule->HasHorse() && !localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void DocumentsPage::dropEvent(QDropEvent* event) {
    const QStringList files = localFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    runReportingErrors([&] { addFiles(files); });
}
