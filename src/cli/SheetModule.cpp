#include "cli/SheetModule.h"

#include "files/DULOFileSystem.h"
#include "pricesheet/SheetModuleEntryPoints.h"

#ifndef DULO_HAVE_PRICE_SHEETS
#define DULO_HAVE_PRICE_SHEETS 1
#endif
#if DULO_HAVE_PRICE_SHEETS
#include <bit>
#include <dlfcn.h>
#endif
#include <string>
#include <system_error>

#ifndef DULO_SHEETS_MODULE_RELATIVE
#define DULO_SHEETS_MODULE_RELATIVE "../lib/dulo/" DULO_SHEETS_MODULE_NAME
#endif
#ifndef DULO_SHEETS_MODULE_INSTALLED
#define DULO_SHEETS_MODULE_INSTALLED "/usr/local/lib/dulo/" DULO_SHEETS_MODULE_NAME
#endif

namespace dulo::cli {

namespace {

// The reader of the module, or why there is none.
struct LoadedModule
{
    DuloSheetsReadFunction *read = nullptr;
    std::string error;
};

#if DULO_HAVE_PRICE_SHEETS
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
    const std::vector<std::filesystem::path> candidates = SheetModule::getCandidates();
    for (const std::filesystem::path &candidate : candidates) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(candidate, ec))
            continue;
        void *module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr)
            return {nullptr, "the sheet reader module does not load: " + lastLoadError()};
        auto *build = entryPoint<DuloSheetsBuildFunction>(module, pricesheet::kSheetsBuildEntry);
        auto *read = entryPoint<DuloSheetsReadFunction>(module, pricesheet::kSheetsReadEntry);
        if (build == nullptr || read == nullptr) {
            ::dlclose(module);
            return {nullptr, candidate.string() + " is not a sheet reader module of dulo"};
        }
        const std::string theirs = build();
        const std::string ours = pricesheet::sheetsModuleBuild();
        if (theirs != ours) {
            ::dlclose(module);
            return {nullptr, candidate.string() + " was built for another dulo (" + theirs +
                                 ", this one is " + ours + ")"};
        }
        return {read, {}};
    }
    std::string looked;
    for (const std::filesystem::path &candidate : candidates)
        looked += (looked.empty() ? "" : ", ") + candidate.string();
    return {nullptr, "the sheet reader module " DULO_SHEETS_MODULE_NAME
                     " is not installed (looked for " +
                         looked + ")"};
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
    std::vector<std::filesystem::path> candidates;
    if (const std::optional<std::filesystem::path> self = DULOFileSystem::getProgramPath()) {
        const std::filesystem::path folder = self->parent_path();
        candidates.push_back(folder / DULO_SHEETS_MODULE_NAME);
        candidates.push_back((folder / DULO_SHEETS_MODULE_RELATIVE).lexically_normal());
    }
    candidates.emplace_back(DULO_SHEETS_MODULE_INSTALLED);
    return candidates;
}

pricesheet::SheetReadResult SheetModule::readBytes(std::string_view bytes)
{
    if (pricesheet::detectFormat(bytes, {}) == pricesheet::SheetFormat::Csv &&
        !bytes.starts_with(std::string_view("\xD0\xCF\x11\xE0", 4)))
        return pricesheet::readCsv(bytes);
    static const LoadedModule module = load();
    pricesheet::SheetReadResult result;
    if (module.read == nullptr) {
        result.error = module.error;
        return result;
    }
    if (const char *failure = module.read(bytes.data(), bytes.size(), &result)) {
        result = {};
        result.error = failure;
    }
    return result;
}

} // namespace dulo::cli
