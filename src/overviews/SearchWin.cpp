/*
 * Runs the modal search for horses by stable name, on a read-only query of its own. The search in
 * force is held in m_pattern: openResults stores it, statement and openRows turn it into SQL with
 * a matching parameter, and the grid shows the rows. Print runs the same search on a second record
 * set with more columns, so the printed horses follow the last search made, not the text in the
 * box. View and Delete act on the current row through its id_horse. Closing goes through done,
 * which reduces the result to 1 or 2.
 */
#include "SearchWin.h"

#include "Clock.h"
#include "Connection.h"
#include "DBGrid.h"
#include "DModuleWin.h"
#include "DeleteWin.h"
#include "Dialogs.h"
#include "Encodings.h"
#include "HorseAge.h"
#include "NamedButton.h"
#include "RecordOperations.h"
#include "RecordSet.h"
#include "Report.h"
#include "ReportOperations.h"
#include "ReportingConnect.h"
#include "SqlDialect.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Columns of the register the printed list leaves out: the passport, and the
// picture, which would be read for every horse.
const char* const LeftOut[] = {"passport_agency", "passport_number", "image"};

// One table serves three places: the grid's headings, the column widths and the SELECT list of
// statement. The widths are applied by position, so they rely on the grid keeping this order. The
// titles are only marked for translation here; the constructor translates them with tr.
const struct {
    const char* title;
    const char* column;
    int width;
} ResultColumns[] = {{QT_TRANSLATE_NOOP("TSearchForm", "Name"), "stable_name", 290},
                     {QT_TRANSLATE_NOOP("TSearchForm", "Breed"), "breed", 180},
                     {QT_TRANSLATE_NOOP("TSearchForm", "sex"), "sex", 80},
                     {QT_TRANSLATE_NOOP("TSearchForm", "Age"), "birth", 80},
                     {QT_TRANSLATE_NOOP("TSearchForm", "Markings"), "markings", 180}};

} // namespace

// Builds the window with the query still closed; ShowSearch opens it before the window is run.
TSearchForm::TSearchForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SearchForm"));
    setWindowTitle(tr("Search"));
    resize(823, 545);

    ZSearchHorses = new RecordSet(DModule->ZConnectSqlLite, QStringLiteral("ZSearchHorses"), this);
    ZSearchHorses->setReadOnly(true);

    const struct {
        const char* caption;
        const char* name;
        void (TSearchForm::*handler)();
    } bigButtons[] = {{QT_TR_NOOP("Print"), "btn_print", &TSearchForm::btn_printClick},
                      {QT_TR_NOOP("View"), "btn_view", &TSearchForm::btn_viewClick},
                      {QT_TR_NOOP("Delete"), "btn_delete", &TSearchForm::btn_deleteClick},
                      {QT_TR_NOOP("Close"), "btn_close", &TSearchForm::btn_closeClick}};
    auto* buttonRow = new QHBoxLayout;
    for (const auto& b : bigButtons) {
        QPushButton* button = makeButton(tr(b.caption), b.name, this);
        button->setMinimumSize(90, 40);
        // The handler is copied into the lambda because bigButtons is gone once the constructor
        // returns; a captured reference to b would dangle by the time of the click.
        onClick(button, [this, h = b.handler] { (this->*h)(); });
        buttonRow->addWidget(button);
    }
    buttonRow->addStretch();
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(QIcon(QStringLiteral(":/hoofmark.svg")).pixmap(48, 48));
    buttonRow->addWidget(picture);

    e_search = new QLineEdit(this);
    e_search->setObjectName(QStringLiteral("e_search"));
    e_search->setPlaceholderText(tr("Enter search text"));
    QPalette silver = e_search->palette();
    silver.setColor(QPalette::PlaceholderText, QColor(0xc0, 0xc0, 0xc0));
    e_search->setPalette(silver);
    auto* searchLabel = new QLabel(tr("Search:"), this);
    searchLabel->setBuddy(e_search);
    QPushButton* search = makeButton(tr("Search"), "btn_search", this);
    QPushButton* clear = makeButton(tr("Clear"), "btn_clear", this);
    onClick(search, [this] { btn_searchClick(); });
    onClick(clear, [this] { btn_clearClick(); });
    onSignal(e_search, &QLineEdit::returnPressed, this, [this] { btn_searchClick(); });
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(e_search, 1);
    searchRow->addWidget(search);
    searchRow->addWidget(clear);

    QList<GridColumn> columns;
    for (const auto& c : ResultColumns)
        columns.append({tr(c.title), QLatin1String(c.column)});
    // The age is worked out from the birth day, never read from the stored
    // age, which nothing keeps up to date.
    for (GridColumn& column : columns) {
        if (column.column == QLatin1String("birth"))
            column.shown = [horses = ZSearchHorses](int row) {
                return horseAgeText(Encoding::readDate(horses->value(row, QStringLiteral("birth"))),
                                    Clock::today());
            };
    }
    // The columns are handed over only after the loop above has given the birth column its text
    // function.
    DBGrid1 = new DBGrid(ZSearchHorses, columns, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(tr("Horses found"));
    for (int i = 0; i < int(std::size(ResultColumns)); ++i)
        DBGrid1->horizontalHeader()->resizeSection(i, ResultColumns[i].width);
    // A double click or Enter on a row views that horse.
    onSignal(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { btn_viewClick(); });
    // The double click has a signal of its own; Enter is caught in eventFilter, which needs this
    // filter on the grid.
    DBGrid1->installEventFilter(this);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("Panel1"));
    auto* topLayout = new QVBoxLayout(top);
    topLayout->addLayout(buttonRow);
    topLayout->addLayout(searchRow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    layout->addWidget(DBGrid1, 1);

    // The list has the focus, so the box shows its prompt.
    setTabOrder(DBGrid1, e_search);
    setTabOrder(e_search, search);
    setTabOrder(search, clear);
    DBGrid1->setFocus();
}

