#include "report/DULOPrintData.h"

#include "files/DULOFileSystem.h"
#include "model/DULOCalculatorMaster.h"
#include "model/DULOConcreteCalculator.h"
#include "model/DULOManHourCalculator.h"
#include "model/DULOMeasurement.h"
#include "model/DULONumberFormat.h"
#include "model/DULONumbers.h"
#include "model/DULOQuoteCalculator.h"
#include "model/DULORebarCalculator.h"
#include "model/DULOTiltCalculator.h"
#include "model/DULOUTF8.h"
#include "model/DULOWallData.h"
#include "report/DULOFootprintDrawing.h"

#include <algorithm>
#include <ctime>
#include <initializer_list>

// The page background's bytes, generated at build time from resources/PrintingBackground.svg.
namespace dulo::generated {
// A const object has internal linkage in C++ unless it is declared extern, so the generated
// definition needs the extern as well, or these names will not link.
extern const char printingBackgroundSVG[];
// The array is declared without a bound, so sizeof cannot be used on it here and the length has to
// come from this second symbol.
extern const std::size_t printingBackgroundSVGSize;
} // namespace dulo::generated

namespace {

// With two openings to a table row this makes four rows of pairs. The page block has a fixed
// height that does not grow with the table, so check the printed page before raising this.
constexpr std::size_t kOpeningsPerPage = 8;

// ---- Numbers, in the C locale's form whatever the user's locale (model/DULONumberFormat.h).

std::string pounds(double value)
{
    return dulo::formatDecimal(value) + " lbs";
}

std::string inches(std::int32_t value)
{
    // A bare quote mark is fine in element text, where these strings go, but it would end a
    // double-quoted attribute value.
    return dulo::formatCount(value) + "\"";
}

// Expects feet, not inches. Callers put the result into the markup unescaped, so the converter
// must not return text with & or < in it.
std::string lengthText(double feet)
{
    return DULOCalculatorMaster::convertFeetToText(feet);
}

// ---- Texts.

// Element text and attribute values from the project: markup characters as entities,
// everything beyond ASCII as a character reference, bytes that are not UTF-8 as U+FFFD and
// control characters left out. Tabs and line breaks stay as they are.
void appendEscaped(std::string &out, std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            switch (byte) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            case '\t':
            case '\n':
            case '\r':
                out += static_cast<char>(byte);
                break;
            default:
                if (byte >= 0x20 && byte != 0x7F)
                    out += static_cast<char>(byte);
                break;
            }
            ++i;
            continue;
        }

        // A character beyond ASCII, read as the files read UTF-8; each byte that is not UTF-8
        // stands for one U+FFFD.
        const dulo::UTF8Character character = dulo::decodeUTF8Character(text, i);
        if (character.length == 0) {
            out += "&#xFFFD;";
            ++i;
            continue;
        }
        out += "&#";
        dulo::appendCount(out, character.codePoint);
        out += ';';
        i += character.length;
    }
}

