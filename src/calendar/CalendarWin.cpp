/*
 * Shows the calendar table as a month with marked days beside a list of entries, which can be
 * made, edited, deleted, printed and exported. The list is filled from m_list, by the picked day
 * or by the filter box, and m_listShowsPickedDay records which, so that showAnew() can repeat the
 * right query. m_scratch serves the queries that mark the days, so painting the month leaves the
 * list's rows alone. Edits are announced through DModule->Changes, whose signal brings this window
 * up to date as well.
 */
#include "CalendarWin.h"

#include "ChangeHub.h"
#include "Clock.h"
#include "Connection.h"
#include "DModuleWin.h"
#include "Dialogs.h"
#include "EditCalendarWin.h"
#include "Encodings.h"
#include "ExportFile.h"
#include "FollowDataFile.h"
#include "ICalendar.h"
#include "NamedButton.h"
#include "RecordSet.h"
#include "RecordSetModel.h"
#include "Report.h"
#include "ReportOperations.h"
#include "ReportingConnect.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace {

// The filters append their WHERE clause to this text, so it must end where one can follow. key has
// no column in the list, but editing, deleting and exporting find their entry by it.
const QString Columns =
    QStringLiteral("SELECT key,subject,due_date,contact,alarm_active,time,complete FROM calendar");
const QColor DarkGreen(0, 128, 0);
const QColor LightGreen(142, 213, 145);
const QColor TodayFrame(230, 97, 0);

// The queries compare due_date with this text, so it has to have the form in which the dates are
// stored.
QString dayLiteral(const QDate& day) {
    return u'\'' + Encoding::dateText(day) + u'\'';
}

// The list's rows with the entries marked done greyed and ticked under
// "Done", so that what is still open stands out. The tick keeps the text's
// own colour: it is what says done.
class EntryListModel : public QIdentityProxyModel {
public:
    // An identity proxy keeps row and column numbers as they are, so a row of this model is the
    // same row in m_entries.
    EntryListModel(RecordSet* entries, QAbstractItemModel* source, int doneColumn, QObject* parent)
        : QIdentityProxyModel(parent), m_entries(entries), m_doneColumn(doneColumn) {
        setSourceModel(source);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (index.isValid() && index.column() == m_doneColumn) {
            switch (role) {
            case Qt::DisplayRole:
                return isDone(index.row()) ? QStringLiteral("\u2713") : QString();
            // Screen readers get a word for both states, since a tick or an empty cell would tell
            // them little.
            case Qt::AccessibleTextRole:
                // The class has no translation context of its own and borrows the window's.
                return isDone(index.row()) ? QCoreApplication::translate("TCalendarForm", "Done")
                                           : QCoreApplication::translate("TCalendarForm", "Open");
            case Qt::TextAlignmentRole:
                return int(Qt::AlignCenter);
            default:
                return QIdentityProxyModel::data(index, role);
            }
        }
        // The palette's disabled colour is looked up at each request, so it follows a change of
        // the desktop's colours.
        if (role == Qt::ForegroundRole && index.isValid() && isDone(index.row()))
            return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return QIdentityProxyModel::data(index, role);
    }

private:
    // Read from the row set each time and not kept, so the marks cannot lag behind a newly opened
    // list.
    bool isDone(int row) const {
        return Encoding::readBool(m_entries->value(row, QStringLiteral("complete")));
    }

    RecordSet* m_entries;
    int m_doneColumn;
};

} // namespace

MarkedCalendar::MarkedCalendar(std::function<bool(const QDate&)> isMarked, QWidget* parent,
                               bool mirrored)
    : QCalendarWidget(parent), m_isMarked(std::move(isMarked)), m_mirrored(mirrored) {}

// Qt calls this for each visible day. An error while asking about a day is reported here and does
// not pass through Qt's painting code; the day is then drawn as unmarked.
void MarkedCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    bool marked = false;
    runReportingErrors([&] { marked = m_isMarked(date); });
    if (marked)
        paintMarkedCell(painter, rect, date);
    else
        QCalendarWidget::paintCell(painter, rect, date);
    // Today stands out whether or not it is marked.
    if (date == Clock::today()) {
        // The painter goes on to other cells, so its pen and brush are put back afterwards.
        painter->save();
        painter->setPen(QPen(TodayFrame, 3));
        painter->setBrush(Qt::NoBrush);
        // Drawn 2 pixels inside the cell, so that the 3 pixel pen does not run into the
        // neighbouring days.
        painter->drawRect(rect.adjusted(2, 2, -2, -2));
        painter->restore();
    }
}

