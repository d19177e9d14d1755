/*
 * Checks how a document's bytes and file name together decide what it is, how its thumbnail is
 * made, and how the viewer window shows, turns, zooms and saves it. Small helpers build pictures
 * and PDFs in memory, so nothing depends on sample files. The same bytes reach the code two ways:
 * written to a file for the thumbnail maker, and handed over directly to the viewer window. Most
 * tests then drive the window with key presses and actions and read back its labels, pixels and
 * scroll bar. A fresh home and scripted dialogs are set up before each run and taken down after
 * it, windows first.
 */
#include "DocumentThumbnail.h"
#include "DocumentViewWin.h"
#include "TestSupport.h"

#include <QAction>
#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QtTest>

using DocumentThumbnail::Kind;

namespace {

// Makes an encoded picture in a single colour, apart from thin lines in its top eighth. The middle
// keeps the plain colour, which is what the tests sample after scaling or decoding. A format that
// can't be written stops the whole run, since the rows built on it would mean nothing.
QByteArray pictureBytes(QSize size, const char* format, QColor colour = Qt::red) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // Some detail, so a JPEG's compressed scan is more than a few bytes.
    QPainter painter(&image);
    for (int x = 0; x < size.width(); x += 7)
        painter.drawLine(x, 0, x, size.height() / 8);
    // The painter has to let go of the image before it is saved.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        qFatal("can't write a %s picture", format);
    return bytes;
}

// An A4 PDF with one page of each colour.
QByteArray pdfBytes(const QList<QColor>& pages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Without margins the coloured rectangle reaches the page's edges, so the whole page has its
    // colour.
    writer.setPageMargins({});
    QPainter painter(&writer);
    for (qsizetype page = 0; page < pages.size(); ++page) {
        // The painter starts on a first page of its own; asking for a new one there as well would
        // put a blank page in front.
        if (page > 0)
            writer.newPage();
        painter.fillRect(QRect(0, 0, writer.width(), writer.height()), pages.at(page));
    }
    // Ending the painter makes the writer finish the file with its cross-reference and trailer.
    // Returned earlier, the bytes would be a PDF without its end.
    painter.end();
    return bytes;
}

// Bytes that don't decode as PNG give a null image of size 0 by 0, which then fails the callers'
// size checks.
QImage thumbnailImage(const QByteArray& png) {
    QImage image;
    image.loadFromData(png, "PNG");
    return image;
}

// Compares each channel with a tolerance below 40, as JPEG and scaling shift colours a little.
// Red, green and blue pages still can't be confused: two of them differ by 255 in two channels.
bool near(QColor shown, QColor meant) {
    return qAbs(shown.red() - meant.red()) < 40 && qAbs(shown.green() - meant.green()) < 40 &&
           qAbs(shown.blue() - meant.blue()) < 40;
}

// The image is null when the label holds no pixmap; the damage test relies on that to tell that no
// page is shown.
QImage shownPage(TDocumentViewForm* form) {
    return namedChild<QLabel>(form, "l_page")->pixmap().toImage();
}

// Samples the middle pixel, away from the lines pictureBytes draws along the top.
QColor shownColour(TDocumentViewForm* form) {
    const QImage page = shownPage(form);
    return page.pixelColor(page.width() / 2, page.height() / 2);
}

// The message the window shows above the page; empty when there is none.
QString shownProblem(TDocumentViewForm* form) {
    auto* problem = namedChild<QLabel>(form, "l_problem");
    return problem->isVisibleTo(form) ? problem->text() : QString();
}

QAction* command(TDocumentViewForm* form, const char* name) {
    return namedChild<QAction>(form, name);
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the one of
// the same name, which then runs once per row.
class TestDocumentsView : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void kindFollowsContentAndName_data();
    void kindFollowsContentAndName();
    void thumbnailIsTheFirstPageSmall_data();
    void thumbnailIsTheFirstPageSmall();
    void damagedBytesGiveNoThumbnailAndAMessage_data();
    void damagedBytesGiveNoThumbnailAndAMessage();
    void pdfLackingItsEndGetsNoThumbnailButOpens();
    void pagesTurnByButtonsKeysAndNumber();
    void zoomFollowsKeysWheelAndWindow();
    void saveAsWritesTheStoredBytes_data();
    void saveAsWritesTheStoredBytes();

private:
    TDocumentViewForm* openActive(const QByteArray& bytes, const QString& fileName);
    // A file of the test's own holding bytes.
    QString fileWith(const QByteArray& bytes);

    std::unique_ptr<TestHome> m_home;
    ScriptedDialogs* m_dialogs = nullptr;
    // Counts the files written so far. One test object serves the whole run, so the number keeps
    // growing and fileWith never repeats a name.
    int m_files = 0;
};