std::string escaped(std::string_view text)
{
    std::string out;
    // A first guess only: entities make the result longer than the input, and the string then
    // grows by itself.
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

// The background's address goes inside url('...') of the style sheet: anything that could end
// the string, the url() or the style element is percent-encoded.
void appendURL(std::string &out, std::string_view url)
{
    // Entities would not work here, because the content of a style element is raw text in which
    // they are not decoded. Percent-encoding is undone by whoever resolves the address.
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // Blanks, control characters and bytes beyond ASCII fail the range test. A percent sign
        // counts as plain, so an address that is already encoded is not encoded twice.
        const bool plain = byte > 0x20 && byte < 0x7F && c != '\'' && c != '"' && c != '\\' &&
                           c != '(' && c != ')' && c != '<' && c != '>';
        if (plain) {
            out += c;
        } else {
            out += '%';
            // The high four bits come first: an apostrophe, byte 0x27, becomes %27.
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
}

// ---- Page pieces. Cell texts passed here are already HTML: our own labels and numbers, or
// project texts that went through escaped().

void appendCell(std::string &out, std::string_view text, const char *cellClass = nullptr)
{
    out += "<td";
    // A class such as tight removes the 45px right padding that the style sheet gives table cells,
    // because a class selector outranks an element selector. The class name is written unescaped,
    // so pass literals.
    if (cellClass != nullptr) {
        out += " class=\"";
        out += cellClass;
        out += '"';
    }
    out += '>';
    out += text;
    out += "</td>";
}

// The views often point into temporary strings made in the call itself. Those live until the end
// of the calling statement, long enough for this function, but a cell must not be kept beyond it.
void appendRow(std::string &out, std::initializer_list<std::string_view> cells)
{
    out += "<tr>";
    for (std::string_view cell : cells)
        appendCell(out, cell);
    out += "</tr>\n";
}

// Takes the same kind of cells as appendRow but writes th elements, which the style sheet aligns
// to the left so that headings stand over their columns.
void appendHeadingRow(std::string &out, std::initializer_list<std::string_view> cells)
{
    out += "<tr>";
    for (std::string_view cell : cells) {
        out += "<th>";
        out += cell;
        out += "</th>";
    }
    out += "</tr>\n";
}

// A visible gap before a totals row.
void appendEmptyRow(std::string &out)
{
    // The non-breaking space gives the row its height; an ordinary blank would collapse and leave
    // the cell without a line of text.
    out += "<tr><td>&nbsp;</td></tr>\n";
}

// Opens two div elements that endPage closes, so what a page function writes in between must close
// its own elements. The kind becomes a second class on the inner div, which is how rules such as
// div.tilt reach one page only. Both title and projectInfo are inserted as HTML: project text has
// to be escaped before it gets here.
void beginPage(std::string &out, std::string_view kind, std::string_view title,
               const std::string &projectInfo)
{
    out += "<div class=\"page\">\n<div class=\"content ";
    out += kind;
    out += "\">\n<h1>";
    out += title;
    out += "</h1>\n";
    out += projectInfo;
    out += '\n';
}

// Closes the content div and then the page div opened by beginPage. If a page leaves out this
// call, the next block is nested inside it and the page break rule no longer matches.
void endPage(std::string &out)
{
    out += "</div>\n</div>\n";
}

std::string formatDate(std::chrono::system_clock::time_point date)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm local{};
    std::int64_t offset = 0;
    if (!DULOFileSystem::getLocalTime(seconds, local, offset))
        return {};
    auto twoDigits = [](std::string &out, int value) {
        out += static_cast<char>('0' + value / 10 % 10);
        out += static_cast<char>('0' + value % 10);
    };
    std::string text;
    twoDigits(text, local.tm_mon + 1);
    text += '/';
    twoDigits(text, local.tm_mday);
    text += '/';
    const std::int64_t year = std::int64_t{local.tm_year} + 1900;
    // At least four digits, as the date pattern pads them.
    for (std::int64_t width = 1000; width > 1 && year >= 0 && year < width; width /= 10)
        text += '0';
    dulo::appendCount(text, year);
    return text;
}

std::string projectInfoWithoutWorksheet(const DULOWorkbook &workbook)
{
    // The null worksheet leaves out the Worksheet line, since the pages that use this text cover
    // the whole workbook.
    return DULOPrintData::getProjectInfoHTML(nullptr, workbook.projectName, workbook.projectVersion,
                                             workbook.clientName, workbook.distributorName,
                                             workbook.projectDate);
}

// ---- Rebar.

// The size list follows the record's measurement, as on the rebar page and in the job
// summary: only metric picks the metric list.
std::string rebarSizeName(const DULORebar &rebar, std::int32_t sizeNumber)
{
    return DULORebarCalculator::getRebarSizeTextWithMeasurement(rebar.measurement, sizeNumber);
}

void appendRebarTotal(std::string &out, const std::string &sizeName, double length)
{
    out += "<p>";
    out += sizeName;
    out += "\t\t";
    out += lengthText(length);
    out += "</p>\n";
}

// The totals of two lengths by bar size: one line when they share a size, otherwise one each,
// the smaller size number first.
void appendRebarTotals(std::string &out, const DULORebar &rebar, std::int32_t firstSize,
                       double firstLength, std::int32_t secondSize, double secondLength)
{
    // With 120 feet of size 5 and 80 feet of size 4, the 80 feet of size 4 print first. If both
    // were size 4 there would be one line for 200 feet, so that no size is listed twice.
    if (firstSize == secondSize) {
        appendRebarTotal(out, rebarSizeName(rebar, firstSize), secondLength + firstLength);
    } else if (firstSize < secondSize) {
        appendRebarTotal(out, rebarSizeName(rebar, firstSize), firstLength);
        appendRebarTotal(out, rebarSizeName(rebar, secondSize), secondLength);
    } else {
        appendRebarTotal(out, rebarSizeName(rebar, secondSize), secondLength);
        appendRebarTotal(out, rebarSizeName(rebar, firstSize), firstLength);
    }
}

using PageSink = DULOPrintData::Sink;

void writeWorksheetPages(const PageSink &page, const DULOWorkbook &workbook,
                         const DULOWorksheet &worksheet, const DULOPrintSettings &settings)
{
    // Built once for each worksheet and shared by all its pages, so they carry the same heading
    // details.
    const std::string info = DULOPrintData::getProjectInfoHTML(
        &worksheet, workbook.projectName, workbook.projectVersion, workbook.clientName,
        workbook.distributorName, workbook.projectDate);
    // Each page text is a temporary that is gone once the call returns, so a sink has to use or
    // copy the bytes at once. The order of these tests is the print order.
    if (settings.printConcrete)
        page(DULOPrintData::getConcreteHTML(worksheet.concreteData, info));
    if (settings.printManHour)
        page(DULOPrintData::getManHourHTML(worksheet.manHourData, info));
    if (settings.printOpenings) {
        // Openings are the one section here that may take several pages. An empty list still
        // yields one page, so turning the setting on always prints at least one.
        const std::vector<DULOOpenings> pages =
            DULOPrintData::getOpeningPagesWithOpenings(worksheet.openingData);
        const std::int32_t total = dulo::saturate(static_cast<std::int64_t>(pages.size()));
        // The index counts from 0 while the printed number starts at 1, so three pages are titled
        // 1 of 3 to 3 of 3.
        for (std::size_t p = 0; p < pages.size(); ++p) {
            page(DULOPrintData::getOpeningsHTML(
                pages[p], info, dulo::saturate(static_cast<std::int64_t>(p) + 1), total));
        }
    }
    if (settings.printRebar)
        page(DULOPrintData::getRebarHTML(worksheet.rebarData, info));
    if (settings.printTilt)
        page(DULOPrintData::getTiltHTML(worksheet.tiltData, info));
    if (settings.printWall)
        page(DULOPrintData::getWallHTML(worksheet.wallData, info));
}

void writeWorkbookPages(const PageSink &page, const DULOWorkbook &workbook,
                        const DULOPrintSettings &settings,
                        const DULOFootprintPlanImage *footprintPlan)
{
    if (settings.printSummary)
        page(DULOPrintData::getSummaryHTML(workbook));
    if (settings.printJobSummary)
        page(DULOPrintData::getJobSummaryHTML(workbook));
    if (settings.printFootprint && !workbook.footprint.empty())
        page(DULOPrintData::getFootprintHTML(workbook, footprintPlan));
    if (settings.printProjectNotes)
        page(DULOPrintData::getProjectNotesHTML(workbook));
}

// The pages of the report in print order: every worksheet's, or only those of the worksheet at
// the index (the first for a negative index, none past the last), then the workbook's.
void writePages(const PageSink &page, const DULOWorkbook &workbook,
                std::optional<std::int64_t> worksheetIndex, const DULOPrintSettings &settings,
                const DULOFootprintPlanImage *footprintPlan = nullptr)
{
    if (!worksheetIndex) {
        for (const auto &worksheet : workbook.worksheets) {
            if (worksheet)
                writeWorksheetPages(page, workbook, *worksheet, settings);
        }
    } else {
        const std::size_t index =
            *worksheetIndex < 0 ? 0 : static_cast<std::size_t>(*worksheetIndex);
        if (index < workbook.worksheets.size() && workbook.worksheets[index])
            writeWorksheetPages(page, workbook, *workbook.worksheets[index], settings);
    }
    writeWorkbookPages(page, workbook, settings, footprintPlan);
}

void writeDocument(const PageSink &sink, const DULOWorkbook &workbook,
                   std::optional<std::int64_t> worksheetIndex, const DULOPrintSettings &settings,
                   std::string_view backgroundImage)
{
    // The sink gets the header in one call, then one call for each page, then the footer. The
    // pieces joined in that order form the document, so a sink must keep the order.
    sink(DULOPrintData::getHeaderHTML(backgroundImage));
    writePages(sink, workbook, worksheetIndex, settings);
    sink(DULOPrintData::getFooterHTML());
}

std::string wholeDocument(const DULOWorkbook &workbook, std::optional<std::int64_t> worksheetIndex,
                          const DULOPrintSettings &settings, std::string_view backgroundImage)
{
    std::string out;
    // The lambda holds out by reference, which is sound because the sink is called only while
    // writeDocument runs.
    writeDocument([&out](std::string_view piece) { out += piece; }, workbook, worksheetIndex,
                  settings, backgroundImage);
    return out;
}

// The quote under the job summary's totals, the percentages in the quantity column; a price
// that cannot be worked out says so in place of the figures.
void appendQuoteRows(std::string &out, const DULOQuote &quote)
{
    appendEmptyRow(out);
    if (const std::optional<std::string> problem =
            DULOQuoteCalculator::getPriceProblemWithQuote(quote)) {
        appendRow(out, {escaped(*problem), " ", " ", " ", " "});
        return;
    }
    appendRow(out, {"Cost", " ", " ", " ", dulo::formatMoney(quote.cost)});
    appendRow(out, {"Markup", dulo::formatPercent(quote.markupPercent), " ", " ",
                    dulo::formatMoney(quote.markup)});
    appendRow(out, {"Subtotal", " ", " ", " ", dulo::formatMoney(quote.subtotal)});
    appendRow(out, {"Tax", dulo::formatPercent(quote.salesTaxPercent),
                    quote.taxMaterialsOnly ? "on materials" : "on price", " ",
                    dulo::formatMoney(quote.tax)});
    appendRow(out, {"Price", " ", " ", " ", dulo::formatMoney(quote.price)});
}

} // namespace

