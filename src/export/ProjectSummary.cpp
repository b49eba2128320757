#include "export/ProjectSummary.h"

#include "export/ExportFigures.h"
#include "export/ProjectExport.h"
#include "export/TextTable.h"
#include "files/DULOFileDates.h"
#include "model/DULOCalculatorMaster.h"
#include "model/DULOConcreteCalculator.h"
#include "model/DULONumberFormat.h"
#include "model/DULOQuoteCalculator.h"
#include "model/DULOWallData.h"
#include "model/DULOWorkbook.h"

namespace dulo::exports {

namespace {

using Align = TextTable::Align;

std::string pounds(double value)
{
    return formatDecimal(value) + " lbs";
}

std::string feet(double value)
{
    return DULOCalculatorMaster::convertFeetToText(value);
}

// A table of named rows: the names aligned left under `first`, the figures aligned right under
// the other headings.
TextTable makeRows(const char *first, std::initializer_list<const char *> figures)
{
    std::vector<TextTable::Column> columns = {{first, Align::Left}};
    for (const char *heading : figures)
        columns.push_back({heading, Align::Right});
    return TextTable(std::move(columns));
}

// Label and value pairs, the values aligned on the right.
TextTable makeFigures()
{
    return makeRows("", {""});
}

void appendSection(std::string &out, const std::string &title, const TextTable &table)
{
    out.append("  ").append(title).append("\n");
    out.append(table.getText(4));
    out.push_back('\n');
}

void appendProject(std::string &out, const DULOWorkbook &workbook)
{
    // Texts, not figures: aligned left.
    TextTable table({{"", Align::Left}, {"", Align::Left}});
    table.addRow({"Project:", ProjectSummary::getCellText(workbook.projectName)});
    table.addRow({"Version:", ProjectSummary::getCellText(workbook.projectVersion)});
    table.addRow({"Client:", ProjectSummary::getCellText(workbook.clientName)});
    table.addRow({"Distributor:", ProjectSummary::getCellText(workbook.distributorName)});
    table.addRow({"Date:", dulo::formatProjectDate(workbook.projectDate)});
    table.addRow(
        {"Worksheets:", formatCount(static_cast<std::int64_t>(workbook.worksheets.size()))});
    table.addRow({"Round to full bundles:", workbook.roundToFullBundles ? "yes" : "no"});
    out.append(table.getText(0));
    out.push_back('\n');
}

void appendWall(std::string &out, const DULOWall &wall)
{
    TextTable figures = makeFigures();
    figures.addRow({"Block size:", formatCount(wall.blockSize) + "\""});
    figures.addRow({"Total wall height:", feet(wall.getTotalWallHeight())});
    figures.addRow({"Rows:", formatCount(wall.getRows())});
    figures.addRow({"Wall length:", feet(wall.wallLength)});
    figures.addRow({"LF of inside corners:", feet(wall.getLinearFeetOfInsideCorners())});
    figures.addRow({"LF of outside corners:", feet(wall.getLinearFeetOfOutsideCorners())});
    figures.addRow({"LF of 45° angles:", feet(wall.getLinearFeetOfAngles())});
    figures.addRow({"LF of T-blocks:", feet(wall.getLinearFeetOfTBlock())});
    figures.addRow({"LF of straight block:", feet(wall.getLinearFeetOfStraightBlock())});
    figures.addRow({"Openings in block count:", formatCount(wall.getOpeningsInBlockCount())});
    figures.addRow({"Gross sq ft of wall:", formatDecimal(wall.getGrossSqFtOfWall())});
    figures.addRow({"Net sq ft of wall:", formatDecimal(wall.getNetSqFtOfWall())});
    figures.addRow({"53' truck loads:", formatDecimal(wall.getTrucks())});
    figures.addRow({"Concrete:", formatDecimal(wall.getConcreteYards()) + " Yds / " +
                                     formatDecimal(wall.getConcreteMeters()) + " M"});
    figures.addRow({"Bracing @ 6' on center:", formatCount(wall.getBracing())});
    figures.addRow({"LF of rebar:", formatDecimal(wall.getLinearFeetRebar())});
    appendSection(out, "Wall", figures);

    TextTable parts = makeRows("Part", {"Count", "Per bundle", "Bundles", "Rounded", "Weight"});
    for (std::int32_t type = 0; type <= kLastPartType; ++type) {
        const std::int32_t count = wall.getPartCountWithPartType(type);
        if (count == 0)
            continue;
        parts.addRow({DULOWallData::getPartNameWithBlockType(type).value_or(std::string()),
                      formatCount(count),
                      formatCount(DULOWallData::getBundleSizeWithBlockType(type, wall.blockSize)),
                      formatCount(wall.getTotalBundlesWithPartType(type)),
                      formatCount(wall.getPartCountRoundedToFullBundlesWithPartType(type)),
                      pounds(wall.getApproximateWeightWithPartType(type, false))});
    }
    parts.addRule();
    parts.addRow({"Total approximate weight", "", "", "", "", pounds(wall.getTotalPartsWeight())});
    appendSection(out, "Parts", parts);
}

void appendOpenings(std::string &out, const DULOOpenings &openings)
{
    if (openings.openingList.empty())
        return;
    TextTable table({{"Openings", Align::Right},
                     {"Width", Align::Right},
                     {"Height", Align::Right},
                     {"Sill", Align::Left},
                     {"Net sq ft", Align::Right},
                     {"Total sq ft", Align::Right},
                     {"Total LF", Align::Right},
                     {"LF of buck", Align::Right}});
    for (const auto &opening : openings.openingList) {
        table.addRow({formatCount(opening->numberOfOpenings),
                      formatDecimal(opening->openingWidth) + "\"",
                      formatDecimal(opening->openingHeight) + "\"", opening->useSill ? "yes" : "no",
                      formatDecimal(opening->getNetSquareFeet()),
                      formatDecimal(opening->getTotalSquareFeet()),
                      formatDecimal(opening->getTotalLinearFeet()),
                      formatDecimal(opening->getTotalLinearFeetOfBuck())});
    }
    table.addRule();
    table.addRow({"Totals", "", "", "", "", formatDecimal(openings.getTotalSquareFeet()),
                  formatDecimal(openings.getTotalLinearFeet()),
                  formatDecimal(openings.getTotalLinearFeetOfBuck())});
    appendSection(out, "Openings", table);
}

void appendConcrete(std::string &out, const DULOConcrete &concrete)
{
    const std::string unit = DULOConcreteCalculator::getStringForMeasurement(concrete.measurement);
    TextTable table = makeRows("Pour", {"Volume", "Weight"});
    const double volumes[] = {concrete.getFootingVolume(), concrete.getWallVolume(),
                              concrete.getSlabVolume(), concrete.getPileVolume()};
    const double weights[] = {concrete.getFootingWeight(), concrete.getWallWeight(),
                              concrete.getSlabWeight(), concrete.getPileWeight()};
    const char *pours[] = {"Footing", "Wall", "Slab", "Piles"};
    double totalVolume = 0.0;
    double totalWeight = 0.0;
    for (int i = 0; i < 4; ++i) {
        table.addRow({pours[i], formatDecimal(volumes[i]) + " " + unit, pounds(weights[i])});
        totalVolume += volumes[i];
        totalWeight += weights[i];
    }
    table.addRule();
    table.addRow({"Total", formatDecimal(totalVolume) + " " + unit, pounds(totalWeight)});
    appendSection(out,
                  std::string("Concrete (") +
                      ProjectExport::getMeasurementName(concrete.measurement) + ")",
                  table);
}

void appendRebar(std::string &out, const DULORebar &rebar)
{
    const std::vector<std::int32_t> sizes = RebarSize::getSizesWithLength(rebar);
    if (sizes.empty())
        return;
    TextTable table = makeRows("Bar", {"Linear feet"});
    for (std::int32_t size : sizes) {
        const RebarSize bars{rebar, size};
        table.addRow({bars.getName(), formatDecimal(bars.getLength())});
    }
    appendSection(out, "Rebar", table);
}

void appendTilt(std::string &out, const DULOTilt &tilt)
{
    if (tilt.getPanels() == 0 && tilt.getInserts() == 0)
        return;
    TextTable table = makeRows("", {"Parts", "Bundles", "Weight"});
    table.addRow({"Panels", formatCount(tilt.getPanels()), formatCount(tilt.getPanelBundles()),
                  pounds(tilt.getPanelWeight())});
    table.addRow({"Inserts", formatCount(tilt.getInserts()), formatCount(tilt.getInsertBundles()),
                  pounds(tilt.getInsertWeight())});
    appendSection(out, "Tilt", table);
}

void appendManHours(std::string &out, const DULOManHours &manHours)
{
    TextTable figures = makeFigures();
    figures.addRow({"Total project rating:", formatCount(manHours.getTotalProjectRating())});
    figures.addRow({"Man hour rate:", formatDecimal(manHours.getManHourRate())});
    figures.addRow({"Hours to complete:", formatDecimal(manHours.getHoursToComplete())});
    figures.addRow({"Days to complete:", formatDecimal(manHours.getDaysToComplete())});
    figures.addRow({"Cost of labor @ " + formatMoney(manHours.laborCost) + ":",
                    formatMoney(manHours.getLaborCostTotal())});
    appendSection(out, "Man hours", figures);
}

void appendWorkbookSummary(std::string &out, const DULOWorkbook &workbook)
{
    const DULOWallSummary summary = workbook.getWallSummary();
    out.append("Workbook summary\n");
    TextTable table =
        makeRows("Part", {"Quantity", "Unit price", "Total cost", "Sq ft cost", "Weight"});
    for (const DULOWallSummaryRow &row : summary.rows) {
        table.addRow({row.partName, formatCount(row.quantity), formatMoney(row.price),
                      formatMoney(row.totalPrice), formatMoney(row.pricePerSqFt),
                      pounds(row.weight)});
    }
    table.addRule();
    table.addRow({"Totals", formatCount(summary.totalQuantity), "", formatMoney(summary.totalCost),
                  formatMoney(summary.totalCostPerSqFt), pounds(summary.totalWeight)});
    out.append(table.getText(2));
    TextTable areas = makeFigures();
    areas.addRow({"Gross sq ft of wall:", formatDecimal(workbook.getTotalGrossSquareFeet())});
    areas.addRow({"Net sq ft of wall:", formatDecimal(workbook.getTotalNetSquareFeet())});
    out.push_back('\n');
    out.append(areas.getText(2));
    if (workbook.roundToFullBundles)
        out.append("  * Quantities rounded to full bundles\n");
    out.push_back('\n');
}

void appendJobSummary(std::string &out, const DULOWorkbook &workbook)
{
    out.append("Job summary\n");
    TextTable table({{"Item", Align::Left},
                     {"Quantity", Align::Right},
                     {"Unit", Align::Left},
                     {"Unit price", Align::Right},
                     {"Total cost", Align::Right}});
    double total = 0.0;
    for (const auto &item : workbook.customItems) {
        if (!item->visible)
            continue;
        table.addRow({ProjectSummary::getCellText(item->name), formatDecimal(item->quantity),
                      ProjectSummary::getCellText(item->unit), formatMoney(item->cost),
                      formatMoney(item->getTotal())});
        total += item->getTotal();
    }
    table.addRule();
    table.addRow({"Total", "", "", "", formatMoney(total)});
    if (DULOQuoteCalculator::hasQuoteTermsWithWorkbook(workbook)) {
        const DULOQuote quote = DULOQuoteCalculator::getQuoteWithWorkbook(workbook);
        // A price that cannot be worked out says so under the table, in place of the figures.
        if (const std::optional<std::string> problem =
                DULOQuoteCalculator::getPriceProblemWithQuote(quote)) {
            out.append(table.getText(2));
            out.append("  " + *problem + "\n");
            return;
        }
        table.addRow({"Cost", "", "", "", formatMoney(quote.cost)});
        table.addRow(
            {"Markup", formatPercent(quote.markupPercent), "", "", formatMoney(quote.markup)});
        table.addRow({"Subtotal", "", "", "", formatMoney(quote.subtotal)});
        table.addRow({"Tax", formatPercent(quote.salesTaxPercent),
                      quote.taxMaterialsOnly ? "on materials" : "on price", "",
                      formatMoney(quote.tax)});
        table.addRow({"Price", "", "", "", formatMoney(quote.price)});
    }
    out.append(table.getText(2));
}

} // namespace

std::string ProjectSummary::getCellText(const std::string &text)
{
    std::string cell;
    cell.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        // C1 controls (U+0080 to U+009F) are 0xC2 0x80 to 0xC2 0x9F in UTF-8; some terminals
        // take U+009B as the start of an escape sequence.
        if (c == 0xC2 && at + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[at + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                cell.push_back(' ');
                ++at;
                continue;
            }
        }
        cell.push_back(c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c));
    }
    return cell;
}

void ProjectSummary::writeText(const DULOWorkbook &workbook, const Sink &sink)
{
    // The text goes out in pieces of about this size.
    constexpr std::size_t kPieceBytes = 64 * 1024;
    std::string out;
    appendProject(out, workbook);
    std::size_t position = 0;
    for (const auto &worksheet : workbook.worksheets) {
        ++position;
        out.append("Worksheet ")
            .append(formatCount(static_cast<std::int64_t>(position)))
            .append(": ")
            .append(getCellText(worksheet->name))
            .append("\n");
        appendWall(out, worksheet->wallData);
        appendOpenings(out, worksheet->openingData);
        appendConcrete(out, worksheet->concreteData);
        appendRebar(out, worksheet->rebarData);
        appendTilt(out, worksheet->tiltData);
        appendManHours(out, worksheet->manHourData);
        if (out.size() >= kPieceBytes) {
            sink(out);
            out.clear();
        }
    }
    appendWorkbookSummary(out, workbook);
    appendJobSummary(out, workbook);
    sink(out);
}

std::string ProjectSummary::getText(const DULOWorkbook &workbook)
{
    std::string text;
    writeText(workbook, [&text](std::string_view piece) { text.append(piece); });
    return text;
}

} // namespace dulo::exports
