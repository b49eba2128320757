#pragma once

#include "report/DULOCompanyDetails.h"
#include "report/DULOFootprintDrawing.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class DULOWorkbook;

// Builds the proposal a contractor sends the customer to sign: one HTML document that flows
// from sheet to sheet, with the company's details and logo, the customer, the job site and the
// project, the scope of work from the worksheets with what the price takes in and leaves out,
// the price (subtotal, sales tax and total, never a unit cost or the markup), the terms with the
// day the offer ends, and the acceptance with the two signature lines, which are never parted.
// The document asks dulo-pdf in its head for margins on every sheet and for its sheets to be
// numbered ("Page 1 of 2"), since the web engine lays a flowing document out without either.
//
// Plain data in, HTML out, like the report: every text from the project or the company details
// is escaped, and the document is plain ASCII. The caller brings the job summary's generated
// lines up to date first (DULOWorkbook::generateCustomItems), since the price comes from them,
// and refuses a workbook whose price cannot be worked out (getRefusalWithWorkbook).
class DULOProposal
{
public:
    // A day of the calendar, as the proposal is dated: no time and no zone.
    using Date = std::chrono::year_month_day;
    // Where the proposal's text goes, piece by piece in document order.
    using Sink = std::function<void(std::string_view html)>;
    // The same for a proposal cut into documents: each piece with the number of the document
    // it belongs to, counted from 0; a new number starts the next document.
    using ChunkSink = std::function<void(std::size_t chunk, std::string_view html)>;

    // The proposal dated `date`, whole.
    static std::string getHTMLWithWorkbook(const DULOWorkbook &workbook,
                                           const DULOCompanyDetails &company, Date date);
    static void writeHTMLWithWorkbook(const DULOWorkbook &workbook,
                                      const DULOCompanyDetails &company, Date date,
                                      const Sink &sink);

    // The worksheets of a chunk when a proposal is laid out in chunks, as the report is: some
    // fifty sheets of scope rows, which the web engine lays out in a few hundred MB.
    static constexpr std::size_t kScopeRowsPerChunk = 2000;

    // The proposal as documents of at most scopeRowsPerChunk worksheets each (at least one),
    // so that the web engine lays out the proposal of tens of thousands of worksheets a chunk
    // at a time: each chunk has the proposal's head and end, the chunks after the first go on
    // with the scope of work, and the last ends with the price, the terms and the signatures.
    // The sheets of the chunks in order are the proposal's sheets; a chunk starts a new sheet.
    // footprintPlan, when given, lies under the walls of the footprint drawing.
    static void writeHTMLChunksWithWorkbook(const DULOWorkbook &workbook,
                                            const DULOCompanyDetails &company, Date date,
                                            std::size_t scopeRowsPerChunk, const ChunkSink &sink,
                                            const DULOFootprintPlanImage *footprintPlan = nullptr);

    // Why no proposal can be made of the workbook, or nothing: a price that cannot be worked
    // out ("The price cannot be worked out: the markup is too large.").
    static std::optional<std::string> getRefusalWithWorkbook(const DULOWorkbook &workbook);

    // The day the offer ends: the proposal's date plus the validity days. Days below 0 count as
    // 0 and more than kMaximumValidityDays as that many.
    static Date getExpiryDateWithDate(Date date, std::int32_t validityDays);
    static constexpr std::int32_t kMaximumValidityDays = 36500;

    // Today in local time, the proposal's date unless one is given.
    static Date getTodayDate();
    // A day as the proposal prints it: MM/dd/yyyy.
    static std::string getDateText(Date date);
};
