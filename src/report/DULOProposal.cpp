#include "report/DULOProposal.h"

#include "files/DULOFileSystem.h"
#include "model/DULOCalculatorMaster.h"
#include "model/DULOMeasurement.h"
#include "model/DULONumberFormat.h"
#include "model/DULONumbers.h"
#include "model/DULOQuoteCalculator.h"
#include "model/DULOWorkbook.h"
#include "report/DULOFootprintDrawing.h"
#include "report/DULOPrintData.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Letter sheets with these margins, top, right, bottom and left in points (1.5 cm, 1.8 cm, 2 cm
// for the page number, 1.8 cm), numbered at their foot: dulo-pdf reads both from the head.
constexpr std::string_view kHeader =
    "<!DOCTYPE html>\n"
    "<html>\n"
    "<head>\n"
    "<title>Proposal</title>\n"
    "<meta name=\"dulo-pdf-margins\" content=\"43 51 57 51\" />\n"
    "<meta name=\"dulo-pdf-page-numbers\" content=\"Page %1 of %2\" />\n"
    "<style type=\"text/css\">\n"
    "html { font-family:Arial; font-size:10pt; }\n"
    "body { margin:0; }\n"
    "@media screen { body { margin:1.5cm 1.8cm; } }\n"
    "div.company { overflow:hidden; border-bottom:1px solid #777; padding-bottom:0.3cm; }\n"
    "div.company img { float:right; max-width:4cm; max-height:3cm; }\n"
    "div.company p { margin:0; }\n"
    "div.company p.name { font-size:16pt; font-weight:bold; margin-bottom:4px; }\n"
    "h1 { font-size:20pt; margin:0.5cm 0 0.3cm 0; }\n"
    "h2 { font-size:13pt; margin:0.5cm 0 0.15cm 0; page-break-after:avoid; }\n"
    "p { margin:0.2cm 0; }\n"
    "table { border-collapse:collapse; }\n"
    "table.facts td { padding:1px 16px 1px 0; vertical-align:top; }\n"
    // A word longer than its line or its column (a client or a company named with eighty
    // letters and no blank) wraps, at any character when it must, so that the sheet keeps its
    // scale; the labels of the facts stay whole.
    "body { overflow-wrap:anywhere; }\n"
    "table.facts td:first-child { white-space:nowrap; }\n"
    "table.scope { width:100%; table-layout:fixed; }\n"
    "table.scope thead { display:table-header-group; }\n"
    "table.scope tr { page-break-inside:avoid; }\n"
    "table.scope th, table.scope td { padding:3px 8px 3px 0; text-align:left;"
    " vertical-align:top; }\n"
    // A worksheet's name wraps, at any character when a word is longer than its column, so that
    // two names never print alike.
    "table.scope .name { overflow-wrap:anywhere; word-wrap:break-word; }\n"
    "table.scope th { border-bottom:1px solid #777; }\n"
    "table.scope .number { text-align:right; white-space:nowrap; }\n"
    "table.price td { padding:3px 32px 3px 0; }\n"
    "table.price td.amount { text-align:right; padding-right:0; }\n"
    "table.price tr.total td { font-weight:bold; border-top:1px solid #000; }\n"
    // The acceptance and both signature lines stay on one sheet, however long the terms are.
    "div.acceptance { page-break-inside:avoid; }\n"
    "table.signatures { width:100%; margin-top:0.4cm; }\n"
    "table.signatures td { padding:0 0.8cm 0.35cm 0; vertical-align:top; }\n"
    "div.sign { height:1.1cm; border-bottom:1px solid #000; margin-bottom:3px; }\n"
    "</style>\n"
    "</head>\n"
    "<body>\n";

constexpr std::string_view kFooter = "</body></html>";

std::string escaped(std::string_view text)
{
    return DULOPrintData::getEscapedHTML(text);
}

// A text of several lines (an address, the terms): each line escaped, line breaks between them.
std::string escapedLines(std::string_view text)
{
    std::string out;
    std::size_t at = 0;
    // The test is <= so that empty text and a final line break still give a last, empty line; at
    // then becomes size + 1 and ends the loop.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        // Text with Windows line endings leaves a carriage return before each line feed.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // A break is written only once there is output, so blank lines at the start disappear
        // while those between lines of text remain: "A\n\nB" gives two breaks.
        if (!out.empty())
            out += "<br />\n";
        out += escaped(line);
        at = end + 1;
    }
    return out;
}

