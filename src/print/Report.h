#pragma once

#include "ColumnInfo.h"

#include <QList>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>

class QPagedPaintDevice;
class QPainter;
class QWidget;
class RecordSet;

// A template that cannot be used: the file is unreadable or its tags do not
// parse. The message names the file and, where the parser gives one, the line.
// Callers let it escape to the standard error box; nothing else has changed.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Thrown out of a report's work when the user pressed "Cancel" in its progress window.
struct ReportCancelled {};

// Rows a window gathered itself, offered to a template like a record set's.
struct ReportRows {
    QList<ColumnInfo> columns;
    // Each row's values as stored, in the order of columns.
    QList<QVariantList> values;
    // The row a template sees as "current"; -1 for none.
    int current = -1;

    // The visible rows first..last of a record set (last -1: to the end), with
    // its current row when that lies among them.
    static ReportRows fromRecordSet(const RecordSet& records, int first = 0, int last = -1);
};

// One printed report: a template (HTML with Mustache tags) and the named data
// sets it is filled from. Each data set reaches the template as
//   {{#NAME.rows}} ... {{/NAME.rows}}   every row, in order
//   {{#NAME.current}} ... {{/NAME.current}}   the current row
// and each row offers every column formatted for the user ({{date}}), as stored
// ({{raw.date}}) and as a test ({{#has.date}}). templates/README.md documents the
// whole form. Every value is HTML-escaped; templates run no code.
//
// A Report is a cheap handle: copies share one report.
class Report {
public:
    // Reads a template file; throws ReportError when it cannot be read or parsed.
    static Report fromFile(const QString& path);
    // A layout built into the program (for example read from a resource); name
    // stands in for the file name in messages and as the default title.
    static Report fromText(const QString& name, const QString& text);

    // Offers a record set's rows as they stand now, under name. The record set
    // is left open and on its row.
    void addDataSet(const QString& name, const RecordSet& records);
    void addDataSet(const QString& name, ReportRows rows);
    // Gives each row of data set master a list field holding the rows of detail
    // whose detailKey equals the row's masterKey (an event's classes).
    void addDetail(const QString& master, const QString& field, ReportRows detail,
                   const QString& masterKey, const QString& detailKey);
    // Whether the template mentions a data set; callers may skip gathering
    // rows nobody prints.
    bool uses(const QString& dataSetName) const;

    // Document title of exports and the proposed file name; the template's file
    // name without extension unless set.
    QString title() const;
    void setTitle(const QString& title);
    // The template file, empty for a built-in layout.
    QString templatePath() const;

    // The page the report is laid out on: A4 portrait with 10 mm margins unless set.
    QPageLayout pageLayout() const;
    void setPageLayout(const QPageLayout& layout);
    // Lays out every page to count them.
    int pageCount() const;

    // A long report is laid out in parts, step by step, so that a window can
    // show the first pages while the rest are laid out between its events.
    // layOutMore lays out the next part and says whether any is left.
    // Filling the template for it can take long: it then shows a progress
    // window with "Cancel" of its own, and throws ReportCancelled when the
    // user pressed it.
    bool layOutMore() const;
    bool isLaidOut() const;
    // The pages laid out so far, laying out the first one when needed (with
    // a progress window as layOutMore).
    int pagesReady() const;
    // How far laying out has come: parts laid out, of how many.
    int partsLaidOut() const;
    int partCount() const;

    // The operations below show their progress with "Cancel" from the start
    // of the work; a cancelled one leaves no file and no window.
    // Shows the preview window (not modal; it frees itself when closed) with
    // its first page; it lays out the rest while it is shown.
    void preview(QWidget* parent = nullptr) const;
    // Prints through the printer dialog; false when the user cancelled.
    bool print(QWidget* parent = nullptr) const;
    // Ask for a file name (proposing the title in the Documents folder) and
    // write it; false when the user cancelled. Throw ReportError when the
    // file cannot be written.
    bool exportPdf(QWidget* parent = nullptr) const;
    bool exportHtml(QWidget* parent = nullptr) const;
    // Write to a known file; throw ReportError when the file cannot be written.
    void writePdf(const QString& fileName) const;
    void writeHtml(const QString& fileName) const;

    // The filled template as one self-contained HTML document.
    QString html() const;
    // Paints pages first..last (0-based; last -1: to the end) on a paged
    // device, whose page layout is set to the report's.
    void paint(QPagedPaintDevice& device, int first = 0, int last = -1) const;
    // One page with the paper's top left corner at the painter's origin, in
    // units of 1/96 inch (scale the painter to the device first), and the
    // paper's size in those units. Lays out only as far as the page; its
    // bands show the page count as "…" until every page is laid out.
    void paintPage(QPainter& painter, int page) const;
    QSizeF paperSize() const;

    struct Private;

private:
    explicit Report(std::shared_ptr<Private> d) : d(std::move(d)) {}
    std::shared_ptr<Private> d;
};
