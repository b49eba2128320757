#pragma once

// Every figure the exports write, in one list, grouped by what it is a figure of (the project, a
// worksheet, each record of a worksheet and each row of its lists, the two summaries, the quote,
// a project's batch totals) and in the order the exports write them. The JSON export, the CSV
// tables, the spreadsheet and the batch totals all read it, each group through
// figuresOf<Subject> (figuresOf<DULOTilt> is the tilt's figures), so a new figure is one line
// here and every export has it.

#include "export/ProjectExport.h"
#include "export/ProjectTotals.h"
#include "files/DULOFileDates.h"
#include "model/DULOQuoteCalculator.h"
#include "model/DULORebarCalculator.h"
#include "model/DULOWallData.h"
#include "model/DULOWorkbook.h"
#include "takeoff/DULOFootprintCalculator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace dulo::exports {

// A figure's value. Its type says how every export spells it: counts whole, doubles in the
// shortest form that reads back as the same double (JSON, CSV) or as a number cell, flags as
// true and false, texts as they are.
using FigureValue = std::variant<std::int32_t, std::int64_t, double, bool, std::string>;

// How a figure is shown where its number is formatted (the spreadsheet's number formats, the
// terminal's table of totals), or where it is left out.
enum class Shown : std::uint8_t {
    // As its value is: counts whole, other numbers with two decimals, texts and flags as they
    // are.
    Plain,
    // Dollars: "$#,##0.00" in the spreadsheet, "$1234.50" on the terminal.
    Money,
    // The name of a row of a list (a part, a bar size): the spreadsheet writes it in the Item
    // column beside the row's figures rather than as a figure of its own.
    ItemName,
    // In the JSON export alone (a part's type number).
    JsonOnly,
    // A percentage, 15 for 15 %: the spreadsheet holds the fraction (0.15) in a percent format
    // ("15 %"); the JSON and the CSV write the value as it is.
    Percent,
};

// One figure of a Subject: its name (the JSON key, the CSV and spreadsheet heading, the
// spreadsheet's Figure), how its value is read and how it is shown.
template <typename Subject> struct Figure
{
    const char *name = nullptr;
    FigureValue (*get)(const Subject &subject) = nullptr;
    Shown shown = Shown::Plain;
    // The heading of its column in words, for the tables that head columns for people rather
    // than programs: the terminal's table of batch totals and the spreadsheet's two summaries
    // (the CSV heads its columns with the names).
    const char *heading = nullptr;
    // Whether the value is a text, which the terminal aligns left, rather than a number.
    bool text = false;
};

// One of a wall's 17 part types, as the exports list them all (a part the wall does not use has
// a count of 0).
struct WallPart
{
    const DULOWall &wall;
    std::int32_t type;

    std::string getName() const
    {
        return DULOWallData::getPartNameWithBlockType(type).value_or(std::string());
    }
    std::int32_t getCount() const { return wall.getPartCountWithPartType(type); }
    std::int32_t getBundleSize() const
    {
        return DULOWallData::getBundleSizeWithBlockType(type, wall.blockSize);
    }
    std::int32_t getBundles() const { return wall.getTotalBundlesWithPartType(type); }
    std::int32_t getRounded() const
    {
        return wall.getPartCountRoundedToFullBundlesWithPartType(type);
    }
    double getWeight() const { return wall.getApproximateWeightWithPartType(type, false); }
    double getRoundedWeight() const { return wall.getApproximateWeightWithPartType(type, true); }
};

// One bar size of a worksheet's rebar, with the length of every bar of that size.
struct RebarSize
{
    const DULORebar &rebar;
    std::int32_t size;

    // The sizes the rebar's horizontal rows, verticals and dowels use that have any length,
    // each once, smallest first.
    static std::vector<std::int32_t> getSizesWithLength(const DULORebar &rebar);

    std::string getName() const
    {
        return DULORebarCalculator::getRebarSizeTextWithMeasurement(rebar.measurement, size);
    }
    double getLength() const { return rebar.getLengthForSize(size); }
};

// The totals under the workbook summary's rows, with the areas of the whole workbook.
struct WorkbookSummaryTotals
{
    const DULOWorkbook &workbook;
    const DULOWallSummary &summary;

    std::int32_t getTotalQuantity() const { return summary.totalQuantity; }
    double getTotalCost() const { return summary.totalCost; }
    double getTotalCostPerSqFt() const { return summary.totalCostPerSqFt; }
    double getTotalWeight() const { return summary.totalWeight; }
    double getTotalGrossSquareFeet() const { return workbook.getTotalGrossSquareFeet(); }
    double getTotalNetSquareFeet() const { return workbook.getTotalNetSquareFeet(); }
};