std::string DULOPrintData::getEscapedHTML(std::string_view text)
{
    return escaped(text);
}

std::string DULOPrintData::getDateText(std::chrono::system_clock::time_point date)
{
    return formatDate(date);
}

std::string_view DULOPrintData::getBackgroundImageFileName()
{
    return "PrintingBackground.svg";
}

std::string_view DULOPrintData::getBackgroundImageSVG()
{
    // The view points at static data, so it stays valid for the whole run. The length is passed
    // along, so a terminating NUL is not needed.
    return {dulo::generated::printingBackgroundSVG, dulo::generated::printingBackgroundSVGSize};
}

std::string DULOPrintData::getHeaderHTML(std::string_view backgroundImage)
{
    std::string out = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n"
                      "<html>\n"
                      "<head>\n"
                      "<title></title>\n"
                      "<style type=\"text/css\">\n"
                      "html { font-family:Arial; font-size:9pt; }\n"
                      "body { margin:0; }\n"
                      "div.page { width:21.6cm; min-height:27.9cm; background:url('";
    appendURL(out, backgroundImage);
    out += "'); background-repeat:no-repeat; background-size:21.6cm 27.9cm; }\n"
           "div.content { padding:1.2cm 1.3cm 1.3cm 1.8cm; }\n"
           "div.tit, div.rebar { font-size:12pt; }\n"
           "div.rebar-type { margin-top:60px; }\n"
           "div.tilt table { margin-top:150px; }\n"
           "div.tilt table th, div.tilt table td { font-size:12pt; }\n"
           "div.tilt p.footer { margin-top:10cm; margin-left:40px; font-size:9pt; }\n"
           "h1 { font-size:16pt; }\n"
           "h2 { font-size:14pt; }\n"
           "h3 { font-size:12pt; }\n"
           "table { margin-top:10px; }\n"
           "th, td { padding-right:45px; font-size:9pt; }\n"
           ".tight { padding:0; }\n"
           "th { text-align:left; }\n"
           // A word longer than its column (a job summary line named with eighty letters and no
           // blank) wraps, at any character when it must, in the names and the texts, while the
           // columns of figures keep their widths: the page keeps its scale and every column.
           // A page that grows past its sheet goes on over the next sheets, and the page after it
           // still begins a sheet of its own.
           "body { overflow-wrap:anywhere; }\n"
           "th, td { overflow-wrap:normal; }\n"
           "th:first-child, td:first-child, div.job-summary td:nth-child(3) {"
           " overflow-wrap:anywhere; }\n"
           "div.job-summary td:nth-child(3) { min-width:5em; }\n"
           // A footer sits a set distance under its table and never makes its page longer.
           "p.footer { margin-top: 12cm; margin-bottom: -12cm; }\n"
           // A page block is 27.9 cm and a Letter sheet 27.94 cm: without a break before each
           // page the blocks creep up the sheets, and by page 50 a heading sits on the sheet
           // before its page.
           "div.page + div.page { page-break-before:always; }\n"
           "</style>\n"
           "</head>\n"
           "<body>\n";
    return out;
}

std::string DULOPrintData::getFooterHTML()
{
    return "</body></html>";
}

std::string DULOPrintData::getProjectInfoHTML(const DULOWorksheet *worksheet,
                                              const std::optional<std::string> &projectName,
                                              const std::optional<std::string> &projectVersion,
                                              const std::optional<std::string> &clientName,
                                              const std::optional<std::string> &distributorName,
                                              std::chrono::system_clock::time_point projectDate)
{
    std::string out = "<div>\n<p>Project: ";
    appendEscaped(out, projectName.value_or(std::string()));
    out += "\tVersion: ";
    // The default replaces only a version that is not set. One that is set but empty prints as
    // empty.
    appendEscaped(out, projectVersion.value_or(std::string("1.0")));
    out += "<br />\nClient: ";
    appendEscaped(out, clientName.value_or(std::string()));
    out += "\tDistributor: ";
    appendEscaped(out, distributorName.value_or(std::string()));
    out += "<br />\nDate: ";
    out += formatDate(projectDate);
    // Null means that the page belongs to the workbook as a whole and gets no Worksheet line.
    if (worksheet != nullptr) {
        out += "<br />\nWorksheet: ";
        appendEscaped(out, worksheet->name);
    }
    out += "</p>\n</div>";
    return out;
}

