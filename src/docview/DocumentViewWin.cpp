/*
 * Shows a document one page at a time: the constructor opens the bytes as DocumentPages, builds
 * the widgets and sizes the window. Page turns and zoom commands go through setZoom, which limits
 * the percentage and calls drawPage; that renders the page and has updateState bring the buttons,
 * page box and percentage in line. While m_fitting is set, a resize or a page turn works the zoom
 * out anew; the zoom buttons clear it and Fit sets it again. When the bytes can't be opened,
 * m_pages stays null and the message takes the page's place.
 */
#include "DocumentViewWin.h"

#include "DocumentPages.h"
#include "ExportFile.h"
#include "ReportingConnect.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// Must stay in ascending order: the zoom buttons search it by halves, and its last entry is the
// upper limit in largestZoom.
constexpr qreal ZoomSteps[] = {10, 25, 50, 75, 100, 125, 150, 200, 300, 400};
// A page is never drawn larger than this many pixels (about 200 MB): a
// 48-megapixel photo still shows at 100 %.
constexpr qreal MostPixels = 50e6;
// Room around the page inside the scrolling area.
constexpr int Margin = 8;
// One notch of a mouse wheel.
constexpr int WheelNotch = 120;

} // namespace

TDocumentViewForm* TDocumentViewForm::open(const QByteArray& bytes, const QString& title,
                                           const QString& fileName, QWidget* parent) {
    auto* window = new TDocumentViewForm(bytes, title, fileName, parent);
    window->show();
    return window;
}

TDocumentViewForm::TDocumentViewForm(const QByteArray& bytes, const QString& title,
                                     const QString& fileName, QWidget* parent)
    : TopLevelWindow(parent), m_bytes(bytes), m_fileName(fileName) {
    setObjectName(QStringLiteral("DocumentViewForm"));
    // Closing frees the window, so a pointer got from open() is good only until then.
    setAttribute(Qt::WA_DeleteOnClose);
    // A viewer never keeps the program running once the main window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(title.isEmpty() ? QFileInfo(fileName).fileName() : title);
    // Opened before the toolbar is built and the window sized, since both ask m_pages what there
    // is to show.
    m_pages = DocumentPages::open(bytes, fileName, &m_problem);

    l_problem = new QLabel(this);
    l_problem->setObjectName(QStringLiteral("l_problem"));
    l_problem->setWordWrap(true);
    l_problem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l_problem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l_problem->setMargin(Margin);

    l_page = new QLabel;
    l_page->setObjectName(QStringLiteral("l_page"));
    l_page->setAccessibleName(windowTitle());
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scroll_page"));
    m_scroll->setAccessibleName(tr("Document"));
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignCenter);
    // The scroll area takes ownership of the label but doesn't resize it, so drawPage has to
    // adjust the label's size after each change.
    m_scroll->setWidget(l_page);
    // Keys reach the scroll area, which has the focus, while wheel turns reach its viewport; the
    // filter sees both before they scroll.
    m_scroll->installEventFilter(this);
    m_scroll->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeToolBar());
    layout->addWidget(l_problem);
    layout->addWidget(m_scroll, 1);

    fitScreen(parent);
    centreOnOwner(this);
    // The page has the keyboard first: the arrow and page keys move over it.
    m_scroll->setFocus();
    // A page is drawn once the window has its size, when it is first shown.
    if (!m_pages)
        drawPage();
}

TDocumentViewForm::~TDocumentViewForm() = default;