// The total under the job summary's lines: the lines it shows (the visible ones), as the job
// summary page adds them.
struct JobSummaryTotals
{
    const DULOWorkbook &workbook;

    double getTotalCost() const;
};

// What the footprint gives one worksheet, beside the worksheet's name: the walls' length, corners,
// angles, T's and arcs, as the worksheet would be filled from them.
struct FootprintWorksheet
{
    const DULOWorkbook &workbook;
    const DULOFootprintWorksheetFigures &figures;

    // The worksheet's name; empty for walls of no worksheet of the project.
    std::string getName() const
    {
        const std::int32_t position = figures.worksheet;
        if (position < 0 || static_cast<std::size_t>(position) >= workbook.worksheets.size() ||
            !workbook.worksheets[static_cast<std::size_t>(position)])
            return {};
        return workbook.worksheets[static_cast<std::size_t>(position)]->name;
    }
    std::int32_t getPosition() const { return figures.worksheet; }
    double getWallLength() const { return figures.wallLength; }
    std::int32_t getInsideCornerLocations() const { return figures.insideCornerLocations; }
    std::int32_t getOutsideCornerLocations() const { return figures.outsideCornerLocations; }
    std::int32_t getAngleLocations() const { return figures.angleLocations; }
    std::int32_t getTBlockLocations() const { return figures.tBlockLocations; }
    double getLinearFeetRadius() const { return figures.linearFeetRadius; }
};

// The figures a record keeps as a code or a clock time, spelled as the exports write them.
class SpelledFigures
{
public:
    static std::string getProjectDate(const DULOWorkbook &workbook)
    {
        return formatProjectDate(workbook.projectDate);
    }
    static std::string getConcreteMeasurement(const DULOConcrete &concrete)
    {
        return ProjectExport::getMeasurementName(concrete.measurement);
    }
    static std::string getRebarMeasurement(const DULORebar &rebar)
    {
        return ProjectExport::getMeasurementName(rebar.measurement);
    }
    static std::string getTaxBasis(const DULOQuote &quote)
    {
        return ProjectExport::getTaxBasisName(quote.taxMaterialsOnly);
    }
};

namespace detail {

inline FigureValue toValue(std::int32_t value)
{
    return value;
}
inline FigureValue toValue(std::int64_t value)
{
    return value;
}
inline FigureValue toValue(double value)
{
    return value;
}
inline FigureValue toValue(bool value)
{
    return value;
}
inline FigureValue toValue(std::string value)
{
    return value;
}
// Without it a C string would be a flag.
inline FigureValue toValue(const char *value)
{
    return std::string(value);
}

template <typename Member> struct MemberSubject;
template <typename Type, typename Subject> struct MemberSubject<Type Subject::*>
{
    using type = Subject;
};

template <typename Result, typename Subject> struct MemberSubject<Result (*)(const Subject &)>
{
    using type = Subject;
};

template <auto member> struct ReadMember
{
    template <typename Subject> decltype(auto) operator()(const Subject &subject) const
    {
        return std::invoke(member, subject);
    }
};

template <typename Subject, typename Read>
constexpr Figure<Subject> makeFigure(const char *name, Shown shown, const char *heading)
{
    using Result = std::decay_t<std::invoke_result_t<Read, const Subject &>>;
    return {name, [](const Subject &subject) { return toValue(Read{}(subject)); }, shown, heading,
            std::is_same_v<Result, std::string> || std::is_same_v<Result, const char *>};
}

} // namespace detail