std::string lengthText(double feet)
{
    return escaped(DULOCalculatorMaster::convertFeetToText(feet));
}

// Appends standard Base64: three bytes become 24 bits, read as four 6-bit indexes into the
// alphabet. Bytes go through unsigned char because a negative char would spread its sign bits over
// the whole value.
void appendBase64(std::string &out, std::string_view bytes)
{
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::size_t at = 0;
    // Written as at + 2 < size because size - 2 would wrap around for input shorter than two
    // bytes.
    for (; at + 2 < bytes.size(); at += 3) {
        const unsigned value = (static_cast<unsigned char>(bytes[at]) << 16) |
                               (static_cast<unsigned char>(bytes[at + 1]) << 8) |
                               static_cast<unsigned char>(bytes[at + 2]);
        out += kAlphabet[(value >> 18) & 63];
        out += kAlphabet[(value >> 12) & 63];
        out += kAlphabet[(value >> 6) & 63];
        out += kAlphabet[value & 63];
    }
    // One or two bytes remain and are padded with = to four characters. The single byte "M" (77)
    // gives indexes 19 and 16, so "TQ=="; "Ma" gives "TWE=".
    if (at < bytes.size()) {
        unsigned value = static_cast<unsigned char>(bytes[at]) << 16;
        if (at + 1 < bytes.size())
            value |= static_cast<unsigned char>(bytes[at + 1]) << 8;
        out += kAlphabet[(value >> 18) & 63];
        out += kAlphabet[(value >> 12) & 63];
        out += at + 1 < bytes.size() ? kAlphabet[(value >> 6) & 63] : '=';
        out += '=';
    }
}

// A label and a value, both already HTML; rows whose value is empty are left out.
void appendFact(std::string &out, std::string_view label, const std::string &value)
{
    if (value.empty())
        return;
    out += "<tr><td>";
    out += label;
    out += "</td><td>";
    out += value;
    out += "</td></tr>\n";
}

// Writes nothing, not even the ruled line under the block, when there is neither a usable logo nor
// any company text. Logo bytes of a type other than PNG or SVG count as no logo.
void appendCompany(std::string &out, const DULOCompanyDetails &company)
{
    const bool hasLogo = !company.logo.empty() && (company.logoType == DULOImageType::PNG ||
                                                   company.logoType == DULOImageType::SVG);
    if (!hasLogo && company.name.empty() && company.address.empty() && company.phone.empty() &&
        company.email.empty() && company.licenceNumber.empty())
        return;
    out += "<div class=\"company\">\n";
    if (hasLogo) {
        // Embedded, so the proposal is one file and prints the same wherever it is copied.
        out += "<img alt=\"\" src=\"data:";
        // hasLogo has already limited the type to these two, so whatever is not PNG is SVG.
        out += company.logoType == DULOImageType::PNG ? "image/png" : "image/svg+xml";
        out += ";base64,";
        appendBase64(out, company.logo);
        out += "\" />\n";
    }
    out += "<p class=\"name\">";
    out += escaped(company.name);
    out += "</p>\n";
    if (!company.address.empty())
        out += "<p>" + escapedLines(company.address) + "</p>\n";
    // Collected separately so that a break goes only between entries that exist, and no empty
    // paragraph appears when all three are blank.
    std::string contact;
    if (!company.phone.empty())
        contact += "Phone: " + escaped(company.phone);
    if (!company.email.empty())
        contact +=
            (contact.empty() ? "" : "<br />\n") + std::string("E-mail: ") + escaped(company.email);
    if (!company.licenceNumber.empty())
        contact += (contact.empty() ? "" : "<br />\n") + std::string("Licence: ") +
                   escaped(company.licenceNumber);
    if (!contact.empty())
        out += "<p>" + contact + "</p>\n";
    out += "</div>\n";
}

