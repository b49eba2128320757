#pragma once

#include "model/DULOPricing.h"
#include "pricesheet/PriceSheet.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Matching a distributor's sheet against the catalogue: which row names which part at which
// block size, at what price, and what the price list looks like once the sheet's prices are in.
// The standard library alone (no liborcus), for the desktop's import dialog and the command line.
namespace dulo::pricesheet {

// Where the sheet keeps its prices: the row of headings (-1 when the sheet has none and its rows
// start at the top) and the columns of the part name, the block size and the price (-1 for
// none). The size column is optional: a name such as 8" 90° Corner Block carries its size.
struct ColumnChoice
{
    std::int64_t headerRow = -1;
    std::int32_t nameColumn = -1;
    std::int32_t sizeColumn = -1;
    std::int32_t priceColumn = -1;

    // A name and a price column are chosen.
    bool isComplete() const { return nameColumn >= 0 && priceColumn >= 0; }
};

// The columns found from the headings among the sheet's first rows ("Part", "Part name",
// "Item", "Description" / "Size", "Block size" / "Price", "Unit price", "Cost"...; case and
// blanks ignored): the first row that heads a name and a price column. None when no row does.
std::optional<ColumnChoice> findColumns(const SheetTable &sheet);

// The sheet an import takes when none is chosen: the first one that is not hidden and whose
// headings are found, otherwise the first one that is not hidden. -1 when every sheet is hidden
// or there is none.
std::int64_t chooseSheet(const SheetFile &file);

// `--price-columns name=A,size=B,price=C` (size may be left out; header=N names the row of
// headings, counted from 1, the rows below it being read). None after `error` says what is wrong
// with the text.
std::optional<ColumnChoice> parseColumnChoice(std::string_view text, std::string &error);

// A part of the catalogue and its block size (12 for the accessories, which are priced whatever
// the size, as the price list keeps them).
struct PartAtSize
{
    std::int32_t type = 17;
    std::int32_t size = 12;

    bool operator==(const PartAtSize &) const = default;
};

// Why a row was not taken.
enum class RowProblem : std::uint8_t {
    None,
    // The name is no part of the catalogue (nor its basic string).
    UnknownPart,
    // A block without a size: neither its name nor the size column gives one.
    NoSize,
    // The size is no block size (4, 6, 8, 10, 12, or Four... Twelve).
    UnknownSize,
    // The part is not made in that size (an angle block of 10").
    SizeNotMade,
    // The name says one size and the size column another.
    SizesDisagree,
    // The price cell holds a text that is no price with the decimal sign chosen, a boolean or
    // an error.
    PriceNotANumber,
    // Below zero.
    NegativePrice,
    // A formula the file keeps no value of: prices are never worked out from formulas.
    FormulaWithoutValue,
    // A day, not a price.
    PriceIsDate,
    // Nothing in the price cell.
    EmptyPrice,
};

// The reason in words, for the preview and the command line: "unknown part", "the part is not
// made in that size"...
std::string_view getProblemText(RowProblem problem);

enum class RowStatus : std::uint8_t { Matched, Unmatched, Duplicate };

// One row of the sheet as the preview lists it.
struct PreviewRow
{
    // The row as the sheet numbers it, from 1.
    std::int64_t sheetRow = 0;
    // The three cells as shown (getCellText).
    std::string nameText;
    std::string sizeText;
    std::string priceText;

    RowStatus status = RowStatus::Unmatched;
    // For an unmatched row.
    RowProblem problem = RowProblem::None;
    // For a matched row or a duplicate: the part, the sheet's price, and the list's price before
    // the import (none when the list has no entry for the part, which the import adds).
    PartAtSize part;
    double newPrice = 0.0;
    std::optional<double> oldPrice;
    // For a duplicate: whether this is the last row for its part, whose price is taken.
    bool taken = false;

    // Whether the import changes the list for this row: a matched row, or the last of
    // duplicates, whose price differs from the list's or whose part the list lacks.
    bool changesPrice() const;
};

// Every row below the headings that names anything in the chosen columns, in sheet order. Rows
// whose three cells are all empty are left out.
struct PricePreview
{
    std::vector<PreviewRow> rows;

    std::int64_t matchedCount() const;   // Matched rows and taken duplicates: parts priced
    std::int64_t unmatchedCount() const; // Unmatched rows
    std::int64_t duplicateCount() const; // every row of a part named more than once
    std::int64_t changedCount() const;   // rows whose price the import changes

    // The unmatched rows as text, one a line: "Row 12: 9\" Corner Block, 10.50: unknown part".
    std::string getUnmatchedText() const;
};

// Reads a text price with the decimal sign given ('.' or ','): "$1,234.50" with '.',
// "1.234,50 €" with ','. Blanks (no-break spaces too), a currency sign or code before or after,
// and thousands separated by the other sign (or by blanks or apostrophes) in groups of three are
// allowed; anything else is no price ("1,50" with '.', "12 each", "TBD"). A minus or brackets
// give a negative price, which the preview refuses.
std::optional<double> readPriceText(std::string_view text, char decimalSign);

// The part a name and a size name ("8\" 90° Corner Block" alone; "90° Corner Block" or "corner"
// with "Eight", "8", 8 or 8"), case and blanks ignored; `problem` says why there is none.
std::optional<PartAtSize> matchPart(const SheetCell &name, const SheetCell &size,
                                    RowProblem &problem);

// The preview of importing the sheet with the columns chosen into `current`, reading text prices
// with the decimal sign given. A row is matched when its part and price are read; two rows of
// one part are both duplicates and the last is taken.
PricePreview makePreview(const SheetTable &sheet, const ColumnChoice &columns,
                         const DULOPricing &current, char decimalSign);

// The price list after the import: a copy of `current` (with entries of its own, so that whoever
// holds the old list, such as an undo step, keeps the old prices) whose entries for the parts
// priced take the sheet's prices (the first entry of a part, which lookups find), with an entry
// added at the end for each part priced that the list lacks. The other entries keep theirs.
DULOPricing applyPreview(const DULOPricing &current, const PricePreview &preview);

} // namespace dulo::pricesheet
