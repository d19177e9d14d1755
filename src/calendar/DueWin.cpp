/*
 * Shows the due list in a window as a tree of group headings with their items, and lets the user
 * open items or mark them done. LoadList is the one path into the view: it reads the items through
 * DueList, hands them to the model and then sets the texts and buttons that depend on them.
 * Marking done and editing an entry do not touch the model; they write to the database and call
 * tellNow on the change hub, whose changed signal leads back to LoadList. The number of days ahead
 * is kept in the settings store, where the spin box and CurrentCount both find it.
 */
#include "DueWin.h"

#include "ChangeHub.h"
#include "Clock.h"
#include "DModuleWin.h"
#include "DateDisplay.h"
#include "EditCalendarWin.h"
#include "FollowDataFile.h"
#include "NamedButton.h"
#include "ReportingConnect.h"
#include "SettingsStore.h"
#include "WindowPlacement.h"

#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace {

// The context must stay "DueModel", because headerData looks these texts up with the model's own
// tr. Their order is the column order that data and ColumnWidths go by.
const char* const Headers[] = {
    QT_TRANSLATE_NOOP("DueModel", "Date"), QT_TRANSLATE_NOOP("DueModel", "Time"),
    QT_TRANSLATE_NOOP("DueModel", "Horse"), QT_TRANSLATE_NOOP("DueModel", "Subject"),
    QT_TRANSLATE_NOOP("DueModel", "Contact")};
constexpr int ColumnWidths[] = {150, 80, 130, 320, 180};

// The one open window, if any. The form deletes itself on closing, which sets the QPointer to
// null, so Open never meets a dangling pointer.
QPointer<TDueForm>& openForm() {
    static QPointer<TDueForm> form;
    return form;
}

} // namespace

// A new section starts whenever the group differs from that of the item before, so each group must
// arrive in one run, as DueList::load gives them by sorting on date. Groups without items get no
// section, so a heading's row number is not its enum value.
void DueModel::setItems(const QList<DueItem>& items, qsizetype overdueTotal) {
    beginResetModel();
    m_sections.clear();
    for (const DueItem& item : items) {
        if (m_sections.isEmpty() || m_sections.last().group != item.group)
            m_sections.append({item.group, {}, 0});
        m_sections.last().items.append(item);
        ++m_sections.last().total;
    }
    // The list may hold only the newest overdue items while the heading counts them all: with 500
    // listed of 1200, total becomes 1200. Overdue items have the earliest dates, so their section
    // can only be the first.
    if (!m_sections.isEmpty() && m_sections.first().group == DueItem::Group::Overdue)
        m_sections.first().total = std::max(overdueTotal, m_sections.first().total);
    endResetModel();
}

// Gives null for a heading or an invalid index. The pointer leads into m_sections and holds only
// until the next setItems.
const DueItem* DueModel::item(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() == 0)
        return nullptr;
    return &m_sections.at(int(index.internalId()) - 1).items.at(index.row());
}

QModelIndex DueModel::index(int row, int column, const QModelIndex& parent) const {
    if (!hasIndex(row, column, parent))
        return {};
    // Group rows carry 0, item rows the number of their group plus one.
    return createIndex(row, column, parent.isValid() ? quintptr(parent.row() + 1) : 0);
}

// Undoes the numbering of index: an item under the third heading carries 3, so its parent is row
// 2, itself marked 0 as a heading.
QModelIndex DueModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == 0)
        return {};
    return createIndex(int(child.internalId()) - 1, 0, quintptr(0));
}

int DueModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return m_sections.size();
    // Only column 0 of a heading has children, as Qt's views expect; items have none, which keeps
    // the tree at two levels.
    if (parent.internalId() == 0 && parent.column() == 0)
        return m_sections.at(parent.row()).items.size();
    return 0;
}

int DueModel::columnCount(const QModelIndex&) const {
    return int(std::size(Headers));
}

QVariant DueModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (index.internalId() == 0) {
        const Section& section = m_sections.at(index.row());
        // The text goes in the first column alone, which LoadList makes span the whole row.
        if (role == Qt::DisplayRole && index.column() == 0)
            return QStringLiteral("%1 (%2)")
                .arg(DueList::caption(section.group))
                .arg(section.total);
        if (role == Qt::FontRole) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        if (role == Qt::ForegroundRole && section.group == DueItem::Group::Overdue)
            return QColor(170, 20, 20);
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    const DueItem* due = item(index);
    switch (index.column()) {
    case 0:
        return DateDisplay::text(due->date);
    case 1:
        return TEditCalendarForm::shownTime(due->time);
    case 2:
        return due->horse;
    case 3:
        return due->subject;
    default:
        return due->contact;
    }
}

QVariant DueModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columnCount())
        return tr(Headers[section]);
    return {};
}