// The sum carries no unit of its own; callers choose the unit from the measurement of the same
// concrete data.
double totalVolume(const DULOConcrete &concrete)
{
    return concrete.getFootingVolume() + concrete.getWallVolume() + concrete.getSlabVolume() +
           concrete.getPileVolume();
}

std::string volumeText(double volume, bool metric)
{
    return dulo::formatDecimal(volume) + (metric ? " cu m" : " cu yd");
}

// The scope table's head; its rows follow, one a worksheet.
void beginScopeTable(std::string &out)
{
    out += "<table class=\"scope\">\n"
           "<col style=\"width:31%\" /><col style=\"width:14%\" /><col style=\"width:12%\" />"
           "<col style=\"width:13%\" /><col style=\"width:16%\" /><col style=\"width:14%\" />\n"
           "<thead><tr><th class=\"name\">Wall</th><th class=\"number\">Length</th>"
           "<th class=\"number\">Height</th><th>Block</th><th class=\"number\">All concrete</th>"
           "<th class=\"number\">Openings</th></tr></thead>\n<tbody>\n";
}

void endScopeTable(std::string &out)
{
    out += "</tbody>\n</table>\n";
}

// A worksheet's row: its wall, all of its concrete (footing, wall, slab and piles) and the
// openings it counts.
void appendScopeRow(std::string &out, const DULOWorksheet &worksheet)
{
    const DULOWall &wall = worksheet.wallData;
    std::int64_t openings = 0;
    for (const auto &opening : worksheet.openingData.openingList) {
        if (opening)
            openings += opening->numberOfOpenings;
    }
    const DULOConcrete &concrete = worksheet.concreteData;
    out += "<tr><td class=\"name\">" + escaped(worksheet.name) + "</td><td class=\"number\">" +
           lengthText(wall.wallLength) + "</td><td class=\"number\">" +
           lengthText(wall.getTotalWallHeight()) + "</td><td>" + dulo::formatCount(wall.blockSize) +
           "\" block</td><td class=\"number\">" +
           volumeText(totalVolume(concrete), concrete.measurement == DULOMeasurement::Metric) +
           "</td><td class=\"number\">" + dulo::formatCount(openings) + "</td></tr>\n";
}

// The walls as drawn, with their lengths, under the scope table: what the customer checks
// against the plan. Only for a project that has a footprint; the corner marks are the
// estimator's and stay on the report.
void appendFootprint(std::string &out, const DULOWorkbook &workbook,
                     const DULOFootprintPlanImage *planImage)
{
    if (workbook.footprint.empty())
        return;
    DULOFootprintDrawingLayout layout;
    layout.widthCm = 12.0;
    layout.heightCm = 8.0;
    layout.vertexKinds = false;
    layout.planImage = planImage;
    out += "<div class=\"footprint\" style=\"margin-top:0.3cm; page-break-inside:avoid;\">\n";
    out += DULOFootprintDrawing::getSVGWithWorkbook(workbook, layout);
    out += "\n</div>\n";
}

// What the whole job takes: the blocks to order, the concrete of both systems in use and the
// rebar of the job summary's rebar lines.
void appendScopeTotals(std::string &out, const DULOWorkbook &workbook)
{
    // Yards and meters are summed apart because worksheets of one workbook may use different
    // systems and the two cannot be added.
    double yards = 0.0;
    double meters = 0.0;
    bool anyMetric = false;
    std::vector<const DULORebar *> rebars;
    for (const auto &worksheet : workbook.worksheets) {
        if (!worksheet)
            continue;
        const DULOConcrete &concrete = worksheet->concreteData;
        if (concrete.measurement == DULOMeasurement::Metric) {
            meters += totalVolume(concrete);
            anyMetric = true;
        } else {
            yards += totalVolume(concrete);
        }
        // These pointers refer into worksheets owned by the workbook and are used only within this
        // call.
        rebars.push_back(&worksheet->rebarData);
    }
    double rebar = 0.0;
    for (const auto &line : DULOWorkbook::getRebarSummaryItemsForRebars(rebars, true))
        rebar += line->quantity;

    std::string concrete = volumeText(yards, false);
    // Yards are dropped only when some worksheet is metric and the yards come to nothing. A job
    // without metric worksheets prints yards even at zero, so the line is never empty.
    if (anyMetric)
        concrete =
            yards > 0.0 ? concrete + " and " + volumeText(meters, true) : volumeText(meters, true);
    out += "<p>In all:</p>\n<table class=\"facts\">\n";
    appendFact(out, "Blocks:", dulo::formatCount(workbook.getWallSummary().getBlockQuantity()));
    appendFact(out, "Concrete:", concrete);
    appendFact(out, "Rebar:", dulo::formatDecimal(rebar) + " linear feet");
    out += "</table>\n";
}