std::string DULOPrintData::getConcreteHTML(const DULOConcrete &concrete,
                                           const std::string &projectInfo)
{
    // The leading blank separates number and unit, so the unit is simply appended to each volume
    // below.
    const std::string unit =
        " " + DULOConcreteCalculator::getStringForMeasurement(concrete.measurement);
    // Each figure is fetched once and used both in its own table and in the total at the end. The
    // total adds the unrounded values, so it may differ in the last digit from a sum of the
    // printed ones.
    const double footingVolume = concrete.getFootingVolume();
    const double wallVolume = concrete.getWallVolume();
    const double slabVolume = concrete.getSlabVolume();
    const double pileVolume = concrete.getPileVolume();
    const double footingWeight = concrete.getFootingWeight();
    const double wallWeight = concrete.getWallWeight();
    const double slabWeight = concrete.getSlabWeight();
    const double pileWeight = concrete.getPileWeight();

    std::string out;
    beginPage(out, "concrete", "Concrete", projectInfo);

    out += "<table>\n";
    appendHeadingRow(out, {"Footing"});
    appendRow(out, {"Width of Footing:", dulo::formatCount(concrete.footingWidth)});
    appendRow(out, {"Depth of Footing:", dulo::formatCount(concrete.footingDepth)});
    appendRow(out, {"Length of Footing:", lengthText(concrete.footingLength)});
    appendRow(out, {"Concrete Volume:", dulo::formatDecimal(footingVolume) + unit});
    appendRow(out, {"Weight of Concrete:", pounds(footingWeight)});
    out += "</table>\n";

    out += "<table>\n";
    appendHeadingRow(out, {"Wall"});
    appendRow(out, {"Wall Thickness:", inches(concrete.wallThickness)});
    appendRow(out, {"Wall Height:", lengthText(concrete.wallHeight)});
    appendRow(out, {"Length of Wall:", lengthText(concrete.wallLength)});
    appendRow(out, {"Concrete Volume:", dulo::formatDecimal(wallVolume) + unit});
    appendRow(out, {"Weight of Concrete:", pounds(wallWeight)});
    out += "</table>\n";

    out += "<table>\n";
    appendHeadingRow(out, {"Slab"});
    appendRow(out, {"Width of Slab:", lengthText(concrete.slabWidth)});
    appendRow(out, {"Depth of Slab:", dulo::formatCount(concrete.slabDepth)});
    appendRow(out, {"Length of Slab:", lengthText(concrete.slabLength)});
    appendRow(out, {"Concrete Volume:", dulo::formatDecimal(slabVolume) + unit});
    appendRow(out, {"Weight of Concrete:", pounds(slabWeight)});
    out += "</table>\n";

    out += "<table>\n";
    appendHeadingRow(out, {"Piles"});
    appendRow(out, {"Pile Diameter:", inches(concrete.pileDiameter)});
    appendRow(out, {"Pile Depth:", lengthText(concrete.pileDepth)});
    appendRow(out, {"Number of Piles:", dulo::formatCount(concrete.pileCount)});
    appendRow(out, {"Concrete Volume:", dulo::formatDecimal(pileVolume) + unit});
    appendRow(out, {"Weight of Concrete:", pounds(pileWeight)});
    out += "</table>\n";

    out += "<table>\n";
    appendHeadingRow(out, {"Total Concrete"});
    appendRow(out,
              {"Total Volume:",
               dulo::formatDecimal(footingVolume + wallVolume + slabVolume + pileVolume) + unit});
    appendRow(out, {"Total Weight:", pounds(footingWeight + wallWeight + slabWeight + pileWeight)});
    out += "</table>\n";

    endPage(out);
    return out;
}

std::string DULOPrintData::getManHourHTML(const DULOManHours &manHours,
                                          const std::string &projectInfo)
{
    // Fetched once, so that the hours row, the labor cost and the cost per square foot all rest on
    // the same figure.
    const double hours = manHours.getHoursToComplete();
    // Without the test a worksheet with no wall area would divide by zero and print an infinite or
    // undefined amount. For 10 hours at 40 and 200 square feet the result is 400 / 200 = 2.
    const double costPerSquareFoot = manHours.squareFeetOfWall > 0.0
                                         ? (manHours.laborCost * hours) / manHours.squareFeetOfWall
                                         : 0.0;

    std::string out;
    beginPage(out, "man-hours", "Man Hours", projectInfo);
    out += "<table>\n";
    appendRow(out, {"Square Feet of Wall:", dulo::formatDecimal(manHours.squareFeetOfWall)});
    appendRow(out, {"Number of Corners and Ts:", dulo::formatCount(manHours.cornersAndTs)});
    appendRow(out,
              {"Square Feet of Openings:", dulo::formatDecimal(manHours.squareFeetOfOpenings)});
    appendRow(out, {"Lineal Feet of Corbel / Curb / Taper Top:",
                    lengthText(manHours.linearFeetCorbelCurbTapered)});
    appendRow(out, {"Wall Height:", lengthText(manHours.wallHeight)});
    appendRow(out, {"Size of Crew:", dulo::formatCount(manHours.crewSize)});
    appendRow(out,
              {"Complexity of Rebar / Embeds:",
               escaped(DULOManHourCalculator::getComplexityRatingText(manHours.rebarComplexity))});
    appendRow(out,
              {"Crew Experience:",
               escaped(DULOManHourCalculator::getExperienceRatingText(manHours.crewExperience))});
    appendRow(out,
              {"Site Conditions:",
               escaped(DULOManHourCalculator::getConditionRatingText(manHours.siteConditions))});
    // Labels are HTML already, with the degree sign as &#176;, so appendRow must not escape its
    // cells or the reference would show as text.
    appendRow(out,
              {"Turns other than 90&#176; or 45&#176;:", dulo::formatCount(manHours.otherTurns)});
    appendRow(out, {"Target Man Hour Rate:", dulo::formatDecimal(manHours.getManHourRate())});
    appendRow(out, {"Hours to Complete This Worksheet:", dulo::formatDecimal(hours)});
    appendRow(out, {"Days to Complete This Worksheet:",
                    dulo::formatDecimal(manHours.getDaysToComplete())});
    // laborCost is a rate for one hour, shown in the label, while the cell holds the rate times
    // the hours for this worksheet.
    appendRow(out, {"Cost of Labor @ $" + dulo::formatDecimal(manHours.laborCost) + ":",
                    dulo::formatMoney(hours * manHours.laborCost)});
    appendRow(out, {"Cost of Labor Per Square Foot:", dulo::formatMoney(costPerSquareFoot)});
    out += "</table>\n";
    endPage(out);
    return out;
}

