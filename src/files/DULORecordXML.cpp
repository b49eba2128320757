#include "files/DULORecordXML.h"

#include "files/DULOFileValues.h"
#include "model/DULOConcrete.h"
#include "model/DULOCustomItem.h"
#include "model/DULOManHourCalculator.h"
#include "model/DULOManHours.h"
#include "model/DULOMeasurement.h"
#include "model/DULOOpening.h"
#include "model/DULOOpenings.h"
#include "model/DULOPriceItem.h"
#include "model/DULOPricing.h"
#include "model/DULORebar.h"
#include "model/DULOTilt.h"
#include "model/DULOWall.h"
#include "model/DULOWallData.h"
#include "model/DULOWorkbook.h"
#include "model/DULOWorksheet.h"

#include <string_view>

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\"?>\n";
constexpr std::string_view kNamespaces = " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                                         " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n";

// Appends the lines of a file: tab indentation, one field per line.
class Lines
{
public:
    explicit Lines(std::string &out) : m_out(out) {}

    // "<Tag>" or "</Tag>" on a line of its own.
    void open(int tabs, std::string_view tag)
    {
        indent(tabs);
        m_out.push_back('<');
        m_out.append(tag);
        m_out.append(">\n");
    }
    void close(int tabs, std::string_view tag)
    {
        indent(tabs);
        m_out.append("</");
        m_out.append(tag);
        m_out.append(">\n");
    }

    void integer(int tabs, std::string_view tag, std::int32_t value)
    {
        start(tabs, tag);
        dulo::appendInteger(m_out, value);
        end(tag);
    }
    void number(int tabs, std::string_view tag, double value)
    {
        start(tabs, tag);
        dulo::appendDouble(m_out, value);
        end(tag);
    }
    void price(int tabs, std::string_view tag, double value)
    {
        start(tabs, tag);
        dulo::appendPrice(m_out, value);
        end(tag);
    }
    void boolean(int tabs, std::string_view tag, bool value)
    {
        start(tabs, tag);
        dulo::appendBoolean(m_out, value);
        end(tag);
    }
    void text(int tabs, std::string_view tag, std::string_view value)
    {
        start(tabs, tag);
        dulo::appendEscapedText(m_out, value);
        end(tag);
    }
    // A fixed word that needs no escaping.
    void word(int tabs, std::string_view tag, std::string_view value)
    {
        start(tabs, tag);
        m_out.append(value);
        end(tag);
    }

    std::string &out() { return m_out; }

private:
    void indent(int tabs) { m_out.append(static_cast<std::size_t>(tabs), '\t'); }
    void start(int tabs, std::string_view tag)
    {
        indent(tabs);
        m_out.push_back('<');
        m_out.append(tag);
        m_out.push_back('>');
    }
    void end(std::string_view tag)
    {
        m_out.append("</");
        m_out.append(tag);
        m_out.append(">\n");
    }

    std::string &m_out;
};

std::string_view measurementWord(std::int32_t measurement)
{
    return measurement == DULOMeasurement::Imperial ? "Imperial" : "Metric";
}

// The rating words; a value the tables do not know is written as the average, as pages show it.
std::string_view complexityWord(std::int32_t rating)
{
    switch (rating) {
    case DULOComplexityRating::None:
        return "None";
    case DULOComplexityRating::Minor:
        return "Minor";
    case DULOComplexityRating::AboveAverage:
        return "AboveAvg";
    case DULOComplexityRating::Intense:
        return "Intense";
    default:
        return "Average";
    }
}

std::string_view experienceWord(std::int32_t rating)
{
    switch (rating) {
    case DULOExperienceRating::Low:
        return "Low";
    case DULOExperienceRating::High:
        return "High";
    default:
        return "Average";
    }
}

std::string_view conditionWord(std::int32_t rating)
{
    switch (rating) {
    case DULOConditionRating::Poor:
        return "Poor";
    case DULOConditionRating::Ideal:
        return "Ideal";
    default:
        return "Average";
    }
}

// A size without a basic string (a price entry whose file gave none keeps size 0) is written as
// "Eight": any unknown word reads back as the 8-inch block, so the file says what it will load as
// and saving it again gives the same bytes.
void sizeWord(Lines &lines, int tabs, std::string_view tag, std::int32_t size)
{
    lines.word(tabs, tag, DULOWallData::getBasicSizeStringWithBlockSize(size).value_or("Eight"));
}

