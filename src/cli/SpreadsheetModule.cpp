#include "cli/SpreadsheetModule.h"

#include "export/SpreadsheetEntryPoints.h"
#include "files/DULOFileSystem.h"

#include <system_error>

#ifdef _WIN32
// Every library of the Windows build is linked into dulo.exe, so there is no library whose
// loading a module would put off: the writer is linked in as well, and one file is shipped.
extern "C" const char *dulo_xlsx_write_file(const DULOWorkbook *workbook, const char *path);
#else
#include <bit>
#include <dlfcn.h>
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
struct LoadedModule
{
    DuloSpreadsheetWriteFunction *write = nullptr;
    std::string error;
};

template <typename Function> Function *entryPoint(void *module, const char *name)
{
    return std::bit_cast<Function *>(::dlsym(module, name));
}

std::string lastLoadError()
{
    const char *error = ::dlerror();
    return error != nullptr ? std::string(error) : std::string("unknown error");
}

// The first candidate that is there is the module meant for this dulo: one that does not load
// is named, not passed over for another that may be older.
LoadedModule load()
{
    const std::vector<std::filesystem::path> candidates = SpreadsheetModule::getCandidates();
    for (const std::filesystem::path &candidate : candidates) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(candidate, ec))
            continue;
        void *module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr)
            return {nullptr, "the spreadsheet module does not load: " + lastLoadError()};
        auto *build =
            entryPoint<DuloSpreadsheetBuildFunction>(module, exports::kSpreadsheetBuildEntry);
        auto *write =
            entryPoint<DuloSpreadsheetWriteFunction>(module, exports::kSpreadsheetWriteEntry);
        if (build == nullptr || write == nullptr) {
            ::dlclose(module);
            return {nullptr, candidate.string() + " is not a spreadsheet module of dulo"};
        }
        const std::string theirs = build();
        const std::string ours = exports::spreadsheetModuleBuild();
        if (theirs != ours) {
            ::dlclose(module);
            return {nullptr, candidate.string() + " was built for another dulo (" + theirs +
                                 ", this one is " + ours + ")"};
        }
        return {write, {}};
    }
    std::string looked;
    for (const std::filesystem::path &candidate : candidates)
        looked += (looked.empty() ? "" : ", ") + candidate.string();
    return {nullptr, "the spreadsheet module " DULO_SPREADSHEET_MODULE_NAME
                     " is not installed (looked for " +
                         looked + ")"};
}
#endif

} // namespace

std::vector<std::filesystem::path> SpreadsheetModule::getCandidates()
{
    std::vector<std::filesystem::path> candidates;
    if (const std::optional<std::filesystem::path> self = DULOFileSystem::getProgramPath()) {
        const std::filesystem::path folder = self->parent_path();
        candidates.push_back(folder / DULO_SPREADSHEET_MODULE_NAME);
        candidates.push_back((folder / DULO_SPREADSHEET_MODULE_RELATIVE).lexically_normal());
    }
    candidates.emplace_back(DULO_SPREADSHEET_MODULE_INSTALLED);
    return candidates;
}

std::string SpreadsheetModule::writeFile(const DULOWorkbook &workbook, const std::string &path)
{
#ifdef _WIN32
    const char *failure = dulo_xlsx_write_file(&workbook, path.c_str());
    return failure != nullptr ? std::string(failure) : std::string();
#else
    static const LoadedModule module = load();
    if (module.write == nullptr)
        return module.error;
    const char *failure = module.write(&workbook, path.c_str());
    return failure != nullptr ? std::string(failure) : std::string();
#endif
}

} // namespace dulo::cli