// Builds the SQL from m_pattern, with one "?" when there is a pattern and none when it is null.
// For the list without a pattern it gives "SELECT id_horse, stable_name, breed, sex, birth,
// markings FROM horse_info".
QString TSearchForm::statement(bool allColumns) const {
    QStringList names;
    if (allColumns) {
        // The columns are asked of the database at run time, so a column added to horse_info
        // reaches the printed list without a change here, unless LeftOut names it. These names are
        // not fixed in the code and are therefore quoted.
        for (const ColumnInfo& column :
             DModule->ZConnectSqlLite->tableColumns(QStringLiteral("horse_info"))) {
            if (std::none_of(std::begin(LeftOut), std::end(LeftOut),
                             [&](const char* name) { return column.name == QLatin1String(name); }))
                names.append(quotedIdentifier(column.name));
        }
    } else {
        // Not shown in the grid, but View, Delete and Print need the id to tell which horse the
        // current row is.
        names.append(QStringLiteral("id_horse"));
        for (const auto& c : ResultColumns)
            names.append(QLatin1String(c.column));
    }
    QString sql = QStringLiteral("SELECT %1 FROM horse_info").arg(names.join(QStringLiteral(", ")));
    // The test is for null, not for empty: only a null pattern drops the condition. A LIKE of "%"
    // would not do instead, as it never matches a name that is NULL.
    if (!m_pattern.isNull())
        sql += QStringLiteral(" WHERE ") + DModule->ZConnectSqlLite->dialect().likeIgnoringCase(
                                               QStringLiteral("stable_name"), QStringLiteral("?"));
    return sql;
}

// Serves both the grid's query and the print data. The parameter list depends on the same null
// test as the "?" in statement; change one and the other must follow, or their numbers no longer
// agree.
void TSearchForm::openRows(RecordSet* rows, bool allColumns) const {
    rows->close();
    rows->setSql(statement(allColumns));
    rows->setParams(m_pattern.isNull() ? QVariantList() : QVariantList{m_pattern});
    rows->open();
}

