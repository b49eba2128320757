#pragma once

#include "pricesheet/PriceSheet.h"

#include <string>
#include <string_view>

// Reading a sheet file of any of the three formats: XLSX and ODS with liborcus, CSV with
// readCsv. It lives in dulo_pricesheet, the one library that links liborcus: the desktop program
// links it, and the command line loads it as the module dulo-sheets.so only to import a sheet.
namespace dulo::pricesheet {

// Reads the file at `path` whole: every sheet with its name, whether it is hidden, its merged
// ranges (each cell of a range showing the value of its top left one) and its cells. A file
// that is no spreadsheet, is broken, is too large or holds too many cells fails with why.
SheetReadResult readSheetFile(const std::string &path);

// The same from bytes already read.
SheetReadResult readSheetBytes(std::string_view bytes);

} // namespace dulo::pricesheet
