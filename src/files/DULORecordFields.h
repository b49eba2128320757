#pragma once

// The fields of every record the files hold, one table per record in the order the files write
// them: element name, property index, member and how the value is spelled. The project reader,
// the price list and template readers, setValue and the writers all walk these tables, so a new
// field is one line here (with a property index no other field has).

#include "files/DULOFileNumbers.h"
#include "files/DULOPropertyIndex.h"
#include "model/DULOConcrete.h"
#include "model/DULOCustomItem.h"
#include "model/DULOManHours.h"
#include "model/DULOOpening.h"
#include "model/DULOPriceItem.h"
#include "model/DULORebar.h"
#include "model/DULOTilt.h"
#include "model/DULOWall.h"
#include "model/DULOWorkbook.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

// How a field's value is spelled in a file.
enum class DULOFieldKind : std::uint8_t {
    // 32-bit integers.
    Count,       // "%d"
    Measurement, // "Imperial" or "Metric"
    BlockSize,   // the basic size words of the catalogue, "Four" to "Twelve"
    PartType,    // the basic part words of the catalogue
    Complexity,  // the rebar complexity words, "None" to "Intense"
    Experience,  // the crew experience words, "Low", "Average", "High"
    Condition,   // the site condition words, "Poor", "Average", "Ideal"
    // Doubles.
    Double, // "%f"
    Price,  // "%.2f"
    // The rest.
    Flag, // "true" or "false"
    Text, // the text, escaped
    Date, // the project date pattern, "2014-03-07T09:05:00-0500"
};

// What a kind of field is kept in.
enum class DULOFieldStorage : std::uint8_t { Integer, Double, Flag, Text, Date };

constexpr DULOFieldStorage getStorageWithKind(DULOFieldKind kind)
{
    switch (kind) {
    case DULOFieldKind::Double:
    case DULOFieldKind::Price:
        return DULOFieldStorage::Double;
    case DULOFieldKind::Flag:
        return DULOFieldStorage::Flag;
    case DULOFieldKind::Text:
        return DULOFieldStorage::Text;
    case DULOFieldKind::Date:
        return DULOFieldStorage::Date;
    default:
        return DULOFieldStorage::Integer;
    }
}

using DULODate = std::chrono::system_clock::time_point;

// The values a number field can have in a wall as it is built: no length, height or count of
// corners is below 0, and no markup takes more than the whole price off. The files hold any
// value and the readers keep it; the pages mark a value outside its field's range.
struct DULOFieldRange
{
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();

    // Any value: most fields, and what a field without a range of its own has.
    static constexpr DULOFieldRange any() { return {}; }
    // Lengths, heights, areas, and counts of what is built.
    static constexpr DULOFieldRange notNegative() { return {0.0}; }
    // A markup or a tax on the price, in percent.
    static constexpr DULOFieldRange percentOfPrice() { return {-100.0, 1000.0}; }

    constexpr bool contains(double value) const { return value >= min && value <= max; }
};

