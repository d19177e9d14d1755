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
    // The body cut around its rows, when it can be: a long report's pages
    // are then filled a few rows at a time, as they are laid out.
    struct BodyRows {
        QString dataSet;
        kainjow::mustache::mustache before;
        kainjow::mustache::mustache row;
        kainjow::mustache::mustache after;
    };
    std::optional<BodyRows> bodyRows;
    std::optional<kainjow::mustache::mustache> header;
    std::optional<kainjow::mustache::mustache> footer;

    QMap<QString, ReportRows> dataSets;
    QMultiMap<QString, ReportDetail> details;
    QPageLayout pageLayout;

    std::unique_ptr<ReportData> context;
    std::unique_ptr<ReportPages> pages;

    void changed();
    // The title of the printed document: the one given, else the template's
    // filled <title>, else its file name.
    QString documentTitle();
    const ReportData& data();
    // A band of the page filled for page of pages (0: not known yet); empty
    // without the band.
    QString band(kainjow::mustache::mustache* band, int page, int pages);

    // Shows how far a long piece of work has come (done of total; total 0
    // while that is not known) and returns false to stop it: the work then
    // throws ReportCancelled.
    using Step = std::function<bool(int done, int total)>;
    // The step of the work laying out now: rows filled as they are laid out
    // show theirs in it.
    Step layingOut;
    QString bodyHtml(const Step& step = {});
    // How far a fill has come: the sections it entered and the steps it showed.
    struct FillCount {
        qint64 entered = 0;
        int steps = 0;
    };
    using Render = std::function<void(const ReportData::Output&, const ReportData::Entered&)>;
    // Fills tmpl onto the end of html, through render, showing steps (with no
    // total) as it goes; throws ReportError once html, after filledBefore of
    // the same report, would pass the largest output a report may make.
    void fill(std::string& html, kainjow::mustache::mustache& tmpl, const Render& render,
              const Step& step, FillCount& count, size_t filledBefore = 0);
    // The body in parts to lay out, filled as they are asked for where it can be.
    std::unique_ptr<BodyParts> bodyParts(const Step& step);
    // The filled template as one document, the page bands filled as on its first page.
    QString html(const Step& step = {});
    // The pages, with nothing or only some of them laid out yet.
    ReportPages& pagesStarted(const Step& step = {});
    // Lays out the next part of the pages; false once all are laid out.
    bool layOutNext(const Step& step = {});
    // The pages, all laid out.
    ReportPages& laidOut(const Step& step = {});
    // Where the template's pictures are read from; empty for a built-in layout.
    QString resourceFolder() const;
    void paint(QPagedPaintDevice& device, int first, int last, const Step& step);
};
