#pragma once

#include "TopLevelWindow.h"

#include <QByteArray>
#include <memory>

class DocumentPages;
class QAction;
class QLabel;
class QScrollArea;
class QSpinBox;

// A stored picture or PDF in a window of its own: one page at a time, zoomed
// in and out or fitted to the window, and "Save As…" for the bytes exactly as
// they were stored. Bytes that can't be shown leave a message in the window.
// Not modal; several may be open at once, each freeing itself when closed.
class TDocumentViewForm : public TopLevelWindow {
    Q_OBJECT
public:
    // Opens a viewer window on bytes already read; "Save As…" writes them unchanged.
    static TDocumentViewForm* open(const QByteArray& bytes, const QString& title,
                                   const QString& fileName, QWidget* parent);
    ~TDocumentViewForm() override;

    // Zoom in percent of the page's own size (a picture's pixels, a PDF
    // page's printed size).
    qreal zoom() const { return m_zoom; }
    // The page shown, counted from 0, and how many there are (0 when the
    // bytes can't be shown).
    int currentPage() const { return m_page; }
    int pageCount() const;

    void btn_save_asClick();
    void btn_priorClick();
    void btn_nextClick();
    void btn_zoom_inClick();
    void btn_zoom_outClick();
    void btn_fitClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TDocumentViewForm(const QByteArray& bytes, const QString& title, const QString& fileName,
                      QWidget* parent);

    QAction* addCommand(const char* name, const QString& text, const QString& icon,
                        const QList<QKeySequence>& keys, void (TDocumentViewForm::*handler)());
    QWidget* makeToolBar();
    // As large as the first page wants at its own size, within the screen.
    void fitScreen(QWidget* opener);
    bool turnPageByKey(int key);
    void zoomByWheel(int angle);
    void showPage(int page);
    void setZoom(qreal percent);
    // The zoom at which the whole page fits the window, never above 100 %.
    qreal fittingZoom() const;
    qreal largestZoom() const;
    void drawPage();
    void updateState();

    QByteArray m_bytes;
    QString m_fileName;
    std::unique_ptr<DocumentPages> m_pages;
    QString m_problem;
    int m_page = 0;
    qreal m_zoom = 100;
    // Fitted to the window until the user zooms; a resize fits anew.
    bool m_fitting = true;
    int m_wheelTurn = 0;

    QScrollArea* m_scroll;
    QLabel* l_page;
    QLabel* l_problem;
    QSpinBox* e_page;
    QLabel* l_page_count;
    QLabel* l_zoom;
};
