/*
 * Builds the main window and carries out its commands. The constructor makes the tabs from the
 * tables of page specs, wires the controls to their handlers, and ends with FormCreate, which
 * shows the state of the data file. The handlers work on the record sets of the shared DModule,
 * which must exist first; its signals lead back here to refresh hints, controls and counts. A
 * tab's position doubles as its page number, so the pages must be added in order. Closing posts
 * pending edits or asks whether to drop them.
 */
#include "MainWin.h"

#include "AboutWin.h"
#include "AddressBookWin.h"
#include "BackupWin.h"
#include "Bindings.h"
#include "CalendarWin.h"
#include "ChangeHub.h"
#include "Connection.h"
#include "CsvExportWin.h"
#include "DBGrid.h"
#include "DModuleWin.h"
#include "DataError.h"
#include "DateDisplay.h"
#include "DateField.h"
#include "DayLogWin.h"
#include "DeleteWin.h"
#include "Dialogs.h"
#include "DocumentStore.h"
#include "DocumentsPage.h"
#include "DueList.h"
#include "DueWin.h"
#include "EditCalendarWin.h"
#include "EditDocKindsWin.h"
#include "EditVaccWin.h"
#include "EditWormerWin.h"
#include "Encodings.h"
#include "HelpWin.h"
#include "HorseStatusWin.h"
#include "LinkLabel.h"
#include "LongText.h"
#include "MoneyWin.h"
#include "NamedButton.h"
#include "Picture.h"
#include "PictureBinding.h"
#include "PictureList.h"
#include "RecordOperations.h"
#include "RecordSet.h"
#include "ReportingConnect.h"
#include "RestoreWin.h"
#include "SearchWin.h"
#include "SelectContactWin.h"
#include "SettingsWin.h"
#include "ShippedFiles.h"
#include "WeightChartWin.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Marks a command that works on the register: without an open data file it
// is disabled.
constexpr bool NeedsData = true;

// One line of the main menu. An item the window enables on its own state
// keeps its action in the member named.
struct MenuItem {
    // The menu's title. buildMenu starts a menu whenever it differs from the line before, so the
    // items of one menu must stand together.
    const char* menu;
    // A text of "-" makes a separator; its name and handler are null and are not used.
    const char* text;
    const char* name;
    void (TMainForm::*handler)();
    // Puts the action into m_dataActions, which ShowDataState switches with the connection.
    bool needsData = false;
    // The TMainForm member that receives the action, or null when the window does not need it
    // later.
    QAction* TMainForm::*member = nullptr;
};

// What the profile page says when there is no horse to show.
struct NoHorseText {
    // Both texts are kept untranslated, and ShowDataState passes them through tr() when it sets
    // the labels.
    const char* heading;
    const char* line;
};

const NoHorseText EmptyRegister = {
    QT_TRANSLATE_NOOP("TMainForm", "No Horses found!"),
    QT_TRANSLATE_NOOP("TMainForm", "Please create new horse from button on toolbar.")};
const NoHorseText FolderCheckFailed = {
    QT_TRANSLATE_NOOP("TMainForm", "No data file open"),
    QT_TRANSLATE_NOOP("TMainForm", "Start Hoofmark again to be offered a new register, or bring "
                                   "back a backup with System > Recovery.")};
const NoHorseText DataFileUnreadable = {
    QT_TRANSLATE_NOOP("TMainForm", "No data file open"),
    QT_TRANSLATE_NOOP(
        "TMainForm",
        "The data file could not be opened: bring back a backup with System > Recovery.")};

// Only marked for translation here; buildHorseColumn translates it for the list's header and its
// accessible name.
const char* const Horses = QT_TRANSLATE_NOOP("TMainForm", "Horses");

// How a user knows a row of a table that is not a care record: what it is,
// and the columns that name it, the first one filled in serving.
struct RecordKind {
    const char* table;
    const char* caption;
    // Column names in order of preference: a horse with an empty stable_name is named by its
    // reg_name.
    std::vector<const char*> naming;
};

// These captions are marked in the "CareKinds" context because describeRecord translates them with
// careKindText, as it does those of the care kinds.
const RecordKind OtherRecordKinds[] = {
    {"horse_info", QT_TRANSLATE_NOOP("CareKinds", "horse"), {"stable_name", "reg_name"}},
    {"horse_status", QT_TRANSLATE_NOOP("CareKinds", "horse status"), {"status_name"}},
    {"wormers", QT_TRANSLATE_NOOP("CareKinds", "wormer"), {"name"}},
    {"vaccination_type", QT_TRANSLATE_NOOP("CareKinds", "vaccination type"), {"name"}},
    {"contacts", QT_TRANSLATE_NOOP("CareKinds", "contact"), {"name"}},
    {"notes", QT_TRANSLATE_NOOP("CareKinds", "log book note"), {"subject", "date"}},
    {"calendar", QT_TRANSLATE_NOOP("CareKinds", "calendar entry"), {"subject", "due_date"}},
};

// Looks among the care kinds, then their dependent lists, then the table above. A table found in
// none of them gets an empty caption and the columns "name" and "date" to try.
RecordKind recordKindOf(const QString& table) {
    if (const CareKind* care = careKindOfTable(table))
        return {care->table, care->recordCaption, care->namingColumns};
    if (const CareSubList* list = careSubListOfTable(table))
        return {list->table, list->recordCaption, {list->namingColumn}};
    for (const RecordKind& known : OtherRecordKinds) {
        if (table == QLatin1String(known.table))
            return known;
    }
    return {"", "", {"name", "date"}};
}

// "the horse "Bella"", "a new farrier record", "the farrier record "2026-03-02"".
QString describeRecord(const RecordSet* records) {
    const QString table = records->tableName();
    const RecordKind kind = recordKindOf(table);
    // An empty caption stands for an unknown table, which is described by its own name: "foo"
    // becomes "foo record".
    const QString caption = *kind.caption
                                ? careKindText(kind.caption)
                                : QCoreApplication::translate("TMainForm", "%1 record").arg(table);
    // A row still being inserted is called new and is not named, even if a naming column is
    // already filled in.
    if (records->state() == RecordSet::State::Insert)
        return QCoreApplication::translate("TMainForm", "a new %1").arg(caption);
    for (const char* column : kind.naming) {
        // A query need not hold every naming column of its table, so a missing one is passed over
        // before its text is asked for.
        if (records->columnIndex(QLatin1String(column)) < 0)
            continue;
        const QString name = records->text(QLatin1String(column));
        if (!name.isEmpty())
            return QCoreApplication::translate("TMainForm", "the %1 \"%2\"")
                .arg(caption, LongText::shown(name));
    }
    return QCoreApplication::translate("TMainForm", "the %1").arg(caption);
}

