#pragma once

#include "model/DULONumberFormat.h"
#include "pricesheet/PriceSheet.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The sheet reader as a module of its own, dulo-sheets.so: PriceSheetReader with liborcus and the
// Boost libraries under it. The command line loads it only to import an XLSX or ODS price sheet,
// so that every other command starts without them.
//
// Its entry points are plain C names, looked up by name once the module is loaded. The sheets
// come back as they are in memory, so the module and the program that loads it must be built
// from the same sources: the module says what it was built for, and the program refuses a
// module that was built for another.

// The file name of the module.
#define DULO_SHEETS_MODULE_NAME "dulo-sheets.so"

extern "C" {

// What the module was built for, as sheetsModuleBuild() gives it.
using DuloSheetsBuildFunction = const char *();
// readSheetBytes of the bytes into `result`: null when it ran (the result says whether the file
// was read), otherwise what stopped it (memory), valid until the next call.
using DuloSheetsReadFunction = const char *(const char *bytes, std::size_t size,
                                            dulo::pricesheet::SheetReadResult *result);

} // extern "C"

namespace dulo::pricesheet {

// The names the two entry points are looked up by.
inline constexpr const char *kSheetsBuildEntry = "dulo_sheets_build";
inline constexpr const char *kSheetsReadEntry = "dulo_sheets_read";

// The version of Dulo and the sizes of what the module fills in the caller's memory, so that a
// module of another version or layout is refused before it writes a byte.
inline std::string sheetsModuleBuild()
{
#ifdef DULO_VERSION
    std::string build = DULO_VERSION;
#else
    std::string build = "0.0.0";
#endif
    for (const std::size_t size :
         {sizeof(SheetReadResult), sizeof(SheetFile), sizeof(SheetTable), sizeof(SheetCell),
          sizeof(std::string), sizeof(std::vector<SheetCell>), sizeof(void *)})
        build += "/" + dulo::formatCount(static_cast<std::int64_t>(size));
    return build;
}

} // namespace dulo::pricesheet