// Takes the place of Qt's own drawing of the cell, so the frame of the selected day and the day
// number have to be drawn here too.
void MarkedCalendar::paintMarkedCell(QPainter* painter, const QRect& rect, QDate date) const {
    // Dark to light green, mirrored back to dark in the lower half when asked.
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0.0, DarkGreen);
    if (m_mirrored) {
        fill.setColorAt(0.5, LightGreen);
        fill.setColorAt(1.0, DarkGreen);
    } else {
        fill.setColorAt(1.0, LightGreen);
    }
    painter->save();
    painter->fillRect(rect.adjusted(1, 1, -1, -1), fill);
    if (date == selectedDate()) {
        painter->setPen(QPen(palette().color(QPalette::Highlight), 2));
        // An outline from drawRect reaches one pixel further right and down than the rectangle's
        // own size, hence -2 on those sides and 1 on the others.
        painter->drawRect(rect.adjusted(1, 1, -2, -2));
    }
    QFont font = painter->font();
    font.setBold(date == Clock::today());
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}

TCalendarForm::TCalendarForm(QWidget* parent)
    : TopLevelWindow(parent),
      m_list(new RecordSet(DModule->ZConnectSqlLite, QStringLiteral("ZQueryToDo"), this)),
      m_scratch(new RecordSet(DModule->ZConnectSqlLite, QStringLiteral("ZQueryDay"), this)) {
    setObjectName(QStringLiteral("CalendarForm"));
    // The window deletes itself when it closes, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Calendar"));

    AdvSmoothCalendar1 = new MarkedCalendar(
        [this](const QDate& day) { return AdvSmoothCalendar1DateFill(day); }, this);
    AdvSmoothCalendar1->setObjectName(QStringLiteral("AdvSmoothCalendar1"));
    AdvSmoothCalendar1->setFirstDayOfWeek(Qt::Monday);
    AdvSmoothCalendar1->setGridVisible(true);
    AdvSmoothCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    AdvSmoothCalendar1->setMinimumSize(340, 260);
    // A day is picked by a click, by Return, and by moving to it with the
    // keys, so the highlighted day is always the one the filters use.
    auto pick = [this](const QDate& day) {
        if (!m_listShowsPickedDay || day != SelectedDay)
            AdvSmoothCalendar1SelectDate(day);
    };
    // A click on a new day sends both selectionChanged and clicked; pick() runs the query for the
    // first and skips the second. While a filter is shown, a click on the day already selected
    // still gets through and brings that day's list back.
    onSignal(AdvSmoothCalendar1, &QCalendarWidget::clicked, this, pick);
    onSignal(AdvSmoothCalendar1, &QCalendarWidget::activated, this, pick);
    onSignal(AdvSmoothCalendar1, &QCalendarWidget::selectionChanged, this,
             [this, pick] { pick(AdvSmoothCalendar1->selectedDate()); });

    cb_filter = new QComboBox(this);
    cb_filter->setObjectName(QStringLiteral("cb_filter"));
    cb_filter->addItems({tr("All"), tr("After Date"), tr("Before Date")});
    // activated comes when the user chooses an item, even the one already shown, so choosing "All"
    // again leaves a picked day. It does not come from setCurrentIndex().
    onSignal(cb_filter, &QComboBox::activated, this, [this] { cb_filterChange(); });
    auto* filterLabel = new QLabel(tr("Filter:"), this);
    filterLabel->setBuddy(cb_filter);

    // The list shows the list's row set through a model, so that a large
    // table costs no widget item per entry; the key stays in the row set.
    ViewCalendar = new QTreeView(this);
    ViewCalendar->setObjectName(QStringLiteral("ViewCalendar"));
    ViewCalendar->setAccessibleName(tr("Calendar entries"));
    // The order here is the order on screen. The widths below and the Done column's number given
    // to EntryListModel depend on it.
    auto* entries =
        new RecordSetModel(m_list,
                           {{tr("Done"), QStringLiteral("complete")},
                            {tr("Date"), QStringLiteral("due_date"), CellKind::Date},
                            {tr("Time"), QStringLiteral("time"), CellKind::Text,
                             // The list, not the window: a view being torn down
                             // with the window may still ask for a cell.
                             [list = m_list](int row) {
                                 return TEditCalendarForm::shownTime(
                                     list->value(row, QStringLiteral("time")).toString());
                             }},
                            {tr("Subject"), QStringLiteral("subject")},
                            {tr("Contact"), QStringLiteral("contact")}},
                           ViewCalendar);
    // The 0 is the position of the Done column in the model above.
    ViewCalendar->setModel(new EntryListModel(m_list, entries, 0, ViewCalendar));
    ViewCalendar->setRootIsDecorated(false);
    ViewCalendar->setItemsExpandable(false);
    ViewCalendar->setUniformRowHeights(true);
    ViewCalendar->setSelectionBehavior(QAbstractItemView::SelectRows);
    ViewCalendar->setSelectionMode(QAbstractItemView::SingleSelection);
    ViewCalendar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A column is never narrower than its caption, however long the words.
    const int widths[] = {40, 100, 80, 410, 180};
    for (int i = 0; i < int(std::size(widths)); ++i)
        ViewCalendar->setColumnWidth(
            i, std::max(widths[i], ViewCalendar->header()->sectionSizeHint(i)));
    onSignal(ViewCalendar, &QAbstractItemView::doubleClicked, this, [this] { btn_editClick(); });
    auto* deleteItem = new QAction(tr("Delete"), ViewCalendar);
    deleteItem->setObjectName(QStringLiteral("Delete1"));
    onTrigger(deleteItem, [this] { btn_deleteClick(); });
    ViewCalendar->addAction(deleteItem);
    // With this policy the view's own actions, here Delete, make up its context menu.
    ViewCalendar->setContextMenuPolicy(Qt::ActionsContextMenu);

    QPushButton* add = makeButton(tr("New"), "btn_new", this);
    QPushButton* edit = makeButton(tr("Edit"), "btn_edit", this);
    QPushButton* remove = makeButton(tr("Delete"), "btn_delete", this);
    QPushButton* print = makeButton(tr("Print"), "btn_print", this);
    QPushButton* exportButton = makeButton(tr("Export..."), "btn_export", this);
    exportButton->setToolTip(tr("Writes the listed entries to an iCalendar file"));
    onClick(exportButton, [this] { btn_exportClick(); });
    QPushButton* close = makeButton(tr("Close"), "btn_close", this);
    onClick(add, [this] { btn_newClick(); });
    onClick(edit, [this] { btn_editClick(); });
    onClick(remove, [this] { btn_deleteClick(); });
    onClick(print, [this] { btn_printClick(); });
    onClick(close, [this] { btn_closeClick(); });

    auto* side = new QVBoxLayout;
    side->addWidget(AdvSmoothCalendar1);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(cb_filter, 1);
    side->addLayout(filterRow);
    for (QPushButton* b : {add, edit, remove, print, exportButton})
        side->addWidget(b);
    side->addStretch();
    side->addWidget(close);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(side);
    layout->addWidget(ViewCalendar, 1);
    setFixedSize(1200, 540);
    centreOnOwner(this);
    // Both this and the change signal below lead to showAnew(), which keeps the list on the picked
    // day or the filter it had.
    followDataFile(this, &TCalendarForm::showAnew);
    onSignal(DModule->Changes, &ChangeHub::changed, this,
             [this](const ChangeHub::Changes& changes) {
                 if (changes.touches(QStringLiteral("calendar")))
                     showAnew();
             });

    // Comes last, because it fills the list and so needs the calendar, the filter box and the view
    // to exist.
    FormCreate();
}