// What a delete question names: "the farrier record of 02/03/2026 (Tom
// Smith)"; the day as the stored text when it reads as none.
QString recordToDelete(const CareKind& kind, const RecordSet* records) {
    const QString caption = careKindText(kind.recordCaption);
    const QVariant stored = records->value(QLatin1String(kind.dayColumn()));
    const QDate day = Encoding::readDate(stored);
    const QString dayText =
        day.isValid() ? DateDisplay::text(day) : LongText::shown(stored.toString().trimmed());
    // A blank day leaves out the "of" part and gives just "the farrier record".
    QString record =
        dayText.isEmpty()
            ? QCoreApplication::translate("TMainForm", "the %1").arg(caption)
            : QCoreApplication::translate("TMainForm", "the %1 of %2").arg(caption, dayText);
    // The column is null for a kind that names nothing more in its question. Then, or when the
    // column is blank, the brackets are left out.
    const QString named = kind.question.column
                              ? records->text(QLatin1String(kind.question.column)).trimmed()
                              : QString();
    if (!named.isEmpty())
        record =
            QCoreApplication::translate("TMainForm", "%1 (%2)").arg(record, LongText::shown(named));
    return record;
}

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Hoofmark"));

    AdvTabWindow = new QTabWidget;
    AdvTabWindow->setObjectName(QStringLiteral("AdvTabWindow"));
    // The order of these calls fixes the page numbers: Profile is 0, the care pages are 1 to 11
    // and Documents is 12. Inserting a tab earlier would shift the numbers that the page handlers
    // and showVaccination use.
    AdvTabWindow->addTab(buildProfilePage(), tr("Profile"));
    buildCarePages();
    buildDocumentsPage();
    buildPageList();
    // Looks up Save buttons in m_carePages, so it must follow buildCarePages.
    wireSaveTracking();

    auto* central = new QWidget;
    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(buildHorseColumn());
    columns->addWidget(AdvTabWindow, 1);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 0, 6, 6);
    layout->addWidget(buildToolbar());
    layout->addLayout(columns, 1);
    setCentralWidget(central);
    buildMenu();
    // The menu bar's height is added so that the area below it still gets 664 pixels.
    resize(1204, 664 + menuBar()->sizeHint().height());

    // Connected only after the tabs are in place, because QTabWidget already reports a change of
    // the current page when the first tab is added.
    connect(AdvTabWindow, &QTabWidget::currentChanged, this, &TMainForm::AdvTabWindowChanging);
    connect(DModule, &TDModule::activePageRefreshRequested, this,
            &TMainForm::RefreshActivePageState);
    connect(DModule->ZQueryHorses, &RecordSet::rowsReset, this, &TMainForm::horsesChanged);
    // What is due follows every change of what it is read from, from any
    // window or program, and the day; nothing else makes it count again.
    onSignal(DModule->Changes, &ChangeHub::changed, this,
             [this](const ChangeHub::Changes& changes) {
                 if (DueList::changedBy(changes))
                     RefreshDueCount();
                 // The shared queries were read anew: a page may have gained or lost its records.
                 if (changes.fromElsewhere())
                     RefreshActivePageState();
             });
    onSignal(DModule, &TDModule::dueDaysChanged, this, [this] { RefreshDueCount(); });
    onSignal(
        DModule, &TDModule::vaccinationWanted, this,
        [this](qint64 horseId, qint64 vaccinationId) { showVaccination(horseId, vaccinationId); });
    // Comes last because it uses the tabs, the horse list, the Due button and the two horse
    // actions made above.
    FormCreate();
}

QWidget* TMainForm::buildToolbar() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel_Toolbar"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 6, 0, 6);
    // Every toolbar command works on the register.
    const struct {
        const char* caption;
        const char* name;
        void (TMainForm::*handler)();
    } buttons[] = {
        {QT_TR_NOOP("Add Horse"), "btn_horse_new", &TMainForm::btn_newClick},
        {QT_TR_NOOP("Address Book"), "btn_addressbook", &TMainForm::btn_addressbookClick},
        {QT_TR_NOOP("Log Book"), "btn_Day_Log", &TMainForm::btn_Day_LogClick},
        {QT_TR_NOOP("Calendar"), "btn_todo", &TMainForm::btn_todoClick},
        {QT_TR_NOOP("Due"), "btn_due", &TMainForm::btn_dueClick}};
    for (const auto& b : buttons) {
        QPushButton* button = makeButton(tr(b.caption), b.name, panel);
        button->setMinimumSize(110, 34);
        onClick(button, [this, h = b.handler] { (this->*h)(); });
        // ShowDataState disables these buttons while no data file is open. Exit is added below
        // without joining them and so stays usable.
        m_dataControls.append(button);
        layout->addWidget(button);
    }
    // Found again by its object name, because RefreshDueCount rewrites this one button's text.
    btn_due = panel->findChild<QPushButton*>(QStringLiteral("btn_due"));
    btn_due->setToolTip(tr("What is due and overdue across all horses"));
    layout->addStretch();
    QPushButton* exit = makeButton(tr("Exit"), "btn_exit", panel);
    exit->setMinimumSize(90, 34);
    onClick(exit, [this] { btn_exitClick(); });
    layout->addWidget(exit);
    return panel;
}

QWidget* TMainForm::buildHorseColumn() {
    auto* column = new QWidget;
    // The column keeps this width when the window grows; the tabs take the extra space.
    column->setFixedWidth(241);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* header = new QLabel(tr(Horses), column);
    header->setObjectName(QStringLiteral("lb_horses"));
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    DBHorseImageThumbs =
        new DBPictureList(DModule->ZQueryHorses, QStringLiteral("stable_name"),
                          QStringLiteral("image"), QStringLiteral("reg_name"), column);
    DBHorseImageThumbs->setObjectName(QStringLiteral("DBHorseImageThumbs"));
    DBHorseImageThumbs->setAccessibleName(tr(Horses));
    header->setBuddy(DBHorseImageThumbs);
    layout->addWidget(header);
    layout->addWidget(DBHorseImageThumbs, 1);

    auto* footer = new QWidget(column);
    footer->setObjectName(QStringLiteral("Panel_Footer"));
    auto* footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(0, 4, 0, 0);
    auto* logo = new QLabel(footer);
    logo->setObjectName(QStringLiteral("Image_Logo"));
    logo->setPixmap(QIcon(QStringLiteral(":/hoofmark.svg")).pixmap(32, 32));
    auto* link = new LinkLabel(TAboutForm::linkText(), footer);
    link->setObjectName(QStringLiteral("Label26"));
    connect(link, &LinkLabel::clicked, this, [this] { Label26Click(); });
    footerLayout->addWidget(logo);
    footerLayout->addWidget(link, 1);
    layout->addWidget(footer);
    return column;
}

