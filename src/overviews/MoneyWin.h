#pragma once

#include "Money.h"
#include "TopLevelWindow.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

class QLabel;
class QTreeWidget;
class RecordSet;
class SqlDialect;

// The money report: what the current horse has cost per care category, and
// what all horses together cost per month, grouped by year. The figures are
// read once, when the window opens; several may be open at once, each freeing
// itself when closed.
class TMoneyForm : public TopLevelWindow {
    Q_OBJECT
public:
    explicit TMoneyForm(QWidget* parent = nullptr);

    // Fills the category rows for the horse (-1: none), the grand total and the
    // month list, then shows the window. When the month list cannot be read
    // the window is not shown, frees itself and the failure is passed on.
    void ShowMoneyReport(qint64 horseId);

    void FillMonthList();
    void AddTableMonths(const QString& table);
    void OpenMonthQuery(const QString& table);
    void AddToMonth(const QString& year, const QString& month, Money amount);
    // The group of a year, created at the end of the groups when missing.
    int FindYearGroup(const QString& year);
    // The row of a month in a group, created when missing.
    int FindMonthItem(const QString& month, int groupId);

    // The statements of the figures. Costs are summed in ten-thousandths
    // (SqlDialect::moneyUnits), so that every sum is exact.
    // One category's count and cost total; the horse's id follows.
    static QString categoryStatement(const SqlDialect& sql, const QString& table,
                                     const QString& costColumn);
    // A table's month list: one row per date, in the order of year and date.
    static QString monthStatement(const SqlDialect& sql, const QString& table,
                                  const QString& dateColumn);
    // The active policies' start day, price and year.
    static QString policiesStatement(const SqlDialect& sql);

private:
    void FormCreate();
    void btn_closeClick();
    // Fills one category's count and total labels; returns the total shown.
    Money ShowCategory(int index, qint64 horseId);
    void SpreadInsurance();
    // Closes the scratch query, gives it the statement and opens it.
    void openMoney(const QString& sql);
    void ShowMonthList();

    struct MonthRow {
        int groupId;
        QString month;
        Money total;
    };

    // The scratch query every statement of the window runs through.
    RecordSet* ZQMoney;
    QList<QString> m_groups;
    QHash<QString, int> m_groupIds;
    QList<MonthRow> m_months;
    QHash<QPair<int, QString>, int> m_monthIndex;

    QLabel* l_name;
    QList<QPair<QLabel*, QLabel*>> m_categoryLabels; // count, total
    QLabel* label_total;
    QTreeWidget* ListViewTotal;
};