std::vector<DULOOpenings> DULOPrintData::getOpeningPagesWithOpenings(const DULOOpenings &openings)
{
    // Empty slots are dropped before anything is counted, so they neither fill a place on a page
    // nor raise the number of pages. The pointers are shared: the pages refer to the worksheet's
    // own openings, not to copies of them.
    std::vector<std::shared_ptr<DULOOpening>> rows;
    rows.reserve(openings.openingList.size());
    for (const auto &row : openings.openingList) {
        if (row)
            rows.push_back(row);
    }

    std::vector<DULOOpenings> pages;
    // Up to eight openings fit on one page, and an empty list also takes this path, so the result
    // is never empty. The rows can be moved because nothing below needs them after the return.
    if (rows.size() <= kOpeningsPerPage) {
        pages.emplace_back();
        pages.back().openingList = std::move(rows);
        return pages;
    }
    // Rounds up: 17 openings give (17 + 7) / 8 = 3 pages, and 16 give 23 / 8 = 2.
    const std::size_t pageCount = (rows.size() + kOpeningsPerPage - 1) / kOpeningsPerPage;
    pages.resize(pageCount);
    for (std::size_t p = 0; p < pageCount; ++p) {
        const std::size_t first = kOpeningsPerPage * p;
        // The last page stops at the end of the list. With 17 openings the third page runs from 16
        // to 17, not to 24.
        const std::size_t last = std::min(kOpeningsPerPage * (p + 1), rows.size());
        pages[p].openingList.assign(rows.begin() + static_cast<std::ptrdiff_t>(first),
                                    rows.begin() + static_cast<std::ptrdiff_t>(last));
    }
    return pages;
}

std::string DULOPrintData::getOpeningsHTML(const DULOOpenings &openings,
                                           const std::string &projectInfo,
                                           std::int32_t currentOpeningPage,
                                           std::int32_t totalOpeningPages)
{
    std::string title = "Openings";
    // The page number appears only when there is more than one page; the second of three is titled
    // Openings - Page 2 of 3.
    if (totalOpeningPages > 1)
        title += " - Page " + dulo::formatCount(currentOpeningPage) + " of " +
                 dulo::formatCount(totalOpeningPages);

    std::string out;
    beginPage(out, "openings", title, projectInfo);
    out += "<table>\n";
    // Two openings side by side in each table row.
    std::size_t position = 0;
    for (const auto &opening : openings.openingList) {
        // Skipped before position is raised, so an empty slot does not break the pairing of the
        // openings around it.
        if (!opening)
            continue;
        // Even positions open a table row and odd ones close it after their cell.
        if (position % 2 == 0)
            out += "<tr>";
        out += "<td>Number of Openings: ";
        dulo::appendCount(out, opening->numberOfOpenings);
        out += "<br />Width: ";
        dulo::appendDecimal(out, opening->openingWidth);
        out += "\"<br />Height: ";
        dulo::appendDecimal(out, opening->openingHeight);
        out += "\"<br />Remove Sill: ";
        // The field says that the sill is used while the label asks whether it is removed, so the
        // answer is turned round.
        out += opening->useSill ? "No" : "Yes";
        out += "<br />Net Sq Ft: ";
        dulo::appendDecimal(out, opening->getNetSquareFeet());
        out += "<br />Total Sq Ft: ";
        dulo::appendDecimal(out, opening->getTotalSquareFeet());
        out += "<br />Net LF: ";
        out += lengthText(opening->getNetLinearFeet());
        out += "<br />Total LF: ";
        out += lengthText(opening->getTotalLinearFeet());
        out += "</td>";
        if (position % 2 == 1)
            out += "</tr>\n";
        ++position;
    }
    // An odd number of openings leaves the last row open. With three, position ends at 3 and the
    // row begun by the third opening is closed here.
    if (position % 2 == 1)
        out += "</tr>\n";
    out += "</table>\n";
    out += "<p class=\"footer\">All openings have 8\" added to allow for overlap of buck.</p>\n";
    endPage(out);
    return out;
}

std::string DULOPrintData::getRebarHTML(const DULORebar &rebar, const std::string &projectInfo)
{
    std::string out;
    beginPage(out, "rebar", "Rebar", projectInfo);
    out += "<p>Linear Feet of Wall: " + lengthText(rebar.wallLength) + "</p>\n";

    out += "<div class=\"rebar-type\">\n<h2>Horizontal Rebar</h2>\n";
    // One line for a set of horizontal bars: number of rows, bar size and lap in inches. Both sets
    // are printed with it, even if their sizes are the same; only the totals below are merged.
    auto appendRows = [&](std::int32_t rows, std::int32_t size, std::int32_t lap) {
        out += "<p>";
        dulo::appendCount(out, rows);
        out += " Rows of " + rebarSizeName(rebar, size) + ", with ";
        dulo::appendCount(out, lap);
        out += "\" lap splice</p>\n";
    };
    appendRows(rebar.horizontalRowCount1, rebar.horizontalSize1, rebar.horizontalLap1);
    appendRows(rebar.horizontalRowCount2, rebar.horizontalSize2, rebar.horizontalLap2);
    out += "<h3>Total Horizontal Rebar</h3>\n";
    // Sizes and lengths go in as pairs, so each length must stand right behind the size it belongs
    // to, or the feet are credited to the wrong bar.
    appendRebarTotals(out, rebar, rebar.horizontalSize1, rebar.getHorizontalLength1(),
                      rebar.horizontalSize2, rebar.getHorizontalLength2());
    out += "</div>\n";

    out += "<div class=\"rebar-type\">\n<h2>Vertical Rebar</h2>\n";
    out += "<p>Wall Height: " + lengthText(rebar.wallHeight) + "</p>\n";
    out += "<p>" + rebarSizeName(rebar, rebar.verticalSize) + " Vertical with " +
           dulo::formatCount(rebar.verticalSpacing) + " Spacing</p>\n";
    out += "<p>" + rebarSizeName(rebar, rebar.dowelSize) + " Dowel with " +
           dulo::formatCount(rebar.dowelSpacing) + " Spacing</p>\n";
    out += "<h3>Total Vertical Rebar</h3>\n";
    // Same size: the dowels' length first, then the verticals'.
    appendRebarTotals(out, rebar, rebar.verticalSize, rebar.getVerticalLength(), rebar.dowelSize,
                      rebar.getDowelLength());
    out += "</div>\n";
    endPage(out);
    return out;
}