// The ways of naming a figure in the list below: figure<getter>(name) for a figure shown as its
// value is, money<getter>(name) for dollars, percent<getter>(name) for a percentage,
// itemName<getter>(name) for the name of a list's row and jsonOnly<getter>(name) for a figure of
// the JSON export alone. The getter is a member of the subject, a const member function of it, or
// a static function that takes it (as those of SpelledFigures), so that every line of the list
// reads alike. A batch total and a column of the two summaries give the heading of their column
// after the name.
template <auto getter, typename Subject = typename detail::MemberSubject<decltype(getter)>::type>
constexpr Figure<Subject> figure(const char *name, const char *heading = nullptr)
{
    return detail::makeFigure<Subject, detail::ReadMember<getter>>(name, Shown::Plain, heading);
}
template <auto getter, typename Subject = typename detail::MemberSubject<decltype(getter)>::type>
constexpr Figure<Subject> money(const char *name, const char *heading = nullptr)
{
    return detail::makeFigure<Subject, detail::ReadMember<getter>>(name, Shown::Money, heading);
}
template <auto getter, typename Subject = typename detail::MemberSubject<decltype(getter)>::type>
constexpr Figure<Subject> percent(const char *name)
{
    return detail::makeFigure<Subject, detail::ReadMember<getter>>(name, Shown::Percent, nullptr);
}
template <auto getter, typename Subject = typename detail::MemberSubject<decltype(getter)>::type>
constexpr Figure<Subject> itemName(const char *name)
{
    return detail::makeFigure<Subject, detail::ReadMember<getter>>(name, Shown::ItemName, nullptr);
}
template <auto getter, typename Subject = typename detail::MemberSubject<decltype(getter)>::type>
constexpr Figure<Subject> jsonOnly(const char *name)
{
    return detail::makeFigure<Subject, detail::ReadMember<getter>>(name, Shown::JsonOnly, nullptr);
}

// A figure of any of the subjects; a new kind of subject is added here.
using AnyFigure =
    std::variant<Figure<DULOWorkbook>, Figure<DULOWorksheet>, Figure<DULOWall>, Figure<WallPart>,
                 Figure<DULOOpenings>, Figure<DULOOpening>, Figure<DULOConcrete>, Figure<DULORebar>,
                 Figure<RebarSize>, Figure<DULOTilt>, Figure<DULOManHours>,
                 Figure<DULOWallSummaryRow>, Figure<WorkbookSummaryTotals>, Figure<DULOCustomItem>,
                 Figure<JobSummaryTotals>, Figure<DULOQuote>, Figure<FootprintWorksheet>,
                 Figure<DULOFootprintNote>, Figure<ProjectTotalsRow>>;

