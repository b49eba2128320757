#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

class DULOPricing;
class DULOWorkbook;

namespace dulo::exports {

// The figures of a project as an Excel workbook (.xlsx): a "Workbook Summary" and a
// "Job Summary" sheet with the rows of the CSV export under headings in words ("Part",
// "Tied to workbook"), the workbook summary's totals under its rows as the page has them, a
// "Quote" sheet, then one sheet per worksheet with its wall, parts, openings, concrete, rebar,
// tilt and man hours figures, one a row under the headings Section, Item, Figure and Value,
// named as in the JSON export. Numbers are number cells holding exactly the JSON export's value
// (the shortest text that reads back as the same double, whatever the locale), with number
// formats (dollars as currency, percentages as fractions in a percent format, other decimals
// with two places, counts whole); true and false are boolean cells, and every text is a string
// cell that shows as typed, so that no cell is ever a formula: a job summary line named
// "=HYPERLINK(...)" stays text, and one named "_x0041_" is not read as "A". The heading row of
// every sheet stays in view, and each column is as wide as its widest cell. The file's
// properties give the project's name as the title and Dulo Estimator as the program.
//
// As the job summary page, it reads the job summary's lines as they are: the caller brings the
// generated lines up to date first.
class SpreadsheetExport
{
public:
    // Writes the workbook to a file; the empty text on success, otherwise what went wrong.
    static std::string writeFile(const DULOWorkbook &workbook, const std::string &path);
    // Writes a price list to a file, one entry a row in list order under the headings Part
    // name, Basic string, Size and Price: the catalogue's name and basic string of the part, the
    // block size as a whole number (empty for the accessories, priced whatever the size) and
    // the price as a number cell in a currency format, exactly the list's. Importing the file as
    // a price sheet gives the same prices. The empty text on success, otherwise what went wrong.
    static std::string writePriceList(const DULOPricing &pricing, const std::string &path);

    // The most worksheets one spreadsheet holds (one sheet each); a larger project is refused.
    static constexpr std::size_t kMaximumWorksheets = 4000;

    // Sheet names Excel accepts, in order: at most 31 characters, none of []:*?/\, not empty,
    // not beginning or ending with an apostrophe, not "History", and no two alike (letters
    // compared without case, "Ä" as "ä", "Σ" as "ς", "Ж" as "ж"). A name that breaks a rule is
    // mended (the characters as "_", the apostrophes dropped, an empty name as "Worksheet", a
    // long one shortened) and a name that is taken gets " (2)", " (3)" ... within the 31
    // characters. `taken` holds the names in use, case folded, and gains the new one.
    static std::string getSheetName(const std::string &wanted, std::set<std::string> &taken);
    // How wide a column must be for the text: its characters, East Asian wide ones as two.
    static double getColumnWidthWithText(const std::string &text);

    // One part of a spreadsheet file as this writer makes it ("xl/worksheets/sheet1.xml"),
    // uncompressed; none when the file cannot be read or has no such part.
    static std::optional<std::string> readPart(const std::string &path, const std::string &name);
};

} // namespace dulo::exports