void TCalendarForm::FormCreate() {
    const QDate today = Clock::today();
    AdvSmoothCalendar1->setCurrentPage(today.year(), today.month());
    cb_filter->setCurrentIndex(0);
    // Called by hand, since setting the index in code does not send activated.
    cb_filterChange();
}

// Runs one query for each day painted. A month page has 6 weeks of 7 days, so a full repaint makes
// 42 of them; anything slow added here is felt at once.
bool TCalendarForm::DayHasEntries(const QDate& day) {
    m_scratch->close();
    m_scratch->setSql(QStringLiteral("SELECT key FROM calendar WHERE due_date=") + dayLiteral(day));
    m_scratch->open();
    return m_scratch->rowCount() > 0;
}

bool TCalendarForm::AdvSmoothCalendar1DateFill(const QDate& day) {
    return DayHasEntries(day);
}

// Each change of the list goes through here: the old rows are closed before the new statement is
// set and opened, and then the view is put back to its start.
void TCalendarForm::showEntries(const QString& sql) {
    m_list->close();
    m_list->setSql(sql);
    m_list->open();
    FillList();
}

void TCalendarForm::cb_filterChange() {
    switch (cb_filter->currentIndex()) {
    case 1:
        // The picked day itself belongs to neither filter: with 10 March picked, "After Date"
        // starts at 11 March and "Before Date" ends at 9 March.
        showEntries(Columns + QStringLiteral(" WHERE due_date>") + dayLiteral(SelectedDay));
        break;
    case 2:
        showEntries(Columns + QStringLiteral(" WHERE due_date<") + dayLiteral(SelectedDay));
        break;
    // "All", and also an empty selection in the box.
    default:
        showEntries(Columns);
    }
    // From here on showAnew() repeats the filter and not the day, and pick() accepts the same day
    // again.
    m_listShowsPickedDay = false;
    // The marks follow the table: an entry made or deleted changes them.
    AdvSmoothCalendar1->update();
}

