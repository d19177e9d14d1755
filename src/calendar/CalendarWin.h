#pragma once

#include <QCalendarWidget>
#include <QDate>
#include <QWidget>
#include <functional>

class QComboBox;
class QTreeWidget;
class RecordSet;

// A month calendar that paints the days a predicate marks with a green gradient.
class MarkedCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit MarkedCalendar(std::function<bool(const QDate&)> isMarked, QWidget* parent = nullptr);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

private:
    std::function<bool(const QDate&)> m_isMarked;
};

// The calendar and to-do list: a month with its busy days marked and a list
// of entries chosen by a picked day or a filter. Several may be open at once;
// each frees itself when closed.
class TCalendarForm : public QWidget {
    Q_OBJECT
public:
    explicit TCalendarForm(QWidget* parent = nullptr);

    // Whether any entry falls on the day; asked afresh every time a day is drawn.
    bool DayHasEntries(const QDate& day);

    QDate SelectedDay = QDate(1899, 12, 30);

private:
    void FormCreate();
    void cb_filterChange();
    void AdvSmoothCalendar1SelectDate(const QDate& day);
    void FillList();
    bool LocateEntry(int key);
    int selectedKey() const;
    void btn_newClick();
    void btn_editClick();
    void btn_deleteClick();
    void btn_exportClick();
    void showEntries(const QString& sql);

    RecordSet* m_list;
    RecordSet* m_scratch;
    MarkedCalendar* AdvSmoothCalendar1;
    QTreeWidget* ViewCalendar;
    QComboBox* cb_filter;
};
