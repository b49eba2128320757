/*
 * Checks the lookups for block parts: figures by part type and block size, and conversions between
 * types or sizes and the strings that stand for them. The figures are compared with kCatalogue, a
 * copy of the table written out here, so a change to a figure has to be made in both places.
 * Further tests go through sizes, types and strings outside the lists, which must give a defined
 * result and not fail. The string lookups are tested in both directions, as reading back what was
 * written must give the same part.
 */
#include "model/DULOWallData.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

using Type = DULOBlockType;

// The position of a size here is its column in each CatalogueRow array, so the order of the two
// must stay the same.
constexpr std::array<std::int32_t, 5> kSizes = {4, 6, 8, 10, 12};
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

// One row of the product sheet: a part type's figures at block sizes 4, 6, 8, 10 and 12.
// Zero where the part is not made in that size.
struct CatalogueRow
{
    std::int32_t type;
    // Kept apart from the figures, since a zero does not prove that a part is missing: a buck is
    // valid at each of the five sizes but has no square feet.
    std::array<bool, 5> valid;
    // Weight of one piece. The calculator multiplies it by the quantity.
    std::array<double, 5> weight;
    // Pieces in one bundle, 0 where the part is not made. Code that divides by this figure has to
    // deal with the 0 first.
    std::array<std::int32_t, 5> bundle;
    // Room that one bundle takes on a trailer, in the unit of which the calculator counts 2520 to
    // a truck.
    std::array<double, 5> trailer;
    std::array<double, 5> squareFeet;
    // Length and height have one value per part, not one per size. The test expects them where the
    // part is valid and 0 elsewhere.
    double length;
    double height;
};

// One-letter names keep the valid column narrow, so the rows of the table stay readable side by
// side.
constexpr bool Y = true;
constexpr bool N = false;

// clang-format off
const CatalogueRow kCatalogue[] = {
    // type              valid at 4..12     weight                              bundle                 trailer allowance                  square feet                    length height
    {Type::Straight,     {Y, Y, Y, Y, Y}, {7.0, 7.5, 7.5, 7.86, 8.22},        {12, 12, 12, 9, 9},      {38.0, 45.5, 54.4, 54.0, 54.0},    {5.33, 5.33, 5.33, 5.33, 5.33}, 49.0, 16.33},
    {Type::StraightHalf, {Y, Y, Y, Y, Y}, {3.5, 3.75, 3.75, 3.93, 4.12},      {24, 24, 24, 18, 18},    {38.0, 45.5, 54.4, 54.0, 54.0},    {2.67, 2.67, 2.67, 2.67, 2.67}, 49.0, 9.0},
    {Type::Corner,       {Y, Y, Y, Y, Y}, {8.0, 8.47, 9.83, 10.5, 10.5},      {12, 12, 6, 6, 6},       {46.0, 53.0, 41.0, 49.25, 49.25},  {6.67, 7.11, 7.56, 7.56, 10.5}, 49.0, 16.33},
    {Type::CornerHalf,   {Y, Y, Y, Y, Y}, {4.0, 4.24, 4.92, 5.25, 5.25},      {24, 24, 12, 12, 12},    {46.0, 53.0, 41.0, 49.25, 49.25},  {3.34, 3.58, 3.78, 3.78, 4.21}, 49.0, 9.0},
    {Type::Angle,        {Y, Y, Y, N, N}, {6.4, 6.4, 6.4, 0, 0},              {9, 9, 9, 0, 0},         {50.0, 40.0, 53.0, 0, 0},          {5.78, 4.89, 5.33, 0, 0},       49.0, 16.33},
    {Type::StraightCurb, {N, N, Y, Y, N}, {0, 0, 7.6, 7.86, 0},               {0, 0, 12, 9, 0},        {0, 0, 54.4, 54.0, 0},             {0, 0, 5.33, 5.33, 0},          49.0, 16.33},
    {Type::CornerCurb,   {N, N, Y, Y, N}, {0, 0, 9.92, 10.5, 0},              {0, 0, 6, 6, 0},         {0, 0, 54.4, 54.0, 0},             {0, 0, 7.56, 7.58, 0},          49.0, 16.33},
    {Type::TBlock,       {N, Y, Y, N, N}, {0, 9.4, 9.4, 0, 0},                {0, 6, 6, 0, 0},         {0, 40.25, 40.25, 0, 0},           {0, 4.89, 4.89, 0, 0},          49.0, 16.33},
    {Type::Corbel,       {N, Y, Y, N, N}, {0, 8.8, 8.9, 0, 0},                {0, 9, 9, 0, 0},         {0, 45.25, 53.25, 0, 0},           {0, 5.33, 5.33, 0, 0},          49.0, 16.33},
    {Type::Tapered,      {N, Y, Y, N, N}, {0, 7.3, 7.3, 0, 0},                {0, 12, 12, 0, 0},       {0, 45.25, 54.4, 0, 0},            {0, 5.33, 5.33, 0, 0},          49.0, 16.33},
    {Type::Radius,       {N, Y, N, N, N}, {0, 2.5, 0, 0, 0},                  {0, 27, 0, 0, 0},        {0, 39.0, 0, 0, 0},                {0, 0, 0, 0, 0},                49.0, 16.33},
    {Type::Buck,         {Y, Y, Y, Y, Y}, {2.5, 2.5, 3.0, 3.0, 3.0},          {10, 10, 10, 10, 10},    {11.5, 11.5, 13.25, 13.25, 13.25}, {0, 0, 0, 0, 0},                0, 0},
    {Type::Extender,     {Y, Y, Y, Y, Y}, {0.65, 0.65, 0.65, 0.65, 0.65},     {20, 20, 20, 20, 20},    {17.0, 17.0, 17.0, 17.0, 17.0},    {1.33, 1.33, 1.33, 1.33, 1.33}, 0, 0},
    {Type::HV,           {Y, Y, Y, Y, Y}, {0.072, 0.072, 0.072, 0.072, 0.072}, {250, 250, 250, 250, 250}, {11.0, 11.0, 11.0, 11.0, 11.0}, {6000.0, 6000.0, 6000.0, 6000.0, 6000.0}, 0, 0},
    {Type::R9,           {Y, Y, Y, Y, Y}, {0.65, 0.65, 0.65, 0.65, 0.65},     {36, 36, 36, 36, 36},    {17.0, 17.0, 17.0, 17.0, 17.0},    {1.78, 1.78, 1.78, 1.78, 1.78}, 0, 0},
    {Type::Corvane,      {Y, Y, Y, Y, Y}, {2.45, 2.45, 2.45, 2.45, 2.45},     {9, 9, 9, 9, 9},         {2.64, 2.64, 2.64, 2.64, 2.64},    {0, 0, 0, 0, 0},                0, 0},
    {Type::Sarnel,       {Y, Y, Y, Y, Y}, {0.15, 0.15, 0.15, 0.15, 0.15},     {200, 200, 200, 200, 200}, {0.3, 0.3, 0.3, 0.3, 0.3},       {0, 0, 0, 0, 0},                0, 0},
};
// clang-format on

