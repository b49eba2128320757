#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A distributor's price sheet as read from a file: its sheets, and each sheet's cells as the file
// holds them (numbers as numbers, texts as texts, formulas by the value they last showed, never
// worked out again). Reading XLSX and ODS takes liborcus (PriceSheetReader.h); a CSV file is read
// here, with the standard library alone.
namespace dulo::pricesheet {

// What a cell holds.
enum class CellKind : std::uint8_t {
    Empty,
    Number,
    Text,
    // A number shown as a day (a number format of days, months or years, or an ODS date).
    Date,
    Boolean,
    // #N/A, #DIV/0!...: the code is the cell's text.
    Error,
    // A formula: `cached` says what it last showed (Empty when the file keeps no value).
    Formula,
};

// One cell. Numbers, days (counted from 30 December 1899, as the sheets count them), booleans (0
// or 1) and a formula's cached number are in `number`; a text, an error's code and a formula's
// cached text in `text`.
struct SheetCell
{
    CellKind kind = CellKind::Empty;
    // For a formula, the kind of value it last showed: Number, Text, Date, Boolean, Error, or
    // Empty for a formula the file keeps no value of.
    CellKind cached = CellKind::Empty;
    // Whether the cell lies inside a merged range other than at its top left, and so shows the
    // value of that corner (the reader copies it in).
    bool mergedCopy = false;
    double number = 0.0;
    std::string text;
};

// One sheet. Row and column indexes count from 0 (row 0, column 0 is A1); a row holds cells up to
// its last one that is not empty.
struct SheetTable
{
    std::string name;
    // Hidden in the file (a distributor's working sheet): listed, marked, but never chosen on its
    // own.
    bool hidden = false;
    // The sheet goes past kMaximumRows: its rows are not kept, and it cannot be imported.
    bool tooManyRows = false;
    // How many ranges of merged cells it has.
    std::int64_t mergedRanges = 0;
    std::vector<std::vector<SheetCell>> rows;

    // The cell at (row, column), or an empty one.
    const SheetCell &cell(std::int64_t row, std::int32_t column) const;
};

enum class SheetFormat : std::uint8_t { Xlsx, Ods, Csv };

// A whole file.
struct SheetFile
{
    SheetFormat format = SheetFormat::Csv;
    // For CSV: the encoding found ("UTF-8", "UTF-8 with byte-order mark", "UTF-16LE",
    // "UTF-16BE", "Windows-1252") and the separator (',', ';' or '\t'). Texts are UTF-8 in
    // every case.
    std::string encoding;
    char separator = ',';
    std::vector<SheetTable> sheets;
};

// The most rows a sheet can have to be imported; a price list has a few hundred.
inline constexpr std::int64_t kMaximumRows = 100000;
// The most cells a whole file may hold, across its sheets, and the largest file read.
inline constexpr std::int64_t kMaximumCells = 4000000;
inline constexpr std::int64_t kMaximumFileSize = 64LL * 1024 * 1024;

// What became of reading a file: the file, or why it could not be read in plain words without the
// file's name ("the file is not a spreadsheet: ...").
struct SheetReadResult
{
    SheetFile file;
    std::string error;

    bool succeeded() const { return error.empty(); }
};

// The format the bytes are in: a zip (XLSX or ODS, told apart by what it holds) or anything else,
// read as CSV. `fileName` is used only when the bytes do not tell.
SheetFormat detectFormat(std::string_view bytes, std::string_view fileName);

// Reads CSV bytes: the encoding from a byte-order mark (UTF-8, UTF-16LE, UTF-16BE), otherwise
// UTF-8 when the bytes are valid UTF-8 and Windows-1252 when not; the separator is the one of ',',
// ';' and tab that splits the first lines most evenly. Fields in double quotes may hold the
// separator, line breaks and "" for a quote. Every field is Text (or Empty); the price reader
// turns texts into numbers with the decimal sign the caller gives.
SheetReadResult readCsv(std::string_view bytes);

// A column's letters: 0 is "A", 26 is "AA".
std::string getColumnName(std::int32_t column);
// The column of "A", "b", "AA"...; -1 for anything else (or past column XFD).
std::int32_t getColumnWithName(std::string_view letters);

// A cell as a preview shows it: texts as they are, numbers in the shortest form that reads back
// the same ("12.5"), days as YYYY-MM-DD, booleans TRUE or FALSE, a formula as its cached value (an
// empty text when it has none).
std::string getCellText(const SheetCell &cell);

} // namespace dulo::pricesheet
