// The entry points of dulo-sheets.so, the module the command line loads to read a price sheet.

#include "pricesheet/PriceSheetReader.h"
#include "pricesheet/SheetModuleEntryPoints.h"

#include <new>
#include <string>
#include <type_traits>

#define DULO_MODULE_ENTRY extern "C" __attribute__((visibility("default")))

DULO_MODULE_ENTRY const char *dulo_sheets_build()
{
    static const std::string build = dulo::pricesheet::sheetsModuleBuild();
    return build.c_str();
}

DULO_MODULE_ENTRY const char *dulo_sheets_read(const char *bytes, std::size_t size,
                                               dulo::pricesheet::SheetReadResult *result)
{
    // Nothing is thrown across the plain C boundary.
    if (result == nullptr || (bytes == nullptr && size > 0))
        return "no file to read";
    try {
        *result = dulo::pricesheet::readSheetBytes(std::string_view(bytes, size));
    } catch (const std::bad_alloc &) {
        *result = {};
        return "not enough memory to read the sheet";
    } catch (...) {
        *result = {};
        return "the sheet reader stopped on an unexpected error";
    }
    return nullptr;
}

// The loader calls them through these types.
static_assert(std::is_same_v<decltype(dulo_sheets_build), DuloSheetsBuildFunction>);
static_assert(std::is_same_v<decltype(dulo_sheets_read), DuloSheetsReadFunction>);
