#include "files/DULOPlanLocation.h"

#include "files/DULOFileSystem.h"
#include "takeoff/DULOFootprint.h"

#include <cstddef>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr bool kBackslashSeparates = fs::path::preferred_separator == '\\';

// The path's name with '/' between names, as the project stores it on every system.
std::string getStoredName(const fs::path &path)
{
    std::string name = DULOFileSystem::getNativeName(path);
    if constexpr (kBackslashSeparates) {
        for (char &c : name) {
            if (c == '\\')
                c = '/';
        }
    }
    return name;
}

// Drive letters name the same drive in either case ("C:" and "c:").
bool sameRootName(const fs::path &a, const fs::path &b)
{
    const std::string first = DULOFileSystem::getNativeName(a.root_name());
    const std::string second = DULOFileSystem::getNativeName(b.root_name());
    if (first.size() != second.size())
        return false;
    for (std::size_t at = 0; at < first.size(); ++at) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(first[at]) != lower(second[at]))
            return false;
    }
    return true;
}

fs::path getFolder(const std::string &projectPath)
{
    return DULOFileSystem::getPathWithNativeName(projectPath).lexically_normal().parent_path();
}

} // namespace

std::string DULOPlanLocation::getStoredPath(const std::string &planPath,
                                            const std::string &projectPath)
{
    const fs::path plan = DULOFileSystem::getPathWithNativeName(planPath).lexically_normal();
    const fs::path folder = getFolder(projectPath);
    if (!sameRootName(plan, folder) || plan.has_root_directory() != folder.has_root_directory())
        return getStoredName(plan);
    // The drive letter's case aside, the names are compared as they are spelled.
    fs::path relative = plan.relative_path().lexically_relative(folder.relative_path());
    if (relative.empty() || relative == ".")
        return getStoredName(plan);
    // Climbing out of every folder of the project's path is going through the root.
    std::size_t climbs = 0;
    for (const fs::path &name : relative) {
        if (name != "..")
            break;
        ++climbs;
    }
    std::size_t depth = 0;
    for (const fs::path &name : folder.relative_path()) {
        if (!name.empty())
            ++depth;
    }
    if (folder.has_root_directory() && climbs > 0 && climbs >= depth)
        return getStoredName(plan);
    return getStoredName(relative);
}

std::string DULOPlanLocation::getPlanPath(const std::string &storedPath,
                                          const std::string &projectPath)
{
    const fs::path stored = DULOFileSystem::getPathWithNativeName(storedPath);
    // An absolute path stays as it is; one from the root alone takes the project's drive.
    return DULOFileSystem::getNativeName((getFolder(projectPath) / stored).lexically_normal());
}

bool DULOPlanLocation::rebasePlan(DULOFootprint &footprint, const std::string &oldProjectPath,
                                  const std::string &newProjectPath)
{
    if (footprint.plan.empty())
        return false;
    const std::string plan = getPlanPath(footprint.plan.path, oldProjectPath);
    std::string stored = getStoredPath(plan, newProjectPath);
    if (stored == footprint.plan.path)
        return false;
    footprint.plan.path = std::move(stored);
    return true;
}
