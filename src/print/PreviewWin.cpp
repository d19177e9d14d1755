/*
 * Shows a report's pages in a scrolling window while the rest of it is still being laid out, with
 * commands to print, export, zoom and turn pages. A zero-interval timer lays out one part per
 * tick; after each, the view grows to the pages ready and showPageCount() decides whether the
 * timer runs on. The scroll bar's position is the only record of the current page: the page box
 * and buttons are derived from it, and the page commands work by moving it. A change of paper goes
 * through relayout(), a cancelled or failed layout through stopLayingOut(), which closes the
 * window.
 */
#include "PreviewWin.h"

#include "Dialogs.h"
#include "PageSetupWin.h"
#include "ReportPages.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>
#include <algorithm>

namespace {

// Must stay in ascending order: the zoom commands search it by bisection, and its first and last
// entries are the limits setZoom() clamps to.
constexpr int ZoomSteps[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};
constexpr int PageGap = 16;

} // namespace

// All pages of a report one below the other, at the preview's zoom.
class TPageView : public QWidget {
public:
    // The view holds its own Report value beside the form's. The form lays out through one and the
    // view counts and paints through the other, so both have to refer to the same layout.
    explicit TPageView(const Report& report, QWidget* parent) : QWidget(parent), m_report(report) {
        setBackgroundRole(QPalette::Dark);
        setAutoFillBackground(true);
    }

    int zoom() const { return m_zoom; }
    void setZoom(int percent) {
        m_zoom = percent;
        relayout();
    }
    void relayout() {
        countPages();
        update();
    }
    // Makes room for the pages laid out so far; those shown stay as they are.
    void countPages() {
        // None is painted while the pages are being made anew.
        m_pages = 0;
        // If this throws, the count stays 0 and nothing is painted; TPreviewForm::relayout()
        // catches the cancelled case.
        m_pages = m_report.pagesReady();
        const QSize page = pageSize();
        // One gap above each page and one below the last: three pages 1000 pixels high need 3 *
        // 1016 + 16 = 3064.
        resize(page.width() + 2 * PageGap, m_pages * (page.height() + PageGap) + PageGap);
    }
    int pages() const { return m_pages; }
    // Pixels per layout unit on this screen at the current zoom.
    qreal scale() const { return m_zoom / 100.0 * logicalDpiX() / ReportPages::Dpi; }
    QSize pageSize() const { return (m_report.paperSize() * scale()).toSize(); }
    int pageTop(int page) const { return PageGap + page * (pageSize().height() + PageGap); }
    // The border between two pages lies in the middle of their gap. With pages 1000 high, page 1
    // starts at 1032 and owns everything from 1024, as (1024 - 8) / 1016 is 1. Positions outside
    // the pages go to the first or last one.
    int pageAt(int y) const {
        return std::clamp((y - PageGap / 2) / (pageSize().height() + PageGap), 0, m_pages - 1);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        const QSize size = pageSize();
        const int left = (width() - size.width()) / 2;
        for (int page = 0; page < m_pages; ++page) {
            const QRect sheet(QPoint(left, pageTop(page)), size);
            // A long report has far more pages than the window shows, so only the sheets touched
            // by the update are drawn.
            if (!sheet.intersects(event->rect()))
                continue;
            // The shadow goes first; the white sheet then covers all but its right and bottom
            // edges.
            painter.fillRect(sheet.translated(3, 3), palette().shadow());
            painter.fillRect(sheet, Qt::white);
            painter.save();
            painter.translate(sheet.topLeft());
            // paintPage() draws in layout units from the sheet's corner. The save and restore
            // around it keep one page's shift and scale from adding to the next one's.
            painter.scale(scale(), scale());
            m_report.paintPage(painter, page);
            painter.restore();
        }
    }

private:
    Report m_report;
    int m_zoom = 100;
    int m_pages = 0;
};