// One field of a record: its element, its property index, the member it is kept in, its kind
// and, for a number, the values it can have in a wall. The member is one of five pointer types,
// the one the kind's storage names; a kind that does not fit its member stops the build.
template <typename Record> struct DULOFieldSpec
{
    std::string_view element;
    std::int32_t index;
    DULOFieldKind kind;
    union {
        std::int32_t Record::*integer;
        double Record::*number;
        bool Record::*flag;
        std::string Record::*text;
        DULODate Record::*date;
    };
    DULOFieldRange range;

    constexpr DULOFieldSpec(std::string_view name, std::int32_t property,
                            std::int32_t Record::*member, DULOFieldKind how,
                            DULOFieldRange values = DULOFieldRange::any())
        : element(name), index(property), kind(how), integer(member), range(values)
    {
        requireStorage(DULOFieldStorage::Integer);
    }
    constexpr DULOFieldSpec(std::string_view name, std::int32_t property, double Record::*member,
                            DULOFieldKind how, DULOFieldRange values = DULOFieldRange::any())
        : element(name), index(property), kind(how), number(member), range(values)
    {
        requireStorage(DULOFieldStorage::Double);
    }
    constexpr DULOFieldSpec(std::string_view name, std::int32_t property, bool Record::*member,
                            DULOFieldKind how)
        : element(name), index(property), kind(how), flag(member)
    {
        requireStorage(DULOFieldStorage::Flag);
    }
    constexpr DULOFieldSpec(std::string_view name, std::int32_t property,
                            std::string Record::*member, DULOFieldKind how)
        : element(name), index(property), kind(how), text(member)
    {
        requireStorage(DULOFieldStorage::Text);
    }
    constexpr DULOFieldSpec(std::string_view name, std::int32_t property, DULODate Record::*member,
                            DULOFieldKind how)
        : element(name), index(property), kind(how), date(member)
    {
        requireStorage(DULOFieldStorage::Date);
    }

private:
    constexpr void requireStorage(DULOFieldStorage storage) const
    {
        if (getStorageWithKind(kind) != storage)
            throw "the kind of a field does not fit its member";
    }
};

// The table of a record: its kind, the block element the writers put its fields in, the fields.
template <typename Record> struct DULORecordFields;

// The project fields, at the end of the project file. Notes came after the others; older files
// do not have it. The quote's terms, from quoteFrom on, follow the custom items and are written
// only when one of them is off its default, so that a project without markup or tax keeps the
// bytes it always had. The fields from whenSetFrom on follow them, each written only when it is
// set (a text not empty, a number not 0, a flag true), for the same reason.
template <> struct DULORecordFields<DULOWorkbook>
{
    using K = DULOFieldKind;
    using R = DULOFieldRange;
    static constexpr DULORecordKind kind = DULORecordKind::Workbook;
    static constexpr std::string_view block = "Workbook";
    static constexpr std::size_t quoteFrom = 12;
    static constexpr std::size_t whenSetFrom = 15;
    static constexpr DULOFieldSpec<DULOWorkbook> fields[] = {
        {"ProjectName", 0, &DULOWorkbook::projectName, K::Text},
        {"ClientName", 1, &DULOWorkbook::clientName, K::Text},
        {"ProjectDate", 2, &DULOWorkbook::projectDate, K::Date},
        {"ProjectVersion", 3, &DULOWorkbook::projectVersion, K::Text},
        {"DistributorName", 4, &DULOWorkbook::distributorName, K::Text},
        {"RoundToFullBundles", 5, &DULOWorkbook::roundToFullBundles, K::Flag},
        {"SummarizeWall", 6, &DULOWorkbook::summarizeWall, K::Flag},
        {"SummarizeRebar", 7, &DULOWorkbook::summarizeRebar, K::Flag},
        {"SummarizeConcrete", 8, &DULOWorkbook::summarizeConcrete, K::Flag},
        {"SummarizeTilt", 9, &DULOWorkbook::summarizeTilt, K::Flag},
        {"SummarizeManHours", 10, &DULOWorkbook::summarizeManHours, K::Flag},
        {"Notes", 94, &DULOWorkbook::notes, K::Text},
        {"MarkupPercent", 95, &DULOWorkbook::markupPercent, K::Double, R::percentOfPrice()},
        {"SalesTaxPercent", 96, &DULOWorkbook::salesTaxPercent, K::Double, R::percentOfPrice()},
        {"TaxMaterialsOnly", 97, &DULOWorkbook::taxMaterialsOnly, K::Flag},
        {"JobSiteAddress", 98, &DULOWorkbook::jobSiteAddress, K::Text},
        {"Inclusions", 99, &DULOWorkbook::inclusions, K::Text},
        {"Exclusions", 100, &DULOWorkbook::exclusions, K::Text},
    };
    static_assert(fields[quoteFrom].element == "MarkupPercent");
    static_assert(fields[whenSetFrom].element == "JobSiteAddress");
};

