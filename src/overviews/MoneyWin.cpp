/*
 * Shows what one horse has cost per kind of care, and what all horses together have cost per
 * month. The constructor lays out empty figures; ShowMoneyReport then fills them and shows the
 * window. Every query runs through the one record set ZQMoney, so a result has to be read before
 * the next statement is opened. The monthly sums are first gathered in memory across the tables,
 * keyed by year and month, and put into the tree only when complete.
 */
#include "MoneyWin.h"

#include "Bindings.h"
#include "CareKinds.h"
#include "Connection.h"
#include "DModuleWin.h"
#include "ElidingLabel.h"
#include "FollowDataFile.h"
#include "NamedButton.h"
#include "RecordSet.h"
#include "ReportingConnect.h"
#include "SqlDialect.h"
#include "WindowPlacement.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Widths of the month list's columns: the total, and the least the month
// column keeps.
constexpr int TotalWidth = 120;
constexpr int MonthWidth = 110;

// A count or an amount, right-aligned; it reads as nothing until filled.
QLabel* figureLabel(const char* name, const QString& nothing, QWidget* parent) {
    auto* label = new QLabel(nothing, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(110);
    return label;
}

// "June" for "06", in the user's language; a stored date whose month cannot
// be read keeps what it holds there.
QString monthCaption(const QString& month) {
    // "06" gives 6 and so a month name, while "", "13" or "xx" come back unchanged. The standalone
    // form is the one for a month named without a day, which differs in some languages.
    bool ok = false;
    const int number = month.toInt(&ok);
    if (!ok || number < 1 || number > 12)
        return month;
    return QLocale().standaloneMonthName(number, QLocale::LongFormat);
}

} // namespace

