#pragma once

#include <string>

class DULOFootprint;

// Where the plan under a footprint is, as the project file stores it and as the system finds it.
//
// The project refers to its plan by a path relative to the project file's folder, with '/'
// between names, so that a job folder copied or moved whole (to another disk, another machine,
// a customer's share) still finds its plan: "basement.pdf" beside the project,
// "plans/basement.pdf" below it, "../drawings/basement.pdf" in a folder beside its own. A plan
// reached only through the root (another disk, another drive letter, a share, or a folder that
// has nothing in common with the project's but the root) is stored by its absolute path, as a
// relative one would break the moment the project moved.
//
// Paths are the system's names (UTF-8 on Windows), absolute; the functions work on the names
// alone and ask the disk nothing, so a plan that is missing keeps its place all the same.
class DULOPlanLocation
{
public:
    // The stored path of the plan at `planPath` for a project file at `projectPath`.
    static std::string getStoredPath(const std::string &planPath, const std::string &projectPath);

    // The plan's path from its stored path, for a project file at `projectPath`: a relative one
    // from the project's folder, an absolute one as it is (on Windows, one from the root without
    // a drive letter is on the project's drive).
    static std::string getPlanPath(const std::string &storedPath, const std::string &projectPath);

    // For a project saved into another file than the one it was read from (Save As, `dulo
    // resave -o`): the footprint's stored plan path made again so that it names the same plan
    // from the new file's folder. True when it changed; a footprint without a plan is left alone.
    // A project not saved yet has no file (`oldProjectPath` empty) and holds its plan's absolute
    // path, which its first save makes relative.
    static bool rebasePlan(DULOFootprint &footprint, const std::string &oldProjectPath,
                           const std::string &newProjectPath);
};
