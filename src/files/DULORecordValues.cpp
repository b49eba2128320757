// setValue of every record: one field from the text of a file, by property index.
#include "files/DULOFileValues.h"
#include "files/DULOPropertyIndex.h"
#include "files/DULORecordXML.h"
#include "model/DULOConcrete.h"
#include "model/DULOCustomItem.h"
#include "model/DULOManHourCalculator.h"
#include "model/DULOManHours.h"
#include "model/DULOMeasurement.h"
#include "model/DULOOpening.h"
#include "model/DULOPriceItem.h"
#include "model/DULORebar.h"
#include "model/DULOTilt.h"
#include "model/DULOWall.h"
#include "model/DULOWallData.h"
#include "model/DULOWorkbook.h"

#include <chrono>

namespace {

using Index = DULOPropertyIndex;

// "Imperial" and "Metric" exactly; any other word keeps the measurement the record had.
void setMeasurement(std::int32_t &field, std::string_view text)
{
    if (text == "Imperial")
        field = DULOMeasurement::Imperial;
    else if (text == "Metric")
        field = DULOMeasurement::Metric;
}

// The rating words are exact and case-sensitive; any other text keeps the rating.
void setComplexity(std::int32_t &field, std::string_view text)
{
    if (text == "None")
        field = DULOComplexityRating::None;
    else if (text == "Minor")
        field = DULOComplexityRating::Minor;
    else if (text == "Average")
        field = DULOComplexityRating::Average;
    else if (text == "AboveAvg")
        field = DULOComplexityRating::AboveAverage;
    else if (text == "Intense")
        field = DULOComplexityRating::Intense;
}

void setExperience(std::int32_t &field, std::string_view text)
{
    if (text == "Low")
        field = DULOExperienceRating::Low;
    else if (text == "Average")
        field = DULOExperienceRating::Average;
    else if (text == "High")
        field = DULOExperienceRating::High;
}

void setCondition(std::int32_t &field, std::string_view text)
{
    if (text == "Poor")
        field = DULOConditionRating::Poor;
    else if (text == "Average")
        field = DULOConditionRating::Average;
    else if (text == "Ideal")
        field = DULOConditionRating::Ideal;
}

std::int32_t blockSizeOf(std::string_view text)
{
    return DULOWallData::getBlockSizeWithBasicSizeString(std::string(text));
}

} // namespace

void setValue(DULOWorkbook &workbook, std::string_view text, std::int32_t index)
{
    switch (index) {
    case Index::ProjectName:
        workbook.projectName = text;
        break;
    case Index::ClientName:
        workbook.clientName = text;
        break;
    case Index::ProjectDate:
        // A missing or unreadable date reads as the moment the file is opened.
        workbook.projectDate =
            dulo::parseProjectDate(text).value_or(std::chrono::system_clock::now());
        break;
    case Index::ProjectVersion:
        workbook.projectVersion = text;
        break;
    case Index::DistributorName:
        workbook.distributorName = text;
        break;
    case Index::RoundToFullBundles:
        workbook.roundToFullBundles = dulo::parseBoolean(text);
        break;
    case Index::SummarizeWall:
        workbook.summarizeWall = dulo::parseBoolean(text);
        break;
    case Index::SummarizeRebar:
        workbook.summarizeRebar = dulo::parseBoolean(text);
        break;
    case Index::SummarizeConcrete:
        workbook.summarizeConcrete = dulo::parseBoolean(text);
        break;
    case Index::SummarizeTilt:
        workbook.summarizeTilt = dulo::parseBoolean(text);
        break;
    case Index::SummarizeManHours:
        workbook.summarizeManHours = dulo::parseBoolean(text);
        break;
    case Index::Notes:
        workbook.notes = text;
        break;
    default:
        break;
    }
}

