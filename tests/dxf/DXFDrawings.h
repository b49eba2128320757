#pragma once

// The DXF drawings of the tests, written once per run by make_drawings.py with ezdxf into a
// folder of their own, and what the basement in them is.

#include "takeoff/DULOFootprint.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace dxftest {

// The folder the drawings are in; the test stops when they cannot be made. DULO_DXF_DRAWINGS
// names a folder that make_drawings.py has written already, which the tests read and add to:
// the Windows build's tests, whose python is not there, read those of the Linux side.
const std::filesystem::path &drawingsFolder();
// Why the drawings cannot be had here, or null: on Windows, when no folder is given.
const char *whyNoDrawings();
// First in a test that reads the drawings.
#define DXF_NEEDS_DRAWINGS()                                                                       \
    if (const char *dxfNoDrawings = dxftest::whyNoDrawings())                                      \
    GTEST_SKIP() << dxfNoDrawings
inline std::string drawing(const std::string &name)
{
    return (drawingsFolder() / name).string();
}

using Points = std::vector<std::pair<double, double>>;

// The basement in inches: its outside face, its inside face and the interior wall.
inline const Points kOutline = {{0, 0},     {480, 0},   {480, 432}, {320, 432},
                                {320, 408}, {160, 408}, {160, 432}, {0, 432}};
inline const Points kInsideFace = {{13.25, 13.25},   {466.75, 13.25},  {466.75, 418.75},
                                   {333.25, 418.75}, {333.25, 394.75}, {146.75, 394.75},
                                   {146.75, 418.75}, {13.25, 418.75}};
inline const Points kInteriorWall = {{240, 13.25}, {240, 157.25}};

// Whether the path runs through the points in order, from any of them and either way round
// for a closed one, within `tolerance` inches.
bool runsThrough(const DULOFootprintPath &path, const Points &points, double tolerance = 1e-3);

} // namespace dxftest
