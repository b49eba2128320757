#include "cli/SpreadsheetModule.h"

#include "cli/RuntimeModule.h"
#include "export/SpreadsheetEntryPoints.h"

#ifdef _WIN32
// Every library of the Windows build is linked into dulo.exe, so there is no library whose
// loading a module would put off: the writer is linked in as well, and one file is shipped.
extern "C" const char *dulo_xlsx_write_file(const DULOWorkbook *workbook, const char *path);
#endif

#ifndef DULO_SPREADSHEET_MODULE_RELATIVE
#define DULO_SPREADSHEET_MODULE_RELATIVE "../lib/dulo/" DULO_SPREADSHEET_MODULE_NAME
#endif
#ifndef DULO_SPREADSHEET_MODULE_INSTALLED
#define DULO_SPREADSHEET_MODULE_INSTALLED "/usr/local/lib/dulo/" DULO_SPREADSHEET_MODULE_NAME
#endif

namespace dulo::cli {

namespace {

#ifndef _WIN32
// The writer of the module, or why there is none.
using LoadedModule = ModuleFunction<DuloSpreadsheetWriteFunction>;

LoadedModule load()
{
    return openModuleFunction<DuloSpreadsheetWriteFunction>(
        SpreadsheetModule::getCandidates(), "spreadsheet", DULO_SPREADSHEET_MODULE_NAME,
        exports::kSpreadsheetBuildEntry, exports::spreadsheetModuleBuild(),
        exports::kSpreadsheetWriteEntry);
}
#endif

} // namespace

std::vector<std::filesystem::path> SpreadsheetModule::getCandidates()
{
    return getModuleCandidates(DULO_SPREADSHEET_MODULE_NAME, DULO_SPREADSHEET_MODULE_RELATIVE,
                               DULO_SPREADSHEET_MODULE_INSTALLED);
}

std::string SpreadsheetModule::writeFile(const DULOWorkbook &workbook, const std::string &path)
{
#ifdef _WIN32
    const char *failure = dulo_xlsx_write_file(&workbook, path.c_str());
    return failure != nullptr ? std::string(failure) : std::string();
#else
    static const LoadedModule module = load();
    if (module.function == nullptr)
        return module.error;
    const char *failure = module.function(&workbook, path.c_str());
    return failure != nullptr ? std::string(failure) : std::string();
#endif
}

} // namespace dulo::cli