// Runs before every test and again before every data row, so no row sees files or dialog answers
// left by another.
void TestDocumentsView::init() {
    m_home = std::make_unique<TestHome>();
    m_dialogs = ScriptedDialogs::install();
}

// Also runs after a failed check, which leaves its test early; that is why the tests don't close
// their windows themselves. The windows go first, while the dialogs and the home they were opened
// with are still in place.
void TestDocumentsView::cleanup() {
    for (auto* form : QApplication::topLevelWidgets())
        if (qobject_cast<TDocumentViewForm*>(form))
            delete form;
    Dialogs::install(nullptr);
    m_home.reset();
}

// Shortcuts are only matched in the active window, so tests that press keys open the viewer here.
// It ends the run with qFatal because QVERIFY returns without a value and can't be used in a
// function that returns a pointer.
TDocumentViewForm* TestDocumentsView::openActive(const QByteArray& bytes, const QString& fileName) {
    auto* form = TDocumentViewForm::open(bytes, QStringLiteral("Passport"), fileName, nullptr);
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form))
        qFatal("the viewer did not become the active window");
    return form;
}

// The file is called file1, file2 and so on, with no extension, so the document's own name has to
// be given separately to the thumbnail maker. A short write counts as a failure too.
QString TestDocumentsView::fileWith(const QByteArray& bytes) {
    const QString path = m_home->dataHome() + QStringLiteral("/file%1").arg(++m_files);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestDocumentsView::kindFollowsContentAndName_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<Kind>("kind");
    const QByteArray png("\x89PNG\r\n\x1a\n....IHDR", 16);
    const QByteArray jpeg("\xff\xd8\xff\xe0..JFIF", 10);
    const QByteArray pdf("%PDF-1.7\n%\xe2\xe3\xcf\xd3\n");
    // The length is given because these literals contain zero bytes: without it this array would
    // end after "II*", 3 bytes instead of 8.
    const QByteArray tiffIntel("II*\0....", 8);
    const QByteArray tiffMotorola("MM\0*....", 8);
    const QByteArray webp("RIFF\x24\0\0\0WEBPVP8 ", 16);
    // Starts with the same eight bytes as the WebP sample and differs only from the ninth on, so
    // looking at "RIFF" alone would take this sound for a picture.
    const QByteArray wave("RIFF\x24\0\0\0WAVEfmt ", 16);
    // clang-format off
    QTest::newRow("png as .png") << png << "scan.png" << Kind::Picture;
    QTest::newRow("png, extension in capitals") << png << "SCAN.PNG" << Kind::Picture;
    QTest::newRow("png without an extension") << png << "scan" << Kind::Picture;
    // The bytes are a good PNG, but the name claims another format. A missing extension is
    // accepted, as in the row above; a contradicting one is not.
    QTest::newRow("png named .jpg") << png << "scan.jpg" << Kind::Other;
    QTest::newRow("jpeg as .jpeg") << jpeg << "photo.jpeg" << Kind::Picture;
    QTest::newRow("jpeg as .JPG") << jpeg << "IMG_0001.JPG" << Kind::Picture;
    QTest::newRow("jpeg named .pdf") << jpeg << "invoice.pdf" << Kind::Other;
    QTest::newRow("gif 87") << QByteArray("GIF87a..") << "a.gif" << Kind::Picture;
    QTest::newRow("gif 89") << QByteArray("GIF89a..") << "a.gif" << Kind::Picture;
    QTest::newRow("bmp") << QByteArray("BM......") << "a.bmp" << Kind::Picture;
    QTest::newRow("webp") << webp << "a.webp" << Kind::Picture;
    QTest::newRow("riff sound named .webp") << wave << "a.webp" << Kind::Other;
    QTest::newRow("tiff, Intel order") << tiffIntel << "x-ray.tif" << Kind::Picture;
    QTest::newRow("tiff, Motorola order") << tiffMotorola << "x-ray.tiff" << Kind::Picture;
    QTest::newRow("pdf as .pdf") << pdf << "contract.pdf" << Kind::Pdf;
    QTest::newRow("pdf as .PDF") << pdf << "CONTRACT.PDF" << Kind::Pdf;
    QTest::newRow("pdf named .png") << pdf << "contract.png" << Kind::Other;
    QTest::newRow("pdf named .docx") << pdf << "contract.docx" << Kind::Other;
    QTest::newRow("word file") << QByteArray("PK\x03\x04....") << "contract.docx" << Kind::Other;
    QTest::newRow("text named .pdf") << QByteArray("Dear Sir") << "letter.pdf" << Kind::Other;
    // Three bytes, shorter than the "%PDF" mark: the comparison must cope with input that ends
    // inside it.
    QTest::newRow("start of a pdf header only") << QByteArray("%PD") << "a.pdf" << Kind::Other;
    QTest::newRow("empty") << QByteArray() << "a.png" << Kind::Other;
    // clang-format on
}