TDueForm::TDueForm(QWidget* parent) : TopLevelWindow(parent), m_model(new DueModel(this)) {
    setObjectName(QStringLiteral("DueForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Due"));

    se_days = new QSpinBox(this);
    se_days->setObjectName(QStringLiteral("se_days"));
    // The range comes before the value: a spin box starts with 0 to 99 and would cut a larger
    // stored number down to 99.
    se_days->setRange(MinDaysAhead, DueList::MaxDays);
    runReportingErrors([this] { se_days->setValue(DaysAheadSetting()); });
    auto* daysLabel = new QLabel(tr("&Days ahead:"), this);
    daysLabel->setBuddy(se_days);
    // Connected after the stored value is set; otherwise setting it would run se_daysChange, and
    // with it LoadList, before the list and buttons exist.
    onSignal(se_days, &QSpinBox::valueChanged, this, [this](int days) { se_daysChange(days); });

    cb_startup = new QCheckBox(tr("Show at start-up"), this);
    cb_startup->setObjectName(QStringLiteral("cb_startup"));
    runReportingErrors([this] { cb_startup->setChecked(ShowAtStartupSetting()); });
    // The clicked signal comes from the user only, so showing the stored setting does not write it
    // back.
    onSignal(cb_startup, &QCheckBox::clicked, this, [this](bool on) { cb_startupClick(on); });

    ViewDue = new QTreeView(this);
    ViewDue->setObjectName(QStringLiteral("ViewDue"));
    ViewDue->setAccessibleName(tr("Due and overdue"));
    ViewDue->setModel(m_model);
    ViewDue->setSelectionBehavior(QAbstractItemView::SelectRows);
    ViewDue->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ViewDue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ViewDue->setUniformRowHeights(true);
    ViewDue->setAllColumnsShowFocus(true);
    for (int i = 0; i < int(std::size(ColumnWidths)); ++i)
        ViewDue->setColumnWidth(i, ColumnWidths[i]);
    onSignal(ViewDue, &QTreeView::doubleClicked, this,
             [this](const QModelIndex& index) { ViewDueDblClick(index); });
    // The view gets its selection model from setModel, so this must come after that call.
    connect(ViewDue->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TDueForm::updateButtons);
    auto* listLabel = new QLabel(tr("What needs doing:"), this);
    listLabel->setBuddy(ViewDue);

    lb_nothing = new QLabel(this);
    lb_nothing->setObjectName(QStringLiteral("lb_nothing"));

    btn_open = makeButton(tr("Open"), "btn_open", this);
    btn_done = makeButton(tr("Done"), "btn_done", this);
    btn_showall = makeButton(QString(), "btn_showall", this);
    btn_showall->setToolTip(tr("Lists every overdue item, not only the newest"));
    QPushButton* close = makeButton(tr("Close"), "btn_close", this);
    btn_done->setToolTip(tr("Marks the selected rows done"));
    onClick(btn_open, [this] { btn_openClick(); });
    onClick(btn_done, [this] { btn_doneClick(); });
    onClick(btn_showall, [this] { btn_showallClick(); });
    onClick(close, [this] { this->close(); });

    auto* top = new QHBoxLayout;
    top->addWidget(daysLabel);
    top->addWidget(se_days);
    top->addStretch();
    top->addWidget(cb_startup);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_open);
    buttons->addWidget(btn_done);
    buttons->addWidget(btn_showall);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(listLabel);
    layout->addWidget(ViewDue, 1);
    layout->addWidget(lb_nothing);
    layout->addLayout(buttons);
    setTabOrder(se_days, cb_startup);
    setTabOrder(cb_startup, ViewDue);
    setTabOrder(ViewDue, btn_open);
    setTabOrder(btn_open, btn_done);
    setTabOrder(btn_done, btn_showall);
    setTabOrder(btn_showall, close);
    resize(900, 520);
    centreOnOwner(this);
    followDataFile(this, &TDueForm::LoadList);
    // Left open, the list follows what any window or program changes, and
    // over midnight the new day.
    onSignal(DModule->Changes, &ChangeHub::changed, this,
             [this](const ChangeHub::Changes& changes) {
                 if (DueList::changedBy(changes))
                     LoadList();
             });

    // Comes last because it uses the spin box, the view, the label and the buttons made above.
    LoadList();
}

// A window already open is read again and brought forward, and keeps its first parent; the parent
// given here counts only for a new one.
TDueForm* TDueForm::Open(QWidget* parent) {
    QPointer<TDueForm>& form = openForm();
    if (!form)
        form = new TDueForm(parent);
    else
        form->LoadList();
    bringToFront(form);
    return form;
}

TDueForm* TDueForm::ShowAtStartup(QWidget* parent) {
    // A failure here is reported and the program starts all the same.
    TDueForm* form = nullptr;
    runReportingErrors([&] {
        // The setting is checked before the database is queried. Only items up to today count
        // here: one due tomorrow does not open the window, though the list would show it.
        if (DModule && DModule->IsConnected() && ShowAtStartupSetting() &&
            DueList::needsAttention(DModule->ZConnectSqlLite, Clock::today()))
            form = Open(parent);
    });
    return form;
}

