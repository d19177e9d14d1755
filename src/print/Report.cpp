#include "ReportPrivate.h"

#include "Dialogs.h"
#include "HtmlParts.h"
#include "RecordSet.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocumentFragment>
#include <QTextStream>
#include <utility>

namespace mustache = kainjow::mustache;

namespace {

// Limits that keep one template from taking the machine: a page layout is a
// few kilobytes, and 50 MB of HTML is tens of thousands of pages.
constexpr qint64 LargestTemplate = 1024 * 1024;
constexpr size_t LargestOutput = 50 * 1024 * 1024;
// How much HTML is built between two looks at the progress window.
constexpr size_t HtmlStep = 64 * 1024;
// How many sections a fill enters between two looks: a few milliseconds of
// rows, so that a fill printing little for its rows still answers Cancel
// at once.
constexpr qint64 SectionsPerStep = 1024;

// Thrown out of the template library's output handler to stop it building.
struct OutputTooLarge {};

// A new page: A4 portrait with 10 mm margins on every side.
QPageLayout defaultPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

// The parser tells where an error is as a byte offset ("Unclosed tag at 120");
// a template author wants the line.
QString parseMessage(const std::string& error, const std::string& source) {
    QString message = QString::fromStdString(error);
    static const QRegularExpression offset(QStringLiteral(" at (\\d+)$"));
    const auto match = offset.match(message);
    if (!match.hasMatch())
        return message;
    const size_t position = std::min<size_t>(match.captured(1).toULongLong(), source.size());
    const auto line = std::count(source.begin(), source.begin() + qsizetype(position), '\n') + 1;
    return message.left(match.capturedStart()) +
           QCoreApplication::translate("Report", " on line %1").arg(line);
}

std::string unescaped(const std::string& text) {
    return text;
}

mustache::mustache compiled(const QString& text, const QString& name) {
    const std::string source = text.toStdString();
    mustache::mustache tmpl{source};
    if (!tmpl.is_valid())
        throw ReportError(QCoreApplication::translate("Report", "Report %1 cannot be read: %2")
                              .arg(name, parseMessage(tmpl.error_message(), source)));
    // Values are escaped once when the data is gathered, so a triple mustache
    // cannot put a value's markup on the page either.
    tmpl.set_custom_escape(unescaped);
    return tmpl;
}

// Cuts <header>...</header> (or footer) out of a template: its contents are
// repeated on every page instead of printed once.
QString takeBand(QString& text, const QString& tag) {
    const QRegularExpression band(QStringLiteral("<%1\\b[^>]*>(.*?)</%1\\s*>").arg(tag),
                                  QRegularExpression::CaseInsensitiveOption |
                                      QRegularExpression::DotMatchesEverythingOption);
    const auto match = band.match(text);
    if (!match.hasMatch())
        return QString();
    const QString contents = match.captured(1);
    text.remove(match.capturedStart(), match.capturedLength());
    return contents;
}

QString titleOf(const QString& text) {
    static const QRegularExpression title(QStringLiteral("<title\\b[^>]*>(.*?)</title\\s*>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    return title.match(text).captured(1);
}

QString styleSheetOf(const QString& text) {
    static const QRegularExpression style(QStringLiteral("<style\\b[^>]*>(.*?)</style\\s*>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    QStringList sheets;
    for (auto it = style.globalMatch(text); it.hasNext();)
        sheets.append(it.next().captured(1));
    return sheets.join(u'\n');
}

} // namespace

ReportRows ReportRows::fromRecordSet(const RecordSet& records, int first, int last) {
    ReportRows rows;
    for (int c = 0; c < records.columnCount(); ++c)
        rows.columns.append(records.column(c));
    if (last < 0 || last >= records.rowCount())
        last = records.rowCount() - 1;
    first = qMax(first, 0);
    for (int r = first; r <= last; ++r) {
        QVariantList values;
        values.reserve(rows.columns.size());
        for (int c = 0; c < records.columnCount(); ++c) {
            // A picture read on demand is offered with the current row only: every
            // report offers all horses, and reading 200 phone photos for a page
            // that prints one would hold hundreds of megabytes.
            const bool skipped = r != records.currentRow() && records.isDeferred(c) &&
                                 records.column(c).type == ColumnType::Blob;
            values.append(skipped ? QVariant() : records.value(r, c));
        }
        rows.values.append(std::move(values));
    }
    const int current = records.currentRow() - first;
    rows.current = current >= 0 && current < rows.values.size() ? current : -1;
    return rows;
}

Report Report::fromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw ReportError(QCoreApplication::translate("Report", "Report %1 cannot be read: %2")
                              .arg(path, file.errorString()));
    if (file.size() > LargestTemplate)
        throw ReportError(QCoreApplication::translate(
                              "Report", "Report %1 cannot be read: it is larger than %2 KB")
                              .arg(path)
                              .arg(LargestTemplate / 1024));
    Report report = fromText(path, QString::fromUtf8(file.readAll()));
    report.d->path = QFileInfo(path).absoluteFilePath();
    return report;
}

Report Report::fromText(const QString& name, const QString& text) {
    auto d = std::make_shared<Private>();
    d->name = name;
    d->text = text;
    d->title = QFileInfo(name).completeBaseName();
    d->pageLayout = defaultPageLayout();
    // The whole text first, so that an error names its line in the file.
    TemplateCheck::checkTags(name, text);
    compiled(text, name);
    QString body = text;
    const QString titleText = titleOf(text);
    if (!titleText.trimmed().isEmpty())
        d->titleBand.emplace(compiled(titleText, name));
    const QString header = takeBand(body, QStringLiteral("header"));
    const QString footer = takeBand(body, QStringLiteral("footer"));
    d->styleSheet = styleSheetOf(text);
    d->body.emplace(compiled(body, name));
    if (auto section = TemplateCheck::rowsSection(name, body);
        section && !section->row.contains(QLatin1String("<body"), Qt::CaseInsensitive) &&
        !section->row.contains(QLatin1String("</body"), Qt::CaseInsensitive))
        d->bodyRows.emplace(Private::BodyRows{section->dataSet, compiled(section->before, name),
                                              compiled(section->row, name),
                                              compiled(section->after, name)});
    if (!header.trimmed().isEmpty())
        d->header.emplace(compiled(header, name));
    if (!footer.trimmed().isEmpty())
        d->footer.emplace(compiled(footer, name));
    return Report(std::move(d));
}

void Report::Private::changed() {
    context.reset();
    pages.reset();
}

const ReportData& Report::Private::data() {
    if (!context) {
        TemplateCheck::checkNames(name, text, ReportContext::names(dataSets, details));
        context = std::make_unique<ReportData>(title, dataSets, details);
    }
    return *context;
}

QString Report::Private::band(mustache::mustache* tmpl, int page, int pageCount) {
    if (!tmpl)
        return QString();
    mustache::data numbers;
    numbers.set("page", std::to_string(page));
    // A page shown while the rest are still being laid out does not know the count yet.
    numbers.set("pages", pageCount > 0 ? std::to_string(pageCount) : std::string("\u2026"));
    return QString::fromStdString(data().render(*tmpl, &numbers));
}

void Report::Private::fill(std::string& html, mustache::mustache& tmpl, const Render& render,
                           const Step& step, FillCount& count, size_t filledBefore) {
    // The library hands its output over a line at a time; values are counted
    // as they are written too, so a line of huge values is stopped early.
    size_t valuesOfLine = 0;
    size_t shown = html.size();
    const auto showStep = [&] {
        if (step && !step(++count.steps, 0))
            throw ReportCancelled();
    };
    tmpl.set_custom_escape([&valuesOfLine, &html, filledBefore](const std::string& value) {
        valuesOfLine += value.size();
        if (filledBefore + html.size() + valuesOfLine > LargestOutput)
            throw OutputTooLarge();
        return value;
    });
    try {
        render(
            [&](const std::string& part) {
                valuesOfLine = 0;
                if (filledBefore + html.size() + part.size() > LargestOutput)
                    throw OutputTooLarge();
                html += part;
                if (html.size() >= shown + HtmlStep) {
                    shown = html.size();
                    showStep();
                }
            },
            [&] {
                if (++count.entered % SectionsPerStep == 0)
                    showStep();
            });
        tmpl.set_custom_escape(unescaped);
    } catch (const OutputTooLarge&) {
        tmpl.set_custom_escape(unescaped);
        throw ReportError(
            QCoreApplication::translate(
                "Report", "Report %1 makes more than %2 MB of pages; it is not printed")
                .arg(name)
                .arg(LargestOutput / (1024 * 1024)));
    } catch (...) {
        tmpl.set_custom_escape(unescaped);
        throw;
    }
}

QString Report::Private::bodyHtml(const Step& step) {
    std::string html;
    FillCount count;
    fill(
        html, *body,
        [this](const ReportData::Output& output, const ReportData::Entered& entered) {
            data().render(*body, output, entered);
        },
        step, count);
    return QString::fromStdString(html);
}

namespace {

// The progress of work started with no window to show it (a preview laying
// out between its events): one with "Cancel" opens when the work first shows
// a step, and closes with this object.
class OwnProgress {
public:
    explicit OwnProgress(Report::Private& report) : m_report(report) {}
    OwnProgress(const OwnProgress&) = delete;
    OwnProgress& operator=(const OwnProgress&) = delete;

    Report::Private::Step step() {
        return [this](int done, int total) {
            if (!m_window)
                m_window = Dialogs::instance().cancellableProgress(
                    QCoreApplication::translate("Report", "Preparing the preview of %1...")
                        .arg(m_report.documentTitle()));
            m_window->setProgress(done, total);
            return !m_window->cancelled();
        };
    }

private:
    Report::Private& m_report;
    std::unique_ptr<Progress> m_window;
};

// A body with a rows section, filled a few rows at a time: each part is
// filled when it is asked for, so the first page costs the rows it shows.
class RowsBody : public BodyParts {
public:
    RowsBody(Report::Private& report, const QString& before, const QString& after, int rowCount,
             size_t filled)
        : m_report(report), m_parts(before.left(bodyContentStart(before)),
                                    after.mid(bodyContentEnd(after)), ReportPages::PartSize),
          m_after(after.left(bodyContentEnd(after))), m_rowCount(rowCount), m_filled(filled) {
        m_parts.add(before.mid(bodyContentStart(before)));
    }

    std::optional<QString> next() override {
        std::optional<QString> part = m_parts.take();
        while (!part && m_row < m_rowCount) {
            fillRow();
            part = m_parts.take();
        }
        if (!part && !m_afterAdded) {
            m_parts.add(m_after);
            m_afterAdded = true;
            part = m_parts.take();
        }
        if (!part && !m_finished) {
            m_finished = true;
            part = m_parts.finish();
        }
        if (part)
            ++m_given;
        return part;
    }

    int expectedCount() const override {
        return m_row == 0 ? m_given + 1 : int(qint64(m_given) * m_rowCount / m_row) + 1;
    }

private:
    void fillRow() {
        Report::Private::BodyRows& rows = *m_report.bodyRows;
        std::string html;
        m_report.fill(
            html, rows.row,
            [&](const ReportData::Output& output, const ReportData::Entered& entered) {
                m_report.data().renderRow(rows.row, rows.dataSet, m_row, output, entered);
            },
            m_report.layingOut, m_count, m_filled);
        ++m_row;
        m_filled += html.size();
        m_parts.add(QString::fromStdString(html));
    }

    Report::Private& m_report;
    HtmlPartStream m_parts;
    QString m_after;
    int m_rowCount;
    int m_row = 0;
    int m_given = 0;
    // How much HTML the body has made so far, against the largest allowed.
    size_t m_filled;
    // The rows' fill, counted on from row to row: rows that print little show
    // their progress too.
    Report::Private::FillCount m_count;
    bool m_afterAdded = false;
    bool m_finished = false;
};

} // namespace

std::unique_ptr<BodyParts> Report::Private::bodyParts(const Step& step) {
    const auto set = dataSets.constFind(bodyRows ? bodyRows->dataSet : QString());
    if (set == dataSets.constEnd() || set->values.isEmpty())
        return wholeBody(bodyHtml(step));
    FillCount count;
    const auto part = [&](mustache::mustache& tmpl) {
        std::string html;
        fill(
            html, tmpl,
            [&](const ReportData::Output& output, const ReportData::Entered& entered) {
                data().render(tmpl, output, entered);
            },
            step, count);
        return html;
    };
    const std::string before = part(bodyRows->before);
    const std::string after = part(bodyRows->after);
    const QString beforeHtml = QString::fromStdString(before);
    const QString afterHtml = QString::fromStdString(after);
    // Cut as the whole would be: the body opens before the rows and closes after them.
    const qsizetype open = bodyContentStart(beforeHtml);
    if (open < 0 || bodyContentEnd(beforeHtml.mid(open)) >= 0 || bodyContentEnd(afterHtml) < 0 ||
        bodyContentStart(afterHtml) >= 0)
        return wholeBody(bodyHtml(step));
    return std::make_unique<RowsBody>(*this, beforeHtml, afterHtml, int(set->values.size()),
                                      before.size() + after.size());
}

ReportPages& Report::Private::pagesStarted(const Step& step) {
    if (!pages) {
        auto bandOf = [this](std::optional<mustache::mustache>& tmpl) -> ReportPages::PageBand {
            if (!tmpl)
                return {};
            return [this, &tmpl](int page, int count) { return band(&*tmpl, page, count); };
        };
        pages = std::make_unique<ReportPages>(bodyParts(step), styleSheet, bandOf(header),
                                              bandOf(footer), pageLayout, resourceFolder());
    }
    return *pages;
}

bool Report::Private::layOutNext(const Step& step) {
    const Step before = std::exchange(layingOut, step);
    bool more = false;
    try {
        more = pagesStarted(step).layOutStep();
    } catch (...) {
        layingOut = before;
        throw;
    }
    layingOut = before;
    if (const QStringList refused = pages->refusedResources(); !refused.isEmpty()) {
        pages.reset();
        throw ReportError(QCoreApplication::translate(
                              "Report",
                              "Report %1 reads \"%2\", which is outside the reports folder; "
                              "a template reads only files beside it")
                              .arg(name, refused.first()));
    }
    return more;
}

ReportPages& Report::Private::laidOut(const Step& step) {
    ReportPages& laid = pagesStarted(step);
    if (laid.isComplete())
        return laid;
    while (!laid.isComplete()) {
        if (step && !step(laid.partsLaidOut(), laid.partCount()))
            throw ReportCancelled();
        layOutNext(step);
    }
    if (step)
        step(laid.partCount(), laid.partCount());
    return *pages;
}

QString Report::Private::resourceFolder() const {
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

void Report::addDataSet(const QString& name, const RecordSet& records) {
    addDataSet(name, ReportRows::fromRecordSet(records));
}

void Report::addDataSet(const QString& name, ReportRows rows) {
    d->dataSets.insert(name, std::move(rows));
    d->changed();
}

void Report::addDetail(const QString& master, const QString& field, ReportRows detail,
                       const QString& masterKey, const QString& detailKey) {
    d->details.insert(master, ReportDetail{field, std::move(detail), masterKey, detailKey});
    d->changed();
}

bool Report::uses(const QString& dataSetName) const {
    return d->text.contains(dataSetName);
}

QString Report::title() const {
    return d->documentTitle();
}

QString Report::Private::documentTitle() {
    if (titleGiven || !titleBand)
        return title;
    const QString filled =
        QTextDocumentFragment::fromHtml(QString::fromStdString(data().render(*titleBand)))
            .toPlainText()
            .simplified();
    return filled.isEmpty() ? title : filled;
}

void Report::setTitle(const QString& title) {
    d->title = title;
    d->titleGiven = true;
    d->changed();
}

QString Report::templatePath() const {
    return d->path;
}

QPageLayout Report::pageLayout() const {
    return d->pageLayout;
}

void Report::setPageLayout(const QPageLayout& layout) {
    d->pageLayout = layout;
    d->pages.reset();
}

int Report::pageCount() const {
    return d->laidOut().count();
}

QString Report::html() const {
    return d->html();
}

QString Report::Private::html(const Step& step) {
    // One continuous page: the header above the body, the footer below it.
    // The bands tell the page count of the printed report, as on its first page.
    const QString body = bodyHtml(step);
    const bool banded = header || footer;
    // Laying out for the bands' count fills the body a second time: quick
    // next to laying out.
    const int pageCount = banded ? laidOut(step).count() : 1;
    const QString headerText = band(header ? &*header : nullptr, 1, pageCount);
    const QString footerText = band(footer ? &*footer : nullptr, 1, pageCount);
    if (headerText.isEmpty() && footerText.isEmpty())
        return body;
    static const QRegularExpression bodyOpen(QStringLiteral("<body\\b[^>]*>"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bodyClose(QStringLiteral("</body\\s*>"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString html = body;
    const auto close = bodyClose.match(html);
    const QString footerHtml = QStringLiteral("<footer>%1</footer>").arg(footerText);
    if (close.hasMatch())
        html.insert(close.capturedStart(), footerHtml);
    else
        html.append(footerHtml);
    const auto open = bodyOpen.match(html);
    const QString headerHtml = QStringLiteral("<header>%1</header>").arg(headerText);
    html.insert(open.hasMatch() ? open.capturedEnd() : 0, headerHtml);
    return html;
}

void Report::paint(QPagedPaintDevice& device, int first, int last) const {
    d->paint(device, first, last, {});
}

void Report::paintPage(QPainter& painter, int page) const {
    ReportPages& pages = d->pagesStarted();
    while (pages.settledCount() <= page && d->layOutNext()) {
    }
    pages.paintPage(painter, page);
}

bool Report::layOutMore() const {
    OwnProgress own(*d);
    return d->layOutNext(own.step());
}

bool Report::isLaidOut() const {
    return d->pagesStarted().isComplete();
}

int Report::pagesReady() const {
    OwnProgress own(*d);
    ReportPages& pages = d->pagesStarted(own.step());
    while (pages.settledCount() == 0 && d->layOutNext(own.step())) {
    }
    return pages.settledCount();
}

int Report::partsLaidOut() const {
    return d->pagesStarted().partsLaidOut();
}

int Report::partCount() const {
    return d->pagesStarted().partCount();
}

QSizeF Report::paperSize() const {
    // Told without the pages: a window asks while they are still being made.
    return d->pageLayout.fullRectPixels(int(ReportPages::Dpi)).size();
}

void Report::Private::paint(QPagedPaintDevice& device, int first, int last, const Step& step) {
    ReportPages& sheets = laidOut(step);
    if (last < 0 || last >= sheets.count())
        last = sheets.count() - 1;
    first = std::clamp(first, 0, last);
    // The report draws its own margins on the whole sheet.
    QPageLayout sheet = pageLayout;
    sheet.setMinimumMargins(QMarginsF());
    sheet.setMargins(QMarginsF());
    device.setPageLayout(sheet);
    QPainter painter(&device);
    if (!painter.isActive())
        throw ReportError(QCoreApplication::translate("Report", "The report cannot be printed"));
    const qreal scale = device.logicalDpiX() / ReportPages::Dpi;
    const int pageCount = last - first + 1;
    for (int page = first; page <= last; ++page) {
        if (step && !step(page - first, pageCount)) {
            // A print job stopped half way is dropped, not sent with the pages so far.
            if (auto* printer = dynamic_cast<QPrinter*>(&device))
                printer->abort();
            throw ReportCancelled();
        }
        if (page > first)
            device.newPage();
        painter.save();
        painter.scale(scale, scale);
        sheets.paintPage(painter, page);
        painter.restore();
    }
    if (step)
        step(pageCount, pageCount);
}