template <> struct DULORecordFields<DULOConcrete>
{
    using K = DULOFieldKind;
    using R = DULOFieldRange;
    static constexpr DULORecordKind kind = DULORecordKind::Concrete;
    static constexpr std::string_view block = "ConcreteData";
    static constexpr DULOFieldSpec<DULOConcrete> fields[] = {
        {"Measurement", 11, &DULOConcrete::measurement, K::Measurement},
        {"FootingWidth", 12, &DULOConcrete::footingWidth, K::Count, R::notNegative()},
        {"FootingLength", 13, &DULOConcrete::footingLength, K::Double, R::notNegative()},
        {"FootingDepth", 14, &DULOConcrete::footingDepth, K::Count, R::notNegative()},
        {"PileDepth", 15, &DULOConcrete::pileDepth, K::Double, R::notNegative()},
        {"PileDiameter", 16, &DULOConcrete::pileDiameter, K::Count, R::notNegative()},
        {"PileCount", 17, &DULOConcrete::pileCount, K::Count, R::notNegative()},
        {"SlabLength", 18, &DULOConcrete::slabLength, K::Double, R::notNegative()},
        {"SlabWidth", 19, &DULOConcrete::slabWidth, K::Double, R::notNegative()},
        {"SlabDepth", 20, &DULOConcrete::slabDepth, K::Count, R::notNegative()},
        {"WallLength", 21, &DULOConcrete::wallLength, K::Double, R::notNegative()},
        {"WallThickness", 22, &DULOConcrete::wallThickness, K::Count, R::notNegative()},
        {"WallHeight", 23, &DULOConcrete::wallHeight, K::Double, R::notNegative()},
        // Always written; older readers skipped them.
        {"RemoveSqFtOpenings", 92, &DULOConcrete::removeSqFtOpenings, K::Flag},
        {"SqFtOpenings", 93, &DULOConcrete::sqFtOpenings, K::Double, R::notNegative()},
    };
};

template <> struct DULORecordFields<DULOOpening>
{
    using K = DULOFieldKind;
    using R = DULOFieldRange;
    static constexpr DULORecordKind kind = DULORecordKind::Opening;
    static constexpr std::string_view block = "Opening";
    static constexpr DULOFieldSpec<DULOOpening> fields[] = {
        {"RowNumber", 24, &DULOOpening::rowNumber, K::Count},
        {"NumberOfOpenings", 25, &DULOOpening::numberOfOpenings, K::Count, R::notNegative()},
        {"OpeningWidth", 26, &DULOOpening::openingWidth, K::Double, R::notNegative()},
        {"OpeningHeight", 27, &DULOOpening::openingHeight, K::Double, R::notNegative()},
        {"UseSill", 28, &DULOOpening::useSill, K::Flag},
    };
};

template <> struct DULORecordFields<DULORebar>
{
    using K = DULOFieldKind;
    using R = DULOFieldRange;
    static constexpr DULORecordKind kind = DULORecordKind::Rebar;
    static constexpr std::string_view block = "RebarData";
    static constexpr DULOFieldSpec<DULORebar> fields[] = {
        {"Measurement", 29, &DULORebar::measurement, K::Measurement},
        {"WallLength", 30, &DULORebar::wallLength, K::Double, R::notNegative()},
        {"HorizontalSize1", 31, &DULORebar::horizontalSize1, K::Count},
        {"HorizontalRowCount1", 32, &DULORebar::horizontalRowCount1, K::Count, R::notNegative()},
        {"HorizontalLap1", 33, &DULORebar::horizontalLap1, K::Count, R::notNegative()},
        {"HorizontalSize2", 34, &DULORebar::horizontalSize2, K::Count},
        {"HorizontalRowCount2", 35, &DULORebar::horizontalRowCount2, K::Count, R::notNegative()},
        {"HorizontalLap2", 36, &DULORebar::horizontalLap2, K::Count, R::notNegative()},
        {"WallHeight", 37, &DULORebar::wallHeight, K::Double, R::notNegative()},
        {"VerticalSize", 38, &DULORebar::verticalSize, K::Count},
        {"VerticalSpacing", 39, &DULORebar::verticalSpacing, K::Count, R::notNegative()},
        {"DowelSize", 40, &DULORebar::dowelSize, K::Count},
        {"DowelSpacing", 41, &DULORebar::dowelSpacing, K::Count, R::notNegative()},
        {"DowelLength", 42, &DULORebar::dowelLength, K::Count, R::notNegative()},
    };
};

