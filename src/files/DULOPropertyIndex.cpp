#include "files/DULOPropertyIndex.h"

#include <array>
#include <cstddef>

namespace {

using Index = DULOPropertyIndex;
using E = DULOElement;

struct NameEntry
{
    std::string_view name;
    DULOElement element;
    std::int32_t index;
};

constexpr NameEntry kNames[] = {
    {"Workbook", E::Workbook, Index::None},
    {"Worksheets", E::Worksheets, Index::None},
    {"Worksheet", E::Worksheet, Index::None},
    {"ConcreteData", E::ConcreteData, Index::None},
    {"OpeningData", E::OpeningData, Index::None},
    {"OpeningList", E::OpeningList, Index::None},
    {"Opening", E::Opening, Index::None},
    {"RebarData", E::RebarData, Index::None},
    {"TiltData", E::TiltData, Index::None},
    {"WallData", E::WallData, Index::None},
    {"ManHourData", E::ManHourData, Index::None},
    {"PricingData", E::PricingData, Index::None},
    {"Pricing", E::Pricing, Index::None},
    {"PriceItems", E::PriceItems, Index::None},
    {"PriceItem", E::PriceItem, Index::None},
    {"CustomItems", E::CustomItems, Index::None},
    {"Items", E::Items, Index::None},
    {"CustomItem", E::CustomItem, Index::None},
    {"Measurement", E::Measurement, Index::None},
    {"WallLength", E::WallLength, Index::None},
    {"WallHeight", E::WallHeight, Index::None},
    {"ProjectName", E::ProjectName, Index::ProjectName},
    {"ClientName", E::ClientName, Index::ClientName},
    {"ProjectDate", E::ProjectDate, Index::ProjectDate},
    {"ProjectVersion", E::ProjectVersion, Index::ProjectVersion},
    {"DistributorName", E::DistributorName, Index::DistributorName},
    {"RoundToFullBundles", E::RoundToFullBundles, Index::RoundToFullBundles},
    {"SummarizeWall", E::SummarizeWall, Index::SummarizeWall},
    {"SummarizeRebar", E::SummarizeRebar, Index::SummarizeRebar},
    {"SummarizeConcrete", E::SummarizeConcrete, Index::SummarizeConcrete},
    {"SummarizeTilt", E::SummarizeTilt, Index::SummarizeTilt},
    {"SummarizeManHours", E::SummarizeManHours, Index::SummarizeManHours},
    {"Notes", E::Notes, Index::Notes},
    {"FootingWidth", E::FootingWidth, Index::FootingWidth},
    {"FootingLength", E::FootingLength, Index::FootingLength},
    {"FootingDepth", E::FootingDepth, Index::FootingDepth},
    {"PileDepth", E::PileDepth, Index::PileDepth},
    {"PileDiameter", E::PileDiameter, Index::PileDiameter},
    {"PileCount", E::PileCount, Index::PileCount},
    {"SlabLength", E::SlabLength, Index::SlabLength},
    {"SlabWidth", E::SlabWidth, Index::SlabWidth},
    {"SlabDepth", E::SlabDepth, Index::SlabDepth},
    {"WallThickness", E::WallThickness, Index::WallThickness},
    {"RemoveSqFtOpenings", E::RemoveSqFtOpenings, Index::RemoveSqFtOpenings},
    {"SqFtOpenings", E::SqFtOpenings, Index::SqFtOpenings},
    {"RowNumber", E::RowNumber, Index::RowNumber},
    {"NumberOfOpenings", E::NumberOfOpenings, Index::NumberOfOpenings},
    {"OpeningWidth", E::OpeningWidth, Index::OpeningWidth},
    {"OpeningHeight", E::OpeningHeight, Index::OpeningHeight},
    {"UseSill", E::UseSill, Index::UseSill},
    {"HorizontalSize1", E::HorizontalSize1, Index::HorizontalSize1},
    {"HorizontalRowCount1", E::HorizontalRowCount1, Index::HorizontalRowCount1},
    {"HorizontalLap1", E::HorizontalLap1, Index::HorizontalLap1},
    {"HorizontalSize2", E::HorizontalSize2, Index::HorizontalSize2},
    {"HorizontalRowCount2", E::HorizontalRowCount2, Index::HorizontalRowCount2},
    {"HorizontalLap2", E::HorizontalLap2, Index::HorizontalLap2},
    {"VerticalSize", E::VerticalSize, Index::VerticalSize},
    {"VerticalSpacing", E::VerticalSpacing, Index::VerticalSpacing},
    {"DowelSize", E::DowelSize, Index::DowelSize},
    {"DowelSpacing", E::DowelSpacing, Index::DowelSpacing},
    {"DowelLength", E::DowelLength, Index::DowelLength},
    {"BlockSize", E::BlockSize, Index::BlockSize},
    {"InsideCornerLocations", E::InsideCornerLocations, Index::InsideCornerLocations},
    {"OutsideCornerLocations", E::OutsideCornerLocations, Index::OutsideCornerLocations},
    {"AngleLocations", E::AngleLocations, Index::AngleLocations},
    {"TBlockLocations", E::TBlockLocations, Index::TBlockLocations},
    {"LinearFeetCorbel", E::LinearFeetCorbel, Index::LinearFeetCorbel},
    {"LinearFeetCurb", E::LinearFeetCurb, Index::LinearFeetCurb},
    {"CurbCornerLocations", E::CurbCornerLocations, Index::CurbCornerLocations},
    {"LinearFeetTapered", E::LinearFeetTapered, Index::LinearFeetTapered},
    {"LinearFeetRadius", E::LinearFeetRadius, Index::LinearFeetRadius},
    {"Radius", E::Radius, Index::Radius},
    {"SquareFeetOpenings", E::SquareFeetOpenings, Index::SquareFeetOpenings},
    {"LinearFeetBuck", E::LinearFeetBuck, Index::LinearFeetBuck},
    {"StraightBlockAdded", E::StraightBlockAdded, Index::StraightBlockAdded},
    {"CornerBlockAdded", E::CornerBlockAdded, Index::CornerBlockAdded},
    {"LumoraStickLayers", E::LumoraStickLayers, Index::LumoraStickLayers},
    {"UseCutBlock", E::UseCutBlock, Index::UseCutBlock},
    {"UseHalfBlock", E::UseHalfBlock, Index::UseHalfBlock},
    {"UseExtenders", E::UseExtenders, Index::UseExtenders},
    {"UseCorvane", E::UseCorvane, Index::UseCorvane},
    {"SarnelBrickHeight", E::SarnelBrickHeight, Index::SarnelBrickHeight},
    {"SarnelBrickLength", E::SarnelBrickLength, Index::SarnelBrickLength},
    {"SarnelPerBlock", E::SarnelPerBlock, Index::SarnelPerBlock},
    {"WastePercentage", E::WastePercentage, Index::WastePercentage},
    {"SquareFeetOfWall", E::SquareFeetOfWall, Index::SquareFeetOfWall},
    {"CornersAndTs", E::CornersAndTs, Index::CornersAndTs},
    {"SquareFeetOfOpenings", E::SquareFeetOfOpenings, Index::SquareFeetOfOpenings},
    {"LinealFeetCorbelCurbTapered", E::LinealFeetCorbelCurbTapered,
     Index::LinealFeetCorbelCurbTapered},
    {"RebarComplexity", E::RebarComplexity, Index::RebarComplexity},
    {"CrewExperience", E::CrewExperience, Index::CrewExperience},
    {"SiteConditions", E::SiteConditions, Index::SiteConditions},
    {"OtherTurns", E::OtherTurns, Index::OtherTurns},
    {"LaborCost", E::LaborCost, Index::LaborCost},
    {"CrewSize", E::CrewSize, Index::CrewSize},
    {"PartSize", E::PartSize, Index::PartSize},
    {"PartType", E::PartType, Index::PartType},
    {"Price", E::Price, Index::Price},
    {"Name", E::Name, Index::Name},
    {"Quantity", E::Quantity, Index::Quantity},
    {"Unit", E::Unit, Index::Unit},
    {"Cost", E::Cost, Index::Cost},
    {"TiedToWorkbook", E::TiedToWorkbook, Index::TiedToWorkbook},
    {"CalculatorType", E::CalculatorType, Index::CalculatorType},
    {"Visible", E::Visible, Index::Visible},
};

constexpr std::size_t kNameCount = std::size(kNames);
constexpr std::size_t kElementCount = static_cast<std::size_t>(E::Visible) + 1;

// Names hashed into a table four times their number, with linear probing. The hash mixes the
// length with the first, middle and last letters, so a lookup costs one pass to find the tag's
// end, a few operations and one comparison (the table is checked to need no more than two).
constexpr std::size_t kTableSize = 512;
static_assert(kTableSize >= 4 * kNameCount);

constexpr std::size_t hashOf(const char *name, std::size_t length)
{
    if (length == 0)
        return 0;
    const auto letter = [&](std::size_t i) {
        return static_cast<std::size_t>(static_cast<unsigned char>(name[i]));
    };
    return (length * 54 + letter(0) * 25 + letter(length / 2) * 125 + letter(length - 1) * 8 +
            letter(length / 3) * 229) %
           kTableSize;
}

struct Table
{
    // 0 is an empty slot; other slots hold the entry's position plus one.
    std::array<std::uint8_t, kTableSize> slots{};
    std::size_t longestProbe = 0;
};

constexpr Table makeTable()
{
    Table table;
    for (std::size_t i = 0; i < kNameCount; ++i) {
        std::size_t slot = hashOf(kNames[i].name.data(), kNames[i].name.size());
        std::size_t probe = 1;
        while (table.slots[slot] != 0) {
            slot = (slot + 1) % kTableSize;
            ++probe;
        }
        table.slots[slot] = static_cast<std::uint8_t>(i + 1);
        table.longestProbe = probe > table.longestProbe ? probe : table.longestProbe;
    }
    return table;
}

constexpr Table kTable = makeTable();
static_assert(kTable.longestProbe <= 2);

bool sameName(std::string_view entry, const char *name, std::size_t length)
{
    if (entry.size() != length)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (entry[i] != name[i])
            return false;
    }
    return true;
}

