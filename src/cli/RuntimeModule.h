#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <bit>
#include <dlfcn.h>
#endif

namespace dulo::cli {

// The places a module of dulo is looked for, in order: beside the dulo program (where the build
// puts it), at relative to the program's folder (the library folder of the installation dulo
// runs from), then at installed (the library folder it was built for).
std::vector<std::filesystem::path> getModuleCandidates(const char *fileName, const char *relative,
                                                       const char *installed);

#ifndef _WIN32
// A module opened for its entry points, or why it was not.
struct OpenedModule
{
    void *handle = nullptr;
    std::string error;
};

// Opens the first of candidates that is there: that one is the module meant for this dulo, so
// one that does not load is named, not passed over for another that may be older. It must have
// buildEntry and every one of entries, and buildEntry must give expectedBuild. what says what
// the module is to the contractor ("spreadsheet", "DXF"), fileName is its file's name. The
// module is left open for as long as dulo runs.
OpenedModule openModule(const std::vector<std::filesystem::path> &candidates, std::string_view what,
                        std::string_view fileName, const char *buildEntry,
                        const std::string &expectedBuild, const std::vector<const char *> &entries);

// The entry point name of an opened module, or null where it has none.
template <typename Function> Function *entryPoint(void *module, const char *name)
{
    return std::bit_cast<Function *>(::dlsym(module, name));
}

// Why the last dlopen or dlsym failed, as the system says it.
std::string lastLoadError();
#endif

// The one entry point a module is opened for, or why there is none.
template <typename Function> struct ModuleFunction
{
    Function *function = nullptr;
    std::string error;
};

#ifndef _WIN32
// openModule for a module of one entry point besides buildEntry.
template <typename Function>
ModuleFunction<Function> openModuleFunction(const std::vector<std::filesystem::path> &candidates,
                                            std::string_view what, std::string_view fileName,
                                            const char *buildEntry,
                                            const std::string &expectedBuild, const char *entry)
{
    const OpenedModule opened =
        openModule(candidates, what, fileName, buildEntry, expectedBuild, {entry});
    if (opened.handle == nullptr)
        return {nullptr, opened.error};
    return {entryPoint<Function>(opened.handle, entry), {}};
}
#endif

} // namespace dulo::cli