template <> struct DULORecordFields<DULOTilt>
{
    using K = DULOFieldKind;
    using R = DULOFieldRange;
    static constexpr DULORecordKind kind = DULORecordKind::Tilt;
    static constexpr std::string_view block = "TiltData";
    static constexpr DULOFieldSpec<DULOTilt> fields[] = {
        {"WallHeight", 43, &DULOTilt::wallHeight, K::Double, R::notNegative()},
        {"WallLength", 44, &DULOTilt::wallLength, K::Double, R::notNegative()},
    };
};

template <> struct DULORecordFields<DULOWall>
{
    using K = DULOFieldKind;
    using R = DULOFieldRange;
    static constexpr DULORecordKind kind = DULORecordKind::Wall;
    static constexpr std::string_view block = "WallData";
    static constexpr DULOFieldSpec<DULOWall> fields[] = {
        {"BlockSize", 45, &DULOWall::blockSize, K::BlockSize},
        {"WallHeight", 46, &DULOWall::wallHeight, K::Double, R::notNegative()},
        {"WallLength", 47, &DULOWall::wallLength, K::Double, R::notNegative()},
        {"InsideCornerLocations", 48, &DULOWall::insideCornerLocations, K::Count, R::notNegative()},
        {"OutsideCornerLocations", 49, &DULOWall::outsideCornerLocations, K::Count,
         R::notNegative()},
        {"AngleLocations", 50, &DULOWall::angleLocations, K::Count, R::notNegative()},
        {"TBlockLocations", 51, &DULOWall::tBlockLocations, K::Count, R::notNegative()},
        {"LinearFeetCorbel", 52, &DULOWall::linearFeetCorbel, K::Double, R::notNegative()},
        {"LinearFeetCurb", 53, &DULOWall::linearFeetCurb, K::Double, R::notNegative()},
        {"CurbCornerLocations", 54, &DULOWall::curbCornerLocations, K::Count, R::notNegative()},
        {"LinearFeetTapered", 55, &DULOWall::linearFeetTapered, K::Double, R::notNegative()},
        {"LinearFeetRadius", 56, &DULOWall::linearFeetRadius, K::Double, R::notNegative()},
        {"Radius", 57, &DULOWall::radius, K::Count, R::notNegative()},
        {"SquareFeetOpenings", 58, &DULOWall::sqftOpenings, K::Double, R::notNegative()},
        {"LinearFeetBuck", 59, &DULOWall::linearFeetBuck, K::Double, R::notNegative()},
        {"StraightBlockAdded", 60, &DULOWall::straightBlockAdded, K::Count},
        {"CornerBlockAdded", 61, &DULOWall::cornerBlockAdded, K::Count},
        {"LumoraStickLayers", 62, &DULOWall::lumoraStickLayers, K::Count},
        {"UseCutBlock", 63, &DULOWall::useCutBlock, K::Flag},
        {"UseHalfBlock", 64, &DULOWall::useHalfBlock, K::Flag},
        {"UseExtenders", 65, &DULOWall::useExtenders, K::Flag},
        {"UseCorvane", 66, &DULOWall::useCorvane, K::Flag},
        {"SarnelBrickHeight", 67, &DULOWall::sarnelBrickHeight, K::Double, R::notNegative()},
        {"SarnelBrickLength", 68, &DULOWall::sarnelBrickLength, K::Double, R::notNegative()},
        {"SarnelPerBlock", 69, &DULOWall::sarnelPerBlock, K::Count},
        // Came after the others; older files do not have it.
        {"WastePercentage", 91, &DULOWall::wastePercentage, K::Double},
    };
};