void TestDocumentsView::kindFollowsContentAndName() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fileName);
    QFETCH(Kind, kind);
    QCOMPARE(DocumentThumbnail::kindOf(bytes, fileName), kind);
}

// Expected sizes fit the longer side to 128 and keep the proportions: 300 x 200 gives 200 * 128 /
// 300 = 85, and an A4 page of 210 x 297 mm gives 210 * 128 / 297 = 90.5, taken as 91. Pictures
// already smaller are not enlarged.
void TestDocumentsView::thumbnailIsTheFirstPageSmall_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QSize>("size");
    // clang-format off
    QTest::newRow("png, wide") << pictureBytes({300, 200}, "PNG") << "scan.png" << QSize(128, 85);
    QTest::newRow("phone photo") << pictureBytes({4000, 3000}, "JPEG") << "photo.jpg" << QSize(128, 96);
    QTest::newRow("tall tiff") << pictureBytes({200, 400}, "TIFF") << "x-ray.tif" << QSize(64, 128);
    QTest::newRow("webp") << pictureBytes({256, 256}, "WEBP") << "horse.webp" << QSize(128, 128);
    QTest::newRow("small picture kept as it is") << pictureBytes({40, 30}, "PNG") << "icon.png" << QSize(40, 30);
    // The second page is blue, so a thumbnail of the wrong page fails the check for red.
    QTest::newRow("pdf: its first page") << pdfBytes({Qt::red, Qt::blue}) << "invoice.pdf" << QSize(91, 128);
    // clang-format on
}

void TestDocumentsView::thumbnailIsTheFirstPageSmall() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fileName);
    QFETCH(QSize, size);
    const QByteArray png = DocumentThumbnail::makeFromFile(fileWith(bytes), fileName);
    QVERIFY(png.startsWith("\x89PNG"));
    const QImage thumbnail = thumbnailImage(png);
    // One pixel either way is allowed for rounding, as with the 90.5 of an A4 page. The limit of
    // 128 checked below has no such slack.
    QVERIFY(qAbs(thumbnail.width() - size.width()) <= 1);
    QVERIFY(qAbs(thumbnail.height() - size.height()) <= 1);
    QVERIFY(thumbnail.width() <= 128 && thumbnail.height() <= 128);
    QVERIFY(near(thumbnail.pixelColor(thumbnail.width() / 2, thumbnail.height() / 2), Qt::red));
}