void TSearchForm::openResults(const QString& pattern) {
    // Stored before the query is opened, because statement and openRows read the member. It stays
    // in force for a later print.
    m_pattern = pattern;
    openRows(ZSearchHorses, false);
}

int TSearchForm::ShowSearch() {
    // Opened before the modal loop starts, so the list is filled when the window appears. The null
    // pattern also drops the search of an earlier showing.
    runReportingErrors([this] { openResults(QString()); });
    return Dialogs::instance().runModal(this);
}

void TSearchForm::btn_searchClick() {
    // An empty box lists every horse, unnamed ones included.
    const QString text = e_search->text();
    // "bel" becomes "%bel%" and so finds both "Bella" and "Isabel". The empty box has to give a
    // null QString rather than "%%", since openResults tells the two apart.
    openResults(text.isEmpty() ? QString() : u'%' + text + u'%');
}

void TSearchForm::btn_clearClick() {
    openResults(QString());
}

void TSearchForm::btn_viewClick() {
    // An empty list passes 0 in place of an id and the window still closes with 1. If GotoHorse
    // throws, done is not reached and the window stays open.
    DModule->GotoHorse(
        ZSearchHorses->isEmpty() ? 0 : ZSearchHorses->longValue(QStringLiteral("id_horse")));
    done(1);
}

void TSearchForm::btn_deleteClick() {
    if (!ZSearchHorses->isOpen() || ZSearchHorses->isEmpty())
        return;
    // Only the answer 1 goes on to delete; any other result leaves the register as it is.
    if (TAskDeleteForm(this).AskDeleteHorse(ZSearchHorses->text(QStringLiteral("stable_name"))) !=
        1)
        return;
    RecordOperations::deleteHorse(*DModule, ZSearchHorses->longValue(QStringLiteral("id_horse")));
    // The row number is taken before the query is read again, so that the selection stays near the
    // deleted horse. Deleting row 4 of five leaves four rows, and qMin(4, 3) selects row 3, the
    // new last one; deleting row 1 selects the horse that moved up into its place.
    const int row = ZSearchHorses->currentRow();
    // The statement and parameter are still set from openRows, so the same search is listed again.
    ZSearchHorses->open();
    ZSearchHorses->setCurrentRow(qMin(row, ZSearchHorses->rowCount() - 1));
}

void TSearchForm::btn_printClick() {
    ReportOperations::runTemplate(
        ReportOperations::templatePath(QStringLiteral("horse_list.fr3")),
        ReportOperations::missingInMessageBox(tr("Can't find file: ")),
        [this](Report& frxReportHorseList) {
            // The listed horses with every column a template may print; the
            // chosen horse is the current row.
            RecordSet rows(DModule->ZConnectSqlLite, QStringLiteral("frxDBSearchData"));
            rows.setReadOnly(true);
            // Uses the pattern of the listed rows, so the two record sets hold the same search.
            // They are separate queries, so the current row has to be carried over by id, not by
            // row number.
            openRows(&rows, true);
            if (!ZSearchHorses->isEmpty())
                rows.locate(QStringLiteral("id_horse"),
                            ZSearchHorses->value(QStringLiteral("id_horse")));
            frxReportHorseList.addDataSet(QStringLiteral("frxDBSearchData"), rows);
        },
        ReportOperations::Output::Print, this);
}

void TSearchForm::btn_closeClick() {
    done(2);
}

void TSearchForm::done(int result) {
    // Escape and the close box arrive here as a rejection, which is 0, and become 2 like the Close
    // button. Only View's 1 is passed on unchanged.
    QDialog::done(result == 1 ? 1 : 2);
}

bool TSearchForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // An exception must not leave an event handler and pass through Qt's event loop, so
            // the call is wrapped here.
            runReportingErrors([this] { btn_viewClick(); });
            // The key counts as handled, so neither the grid nor the dialog acts on it a second
            // time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
