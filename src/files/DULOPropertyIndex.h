#pragma once

#include <cstdint>
#include <string_view>

// The property indexes the file readers hand to setValue: one small number per field of a
// record, shared by the project, price list and template readers. 0 to 10 (and Notes) belong to
// the workbook and are stored by the project reader itself; every record's setValue takes only
// its own indexes and ignores the rest.
struct DULOPropertyIndex
{
    enum : std::int32_t {
        None = -1,

        // Workbook.
        ProjectName = 0,
        ClientName = 1,
        ProjectDate = 2,
        ProjectVersion = 3,
        DistributorName = 4,
        RoundToFullBundles = 5,
        SummarizeWall = 6,
        SummarizeRebar = 7,
        SummarizeConcrete = 8,
        SummarizeTilt = 9,
        SummarizeManHours = 10,

        // Concrete.
        ConcreteMeasurement = 11,
        FootingWidth = 12,
        FootingLength = 13,
        FootingDepth = 14,
        PileDepth = 15,
        PileDiameter = 16,
        PileCount = 17,
        SlabLength = 18,
        SlabWidth = 19,
        SlabDepth = 20,
        ConcreteWallLength = 21,
        WallThickness = 22,
        ConcreteWallHeight = 23,

        // Opening row.
        RowNumber = 24,
        NumberOfOpenings = 25,
        OpeningWidth = 26,
        OpeningHeight = 27,
        UseSill = 28,

        // Rebar.
        RebarMeasurement = 29,
        RebarWallLength = 30,
        HorizontalSize1 = 31,
        HorizontalRowCount1 = 32,
        HorizontalLap1 = 33,
        HorizontalSize2 = 34,
        HorizontalRowCount2 = 35,
        HorizontalLap2 = 36,
        RebarWallHeight = 37,
        VerticalSize = 38,
        VerticalSpacing = 39,
        DowelSize = 40,
        DowelSpacing = 41,
        DowelLength = 42,

        // Tilt.
        TiltWallHeight = 43,
        TiltWallLength = 44,

        // Wall.
        BlockSize = 45,
        WallWallHeight = 46,
        WallWallLength = 47,
        InsideCornerLocations = 48,
        OutsideCornerLocations = 49,
        AngleLocations = 50,
        TBlockLocations = 51,
        LinearFeetCorbel = 52,
        LinearFeetCurb = 53,
        CurbCornerLocations = 54,
        LinearFeetTapered = 55,
        LinearFeetRadius = 56,
        Radius = 57,
        SquareFeetOpenings = 58,
        LinearFeetBuck = 59,
        StraightBlockAdded = 60,
        CornerBlockAdded = 61,
        LumoraStickLayers = 62,
        UseCutBlock = 63,
        UseHalfBlock = 64,
        UseExtenders = 65,
        UseCorvane = 66,
        SarnelBrickHeight = 67,
        SarnelBrickLength = 68,
        SarnelPerBlock = 69,

        // Man hours.
        SquareFeetOfWall = 70,
        CornersAndTs = 71,
        SquareFeetOfOpenings = 72,
        LinealFeetCorbelCurbTapered = 73,
        ManHoursWallHeight = 74,
        RebarComplexity = 75,
        CrewExperience = 76,
        SiteConditions = 77,
        OtherTurns = 78,
        LaborCost = 79,
        CrewSize = 80,

        // Price item.
        PartSize = 81,
        PartType = 82,
        Price = 83,

        // Custom item.
        Name = 84,
        Quantity = 85,
        Unit = 86,
        Cost = 87,
        TiedToWorkbook = 88,
        CalculatorType = 89,
        Visible = 90,

        // What older project files did not keep: the wall's waste percentage, the concrete's
        // openings, the project notes.
        WastePercentage = 91,
        RemoveSqFtOpenings = 92,
        SqFtOpenings = 93,
        Notes = 94,
    };
};

// Every element name the three readers know. Unknown names are skipped with their text.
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

    // Fields whose index depends on the block being read.
    Measurement,
    WallLength,
    WallHeight,

    // Fields with a fixed index (getPropertyIndexWithElement).
    ProjectName,
    ClientName,
    ProjectDate,
    ProjectVersion,
    DistributorName,
    RoundToFullBundles,
    SummarizeWall,
    SummarizeRebar,
    SummarizeConcrete,
    SummarizeTilt,
    SummarizeManHours,
    Notes,
    FootingWidth,
    FootingLength,
    FootingDepth,
    PileDepth,
    PileDiameter,
    PileCount,
    SlabLength,
    SlabWidth,
    SlabDepth,
    WallThickness,
    RemoveSqFtOpenings,
    SqFtOpenings,
    RowNumber,
    NumberOfOpenings,
    OpeningWidth,
    OpeningHeight,
    UseSill,
    HorizontalSize1,
    HorizontalRowCount1,
    HorizontalLap1,
    HorizontalSize2,
    HorizontalRowCount2,
    HorizontalLap2,
    VerticalSize,
    VerticalSpacing,
    DowelSize,
    DowelSpacing,
    DowelLength,
    BlockSize,
    InsideCornerLocations,
    OutsideCornerLocations,
    AngleLocations,
    TBlockLocations,
    LinearFeetCorbel,
    LinearFeetCurb,
    CurbCornerLocations,
    LinearFeetTapered,
    LinearFeetRadius,
    Radius,
    SquareFeetOpenings,
    LinearFeetBuck,
    StraightBlockAdded,
    CornerBlockAdded,
    LumoraStickLayers,
    UseCutBlock,
    UseHalfBlock,
    UseExtenders,
    UseCorvane,
    SarnelBrickHeight,
    SarnelBrickLength,
    SarnelPerBlock,
    WastePercentage,
    SquareFeetOfWall,
    CornersAndTs,
    SquareFeetOfOpenings,
    LinealFeetCorbelCurbTapered,
    RebarComplexity,
    CrewExperience,
    SiteConditions,
    OtherTurns,
    LaborCost,
    CrewSize,
    PartSize,
    PartType,
    Price,
    Name,
    Quantity,
    Unit,
    Cost,
    TiedToWorkbook,
    CalculatorType,
    Visible,
};

// The element of an exact (case-sensitive) name; Unknown for any other name.
DULOElement getElementWithName(std::string_view name);
// The same for a NUL-terminated name, as the parser hands tags over: called for every start tag
// of a file, it finds the name in one pass (a small hash table, then one comparison).
DULOElement getElementWithCName(const char *name);

// The fixed property index of a field element, or DULOPropertyIndex::None for blocks, lists,
// unknown names and the three fields whose index depends on the block (Measurement, WallLength,
// WallHeight).
std::int32_t getPropertyIndexWithElement(DULOElement element);