void TestDocumentsView::damagedBytesGiveNoThumbnailAndAMessage_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("message");
    // Whether what could be read is shown below the message.
    QTest::addColumn<bool>("pageShown");
    // The rows cut these good files at different points. Half a JPEG still decodes in its upper
    // part, so it is the one row where a page is shown along with the message.
    const QByteArray jpeg = pictureBytes({800, 600}, "JPEG");
    const QByteArray png = pictureBytes({800, 600}, "PNG");
    const QByteArray pdf = pdfBytes({Qt::red, Qt::green});
    const QString unreadablePicture =
        "This picture can't be shown: it is damaged, or stored in a way the program can't read.";
    const QString damagedPdf = "This PDF can't be shown: it is damaged.";
    // clang-format off
    QTest::newRow("jpeg cut in half") << jpeg.left(jpeg.size() / 2) << "photo.jpg" << "This picture is damaged: its end is missing. The part that could be read is shown." << true;
    QTest::newRow("jpeg cut after its header") << jpeg.left(300) << "photo.jpg" << unreadablePicture << false;
    // The signature and the IHDR chunk take 8 + 25 = 33 bytes, so the picture's size is still
    // there but next to none of its pixels.
    QTest::newRow("png cut after its header") << png.left(60) << "scan.png" << unreadablePicture << false;
    QTest::newRow("png signature alone") << png.left(8) << "scan.png" << unreadablePicture << false;
    QTest::newRow("pdf cut in half") << pdf.left(pdf.size() / 2) << "invoice.pdf" << damagedPdf << false;
    QTest::newRow("pdf header, then noise") << QByteArray("%PDF-1.4\n").append(QByteArray(2000, '\x17')) << "invoice.pdf" << damagedPdf << false;
    QTest::newRow("empty file") << QByteArray() << "invoice.pdf" << "This file is empty." << false;
    QTest::newRow("jpeg named .pdf") << jpeg << "invoice.pdf" << "This file is not a picture or a PDF, or not the kind of file its name says, so it can't be shown here. \"Save As\u2026\" writes it out unchanged." << false;
    // clang-format on
}

void TestDocumentsView::damagedBytesGiveNoThumbnailAndAMessage() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fileName);
    QFETCH(QString, message);
    QFETCH(bool, pageShown);
    // Holds for the half JPEG as well: a picture that can be read only in part gets no thumbnail,
    // though the viewer shows that part.
    QVERIFY(DocumentThumbnail::makeFromFile(fileWith(bytes), fileName).isEmpty());

    auto* form = TDocumentViewForm::open(bytes, QStringLiteral("Scan"), fileName, nullptr);
    // The visibility checks below need the window on screen. It need not be active, as no keys are
    // pressed here.
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(shownProblem(form), message);
    QCOMPARE(namedChild<QScrollArea>(form, "scroll_page")->isVisible(), pageShown);
    QCOMPARE(!shownPage(form).isNull(), pageShown);
    // Nothing to zoom; the bytes can still be saved.
    QCOMPARE(namedChild<QLabel>(form, "l_zoom")->isVisible(), pageShown);
    QCOMPARE(command(form, "btn_zoom_in")->isEnabled(), pageShown);
    QVERIFY(command(form, "btn_save_as")->isEnabled());
    // The damage is reported inside the window, not in a dialog the user would have to dismiss.
    QVERIFY(m_dialogs->shown.isEmpty());
}

// A PDF whose end does not point to its cross-reference would be read whole
// to rebuild it: the list shows the generic icon, and the viewer still shows
// the pages it can rebuild.
void TestDocumentsView::pdfLackingItsEndGetsNoThumbnailButOpens() {
    // The PDF itself is complete; the 4096 line feeds after it push its closing startxref entry
    // far from the end of the file, where readers look for it.
    const QByteArray pdf = pdfBytes({Qt::red}) + QByteArray(4096, '\n');
    QVERIFY(DocumentThumbnail::makeFromFile(fileWith(pdf), "invoice.pdf").isEmpty());
    TDocumentViewForm* form = openActive(pdf, "invoice.pdf");
    QCOMPARE(shownProblem(form), QString());
    QVERIFY(near(shownColour(form), Qt::red));
}

