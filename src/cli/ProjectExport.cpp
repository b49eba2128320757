/*
 * Turns a workbook into JSON or CSV text and hands it to a sink in pieces. For JSON, one
 * JsonWriter travels through the write functions below, each adding one named member to the object
 * that is open at that moment, so the order of the calls is the order of the output. The CSV path
 * is separate and carries just the wall summary rows and the custom items. Figures come from the
 * model's own getters and calculators; the one sum made here is the job summary's total cost.
 * getJSON and getCSV run the same writers with a sink that gathers a string.
 */
#include "cli/ProjectExport.h"

#include "cli/CsvWriter.h"
#include "cli/JsonWriter.h"
#include "files/DULOFileValues.h"
#include "model/DULOMeasurement.h"
#include "model/DULOQuoteCalculator.h"
#include "model/DULORebarCalculator.h"
#include "model/DULOWallData.h"
#include "model/DULOWorkbook.h"

#include <set>

namespace dulo::cli {

namespace {

// The last type number the parts loop in writeWall visits, inclusive. A part type numbered above
// it would not appear in the export.
constexpr std::int32_t kLastPartType = DULOBlockType::Sarnel;

void writeProject(JsonWriter &json, const DULOWorkbook &workbook)
{
    // Every section starts this way: the caller has an object open, key() names the member, and
    // beginObject() puts the bracket on the same line because the writer remembers the pending
    // key. Without the key, the bracket would land in the parent object as a nameless value, which
    // is not JSON, and the writer would not notice.
    json.key("project");
    json.beginObject();
    json.member("name", workbook.projectName);
    json.member("client", workbook.clientName);
    json.member("version", workbook.projectVersion);
    json.member("distributor", workbook.distributorName);
    json.member("date", dulo::formatProjectDate(workbook.projectDate));
    json.member("roundToFullBundles", workbook.roundToFullBundles);
    json.member("summarizeWall", workbook.summarizeWall);
    json.member("summarizeRebar", workbook.summarizeRebar);
    json.member("summarizeConcrete", workbook.summarizeConcrete);
    json.member("summarizeTilt", workbook.summarizeTilt);
    json.member("summarizeManHours", workbook.summarizeManHours);
    json.endObject();
}

void writeWall(JsonWriter &json, const DULOWall &wall)
{
    json.key("wall");
    json.beginObject();
    json.member("blockSize", wall.blockSize);
    json.member("totalWallHeight", wall.getTotalWallHeight());
    json.member("rows", wall.getRows());
    json.member("linearFeetOfInsideCorners", wall.getLinearFeetOfInsideCorners());
    json.member("linearFeetOfOutsideCorners", wall.getLinearFeetOfOutsideCorners());
    json.member("linearFeetOfAngles", wall.getLinearFeetOfAngles());
    json.member("linearFeetOfTBlock", wall.getLinearFeetOfTBlock());
    json.member("linearFeetOfStraightBlock", wall.getLinearFeetOfStraightBlock());
    json.member("openingsInBlockCount", wall.getOpeningsInBlockCount());
    json.member("grossSqFtOfWall", wall.getGrossSqFtOfWall());
    json.member("netSqFtOfWall", wall.getNetSqFtOfWall());
    json.member("trucks", wall.getTrucks());
    json.member("concreteYards", wall.getConcreteYards());
    json.member("concreteMeters", wall.getConcreteMeters());
    json.member("bracing", wall.getBracing());
    json.member("linearFeetRebar", wall.getLinearFeetRebar());
    json.member("totalPartsWeight", wall.getTotalPartsWeight());
    json.key("parts");
    json.beginArray();
    // Each type from 0 to kLastPartType gets an entry, even with a count of zero, so the array has
    // the same length for every wall and an entry's position equals its partType.
    for (std::int32_t type = 0; type <= kLastPartType; ++type) {
        json.beginObject();
        json.member("partType", type);
        // A type without a name still gets the member, as an empty string, so the entries all have
        // the same keys.
        json.member("name", DULOWallData::getPartNameWithBlockType(type).value_or(std::string()));
        json.member("count", wall.getPartCountWithPartType(type));
        json.member("bundleSize", DULOWallData::getBundleSizeWithBlockType(type, wall.blockSize));
        json.member("bundles", wall.getTotalBundlesWithPartType(type));
        json.member("rounded", wall.getPartCountRoundedToFullBundlesWithPartType(type));
        json.member("weight", wall.getApproximateWeightWithPartType(type, false));
        // Differs from "weight" in the last argument alone, which asks for the weight of the count
        // rounded up to full bundles.
        json.member("roundedWeight", wall.getApproximateWeightWithPartType(type, true));
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

void writeOpenings(JsonWriter &json, const DULOOpenings &openings)
{
    json.key("openings");
    json.beginObject();
    json.member("totalSquareFeet", openings.getTotalSquareFeet());
    json.member("totalLinearFeet", openings.getTotalLinearFeet());
    json.member("totalLinearFeetOfBuck", openings.getTotalLinearFeetOfBuck());
    json.key("rows");
    json.beginArray();
    // The list holds pointers that are followed without a check, so an entry must not be null.
    // With no openings the array is written as [] and the totals above are still there.
    for (const auto &opening : openings.openingList) {
        json.beginObject();
        json.member("numberOfOpenings", opening->numberOfOpenings);
        json.member("openingWidth", opening->openingWidth);
        json.member("openingHeight", opening->openingHeight);
        json.member("useSill", opening->useSill);
        json.member("netSquareFeet", opening->getNetSquareFeet());
        json.member("totalSquareFeet", opening->getTotalSquareFeet());
        json.member("netLinearFeet", opening->getNetLinearFeet());
        json.member("totalLinearFeet", opening->getTotalLinearFeet());
        json.member("totalLinearFeetOfBuck", opening->getTotalLinearFeetOfBuck());
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

void writeConcrete(JsonWriter &json, const DULOConcrete &concrete)
{
    json.key("concrete");
    json.beginObject();
    // The unit system goes first as a word, since the volumes and weights after it are bare
    // numbers without a unit of their own.
    json.member("measurement", ProjectExport::getMeasurementName(concrete.measurement));
    json.member("footingVolume", concrete.getFootingVolume());
    json.member("footingWeight", concrete.getFootingWeight());
    json.member("wallVolume", concrete.getWallVolume());
    json.member("wallWeight", concrete.getWallWeight());
    json.member("slabVolume", concrete.getSlabVolume());
    json.member("slabWeight", concrete.getSlabWeight());
    json.member("pileVolume", concrete.getPileVolume());
    json.member("pileWeight", concrete.getPileWeight());
    json.endObject();
}

void writeRebar(JsonWriter &json, const DULORebar &rebar)
{
    json.key("rebar");
    json.beginObject();
    json.member("measurement", ProjectExport::getMeasurementName(rebar.measurement));
    json.member("horizontalLength1", rebar.getHorizontalLength1());
    json.member("horizontalLength2", rebar.getHorizontalLength2());
    json.member("verticalLength", rebar.getVerticalLength());
    json.member("dowelLength", rebar.getDowelLength());
    json.key("totalsBySize");
    json.beginArray();
    // The four bar positions may share a size, and getLengthForSize is asked once per size, not
    // per position. The set removes repeats and sorts: sizes 5, 4, 5 and 4 become 4 and 5, giving
    // at most two entries in rising order. A plain list would write the total of a shared size
    // more than once.
    const std::set<std::int32_t> sizes = {rebar.horizontalSize1, rebar.horizontalSize2,
                                          rebar.verticalSize, rebar.dowelSize};
    for (std::int32_t size : sizes) {
        const double length = rebar.getLengthForSize(size);
        // Written as a negated "greater than" so that NaN is skipped along with zero and negative
        // lengths; "length <= 0.0" would let NaN through.
        if (!(length > 0.0))
            continue;
        json.beginObject();
        json.member("size", size);
        json.member("name",
                    DULORebarCalculator::getRebarSizeTextWithMeasurement(rebar.measurement, size));
        json.member("length", length);
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

void writeTilt(JsonWriter &json, const DULOTilt &tilt)
{
    json.key("tilt");
    json.beginObject();
    json.member("panels", tilt.getPanels());
    json.member("panelBundles", tilt.getPanelBundles());
    json.member("panelWeight", tilt.getPanelWeight());
    json.member("inserts", tilt.getInserts());
    json.member("insertBundles", tilt.getInsertBundles());
    json.member("insertWeight", tilt.getInsertWeight());
    json.endObject();
}

void writeManHours(JsonWriter &json, const DULOManHours &manHours)
{
    json.key("manHours");
    json.beginObject();
    json.member("squareFeetOfWallRating", manHours.getSquareFeetOfWallRating());
    json.member("cornersAndTsRating", manHours.getCornersAndTsRating());
    json.member("squareFeetOfOpeningsRating", manHours.getSquareFeetOfOpeningsRating());
    json.member("linearFeetCorbelCurbTaperedRating",
                manHours.getLinearFeetCorbelCurbTaperedRating());
    json.member("wallHeightRating", manHours.getWallHeightRating());
    json.member("crewSizeRating", manHours.getCrewSizeRating());
    json.member("otherTurnsRating", manHours.getOtherTurnsRating());
    json.member("totalProjectRating", manHours.getTotalProjectRating());
    json.member("manHourRate", manHours.getManHourRate());
    json.member("hoursToComplete", manHours.getHoursToComplete());
    json.member("daysToComplete", manHours.getDaysToComplete());
    json.member("laborCost", manHours.getLaborCostTotal());
    json.endObject();
}

void writeWorkbookSummary(JsonWriter &json, const DULOWorkbook &workbook)
{
    // Fetched once and kept, so that the rows and the four totals below come from the same
    // calculation.
    const DULOWallSummary summary = workbook.getWallSummary();
    json.key("workbookSummary");
    json.beginObject();
    json.key("rows");
    json.beginArray();
    for (const DULOWallSummaryRow &row : summary.rows) {
        json.beginObject();
        json.member("partName", row.partName);
        json.member("quantity", row.quantity);
        json.member("price", row.price);
        json.member("totalPrice", row.totalPrice);
        json.member("pricePerSqFt", row.pricePerSqFt);
        json.member("weight", row.weight);
        json.endObject();
    }
    json.endArray();
    json.member("totalQuantity", summary.totalQuantity);
    json.member("totalCost", summary.totalCost);
    json.member("totalCostPerSqFt", summary.totalCostPerSqFt);
    json.member("totalWeight", summary.totalWeight);
    json.member("totalGrossSquareFeet", workbook.getTotalGrossSquareFeet());
    json.member("totalNetSquareFeet", workbook.getTotalNetSquareFeet());
    json.endObject();
}

void writeJobSummary(JsonWriter &json, const DULOWorkbook &workbook)
{
    json.key("jobSummary");
    json.beginObject();
    json.key("items");
    json.beginArray();
    // Hidden items are listed but not added. With a visible item of 100 and a hidden one of 50,
    // both appear in "items" and totalCost is 100; the "visible" member lets a reader arrive at
    // the same sum. Without items the total is 0.
    double totalCost = 0.0;
    for (const auto &item : workbook.customItems) {
        json.beginObject();
        json.member("name", item->name);
        json.member("quantity", item->quantity);
        json.member("unit", item->unit);
        json.member("cost", item->cost);
        json.member("total", item->getTotal());
        json.member("tiedToWorkbook", item->tiedToWorkbook);
        json.member("calculatorType", item->calculatorType);
        json.member("visible", item->visible);
        json.endObject();
        if (item->visible)
            totalCost += item->getTotal();
    }
    json.endArray();
    json.member("totalCost", totalCost);
    json.endObject();
}

// The quote, always present: a project without markup or tax quotes its cost.
void writeQuote(JsonWriter &json, const DULOWorkbook &workbook)
{
    const DULOQuote quote = DULOQuoteCalculator::getQuoteWithWorkbook(workbook);
    json.key("quote");
    json.beginObject();
    json.member("markupPercent", quote.markupPercent);
    json.member("salesTaxPercent", quote.salesTaxPercent);
    // The flag goes out as a word from getTaxBasisName, so a reader need not know which way round
    // the boolean is.
    json.member("taxBasis", ProjectExport::getTaxBasisName(quote.taxMaterialsOnly));
    json.member("cost", quote.cost);
    json.member("markup", quote.markup);
    json.member("subtotal", quote.subtotal);
    json.member("tax", quote.tax);
    json.member("price", quote.price);
    json.endObject();
}

} // namespace

const char *ProjectExport::getTaxBasisName(bool taxMaterialsOnly)
{
    return taxMaterialsOnly ? "materials" : "price";
}

// Any value other than Metric, including one that is no known measurement, gives "Imperial".
const char *ProjectExport::getMeasurementName(int measurement)
{
    return measurement == DULOMeasurement::Metric ? "Metric" : "Imperial";
}

void ProjectExport::writeJSON(const DULOWorkbook &workbook, const Sink &sink)
{
    // The writer calls the sink when an object or array closes with at least 64 KiB gathered, so
    // pieces end at a closing bracket and not at a fixed size. Each piece is a view into a buffer
    // that is reused afterwards; a sink that keeps the text must copy it during the call.
    JsonWriter json(sink);
    json.beginObject();
    writeProject(json, workbook);
    json.key("worksheets");
    json.beginArray();
    // Worksheets are pointers followed without a check, so none may be null. Each becomes one
    // object holding its name and six sections.
    for (const auto &worksheet : workbook.worksheets) {
        json.beginObject();
        json.member("name", worksheet->name);
        writeWall(json, worksheet->wallData);
        writeOpenings(json, worksheet->openingData);
        writeConcrete(json, worksheet->concreteData);
        writeRebar(json, worksheet->rebarData);
        writeTilt(json, worksheet->tiltData);
        writeManHours(json, worksheet->manHourData);
        json.endObject();
    }
    json.endArray();
    writeWorkbookSummary(json, workbook);
    writeJobSummary(json, workbook);
    writeQuote(json, workbook);
    json.endObject();
    // Needed even after the last bracket: a document under 64 KiB has not reached the sink at all
    // until this call, and a longer one may still lack its tail.
    json.finish();
}

std::string ProjectExport::getJSON(const DULOWorkbook &workbook)
{
    std::string text;
    // append copies each piece before the writer reuses its buffer. Capturing text by reference
    // works because the sink is not called after writeJSON returns.
    writeJSON(workbook, [&text](std::string_view piece) { text.append(piece); });
    return text;
}

// Writes two tables into one text: a heading row and the wall summary rows, a blank line, then a
// heading row and the custom items. They have six and eight columns, so a reader must split at the
// blank line before relying on column positions. Headings and fields are matched by order alone; a
// column added to one list has to be added at the same place in the other. No totals are written,
// and hidden items are included with their "visible" column false.
void ProjectExport::writeCSV(const DULOWorkbook &workbook, const Sink &sink)
{
    CsvWriter csv;
    // The rows go out as they are made; a job summary can hold many lines.
    const auto endRow = [&csv, &sink] {
        csv.endRow();
        // takeText empties the writer, so each row reaches the sink once and memory does not grow
        // with the number of rows. The text is a temporary that ends with this statement, so the
        // sink must copy what it keeps.
        sink(csv.takeText());
    };
    for (const char *heading :
         {"partName", "quantity", "price", "totalPrice", "pricePerSqFt", "weight"})
        csv.field(heading);
    endRow();
    for (const DULOWallSummaryRow &row : workbook.getWallSummary().rows) {
        csv.field(row.partName);
        csv.field(row.quantity);
        csv.field(row.price);
        csv.field(row.totalPrice);
        csv.field(row.pricePerSqFt);
        csv.field(row.weight);
        endRow();
    }
    // No field has been written since the last row, so this sends a bare CRLF, the blank line
    // between the tables. It is there even when the summary has no rows.
    endRow();
    for (const char *heading : {"name", "quantity", "unit", "cost", "total", "tiedToWorkbook",
                                "calculatorType", "visible"})
        csv.field(heading);
    endRow();
    for (const auto &item : workbook.customItems) {
        csv.field(item->name);
        csv.field(item->quantity);
        csv.field(item->unit);
        csv.field(item->cost);
        // A number takes a numeric overload, so a negative total such as -25 goes out as it is,
        // while a name beginning with "-" gets the leading apostrophe.
        csv.field(item->getTotal());
        csv.field(item->tiedToWorkbook);
        csv.field(item->calculatorType);
        csv.field(item->visible);
        endRow();
    }
}

std::string ProjectExport::getCSV(const DULOWorkbook &workbook)
{
    std::string text;
    writeCSV(workbook, [&text](std::string_view piece) { text.append(piece); });
    return text;
}

} // namespace dulo::cli
