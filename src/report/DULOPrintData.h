#pragma once

#include "model/DULOConcrete.h"
#include "model/DULOManHours.h"
#include "model/DULOOpenings.h"
#include "model/DULORebar.h"
#include "model/DULOTilt.h"
#include "model/DULOWall.h"
#include "model/DULOWorkbook.h"
#include "model/DULOWorksheet.h"
#include "report/DULOFootprintDrawing.h"
#include "report/DULOPrintSettings.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Builds the printed report of a project: one HTML document of US Letter page blocks, each
// page headed by the project's information. Plain data in, HTML out; nothing is kept between
// calls.
//
// Every text that comes from the project file (names, version, notes, job summary lines) is
// escaped where it goes in, so a project cannot put markup or script into its report. The
// document is plain ASCII (other characters are written as character references), so it
// reads the same whatever encoding a browser assumes for a file on disk.
//
// A report of thousands of worksheets is gigabytes of HTML: the write functions hand it over a
// page at a time (the head, each page block, the end), and the get functions that return it
// whole are built on them.
class DULOPrintData
{
public:
    // Where the report's text goes, piece by piece in document order.
    using Sink = std::function<void(std::string_view html)>;
    // The same for a report cut into documents: each piece with the number of the document it
    // belongs to, counted from 0; a new number starts the next document.
    using ChunkSink = std::function<void(std::size_t chunk, std::string_view html)>;

    // The page background that the style sheet refers to, as the file name a caller writes
    // it under next to the report, and the SVG bytes to write there.
    // A text from the project as the report writes it into HTML: markup characters as
    // entities, everything beyond ASCII as a character reference, control characters left out.
    static std::string getEscapedHTML(std::string_view text);
    // A date as the pages print it: MM/dd/yyyy in local time.
    static std::string getDateText(std::chrono::system_clock::time_point date);

    static std::string_view getBackgroundImageFileName();
    static std::string_view getBackgroundImageSVG();

    // The start of the document up to and including <body>. backgroundImage is the address
    // of the page background, relative to the document or absolute.
    static std::string
    getHeaderHTML(std::string_view backgroundImage = getBackgroundImageFileName());
    static std::string getFooterHTML();

    // The block of project information that heads every page. worksheet may be null (the
    // workbook pages); an absent name, client or distributor prints as nothing and an absent
    // version as "1.0". The date prints as MM/dd/yyyy in local time.
    static std::string getProjectInfoHTML(const DULOWorksheet *worksheet,
                                          const std::optional<std::string> &projectName,
                                          const std::optional<std::string> &projectVersion,
                                          const std::optional<std::string> &clientName,
                                          const std::optional<std::string> &distributorName,
                                          std::chrono::system_clock::time_point projectDate);

    // One page each, under the given information block.
    static std::string getConcreteHTML(const DULOConcrete &concrete,
                                       const std::string &projectInfo);
    static std::string getManHourHTML(const DULOManHours &manHours, const std::string &projectInfo);
    static std::string getRebarHTML(const DULORebar &rebar, const std::string &projectInfo);
    static std::string getTiltHTML(const DULOTilt &tilt, const std::string &projectInfo);
    static std::string getWallHTML(const DULOWall &wall, const std::string &projectInfo);

    // One openings page holding the given rows (at most 8 for a page that fits), as page
    // currentOpeningPage of totalOpeningPages, counted from 1.
    static std::string getOpeningsHTML(const DULOOpenings &openings, const std::string &projectInfo,
                                       std::int32_t currentOpeningPage,
                                       std::int32_t totalOpeningPages);

    // The rows of a worksheet's openings split into pages of 8, in list order. An empty list
    // still gives one (empty) page.
    static std::vector<DULOOpenings> getOpeningPagesWithOpenings(const DULOOpenings &openings);

    // The pages that cover the whole workbook; they head themselves without a worksheet.
    static std::string getSummaryHTML(const DULOWorkbook &workbook);
    // The job summary lines as they are: the caller brings the generated lines up to date
    // first (DULOWorkbook::generateCustomItems), as the job summary page does when it is shown.
    static std::string getJobSummaryHTML(const DULOWorkbook &workbook);
    static std::string getProjectNotesHTML(const DULOWorkbook &workbook);
    // The footprint page: the drawing of the walls, the figures each worksheet takes from it
    // and what the figures could not use. The report prints it only for a project that has a
    // footprint, after the job summary. With a picture of the plan, the walls are drawn over
    // it; without one (the command line), the walls alone.
    static std::string getFootprintHTML(const DULOWorkbook &workbook,
                                        const DULOFootprintPlanImage *planImage = nullptr);

    // The whole report for every worksheet. Like the job summary page, it prints the job summary
    // lines as they are.
    static std::string
    getHTMLWithWorkbook(const DULOWorkbook &workbook, const DULOPrintSettings &settings,
                        std::string_view backgroundImage = getBackgroundImageFileName());
    // The whole report for one worksheet; a negative index prints the first worksheet and an
    // index past the last prints no worksheet pages. The workbook summary, job summary and
    // notes pages still cover the whole workbook.
    static std::string
    getHTMLWithWorkbook(const DULOWorkbook &workbook, std::int64_t worksheetIndex,
                        const DULOPrintSettings &settings,
                        std::string_view backgroundImage = getBackgroundImageFileName());

    // The same bytes as getHTMLWithWorkbook, to the sink one page at a time: without an index
    // the report of every worksheet, with one that of the worksheet at the index.
    static void
    writeHTMLWithWorkbook(const DULOWorkbook &workbook, std::optional<std::int64_t> worksheetIndex,
                          const DULOPrintSettings &settings, const Sink &sink,
                          std::string_view backgroundImage = getBackgroundImageFileName());

    // The pages of a chunk when a report is laid out in chunks, by the command line and the
    // desktop program alike: small enough that the web engine lays one out in a few hundred
    // MB, large enough that joining the chunks' PDFs costs little.
    static constexpr std::size_t kPagesPerChunk = 50;

    // The report as documents of at most pagesPerChunk pages each (at least one), so that a web
    // engine can lay out a report of many thousands of pages a few hundred pages at a time:
    // every chunk has the report's head and end, and the chunks' pages in order are the pages
    // of writeHTMLWithWorkbook. A report always has at least one chunk. footprintPlan, when
    // given, lies under the walls of the footprint page (getFootprintHTML).
    static void writeHTMLChunksWithWorkbook(
        const DULOWorkbook &workbook, std::optional<std::int64_t> worksheetIndex,
        const DULOPrintSettings &settings, std::size_t pagesPerChunk, const ChunkSink &sink,
        std::string_view backgroundImage = getBackgroundImageFileName(),
        const DULOFootprintPlanImage *footprintPlan = nullptr);
};