inline constexpr AnyFigure kFigures[] = {
    // The project: the JSON export's "project".
    figure<&DULOWorkbook::projectName>("name"),
    figure<&DULOWorkbook::clientName>("client"),
    figure<&DULOWorkbook::projectVersion>("version"),
    figure<&DULOWorkbook::distributorName>("distributor"),
    figure<&SpelledFigures::getProjectDate>("date"),
    figure<&DULOWorkbook::roundToFullBundles>("roundToFullBundles"),
    figure<&DULOWorkbook::summarizeWall>("summarizeWall"),
    figure<&DULOWorkbook::summarizeRebar>("summarizeRebar"),
    figure<&DULOWorkbook::summarizeConcrete>("summarizeConcrete"),
    figure<&DULOWorkbook::summarizeTilt>("summarizeTilt"),
    figure<&DULOWorkbook::summarizeManHours>("summarizeManHours"),
    figure<&DULOWorkbook::jobSiteAddress>("jobSiteAddress"),
    figure<&DULOWorkbook::inclusions>("inclusions"),
    figure<&DULOWorkbook::exclusions>("exclusions"),

    // A worksheet's own figures, before its sections.
    figure<&DULOWorksheet::name>("name"),

    // The sections of a worksheet, in the order of writeWorksheetSections below.
    figure<&DULOWall::blockSize>("blockSize"),
    figure<&DULOWall::getTotalWallHeight>("totalWallHeight"),
    figure<&DULOWall::getRows>("rows"),
    figure<&DULOWall::getLinearFeetOfInsideCorners>("linearFeetOfInsideCorners"),
    figure<&DULOWall::getLinearFeetOfOutsideCorners>("linearFeetOfOutsideCorners"),
    figure<&DULOWall::getLinearFeetOfAngles>("linearFeetOfAngles"),
    figure<&DULOWall::getLinearFeetOfTBlock>("linearFeetOfTBlock"),
    figure<&DULOWall::getLinearFeetOfStraightBlock>("linearFeetOfStraightBlock"),
    figure<&DULOWall::getOpeningsInBlockCount>("openingsInBlockCount"),
    figure<&DULOWall::getGrossSqFtOfWall>("grossSqFtOfWall"),
    figure<&DULOWall::getNetSqFtOfWall>("netSqFtOfWall"),
    figure<&DULOWall::getTrucks>("trucks"),
    figure<&DULOWall::getConcreteYards>("concreteYards"),
    figure<&DULOWall::getConcreteMeters>("concreteMeters"),
    figure<&DULOWall::getBracing>("bracing"),
    figure<&DULOWall::getLinearFeetRebar>("linearFeetRebar"),
    figure<&DULOWall::getTotalPartsWeight>("totalPartsWeight"),

    jsonOnly<&WallPart::type>("partType"),
    itemName<&WallPart::getName>("name"),
    figure<&WallPart::getCount>("count"),
    figure<&WallPart::getBundleSize>("bundleSize"),
    figure<&WallPart::getBundles>("bundles"),
    figure<&WallPart::getRounded>("rounded"),
    figure<&WallPart::getWeight>("weight"),
    figure<&WallPart::getRoundedWeight>("roundedWeight"),

    figure<&DULOOpenings::getTotalSquareFeet>("totalSquareFeet"),
    figure<&DULOOpenings::getTotalLinearFeet>("totalLinearFeet"),
    figure<&DULOOpenings::getTotalLinearFeetOfBuck>("totalLinearFeetOfBuck"),

    figure<&DULOOpening::numberOfOpenings>("numberOfOpenings"),
    figure<&DULOOpening::openingWidth>("openingWidth"),
    figure<&DULOOpening::openingHeight>("openingHeight"),
    figure<&DULOOpening::useSill>("useSill"),
    figure<&DULOOpening::getNetSquareFeet>("netSquareFeet"),
    figure<&DULOOpening::getTotalSquareFeet>("totalSquareFeet"),
    figure<&DULOOpening::getNetLinearFeet>("netLinearFeet"),
    figure<&DULOOpening::getTotalLinearFeet>("totalLinearFeet"),
    figure<&DULOOpening::getTotalLinearFeetOfBuck>("totalLinearFeetOfBuck"),

    figure<&SpelledFigures::getConcreteMeasurement>("measurement"),
    figure<&DULOConcrete::getFootingVolume>("footingVolume"),
    figure<&DULOConcrete::getFootingWeight>("footingWeight"),
    figure<&DULOConcrete::getWallVolume>("wallVolume"),
    figure<&DULOConcrete::getWallWeight>("wallWeight"),
    figure<&DULOConcrete::getSlabVolume>("slabVolume"),
    figure<&DULOConcrete::getSlabWeight>("slabWeight"),
    figure<&DULOConcrete::getPileVolume>("pileVolume"),
    figure<&DULOConcrete::getPileWeight>("pileWeight"),

    figure<&SpelledFigures::getRebarMeasurement>("measurement"),
    figure<&DULORebar::getHorizontalLength1>("horizontalLength1"),
    figure<&DULORebar::getHorizontalLength2>("horizontalLength2"),
    figure<&DULORebar::getVerticalLength>("verticalLength"),
    figure<&DULORebar::getDowelLength>("dowelLength"),

    figure<&RebarSize::size>("size"),
    itemName<&RebarSize::getName>("name"),
    figure<&RebarSize::getLength>("length"),

    figure<&DULOTilt::getPanels>("panels"),
    figure<&DULOTilt::getPanelBundles>("panelBundles"),
    figure<&DULOTilt::getPanelWeight>("panelWeight"),
    figure<&DULOTilt::getInserts>("inserts"),
    figure<&DULOTilt::getInsertBundles>("insertBundles"),
    figure<&DULOTilt::getInsertWeight>("insertWeight"),

    figure<&DULOManHours::getSquareFeetOfWallRating>("squareFeetOfWallRating"),
    figure<&DULOManHours::getCornersAndTsRating>("cornersAndTsRating"),
    figure<&DULOManHours::getSquareFeetOfOpeningsRating>("squareFeetOfOpeningsRating"),
    figure<&DULOManHours::getLinearFeetCorbelCurbTaperedRating>(
        "linearFeetCorbelCurbTaperedRating"),
    figure<&DULOManHours::getWallHeightRating>("wallHeightRating"),
    figure<&DULOManHours::getCrewSizeRating>("crewSizeRating"),
    figure<&DULOManHours::getOtherTurnsRating>("otherTurnsRating"),
    figure<&DULOManHours::getTotalProjectRating>("totalProjectRating"),
    figure<&DULOManHours::getManHourRate>("manHourRate"),
    figure<&DULOManHours::getHoursToComplete>("hoursToComplete"),
    figure<&DULOManHours::getDaysToComplete>("daysToComplete"),
    money<&DULOManHours::getLaborCostTotal>("laborCost"),

    // A row of the workbook summary: the JSON's "rows", the CSV's first table, the spreadsheet's
    // "Workbook Summary".
    figure<&DULOWallSummaryRow::partName>("partName", "Part"),
    figure<&DULOWallSummaryRow::quantity>("quantity", "Quantity"),
    money<&DULOWallSummaryRow::price>("price", "Unit price"),
    money<&DULOWallSummaryRow::totalPrice>("totalPrice", "Total price"),
    money<&DULOWallSummaryRow::pricePerSqFt>("pricePerSqFt", "Price per sq ft"),
    figure<&DULOWallSummaryRow::weight>("weight", "Weight (lbs)"),

    // Under the rows, in the JSON export and the spreadsheet.
    figure<&WorkbookSummaryTotals::getTotalQuantity>("totalQuantity"),
    figure<&WorkbookSummaryTotals::getTotalCost>("totalCost"),
    figure<&WorkbookSummaryTotals::getTotalCostPerSqFt>("totalCostPerSqFt"),
    figure<&WorkbookSummaryTotals::getTotalWeight>("totalWeight"),
    figure<&WorkbookSummaryTotals::getTotalGrossSquareFeet>("totalGrossSquareFeet"),
    figure<&WorkbookSummaryTotals::getTotalNetSquareFeet>("totalNetSquareFeet"),

    // A line of the job summary: the JSON's "items", the CSV's second table, the spreadsheet's
    // "Job Summary".
    figure<&DULOCustomItem::name>("name", "Item"),
    figure<&DULOCustomItem::quantity>("quantity", "Quantity"),
    figure<&DULOCustomItem::unit>("unit", "Unit"),
    money<&DULOCustomItem::cost>("cost", "Unit price"),
    money<&DULOCustomItem::getTotal>("total", "Total"),
    figure<&DULOCustomItem::tiedToWorkbook>("tiedToWorkbook", "Tied to workbook"),
    figure<&DULOCustomItem::calculatorType>("calculatorType", "Calculator"),
    figure<&DULOCustomItem::visible>("visible", "Visible"),

    // Under the lines, in the JSON export.
    figure<&JobSummaryTotals::getTotalCost>("totalCost"),

    // The quote: the JSON's "quote", the spreadsheet's "Quote".
    percent<&DULOQuote::markupPercent>("markupPercent"),
    percent<&DULOQuote::salesTaxPercent>("salesTaxPercent"),
    figure<&SpelledFigures::getTaxBasis>("taxBasis"),
    money<&DULOQuote::cost>("cost"),
    money<&DULOQuote::markup>("markup"),
    money<&DULOQuote::subtotal>("subtotal"),
    money<&DULOQuote::tax>("tax"),
    money<&DULOQuote::price>("price"),

    // A worksheet's figures from the footprint: the JSON's "footprint", when walls are drawn. The
    // radius of its longest arc follows them when it is one the wall page offers, and then the
    // openings rows that the openings marked on its walls give (an "openings" array of the
    // openings page's row figures), when it has any.
    figure<&FootprintWorksheet::getName>("name"),
    figure<&FootprintWorksheet::getPosition>("position"),
    figure<&FootprintWorksheet::getWallLength>("wallLength"),
    figure<&FootprintWorksheet::getInsideCornerLocations>("insideCornerLocations"),
    figure<&FootprintWorksheet::getOutsideCornerLocations>("outsideCornerLocations"),
    figure<&FootprintWorksheet::getAngleLocations>("angleLocations"),
    figure<&FootprintWorksheet::getTBlockLocations>("tBlockLocations"),
    figure<&FootprintWorksheet::getLinearFeetRadius>("linearFeetRadius"),

    // What the footprint's figures could not use, in words, with where it is (-1 for none).
    figure<&DULOFootprintNote::path>("path"),
    figure<&DULOFootprintNote::point>("point"),
    figure<&DULOFootprintNote::worksheet>("worksheet"),
    figure<&DULOFootprintNote::text>("text"),

    // A project's totals in a batch quote: a JSON object, a CSV row, a row on the terminal.
    figure<&ProjectTotalsRow::file>("file", "File"),
    figure<&ProjectTotalsRow::projectName>("projectName", "Project"),
    figure<&ProjectTotalsRow::clientName>("client", "Client"),
    figure<&ProjectTotalsRow::grossSquareFeet>("grossSquareFeet", "Gross sq ft"),
    figure<&ProjectTotalsRow::netSquareFeet>("netSquareFeet", "Net sq ft"),
    figure<&ProjectTotalsRow::blocks>("blocks", "Blocks"),
    figure<&ProjectTotalsRow::concreteCubicYards>("concreteCubicYards", "Concrete Y"),
    figure<&ProjectTotalsRow::concreteCubicMeters>("concreteCubicMeters", "Concrete M"),
    figure<&ProjectTotalsRow::manHours>("manHours", "Man hours"),
    money<&ProjectTotalsRow::cost>("cost", "Cost"),
    money<&ProjectTotalsRow::price>("price", "Price"),
};

