#include "files/DULOPropertyIndex.h"

#include "files/DULORecordFields.h"

#include <array>
#include <cstddef>

namespace {

using E = DULOElement;

struct BlockName
{
    std::string_view name;
    DULOElement element;
};

// The blocks and lists; the field names come from the record tables.
constexpr BlockName kBlockNames[] = {
    {"Workbook", E::Workbook},
    {"Worksheets", E::Worksheets},
    {"Worksheet", E::Worksheet},
    {DULORecordFields<DULOConcrete>::block, E::ConcreteData},
    {"OpeningData", E::OpeningData},
    {"OpeningList", E::OpeningList},
    {DULORecordFields<DULOOpening>::block, E::Opening},
    {DULORecordFields<DULORebar>::block, E::RebarData},
    {DULORecordFields<DULOTilt>::block, E::TiltData},
    {DULORecordFields<DULOWall>::block, E::WallData},
    {DULORecordFields<DULOManHours>::block, E::ManHourData},
    {"PricingData", E::PricingData},
    {"Pricing", E::Pricing},
    {"PriceItems", E::PriceItems},
    {DULORecordFields<DULOPriceItem>::block, E::PriceItem},
    {"CustomItems", E::CustomItems},
    {"Items", E::Items},
    {DULORecordFields<DULOCustomItem>::block, E::CustomItem},
    {"Footprint", E::Footprint},
    {"FootprintWallWidth", E::FootprintWallWidth},
    {"FootprintPath", E::FootprintPath},
    {"FootprintClosed", E::FootprintClosed},
    {"FootprintOutside", E::FootprintOutside},
    {"FootprintPoint", E::FootprintPoint},
    {"FootprintX", E::FootprintX},
    {"FootprintY", E::FootprintY},
    {"FootprintBulge", E::FootprintBulge},
    {"FootprintWorksheet", E::FootprintWorksheet},
    {"FootprintPathPage", E::FootprintPathPage},
    {"FootprintPlan", E::FootprintPlan},
    {"FootprintPlanPath", E::FootprintPlanPath},
    {"FootprintPlanDigest", E::FootprintPlanDigest},
    {"FootprintPlanPage", E::FootprintPlanPage},
    {"FootprintPageNumber", E::FootprintPageNumber},
    {"FootprintPageScale", E::FootprintPageScale},
    {"FootprintPageScaleKind", E::FootprintPageScaleKind},
    {"FootprintPageScaleLabel", E::FootprintPageScaleLabel},
    {"FootprintPageOriginX", E::FootprintPageOriginX},
    {"FootprintPageOriginY", E::FootprintPageOriginY},
    {"FootprintOpening", E::FootprintOpening},
    {"FootprintOpeningPath", E::FootprintOpeningPath},
    {"FootprintOpeningSegment", E::FootprintOpeningSegment},
    {"FootprintOpeningAt", E::FootprintOpeningAt},
    {"FootprintOpeningWidth", E::FootprintOpeningWidth},
    {"FootprintOpeningHeight", E::FootprintOpeningHeight},
    {"FootprintOpeningSill", E::FootprintOpeningSill},
    {"FootprintOpeningCount", E::FootprintOpeningCount},
};

constexpr std::size_t kBlockCount = std::size(kBlockNames);
static_assert(kBlockCount + 1 == static_cast<std::size_t>(E::FirstField));

// Calls `visit` with the table of every record the files hold, in the order of DULORecordKind.
template <typename Visit> constexpr void forEachTable(Visit &&visit)
{
    visit(DULORecordFields<DULOWorkbook>{});
    visit(DULORecordFields<DULOConcrete>{});
    visit(DULORecordFields<DULOOpening>{});
    visit(DULORecordFields<DULORebar>{});
    visit(DULORecordFields<DULOTilt>{});
    visit(DULORecordFields<DULOWall>{});
    visit(DULORecordFields<DULOManHours>{});
    visit(DULORecordFields<DULOPriceItem>{});
    visit(DULORecordFields<DULOCustomItem>{});
}

constexpr std::size_t kAllFieldCount = [] {
    std::size_t count = 0;
    forEachTable([&](auto table) { count += std::size(table.fields); });
    return count;
}();

// Every field name once, in the order the tables first give it.
struct FieldNames
{
    std::array<std::string_view, kAllFieldCount> names{};
    std::size_t count = 0;
};

constexpr FieldNames makeFieldNames()
{
    FieldNames result;
    forEachTable([&](auto table) {
        for (const auto &field : table.fields) {
            bool seen = false;
            for (std::size_t i = 0; i < result.count; ++i)
                seen = seen || result.names[i] == field.element;
            if (!seen)
                result.names[result.count++] = field.element;
        }
    });
    return result;
}

constexpr FieldNames kFieldNames = makeFieldNames();
constexpr std::size_t kNameCount = kBlockCount + kFieldNames.count;
constexpr std::size_t kElementCount = kNameCount + 1;
static_assert(kElementCount <= 256, "the element values must fit DULOElement");

struct NameEntry
{
    std::string_view name;
    DULOElement element;
};

// Every name with its element value: the blocks first, then the field names.
constexpr std::array<NameEntry, kNameCount> makeNames()
{
    std::array<NameEntry, kNameCount> names{};
    for (std::size_t i = 0; i < kBlockCount; ++i)
        names[i] = {kBlockNames[i].name, kBlockNames[i].element};
    for (std::size_t i = 0; i < kFieldNames.count; ++i)
        names[kBlockCount + i] = {
            kFieldNames.names[i],
            static_cast<DULOElement>(static_cast<std::size_t>(E::FirstField) + i)};
    return names;
}

constexpr std::array<NameEntry, kNameCount> kNames = makeNames();

// Each name stands at its element's value less one, so that an element finds its name directly.
constexpr bool namesInElementOrder()
{
    for (std::size_t i = 0; i < kNameCount; ++i) {
        if (static_cast<std::size_t>(kNames[i].element) != i + 1)
            return false;
    }
    return true;
}
static_assert(namesInElementOrder());

// Names hashed into a table at least four times their number, with linear probing. The hash
// mixes the length with the first, middle and last letters, so a lookup costs one pass to find
// the tag's end, a few operations and one comparison (the table is checked to need no more than
// two).
constexpr std::size_t kTableSize = 1024;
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
        const std::string_view name = kNames[i].name;
        std::size_t slot = hashOf(name.data(), name.size());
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

// No two blocks share a name, and no block is named like a field.
constexpr bool everyNameOnce()
{
    for (std::size_t i = 0; i < kNameCount; ++i) {
        for (std::size_t j = i + 1; j < kNameCount; ++j) {
            if (kNames[i].name == kNames[j].name)
                return false;
        }
    }
    return true;
}
static_assert(everyNameOnce());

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
        const NameEntry &named = kNames[entry - 1u];
        if (sameName(named.name, name, length))
            return named.element;
    }
}

