#pragma once

#include "Report.h"

#include <QMainWindow>
#include <QTimer>

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolBar;
class TPageView;

// The report preview: the laid-out pages at a chosen zoom, page by page, with
// print, page setup, export to PDF and HTML and "Edit template". Opens at
// 100 % zoom on the pages laid out so far and lays out the rest while it is
// shown, with its progress and "Cancel" (which closes it); not modal; frees
// itself when closed.
class TPreviewForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TPreviewForm(Report report, QWidget* parent = nullptr);

    const Report& report() const { return m_report; }
    // Zoom in percent of the printed size.
    int zoom() const;
    void setZoom(int percent);
    // The page (0-based) at the top of the view.
    int currentPage() const;
    void showPage(int page);

    void btn_printClick();
    void btn_page_setupClick();
    void btn_zoom_inClick();
    void btn_zoom_outClick();
    void btn_fit_widthClick();
    void btn_firstClick();
    void btn_priorClick();
    void btn_nextClick();
    void btn_lastClick();
    void btn_pdfClick();
    void btn_htmlClick();
    void btn_edit_templateClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QAction* addCommand(const QString& objectName, const QString& text, const QString& icon,
                        const QList<QKeySequence>& keys, void (TPreviewForm::*handler)());
    // Opens on the screen of the window that opened it, no larger than it.
    void fitScreen(QWidget* opener);
    // Puts the page bar beside the command bar, or below it when both do not fit.
    void placeToolBars();
    void relayout();
    // One more part of the pages laid out, between the window's events.
    void layOutMore();
    // Closes the preview of a report that is not all laid out.
    void stopLayingOut();
    // The pages so far, and how far laying out has come while it goes on.
    void showPageCount();
    void updatePageState();

    Report m_report;
    QToolBar* m_commandBar;
    QToolBar* m_pageBar;
    TPageView* m_view;
    QScrollArea* m_scroll;
    QSpinBox* m_pageBox;
    QLabel* m_pageCount;
    QLabel* m_zoomLabel;
    QProgressBar* m_layoutProgress;
    QPushButton* m_cancelLayout;
    QTimer m_layoutTimer;
};