std::string DULOPrintData::getTiltHTML(const DULOTilt &tilt, const std::string &projectInfo)
{
    const std::int32_t panelBundleSize = DULOTiltCalculator::getPanelBundleSize();
    const std::int32_t insertBundleSize = DULOTiltCalculator::getInsertBundleSize();
    // The bundle counts are fetched once because they serve two rows, the parts in full bundles
    // and the bundles themselves.
    const std::int32_t panelBundles = tilt.getPanelBundles();
    const std::int32_t insertBundles = tilt.getInsertBundles();
    const double panelWeight = tilt.getPanelWeight();
    const double insertWeight = tilt.getInsertWeight();

    std::string out;
    beginPage(out, "tilt", "Dulo Ostrum Tilt", projectInfo);
    out += "<div>\n<p>Wall Height: " + lengthText(tilt.wallHeight) +
           "<br />\nLength of Wall: " + lengthText(tilt.wallLength) +
           "<br />\nTotal Square Feet of Wall: " +
           dulo::formatDecimal(tilt.wallLength * tilt.wallHeight) + "</p>\n</div>\n";

    out += "<table>\n";
    // The empty heading stands over the panel figures, so that the inserts heading lands on the
    // third column, above its own labels.
    appendHeadingRow(out, {"Dulo Ostrum Tilt Panels:", "", "Dulo Ostrum Tilt Inserts:"});
    appendRow(out, {"Actual Parts Needed:", dulo::formatCount(tilt.getPanels()),
                    "Actual Parts Needed:", dulo::formatCount(tilt.getInserts())});
    appendRow(out, {"Parts Per Bundle:", dulo::formatCount(panelBundleSize),
                    "Parts Per Bundle:", dulo::formatCount(insertBundleSize)});
    // Full bundles times bundle size, so 3 bundles of 12 would print 36. The product is formed in
    // 64 bits because two large 32-bit numbers could overflow, and saturate then brings it back to
    // 32 bits for formatting.
    appendRow(out,
              {"Rounded up to Full Bundle:",
               dulo::formatCount(dulo::saturate(std::int64_t{panelBundles} * panelBundleSize)),
               "Rounded up to Full Bundle:",
               dulo::formatCount(dulo::saturate(std::int64_t{insertBundles} * insertBundleSize))});
    appendRow(out, {"Total Bundles:", dulo::formatCount(panelBundles),
                    "Total Bundles:", dulo::formatCount(insertBundles)});
    appendRow(out, {"Approximate Weight:", pounds(panelWeight),
                    "Approximate Weight:", pounds(insertWeight)});
    out += "</table>\n";

    out += "<p>Total Approximate Weight: " + pounds(panelWeight + insertWeight) + "</p>\n";
    out += "<p class=\"footer\">Calculations based on one side of wall using panels with inserts "
           "at 16\" o/c. 1% added to all calculations.</p>\n";
    endPage(out);
    return out;
}

std::string DULOPrintData::getWallHTML(const DULOWall &wall, const std::string &projectInfo)
{
    std::string out;
    beginPage(out, "wall", "Wall Data", projectInfo);

    out += "<table>\n";
    appendHeadingRow(out, {"Worksheet Info:"});
    appendRow(out, {"Concrete Thickness (Block Size):", inches(wall.blockSize)});
    appendRow(out, {"Total Wall Height:", lengthText(wall.getTotalWallHeight())});
    appendRow(out,
              {"Number of Rows (Not including 1/2 Block):", dulo::formatCount(wall.getRows())});
    appendRow(out, {"Wall Length (Total Linear Feet):", lengthText(wall.wallLength)});
    // Prints a count and the wall length it takes up in one row. The cells are written one by one
    // because appendRow has no way to give a single cell the tight class.
    auto appendLocations = [&out](std::string_view label, std::int32_t locations,
                                  double linearFeet) {
        out += "<tr>";
        appendCell(out, label);
        appendCell(out, dulo::formatCount(locations));
        appendCell(out, "LF of Wall:", "tight");
        appendCell(out, lengthText(linearFeet));
        out += "</tr>\n";
    };
    appendLocations("Number of Inside 90&#176; Corner Locations:", wall.insideCornerLocations,
                    wall.getLinearFeetOfInsideCorners());
    appendLocations("Number of Outside 90&#176; Corner Locations:", wall.outsideCornerLocations,
                    wall.getLinearFeetOfOutsideCorners());
    appendLocations("Number of 45&#176; Angle Locations:", wall.angleLocations,
                    wall.getLinearFeetOfAngles());
    appendLocations("Number of T-Block Locations:", wall.tBlockLocations,
                    wall.getLinearFeetOfTBlock());
    appendRow(out, {"Lineal Feet of Corbel Block:", lengthText(wall.linearFeetCorbel)});
    appendRow(out, {"Lineal Feet of Tapered Block:", lengthText(wall.linearFeetTapered)});
    out += "<tr>";
    appendCell(out, "Lineal Feet of 6\" Radius Block:");
    appendCell(out, lengthText(wall.linearFeetRadius));
    appendCell(out, "@ " + dulo::formatCount(wall.radius) + " Foot Radius", "tight");
    out += "</tr>\n";
    // Adds inside corners, outside corners and T-blocks. The 45 degree angles have their own row
    // above and are not part of this sum.
    appendRow(out,
              {"Total LF Taken up by Corners and T's:",
               lengthText(wall.getLinearFeetOfInsideCorners() +
                          wall.getLinearFeetOfOutsideCorners() + wall.getLinearFeetOfTBlock())});
    appendRow(out, {"Total LF Taken up by Straight Block:",
                    lengthText(wall.getLinearFeetOfStraightBlock())});
    appendRow(out, {"Total Square Feet of Openings:", dulo::formatDecimal(wall.sqftOpenings)});
    appendRow(out, {"Openings in Block Count:", dulo::formatCount(wall.getOpeningsInBlockCount())});
    appendRow(out,
              {"Gross Square Feet of Wall Area:", dulo::formatDecimal(wall.getGrossSqFtOfWall())});
    appendRow(out, {"Net Square Feet of Wall Area:", dulo::formatDecimal(wall.getNetSqFtOfWall())});
    out += "</table>\n";

    // Ties a printed count to the block type whose weight stands beside it. The label is HTML and
    // points at a literal, so nothing has to be freed.
    struct PartLine
    {
        const char *label;
        std::int32_t count;
        std::int32_t type;
    };
    // The order here is the print order. Count and type are given separately and nothing checks
    // that they agree, so a new line needs the getter and the block type of the same part.
    const PartLine parts[] = {
        {"Total Number of Straight Block:", wall.getStraightBlocks(), DULOBlockType::Straight},
        {"Total Number of Straight 1/2 Block:", wall.getStraightHalfBlocks(),
         DULOBlockType::StraightHalf},
        {"Total Number of 90&#176; Corner Block:", wall.getCornerBlocks(), DULOBlockType::Corner},
        {"Total Number of 90&#176; Corner 1/2 Block:", wall.getCornerHalfBlocks(),
         DULOBlockType::CornerHalf},
        {"Total Number of 45&#176; Angle Block:", wall.getAngleBlocks(), DULOBlockType::Angle},
        {"Total Number of T-Block:", wall.getTBlocks(), DULOBlockType::TBlock},
        {"Total Number of Straight Curb Block:", wall.getStraightCurbBlocks(),
         DULOBlockType::StraightCurb},
        {"Total Number of 90&#176; Corner Curb Block:", wall.getCornerCurbBlocks(),
         DULOBlockType::CornerCurb},
        {"Total Number of Corbel Block:", wall.getCorbelBlocks(), DULOBlockType::Corbel},
        {"Total Number of Tapered Block:", wall.getTaperedBlocks(), DULOBlockType::Tapered},
        {"Total Number of 6\" Radius Block:", wall.getRadiusBlocks(), DULOBlockType::Radius},
        {"Total Number of 4\" Extenders", wall.getExtenders(), DULOBlockType::Extender},
        // HV clips are counted in boxes here, as they are ordered.
        {"Total Number of Dulo Block HV Clips:",
         wall.getTotalBundlesWithPartType(DULOBlockType::HV), DULOBlockType::HV},
        {"Total Number of R9 Lumora Sticks:", wall.getLumoraSticks(), DULOBlockType::R9},
        {"Total Number of Dulo Buck:", wall.getDuloBuck(), DULOBlockType::Buck},
        {"Total Number of Corvane:", wall.getCorvanes(), DULOBlockType::Corvane},
        {"Total Number of sarnel:", wall.getSarnels(), DULOBlockType::Sarnel},
    };
    out += "<table>\n";
    // Three headings for three columns: the empty one stands over the counts.
    appendHeadingRow(out, {"Parts:", "", "Weights:"});
    double totalWeight = 0.0;
    for (const PartLine &part : parts) {
        const double weight = wall.getApproximateWeightWithPartType(part.type, false);
        // The total covers the parts in the table above and nothing else, so a block type without
        // a line there is missing from the printed weight as well.
        totalWeight += weight;
        appendRow(out, {part.label, dulo::formatCount(part.count), pounds(weight)});
    }
    appendRow(out, {"    Total Approximate Weight:", "", pounds(totalWeight)});
    out += "</table>\n";

    out += "<table>\n";
    appendHeadingRow(out, {"Other Estimations:"});
    appendRow(out, {"Approximate Number of 53' Truck Loads Needed:",
                    dulo::formatDecimal(wall.getTrucks())});
    // Written cell by cell so that the cubic yards can have the tight class and stand close to the
    // cubic meters behind them.
    out += "<tr>";
    appendCell(out, "Concrete (L x W x H, less openings, no pump allowance):");
    appendCell(out, dulo::formatDecimal(wall.getConcreteYards()) + " Yds", "tight");
    appendCell(out, dulo::formatDecimal(wall.getConcreteMeters()) + " M");
    out += "</tr>\n";
    appendRow(out, {"Bracing Needed @ 6' on Center:", dulo::formatCount(wall.getBracing())});
    out += "</table>\n";

    endPage(out);
    return out;
}

