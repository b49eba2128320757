#pragma once

#include "report/DULOCompanyDetails.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

class DULOWorkbook;

// Builds the proposal a contractor sends the customer to sign: one HTML document of US Letter
// page blocks with the company's details and logo, the customer and the project, the scope of
// work from the worksheets, the price (subtotal, sales tax and total, never a unit cost or the
// markup), the terms with the day the offer ends, and the two signature lines. The price and
// the signatures are always on the last page.
//
// Plain data in, HTML out, like the report: every text from the project or the company details
// is escaped, and the document is plain ASCII. The caller brings the job summary's generated
// lines up to date first (DULOWorkbook::generateCustomItems), since the price comes from them.
class DULOProposal
{
public:
    static std::string getHTMLWithWorkbook(const DULOWorkbook &workbook,
                                           const DULOCompanyDetails &company);

    // The day the offer ends: the project date plus the validity days, counted in local days
    // (a change to or from summer time does not move it). Days below 0 count as 0 and more
    // than kMaximumValidityDays as that many.
    static std::chrono::system_clock::time_point
    getExpiryDateWithWorkbook(const DULOWorkbook &workbook, std::int32_t validityDays);
    static constexpr std::int32_t kMaximumValidityDays = 36500;

    // How the worksheets are laid out: a project of up to kWorksheetsOnOnePage worksheets is one
    // page; a larger one lists kScopeRowsOnFirstPage worksheets on the first page and
    // kScopeRowsPerPage on each page after it, and its totals, price, terms and signatures
    // follow on a page of their own.
    static constexpr std::size_t kWorksheetsOnOnePage = 6;
    static constexpr std::size_t kScopeRowsOnFirstPage = 22;
    static constexpr std::size_t kScopeRowsPerPage = 40;
    static std::size_t getPageCountWithWorksheetCount(std::size_t worksheets);
};
