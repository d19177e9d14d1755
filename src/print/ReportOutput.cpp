// The ways a report leaves the program: printer, PDF, HTML and the preview.
#include "ReportPrivate.h"

#include "Dialogs.h"
#include "PdfInfo.h"
#include "PreviewWin.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// PDFs are written at print resolution; text stays text at any resolution.
constexpr int PdfResolution = 600;

void saveAtomically(const QString& fileName, const QByteArray& bytes) {
    // A file that cannot be written completely is not written at all.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ReportError(QCoreApplication::translate("Report", "%1 cannot be written: %2")
                              .arg(fileName, file.errorString()));
}

QString proposedFile(const Report& report, const QString& suffix) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString name = report.title();
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    return QDir(folder).filePath((name.isEmpty() ? QStringLiteral("report") : name) + suffix);
}

QString askFile(const Report& report, const QString& caption, const QString& suffix,
                const QString& filter) {
    QString fileName =
        Dialogs::instance().saveFileName(caption, proposedFile(report, suffix), filter);
    if (!fileName.isEmpty() && QFileInfo(fileName).suffix().isEmpty())
        fileName += suffix;
    return fileName;
}

// Pictures a built-in layout takes from the program's resources go into an
// exported file as data, so the file stands on its own.
QString withResourcesEmbedded(QString html) {
    static const QRegularExpression resource(QStringLiteral("src\\s*=\\s*\"(?:qrc)?(:/[^\"]+)\""));
    for (auto it = resource.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        QFile file(match.captured(1));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString suffix = QFileInfo(match.captured(1)).suffix().toLower();
        const QString type =
            suffix == u"svg" ? QStringLiteral("image/svg+xml") : QStringLiteral("image/") + suffix;
        html.replace(match.captured(0),
                     QStringLiteral("src=\"data:%1;base64,%2\"")
                         .arg(type, QString::fromLatin1(file.readAll().toBase64())));
    }
    return html;
}

QByteArray pdfOf(Report::Private& report, const Report::Private::Step& step) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(PdfResolution);
        writer.setTitle(report.documentTitle());
        writer.setCreator(QStringLiteral("Hoofmark"));
        report.paint(writer, 0, -1, step);
    }
    QByteArray pdf = buffer.data();
    PdfInfo::setDocumentInfo(pdf, {report.documentTitle(), QStringLiteral("Hoofmark"),
                                   QStringLiteral("Hoofmark report"), QStringLiteral("Hoofmark")});
    return pdf;
}

// Runs a report's work with a progress window that offers "Cancel"; false
// when the user cancelled it. The window's events are handled between the
// steps of the work.
bool withProgress(const QString& text,
                  const std::function<void(const Report::Private::Step&)>& work) {
    const std::unique_ptr<Progress> window = Dialogs::instance().cancellableProgress(text);
    const Report::Private::Step step = [&window](int done, int total) {
        window->setProgress(done, total);
        return !window->cancelled();
    };
    try {
        work(step);
    } catch (const ReportCancelled&) {
        return false;
    }
    return true;
}

} // namespace

void Report::writePdf(const QString& fileName) const {
    saveAtomically(fileName, pdfOf(*d, {}));
}

void Report::writeHtml(const QString& fileName) const {
    saveAtomically(fileName, withResourcesEmbedded(html()).toUtf8());
}

bool Report::exportPdf(QWidget*) const {
    const QString fileName =
        askFile(*this, QCoreApplication::translate("Report", "Export to PDF"),
                QStringLiteral(".pdf"), QCoreApplication::translate("Report", "PDF files (*.pdf)"));
    if (fileName.isEmpty())
        return false;
    QByteArray pdf;
    if (!withProgress(QCoreApplication::translate("Report", "Exporting %1 to PDF...").arg(title()),
                      [&](const Private::Step& step) { pdf = pdfOf(*d, step); }))
        return false;
    saveAtomically(fileName, pdf);
    return true;
}

bool Report::exportHtml(QWidget*) const {
    const QString fileName = askFile(
        *this, QCoreApplication::translate("Report", "Export to HTML"), QStringLiteral(".html"),
        QCoreApplication::translate("Report", "HTML files (*.html *.htm)"));
    if (fileName.isEmpty())
        return false;
    QString html;
    if (!withProgress(QCoreApplication::translate("Report", "Exporting %1 to HTML...").arg(title()),
                      [&](const Private::Step& step) { html = d->html(step); }))
        return false;
    saveAtomically(fileName, withResourcesEmbedded(html).toUtf8());
    return true;
}

bool Report::print(QWidget* parent) const {
    const QString text = QCoreApplication::translate("Report", "Printing %1...").arg(title());
    // The printer dialog offers the range of pages: they are counted first.
    int pages = 0;
    if (!withProgress(text, [&](const Private::Step& step) { pages = d->laidOut(step).count(); }))
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title());
    printer.setPageLayout(d->pageLayout);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QCoreApplication::translate("Report", "Print"));
    dialog.setMinMax(1, pages);
    if (Dialogs::instance().runModal(&dialog) != 1)
        return false;
    // The report is laid out again on the paper the user picked.
    QPageLayout layout = d->pageLayout;
    layout.setPageSize(printer.pageLayout().pageSize());
    layout.setOrientation(printer.pageLayout().orientation());
    if (!layout.isEquivalentTo(d->pageLayout)) {
        d->pageLayout = layout;
        d->pages.reset();
    }
    printer.setFullPage(true);
    const bool range = printer.printRange() == QPrinter::PageRange;
    return withProgress(text, [&](const Private::Step& step) {
        d->paint(printer, range ? printer.fromPage() - 1 : 0, range ? printer.toPage() - 1 : -1,
                 step);
    });
}

void Report::preview(QWidget* parent) const {
    // A template that cannot be used is reported before any window opens,
    // and the window opens on its first page; it lays out the rest itself.
    const bool ready = withProgress(
        QCoreApplication::translate("Report", "Preparing the preview of %1...").arg(title()),
        [&](const Private::Step& step) {
            ReportPages& pages = d->pagesStarted(step);
            while (pages.settledCount() == 0 && !pages.isComplete()) {
                if (!step(pages.partsLaidOut(), pages.partCount()))
                    throw ReportCancelled();
                d->layOutNext(step);
            }
        });
    if (!ready)
        return;
    auto* window = new TPreviewForm(*this, parent);
    window->show();
}