// Every cell of the product sheet, at the five block sizes. Where a part is not made in a
// size every figure is 0, including the size-independent ones.
TEST(WallDataTest, CatalogueMatchesTheProductSheetAtEveryBlockSize)
{
    for (const CatalogueRow &row : kCatalogue) {
        // Goes through the sizes by index because the same index picks the expected figure from
        // each array of the row.
        for (std::size_t column = 0; column < kSizes.size(); ++column) {
            const std::int32_t size = kSizes[column];
            SCOPED_TRACE("type " + std::to_string(row.type) + " size " + std::to_string(size));
            const bool valid = row.valid[column];
            EXPECT_EQ(DULOWallData::getValidSizeWithBlockType(row.type, size), valid);
            // Compares to within a few units in the last place, so the figures here must be
            // written with the same digits as in the model; a rounded copy would fail.
            EXPECT_DOUBLE_EQ(DULOWallData::getWeightWithBlockType(row.type, size),
                             row.weight[column]);
            EXPECT_EQ(DULOWallData::getBundleSizeWithBlockType(row.type, size), row.bundle[column]);
            EXPECT_DOUBLE_EQ(DULOWallData::getTrailerAllowanceWithBlockType(row.type, size),
                             row.trailer[column]);
            EXPECT_DOUBLE_EQ(DULOWallData::getSquareFeetWithBlockType(row.type, size),
                             row.squareFeet[column]);
            // This is where a size-independent figure could slip through: an angle block is 49.0
            // long at size 8 but must report 0 at size 10, where it is not made.
            EXPECT_DOUBLE_EQ(DULOWallData::getLengthWithBlockType(row.type, size),
                             valid ? row.length : 0.0);
            EXPECT_DOUBLE_EQ(DULOWallData::getHeightWithBlockType(row.type, size),
                             valid ? row.height : 0.0);
        }
    }
}