void setValue(DULOConcrete &concrete, std::string_view text, std::int32_t index)
{
    switch (index) {
    case Index::ConcreteMeasurement:
        setMeasurement(concrete.measurement, text);
        break;
    case Index::FootingWidth:
        concrete.footingWidth = dulo::parseInteger(text);
        break;
    case Index::FootingLength:
        concrete.footingLength = dulo::parseDouble(text);
        break;
    case Index::FootingDepth:
        concrete.footingDepth = dulo::parseInteger(text);
        break;
    case Index::PileDepth:
        concrete.pileDepth = dulo::parseDouble(text);
        break;
    case Index::PileDiameter:
        concrete.pileDiameter = dulo::parseInteger(text);
        break;
    case Index::PileCount:
        concrete.pileCount = dulo::parseInteger(text);
        break;
    case Index::SlabLength:
        concrete.slabLength = dulo::parseDouble(text);
        break;
    case Index::SlabWidth:
        concrete.slabWidth = dulo::parseDouble(text);
        break;
    case Index::SlabDepth:
        concrete.slabDepth = dulo::parseInteger(text);
        break;
    case Index::ConcreteWallLength:
        concrete.wallLength = dulo::parseDouble(text);
        break;
    case Index::WallThickness:
        concrete.wallThickness = dulo::parseInteger(text);
        break;
    case Index::ConcreteWallHeight:
        concrete.wallHeight = dulo::parseDouble(text);
        break;
    case Index::RemoveSqFtOpenings:
        concrete.removeSqFtOpenings = dulo::parseBoolean(text);
        break;
    case Index::SqFtOpenings:
        concrete.sqFtOpenings = dulo::parseDouble(text);
        break;
    default:
        break;
    }
}

void setValue(DULOOpening &opening, std::string_view text, std::int32_t index)
{
    switch (index) {
    case Index::RowNumber:
        opening.rowNumber = dulo::parseInteger(text);
        break;
    case Index::NumberOfOpenings:
        opening.numberOfOpenings = dulo::parseInteger(text);
        break;
    case Index::OpeningWidth:
        opening.openingWidth = dulo::parseDouble(text);
        break;
    case Index::OpeningHeight:
        opening.openingHeight = dulo::parseDouble(text);
        break;
    case Index::UseSill:
        opening.useSill = dulo::parseBoolean(text);
        break;
    default:
        break;
    }
}

void setValue(DULORebar &rebar, std::string_view text, std::int32_t index)
{
    switch (index) {
    case Index::RebarMeasurement:
        setMeasurement(rebar.measurement, text);
        break;
    case Index::RebarWallLength:
        rebar.wallLength = dulo::parseDouble(text);
        break;
    case Index::HorizontalSize1:
        rebar.horizontalSize1 = dulo::parseInteger(text);
        break;
    case Index::HorizontalRowCount1:
        rebar.horizontalRowCount1 = dulo::parseInteger(text);
        break;
    case Index::HorizontalLap1:
        rebar.horizontalLap1 = dulo::parseInteger(text);
        break;
    case Index::HorizontalSize2:
        rebar.horizontalSize2 = dulo::parseInteger(text);
        break;
    case Index::HorizontalRowCount2:
        rebar.horizontalRowCount2 = dulo::parseInteger(text);
        break;
    case Index::HorizontalLap2:
        rebar.horizontalLap2 = dulo::parseInteger(text);
        break;
    case Index::RebarWallHeight:
        rebar.wallHeight = dulo::parseDouble(text);
        break;
    case Index::VerticalSize:
        rebar.verticalSize = dulo::parseInteger(text);
        break;
    case Index::VerticalSpacing:
        rebar.verticalSpacing = dulo::parseInteger(text);
        break;
    case Index::DowelSize:
        rebar.dowelSize = dulo::parseInteger(text);
        break;
    case Index::DowelSpacing:
        rebar.dowelSpacing = dulo::parseInteger(text);
        break;
    case Index::DowelLength:
        rebar.dowelLength = dulo::parseInteger(text);
        break;
    default:
        break;
    }
}

void setValue(DULOTilt &tilt, std::string_view text, std::int32_t index)
{
    switch (index) {
    case Index::TiltWallHeight:
        tilt.wallHeight = dulo::parseDouble(text);
        break;
    case Index::TiltWallLength:
        tilt.wallLength = dulo::parseDouble(text);
        break;
    default:
        break;
    }
}

