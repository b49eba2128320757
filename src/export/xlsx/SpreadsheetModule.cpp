// The entry points of dulo-xlsx.so, the module the command line loads to write a spreadsheet.

#include "export/SpreadsheetEntryPoints.h"
#include "export/SpreadsheetExport.h"

#include <new>
#include <string>
#include <type_traits>

#ifdef _WIN32
// Linked into dulo.exe itself there (src/cli/SpreadsheetModule.cpp).
#define DULO_MODULE_ENTRY extern "C"
#else
#define DULO_MODULE_ENTRY extern "C" __attribute__((visibility("default")))
#endif

DULO_MODULE_ENTRY const char *dulo_xlsx_build()
{
    static const std::string build = dulo::exports::spreadsheetModuleBuild();
    return build.c_str();
}

DULO_MODULE_ENTRY const char *dulo_xlsx_write_file(const DULOWorkbook *workbook, const char *path)
{
    // Nothing is thrown across the plain C boundary.
    static std::string failure;
    try {
        failure = workbook == nullptr || path == nullptr
                      ? std::string("no workbook or no file to write")
                      : dulo::exports::SpreadsheetExport::writeFile(*workbook, path);
    } catch (const std::bad_alloc &) {
        return "not enough memory for the spreadsheet";
    } catch (...) {
        return "the spreadsheet writer stopped on an unexpected error";
    }
    return failure.empty() ? nullptr : failure.c_str();
}

// The loader calls them through these types.
static_assert(std::is_same_v<decltype(dulo_xlsx_build), DuloSpreadsheetBuildFunction>);
static_assert(std::is_same_v<decltype(dulo_xlsx_write_file), DuloSpreadsheetWriteFunction>);