// The price as the customer pays it, the amounts grouped by thousands; the subtotal and the
// tax only when there is a tax. A price that cannot be worked out is said instead (the proposal
// is refused before it comes to that).
void appendPrice(std::string &out, const DULOQuote &quote)
{
    out += "<h2>Price</h2>\n";
    if (const std::optional<std::string> problem =
            DULOQuoteCalculator::getPriceProblemWithQuote(quote)) {
        out += "<p>" + escaped(*problem) + "</p>\n";
        return;
    }
    out += "<table class=\"price\">\n";
    if (quote.tax != 0.0) {
        out += "<tr><td>Subtotal</td><td class=\"amount\">" +
               dulo::formatGroupedMoney(quote.subtotal) + "</td></tr>\n";
        out += "<tr><td>Sales tax (" + dulo::formatPercent(quote.salesTaxPercent) +
               (quote.taxMaterialsOnly ? " on materials" : "") + ")</td><td class=\"amount\">" +
               dulo::formatGroupedMoney(quote.tax) + "</td></tr>\n";
    }
    out += "<tr class=\"total\"><td>Total</td><td class=\"amount\">" +
           dulo::formatGroupedMoney(quote.price) + "</td></tr>\n";
    out += "</table>\n";
}

// What the price takes in and leaves out: the project's own texts, or the company's where the
// project has none; nothing when neither has one.
void appendInclusions(std::string &out, const DULOWorkbook &workbook,
                      const DULOCompanyDetails &company)
{
    const auto section = [&out](std::string_view heading, const std::string &own,
                                const std::string &theCompanys) {
        const std::string &text = own.empty() ? theCompanys : own;
        if (text.empty())
            return;
        out += "<h2>";
        out += heading;
        out += "</h2>\n<p>" + escapedLines(text) + "</p>\n";
    };
    section("Inclusions", workbook.inclusions, company.inclusions);
    section("Exclusions", workbook.exclusions, company.exclusions);
}

void appendTerms(std::string &out, DULOProposal::Date date, const DULOCompanyDetails &company)
{
    const std::int32_t days =
        std::clamp(company.validityDays, std::int32_t{0}, DULOProposal::kMaximumValidityDays);
    out += "<h2>Terms</h2>\n";
    if (!company.paymentTerms.empty())
        out += "<p>" + escapedLines(company.paymentTerms) + "</p>\n";
    out += "<p>This offer is valid until " +
           DULOProposal::getDateText(DULOProposal::getExpiryDateWithDate(date, days)) + " (" +
           dulo::formatCount(days) + (days == 1 ? " day" : " days") +
           " from the proposal date).</p>\n";
}

void appendSignatures(std::string &out, const DULOWorkbook &workbook,
                      const DULOCompanyDetails &company)
{
    out += "<div class=\"acceptance\">\n<h2>Acceptance</h2>\n"
           "<p>The work described above will be done for the total price on the terms above. "
           "Signed by both parties, this proposal is the agreement between them.</p>\n"
           "<table class=\"signatures\">\n";
    const auto signature = [&out](std::string_view who, const std::string &name) {
        out += "<tr><td style=\"width:65%\"><div class=\"sign\"></div>";
        out += who;
        if (!name.empty())
            out += ": " + name;
        out += "</td><td><div class=\"sign\"></div>Date</td></tr>\n";
    };
    signature("Contractor", escaped(company.name));
    signature("Customer", escaped(workbook.clientName));
    out += "</table>\n</div>\n";
}