void TCalendarForm::AdvSmoothCalendar1SelectDate(const QDate& day) {
    // Kept after the list moves on to a filter, because "After Date" and "Before Date" count from
    // it.
    SelectedDay = day;
    showEntries(Columns + QStringLiteral(" WHERE due_date=") + dayLiteral(day));
    m_listShowsPickedDay = true;
}

void TCalendarForm::showAnew() {
    if (m_listShowsPickedDay)
        AdvSmoothCalendar1SelectDate(SelectedDay);
    else
        cb_filterChange();
    // Needed for the picked day, whose query does not repaint the marks; cb_filterChange() has
    // already asked for it.
    AdvSmoothCalendar1->update();
}

void TCalendarForm::FillList() {
    // The model follows the row set; a new list starts at its top with no
    // entry selected.
    ViewCalendar->clearSelection();
    ViewCalendar->scrollToTop();
}

// Returns 0 when nothing is selected, which the callers take as nothing to do. The row in the view
// is also the row in m_list, as neither model reorders.
qint64 TCalendarForm::selectedKey() const {
    const QModelIndexList selected = ViewCalendar->selectionModel()->selectedRows();
    return selected.isEmpty()
               ? 0
               : m_list->value(selected.first().row(), QStringLiteral("key")).toLongLong();
}

// Makes the entry the row set's current one, on which text() and remove() then work.
bool TCalendarForm::LocateEntry(qint64 key) {
    return m_list->locate(QStringLiteral("key"), key);
}

void TCalendarForm::btn_newClick() {
    (new TEditCalendarForm(this))->OpenEntry(0, true);
    // What the editor wrote shows at once, here and in every window.
    DModule->Changes->tellNow();
}

void TCalendarForm::btn_editClick() {
    const qint64 key = selectedKey();
    // A double click and the Edit button both come here; without a selected entry nothing opens.
    if (key == 0)
        return;
    (new TEditCalendarForm(this))->OpenEntry(key, false);
    DModule->Changes->tellNow();
}

void TCalendarForm::btn_deleteClick() {
    const qint64 key = selectedKey();
    // The entry is located before the question, which names its subject, and remove() then acts on
    // that same row.
    if (key == 0 || !LocateEntry(key))
        return;
    // Any answer but 1 leaves the entry in place.
    if (DModule->ShowMessageForm(
            tr("Delete Calendar Item: ") + m_list->text(QStringLiteral("subject")) + tr(" ?"), 0) !=
        1)
        return;
    m_list->remove();
    DModule->Changes->tellNow();
}

void TCalendarForm::btn_exportClick() {
    // The keys come from the list as it stands, so the export covers what the filter or the picked
    // day shows, in the same order.
    QList<qint64> keys;
    for (int row = 0; row < m_list->rowCount(); ++row)
        keys.append(m_list->value(row, QStringLiteral("key")).toLongLong());
    if (keys.isEmpty()) {
        Dialogs::instance().messageBox(tr("There are no listed entries to export."));
        return;
    }
    const QString path =
        ExportFile::choose(tr("Export Calendar"), tr("iCalendar files (*.ics)"),
                           QStringLiteral("hoofmark-calendar.ics"), QStringLiteral(".ics"));
    // No file was chosen, so nothing is read or written.
    if (path.isEmpty())
        return;
    // Counts the entries that readEntries() leaves out for want of a readable date.
    int undated = 0;
    const QList<ICalendar::Entry> entries =
        ICalendar::readEntries(m_list->connection(), keys, &undated);
    // The file is written in any case; the message follows if that succeeded and something was
    // left out. With 12 listed entries and 2 undated ones it reports 10 of 12 exported and 2 left
    // out.
    if (ExportFile::write(path, ICalendar::document(entries, QDateTime::currentDateTimeUtc())) &&
        undated > 0)
        Dialogs::instance().messageBox(
            tr("%1 of %2 entries were exported; %3 left out because their date "
               "cannot be read.")
                .arg(entries.size())
                .arg(keys.size())
                .arg(undated));
}

void TCalendarForm::btn_printClick() {
    // A missing template is reported in a message box, with the text given here in front.
    ReportOperations::runTemplate(
        ReportOperations::templatePath(QStringLiteral("calendar.fr3")),
        ReportOperations::missingInMessageBox(tr("Can't find report: ")),
        // The entries the list shows, in its order.
        [this](Report& report) { report.addDataSet(QStringLiteral("frxDBCalendar"), *m_list); },
        ReportOperations::Output::Preview, this);
}

void TCalendarForm::btn_closeClick() {
    // Closing also deletes the window, so nothing may use it after this.
    close();
}