// For every element, where its name stands in each record's table (-1 where it does not).
using Positions = std::array<DULOFieldPositions, kElementCount>;

constexpr Positions makePositions()
{
    Positions positions{};
    for (DULOFieldPositions &element : positions) {
        for (std::int8_t &position : element.inRecord)
            position = -1;
    }
    forEachTable([&](auto table) {
        const auto record = static_cast<std::size_t>(table.kind);
        std::size_t position = 0;
        for (const auto &field : table.fields) {
            for (const NameEntry &entry : kNames) {
                if (entry.name == field.element)
                    positions[static_cast<std::size_t>(entry.element)].inRecord[record] =
                        static_cast<std::int8_t>(position);
            }
            ++position;
        }
    });
    return positions;
}

constexpr Positions kPositions = makePositions();

// Each record lists a name once and stands in its own place; no two fields anywhere share a
// property index; every table fits a position in eight bits.
constexpr bool tablesAreSound()
{
    bool sound = true;
    std::size_t record = 0;
    std::array<bool, 256> indexUsed{};
    forEachTable([&](auto table) {
        sound = sound && static_cast<std::size_t>(table.kind) == record++;
        sound = sound && std::size(table.fields) <= 127;
        for (std::size_t i = 0; i < std::size(table.fields); ++i) {
            const std::int32_t index = table.fields[i].index;
            sound =
                sound && index >= 0 && index < 256 && !indexUsed[static_cast<std::size_t>(index)];
            if (index >= 0 && index < 256)
                indexUsed[static_cast<std::size_t>(index)] = true;
            for (std::size_t j = i + 1; j < std::size(table.fields); ++j)
                sound = sound && table.fields[i].element != table.fields[j].element;
        }
    });
    return sound && record == kDULORecordKindCount;
}
static_assert(tablesAreSound());

constexpr std::int32_t indexAt(DULORecordKind record, int position)
{
    std::int32_t index = DULOPropertyIndex::None;
    forEachTable([&](auto table) {
        if (table.kind == record)
            index = table.fields[position].index;
    });
    return index;
}

} // namespace

DULOElement getElementWithName(std::string_view name)
{
    return lookUp(name.data(), name.size());
}

std::string_view getNameWithElement(DULOElement element)
{
    // The names stand in the order of the elements, from the first after Unknown.
    const auto slot = static_cast<std::size_t>(element);
    if (slot == 0 || slot > kNameCount)
        return {};
    return kNames[slot - 1].name;
}

DULOElement getElementWithCName(const char *name)
{
    std::size_t length = 0;
    while (name[length] != '\0')
        ++length;
    return lookUp(name, length);
}

const DULOFieldPositions &getFieldPositionsWithElement(DULOElement element)
{
    const auto slot = static_cast<std::size_t>(element);
    return kPositions[slot < kElementCount ? slot : 0];
}

int getFieldPositionWithElement(DULORecordKind record, DULOElement element)
{
    if (static_cast<std::size_t>(record) >= kDULORecordKindCount)
        return -1;
    return getFieldPositionsWithElement(element).in(record);
}

std::int32_t getPropertyIndexWithElement(DULORecordKind record, DULOElement element)
{
    const int position = getFieldPositionWithElement(record, element);
    return position < 0 ? DULOPropertyIndex::None : indexAt(record, position);
}
