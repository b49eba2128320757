#include "cli/SheetModule.h"

#include "cli/RuntimeModule.h"
#include "pricesheet/SheetModuleEntryPoints.h"

#ifndef DULO_HAVE_PRICE_SHEETS
#define DULO_HAVE_PRICE_SHEETS 1
#endif
#include <string>

#ifndef DULO_SHEETS_MODULE_RELATIVE
#define DULO_SHEETS_MODULE_RELATIVE "../lib/dulo/" DULO_SHEETS_MODULE_NAME
#endif
#ifndef DULO_SHEETS_MODULE_INSTALLED
#define DULO_SHEETS_MODULE_INSTALLED "/usr/local/lib/dulo/" DULO_SHEETS_MODULE_NAME
#endif

namespace dulo::cli {

namespace {

// The reader of the module, or why there is none.
using LoadedModule = ModuleFunction<DuloSheetsReadFunction>;

#if DULO_HAVE_PRICE_SHEETS
LoadedModule load()
{
    return openModuleFunction<DuloSheetsReadFunction>(
        SheetModule::getCandidates(), "sheet reader", DULO_SHEETS_MODULE_NAME,
        pricesheet::kSheetsBuildEntry, pricesheet::sheetsModuleBuild(),
        pricesheet::kSheetsReadEntry);
}
#else
// The Windows build leaves the library out (DULO_WITH_PRICE_SHEETS in CMakeLists.txt).
LoadedModule load()
{
    return {
        nullptr,
        "reading .xlsx and .ods price sheets needs liborcus, which this build does not include"};
}
#endif

} // namespace

std::vector<std::filesystem::path> SheetModule::getCandidates()
{
    return getModuleCandidates(DULO_SHEETS_MODULE_NAME, DULO_SHEETS_MODULE_RELATIVE,
                               DULO_SHEETS_MODULE_INSTALLED);
}

pricesheet::SheetReadResult SheetModule::readBytes(std::string_view bytes)
{
    if (pricesheet::detectFormat(bytes, {}) == pricesheet::SheetFormat::Csv &&
        !bytes.starts_with(std::string_view("\xD0\xCF\x11\xE0", 4)))
        return pricesheet::readCsv(bytes);
    static const LoadedModule module = load();
    pricesheet::SheetReadResult result;
    if (module.function == nullptr) {
        result.error = module.error;
        return result;
    }
    if (const char *failure = module.function(bytes.data(), bytes.size(), &result)) {
        result = {};
        result.error = failure;
    }
    return result;
}

} // namespace dulo::cli