QWidget* TDocumentViewForm::makeToolBar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Margin, Margin / 2, Margin, Margin / 2);
    // Commands that only mean something for what is shown come in groups,
    // hidden when there is nothing for them to do.
    const auto addGroup = [bar, row](bool shown) {
        auto* group = new QWidget(bar);
        auto* groupRow = new QHBoxLayout(group);
        groupRow->setContentsMargins(2 * Margin, 0, 0, 0);
        group->setVisible(shown);
        row->addWidget(group);
        return groupRow;
    };
    // A hidden command's keys do nothing either.
    const auto addButton = [](QHBoxLayout* to, QAction* action) {
        auto* button = new QToolButton;
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        to->addWidget(button);
        // isHidden reports a group hidden on purpose even now, before the window is shown, when
        // isVisible would be false for every group.
        action->setEnabled(!to->parentWidget()->isHidden());
    };
    addButton(row,
              addCommand("btn_save_as", tr("&Save As\u2026"), QStringLiteral("document-save-as"),
                         {Qt::CTRL | Qt::SHIFT | Qt::Key_S}, &TDocumentViewForm::btn_save_asClick));

    // The page keys of the page itself turn pages once it is scrolled to its end.
    QHBoxLayout* pages = addGroup(pageCount() > 1);
    addButton(pages, addCommand("btn_prior", tr("&Previous"), QStringLiteral("go-previous"),
                                {Qt::CTRL | Qt::Key_PageUp}, &TDocumentViewForm::btn_priorClick));
    e_page = new QSpinBox;
    e_page->setObjectName(QStringLiteral("e_page"));
    // Typing 12 goes to page 12 when the entry is finished, without drawing page 1 on the way.
    e_page->setKeyboardTracking(false);
    // With no pages the count is 0; the range then stays a valid 1 to 1.
    e_page->setRange(1, std::max(1, pageCount()));
    auto* pageCaption = new QLabel(tr("P&age"));
    pageCaption->setBuddy(e_page);
    l_page_count = new QLabel(tr("of %1").arg(pageCount()));
    l_page_count->setObjectName(QStringLiteral("l_page_count"));
    pages->addWidget(pageCaption);
    pages->addWidget(e_page);
    pages->addWidget(l_page_count);
    // The box counts pages from 1, m_page from 0.
    onSignal(e_page, &QSpinBox::valueChanged, this, [this](int page) { showPage(page - 1); });
    addButton(pages, addCommand("btn_next", tr("&Next"), QStringLiteral("go-next"),
                                {Qt::CTRL | Qt::Key_PageDown}, &TDocumentViewForm::btn_nextClick));

    QHBoxLayout* zoom = addGroup(m_pages != nullptr);
    addButton(zoom, addCommand("btn_zoom_out", tr("Zoom &Out"), QStringLiteral("zoom-out"),
                               {Qt::CTRL | Qt::Key_Minus}, &TDocumentViewForm::btn_zoom_outClick));
    l_zoom = new QLabel;
    l_zoom->setObjectName(QStringLiteral("l_zoom"));
    l_zoom->setMinimumWidth(l_zoom->fontMetrics().horizontalAdvance(QStringLiteral("0000 %")));
    l_zoom->setAlignment(Qt::AlignCenter);
    zoom->addWidget(l_zoom);
    // Ctrl+= is the plus key pressed without Shift on many keyboards.
    addButton(zoom, addCommand("btn_zoom_in", tr("Zoom &In"), QStringLiteral("zoom-in"),
                               {Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal},
                               &TDocumentViewForm::btn_zoom_inClick));
    addButton(zoom, addCommand("btn_fit", tr("&Fit"), QStringLiteral("zoom-fit-best"),
                               {Qt::CTRL | Qt::Key_0}, &TDocumentViewForm::btn_fitClick));
    row->addStretch(1);

    // Not made by addCommand, which takes a void method of this class: close belongs to QWidget
    // and returns bool.
    auto* close = new QAction(tr("&Close"), this);
    close->setObjectName(QStringLiteral("btn_close"));
    close->setShortcut(Qt::Key_Escape);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
    addButton(row, close);
    return bar;
}

QAction* TDocumentViewForm::addCommand(const char* name, const QString& text, const QString& icon,
                                       const QList<QKeySequence>& keys,
                                       void (TDocumentViewForm::*handler)()) {
    auto* action = new QAction(QIcon::fromTheme(icon), text, this);
    // updateState finds its two actions by this name, so a name changed in makeToolBar must change
    // there too.
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // iconText leaves out the & that marks the mnemonic. Only the first key is named, even when
    // there are several.
    if (!keys.isEmpty())
        action->setToolTip(QStringLiteral("%1 (%2)").arg(
            action->iconText(), keys.first().toString(QKeySequence::NativeText)));
    onTrigger(action, [this, handler] { (this->*handler)(); });
    addAction(action);
    return action;
}