// Who the proposal is for and where, and the project it prices: the proposal's own date first,
// the project's date with the project.
void appendProjectFacts(std::string &out, const DULOWorkbook &workbook, DULOProposal::Date date)
{
    out += "<table class=\"facts\">\n";
    appendFact(out, "Date:", DULOProposal::getDateText(date));
    appendFact(out, "Prepared for:", escaped(workbook.clientName));
    appendFact(out, "Job site:", escapedLines(workbook.jobSiteAddress));
    appendFact(out, "Project:", escaped(workbook.projectName));
    appendFact(out, "Version:", escaped(workbook.projectVersion));
    appendFact(out, "Project date:", DULOPrintData::getDateText(workbook.projectDate));
    out += "</table>\n";
}

// Hands the text over once it is this large, so that the proposal of a large project is never
// held whole.
constexpr std::size_t kPieceBytes = 64 * 1024;

} // namespace

void DULOProposal::writeHTMLChunksWithWorkbook(const DULOWorkbook &workbook,
                                               const DULOCompanyDetails &company, Date date,
                                               std::size_t scopeRowsPerChunk, const ChunkSink &sink,
                                               const DULOFootprintPlanImage *footprintPlan)
{
    const std::size_t perChunk = std::max<std::size_t>(scopeRowsPerChunk, 1);
    std::size_t chunk = 0;
    std::string out(kHeader);
    const auto handOver = [&] {
        sink(chunk, out);
        out.clear();
    };
    appendCompany(out, company);
    out += "<h1>Proposal</h1>\n";
    appendProjectFacts(out, workbook, date);
    out += "<h2>Scope of Work</h2>\n"
           "<p>Insulated concrete form walls, filled with concrete and reinforced with rebar, "
           "as follows:</p>\n";
    beginScopeTable(out);
    std::size_t rows = 0;
    for (const auto &worksheet : workbook.worksheets) {
        if (!worksheet)
            continue;
        if (rows > 0 && rows % perChunk == 0) {
            endScopeTable(out);
            out += kFooter;
            handOver();
            ++chunk;
            out += kHeader;
            out += "<h2>Scope of Work (continued)</h2>\n";
            beginScopeTable(out);
        }
        appendScopeRow(out, *worksheet);
        ++rows;
        if (out.size() >= kPieceBytes)
            handOver();
    }
    endScopeTable(out);
    appendFootprint(out, workbook, footprintPlan);
    appendScopeTotals(out, workbook);
    appendInclusions(out, workbook, company);
    appendPrice(out, DULOQuoteCalculator::getQuoteWithWorkbook(workbook));
    appendTerms(out, date, company);
    appendSignatures(out, workbook, company);
    out += kFooter;
    handOver();
}

void DULOProposal::writeHTMLWithWorkbook(const DULOWorkbook &workbook,
                                         const DULOCompanyDetails &company, Date date,
                                         const Sink &sink)
{
    writeHTMLChunksWithWorkbook(workbook, company, date, workbook.worksheets.size(),
                                [&sink](std::size_t, std::string_view html) { sink(html); });
}

std::string DULOProposal::getHTMLWithWorkbook(const DULOWorkbook &workbook,
                                              const DULOCompanyDetails &company, Date date)
{
    std::string out;
    writeHTMLWithWorkbook(workbook, company, date,
                          [&out](std::string_view html) { out.append(html); });
    return out;
}

std::optional<std::string> DULOProposal::getRefusalWithWorkbook(const DULOWorkbook &workbook)
{
    return DULOQuoteCalculator::getPriceProblemWithQuote(
        DULOQuoteCalculator::getQuoteWithWorkbook(workbook));
}

DULOProposal::Date DULOProposal::getExpiryDateWithDate(Date date, std::int32_t validityDays)
{
    const std::int32_t days = std::clamp(validityDays, std::int32_t{0}, kMaximumValidityDays);
    return Date{std::chrono::sys_days{date} + std::chrono::days{days}};
}

DULOProposal::Date DULOProposal::getTodayDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    std::int64_t offset = 0;
    if (!DULOFileSystem::getLocalTime(now, local, offset))
        return Date{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    return Date{std::chrono::year{local.tm_year + 1900},
                std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

std::string DULOProposal::getDateText(Date date)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    return text;
}