void appendConcrete(Lines &lines, const DULOConcrete &concrete)
{
    lines.open(3, "ConcreteData");
    lines.word(4, "Measurement", measurementWord(concrete.measurement));
    lines.integer(4, "FootingWidth", concrete.footingWidth);
    lines.number(4, "FootingLength", concrete.footingLength);
    lines.integer(4, "FootingDepth", concrete.footingDepth);
    lines.number(4, "PileDepth", concrete.pileDepth);
    lines.integer(4, "PileDiameter", concrete.pileDiameter);
    lines.integer(4, "PileCount", concrete.pileCount);
    lines.number(4, "SlabLength", concrete.slabLength);
    lines.number(4, "SlabWidth", concrete.slabWidth);
    lines.integer(4, "SlabDepth", concrete.slabDepth);
    lines.number(4, "WallLength", concrete.wallLength);
    lines.integer(4, "WallThickness", concrete.wallThickness);
    lines.number(4, "WallHeight", concrete.wallHeight);
    lines.boolean(4, "RemoveSqFtOpenings", concrete.removeSqFtOpenings);
    lines.number(4, "SqFtOpenings", concrete.sqFtOpenings);
    lines.close(3, "ConcreteData");
}

void appendOpening(Lines &lines, const DULOOpening &opening)
{
    lines.open(5, "Opening");
    lines.integer(6, "RowNumber", opening.rowNumber);
    lines.integer(6, "NumberOfOpenings", opening.numberOfOpenings);
    lines.number(6, "OpeningWidth", opening.openingWidth);
    lines.number(6, "OpeningHeight", opening.openingHeight);
    lines.boolean(6, "UseSill", opening.useSill);
    lines.close(5, "Opening");
}

void appendOpenings(Lines &lines, const DULOOpenings &openings)
{
    lines.open(3, "OpeningData");
    lines.open(4, "OpeningList");
    for (const auto &opening : openings.openingList) {
        if (opening)
            appendOpening(lines, *opening);
    }
    lines.close(4, "OpeningList");
    lines.close(3, "OpeningData");
}

void appendRebar(Lines &lines, const DULORebar &rebar)
{
    lines.open(3, "RebarData");
    lines.word(4, "Measurement", measurementWord(rebar.measurement));
    lines.number(4, "WallLength", rebar.wallLength);
    lines.integer(4, "HorizontalSize1", rebar.horizontalSize1);
    lines.integer(4, "HorizontalRowCount1", rebar.horizontalRowCount1);
    lines.integer(4, "HorizontalLap1", rebar.horizontalLap1);
    lines.integer(4, "HorizontalSize2", rebar.horizontalSize2);
    lines.integer(4, "HorizontalRowCount2", rebar.horizontalRowCount2);
    lines.integer(4, "HorizontalLap2", rebar.horizontalLap2);
    lines.number(4, "WallHeight", rebar.wallHeight);
    lines.integer(4, "VerticalSize", rebar.verticalSize);
    lines.integer(4, "VerticalSpacing", rebar.verticalSpacing);
    lines.integer(4, "DowelSize", rebar.dowelSize);
    lines.integer(4, "DowelSpacing", rebar.dowelSpacing);
    lines.integer(4, "DowelLength", rebar.dowelLength);
    lines.close(3, "RebarData");
}

void appendTilt(Lines &lines, const DULOTilt &tilt)
{
    lines.open(3, "TiltData");
    lines.number(4, "WallHeight", tilt.wallHeight);
    lines.number(4, "WallLength", tilt.wallLength);
    lines.close(3, "TiltData");
}

void appendWall(Lines &lines, const DULOWall &wall)
{
    lines.open(3, "WallData");
    sizeWord(lines, 4, "BlockSize", wall.blockSize);
    lines.number(4, "WallHeight", wall.wallHeight);
    lines.number(4, "WallLength", wall.wallLength);
    lines.integer(4, "InsideCornerLocations", wall.insideCornerLocations);
    lines.integer(4, "OutsideCornerLocations", wall.outsideCornerLocations);
    lines.integer(4, "AngleLocations", wall.angleLocations);
    lines.integer(4, "TBlockLocations", wall.tBlockLocations);
    lines.number(4, "LinearFeetCorbel", wall.linearFeetCorbel);
    lines.number(4, "LinearFeetCurb", wall.linearFeetCurb);
    lines.integer(4, "CurbCornerLocations", wall.curbCornerLocations);
    lines.number(4, "LinearFeetTapered", wall.linearFeetTapered);
    lines.number(4, "LinearFeetRadius", wall.linearFeetRadius);
    lines.integer(4, "Radius", wall.radius);
    lines.number(4, "SquareFeetOpenings", wall.sqftOpenings);
    lines.number(4, "LinearFeetBuck", wall.linearFeetBuck);
    lines.integer(4, "StraightBlockAdded", wall.straightBlockAdded);
    lines.integer(4, "CornerBlockAdded", wall.cornerBlockAdded);
    lines.integer(4, "LumoraStickLayers", wall.lumoraStickLayers);
    lines.boolean(4, "UseCutBlock", wall.useCutBlock);
    lines.boolean(4, "UseHalfBlock", wall.useHalfBlock);
    lines.boolean(4, "UseExtenders", wall.useExtenders);
    lines.boolean(4, "UseCorvane", wall.useCorvane);
    lines.number(4, "SarnelBrickHeight", wall.sarnelBrickHeight);
    lines.number(4, "SarnelBrickLength", wall.sarnelBrickLength);
    lines.integer(4, "SarnelPerBlock", wall.sarnelPerBlock);
    lines.number(4, "WastePercentage", wall.wastePercentage);
    lines.close(3, "WallData");
}