void TDocumentViewForm::fitScreen(QWidget* opener) {
    // Without an opener the screen under the mouse pointer is taken; screenAt gives null when no
    // screen lies there.
    QScreen* screen = opener ? opener->screen() : QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QSize room = screen->availableGeometry().size() * 9 / 10;
    const QSize page = m_pages ? m_pages->size(0).toSize() : QSize();
    const QSize chrome(2 * Margin + m_scroll->frameWidth() * 2,
                       2 * Margin + layout()->sizeHint().height());
    // Width and height are limited separately. On a screen with 1920 x 1040 available, room is
    // 1728 x 936, so a 2000 x 500 picture gets the full 1728 in width but keeps the height it
    // wants. Without pages the minimum of 480 x 360 still holds.
    const QSize wanted = (page + chrome).expandedTo(layout()->sizeHint()).expandedTo({480, 360});
    resize(wanted.boundedTo(room));
}

int TDocumentViewForm::pageCount() const {
    return m_pages ? m_pages->count() : 0;
}

qreal TDocumentViewForm::fittingZoom() const {
    if (!m_pages)
        return 100;
    const QSizeF page = m_pages->size(m_page);
    // The scrolling area's own size: its view port follows it only once shown.
    const QSize room = m_scroll->contentsRect().size() - QSize(2 * Margin, 2 * Margin);
    // Also keeps the divisions below from dividing by zero.
    if (page.isEmpty() || room.isEmpty())
        return 100;
    // The tighter side decides: a 1000 x 500 page in a room of 800 x 600 gives 80 and 120, so the
    // zoom is 80.
    return std::min(
        {100.0, 100 * room.width() / page.width(), 100 * room.height() / page.height()});
}

qreal TDocumentViewForm::largestZoom() const {
    const QSizeF page = m_pages ? m_pages->size(m_page) * devicePixelRatioF() : QSizeF();
    if (page.isEmpty())
        return std::end(ZoomSteps)[-1];
    // Pixels grow with the square of the zoom, hence the root. An 8000 x 6000 photo has 48
    // million, so it may go to about 102 %; at a device pixel ratio of 2 it has four times as many
    // and stops at about 51 %. A small page stops at 400 %.
    return std::min(std::end(ZoomSteps)[-1],
                    100 * std::sqrt(MostPixels / (page.width() * page.height())));
}

void TDocumentViewForm::setZoom(qreal percent) {
    // A very large page may need less than 10 % to fit, and the lower limit gives way to that.
    const qreal smallest = std::min(ZoomSteps[0], fittingZoom());
    // std::clamp needs its limits in order, so the upper one is never let below the lower, even
    // where largestZoom is smaller.
    m_zoom = std::clamp(percent, smallest, std::max(smallest, largestZoom()));
    drawPage();
}

void TDocumentViewForm::showPage(int page) {
    if (!m_pages)
        return;
    page = std::clamp(page, 0, m_pages->count() - 1);
    if (page == m_page)
        return;
    // Set before setZoom is called, because the fitting zoom and both limits are measured on the
    // page in m_page.
    m_page = page;
    // Pages of one PDF may differ in size: a fitted page is fitted anew.
    setZoom(m_fitting ? fittingZoom() : m_zoom);
}

void TDocumentViewForm::drawPage() {
    QString problem = m_problem;
    bool drawn = false;
    if (m_pages) {
        const qreal ratio = devicePixelRatioF();
        // In device pixels: an 800 x 600 page at 50 % and a ratio of 2 is rendered within 800 x
        // 600 and takes up 400 x 300 on screen.
        const QSize shown = (m_pages->size(m_page) * m_zoom / 100 * ratio).toSize();
        QImage image = m_pages->render(m_page, shown.expandedTo({1, 1}));
        if (image.isNull()) {
            problem = m_pages->damaged(m_page);
            l_page->clear();
        } else {
            problem = m_pages->notice();
            drawn = true;
            // Without the ratio the label would take device pixels for screen units and show the
            // page too large on a high-density screen.
            image.setDevicePixelRatio(ratio);
            l_page->setPixmap(QPixmap::fromImage(std::move(image)));
        }
        l_page->adjustSize();
    }
    l_problem->setText(problem);
    l_problem->setVisible(!problem.isEmpty());
    // A page that can't be drawn leaves only its message, which then has the
    // room; the other pages still turn.
    m_scroll->setVisible(drawn);
    // The message takes the spare height only when no page is drawn; a notice above a drawn page
    // keeps to its own height.
    static_cast<QBoxLayout*>(layout())->setStretchFactor(l_problem, drawn ? 0 : 1);
    updateState();
}