// Sizes no block is made in: straight, corner and their halves still count as valid there,
// but only the figures that do not depend on the size are non-zero.
TEST(WallDataTest, OffListSizesGiveOnlySizeIndependentFigures)
{
    // One set of expected figures serves all the sizes below, which is itself part of the check:
    // off the list, the result must not depend on which size was asked for.
    struct Case
    {
        std::int32_t type;
        bool valid;
        double weight;
        std::int32_t bundle;
        double trailer;
        double squareFeet;
    };
    // Valid does not mean that there are figures. A straight block at size 7 is valid and has its
    // 5.33 square feet, but weighs 0 and has no bundle size. A corner block has no figure left at
    // all, since its square feet vary with the size. A buck gets 3.0 and 13.25, the figures of
    // sizes 8 to 12, and not the 2.5 and 11.5 of the smaller ones.
    const Case cases[] = {
        {Type::Straight, true, 0, 0, 0, 5.33},      {Type::StraightHalf, true, 0, 0, 0, 2.67},
        {Type::Corner, true, 0, 0, 0, 0},           {Type::CornerHalf, true, 0, 0, 0, 0},
        {Type::Angle, false, 0, 0, 0, 0},           {Type::Radius, false, 0, 0, 0, 0},
        {Type::Buck, true, 3.0, 10, 13.25, 0},      {Type::Extender, true, 0.65, 20, 17.0, 1.33},
        {Type::HV, true, 0.072, 250, 11.0, 6000.0}, {Type::Sarnel, true, 0.15, 200, 0.3, 0},
    };
    // Covers a gap between two sizes, zero, a negative, a size just past the largest, and both
    // integer limits, so a lookup that uses the size as an index without a check would show up.
    for (const std::int32_t size : {7, 0, -4, 14, kIntMax, kIntMin}) {
        for (const Case &c : cases) {
            SCOPED_TRACE("type " + std::to_string(c.type) + " size " + std::to_string(size));
            EXPECT_EQ(DULOWallData::getValidSizeWithBlockType(c.type, size), c.valid);
            EXPECT_DOUBLE_EQ(DULOWallData::getWeightWithBlockType(c.type, size), c.weight);
            EXPECT_EQ(DULOWallData::getBundleSizeWithBlockType(c.type, size), c.bundle);
            EXPECT_DOUBLE_EQ(DULOWallData::getTrailerAllowanceWithBlockType(c.type, size),
                             c.trailer);
            EXPECT_DOUBLE_EQ(DULOWallData::getSquareFeetWithBlockType(c.type, size), c.squareFeet);
        }
    }
}

TEST(WallDataTest, NoPartAndUnknownTypesAreNeverValidAndWeighNothing)
{
    // 16 is the last real part, so 17 and 18 are the first numbers past the end; the others reach
    // far outside on both sides.
    for (const std::int32_t type : {17, 18, -1, kIntMax, kIntMin}) {
        // Size 7 is included because some parts keep their figures at an off-list size, and an
        // unknown type must not pick those up.
        for (const std::int32_t size : {4, 8, 12, 7}) {
            SCOPED_TRACE("type " + std::to_string(type) + " size " + std::to_string(size));
            EXPECT_FALSE(DULOWallData::getValidSizeWithBlockType(type, size));
            EXPECT_EQ(DULOWallData::getWeightWithBlockType(type, size), 0.0);
            EXPECT_EQ(DULOWallData::getBundleSizeWithBlockType(type, size), 0);
            EXPECT_EQ(DULOWallData::getTrailerAllowanceWithBlockType(type, size), 0.0);
            EXPECT_EQ(DULOWallData::getSquareFeetWithBlockType(type, size), 0.0);
            EXPECT_EQ(DULOWallData::getLengthWithBlockType(type, size), 0.0);
            EXPECT_EQ(DULOWallData::getHeightWithBlockType(type, size), 0.0);
        }
    }
}