// Without a store that opens, the answer is yes.
bool TDueForm::ShowAtStartupSetting() {
    SettingsStore store;
    return !store.open() || store.read(Setting::DueAtStartup);
}

void TDueForm::SetShowAtStartupSetting(bool on) {
    SettingsStore store;
    if (store.open()) {
        store.write(Setting::DueAtStartup, on);
        store.sync();
    }
}

int TDueForm::DaysAheadSetting() {
    SettingsStore store;
    const int days =
        store.open() ? store.read(Setting::DueDaysAhead) : Setting::DueDaysAhead.defaultValue;
    // A stored number outside the spin box's range is brought to the nearest end, so the window
    // and CurrentCount work with the same one.
    return std::clamp(days, MinDaysAhead, DueList::MaxDays);
}

qsizetype TDueForm::CurrentCount() {
    if (!DModule || !DModule->IsConnected())
        return 0;
    return DueList::count(DModule->ZConnectSqlLite, Clock::today(), DaysAheadSetting());
}

void TDueForm::LoadList() {
    const bool connected = DModule && DModule->IsConnected();
    const QDate today = Clock::today();
    qsizetype overdue = 0;
    m_items = connected ? DueList::load(DModule->ZConnectSqlLite, today, se_days->value(),
                                        m_allOverdue ? DueList::AllOverdue : DueList::OverdueShown,
                                        &overdue)
                        : QList<DueItem>();
    const qsizetype overdueListed =
        std::count_if(m_items.begin(), m_items.end(),
                      [](const DueItem& item) { return item.group == DueItem::Group::Overdue; });
    m_model->setItems(m_items, overdue);
    btn_showall->setText(tr("Show all (%1)…").arg(overdue));
    // With 1200 overdue and 500 listed the button shows; once all are listed the two numbers agree
    // and it goes.
    btn_showall->setVisible(overdue > overdueListed);
    // Resetting the model makes the view forget which rows are expanded and spanned, so both are
    // set again after each load.
    ViewDue->expandAll();
    for (int row = 0; row < m_model->rowCount(); ++row)
        ViewDue->setFirstColumnSpanned(row, QModelIndex(), true);
    lb_nothing->setText(tr("Nothing is due or overdue in the next %1 days.").arg(se_days->value()));
    lb_nothing->setVisible(m_items.isEmpty());
    // Called directly because a model reset clears the selection without emitting
    // selectionChanged.
    updateButtons();
}

// Returns copies, which stay good when a reload replaces the model's rows. Selected headings are
// skipped, so selecting one does not take in its items.
QList<DueItem> TDueForm::selectedItems() const {
    QList<DueItem> items;
    for (const QModelIndex& index : ViewDue->selectionModel()->selectedRows()) {
        if (const DueItem* due = m_model->item(index))
            items.append(*due);
    }
    return items;
}

void TDueForm::updateButtons() {
    btn_done->setEnabled(!selectedItems().isEmpty());
    btn_open->setEnabled(m_model->item(ViewDue->currentIndex()) != nullptr);
}

// A vaccination is passed on by signal with its horse, while a calendar entry opens in its editor.
// A reload replaces the row behind due, so it must not be used once the editor or tellNow has run.
void TDueForm::ViewDueDblClick(const QModelIndex& index) {
    const DueItem* due = m_model->item(index);
    if (!due)
        return;
    if (due->kind == DueItem::Kind::Vaccination) {
        emit DModule->vaccinationWanted(due->horseId, due->key);
        return;
    }
    (new TEditCalendarForm(this))->OpenEntry(due->key, false);
    // What the entry's editor wrote shows at once, here and in the toolbar.
    DModule->Changes->tellNow();
}

void TDueForm::btn_openClick() {
    ViewDueDblClick(ViewDue->currentIndex());
}

void TDueForm::btn_doneClick() {
    const QList<DueItem> items = selectedItems();
    if (items.isEmpty())
        return;
    // A vaccination is marked together with its present next date, so it is listed again if that
    // date is later changed to another that falls due.
    DueList::markDone(DModule->ZConnectSqlLite, items);
    DModule->Changes->tellNow();
}

void TDueForm::btn_showallClick() {
    // Stays set until the window closes, so later reloads list every overdue item too.
    m_allOverdue = true;
    LoadList();
}

void TDueForm::se_daysChange(int days) {
    SettingsStore store;
    if (store.open()) {
        // Stored before dueDaysChanged is emitted, since CurrentCount reads the number from the
        // settings and not from the spin box.
        store.write(Setting::DueDaysAhead, days);
        store.sync();
    }
    LoadList();
    // The toolbar counts what this window lists.
    emit DModule->dueDaysChanged();
}

void TDueForm::cb_startupClick(bool on) {
    SetShowAtStartupSetting(on);
}
