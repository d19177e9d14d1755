#pragma once

#include "Report.h"
#include "ReportContext.h"
#include "ReportPages.h"

#include <QMap>
#include <kainjow/mustache.hpp>
#include <optional>

// What a Report handle shares: the template in its three parts, the data and
// the pages laid out from them (built on first use, again after a change).
struct Report::Private {
    QString name;
    QString path;
    QString text;
    // The title given, or the template's file name.
    QString title;
    bool titleGiven = false;
    // The template's <title>, filled like the page: "Farrier — {{...stable_name}}".
    std::optional<kainjow::mustache::mustache> titleBand;
    QString styleSheet;
    std::optional<kainjow::mustache::mustache> body;
    std::optional<kainjow::mustache::mustache> header;
    std::optional<kainjow::mustache::mustache> footer;

    QMap<QString, ReportRows> dataSets;
    QMultiMap<QString, ReportDetail> details;
    QPageLayout pageLayout;

    std::optional<kainjow::mustache::data> context;
    std::unique_ptr<ReportPages> pages;

    void changed();
    // The title of the printed document: the one given, else the template's
    // filled <title>, else its file name.
    QString documentTitle();
    const kainjow::mustache::data& data();
    // A band of the page filled for page of pages; empty without the band.
    QString band(kainjow::mustache::mustache* band, int page, int pages);
    QString bodyHtml();
    ReportPages& laidOut();
    // Where the template's pictures are read from; empty for a built-in layout.
    QString resourceFolder() const;
    // Shows progress (page, pages) and returns false to stop.
    using Progress = std::function<bool(int page, int pages)>;
    void paint(QPagedPaintDevice& device, int first, int last, const Progress& progress);
};
