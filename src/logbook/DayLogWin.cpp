/*
 * Shows dated notes one at a time and lets the user step through, pick by calendar, write, change,
 * delete, print and export them. ZQueryNotes holds the notes in date order, and its current row is
 * the note on show; after moving that row or changing its data, a handler calls ShowCurrentNote to
 * refill the labels. The flags m_atStart and m_atEnd go with the cursor and decide which step
 * button is off. A new note or a changed date goes through reloadAt, which restores the order.
 * Reports are built from the same rows.
 */
#include "DayLogWin.h"

#include "CalendarWin.h"
#include "ChangeHub.h"
#include "Clock.h"
#include "Connection.h"
#include "DModuleWin.h"
#include "Encodings.h"
#include "FollowDataFile.h"
#include "NamedButton.h"
#include "NoteEditWin.h"
#include "RecordSet.h"
#include "Report.h"
#include "ReportOperations.h"
#include "ReportingConnect.h"
#include "WindowPlacement.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Only marked for translation here; the constructor translates it with tr() when it makes the
// labels.
const char* const Empty = QT_TRANSLATE_NOOP("TDayLogForm", "Empty");
// The name under which logBookReport hands its rows to the report.
const QString DataSetName = QStringLiteral("frxDBDataLogBook");

// A note's day in the user's long date format; a day that cannot be read is
// shown as it is stored.
QString longDate(const QVariant& stored) {
    const QDate day = Encoding::readDate(stored);
    return day.isValid() ? QLocale().toString(day, QLocale::LongFormat) : stored.toString();
}

// A note's day as printed: the long date with the weekday on a line of its
// own, so that the date takes two lines of its column.
QString printedLongDate(const QVariant& stored) {
    // In English "Monday, June 3" becomes "Monday," above "June 3": the weekday has 6 letters, so
    // index 6 is the comma and index 7 the space that turns into a line break. A locale whose long
    // date does not begin with the weekday and a comma keeps its date on one line, and so does an
    // unreadable day.
    QString text = longDate(stored);
    const QDate day = Encoding::readDate(stored);
    const QString weekday = day.isValid() ? QLocale().dayName(day.dayOfWeek()) : QString();
    if (!weekday.isEmpty() && text.startsWith(weekday + QStringLiteral(", ")))
        text[weekday.size() + 1] = u'\n';
    return text;
}

// A drop-down menu with its title written up a bar along its left side.
class SideBarMenu : public QMenu {
public:
    SideBarMenu(const QString& title, QWidget* parent) : QMenu(parent), m_title(title) {
        // The left margin moves the menu's entries clear of the bar.
        setContentsMargins(BarWidth, 0, 0, 0);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // The menu paints itself first, so that the bar lies on top of its background.
        QMenu::paintEvent(event);
        QPainter painter(this);
        const QRect bar(0, 0, BarWidth, height());
        painter.fillRect(bar, palette().color(QPalette::Highlight));
        painter.setPen(palette().color(QPalette::HighlightedText));
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        // After moving to the bar's lower left corner and turning by -90 degrees, x runs up the
        // bar and y runs across it. That is why the text rectangle takes the bar's height as its
        // width, less 6 pixels at either end, and BarWidth as its height.
        painter.translate(bar.bottomLeft());
        painter.rotate(-90);
        painter.drawText(QRect(6, 0, bar.height() - 12, BarWidth), Qt::AlignLeft | Qt::AlignVCenter,
                         m_title);
    }

private:
    static constexpr int BarWidth = 22;
    QString m_title;
};