// The order matters: the view copies m_report after it is set, updatePageState() looks up actions
// by name and so needs both bars filled, and relayout() comes last because it uses all the widgets
// and starts the timer.
TPreviewForm::TPreviewForm(Report report, QWidget* parent)
    : QMainWindow(parent), m_report(std::move(report)) {
    setObjectName(QStringLiteral("frxPreviewForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A preview never keeps the program running: closing the main window
    // ends it, and the previews go with it.
    setAttribute(Qt::WA_QuitOnClose, false);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QWidget::close);
    setWindowTitle(m_report.title());

    m_view = new TPageView(m_report, this);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scroll_pages"));
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setWidget(m_view);
    setCentralWidget(m_scroll);

    // The commands on one bar, the pages and the zoom on another, which goes
    // below when the window is too narrow for both in a row: a command behind
    // a bar's overflow arrow is one the user never finds.
    m_commandBar = addToolBar(tr("Preview"));
    m_commandBar->setObjectName(QStringLiteral("tb_preview"));
    m_pageBar = addToolBar(tr("Pages"));
    m_pageBar->setObjectName(QStringLiteral("tb_pages"));
    for (QToolBar* bar : {m_commandBar, m_pageBar}) {
        bar->setMovable(false);
        bar->setToolButtonStyle(Qt::ToolButtonFollowStyle);
    }
    QToolBar* tools = m_commandBar;
    // Holds tools by reference, so pointing tools at the other bar further down sends the later
    // commands there.
    const auto addTo = [&tools](QAction* action) { tools->addAction(action); };

    addTo(addCommand(QStringLiteral("btn_print"), tr("&Print..."), QStringLiteral("document-print"),
                     {QKeySequence::Print}, &TPreviewForm::btn_printClick));
    addTo(addCommand(QStringLiteral("btn_page_setup"), tr("Page &Setup..."),
                     QStringLiteral("document-page-setup"), {},
                     &TPreviewForm::btn_page_setupClick));
    QAction* pdf = addCommand(QStringLiteral("btn_pdf"), tr("P&DF..."),
                              QStringLiteral("document-export"), {}, &TPreviewForm::btn_pdfClick);
    pdf->setToolTip(tr("Export to PDF"));
    addTo(pdf);
    QAction* html = addCommand(QStringLiteral("btn_html"), tr("&HTML..."),
                               QStringLiteral("text-html"), {}, &TPreviewForm::btn_htmlClick);
    html->setToolTip(tr("Export to HTML"));
    addTo(html);
    tools->addSeparator();
    QAction* edit =
        addCommand(QStringLiteral("btn_edit_template"), tr("&Edit Template"),
                   QStringLiteral("document-edit"), {}, &TPreviewForm::btn_edit_templateClick);
    edit->setEnabled(!m_report.templatePath().isEmpty());
    addTo(edit);
    auto* close = new QAction(tr("&Close"), this);
    close->setObjectName(QStringLiteral("btn_close"));
    close->setShortcut(Qt::Key_Escape);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addTo(close);

    tools = m_pageBar;
    addTo(addCommand(QStringLiteral("btn_first"), tr("First"), QStringLiteral("go-first"),
                     {Qt::CTRL | Qt::Key_Home}, &TPreviewForm::btn_firstClick));
    addTo(addCommand(QStringLiteral("btn_prior"), tr("Previous"), QStringLiteral("go-previous"),
                     {Qt::Key_PageUp}, &TPreviewForm::btn_priorClick));

    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("e_page"));
    m_pageBox->setAccessibleName(tr("Page"));
    // Without this, typing 12 would jump to page 1 on the way.
    m_pageBox->setKeyboardTracking(false);
    auto* pageLabel = new QLabel(tr("Pa&ge "), this);
    pageLabel->setBuddy(m_pageBox);
    m_pageCount = new QLabel(this);
    m_pageCount->setObjectName(QStringLiteral("l_page_count"));
    tools->addWidget(pageLabel);
    tools->addWidget(m_pageBox);
    tools->addWidget(m_pageCount);
    // The box counts pages from 1, the rest of the class from 0.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) { showPage(page - 1); });

    addTo(addCommand(QStringLiteral("btn_next"), tr("Next"), QStringLiteral("go-next"),
                     {Qt::Key_PageDown}, &TPreviewForm::btn_nextClick));
    addTo(addCommand(QStringLiteral("btn_last"), tr("Last"), QStringLiteral("go-last"),
                     {Qt::CTRL | Qt::Key_End}, &TPreviewForm::btn_lastClick));
    tools->addSeparator();
    addTo(addCommand(QStringLiteral("btn_zoom_out"), tr("Zoom &Out"), QStringLiteral("zoom-out"),
                     {Qt::CTRL | Qt::Key_Minus}, &TPreviewForm::btn_zoom_outClick));
    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setObjectName(QStringLiteral("l_zoom"));
    // Wide enough for any zoom, so the buttons beside it do not shift when the number gains a
    // digit.
    m_zoomLabel->setMinimumWidth(
        m_zoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("0000 %")));
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    tools->addWidget(m_zoomLabel);
    // The second shortcut serves keyboards where plus is the shifted equals key.
    addTo(addCommand(QStringLiteral("btn_zoom_in"), tr("Zoom &In"), QStringLiteral("zoom-in"),
                     {Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal},
                     &TPreviewForm::btn_zoom_inClick));
    addTo(addCommand(QStringLiteral("btn_fit_width"), tr("Fit &Width"),
                     QStringLiteral("zoom-fit-width"), {}, &TPreviewForm::btn_fit_widthClick));
    fitScreen(parent);
    // A hidden window gets its resize event only when it is shown, so the bars are placed here
    // once by hand.
    placeToolBars();

    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TPreviewForm::updatePageState);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &TPreviewForm::updatePageState);
    // Laying out the rest of a long report goes on while the first pages are
    // shown, a part at a time between the window's events.
    auto* layoutLabel = new QLabel(tr("Laying out pages..."), this);
    m_layoutProgress = new QProgressBar(this);
    m_layoutProgress->setObjectName(QStringLiteral("pb_layout"));
    m_layoutProgress->setAccessibleName(tr("Laying out pages"));
    m_cancelLayout = new QPushButton(tr("Cancel"), this);
    m_cancelLayout->setObjectName(QStringLiteral("btn_cancel_layout"));
    statusBar()->addWidget(layoutLabel);
    statusBar()->addWidget(m_layoutProgress, 1);
    statusBar()->addWidget(m_cancelLayout);
    // A preview that stops half way would show a report that is not all there.
    connect(m_cancelLayout, &QPushButton::clicked, this, &TPreviewForm::stopLayingOut);
    // At 0 the timer fires whenever the event queue has been worked off, which keeps the window
    // responsive between parts.
    m_layoutTimer.setInterval(0);
    connect(&m_layoutTimer, &QTimer::timeout, this, &TPreviewForm::layOutMore);

    // The pages have the keyboard first: the page keys turn pages.
    m_scroll->setFocus();
    relayout();
}

