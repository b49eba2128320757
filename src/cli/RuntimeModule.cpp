#include "cli/RuntimeModule.h"

#include "files/DULOFileSystem.h"

#include <optional>
#include <system_error>

namespace dulo::cli {

std::vector<std::filesystem::path> getModuleCandidates(const char *fileName, const char *relative,
                                                       const char *installed)
{
    std::vector<std::filesystem::path> candidates;
    if (const std::optional<std::filesystem::path> self = DULOFileSystem::getProgramPath()) {
        const std::filesystem::path folder = self->parent_path();
        candidates.push_back(folder / fileName);
        candidates.push_back((folder / relative).lexically_normal());
    }
    candidates.emplace_back(installed);
    return candidates;
}

#ifndef _WIN32
std::string lastLoadError()
{
    const char *error = ::dlerror();
    return error != nullptr ? std::string(error) : std::string("unknown error");
}

OpenedModule openModule(const std::vector<std::filesystem::path> &candidates, std::string_view what,
                        std::string_view fileName, const char *buildEntry,
                        const std::string &expectedBuild, const std::vector<const char *> &entries)
{
    using BuildFunction = const char *();
    for (const std::filesystem::path &candidate : candidates) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(candidate, ec))
            continue;
        void *module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr)
            return {nullptr,
                    "the " + std::string(what) + " module does not load: " + lastLoadError()};
        auto *build = entryPoint<BuildFunction>(module, buildEntry);
        bool complete = build != nullptr;
        for (const char *entry : entries)
            complete = complete && ::dlsym(module, entry) != nullptr;
        if (!complete) {
            ::dlclose(module);
            return {nullptr,
                    candidate.string() + " is not a " + std::string(what) + " module of dulo"};
        }
        const std::string theirs = build();
        if (theirs != expectedBuild) {
            ::dlclose(module);
            return {nullptr, candidate.string() + " was built for another dulo (" + theirs +
                                 ", this one is " + expectedBuild + ")"};
        }
        return {module, {}};
    }
    std::string looked;
    for (const std::filesystem::path &candidate : candidates)
        looked += (looked.empty() ? "" : ", ") + candidate.string();
    return {nullptr, "the " + std::string(what) + " module " + std::string(fileName) +
                         " is not installed (looked for " + looked + ")"};
}
#endif

} // namespace dulo::cli