QLabel* makeLabel(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Notes are shown as typed: markup in them is text.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Scales by point size, so the font passed in must have one; a font sized in pixels reports -1
// here.
QFont scaled(QFont font, double factor, bool bold) {
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

} // namespace

// The notes and the day lookup have separate record sets, because the calendar asks about days
// while it is drawn and must not move the cursor of the note on show.
TDayLogForm::TDayLogForm(QWidget* parent)
    : TopLevelWindow(parent),
      ZQueryNotes(new RecordSet(DModule->ZConnectSqlLite, QStringLiteral("ZQueryNotes"), this)),
      ZQueryDay(new RecordSet(DModule->ZConnectSqlLite, QStringLiteral("ZQueryDay"), this)) {
    setObjectName(QStringLiteral("DayLogForm"));
    // Closing the window also frees it, so no pointer to it may be used after that without a
    // check; Open keeps a QPointer for this reason.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Log Book"));
    ZQueryNotes->setSql(QStringLiteral("SELECT * FROM notes"));
    // Much rests on this order: Prev and Next step through it, ShowLogBook takes the last row as
    // the newest, and a calendar pick takes the first match as the day's first note.
    ZQueryNotes->setSort(QStringLiteral("date"), Qt::AscendingOrder);

    lb_note_type = makeLabel(tr("Log Book"), "lb_note_type", this);
    lb_note_type->setFont(scaled(font(), 2.0, true));
    l_date = makeLabel(tr(Empty), "l_date", this);
    l_date->setFont(scaled(font(), 1.5, true));
    l_date->setAlignment(Qt::AlignCenter);
    l_date->setWordWrap(true);
    l_subject = makeLabel(tr(Empty), "l_subject", this);
    l_subject->setFont(scaled(font(), 1.15, true));
    l_subject->setWordWrap(true);
    log_text = makeLabel(tr(Empty), "log_text", this);
    log_text->setWordWrap(true);
    log_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    log_text->setMargin(8);
    // A long note scrolls rather than running off the window.
    auto* textArea = new QScrollArea(this);
    textArea->setObjectName(QStringLiteral("log_text_area"));
    textArea->setWidgetResizable(true);
    textArea->setWidget(log_text);
    textArea->setBackgroundRole(QPalette::Base);

    // The marks come from DayHasNotes at drawing time, so handlers that change notes only call
    // update() on the calendar to renew them.
    AdvSmoothCalendar1 =
        new MarkedCalendar([this](const QDate& day) { return DayHasNotes(day); }, this, false);
    AdvSmoothCalendar1->setObjectName(QStringLiteral("AdvSmoothCalendar1"));
    AdvSmoothCalendar1->setFirstDayOfWeek(Qt::Monday);
    AdvSmoothCalendar1->setGridVisible(true);
    AdvSmoothCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    AdvSmoothCalendar1->setMinimumSize(320, 240);
    // A mouse click sends clicked and the Enter key sends activated, so both are needed for mouse
    // and keyboard. A double click may send both, which merely selects the same day again.
    onSignal(AdvSmoothCalendar1, &QCalendarWidget::clicked, this,
             [this](const QDate& day) { AdvSmoothCalendar1SelectDate(day); });
    onSignal(AdvSmoothCalendar1, &QCalendarWidget::activated, this,
             [this](const QDate& day) { AdvSmoothCalendar1SelectDate(day); });

    btn_prev = makeButton(tr("Prev"), "btn_prev", this);
    btn_next = makeButton(tr("Next"), "btn_next", this);
    QPushButton* btn_new = makeButton(tr("New"), "btn_new", this);
    QPushButton* btn_Edit = makeButton(tr("Edit"), "btn_Edit", this);
    QPushButton* btn_delete = makeButton(tr("Delete"), "btn_delete", this);
    btn_print = makeButton(tr("Print"), "btn_print", this);
    QPushButton* btn_close = makeButton(tr("Close"), "btn_close", this);
    btn_prev->setEnabled(false);
    btn_next->setEnabled(false);
    onClick(btn_next, [this] { btn_nextClick(); });
    onClick(btn_prev, [this] { btn_prevClick(); });
    onClick(btn_new, [this] { btn_newClick(); });
    onClick(btn_Edit, [this] { btn_EditClick(); });
    onClick(btn_delete, [this] { btn_deleteClick(); });
    onClick(btn_close, [this] { btn_closeClick(); });

    // setMenu() does not take ownership, so the button is made the menu's parent and frees it.
    auto* printMenu = new SideBarMenu(tr("Select Print"), btn_print);
    printMenu->setObjectName(QStringLiteral("PopupMenu1"));
    const struct {
        const char* caption;
        const char* name;
        void (TDayLogForm::*handler)();
    } items[] = {
        {QT_TR_NOOP("Print All"), "PrintAll1", &TDayLogForm::PrintAll1Click},
        {QT_TR_NOOP("Print From Selected"), "PrintFromSelected1",
         &TDayLogForm::PrintFromSelected1Click},
        {QT_TR_NOOP("Print Selected"), "PrintSelected1", &TDayLogForm::PrintSelected1Click},
        {nullptr, nullptr, nullptr},
        {QT_TR_NOOP("Export To PDF"), "ExportToPDF1", &TDayLogForm::ExportToPDF1Click},
        {QT_TR_NOOP("Export To HTML"), "ExportToHTML1", &TDayLogForm::ExportToHTML1Click},
        {nullptr, nullptr, nullptr}};
    // An entry without a caption stands for a separator; the last one sets "Enable Preview" apart
    // from the commands.
    for (const auto& item : items) {
        if (!item.caption) {
            printMenu->addSeparator();
            continue;
        }
        QAction* action = printMenu->addAction(tr(item.caption));
        action->setObjectName(QLatin1String(item.name));
        // The handler is copied, since the items array ends with the constructor while the action
        // lives on.
        onTrigger(action, [this, h = item.handler] { (this->*h)(); });
    }
    EnablePreview1 = printMenu->addAction(tr("Enable Preview"));
    EnablePreview1->setObjectName(QStringLiteral("EnablePreview1"));
    EnablePreview1->setCheckable(true);
    EnablePreview1->setChecked(true);
    btn_print->setMenu(printMenu);

    auto* noteColumn = new QVBoxLayout;
    noteColumn->addWidget(lb_note_type);
    noteColumn->addWidget(l_date);
    noteColumn->addWidget(l_subject);
    noteColumn->addWidget(textArea, 1);

    auto* buttons = new QGridLayout;
    buttons->addWidget(btn_prev, 0, 0);
    buttons->addWidget(btn_next, 0, 1);
    buttons->addWidget(btn_new, 1, 0);
    buttons->addWidget(btn_Edit, 1, 1);
    buttons->addWidget(btn_delete, 2, 0);
    buttons->addWidget(btn_print, 2, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(AdvSmoothCalendar1);
    side->addLayout(buttons);
    side->addStretch();
    side->addWidget(btn_close);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(noteColumn, 1);
    layout->addLayout(side);
    setTabOrder(btn_prev, btn_next);
    setTabOrder(btn_next, btn_new);
    setTabOrder(btn_new, btn_Edit);
    setTabOrder(btn_Edit, btn_delete);
    setTabOrder(btn_delete, btn_print);
    setTabOrder(btn_print, AdvSmoothCalendar1);
    setTabOrder(AdvSmoothCalendar1, btn_close);
    setFixedSize(980, 560);
    centreOnOwner(this);
    followDataFile(this, &TDayLogForm::DataFileReopened);
    // This program's notes are written here, and shown as they are written.
    onSignal(DModule->Changes, &ChangeHub::changed, this,
             [this](const ChangeHub::Changes& changes) {
                 if (changes.fromElsewhere() && changes.touches(QStringLiteral("notes")))
                     notesChangedElsewhere();
             });

    FormCreate();
}

TDayLogForm* TDayLogForm::Open(QWidget* owner) {
    static QPointer<TDayLogForm> open;
    // A closed one is only waiting to be freed.
    if (open && open->isVisible()) {
        bringToFront(open);
        return open;
    }
    open = new TDayLogForm(owner);
    open->ShowLogBook();
    return open;
}

// Only turns the calendar to the current month; no note is chosen by it.
void TDayLogForm::FormCreate() {
    const QDate today = Clock::today();
    AdvSmoothCalendar1->setCurrentPage(today.year(), today.month());
}

// Both steps start disabled and stay so for an empty book. Otherwise the last row becomes current
// and only Prev is enabled, as nothing newer follows.
void TDayLogForm::ShowLogBook() {
    btn_next->setEnabled(false);
    btn_prev->setEnabled(false);
    if (!ZQueryNotes->isOpen())
        ZQueryNotes->open();
    if (!ZQueryNotes->isEmpty()) {
        moveTo(ZQueryNotes->rowCount() - 1);
        // Has to come after moveTo, which clears both flags.
        m_atEnd = true;
        ShowCurrentNote();
        btn_prev->setEnabled(true);
    }
    show();
}

void TDayLogForm::ShowCurrentNote() {
    if (ZQueryNotes->isEmpty()) {
        l_date->clear();
        l_subject->clear();
        log_text->clear();
        return;
    }
    l_date->setText(longDate(ZQueryNotes->value(QStringLiteral("date"))) + u' ');
    l_subject->setText(ZQueryNotes->text(QStringLiteral("subject")));
    // Notes may be stored with CR LF line ends; the label gets plain line feeds.
    log_text->setText(ZQueryNotes->text(QStringLiteral("note"))
                          .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TDayLogForm::DataFileReopened() {
    // ShowLogBook opens the notes only when they are closed, so without this the old rows would
    // stay.
    ZQueryNotes->close();
    ShowLogBook();
    // ShowLogBook fills the labels only when there are notes; for an empty file this call clears
    // the note shown before.
    ShowCurrentNote();
    AdvSmoothCalendar1->update();
}

void TDayLogForm::notesChangedElsewhere() {
    // Reading again would throw away what is typed but not yet saved.
    if (!ZQueryNotes->isOpen() || ZQueryNotes->holdsTyping())
        return;
    // With no note on show there is no key to return to, so the book starts again on the newest
    // note.
    if (ZQueryNotes->isEmpty()) {
        DataFileReopened();
        return;
    }
    reloadAt(ZQueryNotes->value(QStringLiteral("idnotes")));
    ShowCurrentNote();
    AdvSmoothCalendar1->update();
}

bool TDayLogForm::DayHasNotes(const QDate& day) {
    ZQueryDay->close();
    // The day is compared in the same text form that btn_newClick and btn_EditClick store.
    ZQueryDay->setSql(QStringLiteral("SELECT idnotes FROM notes WHERE date='") +
                      Encoding::dateText(day) + u'\'');
    ZQueryDay->open();
    return !ZQueryDay->isEmpty();
}

// Clears the flags even when the row is the first or last one; a caller that wants a flag set does
// so afterwards.
void TDayLogForm::moveTo(int row) {
    ZQueryNotes->setCurrentRow(row);
    m_atStart = false;
    m_atEnd = false;
}

// The end is noticed only by trying to pass it. With 3 notes and row 1 current, the first call
// moves to row 2 and leaves m_atEnd clear; the second stays on row 2 and sets it.
void TDayLogForm::moveNext() {
    if (ZQueryNotes->currentRow() + 1 < ZQueryNotes->rowCount())
        moveTo(ZQueryNotes->currentRow() + 1);
    else
        m_atEnd = true;
}

// The mirror of moveNext: from row 1 the first call reaches row 0, and only the next one sets
// m_atStart.
void TDayLogForm::movePrior() {
    if (ZQueryNotes->currentRow() > 0)
        moveTo(ZQueryNotes->currentRow() - 1);
    else
        m_atStart = true;
}

void TDayLogForm::enableStepsByFlags() {
    // With no notes both steps are off, whatever the flags say.
    const bool any = !ZQueryNotes->isEmpty();
    btn_next->setEnabled(any && !m_atEnd);
    btn_prev->setEnabled(any && !m_atStart);
}

// Closing and opening runs the query and its sort afresh. Row numbers may differ afterwards, so
// the note is found again by its key. Both flags are cleared, which leaves both steps enabled
// until a click finds no further row.
void TDayLogForm::reloadAt(const QVariant& key) {
    ZQueryNotes->close();
    ZQueryNotes->open();
    ZQueryNotes->locate(QStringLiteral("idnotes"), key);
    m_atStart = false;
    m_atEnd = false;
    enableStepsByFlags();
}

void TDayLogForm::postOrDrop(int shownRow) {
    try {
        ZQueryNotes->post();
    } catch (...) {
        // The new row has to go before the range check, which counts the rows that are left. In a
        // book that was empty none are left, so no row is selected.
        ZQueryNotes->cancel();
        if (shownRow >= 0 && shownRow < ZQueryNotes->rowCount())
            ZQueryNotes->setCurrentRow(shownRow);
        // Passing the failure on also stops btn_newClick before it reloads on a note that was
        // never stored.
        throw;
    }
}

void TDayLogForm::btn_nextClick() {
    // Prev is enabled even if the cursor stayed put, while Next goes off only when the end flag is
    // set. On reaching the last note Next therefore stays enabled for one more click.
    moveNext();
    btn_prev->setEnabled(true);
    ShowCurrentNote();
    if (m_atEnd)
        btn_next->setEnabled(false);
}

void TDayLogForm::btn_prevClick() {
    // Works as btn_nextClick does, towards the oldest note.
    movePrior();
    btn_next->setEnabled(true);
    ShowCurrentNote();
    if (m_atStart)
        btn_prev->setEnabled(false);
}

void TDayLogForm::btn_newClick() {
    if (NoteEditForm->NewNote() != 1)
        return;
    // Taken before append(), which makes the new row current and so loses the place of the note on
    // show.
    const int shownRow = ZQueryNotes->currentRow();
    ZQueryNotes->append();
    ZQueryNotes->setValue(QStringLiteral("note_type"), 1);
    ZQueryNotes->setValue(QStringLiteral("date"), Encoding::dateText(NoteEditForm->GetNoteDate()));
    ZQueryNotes->setValue(QStringLiteral("subject"), NoteEditForm->GetNoteSubject());
    ZQueryNotes->setValue(QStringLiteral("note"), NoteEditForm->GetNoteMessage());
    postOrDrop(shownRow);
    // The new note takes its place in date order.
    reloadAt(ZQueryNotes->value(QStringLiteral("idnotes")));
    ShowCurrentNote();
    AdvSmoothCalendar1->update();
}

void TDayLogForm::btn_EditClick() {
    if (ZQueryNotes->isEmpty())
        return;
    const QDate storedDay = Encoding::readDate(ZQueryNotes->value(QStringLiteral("date")));
    // A stored day that cannot be read is offered as today and stays as
    // stored unless the user picks another day.
    const QDate offeredDay = storedDay.isValid() ? storedDay : Clock::today();
    if (NoteEditForm->EditNote(ZQueryNotes->text(QStringLiteral("subject")),
                               ZQueryNotes->text(QStringLiteral("note")), offeredDay) != 1)
        return;
    const QDate day = NoteEditForm->GetNoteDate();
    // Compared with the day offered, not the day stored: if an unreadable day was offered as today
    // and the user leaves it, moved is false and the stored text is not touched.
    const bool moved = day != offeredDay;
    ZQueryNotes->edit();
    if (moved)
        ZQueryNotes->setValue(QStringLiteral("date"), Encoding::dateText(day));
    ZQueryNotes->setValue(QStringLiteral("subject"), NoteEditForm->GetNoteSubject());
    ZQueryNotes->setValue(QStringLiteral("note"), NoteEditForm->GetNoteMessage());
    // A refused change stays typed into the note, as a refused care record
    // does, until it is saved or the user leaves it at closing.
    ZQueryNotes->post();
    // A note moved to another day takes its place in date order.
    if (moved)
        reloadAt(ZQueryNotes->value(QStringLiteral("idnotes")));
    ShowCurrentNote();
    AdvSmoothCalendar1->update();
}

void TDayLogForm::btn_deleteClick() {
    if (ZQueryNotes->isEmpty())
        return;
    // Any answer but 1 leaves the note alone.
    if (DModule->ShowMessageForm(
            ZQueryNotes->text(QStringLiteral("subject")) + tr(". Delete this log? "), 0) != 1)
        return;
    // The cursor keeps its flags: deleting the newest note leaves the one
    // before it current, which is then the newest.
    ZQueryNotes->remove();
    enableStepsByFlags();
    ShowCurrentNote();
    AdvSmoothCalendar1->update();
}

void TDayLogForm::btn_closeClick() {
    close();
}

void TDayLogForm::AdvSmoothCalendar1SelectDate(const QDate& day) {
    // A day without notes leaves the current note on show.
    if (!DayHasNotes(day))
        return;
    // The rows are in date order, so the first match is the day's first note.
    if (!ZQueryNotes->locate(QStringLiteral("date"), Encoding::dateText(day)))
        return;
    // locate() moves the cursor without going through moveTo, so the flags are cleared here, or a
    // step could stay disabled at the new place.
    m_atStart = false;
    m_atEnd = false;
    enableStepsByFlags();
    ShowCurrentNote();
}

// Fills the HTML layout's placeholders, then adds the chosen rows with one extra column for the
// printed date. The extra column exists only in the report's rows; the record set is not changed.
Report TDayLogForm::logBookReport(int first, int last) const {
    QFile layout(QStringLiteral(":/logbook/log_book.html"));
    layout.open(QIODevice::ReadOnly);
    QString text = QString::fromUtf8(layout.readAll());
    // The layout's own words in the user's language; a translation puts the
    // page number and count where its language has them.
    text.replace(QStringLiteral("$HEADING"), tr("LOG BOOK").toHtmlEscaped());
    // The translation is escaped before its fields are filled in. In English the result reads
    // "Page: {{page}} of {{pages}}".
    text.replace(QStringLiteral("$PAGE_OF_PAGES"),
                 tr("Page: %1 of %2")
                     .toHtmlEscaped()
                     .arg(QStringLiteral("{{page}}"), QStringLiteral("{{pages}}")));
    Report report = Report::fromText(tr("Log Book"), text);
    report.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
    ReportRows rows = ReportRows::fromRecordSet(*ZQueryNotes, first, last);
    // The page shows each note's day in the long format, as the window does.
    const int date = ZQueryNotes->columnIndex(QStringLiteral("date"));
    // The new column and the value added to each row must both go last, so that names and values
    // stay in step.
    rows.columns.append(ColumnInfo{QStringLiteral("long_date"), ColumnType::Text, 0});
    for (QVariantList& values : rows.values)
        values.append(printedLongDate(values.at(date)));
    report.addDataSet(DataSetName, std::move(rows));
    return report;
}

void TDayLogForm::printNotes(int first, int last) {
    ReportOperations::show(logBookReport(first, last),
                           EnablePreview1->isChecked() ? ReportOperations::Output::Preview
                                                       : ReportOperations::Output::Print,
                           this);
}

void TDayLogForm::PrintAll1Click() {
    // Row 0 with an end of -1 takes in the whole book, whichever note is on show.
    printNotes(0, -1);
}

void TDayLogForm::PrintFromSelected1Click() {
    // From the note on show to the newest: with 5 notes and row 3 current, rows 3 and 4 are
    // printed.
    printNotes(ZQueryNotes->currentRow(), -1);
}

void TDayLogForm::PrintSelected1Click() {
    // The same row as first and last gives a report of one note.
    printNotes(ZQueryNotes->currentRow(), ZQueryNotes->currentRow());
}

void TDayLogForm::ExportToPDF1Click() {
    // Exports cover the whole book and do not look at "Enable Preview".
    DModule->frxPDFExport1(logBookReport(0, -1), this);
}

void TDayLogForm::ExportToHTML1Click() {
    DModule->frxHTMLExport1(logBookReport(0, -1), this);
}
