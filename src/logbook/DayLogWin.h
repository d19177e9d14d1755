#pragma once

#include "TopLevelWindow.h"

#include <QDate>

class MarkedCalendar;
class Report;
class QAction;
class QLabel;
class QPushButton;
class RecordSet;

// The log book: the dated notes one at a time, oldest first, with a month
// calendar that marks the days holding notes. Several may be open at once;
// each has its own rows and frees itself when closed.
class TDayLogForm : public TopLevelWindow {
    Q_OBJECT
public:
    explicit TDayLogForm(QWidget* parent = nullptr);
    // The log book's report over the notes first..last (last -1: to the end).
    Report logBookReport(int first, int last) const;

    // The toolbar's log book: the open one brought to the front, or a new one
    // shown with ShowLogBook. One at a time, so that no window edits a note
    // another has already changed or deleted.
    static TDayLogForm* Open(QWidget* owner);
    // Opens on the newest note and shows the window.
    void ShowLogBook();
    // Whether any note falls on the day; asked afresh every time a day is drawn.
    bool DayHasNotes(const QDate& day);

private:
    void FormCreate();
    void ShowCurrentNote();
    void btn_nextClick();
    void btn_prevClick();
    void btn_newClick();
    void btn_EditClick();
    void btn_deleteClick();
    void btn_closeClick();
    void AdvSmoothCalendar1SelectDate(const QDate& day);
    // The notes of a replaced data file are gone: start again on the newest
    // note of the file in place.
    void DataFileReopened();
    // Notes another program changed, read again with the note shown kept.
    void notesChangedElsewhere();
    void PrintAll1Click();
    void PrintFromSelected1Click();
    void PrintSelected1Click();
    void ExportToPDF1Click();
    void ExportToHTML1Click();

    // Previews the report, or prints it through the printer dialog when
    // "Enable Preview" is off.
    void printNotes(int first, int last);

    // The record cursor's start and end flags: a move that finds no further
    // row sets one and stays put; a move that succeeds clears both.
    void moveNext();
    void movePrior();
    void moveTo(int row);
    // Enables both steps, then disables the one whose flag is set.
    void enableStepsByFlags();
    // Reads the notes again, in date order, and makes the note with the key current.
    void reloadAt(const QVariant& key);
    // Posts a new note. When the data file refuses it the new row is dropped
    // and the note shown before (at shownRow) is current again, so no unsaved
    // note stays behind; the failure is passed on.
    void postOrDrop(int shownRow);

    RecordSet* ZQueryNotes;
    RecordSet* ZQueryDay;
    bool m_atStart = false;
    bool m_atEnd = false;

    QLabel* lb_note_type;
    QLabel* l_date;
    QLabel* l_subject;
    QLabel* log_text;
    QPushButton* btn_next;
    QPushButton* btn_prev;
    QPushButton* btn_print;
    MarkedCalendar* AdvSmoothCalendar1;
    QAction* EnablePreview1;
};
