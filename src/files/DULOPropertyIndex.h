#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The property indexes the file readers hand to setValue: one small number per field of a
// record, shared by the project, price list and template readers. Each field's number stands
// beside it in its record's table (DULORecordFields.h); getPropertyIndex(&DULOWall::wallLength)
// names one in code. Every record's setValue takes only its own indexes and ignores the rest.
struct DULOPropertyIndex
{
    enum : std::int32_t {
        None = -1,
    };
};

// The records whose fields the files hold, each with a field table in DULORecordFields.h.
enum class DULORecordKind : std::uint8_t {
    Workbook,
    Concrete,
    Opening,
    Rebar,
    Tilt,
    Wall,
    ManHours,
    PriceItem,
    CustomItem,
};
inline constexpr std::size_t kDULORecordKindCount = 9;

// Every element name the three readers know: the blocks and lists by name, then one value per
// field name of the record tables (a name several records share, such as WallLength, has one
// value). Unknown names are skipped with their text.
enum class DULOElement : std::uint8_t {
    Unknown,

    // Blocks and lists.
    Workbook,
    Worksheets,
    Worksheet,
    ConcreteData,
    OpeningData,
    OpeningList,
    Opening,
    RebarData,
    TiltData,
    WallData,
    ManHourData,
    PricingData,
    Pricing,
    PriceItems,
    PriceItem,
    CustomItems,
    Items,
    CustomItem,

    // The footprint of the walls and what it holds (DULOFootprintReader). No record table has
    // these names, so a reader that knows no footprint skips the whole element.
    Footprint,
    FootprintWallWidth,
    FootprintPath,
    FootprintClosed,
    FootprintOutside,
    FootprintPoint,
    FootprintX,
    FootprintY,
    FootprintBulge,
    FootprintWorksheet,
    FootprintPathPage,
    FootprintPlan,
    FootprintPlanPath,
    FootprintPlanDigest,
    FootprintPlanPage,
    FootprintPageNumber,
    FootprintPageScale,
    FootprintPageScaleKind,
    FootprintPageScaleLabel,
    FootprintPageOriginX,
    FootprintPageOriginY,
    FootprintOpening,
    FootprintOpeningPath,
    FootprintOpeningSegment,
    FootprintOpeningAt,
    FootprintOpeningWidth,
    FootprintOpeningHeight,
    FootprintOpeningSill,
    FootprintOpeningCount,

    // The field names follow, in the order of the tables.
    FirstField,
};

// The element of an exact (case-sensitive) name; Unknown for any other name.
DULOElement getElementWithName(std::string_view name);
// The name of an element, as files spell it; empty for Unknown.
std::string_view getNameWithElement(DULOElement element);
// The same for a NUL-terminated name, as the parser hands tags over: called for every start tag
// of a file, it finds the name in one pass (a small hash table, then one comparison).
DULOElement getElementWithCName(const char *name);

// Where an element's field stands in the table of each record, -1 where the record has no
// field of that name (and everywhere for blocks, lists and unknown names).
struct DULOFieldPositions
{
    std::int8_t inRecord[kDULORecordKindCount];

    int in(DULORecordKind record) const { return inRecord[static_cast<std::size_t>(record)]; }
};

// The positions of the element's field in every record's table: one lookup for a reader that
// has several records open.
const DULOFieldPositions &getFieldPositionsWithElement(DULOElement element);

// Where the element's field stands in the record's table, or -1 when the record has no field of
// that name (and for blocks, lists and unknown names).
int getFieldPositionWithElement(DULORecordKind record, DULOElement element);

// The property index of the element's field in the record, or DULOPropertyIndex::None.
std::int32_t getPropertyIndexWithElement(DULORecordKind record, DULOElement element);
