#include "model/DULOFootprintOpenings.h"
#include "takeoff/DULOFootprint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

DULOFootprintPoint corner(double x, double y, std::int32_t worksheet)
{
    DULOFootprintPoint point;
    point.x = x;
    point.y = y;
    point.worksheet = worksheet;
    return point;
}

DULOFootprintOpening opening(std::int64_t path, std::int64_t segment, double width, double height,
                             bool useSill, std::int32_t count)
{
    DULOFootprintOpening marked;
    marked.path = path;
    marked.segment = segment;
    marked.width = width;
    marked.height = height;
    marked.useSill = useSill;
    marked.count = count;
    return marked;
}

// A 40' x 44' outline whose last wall is the garage's (worksheet 1), the others the basement's
// (worksheet 0), and an open wall of no worksheet.
DULOFootprint makeOutline()
{
    DULOFootprint footprint;
    DULOFootprintPath outline;
    outline.closed = true;
    outline.points = {corner(0, 0, 0), corner(480, 0, 0), corner(480, 528, 0), corner(0, 528, 1)};
    DULOFootprintPath loose;
    loose.points = {corner(-100, 0, -1), corner(-200, 0, -1)};
    footprint.paths = {outline, loose};
    return footprint;
}

struct Row
{
    std::int32_t count;
    double width;
    double height;
    bool useSill;

    bool operator==(const Row &) const = default;
};

std::vector<Row> rowsOf(const DULOOpenings &openings)
{
    std::vector<Row> rows;
    for (std::size_t at = 0; at < openings.openingList.size(); ++at) {
        const DULOOpening &row = *openings.openingList[at];
        EXPECT_EQ(row.rowNumber, static_cast<std::int32_t>(at + 1));
        rows.push_back({row.numberOfOpenings, row.openingWidth, row.openingHeight, row.useSill});
    }
    return rows;
}

DULOOpenings listOf(const std::vector<Row> &rows)
{
    DULOOpenings openings;
    for (const Row &row : rows) {
        auto made = std::make_shared<DULOOpening>();
        made->numberOfOpenings = row.count;
        made->openingWidth = row.width;
        made->openingHeight = row.height;
        made->useSill = row.useSill;
        openings.addOpeningObject(made);
    }
    return openings;
}

// A worksheet's openings are those on its own segments; equal ones (width, height and sill)
// make one row in the order first marked, their counts summed.
TEST(FootprintOpeningsTest, RowsOfAWorksheetsOwnOpeningsWithEqualOnesMerged)
{
    DULOFootprint footprint = makeOutline();
    footprint.openings = {
        opening(0, 0, 32, 24, true, 2),  opening(0, 1, 36, 82, false, 1),
        opening(0, 2, 32, 24, true, 1),  opening(0, 3, 32, 24, true, 5), // the garage's wall
        opening(0, 1, 32, 24, false, 1), // no sill: a row of its own
        opening(0, 1, 32, 48, true, 1),  // taller: a row of its own
        opening(1, 0, 32, 24, true, 7),  // a wall of no worksheet
        opening(0, 4, 32, 24, true, 9),  // past the last segment
        opening(2, 0, 32, 24, true, 9),  // no such path
    };
    struct Case
    {
        std::int32_t worksheet;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {0, {{3, 32, 24, true}, {1, 36, 82, false}, {1, 32, 24, false}, {1, 32, 48, true}}},
        {1, {{5, 32, 24, true}}},
        {2, {}},
        {-1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.worksheet);
        EXPECT_EQ(rowsOf(DULOFootprintOpenings::getOpeningsWithFootprint(footprint, c.worksheet)),
                  c.rows);
    }
}

TEST(FootprintOpeningsTest, CountsSumWithoutOverflowing)
{
    DULOFootprint footprint = makeOutline();
    const std::int32_t most = std::numeric_limits<std::int32_t>::max();
    footprint.openings = {opening(0, 0, 32, 24, true, most), opening(0, 1, 32, 24, true, most)};
    EXPECT_EQ(rowsOf(DULOFootprintOpenings::getOpeningsWithFootprint(footprint, 0)),
              (std::vector<Row>{{most, 32, 24, true}}));
}

// Whether a fill would replace rows the footprint did not make, which the user is asked about.
TEST(FootprintOpeningsTest, TellsRowsTheFootprintDidNotMake)
{
    const DULOOpenings traced = listOf({{3, 32, 24, true}, {1, 36, 82, false}});
    // A millimetre size as the file keeps it: six decimals.
    const DULOOpenings metric = listOf({{1, 813.0 / 25.4, 1219.0 / 25.4, true}});
    const DULOOpenings none;
    struct Case
    {
        const char *what;
        DULOOpenings list;
        const DULOOpenings &traced;
        bool others;
    };
    const Case cases[] = {
        {"an empty list", listOf({}), traced, false},
        {"the rows of an earlier fill", listOf({{1, 36, 82, false}, {3, 32, 24, true}}), traced,
         false},
        {"an empty row the page added", listOf({{3, 32, 24, true}, {0, 0, 0, true}}), traced,
         false},
        {"a count changed by hand", listOf({{4, 32, 24, true}}), traced, true},
        {"a sill taken off by hand", listOf({{3, 32, 24, false}}), traced, true},
        {"a row added by hand", listOf({{3, 32, 24, true}, {1, 60, 48, true}}), traced, true},
        {"a row with a count but no size yet", listOf({{2, 0, 0, true}}), traced, true},
        {"rows of a fill saved and read back", listOf({{1, 32.007874, 47.992126, true}}), metric,
         false},
        {"the same rows against no openings", listOf({{3, 32, 24, true}}), none, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DULOFootprintOpenings::hasRowsNotFromFootprint(c.list, c.traced), c.others);
    }
}

} // namespace
