#include "takeoff/DULOFootprint.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Removing a path takes its openings with it; those of the paths after it follow them down, so
// each still stands on its own wall.
TEST(FootprintRecordTest, OpeningsFollowThePathsDownWhenOneIsRemoved)
{
    DULOFootprint footprint;
    footprint.paths.resize(3);
    for (const std::int64_t path : {0, 1, 2, 1, 2}) {
        DULOFootprintOpening opening;
        opening.path = path;
        opening.at = static_cast<double>(footprint.openings.size());
        footprint.openings.push_back(opening);
    }
    footprint.paths.erase(footprint.paths.begin() + 1);
    footprint.pathRemoved(1);
    std::vector<std::int64_t> paths;
    std::vector<double> places;
    for (const DULOFootprintOpening &opening : footprint.openings) {
        paths.push_back(opening.path);
        places.push_back(opening.at);
    }
    EXPECT_EQ(paths, (std::vector<std::int64_t>{0, 1, 1}));
    EXPECT_EQ(places, (std::vector<double>{0, 2, 4}));
}

} // namespace