// Builds the window with zero figures and runs no cost query itself. It must be created with new,
// because closing it deletes it.
TMoneyForm::TMoneyForm(QWidget* parent)
    : TopLevelWindow(parent),
      ZQMoney(new RecordSet(DModule->ZConnectSqlLite, QStringLiteral("ZQMoney"), this)) {
    ZQMoney->setReadOnly(true);
    setObjectName(QStringLiteral("MoneyForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Money"));

    l_name = new ElidingLabel(this);
    l_name->setObjectName(QStringLiteral("l_name"));
    QFont large = l_name->font();
    large.setPointSize(20);
    large.setBold(true);
    l_name->setFont(large);
    new LabelBinding(l_name, DModule->ZQueryHorses, QStringLiteral("stable_name"));

    auto* horseBox = new QGroupBox(tr("Costs of this horse"), this);
    auto* grid = new QGridLayout(horseBox);
    grid->setColumnStretch(0, 1);
    grid->setVerticalSpacing(6);
    auto* recordsHeader = new QLabel(tr("Records"), horseBox);
    auto* costHeader = new QLabel(tr("Cost"), horseBox);
    for (QLabel* header : {recordsHeader, costHeader}) {
        header->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        header->setEnabled(false);
    }
    grid->addWidget(recordsHeader, 0, 1);
    grid->addWidget(costHeader, 0, 2);
    int row = 1;
    // The labels are appended in the order of careKinds(), and ShowCategory uses one index for
    // both lists, so no kind may be skipped here.
    for (const CareKind& kind : careKinds()) {
        QLabel* count = figureLabel(kind.costs.countName, QStringLiteral("0"), horseBox);
        QLabel* total = figureLabel(kind.costs.totalName, Money().display(), horseBox);
        auto* caption = new QLabel(careKindText(kind.costs.caption), horseBox);
        caption->setBuddy(total);
        grid->addWidget(caption, row, 0);
        grid->addWidget(count, row, 1);
        grid->addWidget(total, row, 2);
        m_categoryLabels.append(qMakePair(count, total));
        ++row;
    }
    auto* rule = new QFrame(horseBox);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    // The rule spans all three columns, and the increment moves on to the total's row: with three
    // kinds they take rows 1 to 3, the rule row 4 and the total row 5.
    grid->addWidget(rule, row++, 0, 1, 3);
    label_total = figureLabel("label_total", Money().display(), horseBox);
    QFont bold = label_total->font();
    bold.setBold(true);
    label_total->setFont(bold);
    auto* totalCaption = new QLabel(tr("Total"), horseBox);
    totalCaption->setFont(bold);
    totalCaption->setBuddy(label_total);
    grid->addWidget(totalCaption, row, 0);
    grid->addWidget(label_total, row, 2);
    // An empty row below the total takes the spare height, so the figures stay together at the
    // top.
    grid->setRowStretch(row + 1, 1);

    auto* monthBox = new QGroupBox(tr("Spent per month, all horses"), this);
    ListViewTotal = new QTreeWidget(monthBox);
    ListViewTotal->setObjectName(QStringLiteral("ListViewTotal"));
    ListViewTotal->setAccessibleName(tr("Spent per month"));
    ListViewTotal->setHeaderLabels({tr("Month"), tr("Total")});
    ListViewTotal->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    ListViewTotal->setColumnWidth(1, TotalWidth);
    // However narrow the window, the months stay readable beside their totals.
    ListViewTotal->setMinimumWidth(TotalWidth + MonthWidth);
    // By default the header would widen the last column; here the month column takes the spare
    // width and the totals keep theirs.
    ListViewTotal->header()->setStretchLastSection(false);
    ListViewTotal->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ListViewTotal->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewTotal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* monthLayout = new QVBoxLayout(monthBox);
    monthLayout->addWidget(ListViewTotal);

    QPushButton* close = makeButton(tr("Close"), "btn_close", this);
    onClick(close, [this] { btn_closeClick(); });

    auto* left = new QVBoxLayout;
    left->addWidget(l_name);
    left->addWidget(horseBox, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(monthBox, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(840, 533);
    centreOnOwner(this);
    // The figures are read once, when the window opens: a window showing
    // those of a replaced data file closes.
    followDataFile(this, &TMoneyForm::btn_closeClick);

    FormCreate();
}

void TMoneyForm::FormCreate() {}

// Serves both the Close button and followDataFile. WA_DeleteOnClose makes closing destroy the
// window as well.
void TMoneyForm::btn_closeClick() {
    close();
}

// Fills the figures for the given horse and then shows the window, so it never appears half
// filled. The month list does not depend on horseId.
void TMoneyForm::ShowMoneyReport(qint64 horseId) {
    try {
        Money grandTotal;
        // Each category comes back already rounded to cents, so the grand total equals the sum of
        // the amounts displayed above it.
        for (int index = 0; index < int(careKinds().size()); ++index)
            grandTotal += ShowCategory(index, horseId);
        label_total->setText(grandTotal.display());
        FillMonthList();
    } catch (...) {
        // The window has not been shown, so no close will delete it; it is disposed of here. The
        // exception goes on to the caller, who must not use the form afterwards.
        deleteLater();
        throw;
    }
    show();
}

// Reads one kind's record count and cost for the horse, fills its two labels and returns the
// amount for the grand total. An aggregate without GROUP BY yields exactly one row, even for a
// horse without records.
Money TMoneyForm::ShowCategory(int index, qint64 horseId) {
    const CareKind& kind = careKinds().at(index);
    openMoney(categoryStatement(DModule->ZConnectSqlLite->dialect(), QLatin1String(kind.table),
                                QLatin1String(kind.costs.column)) +
              QString::number(horseId));
    const auto [count, total] = m_categoryLabels.at(index);
    count->setText(QString::number(ZQMoney->value(QStringLiteral("lines")).toLongLong()));
    // No records, or none with a cost: the total keeps its 0.00.
    const QVariant sum = ZQMoney->value(QStringLiteral("money_total"));
    // SUM is null when there is nothing to add. The label is left as the constructor set it, which
    // relies on a form being filled only once.
    if (sum.isNull())
        return Money();
    const Money amount = Money::fromUnits(sum.toLongLong()).roundedToCents();
    total->setText(amount.display());
    return amount;
}

// Ends in "horse_id=" and is incomplete until the caller appends the number. Table and column are
// inserted as plain text, so they must be identifiers from the care kinds, not user input.
// ShowCategory reads the result by the aliases lines and money_total.
QString TMoneyForm::categoryStatement(const SqlDialect& sql, const QString& table,
                                      const QString& costColumn) {
    return QStringLiteral(
               "SELECT COUNT(*) As lines, SUM(%1) As money_total FROM %2 WHERE horse_id=")
        .arg(sql.moneyUnits(costColumn), table);
}

// Yields one row per distinct date, not per month: 3 June and 17 June give two rows with the same
// month and year, which AddToMonth merges. The sum is taken over a column named total, which a
// table listed by date must therefore have.
QString TMoneyForm::monthStatement(const SqlDialect& sql, const QString& table,
                                   const QString& dateColumn) {
    // The year follows from the date, so grouping by the date alone gives the
    // rows grouping by year and date would, and lets SQLite read them from an
    // index on (date, cost) instead of sorting the whole table.
    return QStringLiteral("SELECT %4 AS month, %5 AS year, "
                          "SUM(%3) AS total FROM %2 GROUP BY %1 ORDER BY year, %1")
        .arg(dateColumn, table, sql.moneyUnits(QStringLiteral("total")), sql.monthOf(dateColumn),
             sql.yearOf(dateColumn));
}

void TMoneyForm::FillMonthList() {
    // The two hashes hold positions in the two lists, so all four are emptied together; a leftover
    // entry would point at a row that no longer exists.
    m_groups.clear();
    m_groupIds.clear();
    m_months.clear();
    m_monthIndex.clear();
    for (const CareKind& kind : careKinds()) {
        // A kind with neither setting adds nothing to the months. SpreadInsurance reads the whole
        // insurance table whatever the kind, so just one kind may ask for it, or policies would
        // count twice.
        if (kind.costs.inMonths == CostsInMonths::ByDate)
            AddTableMonths(QLatin1String(kind.table));
        else if (kind.costs.inMonths == CostsInMonths::SpreadOverYear)
            SpreadInsurance();
    }
    ShowMonthList();
}

// Replaces the previous result, so callers must have finished reading it. Column positions looked
// up earlier do not carry over to the new statement.
void TMoneyForm::openMoney(const QString& sql) {
    ZQMoney->close();
    ZQMoney->setSql(sql);
    ZQMoney->open();
}

// Adds a table's costs, for all horses, to the gathered months. The column positions are looked up
// once, before the loop, rather than by name for each row.
void TMoneyForm::AddTableMonths(const QString& table) {
    OpenMonthQuery(table);
    const int year = ZQMoney->columnIndex(QStringLiteral("year"));
    const int month = ZQMoney->columnIndex(QStringLiteral("month"));
    const int total = ZQMoney->columnIndex(QStringLiteral("total"));
    // A date whose records have no cost has a null sum, which reads as 0; its month is still
    // listed.
    for (int row = 0; row < ZQMoney->rowCount(); ++row)
        AddToMonth(ZQMoney->value(row, year).toString(), ZQMoney->value(row, month).toString(),
                   Money::fromUnits(ZQMoney->value(row, total).toLongLong()));
}

void TMoneyForm::OpenMonthQuery(const QString& table) {
    const CareKind* kind = careKindOfTable(table);
    // The assertion vanishes in release builds, so a kind counted by date has to declare its date
    // column.
    Q_ASSERT(kind && kind->costs.dateColumn);
    openMoney(monthStatement(DModule->ZConnectSqlLite->dialect(), table,
                             QLatin1String(kind->costs.dateColumn)));
}

// Selects active policies only. The price is read as stored and not in money units, which is why
// SpreadInsurance converts it with fromStored.
QString TMoneyForm::policiesStatement(const SqlDialect& sql) {
    return QStringLiteral("SELECT start_date, price, %1 AS year FROM insurance "
                          "WHERE status='Active'")
        .arg(sql.yearOf(QStringLiteral("start_date")));
}

// Every active policy's price is spread evenly over the twelve months of the
// year it starts in.
void TMoneyForm::SpreadInsurance() {
    openMoney(policiesStatement(DModule->ZConnectSqlLite->dialect()));
    const int priceColumn = ZQMoney->columnIndex(QStringLiteral("price"));
    const int yearColumn = ZQMoney->columnIndex(QStringLiteral("year"));
    for (int policy = 0; policy < ZQMoney->rowCount(); ++policy) {
        // A price of 120.00 puts 10.00 into each month. A policy that starts in November still
        // counts from January to December of that year.
        const Money twelfth = Money::fromStored(ZQMoney->value(policy, priceColumn)).dividedBy(12);
        const QString year = ZQMoney->value(policy, yearColumn).toString();
        for (int month = 1; month <= 12; ++month)
            AddToMonth(year, QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')), twelfth);
    }
}

void TMoneyForm::AddToMonth(const QString& year, const QString& month, Money amount) {
    // The year and month are looked up before the reference is taken, because both lookups may
    // append. The reference is good only until m_months grows again.
    MonthRow& row = m_months[FindMonthItem(month, FindYearGroup(year))];
    // Rounding after every addition keeps each row in whole cents: a twelfth of 8.3333 added to an
    // empty month leaves 8.33.
    row.total = (row.total + amount).roundedToCents();
}

// Returns the position of the year in m_groups and appends the year if it is new; the first one
// gets 0. Since nothing reorders the list, positions stay valid until FillMonthList clears it.
int TMoneyForm::FindYearGroup(const QString& year) {
    const auto found = m_groupIds.constFind(year);
    if (found != m_groupIds.constEnd())
        return *found;
    m_groups.append(year);
    return *m_groupIds.insert(year, int(m_groups.size()) - 1);
}

// The key joins the year's position with the month, so June 2021 and June 2022 stay separate rows.
// A new row starts at zero.
int TMoneyForm::FindMonthItem(const QString& month, int groupId) {
    const QPair<int, QString> key(groupId, month);
    const auto found = m_monthIndex.constFind(key);
    if (found != m_monthIndex.constEnd())
        return *found;
    m_months.append({groupId, month, Money()});
    return *m_monthIndex.insert(key, int(m_months.size()) - 1);
}

// Puts the gathered months into the list: the years in the order they were
// first met, each year's months in the order of their captions.
void TMoneyForm::ShowMonthList() {
    // One list per year, filled with pointers into m_months, which must not change until the tree
    // is built.
    QList<QList<const MonthRow*>> byGroup(m_groups.size());
    for (const MonthRow& row : std::as_const(m_months))
        byGroup[row.groupId].append(&row);
    ListViewTotal->clear();
    QFont bold = ListViewTotal->font();
    bold.setBold(true);
    for (int groupId = 0; groupId < m_groups.size(); ++groupId) {
        auto* group = new QTreeWidgetItem(ListViewTotal, {m_groups.at(groupId)});
        group->setFont(0, bold);
        // Takes effect only for an item already in a tree, which the constructor call above has
        // seen to.
        group->setFirstColumnSpanned(true);
        QList<const MonthRow*>& months = byGroup[groupId];
        // Compares the stored month text, not the translated caption: "02" comes before "04",
        // though April would precede February by name. The two-digit form makes text order equal
        // calendar order.
        std::sort(months.begin(), months.end(),
                  [](const MonthRow* a, const MonthRow* b) { return a->month < b->month; });
        for (const MonthRow* month : std::as_const(months)) {
            auto* item =
                new QTreeWidgetItem(group, {monthCaption(month->month), month->total.display()});
            item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    // Has to come last, since it expands the items present at the time of the call.
    ListViewTotal->expandAll();
}
