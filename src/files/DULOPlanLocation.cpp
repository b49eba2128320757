#include "files/DULOPlanLocation.h"

#include "files/DULOFileSystem.h"
#include "takeoff/DULOFootprint.h"

#include <cstddef>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr bool kBackslashSeparates = fs::path::preferred_separator == '\\';

// A path's name with '/' between names, as the project stores it on every system.
std::string getStoredName(std::string name)
{
    if constexpr (kBackslashSeparates) {
        for (char &c : name) {
            if (c == '\\')
                c = '/';
        }
    }
    return name;
}

bool isSeparator(char c)
{
    return c == '/' || (kBackslashSeparates && c == '\\');
}

// A path split into what names its disk (a drive letter, a share's server, or nothing) and the
// rest from there. The standard library of some Windows compilers takes "//server/share" for
// "/server/share", so a share's server is split off by hand.
struct Rooted
{
    std::string root;
    fs::path rest;
};

Rooted split(const std::string &name)
{
    Rooted rooted;
    if (kBackslashSeparates && name.size() > 2 && isSeparator(name[0]) && isSeparator(name[1]) &&
        !isSeparator(name[2])) {
        std::size_t end = 2;
        while (end < name.size() && !isSeparator(name[end]))
            ++end;
        rooted.root = "\\\\" + name.substr(2, end - 2);
        rooted.rest =
            DULOFileSystem::getPathWithNativeName(end < name.size() ? name.substr(end) : "\\");
    } else {
        const fs::path path = DULOFileSystem::getPathWithNativeName(name);
        rooted.root = DULOFileSystem::getNativeName(path.root_name());
        rooted.rest = path.root_directory() / path.relative_path();
    }
    rooted.rest = rooted.rest.lexically_normal();
    return rooted;
}

std::string getName(const Rooted &rooted)
{
    return rooted.root + DULOFileSystem::getNativeName(rooted.rest);
}

// Drive letters name the same drive in either case ("C:" and "c:"); so do servers.
bool sameRoot(const std::string &first, const std::string &second)
{
    if (first.size() != second.size())
        return false;
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    for (std::size_t at = 0; at < first.size(); ++at) {
        if (lower(first[at]) != lower(second[at]))
            return false;
    }
    return true;
}

// The project file's folder.
Rooted getFolder(const std::string &projectPath)
{
    Rooted folder = split(projectPath);
    folder.rest = folder.rest.parent_path();
    return folder;
}

} // namespace

std::string DULOPlanLocation::getStoredPath(const std::string &planPath,
                                            const std::string &projectPath)
{
    const Rooted plan = split(planPath);
    const Rooted folder = getFolder(projectPath);
    const std::string absolute = getStoredName(getName(plan));
    if (!sameRoot(plan.root, folder.root) ||
        plan.rest.has_root_directory() != folder.rest.has_root_directory())
        return absolute;
    // The drive letter's case aside, the names are compared as they are spelled.
    const fs::path relative =
        plan.rest.relative_path().lexically_relative(folder.rest.relative_path());
    if (relative.empty() || relative == ".")
        return absolute;
    // Climbing out of every folder of the project's path is going through the root.
    std::size_t climbs = 0;
    for (const fs::path &name : relative) {
        if (name != "..")
            break;
        ++climbs;
    }
    std::size_t depth = 0;
    for (const fs::path &name : folder.rest.relative_path()) {
        if (!name.empty())
            ++depth;
    }
    if (folder.rest.has_root_directory() && climbs > 0 && climbs >= depth)
        return absolute;
    return getStoredName(DULOFileSystem::getNativeName(relative));
}

std::string DULOPlanLocation::getPlanPath(const std::string &storedPath,
                                          const std::string &projectPath)
{
    const Rooted stored = split(storedPath);
    // An absolute path stays as it is; one from the root alone is on the project's drive.
    if (!stored.root.empty() && stored.rest.has_root_directory())
        return getName(stored);
    Rooted folder = getFolder(projectPath);
    if (stored.rest.has_root_directory())
        folder.rest = stored.rest;
    else
        folder.rest = (folder.rest / stored.rest).lexically_normal();
    return getName(folder);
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
