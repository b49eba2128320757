#include "model/DULOWallData.h"

#include <array>
#include <string_view>

namespace {

using Type = DULOBlockType;

// Column of a block size in the per-size tables below, or -1 for a size the tables
// hold nothing at (odd sizes, below 4, above 12).
constexpr int sizeColumn(std::int32_t size)
{
    switch (size) {
    case DULOBlockSize::Four:
        return 0;
    case DULOBlockSize::Six:
        return 1;
    case DULOBlockSize::Eight:
        return 2;
    case DULOBlockSize::Ten:
        return 3;
    case DULOBlockSize::Twelve:
        return 4;
    default:
        return -1;
    }
}

// Rows are the foam blocks, Straight (0) to Radius (10); columns the sizes 4, 6, 8, 10, 12.
// A zero marks a size the block is not made in.
using BlockTable = std::array<std::array<double, 5>, 11>;

constexpr BlockTable kWeight = {{
    {7.0, 7.5, 7.5, 7.86, 8.22},   // Straight
    {3.5, 3.75, 3.75, 3.93, 4.12}, // StraightHalf
    {8.0, 8.47, 9.83, 10.5, 10.5}, // Corner
    {4.0, 4.24, 4.92, 5.25, 5.25}, // CornerHalf
    {6.4, 6.4, 6.4, 0, 0},         // Angle
    {0, 0, 7.6, 7.86, 0},          // StraightCurb
    {0, 0, 9.92, 10.5, 0},         // CornerCurb
    {0, 9.4, 9.4, 0, 0},           // TBlock
    {0, 8.8, 8.9, 0, 0},           // Corbel
    {0, 7.3, 7.3, 0, 0},           // Tapered
    {0, 2.5, 0, 0, 0},             // Radius
}};

constexpr std::array<std::array<std::int32_t, 5>, 11> kBundleSize = {{
    {12, 12, 12, 9, 9},   // Straight
    {24, 24, 24, 18, 18}, // StraightHalf
    {12, 12, 6, 6, 6},    // Corner
    {24, 24, 12, 12, 12}, // CornerHalf
    {9, 9, 9, 0, 0},      // Angle
    {0, 0, 12, 9, 0},     // StraightCurb
    {0, 0, 6, 6, 0},      // CornerCurb
    {0, 6, 6, 0, 0},      // TBlock
    {0, 9, 9, 0, 0},      // Corbel
    {0, 12, 12, 0, 0},    // Tapered
    {0, 27, 0, 0, 0},     // Radius
}};

// Half blocks travel in bundles that take the room of their full blocks; the two curb
// blocks share one row.
constexpr BlockTable kTrailerAllowance = {{
    {38.0, 45.5, 54.4, 54.0, 54.0},   // Straight
    {38.0, 45.5, 54.4, 54.0, 54.0},   // StraightHalf
    {46.0, 53.0, 41.0, 49.25, 49.25}, // Corner
    {46.0, 53.0, 41.0, 49.25, 49.25}, // CornerHalf
    {50.0, 40.0, 53.0, 0, 0},         // Angle
    {0, 0, 54.4, 54.0, 0},            // StraightCurb
    {0, 0, 54.4, 54.0, 0},            // CornerCurb
    {0, 40.25, 40.25, 0, 0},          // TBlock
    {0, 45.25, 53.25, 0, 0},          // Corbel
    {0, 45.25, 54.4, 0, 0},           // Tapered
    {0, 39.0, 0, 0, 0},               // Radius
}};

// Straight and straight half blocks cover the same face at every size; they are answered
// before this table is read.
constexpr BlockTable kSquareFeet = {{
    {0, 0, 0, 0, 0},                // Straight (5.33 at any size)
    {0, 0, 0, 0, 0},                // StraightHalf (2.67 at any size)
    {6.67, 7.11, 7.56, 7.56, 10.5}, // Corner
    {3.34, 3.58, 3.78, 3.78, 4.21}, // CornerHalf
    {5.78, 4.89, 5.33, 0, 0},       // Angle
    {0, 0, 5.33, 5.33, 0},          // StraightCurb
    {0, 0, 7.56, 7.58, 0},          // CornerCurb
    {0, 4.89, 4.89, 0, 0},          // TBlock
    {0, 5.33, 5.33, 0, 0},          // Corbel
    {0, 5.33, 5.33, 0, 0},          // Tapered
    {0, 0, 0, 0, 0},                // Radius
}};

// Looks up a foam block (type 0 to 10) in a per-size table.
template <typename Table>
constexpr auto blockTableValue(const Table &table, std::int32_t type, std::int32_t size)
{
    const int column = sizeColumn(size);
    using Value = typename Table::value_type::value_type;
    return column < 0 ? Value{} : table[static_cast<std::size_t>(type)][column];
}

struct PartStrings
{
    std::string_view basic;
    std::string_view name;
};

// Indexed by part type 0 to 16. The basic strings are what project and price list files
// store, so their case matters ("sarnel" has always been written in small letters).
constexpr std::array<PartStrings, 17> kPartStrings = {{
    {"Straight", "Straight Block"},
    {"StraightHalf", "Straight 1/2 Block"},
    {"Corner", "90\u00B0 Corner Block"},
    {"CornerHalf", "90\u00B0 Corner 1/2 Block"},
    {"Angle", "45\u00B0 Angle Block"},
    {"StraightCurb", "Straight Curb Block"},
    {"CornerCurb", "90\u00B0 Corner Curb Block"},
    {"TBlock", "T-Block"},
    {"Corbel", "Corbel Block"},
    {"Tapered", "Tapered Block"},
    {"Radius", "Radius Block"},
    {"Buck", "Dulo Buck"},
    {"Extender", "4\" Extender"},
    {"HV", "Dulo Block HV Clips"},
    {"R9", "R9 Lumora Sticks"},
    {"Corvane", "Corvane"},
    {"sarnel", "sarnel"},
}};

std::string toLower(const std::string &text)
{
    std::string lower = text;
    for (char &c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

} // namespace

bool DULOWallData::getValidSizeWithBlockType(std::int32_t type, std::int32_t size)
{
    switch (type) {
    case Type::Straight:
    case Type::StraightHalf:
    case Type::Corner:
    case Type::CornerHalf:
        return true;
    case Type::Angle:
        return size == 4 || size == 6 || size == 8;
    case Type::StraightCurb:
    case Type::CornerCurb:
        return size == 8 || size == 10;
    case Type::TBlock:
    case Type::Corbel:
    case Type::Tapered:
        return size == 6 || size == 8;
    case Type::Radius:
        return size == 6;
    case Type::Buck:
    case Type::Extender:
    case Type::HV:
    case Type::R9:
    case Type::Corvane:
    case Type::Sarnel:
        return true;
    default:
        return false;
    }
}

// Every block is 49 inches long; half blocks are 9 inches high, the rest one 16.33-inch course.
double DULOWallData::getLengthWithBlockType(std::int32_t type, std::int32_t size)
{
    if (!getValidSizeWithBlockType(type, size))
        return 0.0;
    return type <= Type::Radius ? 49.0 : 0.0;
}

double DULOWallData::getHeightWithBlockType(std::int32_t type, std::int32_t size)
{
    if (!getValidSizeWithBlockType(type, size))
        return 0.0;
    if (type == Type::StraightHalf || type == Type::CornerHalf)
        return 9.0;
    return type <= Type::Radius ? 16.33 : 0.0;
}

double DULOWallData::getSquareFeetWithBlockType(std::int32_t type, std::int32_t size)
{
    if (!getValidSizeWithBlockType(type, size))
        return 0.0;
    switch (type) {
    case Type::Straight:
        return 5.33;
    case Type::StraightHalf:
        return 2.67;
    case Type::Buck:
        return 0.0;
    case Type::Extender:
        return 1.33;
    case Type::HV:
        return 6000.0;
    case Type::R9:
        return 1.78;
    case Type::Corvane:
    case Type::Sarnel:
        return 0.0;
    default:
        return blockTableValue(kSquareFeet, type, size);
    }
}

double DULOWallData::getWeightWithBlockType(std::int32_t type, std::int32_t size)
{
    if (!getValidSizeWithBlockType(type, size))
        return 0.0;
    switch (type) {
    case Type::Buck:
        return (size == 4 || size == 6) ? 2.5 : 3.0;
    case Type::Extender:
        return 0.65;
    case Type::HV:
        return 0.072;
    case Type::R9:
        return 0.65;
    case Type::Corvane:
        return 2.45;
    case Type::Sarnel:
        return 0.15;
    default:
        return blockTableValue(kWeight, type, size);
    }
}

double DULOWallData::getTrailerAllowanceWithBlockType(std::int32_t type, std::int32_t size)
{
    if (!getValidSizeWithBlockType(type, size))
        return 0.0;
    switch (type) {
    case Type::Buck:
        return (size == 4 || size == 6) ? 11.5 : 13.25;
    case Type::Extender:
        return 17.0;
    case Type::HV:
        return 11.0;
    case Type::R9:
        return 17.0;
    case Type::Corvane:
        return 2.64;
    case Type::Sarnel:
        return 0.3;
    default:
        return blockTableValue(kTrailerAllowance, type, size);
    }
}

std::int32_t DULOWallData::getBundleSizeWithBlockType(std::int32_t type, std::int32_t size)
{
    if (!getValidSizeWithBlockType(type, size))
        return 0;
    switch (type) {
    case Type::Buck:
        return 10;
    case Type::Extender:
        return 20;
    case Type::HV:
        return 250;
    case Type::R9:
        return 36;
    case Type::Corvane:
        return 9;
    case Type::Sarnel:
        return 200;
    default:
        return blockTableValue(kBundleSize, type, size);
    }
}

std::optional<std::string> DULOWallData::getPartNameWithBlockType(std::int32_t type)
{
    if (type < Type::Straight || type > Type::Sarnel)
        return std::nullopt;
    return std::string(kPartStrings[static_cast<std::size_t>(type)].name);
}

std::optional<std::string> DULOWallData::getBasicPartStringWithBlockType(std::int32_t type)
{
    if (type == Type::None)
        return std::string();
    if (type < Type::Straight || type > Type::Sarnel)
        return std::nullopt;
    return std::string(kPartStrings[static_cast<std::size_t>(type)].basic);
}

std::int32_t DULOWallData::getBlockTypeWithBasicPartString(const std::string &text)
{
    // Matched without regard to case, and with no trimming of blanks.
    struct Match
    {
        std::string_view lower;
        std::int32_t type;
    };
    static constexpr std::array<Match, 17> kMatches = {{
        {"straight", Type::Straight},
        {"straighthalf", Type::StraightHalf},
        {"corner", Type::Corner},
        {"cornerhalf", Type::CornerHalf},
        {"angle", Type::Angle},
        {"tblock", Type::TBlock},
        {"corbel", Type::Corbel},
        {"tapered", Type::Tapered},
        {"radius", Type::Radius},
        {"buck", Type::Buck},
        {"straightcurb", Type::StraightCurb},
        {"cornercurb", Type::CornerCurb},
        {"extender", Type::Extender},
        {"hv", Type::HV},
        {"r9", Type::R9},
        {"corvane", Type::Corvane},
        {"sarnel", Type::Sarnel},
    }};
    const std::string lower = toLower(text);
    for (const Match &match : kMatches) {
        if (lower == match.lower)
            return match.type;
    }
    return Type::None;
}

std::optional<std::string> DULOWallData::getBasicSizeStringWithBlockSize(std::int32_t size)
{
    switch (size) {
    case DULOBlockSize::Four:
        return std::string("Four");
    case DULOBlockSize::Six:
        return std::string("Six");
    case DULOBlockSize::Eight:
        return std::string("Eight");
    case DULOBlockSize::Ten:
        return std::string("Ten");
    case DULOBlockSize::Twelve:
        return std::string("Twelve");
    default:
        return std::nullopt;
    }
}

std::int32_t DULOWallData::getBlockSizeWithBasicSizeString(const std::string &text)
{
    const std::string lower = toLower(text);
    if (lower == "four")
        return DULOBlockSize::Four;
    if (lower == "six")
        return DULOBlockSize::Six;
    if (lower == "ten")
        return DULOBlockSize::Ten;
    if (lower == "twelve")
        return DULOBlockSize::Twelve;
    // "eight" and every text a file should not hold read as the common 8-inch block.
    return DULOBlockSize::Eight;
}
