#pragma once

#include "model/DULONumberFormat.h"
#include "model/DULOWorkbook.h"
#include "model/DULOWorksheet.h"

#include <cstdint>
#include <string>

// The spreadsheet writer as a module of its own, dulo-xlsx.so: SpreadsheetExport with
// libxlsxwriter and the zip and crypto libraries under it. The command line loads it only to
// write a spreadsheet, so that a summary or a JSON export starts without those libraries.
//
// Its entry points are plain C names, looked up by name once the module is loaded. The
// workbook is handed over as it is in memory, so the module and the program that loads it
// must be built from the same sources: the module says what it was built for, and the
// program refuses a module that was built for another.

// The file name of the module.
#define DULO_SPREADSHEET_MODULE_NAME "dulo-xlsx.so"

extern "C" {

// What the module was built for, as spreadsheetModuleBuild() gives it.
using DuloSpreadsheetBuildFunction = const char *();
// SpreadsheetExport::writeFile: null when the spreadsheet is written, otherwise what went
// wrong, valid until the next call.
using DuloSpreadsheetWriteFunction = const char *(const DULOWorkbook *workbook, const char *path);

} // extern "C"

namespace dulo::exports {

// The names the two entry points are looked up by.
inline constexpr const char *kSpreadsheetBuildEntry = "dulo_xlsx_build";
inline constexpr const char *kSpreadsheetWriteEntry = "dulo_xlsx_write_file";

// The version of Dulo and the sizes of what the module reads in the caller's memory, so that a
// module of another version or layout is refused before it reads a byte of the workbook.
inline std::string spreadsheetModuleBuild()
{
#ifdef DULO_VERSION
    std::string build = DULO_VERSION;
#else
    std::string build = "0.0.0";
#endif
    for (const std::size_t size :
         {sizeof(DULOWorkbook), sizeof(DULOWorksheet), sizeof(std::string), sizeof(void *)})
        build += "/" + dulo::formatCount(static_cast<std::int64_t>(size));
    return build;
}

} // namespace dulo::exports
