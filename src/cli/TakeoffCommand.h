#pragma once

#include <string>
#include <vector>

namespace dulo::cli {

// What `dulo takeoff` was asked for.
struct TakeoffOptions
{
    std::string drawing;
    // The layers of the walls; none lists the drawing's layers instead.
    std::vector<std::string> layers;
    // in, ft, mm, cm or m; empty for the file's own.
    std::string units;
    // table or json.
    std::string format = "table";
    // The new project to write, or empty.
    std::string project;
};

// `dulo takeoff`: reads a DXF drawing through the DXF module and prints the figures of the walls
// of the chosen layers (each path's, then each worksheet's, the inside faces left out and the
// notes), or the drawing's layers when none is chosen; with a project to write, a new project
// with one worksheet filled from the walls, the footprint stored in it. The exit status is the
// command line's: 1 for a drawing that cannot be used or a project that cannot be written, 2 for
// a layer that is not in the drawing and a drawing without units when none are given.
class TakeoffCommand
{
public:
    static int run(const TakeoffOptions &options);
};

} // namespace dulo::cli
