#pragma once

#include "TopLevelWindow.h"

#include <QCalendarWidget>
#include <QDate>
#include <functional>

class QComboBox;
class QTreeView;
class RecordSet;

// A month calendar that paints the days a predicate marks with a green gradient,
// dark to light, mirrored back to dark in the lower half when asked, and frames
// today.
class MarkedCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit MarkedCalendar(std::function<bool(const QDate&)> isMarked, QWidget* parent = nullptr,
                            bool mirrored = true);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

private:
    void paintMarkedCell(QPainter* painter, const QRect& rect, QDate date) const;
    std::function<bool(const QDate&)> m_isMarked;
    bool m_mirrored;
};

// The calendar and to-do list: a month with its busy days marked and a list
// of entries chosen by a picked day or a filter. Several may be open at once;
// each frees itself when closed.
class TCalendarForm : public TopLevelWindow {
    Q_OBJECT
public:
    explicit TCalendarForm(QWidget* parent = nullptr);

    // Whether any entry falls on the day; asked afresh every time a day is drawn.
    bool DayHasEntries(const QDate& day);
    // Whether the day's cell gets the green fill.
    bool AdvSmoothCalendar1DateFill(const QDate& day);

    QDate SelectedDay = QDate(1899, 12, 30);

private:
    void FormCreate();
    void cb_filterChange();
    void AdvSmoothCalendar1SelectDate(const QDate& day);
    void FillList();
    bool LocateEntry(qint64 key);
    qint64 selectedKey() const;
    void btn_newClick();
    void btn_editClick();
    void btn_deleteClick();
    void btn_exportClick();
    // Previews "calendar.fr3" over the listed entries; print from the preview.
    void btn_printClick();
    void btn_closeClick();
    void showEntries(const QString& sql);
    // The list and the marks read again: after a change of the entries made
    // in any window or by another program, or in the data file put in place.
    void showAnew();

    RecordSet* m_list;
    RecordSet* m_scratch;
    MarkedCalendar* AdvSmoothCalendar1;
    QTreeView* ViewCalendar;
    QComboBox* cb_filter;
    // Whether the list shows the entries of SelectedDay, so that picking it
    // again needs no query.
    bool m_listShowsPickedDay = false;
};