void TPreviewForm::layOutMore() {
    // A long fill shows a progress window, which handles the events: the
    // timer waits until this part is laid out.
    m_layoutTimer.stop();
    // A cancelled layout closes the window silently; any other failure closes it too but is thrown
    // on to be reported. In both cases the timer, stopped above, is not started again. After a
    // success showPageCount() restarts it if parts are left.
    runReportingErrors([this] {
        try {
            m_report.layOutMore();
        } catch (const ReportCancelled&) {
            stopLayingOut();
            return;
        } catch (...) {
            stopLayingOut();
            throw;
        }
        m_view->countPages();
        showPageCount();
        if (m_report.isLaidOut())
            m_view->update(); // the page bands now know the page count
    });
}

// WA_DeleteOnClose makes this the end of the form as well, so callers return or throw right after
// it.
void TPreviewForm::stopLayingOut() {
    m_layoutTimer.stop();
    close();
}

// The one place that starts the layout timer, and it does so only while parts are left. It has to
// run after each change in the number of pages, once the view has counted them.
void TPreviewForm::showPageCount() {
    const bool done = m_report.isLaidOut();
    // A page number beyond a smaller new count is pulled back into range, and the box's signal
    // then scrolls to that page.
    m_pageBox->setRange(1, m_view->pages());
    // The ellipsis marks a count that is still growing.
    m_pageCount->setText(done ? tr(" of %1").arg(m_view->pages())
                              : tr(" of %1\u2026").arg(m_view->pages()));
    m_layoutProgress->setRange(0, m_report.partCount());
    m_layoutProgress->setValue(m_report.partsLaidOut());
    statusBar()->setVisible(!done);
    if (done)
        m_layoutTimer.stop();
    else
        m_layoutTimer.start();
    updatePageState();
}