std::string DULOPrintData::getSummaryHTML(const DULOWorkbook &workbook)
{
    // Used only to divide the total cost. A cost of 5000 over 1000 square feet gives 5, and an
    // area of zero gives 0 instead of a division by zero.
    const double grossSquareFeet = workbook.getTotalGrossSquareFeet();
    const DULOWallSummary summary = workbook.getWallSummary();

    std::string out;
    beginPage(out, "wall-summary", "Workbook Summary", projectInfoWithoutWorksheet(workbook));
    out += "<table>\n";
    appendHeadingRow(out,
                     {"", "Quantity", "Unit Price", "Total Cost", "Sq Ft Cost", "Approx. Weight"});
    // Without block rows the table keeps only its headings; the sign and the totals are left out
    // too.
    if (summary.hasBlockRows) {
        // Summed in 64 bits to leave room for many large rows, and narrowed only when the total is
        // printed.
        std::int64_t quantity = 0;
        double cost = 0.0;
        double weight = 0.0;
        for (const DULOWallSummaryRow &row : summary.rows) {
            // The job site sign is the page's own row, printed below.
            if (row.partType < 0)
                continue;
            // The part name is plain text and has to be escaped. The other cells come from the
            // number formatters.
            appendRow(out, {escaped(row.partName), dulo::formatCount(row.quantity),
                            dulo::formatMoney(row.price), dulo::formatMoney(row.totalPrice),
                            dulo::formatMoney(row.pricePerSqFt), pounds(row.weight)});
            quantity += row.quantity;
            cost += row.totalPrice;
            weight += row.weight;
        }
        // Fixed text throughout, because the sign has no price and no weight to add to the sums.
        appendRow(out, {"Dulo Blocks Job Site Sign", "1", "$0.00", "$0.00", "$0.00", "0.00 lbs"});
        appendEmptyRow(out);
        // The printed total leaves the sign out of the quantity.
        appendRow(out, {"Totals", dulo::formatCount(dulo::saturate(quantity)), " ",
                        dulo::formatMoney(cost),
                        dulo::formatMoney(grossSquareFeet > 0.0 ? cost / grossSquareFeet : 0.0),
                        pounds(weight)});
    }
    out += "</table>\n";
    // The note stands outside the table, so it prints even when there are no block rows.
    if (workbook.roundToFullBundles)
        out += "<br />\n<p>* Quantities rounded to full bundles</p>\n";
    endPage(out);
    return out;
}

std::string DULOPrintData::getJobSummaryHTML(const DULOWorkbook &workbook)
{
    std::string out;
    beginPage(out, "job-summary", "Job Summary", projectInfoWithoutWorksheet(workbook));
    out += "<table>\n";
    // The quote rows added further down rely on these five columns; change both together.
    appendHeadingRow(out, {"", "Quantity", "Unit", "Unit Price", "Total Cost"});
    // The quantity total is kept whole at every line, as the job summary page has always
    // counted it: two lines of 1.5 total 2, not 3.
    std::int32_t quantityTotal = 0;
    double costTotal = 0.0;
    for (const auto &item : workbook.customItems) {
        // Hidden items are left out of the totals as well as of the rows, so the printed lines add
        // up to the printed cost.
        if (!item || !item->visible)
            continue;
        const double total = item->quantity * item->cost;
        appendRow(out,
                  {escaped(item->name), dulo::formatDecimal(item->quantity), escaped(item->unit),
                   dulo::formatMoney(item->cost), dulo::formatMoney(total)});
        // The sum is formed as a double and cut back to a whole number each time: 0 + 1.5 becomes
        // 1, then 1 + 1.5 = 2.5 becomes 2. Fractions never carry over, so ten lines of 0.5 total
        // 0.
        quantityTotal = dulo::truncateToInt(quantityTotal + item->quantity);
        costTotal += total;
    }
    appendEmptyRow(out);
    appendRow(out,
              {"Totals", dulo::formatCount(quantityTotal), " ", " ", dulo::formatMoney(costTotal)});
    // The quote is calculated from the workbook, not from costTotal above. Its rows belong to the
    // same table and must be added before the table is closed.
    if (DULOQuoteCalculator::hasQuoteTermsWithWorkbook(workbook))
        appendQuoteRows(out, DULOQuoteCalculator::getQuoteWithWorkbook(workbook));
    out += "</table>\n";
    endPage(out);
    return out;
}