void TDocumentViewForm::updateState() {
    findChild<QAction*>(QStringLiteral("btn_prior"))->setEnabled(m_page > 0);
    findChild<QAction*>(QStringLiteral("btn_next"))->setEnabled(m_page < pageCount() - 1);
    // Setting the box here follows a page turn and must not be reported as the user choosing a
    // page.
    const QSignalBlocker quiet(e_page);
    e_page->setValue(m_page + 1);
    l_zoom->setText(QStringLiteral("%1 %").arg(qRound(m_zoom)));
}

void TDocumentViewForm::btn_save_asClick() {
    const QString name = QFileInfo(m_fileName).fileName();
    const QString suffix = QFileInfo(name).suffix();
    const QString allFiles = tr("All files (*)");
    // For photo.jpg the filter reads "JPG files (*.jpg);;All files (*)".
    const QString filter = suffix.isEmpty()
                               ? allFiles
                               : tr("%1 files (*.%2);;%3").arg(suffix.toUpper(), suffix, allFiles);
    const QString path = ExportFile::choose(
        tr("Save As"), filter, name.isEmpty() ? ExportFile::namePart(windowTitle()) : name,
        suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    if (!path.isEmpty())
        ExportFile::write(path, m_bytes);
}

void TDocumentViewForm::btn_priorClick() {
    showPage(m_page - 1);
}

void TDocumentViewForm::btn_nextClick() {
    showPage(m_page + 1);
}

void TDocumentViewForm::btn_zoom_inClick() {
    m_fitting = false;
    // The half percent skips a step that the rounded label already shows: from a fitted 99.7 the
    // search starts at 100.2 and finds 125, not 100.
    const auto next = std::upper_bound(std::begin(ZoomSteps), std::end(ZoomSteps), m_zoom + 0.5);
    setZoom(next != std::end(ZoomSteps) ? *next : largestZoom());
}

void TDocumentViewForm::btn_zoom_outClick() {
    m_fitting = false;
    const auto below = std::lower_bound(std::begin(ZoomSteps), std::end(ZoomSteps), m_zoom - 0.5);
    // From 60 the search finds 75 and the step before it is 50. Below the first step 0 is passed,
    // which setZoom raises to the smallest zoom allowed.
    setZoom(below != std::begin(ZoomSteps) ? *std::prev(below) : 0);
}

void TDocumentViewForm::btn_fitClick() {
    m_fitting = true;
    setZoom(fittingZoom());
}

bool TDocumentViewForm::turnPageByKey(int key) {
    const QScrollBar* bar = m_scroll->verticalScrollBar();
    // A page that fits the window has nothing to scroll, so its bar is at both ends at once and
    // the key turns the page straight away.
    if (key == Qt::Key_PageDown && bar->value() >= bar->maximum() && m_page < pageCount() - 1) {
        btn_nextClick();
        m_scroll->verticalScrollBar()->setValue(0);
        return true;
    }
    if (key == Qt::Key_PageUp && bar->value() <= bar->minimum() && m_page > 0) {
        btn_priorClick();
        // Going back lands at the end of the earlier page, so reading continues upwards. The
        // maximum is read after the turn, as it belongs to the new page.
        m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->maximum());
        return true;
    }
    return false;
}

void TDocumentViewForm::zoomByWheel(int angle) {
    // A touchpad turns in small steps: a zoom step for each notch's worth.
    m_wheelTurn += angle;
    // What is left over stays for the next event: three turns of 50 make 150, which zooms one step
    // and keeps 30.
    for (; m_wheelTurn >= WheelNotch; m_wheelTurn -= WheelNotch)
        btn_zoom_inClick();
    for (; m_wheelTurn <= -WheelNotch; m_wheelTurn += WheelNotch)
        btn_zoom_outClick();
}

bool TDocumentViewForm::eventFilter(QObject* watched, QEvent* event) {
    // Keys with a modifier pass through, leaving Ctrl+Page Up and Ctrl+Page Down to the toolbar's
    // commands.
    if (watched == m_scroll && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier)
        return turnPageByKey(static_cast<QKeyEvent*>(event)->key());
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            zoomByWheel(wheel->angleDelta().y());
            // Consumed, so that the same turn doesn't scroll the page as well.
            return true;
        }
    }
    return TopLevelWindow::eventFilter(watched, event);
}

void TDocumentViewForm::resizeEvent(QResizeEvent* event) {
    TopLevelWindow::resizeEvent(event);
    // Also draws the first page, since showing the window brings its first resize. A zoom the user
    // chose is left alone.
    if (m_fitting && m_pages)
        setZoom(fittingZoom());
}