void appendManHours(Lines &lines, const DULOManHours &manHours)
{
    lines.open(3, "ManHourData");
    lines.number(4, "SquareFeetOfWall", manHours.squareFeetOfWall);
    lines.integer(4, "CornersAndTs", manHours.cornersAndTs);
    lines.number(4, "SquareFeetOfOpenings", manHours.squareFeetOfOpenings);
    lines.number(4, "LinealFeetCorbelCurbTapered", manHours.linearFeetCorbelCurbTapered);
    lines.number(4, "WallHeight", manHours.wallHeight);
    lines.word(4, "RebarComplexity", complexityWord(manHours.rebarComplexity));
    lines.word(4, "CrewExperience", experienceWord(manHours.crewExperience));
    lines.word(4, "SiteConditions", conditionWord(manHours.siteConditions));
    lines.integer(4, "OtherTurns", manHours.otherTurns);
    lines.number(4, "LaborCost", manHours.laborCost);
    lines.integer(4, "CrewSize", manHours.crewSize);
    lines.close(3, "ManHourData");
}

void appendWorksheet(Lines &lines, const DULOWorksheet &worksheet)
{
    std::string &out = lines.out();
    out.append("\t\t<Worksheet Name=\"");
    dulo::appendEscapedAttribute(out, worksheet.name);
    out.append("\">\n");
    appendConcrete(lines, worksheet.concreteData);
    appendOpenings(lines, worksheet.openingData);
    appendRebar(lines, worksheet.rebarData);
    appendTilt(lines, worksheet.tiltData);
    appendWall(lines, worksheet.wallData);
    appendManHours(lines, worksheet.manHourData);
    lines.close(2, "Worksheet");
}

// The project file holds the entries one level deeper than the price list file.
void appendPriceItem(Lines &lines, const DULOPriceItem &item, int tabs)
{
    lines.open(tabs, "PriceItem");
    sizeWord(lines, tabs + 1, "PartSize", item.partSize);
    // Part types outside the catalogue are written like "no part" (empty), which reads back as 17.
    lines.word(tabs + 1, "PartType",
               DULOWallData::getBasicPartStringWithBlockType(item.partType).value_or(""));
    lines.price(tabs + 1, "Price", item.price);
    lines.close(tabs, "PriceItem");
}

void appendPriceItems(Lines &lines, const DULOPricing &pricing, int tabs)
{
    lines.open(tabs, "PriceItems");
    for (const auto &item : pricing.priceItems) {
        if (item)
            appendPriceItem(lines, *item, tabs + 1);
    }
    lines.close(tabs, "PriceItems");
}

void appendPricingData(Lines &lines, const DULOPricing &pricing)
{
    lines.open(1, "PricingData");
    appendPriceItems(lines, pricing, 2);
    lines.close(1, "PricingData");
}

void appendCustomItem(Lines &lines, const DULOCustomItem &item)
{
    lines.open(2, "CustomItem");
    lines.text(3, "Name", item.name);
    lines.number(3, "Quantity", item.quantity);
    lines.text(3, "Unit", item.unit);
    lines.number(3, "Cost", item.cost);
    lines.boolean(3, "TiedToWorkbook", item.tiedToWorkbook);
    lines.text(3, "CalculatorType", item.calculatorType);
    lines.boolean(3, "Visible", item.visible);
    lines.close(2, "CustomItem");
}

void appendCustomItems(Lines &lines, const DULOWorkbook::CustomItemList &items)
{
    for (const auto &item : items) {
        if (item)
            appendCustomItem(lines, *item);
    }
}

