#include "DXFDrawings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace dxftest {

namespace {

// The drawings' folder, removed when the tests end.
struct Folder
{
    std::filesystem::path path;
    bool made = false;
    // A folder given to the tests, which they leave where it is.
    bool borrowed = false;

    Folder()
    {
        if (const char *given = std::getenv("DULO_DXF_DRAWINGS"); given != nullptr && *given) {
            borrowed = true;
            path = given;
            std::error_code ec;
            made = std::filesystem::is_regular_file(path / "plain.dxf", ec);
            return;
        }
#ifndef _WIN32
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dulo-dxf-tests-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        path = pattern;
        const std::string command = std::string(DULO_PYTHON3) + " '" + DULO_DXF_DRAWINGS_SCRIPT +
                                    "' '" + path.string() + "'";
        made = std::system(command.c_str()) == 0;
#endif
    }
    ~Folder()
    {
        std::error_code ec;
        if (!path.empty() && !borrowed)
            std::filesystem::remove_all(path, ec);
    }
};

} // namespace

const std::filesystem::path &drawingsFolder()
{
    static const Folder folder;
    if (!folder.made)
        ADD_FAILURE() << "make_drawings.py (python3-ezdxf) could not write the drawings";
    return folder.path;
}

const char *whyNoDrawings()
{
#ifdef _WIN32
    const char *given = std::getenv("DULO_DXF_DRAWINGS");
    if (given == nullptr || *given == '\0')
        return "the drawings are written by python3-ezdxf, which Windows has not here: give "
               "DULO_DXF_DRAWINGS, a folder make_drawings.py wrote (scripts/windows-test.sh does)";
#endif
    return nullptr;
}

bool runsThrough(const DULOFootprintPath &path, const Points &points, double tolerance)
{
    const std::size_t count = points.size();
    if (path.points.size() != count)
        return false;
    const auto near = [&](std::size_t at, std::size_t expected) {
        return std::fabs(path.points[at].x - points[expected].first) <= tolerance &&
               std::fabs(path.points[at].y - points[expected].second) <= tolerance;
    };
    const std::size_t starts = path.closed ? count : 1;
    for (std::size_t start = 0; start < starts; ++start) {
        for (const bool backwards : {false, true}) {
            bool all = true;
            for (std::size_t k = 0; k < count && all; ++k) {
                const std::size_t expected =
                    backwards ? (start + count - k) % count : (start + k) % count;
                all = near(k, path.closed ? expected : (backwards ? count - 1 - k : k));
            }
            if (all)
                return true;
        }
    }
    return false;
}

} // namespace dxftest