void TPreviewForm::fitScreen(QWidget* opener) {
    // screenAt() gives null when the point is on no screen; the primary screen serves then.
    QScreen* screen = opener ? opener->screen() : QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Room for a whole page across at 100 %, as tall as the screen allows
    // with the window's frame and the desktop's panels.
    const QRect room = screen->availableGeometry();
    // On a free area of 1920 x 1080 this gives 1000 x 972: the width meets the fixed limit, the
    // height nine tenths of the screen.
    resize(std::min(1000, room.width() * 9 / 10), std::min(1000, room.height() * 9 / 10));
    move(room.center() - rect().center());
}

void TPreviewForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    placeToolBars();
}

void TPreviewForm::placeToolBars() {
    const int needed = m_commandBar->sizeHint().width() + m_pageBar->sizeHint().width() +
                       style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent);
    const bool ownRow = needed > width();
    // Runs on every resize, so it leaves the bars alone unless the answer has changed.
    if (ownRow == toolBarBreak(m_pageBar))
        return;
    if (ownRow)
        insertToolBarBreak(m_pageBar);
    else
        removeToolBarBreak(m_pageBar);
}

QAction* TPreviewForm::addCommand(const QString& objectName, const QString& text,
                                  const QString& icon, const QList<QKeySequence>& keys,
                                  void (TPreviewForm::*handler)()) {
    auto* action = new QAction(QIcon::fromTheme(icon), text, this);
    action->setObjectName(objectName);
    action->setShortcuts(keys);
    // iconText() is the text without its ampersand and dots, giving "Print (Ctrl+P)". Only the
    // first of several shortcuts is shown.
    if (!keys.isEmpty())
        action->setToolTip(
            tr("%1 (%2)").arg(action->iconText(), keys.first().toString(QKeySequence::NativeText)));
    action->setShortcutContext(Qt::WindowShortcut);
    // Every command runs inside runReportingErrors(), so handlers let their exceptions pass
    // instead of catching them.
    connect(action, &QAction::triggered, this,
            [this, handler] { runReportingErrors([&] { (this->*handler)(); }); });
    // Belonging to the window too, the action keeps its shortcut whatever happens to the tool bar.
    addAction(action);
    return action;
}

int TPreviewForm::zoom() const {
    return m_view->zoom();
}

void TPreviewForm::setZoom(int percent) {
    // Asked before the zoom changes, since the same scroll position would mean another page
    // afterwards. The view then returns to the top of that page, not to the exact spot within it.
    const int page = currentPage();
    m_view->setZoom(std::clamp(percent, ZoomSteps[0], std::end(ZoomSteps)[-1]));
    m_zoomLabel->setText(tr("%1 %").arg(m_view->zoom()));
    showPage(page);
}

int TPreviewForm::currentPage() const {
    // The inverse of showPage(): with pages 1000 high, page 1 is shown at scroll position 1024,
    // and (1024 + 16 - 8) / 1016 gives 1 again.
    return m_view->pageAt(m_scroll->verticalScrollBar()->value() + PageGap);
}

void TPreviewForm::showPage(int page) {
    // Lets the previous and next commands pass a page one too low or too high without a check of
    // their own.
    page = std::clamp(page, 0, m_view->pages() - 1);
    m_scroll->verticalScrollBar()->setValue(m_view->pageTop(page) - PageGap / 2);
    // Needed even though the scroll bar reports changes: it stays silent when its value is the
    // same, and the page box may still hold another number.
    updatePageState();
}

void TPreviewForm::relayout() {
    const int page = currentPage();
    // No part may be laid out between here and showPageCount(), which starts the timer again if
    // there is more to do.
    m_layoutTimer.stop();
    try {
        m_view->relayout();
    } catch (const ReportCancelled&) {
        stopLayingOut();
        return;
    }
    showPageCount();
    // Setting the zoom it already has fills in the label, which is still empty on the first call.
    setZoom(m_view->zoom());
    // After a change of paper only the first pages may be ready; a page beyond them becomes the
    // last one there is.
    showPage(page);
}