std::string DULOPrintData::getProjectNotesHTML(const DULOWorkbook &workbook)
{
    std::string out;
    beginPage(out, "notes", "Project Notes", projectInfoWithoutWorksheet(workbook));
    out += "<div>\n<p>";
    // Escaped straight into the page, which saves the temporary copy that escaped() would make of
    // a long text.
    appendEscaped(out, workbook.notes);
    out += "</p>\n</div>\n";
    endPage(out);
    return out;
}

std::string DULOPrintData::getFootprintHTML(const DULOWorkbook &workbook,
                                            const DULOFootprintPlanImage *planImage)
{
    const DULOFootprintFigures figures = DULOFootprintDrawing::getFiguresWithWorkbook(workbook);
    std::vector<std::string> names;
    names.reserve(workbook.worksheets.size());
    for (const auto &worksheet : workbook.worksheets)
        names.push_back(worksheet ? worksheet->name : std::string());

    std::string out;
    beginPage(out, "footprint", "Footprint", projectInfoWithoutWorksheet(workbook));
    out += "<div class=\"drawing\">\n";
    DULOFootprintDrawingLayout layout;
    layout.planImage = planImage;
    out += DULOFootprintDrawing::getSVG(workbook.footprint, figures, names, layout);
    out += "\n</div>\n";

    // The figures each worksheet takes from the footprint, worded as the wall data page words
    // the fields they fill.
    for (const DULOFootprintWorksheetFigures &sheet : figures.worksheets) {
        if (sheet.worksheet < 0)
            continue;
        out += "<table>\n<tr><th><span style=\"color:";
        out += DULOFootprintDrawing::getWorksheetColour(sheet.worksheet);
        out += "\">&#9632;</span> ";
        appendEscaped(out, DULOFootprintDrawing::getWorksheetName(names, sheet.worksheet));
        out += "</th></tr>\n";
        appendRow(out, {"Wall Length (Total Linear Feet):", lengthText(sheet.wallLength)});
        appendRow(out, {"Number of Outside 90&#176; Corner Locations:",
                        dulo::formatCount(sheet.outsideCornerLocations)});
        appendRow(out, {"Number of Inside 90&#176; Corner Locations:",
                        dulo::formatCount(sheet.insideCornerLocations)});
        appendRow(out,
                  {"Number of 45&#176; Angle Locations:", dulo::formatCount(sheet.angleLocations)});
        appendRow(out, {"Number of T-Block Locations:", dulo::formatCount(sheet.tBlockLocations)});
        appendRow(out, {"Lineal Feet of 6\" Radius Block:", lengthText(sheet.linearFeetRadius)});
        // A radius the wall page does not offer is named in the notes below.
        std::string radius = "None";
        if (sheet.radius)
            radius = dulo::formatCount(*sheet.radius) + " Foot Radius";
        else if (sheet.linearFeetRadius > 0.0)
            radius = "See the notes";
        appendRow(out, {"Radius:", radius});
        out += "</table>\n";
    }

    if (!figures.notes.empty()) {
        // Enough to find what to fix; a footprint of thousands of faults says how many more.
        constexpr std::size_t kMostNotes = 100;
        out += "<h3>Notes</h3>\n";
        const std::size_t shown = std::min(figures.notes.size(), kMostNotes);
        for (std::size_t i = 0; i < shown; ++i) {
            out += "<p>";
            appendEscaped(out, figures.notes[i].text);
            out += "</p>\n";
        }
        if (figures.notes.size() > shown)
            out += "<p>And " +
                   dulo::formatCount(static_cast<std::int64_t>(figures.notes.size() - shown)) +
                   " more.</p>\n";
    }
    endPage(out);
    return out;
}

std::string DULOPrintData::getHTMLWithWorkbook(const DULOWorkbook &workbook,
                                               const DULOPrintSettings &settings,
                                               std::string_view backgroundImage)
{
    // No index means every worksheet, in contrast to a negative index, which means the first.
    return wholeDocument(workbook, std::nullopt, settings, backgroundImage);
}

std::string DULOPrintData::getHTMLWithWorkbook(const DULOWorkbook &workbook,
                                               std::int64_t worksheetIndex,
                                               const DULOPrintSettings &settings,
                                               std::string_view backgroundImage)
{
    // The index turns into an optional that always holds a value, so this form can never select
    // all worksheets.
    return wholeDocument(workbook, worksheetIndex, settings, backgroundImage);
}

void DULOPrintData::writeHTMLWithWorkbook(const DULOWorkbook &workbook,
                                          std::optional<std::int64_t> worksheetIndex,
                                          const DULOPrintSettings &settings, const Sink &sink,
                                          std::string_view backgroundImage)
{
    // Gives the same bytes as the string form, but the sink receives them piece by piece, so a
    // long report need not be in memory as a whole.
    writeDocument(sink, workbook, worksheetIndex, settings, backgroundImage);
}

void DULOPrintData::writeHTMLChunksWithWorkbook(const DULOWorkbook &workbook,
                                                std::optional<std::int64_t> worksheetIndex,
                                                const DULOPrintSettings &settings,
                                                std::size_t pagesPerChunk, const ChunkSink &sink,
                                                std::string_view backgroundImage,
                                                const DULOFootprintPlanImage *footprintPlan)
{
    const std::size_t perChunk = std::max<std::size_t>(pagesPerChunk, 1);
    const std::string header = getHeaderHTML(backgroundImage);
    const std::string footer = getFooterHTML();
    std::size_t chunk = 0;
    std::size_t pagesInChunk = 0;
    sink(chunk, header);
    writePages(
        [&](std::string_view page) {
            if (pagesInChunk == perChunk) {
                sink(chunk, footer);
                ++chunk;
                pagesInChunk = 0;
                sink(chunk, header);
            }
            sink(chunk, page);
            ++pagesInChunk;
        },
        workbook, worksheetIndex, settings, footprintPlan);
    sink(chunk, footer);
}