DULOElement lookUp(const char *name, std::size_t length)
{
    for (std::size_t slot = hashOf(name, length);; slot = (slot + 1) % kTableSize) {
        const std::uint8_t entry = kTable.slots[slot];
        if (entry == 0)
            return DULOElement::Unknown;
        if (sameName(kNames[entry - 1].name, name, length))
            return kNames[entry - 1].element;
    }
}

constexpr std::array<std::int32_t, kElementCount> makeIndexes()
{
    std::array<std::int32_t, kElementCount> indexes{};
    for (std::int32_t &index : indexes)
        index = Index::None;
    for (const NameEntry &entry : kNames)
        indexes[static_cast<std::size_t>(entry.element)] = entry.index;
    return indexes;
}

constexpr std::array<std::int32_t, kElementCount> kIndexes = makeIndexes();

// Every element has exactly one name.
constexpr bool everyElementNamedOnce()
{
    std::array<int, kElementCount> seen{};
    for (const NameEntry &entry : kNames)
        ++seen[static_cast<std::size_t>(entry.element)];
    for (std::size_t i = 1; i < kElementCount; ++i) {
        if (seen[i] != 1)
            return false;
    }
    return seen[0] == 0;
}
static_assert(everyElementNamedOnce());

} // namespace

DULOElement getElementWithName(std::string_view name)
{
    return lookUp(name.data(), name.size());
}

DULOElement getElementWithCName(const char *name)
{
    std::size_t length = 0;
    while (name[length] != '\0')
        ++length;
    return lookUp(name, length);
}

std::int32_t getPropertyIndexWithElement(DULOElement element)
{
    const auto slot = static_cast<std::size_t>(element);
    return slot < kElementCount ? kIndexes[slot] : DULOPropertyIndex::None;
}
