#pragma once

#include "DueList.h"
#include "TopLevelWindow.h"

#include <QAbstractItemModel>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeView;

// The due list as a tree: one row per non-empty group, its items under it.
class DueModel : public QAbstractItemModel {
    Q_OBJECT
public:
    using QAbstractItemModel::QAbstractItemModel;

    // overdueTotal: how many are overdue, of which items may hold fewer.
    void setItems(const QList<DueItem>& items, qsizetype overdueTotal);
    // The item of an item row; null for a group row.
    const DueItem* item(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Section {
        DueItem::Group group;
        QList<DueItem> items;
        qsizetype total;
    };
    QList<Section> m_sections;
};

// "Due": what needs doing across all horses, in the groups "Overdue",
// "Today", "Next 7 days" and "Coming". One window at a time; it frees itself
// when closed.
class TDueForm : public TopLevelWindow {
    Q_OBJECT
public:
    static constexpr int MinDaysAhead = 1;

    explicit TDueForm(QWidget* parent = nullptr);

    // Shows the one due window, making it when there is none.
    static TDueForm* Open(QWidget* parent);
    // At start-up: opens the window when something is overdue or due today
    // and "Show at start-up" is on. Null when it stays closed.
    static TDueForm* ShowAtStartup(QWidget* parent);
    // The "due_startup" setting: on unless switched off.
    static bool ShowAtStartupSetting();
    static void SetShowAtStartupSetting(bool on);
    // "Days ahead" as the user last chose it (the "due_days" setting), kept
    // within what the window offers.
    static int DaysAheadSetting();
    // How many items the list holds on today's date, as many days ahead as
    // the window lists.
    static qsizetype CurrentCount();

    void LoadList();
    const QList<DueItem>& items() const { return m_items; }

private:
    QList<DueItem> selectedItems() const;
    void updateButtons();
    void ViewDueDblClick(const QModelIndex& index);
    void btn_openClick();
    void btn_doneClick();
    void se_daysChange(int days);
    void cb_startupClick(bool on);
    void btn_showallClick();

    QList<DueItem> m_items;
    DueModel* m_model;
    QSpinBox* se_days;
    QTreeView* ViewDue;
    QLabel* lb_nothing;
    QCheckBox* cb_startup;
    QPushButton* btn_done;
    QPushButton* btn_open;
    QPushButton* btn_showall;
    bool m_allOverdue = false;
};