void TPreviewForm::updatePageState() {
    const int page = currentPage();
    // Without the blocker, setting the box would call showPage() and snap the view to the top of a
    // page while the user is scrolling.
    const QSignalBlocker blocker(m_pageBox);
    m_pageBox->setValue(page + 1);
    const int last = m_view->pages() - 1;
    // When several pages fit in the window, the bar reaches its end before the last page becomes
    // the current one. Next and Last could not move any further then.
    const bool atEnd =
        m_scroll->verticalScrollBar()->value() >= m_scroll->verticalScrollBar()->maximum();
    // These names must match the ones given to addCommand() in the constructor; findChild()
    // returns null for an unknown name.
    findChild<QAction*>(QStringLiteral("btn_first"))->setEnabled(page > 0);
    findChild<QAction*>(QStringLiteral("btn_prior"))->setEnabled(page > 0);
    findChild<QAction*>(QStringLiteral("btn_next"))->setEnabled(page < last && !atEnd);
    findChild<QAction*>(QStringLiteral("btn_last"))->setEnabled(page < last && !atEnd);
}

void TPreviewForm::btn_printClick() {
    m_report.print(this);
    relayout();
}

void TPreviewForm::btn_page_setupClick() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_report.pageLayout());
    QPageLayout chosen;
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        QPageSetupDialog dialog(&printer, this);
        if (Dialogs::instance().runModal(&dialog) != 1)
            return;
        chosen = printer.pageLayout();
    } else {
        // Without an installed printer Qt's page setup does not open.
        TPageSetupForm dialog(m_report.pageLayout(), this);
        if (Dialogs::instance().runModal(&dialog) != 1)
            return;
        chosen = dialog.pageLayout();
    }
    // The new layout is handed over before relayout(), which measures the paper and counts the
    // pages anew.
    m_report.setPageLayout(chosen);
    relayout();
}

void TPreviewForm::btn_zoom_inClick() {
    // The first step above the zoom, also from a value between steps: 100 and 110 both go to 125.
    // At 400 there is none and nothing happens.
    const auto next = std::upper_bound(std::begin(ZoomSteps), std::end(ZoomSteps), zoom());
    if (next != std::end(ZoomSteps))
        setZoom(*next);
}

void TPreviewForm::btn_zoom_outClick() {
    // The last step below the zoom: 100 goes to 75, 110 to 100. At 25 there is none.
    const auto below = std::lower_bound(std::begin(ZoomSteps), std::end(ZoomSteps), zoom());
    if (below != std::begin(ZoomSteps))
        setZoom(*std::prev(below));
}

void TPreviewForm::btn_fit_widthClick() {
    const int room = m_scroll->viewport()->width() - 2 * PageGap;
    // The paper's width in pixels at 100 %. With 800 pixels of room and paper 640 wide the zoom
    // becomes 125; cutting off the fraction keeps the page from being wider than the room.
    const qreal paper = m_report.paperSize().width() * logicalDpiX() / ReportPages::Dpi;
    setZoom(int(100.0 * room / paper));
}

void TPreviewForm::btn_firstClick() {
    showPage(0);
}

void TPreviewForm::btn_priorClick() {
    showPage(currentPage() - 1);
}

void TPreviewForm::btn_nextClick() {
    showPage(currentPage() + 1);
}

void TPreviewForm::btn_lastClick() {
    // While the layout is going on, this is the last page ready so far.
    showPage(m_view->pages() - 1);
}

void TPreviewForm::btn_pdfClick() {
    m_report.exportPdf(this);
}

void TPreviewForm::btn_htmlClick() {
    m_report.exportHtml(this);
}

void TPreviewForm::btn_edit_templateClick() {
    // The user's own text editor; the program reads the changed template the
    // next time it prints.
    const QString path = QDir::toNativeSeparators(m_report.templatePath());
    // The editor gets the path as the report holds it; the form with native separators is only for
    // the message.
    if (!Dialogs::instance().openTextFile(m_report.templatePath()))
        Dialogs::instance().messageBox(
            tr("No text editor could be opened for the template. Open it in a text editor "
               "yourself:\n%1")
                .arg(path));
}