template <> struct DULORecordFields<DULOManHours>
{
    using K = DULOFieldKind;
    using R = DULOFieldRange;
    static constexpr DULORecordKind kind = DULORecordKind::ManHours;
    static constexpr std::string_view block = "ManHourData";
    static constexpr DULOFieldSpec<DULOManHours> fields[] = {
        {"SquareFeetOfWall", 70, &DULOManHours::squareFeetOfWall, K::Double, R::notNegative()},
        {"CornersAndTs", 71, &DULOManHours::cornersAndTs, K::Count, R::notNegative()},
        {"SquareFeetOfOpenings", 72, &DULOManHours::squareFeetOfOpenings, K::Double,
         R::notNegative()},
        // "Lineal", as every project file spells it.
        {"LinealFeetCorbelCurbTapered", 73, &DULOManHours::linearFeetCorbelCurbTapered, K::Double,
         R::notNegative()},
        {"WallHeight", 74, &DULOManHours::wallHeight, K::Double, R::notNegative()},
        {"RebarComplexity", 75, &DULOManHours::rebarComplexity, K::Complexity},
        {"CrewExperience", 76, &DULOManHours::crewExperience, K::Experience},
        {"SiteConditions", 77, &DULOManHours::siteConditions, K::Condition},
        {"OtherTurns", 78, &DULOManHours::otherTurns, K::Count, R::notNegative()},
        {"LaborCost", 79, &DULOManHours::laborCost, K::Double},
        {"CrewSize", 80, &DULOManHours::crewSize, K::Count},
    };
};

// A price list entry, in the project file and in the price list file.
template <> struct DULORecordFields<DULOPriceItem>
{
    using K = DULOFieldKind;
    static constexpr DULORecordKind kind = DULORecordKind::PriceItem;
    static constexpr std::string_view block = "PriceItem";
    static constexpr DULOFieldSpec<DULOPriceItem> fields[] = {
        {"PartSize", 81, &DULOPriceItem::partSize, K::BlockSize},
        {"PartType", 82, &DULOPriceItem::partType, K::PartType},
        {"Price", 83, &DULOPriceItem::price, K::Price},
    };
};

// A job summary line, in the template file and in the project file.
template <> struct DULORecordFields<DULOCustomItem>
{
    using K = DULOFieldKind;
    static constexpr DULORecordKind kind = DULORecordKind::CustomItem;
    static constexpr std::string_view block = "CustomItem";
    static constexpr DULOFieldSpec<DULOCustomItem> fields[] = {
        {"Name", 84, &DULOCustomItem::name, K::Text},
        {"Quantity", 85, &DULOCustomItem::quantity, K::Double},
        {"Unit", 86, &DULOCustomItem::unit, K::Text},
        {"Cost", 87, &DULOCustomItem::cost, K::Double},
        {"TiedToWorkbook", 88, &DULOCustomItem::tiedToWorkbook, K::Flag},
        {"CalculatorType", 89, &DULOCustomItem::calculatorType, K::Text},
        {"Visible", 90, &DULOCustomItem::visible, K::Flag},
    };
};