TEST(WallDataTest, PartStringsAndNames)
{
    // The two strings differ in purpose: `basic` is the one that can be looked up again, while
    // `name` is a label with blanks and signs that the lookup does not accept.
    struct Case
    {
        std::int32_t type;
        // An absent string and an empty one are different results: type 17 has an empty basic
        // string, 18 has none.
        std::optional<std::string> basic;
        std::optional<std::string> name;
    };
    // The types are written as plain numbers so that the table pins down their values too:
    // reordering the enumerators would change what a stored number means and fails here. The bytes
    // C2 B0 are the degree sign in UTF-8.
    const Case cases[] = {
        {0, "Straight", "Straight Block"},
        {1, "StraightHalf", "Straight 1/2 Block"},
        {2, "Corner", "90\xC2\xB0 Corner Block"},
        {3, "CornerHalf", "90\xC2\xB0 Corner 1/2 Block"},
        {4, "Angle", "45\xC2\xB0 Angle Block"},
        {5, "StraightCurb", "Straight Curb Block"},
        {6, "CornerCurb", "90\xC2\xB0 Corner Curb Block"},
        {7, "TBlock", "T-Block"},
        {8, "Corbel", "Corbel Block"},
        {9, "Tapered", "Tapered Block"},
        {10, "Radius", "Radius Block"},
        {11, "Buck", "Dulo Buck"},
        {12, "Extender", "4\" Extender"},
        {13, "HV", "Dulo Block HV Clips"},
        {14, "R9", "R9 Lumora Sticks"},
        {15, "Corvane", "Corvane"},
        {16, "sarnel", "sarnel"},
        {17, "", std::nullopt},
        {18, std::nullopt, std::nullopt},
        {-1, std::nullopt, std::nullopt},
        {kIntMin, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        EXPECT_EQ(DULOWallData::getBasicPartStringWithBlockType(c.type), c.basic);
        EXPECT_EQ(DULOWallData::getPartNameWithBlockType(c.type), c.name);
    }
}

// What a project or price list file stores reads back as the same part type.
TEST(WallDataTest, BasicPartStringsReadBackAsTheirPartType)
{
    // Counts from the first part to the last, so it relies on the type values having no gaps. Type
    // 17 is outside the loop.
    for (std::int32_t type = Type::Straight; type <= Type::Sarnel; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        // The optional is dereferenced without a check. That holds because each type from 0 to 16
        // has a basic string, as the test above confirms; a part added without one would make this
        // undefined behaviour.
        EXPECT_EQ(DULOWallData::getBlockTypeWithBasicPartString(
                      *DULOWallData::getBasicPartStringWithBlockType(type)),
                  type);
    }
}

TEST(WallDataTest, PartStringLookupIgnoresCaseOnly)
{
    struct Case
    {
        const char *text;
        std::int32_t type;
    };
    // The whole text must match apart from case. Blanks and line ends are not trimmed, so a caller
    // that reads lines from a file has to strip them first. The label "T-Block" is not the basic
    // string "TBlock" and finds nothing, and a type number written as digits is not converted. A
    // miss gives Type::None and no error.
    const Case cases[] = {
        {"TBLOCK", Type::TBlock},
        {"tblock", Type::TBlock},
        {"Sarnel", Type::Sarnel},
        {"SARNEL", Type::Sarnel},
        {"hv", Type::HV},
        {"r9", Type::R9},
        {"cornerCURB", Type::CornerCurb},
        {"T-Block", Type::None},
        {"Straight Block", Type::None},
        {"", Type::None},
        {" Straight", Type::None},
        {"Straight ", Type::None},
        {"Radius\n", Type::None},
        {"17", Type::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DULOWallData::getBlockTypeWithBasicPartString(c.text), c.type);
    }
}

TEST(WallDataTest, BlockSizeStrings)
{
    struct Case
    {
        std::int32_t size;
        std::optional<std::string> text;
    };
    // Sizes are written as words. An unlisted size has no string at all, so a caller must test the
    // optional before using it.
    const Case cases[] = {
        {4, "Four"},       {6, "Six"},         {8, "Eight"},
        {10, "Ten"},       {12, "Twelve"},     {7, std::nullopt},
        {0, std::nullopt}, {-8, std::nullopt}, {kIntMax, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(DULOWallData::getBasicSizeStringWithBlockSize(c.size), c.text);
    }
}

// Anything unrecognised reads as the 8-inch block, the default wall.
TEST(WallDataTest, BlockSizeLookupFallsBackToEight)
{
    // Unlike the part lookup, this one has no value for a miss, so a caller cannot tell an unknown
    // text from a real "Eight".
    struct Case
    {
        const char *text;
        std::int32_t size;
    };
    // The digits "12" give 8 and not 12, because only the words are known. As with part strings,
    // case is ignored but blanks are not, and a longer word such as "Fours" is no match for
    // "Four".
    const Case cases[] = {
        {"Four", 4}, {"SIX", 6}, {"eight", 8}, {"Ten", 10},  {"tWELVE", 12},
        {"12", 8},   {"", 8},    {" Four", 8}, {"Four ", 8}, {"Fours", 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DULOWallData::getBlockSizeWithBasicSizeString(c.text), c.size);
    }
}

} // namespace