void setValue(DULOWall &wall, std::string_view text, std::int32_t index)
{
    switch (index) {
    case Index::BlockSize:
        wall.blockSize = blockSizeOf(text);
        break;
    case Index::WallWallHeight:
        wall.wallHeight = dulo::parseDouble(text);
        break;
    case Index::WallWallLength:
        wall.wallLength = dulo::parseDouble(text);
        break;
    case Index::InsideCornerLocations:
        wall.insideCornerLocations = dulo::parseInteger(text);
        break;
    case Index::OutsideCornerLocations:
        wall.outsideCornerLocations = dulo::parseInteger(text);
        break;
    case Index::AngleLocations:
        wall.angleLocations = dulo::parseInteger(text);
        break;
    case Index::TBlockLocations:
        wall.tBlockLocations = dulo::parseInteger(text);
        break;
    case Index::LinearFeetCorbel:
        wall.linearFeetCorbel = dulo::parseDouble(text);
        break;
    case Index::LinearFeetCurb:
        wall.linearFeetCurb = dulo::parseDouble(text);
        break;
    case Index::CurbCornerLocations:
        wall.curbCornerLocations = dulo::parseInteger(text);
        break;
    case Index::LinearFeetTapered:
        wall.linearFeetTapered = dulo::parseDouble(text);
        break;
    case Index::LinearFeetRadius:
        wall.linearFeetRadius = dulo::parseDouble(text);
        break;
    case Index::Radius:
        wall.radius = dulo::parseInteger(text);
        break;
    case Index::SquareFeetOpenings:
        wall.sqftOpenings = dulo::parseDouble(text);
        break;
    case Index::LinearFeetBuck:
        wall.linearFeetBuck = dulo::parseDouble(text);
        break;
    case Index::StraightBlockAdded:
        wall.straightBlockAdded = dulo::parseInteger(text);
        break;
    case Index::CornerBlockAdded:
        wall.cornerBlockAdded = dulo::parseInteger(text);
        break;
    case Index::LumoraStickLayers:
        wall.lumoraStickLayers = dulo::parseInteger(text);
        break;
    case Index::UseCutBlock:
        wall.useCutBlock = dulo::parseBoolean(text);
        break;
    case Index::UseHalfBlock:
        wall.useHalfBlock = dulo::parseBoolean(text);
        break;
    case Index::UseExtenders:
        wall.useExtenders = dulo::parseBoolean(text);
        break;
    case Index::UseCorvane:
        wall.useCorvane = dulo::parseBoolean(text);
        break;
    case Index::SarnelBrickHeight:
        wall.sarnelBrickHeight = dulo::parseDouble(text);
        break;
    case Index::SarnelBrickLength:
        wall.sarnelBrickLength = dulo::parseDouble(text);
        break;
    case Index::SarnelPerBlock:
        wall.sarnelPerBlock = dulo::parseInteger(text);
        break;
    case Index::WastePercentage:
        wall.wastePercentage = dulo::parseDouble(text);
        break;
    default:
        break;
    }
}

void setValue(DULOManHours &manHours, std::string_view text, std::int32_t index)
{
    switch (index) {
    case Index::SquareFeetOfWall:
        manHours.squareFeetOfWall = dulo::parseDouble(text);
        break;
    case Index::CornersAndTs:
        manHours.cornersAndTs = dulo::parseInteger(text);
        break;
    case Index::SquareFeetOfOpenings:
        manHours.squareFeetOfOpenings = dulo::parseDouble(text);
        break;
    case Index::LinealFeetCorbelCurbTapered:
        manHours.linearFeetCorbelCurbTapered = dulo::parseDouble(text);
        break;
    case Index::ManHoursWallHeight:
        manHours.wallHeight = dulo::parseDouble(text);
        break;
    case Index::RebarComplexity:
        setComplexity(manHours.rebarComplexity, text);
        break;
    case Index::CrewExperience:
        setExperience(manHours.crewExperience, text);
        break;
    case Index::SiteConditions:
        setCondition(manHours.siteConditions, text);
        break;
    case Index::OtherTurns:
        manHours.otherTurns = dulo::parseInteger(text);
        break;
    case Index::LaborCost:
        manHours.laborCost = dulo::parseDouble(text);
        break;
    case Index::CrewSize:
        manHours.crewSize = dulo::parseInteger(text);
        break;
    default:
        break;
    }
}

void setValue(DULOPriceItem &item, std::string_view text, std::int32_t index)
{
    switch (index) {
    case Index::PartSize:
        item.partSize = blockSizeOf(text);
        break;
    case Index::PartType:
        item.partType = DULOWallData::getBlockTypeWithBasicPartString(std::string(text));
        break;
    case Index::Price:
        item.price = dulo::parseDouble(text);
        break;
    default:
        break;
    }
}

void setValue(DULOCustomItem &item, std::string_view text, std::int32_t index)
{
    switch (index) {
    case Index::Name:
        item.name = text;
        break;
    case Index::Quantity:
        item.quantity = dulo::parseDouble(text);
        break;
    case Index::Unit:
        item.unit = text;
        break;
    case Index::Cost:
        item.cost = dulo::parseDouble(text);
        break;
    case Index::TiedToWorkbook:
        item.tiedToWorkbook = dulo::parseBoolean(text);
        break;
    case Index::CalculatorType:
        item.calculatorType = text;
        break;
    case Index::Visible:
        item.visible = dulo::parseBoolean(text);
        break;
    default:
        break;
    }
}