namespace detail {

template <typename Subject> constexpr std::size_t countFiguresOf()
{
    return static_cast<std::size_t>(
        std::count_if(std::begin(kFigures), std::end(kFigures), [](const AnyFigure &any) {
            return std::holds_alternative<Figure<Subject>>(any);
        }));
}

} // namespace detail

// The figures of one kind of subject, in the list's order. A group that names a figure twice
// (a key twice in one JSON object), or whose item name is not a text, stops the build here.
template <typename Subject>
inline constexpr auto figuresOf = [] {
    std::array<Figure<Subject>, detail::countFiguresOf<Subject>()> figures{};
    std::size_t count = 0;
    for (const AnyFigure &any : kFigures) {
        // Not std::get_if: its test for a null pointer is not a constant under the sanitizers.
        if (std::holds_alternative<Figure<Subject>>(any))
            figures[count++] = std::get<Figure<Subject>>(any);
    }
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (figures[i].shown == Shown::ItemName && !figures[i].text)
            throw std::logic_error("the name of a list's row is a text");
        for (std::size_t j = i + 1; j < figures.size(); ++j) {
            if (std::string_view(figures[i].name) == figures[j].name)
                throw std::logic_error("two figures of one subject have the same name");
        }
    }
    return figures;
}();

// Calls visit(figure) for each figure of the subject, in the list's order.
template <typename Subject, typename Visit> void forEachFigure(Visit &&visit)
{
    [&visit]<std::size_t... at>(std::index_sequence<at...>)
    {
        (visit(figuresOf<Subject>[at]), ...);
    }
    (std::make_index_sequence<figuresOf<Subject>.size()>());
}

