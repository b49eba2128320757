/*
 * Checks the path from an XML element name to the number that selects a field of a record. A name
 * is first looked up as an element, then the element and a record kind give the index, and
 * setValue uses such an index to store text in a record. The tests cover that chain from both
 * ends: from names, as they stand in a file, and from member pointers, as they stand in code.
 */
#include "files/DULOPropertyIndex.h"
#include "files/DULORecordFields.h"
#include "files/DULORecordXML.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using R = DULORecordKind;

struct NameCase
{
    const char *name;
    DULORecordKind record;
    // Index expected for this name in this record, or -1 where the record has no field of that
    // name.
    std::int32_t index;
};

TEST(PropertyIndexTest, ElementNamesGiveTheIndexesOfTheirRecord)
{
    const NameCase cases[] = {
        {"ProjectName", R::Workbook, 0},
        {"ProjectDate", R::Workbook, 2},
        {"SummarizeManHours", R::Workbook, 10},
        {"Notes", R::Workbook, 94},
        {"FootingWidth", R::Concrete, 12},
        {"WallThickness", R::Concrete, 22},
        {"SqFtOpenings", R::Concrete, 93},
        {"RowNumber", R::Opening, 24},
        {"UseSill", R::Opening, 28},
        {"HorizontalSize1", R::Rebar, 31},
        {"DowelLength", R::Rebar, 42},
        {"BlockSize", R::Wall, 45},
        {"SquareFeetOpenings", R::Wall, 58},
        {"SarnelPerBlock", R::Wall, 69},
        {"WastePercentage", R::Wall, 91},
        {"SquareFeetOfWall", R::ManHours, 70},
        {"LinealFeetCorbelCurbTapered", R::ManHours, 73},
        {"CrewSize", R::ManHours, 80},
        {"PartSize", R::PriceItem, 81},
        {"Price", R::PriceItem, 83},
        {"Name", R::CustomItem, 84},
        {"Visible", R::CustomItem, 90},
        // Names several records share have an index in each of them.
        {"Measurement", R::Concrete, 11},
        {"Measurement", R::Rebar, 29},
        {"Measurement", R::Wall, -1},
        {"WallLength", R::Concrete, 21},
        {"WallLength", R::Rebar, 30},
        {"WallLength", R::Tilt, 44},
        {"WallLength", R::Wall, 47},
        {"WallLength", R::ManHours, -1},
        {"WallHeight", R::Concrete, 23},
        {"WallHeight", R::Rebar, 37},
        {"WallHeight", R::Tilt, 43},
        {"WallHeight", R::Wall, 46},
        {"WallHeight", R::ManHours, 74},
        // A field of another record, and blocks.
        {"FootingWidth", R::Wall, -1},
        {"ProjectName", R::Concrete, -1},
        {"WallData", R::Wall, -1},
        {"Worksheet", R::Workbook, -1},
    };
    for (const NameCase &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in record " +
                     std::to_string(static_cast<int>(c.record)));
        const DULOElement element = getElementWithName(c.name);
        // A row expecting -1 needs this check: it shows that the name was recognised and only the
        // record lacks the field. "WallData", for instance, is a known element but has no index in
        // a wall.
        EXPECT_NE(element, DULOElement::Unknown);
        // The C string lookup and the std::string lookup must agree on the element.
        EXPECT_EQ(getElementWithCName(c.name), element);
        EXPECT_EQ(getPropertyIndexWithElement(c.record, element), c.index);
    }
}

TEST(PropertyIndexTest, OnlyOurExactNamesAreKnown)
{
    EXPECT_EQ(getElementWithName("Worksheets"), DULOElement::Worksheets);
    EXPECT_EQ(getElementWithName("ManHourData"), DULOElement::ManHourData);
    // Close spellings, other letter case, prefixes.
    for (const char *name : {"LinearFeetCorbelCurbTapered", "workbook", "Worksheet ", "WallLengthX",
                             "xsi:Workbook", "W", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(getElementWithCName(name), DULOElement::Unknown);
        EXPECT_EQ(getElementWithName(name), DULOElement::Unknown);
        // Casting the counter to a record kind relies on the kinds being numbered from 0 without
        // gaps. An unknown element must give no index in any of them.
        for (std::size_t record = 0; record < kDULORecordKindCount; ++record)
            EXPECT_EQ(getPropertyIndexWithElement(static_cast<DULORecordKind>(record),
                                                  getElementWithName(name)),
                      DULOPropertyIndex::None);
    }
}

TEST(PropertyIndexTest, MembersNameTheirIndexForSetValue)
{
    // These are compile-time checks, so getPropertyIndex has to stay usable in constant
    // expressions, and a renumbered field stops the build here.
    static_assert(getPropertyIndex(&DULOWall::wallLength) == 47);
    static_assert(getPropertyIndex(&DULOWorkbook::projectDate) == 2);
    static_assert(getPropertyIndex(&DULOCustomItem::visible) == 90);

    DULOWall wall;
    setValue(wall, "12.5", getPropertyIndex(&DULOWall::wallLength));
    setValue(wall, "12.5", getPropertyIndex(&DULOConcrete::wallLength)); // not the wall's
    EXPECT_EQ(wall.wallLength, 12.5);
    // Nothing else in this test assigns blockSize, and it must read 12 after text that is not a
    // number.
    setValue(wall, "twelve", getPropertyIndex(&DULOWall::blockSize));
    EXPECT_EQ(wall.blockSize, 12);
}

} // namespace