// Room for the whole file up front: one allocation for a project of any size.
std::size_t estimateSize(const DULOWorkbook &workbook)
{
    std::size_t size = 4096 + workbook.notes.size() + workbook.projectName.size() +
                       workbook.clientName.size() + workbook.projectVersion.size() +
                       workbook.distributorName.size();
    for (const auto &worksheet : workbook.worksheets) {
        if (worksheet)
            size += 2600 + worksheet->name.size() + worksheet->openingData.openingList.size() * 200;
    }
    size += workbook.pricingData.priceItems.size() * 110;
    for (const auto &item : workbook.customItems) {
        if (item)
            size += 260 + item->name.size() + item->unit.size() + item->calculatorType.size();
    }
    return size;
}

template <typename Record, typename Append> std::string build(const Record &record, Append append)
{
    std::string out;
    Lines lines(out);
    append(lines, record);
    return out;
}

} // namespace

std::string getXMLString(const DULOWorkbook &workbook)
{
    std::string out;
    out.reserve(estimateSize(workbook));
    Lines lines(out);
    out.append(kDeclaration);
    out.append("<Workbook");
    out.append(kNamespaces);
    lines.open(1, "Worksheets");
    for (const auto &worksheet : workbook.worksheets) {
        if (worksheet)
            appendWorksheet(lines, *worksheet);
    }
    lines.close(1, "Worksheets");
    appendPricingData(lines, workbook.pricingData);
    lines.text(1, "ProjectName", workbook.projectName);
    lines.text(1, "ClientName", workbook.clientName);
    lines.word(1, "ProjectDate", dulo::formatProjectDate(workbook.projectDate));
    lines.text(1, "ProjectVersion", workbook.projectVersion);
    lines.text(1, "DistributorName", workbook.distributorName);
    lines.boolean(1, "RoundToFullBundles", workbook.roundToFullBundles);
    lines.boolean(1, "SummarizeWall", workbook.summarizeWall);
    lines.boolean(1, "SummarizeRebar", workbook.summarizeRebar);
    lines.boolean(1, "SummarizeConcrete", workbook.summarizeConcrete);
    lines.boolean(1, "SummarizeTilt", workbook.summarizeTilt);
    lines.boolean(1, "SummarizeManHours", workbook.summarizeManHours);
    lines.text(1, "Notes", workbook.notes);
    lines.open(1, "CustomItems");
    appendCustomItems(lines, workbook.customItems);
    lines.close(1, "CustomItems");
    out.append("</Workbook>");
    return out;
}

std::string getXMLString(const DULOWorksheet &worksheet)
{
    return build(worksheet, appendWorksheet);
}

std::string getXMLString(const DULOConcrete &concrete)
{
    return build(concrete, appendConcrete);
}

std::string getXMLString(const DULOOpenings &openings)
{
    return build(openings, appendOpenings);
}

std::string getXMLString(const DULOOpening &opening)
{
    return build(opening, appendOpening);
}

std::string getXMLString(const DULORebar &rebar)
{
    return build(rebar, appendRebar);
}

std::string getXMLString(const DULOTilt &tilt)
{
    return build(tilt, appendTilt);
}

std::string getXMLString(const DULOWall &wall)
{
    return build(wall, appendWall);
}

std::string getXMLString(const DULOManHours &manHours)
{
    return build(manHours, appendManHours);
}

std::string getXMLString(const DULOPriceItem &item)
{
    return build(
        item, [](Lines &lines, const DULOPriceItem &entry) { appendPriceItem(lines, entry, 3); });
}

std::string getXMLString(const DULOCustomItem &item)
{
    return build(item, appendCustomItem);
}

std::string getPartialXMLString(const DULOPricing &pricing)
{
    return build(pricing, appendPricingData);
}

std::string getFullXMLString(const DULOPricing &pricing)
{
    std::string out;
    out.reserve(256 + pricing.priceItems.size() * 100);
    Lines lines(out);
    out.append(kDeclaration);
    out.append("<Pricing");
    out.append(kNamespaces);
    appendPriceItems(lines, pricing, 1);
    out.append("</Pricing>");
    return out;
}

std::string getCustomItemTemplateXMLString(const DULOWorkbook &workbook)
{
    std::string out;
    Lines lines(out);
    out.append(kDeclaration);
    out.append("<CustomItems");
    out.append(kNamespaces);
    lines.open(1, "Items");
    appendCustomItems(lines, workbook.customItems);
    lines.close(1, "Items");
    out.append("</CustomItems>");
    return out;
}