// Calls visit(figure, value) for each figure of the subject and its value, in the list's order.
// The loop is unrolled and reads each value where its getter is known, so that the getter is
// called directly: an export of a hundred thousand worksheets takes as long as one whose
// figures are written out by hand.
template <typename Subject, typename Visit> void forEachValue(const Subject &subject, Visit &&visit)
{
    [&subject, &visit ]<std::size_t... at>(std::index_sequence<at...>)
    {
        (visit(figuresOf<Subject>[at], figuresOf<Subject>[at].get(subject)), ...);
    }
    (std::make_index_sequence<figuresOf<Subject>.size()>());
}

// The last of the part types every wall lists.
constexpr std::int32_t kLastPartType = DULOBlockType::Sarnel;

// The sections of a worksheet in the order the JSON export and the spreadsheet write them, after
// the worksheet's own figures: each record's figures under the record's name, with the lists of
// parts, opening rows and bar sizes inside. The writer takes
//   beginSection(name, record) / endSection()   a record and its figures,
//   beginList(name[, section]) / endList()      a list inside the section (the spreadsheet moves
//                                               to `section` for it, when one is given),
//   item(row)                                   a row of the list and its figures.
template <typename Writer>
void writeWorksheetSections(Writer &writer, const DULOWorksheet &worksheet)
{
    const DULOWall &wall = worksheet.wallData;
    writer.beginSection("wall", wall);
    writer.beginList("parts", "parts");
    for (std::int32_t type = 0; type <= kLastPartType; ++type)
        writer.item(WallPart{wall, type});
    writer.endList();
    writer.endSection();

    const DULOOpenings &openings = worksheet.openingData;
    writer.beginSection("openings", openings);
    writer.beginList("rows");
    for (const auto &opening : openings.openingList)
        writer.item(*opening);
    writer.endList();
    writer.endSection();

    writer.beginSection("concrete", worksheet.concreteData);
    writer.endSection();

    const DULORebar &rebar = worksheet.rebarData;
    writer.beginSection("rebar", rebar);
    writer.beginList("totalsBySize");
    for (std::int32_t size : RebarSize::getSizesWithLength(rebar))
        writer.item(RebarSize{rebar, size});
    writer.endList();
    writer.endSection();

    writer.beginSection("tilt", worksheet.tiltData);
    writer.endSection();
    writer.beginSection("manHours", worksheet.manHourData);
    writer.endSection();
}

} // namespace dulo::exports