// Whether the line is the member's. Only the pointer the line's storage names is read.
template <typename Record, typename Member>
constexpr bool isFieldOfMember(const DULOFieldSpec<Record> &field, Member Record::*member)
{
    const DULOFieldStorage storage = getStorageWithKind(field.kind);
    if constexpr (std::is_same_v<Member, std::int32_t>)
        return storage == DULOFieldStorage::Integer && field.integer == member;
    else if constexpr (std::is_same_v<Member, double>)
        return storage == DULOFieldStorage::Double && field.number == member;
    else if constexpr (std::is_same_v<Member, bool>)
        return storage == DULOFieldStorage::Flag && field.flag == member;
    else if constexpr (std::is_same_v<Member, std::string>)
        return storage == DULOFieldStorage::Text && field.text == member;
    else if constexpr (std::is_same_v<Member, DULODate>)
        return storage == DULOFieldStorage::Date && field.date == member;
    else
        return false;
}

// The property index of a record's field, for code that calls setValue by hand:
// getPropertyIndex(&DULOWall::wallLength) is 47. A member without a line in the table stops the
// build.
template <typename Record, typename Member>
consteval std::int32_t getPropertyIndex(Member Record::*member)
{
    for (const DULOFieldSpec<Record> &field : DULORecordFields<Record>::fields) {
        if (isFieldOfMember(field, member))
            return field.index;
    }
    throw "the member has no line in its record's table";
}

// The values a record's field can have in a wall, for the page that shows it:
// getFieldRange(&DULOWall::wallLength) is 0 and up. Any value for a member without a line.
template <typename Record, typename Member>
constexpr DULOFieldRange getFieldRange(Member Record::*member)
{
    for (const DULOFieldSpec<Record> &field : DULORecordFields<Record>::fields) {
        if (isFieldOfMember(field, member))
            return field.range;
    }
    return DULOFieldRange::any();
}

// Reading one field's text by the rules of its kind (DULORecordValues.cpp). Integers, doubles
// and booleans that do not parse read as 0 or false; the fixed words keep the value the field had
// when the text is none of them, except block sizes (8) and part types (17); a missing or
// unreadable date reads as the moment of reading.
void readFieldText(DULOFieldKind kind, std::int32_t &field, std::string_view text);
void readFieldText(DULOFieldKind kind, double &field, std::string_view text);
void readFieldText(DULOFieldKind kind, bool &field, std::string_view text);
void readFieldText(DULOFieldKind kind, std::string &field, std::string_view text);
void readFieldText(DULOFieldKind kind, DULODate &field, std::string_view text);

// The word a field of fixed words is written as (Measurement, BlockSize, PartType and the three
// ratings). A value without a word of its own is written as the word that reads back as what
// the pages show for it: "Metric" for a measurement other than 0, "Average" for a rating, "Eight"
// for a block size, nothing for a part type.
std::string getFieldWord(DULOFieldKind kind, std::int32_t value);

template <typename Record>
void readField(Record &record, const DULOFieldSpec<Record> &field, std::string_view text)
{
    // Counts, doubles and flags, most of every file, are parsed here directly.
    switch (getStorageWithKind(field.kind)) {
    case DULOFieldStorage::Integer:
        if (field.kind == DULOFieldKind::Count)
            record.*field.integer = dulo::parseInteger(text);
        else
            readFieldText(field.kind, record.*field.integer, text);
        break;
    case DULOFieldStorage::Double:
        record.*field.number = dulo::parseDouble(text);
        break;
    case DULOFieldStorage::Flag:
        record.*field.flag = dulo::parseBoolean(text);
        break;
    case DULOFieldStorage::Text:
        readFieldText(field.kind, record.*field.text, text);
        break;
    case DULOFieldStorage::Date:
        readFieldText(field.kind, record.*field.date, text);
        break;
    }
}

// Reads the field at `position` of the record's table.
template <typename Record> void readField(Record &record, int position, std::string_view text)
{
    readField(record, DULORecordFields<Record>::fields[position], text);
}

// setValue by property index: the record's field of that index, or nothing.
template <typename Record>
void readFieldWithIndex(Record &record, std::int32_t index, std::string_view text)
{
    for (const DULOFieldSpec<Record> &field : DULORecordFields<Record>::fields) {
        if (field.index == index) {
            readField(record, field, text);
            return;
        }
    }
}