QWidget* TMainForm::buildProfilePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("AdvTabProfile"));
    RecordSet* horses = DModule->ZQueryHorses;
    // A care page passes its own query first and the horses second. Here the horse is itself the
    // record edited, so the same record set serves as both.
    PageBuilder builder(*DModule, horses, horses, QStringLiteral("horse"));
    BuiltPage built;

    // The notice for a window without a horse. ShowDataState sets its text, and SetHorsePresent
    // shows it in place of the widgets in m_profileDetails.
    AdvGroupBoxInfo = new QGroupBox(page);
    AdvGroupBoxInfo->setObjectName(QStringLiteral("AdvGroupBoxInfo"));
    auto* infoLayout = new QVBoxLayout(AdvGroupBoxInfo);
    lb_no_horses = new QLabel(AdvGroupBoxInfo);
    lb_no_horses->setObjectName(QStringLiteral("lb_no_horses"));
    QFont big = lb_no_horses->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    lb_no_horses->setFont(big);
    lb_no_horses_hint = new QLabel(AdvGroupBoxInfo);
    lb_no_horses_hint->setObjectName(QStringLiteral("lb_no_horses_hint"));
    lb_no_horses_hint->setWordWrap(true);
    infoLayout->addWidget(lb_no_horses);
    infoLayout->addWidget(lb_no_horses_hint);
    // Maximum lets the notice shrink but not grow beyond its size hint, so it does not spread over
    // the page.
    AdvGroupBoxInfo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    AdvGroupBoxInfo->hide();

    QWidget* details = builder.group(horseDetailsSpec(), built);
    details->setObjectName(QStringLiteral("AdvGroupBoxHorseDetails"));

    auto* photo = new QGroupBox(tr("Photo"), page);
    photo->setObjectName(QStringLiteral("AdvGroupBoxPhoto"));
    DBAdvGDIPPicture1 = new QLabel(photo);
    DBAdvGDIPPicture1->setObjectName(QStringLiteral("DBAdvGDIPPicture1"));
    DBAdvGDIPPicture1->setMinimumHeight(150);
    new PictureBinding(DBAdvGDIPPicture1, horses, QStringLiteral("image"));
    (new QVBoxLayout(photo))->addWidget(DBAdvGDIPPicture1);

    AdvHorseInfo = new QTabWidget(page);
    AdvHorseInfo->setObjectName(QStringLiteral("AdvHorseInfo"));
    // Every tab shows its whole caption: the column widens to hold them.
    AdvHorseInfo->setUsesScrollButtons(false);
    AdvHorseInfo->setElideMode(Qt::ElideNone);
    // Each form is built into the same built, so the links of all sub-pages gather there beside
    // those of the details group.
    for (const auto& [caption, fields] : horseInfoPages())
        AdvHorseInfo->addTab(builder.form(fields, built, AdvHorseInfo), carePageText(caption));
    AdvHorseInfo->setCurrentIndex(0);

    auto* buttons = new QWidget(page);
    buttons->setObjectName(QStringLiteral("Panel_ProfileButtons"));
    auto* buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    QPushButton* save = makeButton(tr("Save"), "btn_save_horse", buttons);
    QPushButton* selectPhoto = makeButton(tr("Select Photo"), "btn_photo", buttons);
    QPushButton* print = makeButton(tr("Print"), "btn_horse_print", buttons);
    QPushButton* preview = makeButton(tr("Preview"), "btn_horse_preview", buttons);
    onClick(save, [this] { btn_save_horseClick(); });
    onClick(selectPhoto, [this] { Button1Click(); });
    onClick(print, [this] { btn_horse_printClick(false); });
    onClick(preview, [this] { btn_horse_printClick(true); });
    for (QPushButton* button : {save, selectPhoto, print, preview})
        buttonLayout->addWidget(button);
    buttonLayout->addStretch();
    // Runs after all forms are built, when built.links is complete. A link with columns to copy
    // picks a contact for the horse; one without them opens the horse status editor.
    for (const auto& [link, field] : built.links) {
        // The click handler below holds this reference, so the field specs must live as long as
        // the link does.
        const ContactColumns& picks = field->picks;
        if (picks.empty())
            onSignal(link, &LinkLabel::clicked, this, [this] { btn_edit_statusClick(); });
        else
            onSignal(link, &LinkLabel::clicked, this,
                     [this, &picks] { selectContactInto(*DModule->ZQueryHorses, picks); });
    }

    auto* right = new QVBoxLayout;
    right->addWidget(photo, 2);
    right->addWidget(AdvHorseInfo, 3);
    auto* columns = new QHBoxLayout;
    columns->addWidget(details, 4);
    columns->addLayout(right, 5);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(AdvGroupBoxInfo);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons);

    // Hidden and shown together by SetHorsePresent. AdvGroupBoxInfo is left out because it appears
    // exactly when these do not.
    m_profileDetails = {AdvHorseInfo, details, photo, save, selectPhoto, print, preview};
    return page;
}

void TMainForm::buildCarePages() {
    // The handlers connected in wireCarePage keep a reference to decl, so the table behind
    // carePages() must stay unchanged in memory while the window lives.
    for (const CarePageSpec& decl : carePages()) {
        // The kind holds a pointer to a member of the data module, and ->* turns it into that
        // page's record set.
        PageBuilder builder(*DModule, DModule->*decl.kind().query, DModule->ZQueryHorses,
                            QLatin1String(decl.kind().table));
        BuiltPage built = builder.carePage(decl);
        AdvTabWindow->addTab(built.page, carePageText(decl.caption));
        wireCarePage(decl, built);
        // Page n lands at element n - 1. saveButton, UpdatePageState and showDocumentCount rely on
        // that.
        m_carePages.push_back(built);
    }
}

void TMainForm::buildDocumentsPage() {
    m_documentsPage = new DocumentsPage;
    AdvTabWindow->addTab(m_documentsPage, tr("Documents"));
    // While the Documents tab itself is shown its number lies outside the care pages and nothing
    // is counted; the care page counts when it is next selected. The signal matters when documents
    // are attached from a care page.
    connect(m_documentsPage, &DocumentsPage::documentsChanged, this,
            [this] { showDocumentCount(AdvTabWindow->currentIndex()); });
}