void TestDocumentsView::pagesTurnByButtonsKeysAndNumber() {
    auto* form = openActive(pdfBytes({Qt::red, Qt::green, Qt::blue}), "results.pdf");
    // The title is the caption given to open, not the file name.
    QCOMPARE(form->windowTitle(), QStringLiteral("Passport"));
    auto* number = namedChild<QSpinBox>(form, "e_page");
    auto* scroll = namedChild<QScrollArea>(form, "scroll_page");
    // Checks the page index, the number box and the drawn colour together, so a page that changes
    // in only one of them fails. The index counts from 0 and the box from 1: index 2 goes with 3
    // in the box.
    const auto showing = [&](int page, QColor colour) {
        return form->currentPage() == page && number->value() == page + 1 &&
               near(shownColour(form), colour);
    };
    QCOMPARE(namedChild<QLabel>(form, "l_page_count")->text(), QStringLiteral("of 3"));
    QVERIFY(showing(0, Qt::red));
    QVERIFY(!command(form, "btn_prior")->isEnabled());

    command(form, "btn_next")->trigger();
    QVERIFY(showing(1, Qt::green));
    QTest::keyClick(form, Qt::Key_PageDown, Qt::ControlModifier);
    QVERIFY(showing(2, Qt::blue));
    QVERIFY(!command(form, "btn_next")->isEnabled());
    // Triggering the command on the last page must leave that page shown, not wrap round to the
    // first.
    command(form, "btn_next")->trigger();
    QVERIFY(showing(2, Qt::blue));

    // A whole page in view: the page keys turn pages at once.
    QTest::keyClick(scroll, Qt::Key_PageUp);
    QVERIFY(showing(1, Qt::green));

    // Typed into the page number.
    number->selectAll();
    // The box shows 2 here; as its text is selected, the typed 3 replaces it.
    QTest::keyClicks(number, QStringLiteral("3"));
    QTest::keyClick(number, Qt::Key_Return);
    QVERIFY(showing(2, Qt::blue));
    QTest::keyClick(form, Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(form, Qt::Key_PageUp, Qt::ControlModifier);
    QVERIFY(showing(0, Qt::red));

    // A page larger than the window is first scrolled down to its end.
    QTest::keyClick(form, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(form, Qt::Key_Plus, Qt::ControlModifier);
    QScrollBar* bar = scroll->verticalScrollBar();
    // Makes sure that two zoom steps left something to scroll; otherwise the page key would turn
    // the page at once and the next checks would prove nothing.
    QVERIFY(bar->maximum() > 0);
    QTest::keyClick(scroll, Qt::Key_PageDown);
    QVERIFY(showing(0, Qt::red));
    QVERIFY(bar->value() > 0);
    // How many presses reach the end depends on the window's height. The limit of 20 ends the loop
    // if the page never turns, and the check after it then fails.
    for (int press = 0; press < 20 && form->currentPage() == 0; ++press)
        QTest::keyClick(scroll, Qt::Key_PageDown);
    QVERIFY(showing(1, Qt::green));
    // Going forward, the new page starts at its top.
    QCOMPARE(bar->value(), 0);
    // Back up, the page before is shown from its end.
    QTest::keyClick(scroll, Qt::Key_PageUp);
    QVERIFY(showing(0, Qt::red));
    QCOMPARE(bar->value(), bar->maximum());
}

void TestDocumentsView::zoomFollowsKeysWheelAndWindow() {
    auto* form = openActive(pictureBytes({400, 300}, "PNG"), "scan.png");
    auto* scroll = namedChild<QScrollArea>(form, "scroll_page");
    // The picture is 400 x 300, so at a zoom of p percent it must measure 4p by 3p: 500 x 375 at
    // 125. Sizes are taken in device-independent pixels, so the sums also hold on a scaled screen.
    const auto shownAt = [&](qreal percent) {
        const QSizeF shown = shownPage(form).deviceIndependentSize();
        return qFuzzyCompare(form->zoom(), percent) && qAbs(shown.width() - 4 * percent) <= 1 &&
               qAbs(shown.height() - 3 * percent) <= 1;
    };
    // The window opens large enough for the picture at its own size.
    QVERIFY(shownAt(100));
    QCOMPARE(namedChild<QLabel>(form, "l_zoom")->text(), QStringLiteral("100 %"));
    // A picture has no pages to turn.
    QVERIFY(!namedChild<QSpinBox>(form, "e_page")->isVisible());
    QVERIFY(!command(form, "btn_next")->isEnabled());

    QTest::keyClick(form, Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(shownAt(125));
    // The plus sign shares the equals key on many keyboards, so Control with that key alone must
    // zoom in too.
    QTest::keyClick(form, Qt::Key_Equal, Qt::ControlModifier);
    QVERIFY(shownAt(150));
    QTest::keyClick(form, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(form, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(form, Qt::Key_Minus, Qt::ControlModifier);
    // Three steps down from 150 pass 125 and 100 and end at 75.
    QVERIFY(shownAt(75));
    QTest::keyClick(form, Qt::Key_0, Qt::ControlModifier);
    QVERIFY(shownAt(100));

    // Sends a wheel turn straight to the viewport, the part of a scroll area that receives it. An
    // angle of 120 is one notch of an ordinary mouse wheel.
    const auto wheel = [&](int angle, Qt::KeyboardModifiers keys) {
        QWidget* viewport = scroll->viewport();
        const QPointF at = viewport->rect().center();
        QWheelEvent event(at, viewport->mapToGlobal(at), {}, {0, angle}, Qt::NoButton, keys,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    };
    wheel(120, Qt::ControlModifier);
    QVERIFY(shownAt(125));
    wheel(-120, Qt::NoModifier);
    // Without Control the wheel must leave the zoom alone.
    QVERIFY(shownAt(125));
    // A touchpad's small steps add up to one notch.
    for (int step = 0; step < 3; ++step)
        wheel(-40, Qt::ControlModifier);
    // Three steps of -40 make -120, one notch, so the zoom drops once, from 125 to 100. Treating
    // each small event as a notch would take it lower.
    QVERIFY(shownAt(100));

    // Fitted, the picture follows the window's size; zoomed, it keeps its own.
    QTest::keyClick(form, Qt::Key_0, Qt::ControlModifier);
    form->resize(form->width(), form->height() / 2);
    // Control+0 brought back fitting, not a fixed 100 percent: at half the height the picture has
    // to shrink with the window.
    QVERIFY(form->zoom() < 100);
    QVERIFY(shownPage(form).deviceIndependentSize().height() <= scroll->contentsRect().height());
    QTest::keyClick(form, Qt::Key_Plus, Qt::ControlModifier);
    const qreal zoomed = form->zoom();
    form->resize(form->width(), form->height() * 2);
    // Zooming by hand ended the fitting, so the window's return to its former height must not
    // change the zoom.
    QCOMPARE(form->zoom(), zoomed);
}

// "typed" is the name the scripted dialog answers with, "written" the file that must then exist.
// They differ only where the extension is left out and has to come from the stored name.
void TestDocumentsView::saveAsWritesTheStoredBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    const QByteArray jpeg = pictureBytes({300, 200}, "JPEG");
    // clang-format off
    QTest::newRow("pdf") << pdfBytes({Qt::red, Qt::blue}) << "invoice.pdf" << "copy.pdf" << "copy.pdf";
    QTest::newRow("name typed without its extension") << pdfBytes({Qt::red}) << "invoice.pdf" << "copy" << "copy.pdf";
    QTest::newRow("damaged picture, not shown") << jpeg.left(300) << "photo.jpg" << "copy.jpg" << "copy.jpg";
    // The length 13 takes in the literal's closing zero. Zero, carriage return, line feed and 0x1A
    // are bytes a text-mode write or a string conversion could change, and saving only the decoded
    // picture would lose them altogether.
    QTest::newRow("picture with a phone's clip after its end") << jpeg + QByteArray("ftypmp42\0\r\n\x1a", 13) << "photo.jpg" << "copy.jpg" << "copy.jpg";
    // clang-format on
}

void TestDocumentsView::saveAsWritesTheStoredBytes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fileName);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    auto* form = openActive(bytes, fileName);
    const QString folder = m_home->dataHome() + QStringLiteral("/");
    // The answer has to be in place before the keys are pressed, as the save dialog is asked for
    // during the key press.
    m_dialogs->files = {folder + typed};
    QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);

    // The dialog must suggest the document's stored name, whatever is typed instead.
    QCOMPARE(m_dialogs->texts(QStringLiteral("proposed")), QStringList{fileName});
    QFile file(folder + written);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compares the whole content, so re-encoding a picture or dropping what follows its end would
    // fail.
    QCOMPARE(file.readAll(), bytes);
    QCOMPARE(m_dialogs->texts(QStringLiteral("box")), QStringList());
}

// Supplies main with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestDocumentsView)
#include "test_documents_view.moc"
