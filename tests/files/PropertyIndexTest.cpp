#include "files/DULOPropertyIndex.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase
{
    const char *name;
    DULOElement element;
    std::int32_t index;
};

TEST(PropertyIndexTest, ElementNamesGiveTheirIndexes)
{
    using E = DULOElement;
    const NameCase cases[] = {
        {"ProjectName", E::ProjectName, 0},
        {"ProjectDate", E::ProjectDate, 2},
        {"SummarizeManHours", E::SummarizeManHours, 10},
        {"FootingWidth", E::FootingWidth, 12},
        {"WallThickness", E::WallThickness, 22},
        {"RowNumber", E::RowNumber, 24},
        {"UseSill", E::UseSill, 28},
        {"HorizontalSize1", E::HorizontalSize1, 31},
        {"DowelLength", E::DowelLength, 42},
        {"BlockSize", E::BlockSize, 45},
        {"SquareFeetOpenings", E::SquareFeetOpenings, 58},
        {"SarnelPerBlock", E::SarnelPerBlock, 69},
        {"SquareFeetOfWall", E::SquareFeetOfWall, 70},
        {"LinealFeetCorbelCurbTapered", E::LinealFeetCorbelCurbTapered, 73},
        {"CrewSize", E::CrewSize, 80},
        {"PartSize", E::PartSize, 81},
        {"Price", E::Price, 83},
        {"Name", E::Name, 84},
        {"Visible", E::Visible, 90},
        // Their index depends on the block being read.
        {"Measurement", E::Measurement, -1},
        {"WallLength", E::WallLength, -1},
        {"WallHeight", E::WallHeight, -1},
        {"Worksheets", E::Worksheets, -1},
        {"Worksheet", E::Worksheet, -1},
        // Not ours: close spellings, other letter case, prefixes.
        {"LinearFeetCorbelCurbTapered", E::Unknown, -1},
        {"workbook", E::Unknown, -1},
        {"Worksheet ", E::Unknown, -1},
        {"WallLengthX", E::Unknown, -1},
        {"xsi:Workbook", E::Unknown, -1},
        {"W", E::Unknown, -1},
        {"", E::Unknown, -1},
    };
    for (const NameCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(getElementWithCName(c.name), c.element);
        EXPECT_EQ(getElementWithName(c.name), c.element);
        EXPECT_EQ(getPropertyIndexWithElement(c.element), c.index);
    }
}

} // namespace
