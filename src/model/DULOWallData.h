#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Part types of the block system. Plain 32-bit values: 0 to 10 are foam blocks,
// 11 to 16 accessories, 17 stands for no part.
struct DULOBlockType
{
    enum : std::int32_t {
        Straight = 0,
        StraightHalf = 1,
        Corner = 2,
        CornerHalf = 3,
        Angle = 4,
        StraightCurb = 5,
        CornerCurb = 6,
        TBlock = 7,
        Corbel = 8,
        Tapered = 9,
        Radius = 10,
        Buck = 11,
        Extender = 12,
        HV = 13,
        R9 = 14,
        Corvane = 15,
        Sarnel = 16,
        None = 17,
    };
};

// Block sizes: the concrete thickness of the wall in inches.
struct DULOBlockSize
{
    enum : std::int32_t {
        Four = 4,
        Six = 6,
        Eight = 8,
        Ten = 10,
        Twelve = 12,
    };
};

// The fixed product catalogue: which part types exist at which block sizes, and their
// weights, bundle sizes, trailer room and face dimensions.
class DULOWallData
{
public:
    static bool getValidSizeWithBlockType(std::int32_t type, std::int32_t size);

    static double getLengthWithBlockType(std::int32_t type, std::int32_t size);
    static double getHeightWithBlockType(std::int32_t type, std::int32_t size);
    static double getSquareFeetWithBlockType(std::int32_t type, std::int32_t size);
    static double getWeightWithBlockType(std::int32_t type, std::int32_t size);
    static double getTrailerAllowanceWithBlockType(std::int32_t type, std::int32_t size);
    static std::int32_t getBundleSizeWithBlockType(std::int32_t type, std::int32_t size);

    static std::optional<std::string> getPartNameWithBlockType(std::int32_t type);
    static std::optional<std::string> getBasicPartStringWithBlockType(std::int32_t type);
    static std::int32_t getBlockTypeWithBasicPartString(const std::string &text);
    static std::optional<std::string> getBasicSizeStringWithBlockSize(std::int32_t size);
    static std::int32_t getBlockSizeWithBasicSizeString(const std::string &text);
};