void TMainForm::buildPageList() {
    // Thirteen pages do not all fit the window's width; the tab bar scrolls,
    // and this list reaches every page in one step.
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("btn_all_pages"));
    button->setArrowType(Qt::DownArrow);
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    // The arrow says it all; the style's second, smaller one is left off.
    button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    button->setToolTip(tr("All pages"));
    button->setAccessibleName(tr("All pages"));
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("PageListMenu"));
    // Filled anew at each opening, so the names and the tick follow the tabs as they are at that
    // moment.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        auto* shown = new QActionGroup(menu);
        for (int page = 0; page < AdvTabWindow->count(); ++page) {
            QAction* item = menu->addAction(AdvTabWindow->tabText(page),
                                            [this, page] { AdvTabWindow->setCurrentIndex(page); });
            item->setCheckable(true);
            item->setChecked(page == AdvTabWindow->currentIndex());
            shown->addAction(item);
        }
    });
    button->setMenu(menu);
    AdvTabWindow->setCornerWidget(button, Qt::TopRightCorner);
}

void TMainForm::wireCarePage(const CarePageSpec& decl, const BuiltPage& built) {
    const CarePageButtons& buttons = built.buttons;
    onClick(buttons.attach, [this, &decl] { attachDocumentClick(decl); });
    // Counted for the page shown only: a change of horse moves every care query.
    onSignal(DModule->*decl.kind().query, &RecordSet::afterScroll, this, [this, &decl] {
        if (AdvTabWindow->currentIndex() == decl.index)
            showDocumentCount(decl.index);
    });
    onClick(buttons.add, [this, &decl] { careNewClick(decl); });
    onClick(buttons.save, [this, &decl] { careSaveClick(decl); });
    onClick(buttons.remove, [this, &decl] { careDeleteClick(decl); });
    // Print and Preview are optional: the pointer is null on a page that has no such button.
    if (buttons.print)
        onClick(buttons.print, [this, &decl] { carePrintClick(decl, false); });
    if (buttons.preview)
        onClick(buttons.preview, [this, &decl] { carePrintClick(decl, true); });
    // Connected only for kinds with a calendar link, because addCalendarClick follows that pointer
    // without testing it.
    if (decl.kind().calendar)
        onClick(buttons.calendar, [this, &decl] { addCalendarClick(decl); });
    // The "Edit.." links beside the lists the page picks from.
    const struct {
        const char* name;
        void (TMainForm::*handler)();
    } listEditors[] = {{"le_edit_wormer", &TMainForm::EditWormers1Click},
                       {"le_vacc_edit", &TMainForm::EditVaccinationType1Click}};
    for (const auto& [label, field] : built.links) {
        const ContactColumns& picks = field->picks;
        if (!picks.empty())
            onSignal(label, &LinkLabel::clicked, this,
                     [this, &decl, &picks] { selectContactClick(decl, picks); });
        // A link is matched to its editor by object name. A link that matches neither name opens
        // no editor from here.
        for (const auto& editor : listEditors) {
            if (label->objectName() == QLatin1String(editor.name))
                onSignal(label, &LinkLabel::clicked, this,
                         [this, h = editor.handler] { (this->*h)(); });
        }
    }
    for (const auto& [subList, subListButtons] : built.subLists)
        wireSubList(*subList, subListButtons);
    // Clicking an event in the grid loads the classes that belong to it.
    if (decl.reloadsEventClasses)
        onSignal(built.grid, &QAbstractItemView::clicked, this, [this] { DBAdvEventGridClick(); });
    auto* exportRows = new QAction(tr("Export to CSV..."), built.grid);
    exportRows->setObjectName(QStringLiteral("ExportRows1"));
    // The record set and the horse's name are looked up at the click and not at wiring, so the
    // export carries the name of the horse then selected.
    onTrigger(exportRows, [&decl] {
        ExportRowsToCsv(DModule->*decl.kind().query,
                        QString::fromLatin1(decl.kind().table) + u'-' + DModule->GetHorseName());
    });
    built.grid->addAction(exportRows);
    // With this policy a right click on the grid offers the actions added to it, so exportRows
    // needs no menu of its own.
    built.grid->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TMainForm::wireSubList(const SubListSpec& decl, const SubListButtons& buttons) {
    onClick(buttons.add, [this, &decl] { subListNewClick(decl); });
    onClick(buttons.save, [this, &decl] { subListSaveClick(decl); });
    onClick(buttons.remove, [this, &decl] { subListDeleteClick(decl); });
}

void TMainForm::wireSaveTracking() {
    // A Save button that has just posted its row is disabled until a control
    // wired to it changes again, also when showing another record changes it.
    for (const BuiltPage& built : m_carePages) {
        for (const auto& [tracker, control] : built.tracked) {
            // The tracker must not be None: that maps to page 0, and saveButton would then ask for
            // element -1.
            QPushButton* save = saveButton(trackedPage(tracker));
            auto enable = [save] { save->setEnabled(true); };
            // Each type of control has its own signal for a change, so the cast picks the one to
            // connect. The button is the receiver's context, which ends the connection when the
            // button goes.
            if (auto* picker = qobject_cast<DateField*>(control))
                connect(picker, &DateField::dateChanged, save, enable);
            else if (auto* edit = qobject_cast<QLineEdit*>(control))
                connect(edit, &QLineEdit::textChanged, save, enable);
            else if (auto* check = qobject_cast<QCheckBox*>(control))
                connect(check, &QCheckBox::clicked, save, enable);
            else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
                connect(memo, &QPlainTextEdit::textChanged, save, enable);
            else if (auto* combo = qobject_cast<QComboBox*>(control))
                connect(combo, &QComboBox::currentTextChanged, save, enable);
        }
    }
    enableSaveOnPendingChange(SaveTracker::btn_farrier_save);
    enableSaveOnPendingChange(SaveTracker::btn_vet_save);
}

void TMainForm::enableSaveOnPendingChange(SaveTracker tracker) {
    // Whatever control made it, a change not yet posted has its Save button.
    const int page = trackedPage(tracker);
    RecordSet* records = DModule->*carePages().at(page - 1).kind().query;
    QPushButton* save = saveButton(page);
    auto enable = [records, save] {
        // Leaving the editing state is a change of state too, so the button is enabled only if the
        // row is being edited. Disabling it is left to careSaveClick.
        if (records->isEditing())
            save->setEnabled(true);
    };
    connect(records, &RecordSet::stateChanged, save, enable);
    connect(records, &RecordSet::rowChanged, save, enable);
}

QPushButton* TMainForm::saveButton(int pageIndex) const {
    // Pages count from 1 and the list from 0: page 5, the vet page, is element 4.
    return m_carePages.at(pageIndex - 1).buttons.save;
}

void TMainForm::buildMenu() {
    // Items without NeedsData stay enabled when no data file is open, such as Recovery, which can
    // bring one back. The horse's Preview and Print are left out of it too, because
    // SetHorsePresent switches those two.
    const MenuItem items[] = {
        {QT_TR_NOOP("&System"), QT_TR_NOOP("&Settings"), "Settings1", &TMainForm::Settings1Click},
        {QT_TR_NOOP("&System"), "-", nullptr, nullptr},
        {QT_TR_NOOP("&System"), QT_TR_NOOP("&Backup"), "Backup1", &TMainForm::Backup1Click},
        {QT_TR_NOOP("&System"), QT_TR_NOOP("Recovery"), "RestoreBackup1",
         &TMainForm::RestoreBackup1Click},
        {QT_TR_NOOP("&System"), QT_TR_NOOP("Export to CSV..."), "ExportCsv1",
         &TMainForm::ExportCsv1Click, NeedsData},
        {QT_TR_NOOP("&System"), "-", nullptr, nullptr},
        {QT_TR_NOOP("&System"), QT_TR_NOOP("&Exit"), "Exit1", &TMainForm::btn_exitClick},
        {QT_TR_NOOP("&Horses"), QT_TR_NOOP("&New"), "New1", &TMainForm::btn_newClick, NeedsData},
        {QT_TR_NOOP("&Horses"), QT_TR_NOOP("&Search"), "Search1", &TMainForm::Search1Click,
         NeedsData},
        {QT_TR_NOOP("&Horses"), QT_TR_NOOP("&Delete"), "Delete1", &TMainForm::Delete1Click,
         NeedsData},
        {QT_TR_NOOP("&Horses"), "-", nullptr, nullptr},
        {QT_TR_NOOP("&Horses"), QT_TR_NOOP("P&review"), "View1_horse", &TMainForm::View1_horseClick,
         false, &TMainForm::View1_horse},
        {QT_TR_NOOP("&Horses"), QT_TR_NOOP("&Print"), "Print1_horse", &TMainForm::Print1_horseClick,
         false, &TMainForm::Print1_horse},
        {QT_TR_NOOP("&Horses"), "-", nullptr, nullptr},
        {QT_TR_NOOP("&Horses"), QT_TR_NOOP("Edit Horse Status"), "EditHorseStatus1",
         &TMainForm::btn_edit_statusClick, NeedsData},
        {QT_TR_NOOP("&Horses"), QT_TR_NOOP("Edit Wormers"), "EditWormers1",
         &TMainForm::EditWormers1Click, NeedsData},
        {QT_TR_NOOP("&Horses"), QT_TR_NOOP("Edit Vaccination"), "EditVaccinationType1",
         &TMainForm::EditVaccinationType1Click, NeedsData},
        {QT_TR_NOOP("&Horses"), QT_TR_NOOP("Edit Document Kinds"), "EditDocumentKinds1",
         &TMainForm::EditDocumentKinds1Click, NeedsData},
        {QT_TR_NOOP("&Reports"), QT_TR_NOOP("&Money Report"), "Money1", &TMainForm::Money1Click,
         NeedsData},
        {QT_TR_NOOP("&Reports"), QT_TR_NOOP("&Weight Chart"), "WeightChart1",
         &TMainForm::WeightChart1Click, NeedsData},
        {QT_TR_NOOP("&Calendar"), QT_TR_NOOP("&Add"), "oDoList1", &TMainForm::oDoList1Click,
         NeedsData},
        {QT_TR_NOOP("&Calendar"), QT_TR_NOOP("&View Calendar"), "ViewCalendar1",
         &TMainForm::btn_todoClick, NeedsData},
        {QT_TR_NOOP("&Calendar"), QT_TR_NOOP("Due and Overdue"), "DueAndOverdue1",
         &TMainForm::btn_dueClick, NeedsData},
        {QT_TR_NOOP("&Help"), QT_TR_NOOP("Hoofmark Help"), "HoofmarkHelp1",
         &TMainForm::HoofmarkHelp1Click},
        {QT_TR_NOOP("&Help"), QT_TR_NOOP("&About"), "About1", &TMainForm::About1Click},
    };
    QMenu* menu = nullptr;
    QString menuTitle;
    for (const MenuItem& item : items) {
        // The title starts empty and so differs from the first item's, which means a menu exists
        // before anything is added to it.
        if (menuTitle != QLatin1String(item.menu)) {
            menuTitle = QLatin1String(item.menu);
            menu = menuBar()->addMenu(tr(item.menu));
        }
        // Goes on to the next line before the null name and handler of a separator could be used.
        if (qstrcmp(item.text, "-") == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(tr(item.text));
        action->setObjectName(QLatin1String(item.name));
        // The handler is copied because the table of items is gone when buildMenu returns.
        onTrigger(action, [this, h = item.handler] { (this->*h)(); });
        if (item.needsData)
            m_dataActions.append(action);
        // Fills View1_horse and Print1_horse, which SetHorsePresent uses without testing them for
        // null.
        if (item.member)
            this->*item.member = action;
    }
}

// Runs at the end of the constructor and again after a recovery, so it may only set state: a
// connection made here would be made twice.
void TMainForm::FormCreate() {
    AdvTabWindow->setCurrentIndex(0);
    // Sets the text of the notice before the next line may make the notice visible.
    ShowDataState();
    SetHorsePresent(DModule->HasHorse());
    DBHorseImageThumbs->pictureModel()->reload();
    // Counted once the window is up: on years of entries the window then
    // appears first, and "Due (n)" follows at once.
    QMetaObject::invokeMethod(
        this, [this] { runReportingErrors([this] { RefreshDueCount(); }); }, Qt::QueuedConnection);
}

// Connected to currentChanged, so it runs after the switch, and pageIndex is the page now shown.
void TMainForm::AdvTabWindowChanging(int pageIndex) {
    UpdatePageState(pageIndex);
}

void TMainForm::RefreshActivePageState() {
    UpdatePageState(AdvTabWindow->currentIndex());
}

// Enables the page's controls when it has a record and shows its hint when it has none. Profile
// (0) and Documents (12) lie outside the range and are left alone.
void TMainForm::UpdatePageState(int pageIndex) {
    if (pageIndex < 1 || pageIndex > int(m_carePages.size()))
        return;
    const RecordSet* records = DModule->*carePages().at(pageIndex - 1).kind().query;
    // A closed query counts as an empty one, so the page shows its hint and disabled controls.
    const int count = records->isOpen() ? records->rowCount() : 0;
    const BuiltPage& page = m_carePages.at(pageIndex - 1);
    for (QWidget* detail : page.details)
        detail->setEnabled(count > 0);
    page.hint->setVisible(count <= 0);
    showDocumentCount(pageIndex);
}

// Writes the number of documents linked to the page's current record beside its buttons: nothing
// for 0, "1 document" for 1, "4 documents" for 4.
void TMainForm::showDocumentCount(int pageIndex) {
    if (pageIndex < 1 || pageIndex > int(m_carePages.size()))
        return;
    const RecordSet* records = DModule->*carePages().at(pageIndex - 1).kind().query;
    // A row still being inserted counts as 0 without asking the data file, because documents are
    // linked only to a record that has been written.
    const int count = DModule->KeepsDocuments() && records->isOpen() && !records->isEmpty() &&
                              records->state() != RecordSet::State::Insert
                          ? DocumentStore::linkedCount(*DModule->ZConnectSqlLite, pageIndex,
                                                       records->longValue(QStringLiteral("id")))
                          : 0;
    m_carePages.at(pageIndex - 1)
        .buttons.documentCount->setText(count == 0   ? QString()
                                        : count == 1 ? tr("1 document")
                                                     : tr("%1 documents").arg(count));
}

void TMainForm::attachDocumentClick(const CarePageSpec& decl) {
    RecordSet* records = DModule->*decl.kind().query;
    // Without a current record there is no id to file documents under, and a data file may have no
    // place for documents.
    if (!DModule->KeepsDocuments() || !records->isOpen() || records->isEmpty())
        return;
    // The record is written first: the documents are filed under its id.
    records->post();
    m_documentsPage->chooseAndAdd(decl.index, records->longValue(QStringLiteral("id")));
    showDocumentCount(decl.index);
}

void TMainForm::ShowDataState() {
    const bool connected = DModule->IsConnected();
    for (QWidget* control : std::as_const(m_dataControls))
        control->setEnabled(connected);
    for (QAction* action : std::as_const(m_dataActions))
        action->setEnabled(connected);
    // Connected gives the text for an empty register. Otherwise SystemOk decides between a data
    // file that did not open and a failed folder check. The text is set even when horses exist;
    // the notice stays hidden then.
    const NoHorseText& text = connected           ? EmptyRegister
                              : DModule->SystemOk ? DataFileUnreadable
                                                  : FolderCheckFailed;
    lb_no_horses->setText(tr(text.heading));
    lb_no_horses_hint->setText(tr(text.line));
}

void TMainForm::SetHorsePresent(bool present) {
    // Remembered so that horsesChanged acts only on the step from having a horse to having none.
    m_horsePresent = present;
    // Only the tab bar is disabled, not the whole tab widget, so the notice on the Profile page is
    // not greyed out with it. Callers that may pass false go to page 0 first.
    AdvTabWindow->tabBar()->setEnabled(present);
    for (QWidget* detail : m_profileDetails)
        detail->setVisible(present);
    View1_horse->setEnabled(present);
    Print1_horse->setEnabled(present);
    AdvGroupBoxInfo->setVisible(!present);
}

void TMainForm::horsesChanged() {
    const RecordSet* horses = DModule->ZQueryHorses;
    // Goes on only when a horse was shown until now and the open query has no rows. A closed query
    // is not taken for an empty register.
    if (!m_horsePresent || !horses->isOpen() || !horses->isEmpty())
        return;
    // The last horse is gone: the window looks as on an empty register at
    // start-up, and no records of the deleted horse stay loaded, where the
    // next Add Horse would show them and "New" would file under no horse.
    runReportingErrors([] {
        const QList<RecordSet*> records = DModule->horseRecordQueries();
        // Two passes, so that every pending edit is written while all the queries are still open.
        for (RecordSet* query : records)
            query->post();
        for (RecordSet* query : records)
            query->close();
    });
    // Goes to the Profile page first, because that is where the notice stands.
    AdvTabWindow->setCurrentIndex(0);
    SetHorsePresent(false);
}

void TMainForm::btn_newClick() {
    RecordOperations::newHorse(*DModule);
    // Brings the details into view at once, also on a register that was empty, so the new horse
    // can be filled in.
    SetHorsePresent(true);
    // Leaves a note for btn_save_horseClick to open the new horse's records once its row is saved.
    NewHorsePending = true;
}

void TMainForm::btn_save_horseClick() {
    // A field still holding typing is read first: what it writes is saved too.
    if (DModule->IsConnected())
        DModule->ZQueryHorses->collectTyping();
    if (DModule->IsConnected() && DModule->ZQueryHorses->isEditing())
        DModule->ZQueryHorses->post();
    // The care records are opened by the horse's id, so this waits until the post above has
    // written the new row. The flag is cleared so that later saves do not open them again.
    if (NewHorsePending) {
        NewHorsePending = false;
        DModule->OpenHorseRecords(DModule->GetHorseId());
    }
}

// Handles "Select Photo": reads the chosen file, checks that it decodes as a picture, and stores
// it with the current horse.
void TMainForm::Button1Click() {
    if (!DModule->HasHorse())
        return;
    QStringList patterns;
    // Builds the file filter, such as "*.png *.jpg", from the formats Qt can read on this
    // computer.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    const QString fileName = Dialogs::instance().openFileName(
        tr("Select Photo"), QString(), tr("Pictures (%1);;All files (*)").arg(patterns.join(u' ')));
    if (fileName.isEmpty())
        return;
    // Noted before the list is reloaded below, so that the same horse can be made current again
    // afterwards.
    const int selected = DBHorseImageThumbs->currentIndex().row();

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        Dialogs::instance().messageBox(
            tr("Can't read the picture file %1: %2").arg(fileName, file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    // A file that is no picture would leave the horse without one. Decoding
    // it small reads all of it without the memory of a full-size photo.
    if (decodePicture(bytes, {1, 1}).isNull()) {
        Dialogs::instance().messageBox(
            tr("%1 is not a picture Hoofmark can show; the horse keeps its photo.").arg(fileName));
        return;
    }
    // The file's bytes are stored as they are; the tiny decoded picture above served only as a
    // test.
    image_horse = bytes;
    RecordSet* horses = DModule->ZQueryHorses;
    horses->setValue(QStringLiteral("image"), image_horse);
    horses->post();
    // The list holds its own pictures, so it is reloaded after the post to show the new photo.
    DBHorseImageThumbs->pictureModel()->reload();
    horses->setCurrentRow(selected);
}

void TMainForm::btn_exitClick() {
    close();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Closing by any means keeps what was typed. When the database refuses a
    // row (a read-only data file, a full disk) the user chooses: the window
    // stays open with the typing intact, or closes without it.
    try {
        // Throws when something cannot be written, so the accept below is reached only if
        // everything was.
        DModule->PostPendingEdits();
        event->accept();
    } catch (const Refusal&) {
        // A box holds typing that is not what it asks for: the user was told
        // and mends it there.
        event->ignore();
    } catch (const std::exception& refusal) {
        // The exception's own text becomes the reason given in the question.
        if (closeWithoutSaving(QString::fromStdString(refusal.what())))
            event->accept();
        else
            event->ignore();
    }
}

QList<RecordSet*> TMainForm::unsavedRecords() const {
    QList<RecordSet*> unsaved;
    // Searches below both the data module and this window, because pages own record sets too; the
    // documents list is a child of its page. findChildren goes through all levels.
    for (const QObject* owner : std::initializer_list<const QObject*>{DModule, this}) {
        for (RecordSet* records : owner->findChildren<RecordSet*>()) {
            if (records->isEditing())
                unsaved.append(records);
        }
    }
    return unsaved;
}

bool TMainForm::closeWithoutSaving(const QString& reason) {
    // Collected once, before the question, so that the rows named to the user are the very ones
    // cancelled afterwards.
    const QList<RecordSet*> unsaved = unsavedRecords();
    QStringList lost;
    for (const RecordSet* records : unsaved)
        lost.append(describeRecord(records));
    // If no record set is in editing state, the question speaks of "the last change" instead of
    // ending in an empty list.
    const QString question =
        tr("Hoofmark could not save your changes: %1\n\nNot saved: %2.\n\nClose "
           "without saving these changes? OK closes Hoofmark and they are lost; "
           "Cancel keeps the window open with the changes.")
            .arg(reason, lost.isEmpty() ? tr("the last change") : lost.join(QStringLiteral("; ")));
    // An answer of 1 is OK. Any other result returns false, which makes closeEvent keep the window
    // open with the edits untouched.
    if (DModule->ShowMessageForm(question, 0) != 1)
        return false;
    // Dropped now, so that nothing on the way out writes them after all.
    for (RecordSet* records : unsaved)
        records->cancel();
    // The log keeps a description of what was dropped, since the rows themselves are already
    // cancelled.
    DModule->WriteLog(QStringLiteral("Closed without saving: ") + lost.join(QStringLiteral("; ")),
                      false);
    return true;
}

void TMainForm::btn_horse_printClick(bool preview) {
    if (DModule->ZQueryHorses->rowCount() > 0)
        DModule->PrintHorseReport(preview);
}

// Needs no test for a horse, because SetHorsePresent disables this menu item while there is none.
void TMainForm::View1_horseClick() {
    DModule->PrintHorseReport(true);
}

// The horse report is printed as the Profile page's "Print" does.
void TMainForm::Print1_horseClick() {
    DModule->PrintHorseReport(false);
}

void TMainForm::HoofmarkHelp1Click() {
    const QString guide =
        ShippedFiles::folder(QStringLiteral("help")) + QStringLiteral("/index.html");
    // Tested before the window is made, so a missing guide is reported with its path instead of
    // opening an empty help window.
    if (!QFileInfo::exists(guide)) {
        Dialogs::instance().messageBox(tr("The user guide was not found: ") + guide);
        return;
    }
    auto* help = new THelpForm(guide, this);
    help->show();
}

void TMainForm::About1Click() {
    auto* about = new TAboutForm(this);
    connect(about, &TAboutForm::guideWanted, this, &TMainForm::HoofmarkHelp1Click);
    about->show();
}

void TMainForm::Settings1Click() {
    TSettingsForm settings(this);
    // 1 means the dialog was confirmed; any other result leaves the settings in use as they are.
    if (settings.Execute() == 1)
        DModule->ReadSettings();
}

void TMainForm::Backup1Click() {
    TBackupForm backup;
    if (backup.Execute() == 1)
        DModule->ReadSettings();
}

void TMainForm::RestoreBackup1Click() {
    TRestoreForm restore(this);
    if (restore.Execute() != 1)
        return;
    // Reached only after a confirmed dialog, as the test above returns otherwise. The window is
    // refreshed after this call so that it shows the recovered register.
    DModule->RecoverDataFile(restore.SourceFile());
    // The register may now be another one: show it as at start-up.
    FormCreate();
}

void TMainForm::Label26Click() {
    // The link in the footer opens the web address if there is one, and otherwise the user guide.
    if (TAboutForm::webAddress().isEmpty())
        HoofmarkHelp1Click();
    else
        Dialogs::instance().openUrl(QUrl(TAboutForm::webAddress()));
}

void TMainForm::DBAdvEventGridClick() {
    // Loads the classes again for the event now current. Only the page marked reloadsEventClasses
    // is wired to this.
    DModule->OpenEventRecords();
}

void TMainForm::btn_addressbookClick() {
    AddressBookForm->ShowAddressBook();
}

void TMainForm::btn_todoClick() {
    (new TCalendarForm(this))->show();
}

void TMainForm::btn_Day_LogClick() {
    TDayLogForm::Open(this);
}

void TMainForm::Money1Click() {
    (new TMoneyForm(this))->ShowMoneyReport(DModule->GetHorseId());
}

void TMainForm::WeightChart1Click() {
    (new TWeightChartForm(this))->ShowWeightChart(DModule->GetHorseId());
}

void TMainForm::oDoList1Click() {
    (new TEditCalendarForm(this))->OpenEntry(0, true);
}

void TMainForm::btn_dueClick() {
    TDueForm::Open(this);
}

void TMainForm::RefreshDueCount() {
    const qsizetype count = TDueForm::CurrentCount();
    // A count of 3 gives "Due (3)"; 0 gives the plain "Due".
    btn_due->setText(count > 0 ? tr("Due (%1)").arg(count) : tr("Due"));
}

void TMainForm::showVaccination(qint64 horseId, qint64 vaccinationId) {
    DModule->GotoHorse(horseId);
    // If the wanted horse did not become the current one, stop before the page is switched: the
    // vaccinations loaded would belong to another horse.
    if (DModule->GetHorseId() != horseId)
        return;
    // Care pages and calendar link types share their numbers.
    AdvTabWindow->setCurrentIndex(LinkVaccination);
    // Searches the rows loaded for the current horse, so it must come after GotoHorse.
    DModule->ZQueryVacc->locate(QStringLiteral("id"), vaccinationId);
    raise();
    activateWindow();
}

void TMainForm::ExportCsv1Click() {
    ExportTablesToCsv(this);
}

void TMainForm::selectContactClick(const CarePageSpec& decl, const ContactColumns& picks) {
    selectContactInto(*(DModule->*decl.kind().query), picks);
}

// Shared by the Profile page and the care pages: the user picks a contact, and the columns named
// in picks are copied into the current row of records. Nothing is copied unless the window returns
// 1.
void TMainForm::selectContactInto(RecordSet& records, const ContactColumns& picks) {
    if (SelectContactFrom->SelectContact() != 1)
        return;
    // Reads the picked contact from the contacts query, so it must run before the filter is
    // lifted, which could move that query to another row.
    RecordOperations::copyContact(records, *DModule->ZQueryContacts, picks);
    DModule->ZQueryContacts->setFiltered(false);
}

void TMainForm::addCalendarClick(const CarePageSpec& decl) {
    RecordSet* records = DModule->*decl.kind().query;
    if (!records->isOpen() || records->isEmpty())
        return;
    // The pointer is set here, because wireCarePage connects this handler only for kinds that have
    // a calendar link.
    const CalendarLink& link = *decl.kind().calendar;
    const qint64 id = records->longValue(QStringLiteral("id"));
    // One entry for each record: if an entry is already linked to this page number and id, no
    // second one is started.
    if (DModule->FindCalendarLink(decl.index, id))
        return;
    // What the page shows, typing not yet saved included.
    (new TEditCalendarForm(this))
        ->NewLinkedEntry(careKindText(link.subjectPrefix) + DModule->GetHorseName(),
                         records->text(QLatin1String(link.contactColumn)),
                         Encoding::readDate(records->value(QLatin1String(link.dateColumn))),
                         CalendarLinkType(decl.index), id);
}

void TMainForm::careNewClick(const CarePageSpec& decl) {
    if (!DModule->IsConnected())
        return;
    RecordOperations::newCareRecord(*DModule, decl.kind());
    // The classes loaded still belong to the event shown before, so they are read again for the
    // new one.
    if (decl.reloadsEventClasses)
        DModule->OpenEventRecords();
    // The first record of a page turns its hint off and its controls on.
    RefreshActivePageState();
}

void TMainForm::careSaveClick(const CarePageSpec& decl) {
    RecordSet* records = DModule->*decl.kind().query;
    if (!DModule->IsConnected())
        return;
    // A field still holding typing is read first: what it writes is saved too.
    records->collectTyping();
    // Without an edit there is nothing to post, and the Save button keeps its present state.
    if (!records->isEditing())
        return;
    records->post();
    // Only the farrier and vet pages have the wiring that enables the button again; on any other
    // page it would stay disabled.
    if (decl.index == trackedPage(SaveTracker::btn_farrier_save) ||
        decl.index == trackedPage(SaveTracker::btn_vet_save))
        saveButton(decl.index)->setEnabled(false);
}

void TMainForm::careDeleteClick(const CarePageSpec& decl) {
    RecordSet* records = DModule->*decl.kind().query;
    if (records->isOpen() && !records->isEmpty()) {
        // The question names the record by its day and, where the kind has one, a further column.
        // Only the answer 1 deletes.
        if (DModule->ShowMessageForm(tr("Delete %1?").arg(recordToDelete(decl.kind(), records)),
                                     0) == 1) {
            records->remove();
            // Another event is current after the deletion, or none, so the classes are read again.
            if (decl.reloadsEventClasses)
                DModule->OpenEventRecords();
        }
    }
    // Deleting the last record brings the page's hint back and disables its controls.
    RefreshActivePageState();
}

void TMainForm::carePrintClick(const CarePageSpec& decl, bool preview) {
    const RecordSet* records = DModule->*decl.kind().query;
    // With no record on the page, Print and Preview do nothing.
    if (records->isOpen() && !records->isEmpty())
        DModule->PrintCategoryReport(decl.kind().reportCategory, preview);
}

void TMainForm::subListNewClick(const SubListSpec& decl) {
    // newSubItem returns false when there is no parent record to hang the item on; the page's own
    // message then tells the user what is missing.
    if (!RecordOperations::newSubItem(*DModule, *decl.records))
        Dialogs::instance().messageBox(carePageText(decl.noParentMessage));
}

void TMainForm::subListSaveClick(const SubListSpec& decl) {
    RecordSet* items = DModule->*decl.records->query;
    // Posts the dependent list alone; the care record above it has its own Save button.
    if (DModule->IsConnected() && items->isEditing())
        items->post();
}

void TMainForm::subListDeleteClick(const SubListSpec& decl) {
    RecordSet* items = DModule->*decl.records->query;
    // A dependent row is removed without a question, unlike a care record in careDeleteClick.
    if (items->isOpen() && !items->isEmpty())
        items->remove();
}

void TMainForm::btn_edit_statusClick() {
    HorseStatusForm->ShowStatusEditor();
}

void TMainForm::EditWormers1Click() {
    TEditWormerForm(this).ShowWormerEditor();
}

void TMainForm::EditVaccinationType1Click() {
    TEditVaccForm(this).ShowVaccTypeEditor();
}

void TMainForm::EditDocumentKinds1Click() {
    // A data file that keeps no documents has no kinds to edit, so the menu item then does
    // nothing.
    if (DModule->KeepsDocuments())
        TEditDocKindsForm(this).ShowDocKindsEditor();
}

void TMainForm::Search1Click() {
    TSearchForm(this).ShowSearch();
}

void TMainForm::Delete1Click() {
    RecordSet* horses = DModule->ZQueryHorses;
    if (!horses->isOpen() || horses->isEmpty())
        return;
    // Deletes only when the dialog returns 1. If that was the last horse, the reset of the horses
    // query leads to horsesChanged, which closes the horse's records and shows the notice.
    if (TAskDeleteForm(this).AskDeleteHorse(DModule->GetHorseName()) == 1)
        RecordOperations::deleteHorse(*DModule, DModule->GetHorseId());
}
