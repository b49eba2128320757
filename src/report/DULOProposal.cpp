/*
 * Builds a customer proposal as a single HTML document from a workbook and the contractor's
 * company details. getHTMLWithWorkbook first turns the worksheets into finished table rows and
 * gets the quote, then lets the append helpers add their sections to one growing string in reading
 * order. A short job fits on one page; a longer one spreads its rows over further pages and puts
 * totals, price, terms and signatures on a last page of their own. The helpers expect text that is
 * already HTML wherever they insert it unescaped, so escaping happens where project or company
 * text is first picked up. getPageCountWithWorksheetCount repeats the same paging rule as
 * arithmetic, so the two must change together.
 */
#include "report/DULOProposal.h"

#include "model/DULOCalculatorMaster.h"
#include "model/DULOMeasurement.h"
#include "model/DULONumberFormat.h"
#include "model/DULONumbers.h"
#include "model/DULOQuoteCalculator.h"
#include "model/DULOWorkbook.h"
#include "report/DULOPrintData.h"

#include <algorithm>
#include <ctime>
#include <string_view>
#include <vector>

namespace {

// Each page block has a fixed height and hides what overflows, so content that grows too tall is
// cut off rather than moved to the next page. Scope cells therefore never wrap: a long wall name
// ends in an ellipsis and a row stays one line high, which keeps the rows per page predictable.
// The page break belongs to a page that follows another, so no blank sheet comes first.
constexpr std::string_view kHeader =
    "<!DOCTYPE html>\n"
    "<html>\n"
    "<head>\n"
    "<title>Proposal</title>\n"
    "<style type=\"text/css\">\n"
    "html { font-family:Arial; font-size:10pt; }\n"
    "body { margin:0; }\n"
    "div.page { width:21.6cm; height:27.9cm; overflow:hidden; }\n"
    "div.page + div.page { page-break-before:always; }\n"
    "div.content { padding:1.5cm 1.8cm 1.3cm 1.8cm; }\n"
    "div.company { overflow:hidden; border-bottom:1px solid #777; padding-bottom:0.3cm; }\n"
    "div.company img { float:right; max-width:4cm; max-height:3cm; }\n"
    "div.company p { margin:0; }\n"
    "div.company p.name { font-size:16pt; font-weight:bold; margin-bottom:4px; }\n"
    "h1 { font-size:20pt; margin:0.5cm 0 0.3cm 0; }\n"
    "h2 { font-size:13pt; margin:0.6cm 0 0.2cm 0; }\n"
    "p { margin:0.2cm 0; }\n"
    "table { border-collapse:collapse; }\n"
    "table.facts td { padding:1px 16px 1px 0; vertical-align:top; }\n"
    "table.scope { width:100%; table-layout:fixed; }\n"
    "table.scope th, table.scope td { padding:3px 8px 3px 0; text-align:left; white-space:nowrap;"
    " overflow:hidden; text-overflow:ellipsis; }\n"
    "table.scope th { border-bottom:1px solid #777; }\n"
    "table.scope .number { text-align:right; }\n"
    "table.price td { padding:3px 32px 3px 0; }\n"
    "table.price td.amount { text-align:right; padding-right:0; }\n"
    "table.price tr.total td { font-weight:bold; border-top:1px solid #000; }\n"
    "table.signatures { width:100%; margin-top:0.4cm; }\n"
    "table.signatures td { padding:0 0.8cm 0.5cm 0; vertical-align:top; }\n"
    "div.sign { height:1.3cm; border-bottom:1px solid #000; margin-bottom:3px; }\n"
    "</style>\n"
    "</head>\n"
    "<body>\n";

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

// Opens two nested blocks that endPage closes; every call needs its endPage before the next page
// begins.
void beginPage(std::string &out)
{
    out += "<div class=\"page\">\n<div class=\"content\">\n";
}

void endPage(std::string &out)
{
    out += "</div>\n</div>\n";
}

// One wall's table cells, held as finished HTML. appendScopeTable inserts them as they are, so the
// name must be escaped before it is stored here.
struct ScopeRow
{
    std::string name;
    std::string length;
    std::string height;
    std::string block;
    std::string concrete;
    std::string openings;
};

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

// Gives one row per worksheet in workbook order. Null entries are skipped, so paging must go by
// the number of rows and not by the size of the worksheet list.
std::vector<ScopeRow> scopeRows(const DULOWorkbook &workbook)
{
    std::vector<ScopeRow> rows;
    rows.reserve(workbook.worksheets.size());
    for (const auto &worksheet : workbook.worksheets) {
        if (!worksheet)
            continue;
        const DULOWall &wall = worksheet->wallData;
        // An entry can stand for several identical openings, so quantities are added up, not
        // entries: entries of 2 and 3 print as 5.
        std::int64_t openings = 0;
        for (const auto &opening : worksheet->openingData.openingList) {
            if (opening)
                openings += opening->numberOfOpenings;
        }
        const DULOConcrete &concrete = worksheet->concreteData;
        rows.push_back(
            {escaped(worksheet->name), lengthText(wall.wallLength),
             lengthText(wall.getTotalWallHeight()), dulo::formatCount(wall.blockSize) + "\" block",
             volumeText(totalVolume(concrete), concrete.measurement == DULOMeasurement::Metric),
             dulo::formatCount(openings)});
    }
    return rows;
}

// Writes rows from up to but not including to, with the headings repeated on each call so that a
// continued page reads by itself. The column widths add up to 100%, which the fixed table layout
// relies on.
void appendScopeTable(std::string &out, const std::vector<ScopeRow> &rows, std::size_t from,
                      std::size_t to)
{
    out += "<table class=\"scope\">\n"
           "<col style=\"width:31%\" /><col style=\"width:14%\" /><col style=\"width:12%\" />"
           "<col style=\"width:13%\" /><col style=\"width:16%\" /><col style=\"width:14%\" />\n"
           "<tr><th>Wall</th><th class=\"number\">Length</th><th class=\"number\">Height</th>"
           "<th>Block</th><th class=\"number\">Concrete</th><th class=\"number\">Openings</th>"
           "</tr>\n";
    for (std::size_t i = from; i < to; ++i) {
        const ScopeRow &row = rows[i];
        out += "<tr><td>" + row.name + "</td><td class=\"number\">" + row.length +
               "</td><td class=\"number\">" + row.height + "</td><td>" + row.block +
               "</td><td class=\"number\">" + row.concrete + "</td><td class=\"number\">" +
               row.openings + "</td></tr>\n";
    }
    out += "</table>\n";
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

// Prints the quote's figures as given and calculates nothing. The materials-only flag changes just
// the label here.
void appendPrice(std::string &out, const DULOQuote &quote)
{
    out += "<h2>Price</h2>\n<table class=\"price\">\n";
    out += "<tr><td>Subtotal</td><td class=\"amount\">" + dulo::formatMoney(quote.subtotal) +
           "</td></tr>\n";
    out += "<tr><td>Sales tax (" + dulo::formatPercent(quote.salesTaxPercent) +
           (quote.taxMaterialsOnly ? " on materials" : "") + ")</td><td class=\"amount\">" +
           dulo::formatMoney(quote.tax) + "</td></tr>\n";
    out += "<tr class=\"total\"><td>Total</td><td class=\"amount\">" +
           dulo::formatMoney(quote.price) + "</td></tr>\n";
    out += "</table>\n";
}

void appendTerms(std::string &out, const DULOWorkbook &workbook, const DULOCompanyDetails &company)
{
    // Limited here as well as in getExpiryDateWithWorkbook, so that the number of days printed
    // agrees with the date beside it. A negative setting prints as 0 days and expires on the
    // proposal date.
    const std::int32_t days =
        std::clamp(company.validityDays, std::int32_t{0}, DULOProposal::kMaximumValidityDays);
    out += "<h2>Terms</h2>\n";
    if (!company.paymentTerms.empty())
        out += "<p>" + escapedLines(company.paymentTerms) + "</p>\n";
    out += "<p>This offer is valid until " +
           DULOPrintData::getDateText(DULOProposal::getExpiryDateWithWorkbook(workbook, days)) +
           " (" + dulo::formatCount(days) + (days == 1 ? " day" : " days") +
           " from the proposal date).</p>\n";
}

void appendSignatures(std::string &out, const DULOWorkbook &workbook,
                      const DULOCompanyDetails &company)
{
    out += "<h2>Acceptance</h2>\n"
           "<p>The work described above will be done for the total price on the terms above. "
           "Signed by both parties, this proposal is the agreement between them.</p>\n"
           "<table class=\"signatures\">\n";
    // who is plain markup text and name must already be escaped. Without a name the role stands
    // alone, with no colon.
    const auto signature = [&out](std::string_view who, const std::string &name) {
        out += "<tr><td style=\"width:65%\"><div class=\"sign\"></div>";
        out += who;
        if (!name.empty())
            out += ": " + name;
        out += "</td><td><div class=\"sign\"></div>Date</td></tr>\n";
    };
    signature("Contractor", escaped(company.name));
    signature("Customer", escaped(workbook.clientName));
    out += "</table>\n";
}

void appendProjectFacts(std::string &out, const DULOWorkbook &workbook)
{
    out += "<table class=\"facts\">\n";
    appendFact(out, "Prepared for:", escaped(workbook.clientName));
    appendFact(out, "Project:", escaped(workbook.projectName));
    appendFact(out, "Version:", escaped(workbook.projectVersion));
    appendFact(out, "Date:", DULOPrintData::getDateText(workbook.projectDate));
    out += "</table>\n";
}

} // namespace

// worksheets should be the number that give a row, so null entries do not count. More than
// kWorksheetsOnOnePage always means a first page, any continued scope pages and a closing page.
std::size_t DULOProposal::getPageCountWithWorksheetCount(std::size_t worksheets)
{
    if (worksheets <= kWorksheetsOnOnePage)
        return 1;
    // Rounds up to whole pages: one row beyond the first page gives (1 + kScopeRowsPerPage - 1) /
    // kScopeRowsPerPage = 1, so 3 pages in all. The comparison comes first because the unsigned
    // subtraction would wrap when the rows fit on the first page.
    const std::size_t later =
        worksheets > kScopeRowsOnFirstPage
            ? (worksheets - kScopeRowsOnFirstPage + kScopeRowsPerPage - 1) / kScopeRowsPerPage
            : 0;
    return 1 + later + 1;
}

std::chrono::system_clock::time_point
DULOProposal::getExpiryDateWithWorkbook(const DULOWorkbook &workbook, std::int32_t validityDays)
{
    using Clock = std::chrono::system_clock;
    const std::int64_t days = std::clamp(validityDays, std::int32_t{0}, kMaximumValidityDays);
    const std::time_t seconds = Clock::to_time_t(workbook.projectDate);
    std::time_t expiry = static_cast<std::time_t>(-1);
    std::tm local{};
    if (localtime_r(&seconds, &local) != nullptr) {
        // mktime carries excess days into the following months: January 25 plus 30 days is January
        // 55, which becomes February 24.
        local.tm_mday += static_cast<int>(days);
        // A negative flag makes mktime work out daylight saving for the new date. Keeping the old
        // flag could shift the time by an hour, and near midnight the date by a day.
        local.tm_isdst = -1;
        expiry = std::mktime(&local);
    }
    // Reached when the local calendar conversion fails; days are then counted as 86400 seconds
    // each, ignoring clock changes.
    if (expiry == static_cast<std::time_t>(-1))
        expiry = seconds + static_cast<std::time_t>(days * 86400);
    // A date the clock cannot hold (a project dated near its end) stays at the clock's end.
    const std::int64_t latest = std::chrono::duration_cast<std::chrono::seconds>(
                                    Clock::time_point::max().time_since_epoch())
                                    .count();
    // Checked before from_time_t because the clock may count in finer units than seconds, and
    // converting a later time would overflow.
    if (expiry >= latest)
        return std::chrono::floor<std::chrono::seconds>(Clock::time_point::max());
    return Clock::from_time_t(expiry);
}

std::string DULOProposal::getHTMLWithWorkbook(const DULOWorkbook &workbook,
                                              const DULOCompanyDetails &company)
{
    const std::vector<ScopeRow> rows = scopeRows(workbook);
    const DULOQuote quote = DULOQuoteCalculator::getQuoteWithWorkbook(workbook);
    // This one decision sets both how many rows the first page takes and whether the closing
    // sections get a new page.
    const bool onePage = rows.size() <= kWorksheetsOnOnePage;

    std::string out(kHeader);
    beginPage(out);
    appendCompany(out, company);
    out += "<h1>Proposal</h1>\n";
    appendProjectFacts(out, workbook);
    out += "<h2>Scope of Work</h2>\n"
           "<p>Insulated concrete form walls, filled with concrete and reinforced with rebar, "
           "as follows:</p>\n";
    // A job too long for one page can still have all its rows fit here. The loop below then does
    // not run and the closing page follows directly.
    std::size_t shown = onePage ? rows.size() : std::min(rows.size(), kScopeRowsOnFirstPage);
    appendScopeTable(out, rows, 0, shown);
    // The current page is closed before each new one opens, leaving exactly one page open after
    // the loop. kScopeRowsPerPage must be above zero for shown to advance.
    while (shown < rows.size()) {
        endPage(out);
        beginPage(out);
        out += "<h2>Scope of Work (continued)</h2>\n";
        const std::size_t next = std::min(rows.size(), shown + kScopeRowsPerPage);
        appendScopeTable(out, rows, shown, next);
        shown = next;
    }
    if (!onePage) {
        // The price and the signatures on a page of their own, headed like the first.
        endPage(out);
        beginPage(out);
        // The style sheet's name rule applies only inside the company block, so the bold tag is
        // needed here.
        out += "<p class=\"name\"><b>" + escaped(company.name) + "</b></p>\n";
        out += "<h1>Proposal</h1>\n";
        appendProjectFacts(out, workbook);
    }
    // From here on both layouts are the same: the sections go onto whichever page is open, and the
    // endPage below closes it.
    appendScopeTotals(out, workbook);
    appendPrice(out, quote);
    appendTerms(out, workbook, company);
    appendSignatures(out, workbook, company);
    endPage(out);
    out += "</body></html>";
    return out;
}
