#pragma once

#include "files/DULORecordFields.h"
#include "model/DULOCustomItem.h"
#include "model/DULOManHourCalculator.h"
#include "model/DULOMeasurement.h"
#include "model/DULOPriceItem.h"
#include "model/DULOWallData.h"
#include "model/DULOWorkbook.h"
#include "model/DULOWorksheet.h"

#include "support/WindowsSkips.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace filestest {

// The bytes of a file under tests/data/files.
inline std::string readFixture(const std::string &name)
{
    std::filesystem::path folder;
    // The variable names the data folder itself, as "files" is added below. Without it the folder
    // is found from the path of this header: two parents up from tests/files/FilesTestSupport.h is
    // tests, and its data folder is used. That path is spelled as the compiler was given it, so a
    // relative one holds only from the matching working directory.
    if (const char *data = std::getenv("DULO_TEST_DATA"))
        folder = data;
    else
        folder = std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
    // Binary mode keeps line ends as they are stored, which matters to a test that compares byte
    // for byte.
    std::ifstream in(folder / "files" / name, std::ios::binary);
    // An ASSERT would not compile in a function that returns a value. After a failure the function
    // goes on and returns an empty string, so the caller may report further mismatches that stem
    // from the missing file.
    EXPECT_TRUE(in.good()) << "missing fixture " << name;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Sets the machine's local zone for the life of the object; a POSIX zone string needs no zone
// database ("EST5" is five hours behind UTC all year).
class ScopedTimeZone
{
public:
    // Changes the environment of the whole process, so no other thread should be reading the
    // environment or converting local times while an object is being made or destroyed.
    explicit ScopedTimeZone(const char *zone)
    {
        // The old value is copied before setenv, because the pointer from getenv may no longer
        // hold it once the variable changes.
        if (const char *old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ at once; not every local time function is
        // required to look at the variable again by itself.
        tzset();
    }
    // Objects may be nested as long as they end in reverse order, as local variables do: with EST5
    // set first and IST-5:30 second, the second puts back EST5 and the first puts back the zone
    // from before the test.
    ~ScopedTimeZone()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // A copy would restore the zone a second time, possibly after another object had set a new
    // one.
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    // Empty when TZ was not set at all. This is kept apart from a TZ set to an empty string, as
    // the destructor removes the variable in the first case and writes it back in the second.
    std::optional<std::string> m_old;
};

inline std::chrono::system_clock::time_point utcSeconds(std::int64_t seconds)
{
    // Counts from 1970-01-01 00:00 UTC and ignores the local zone, so the workbooks hold the same
    // instant whatever ScopedTimeZone is active.
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}

inline std::shared_ptr<DULOCustomItem> customItem(const std::string &name, double quantity,
                                                  const std::string &unit, double cost, bool tied,
                                                  const std::string &calculatorType, bool visible)
{
    // In the workbooks below, a tied item names a calculator type and an untied one passes an
    // empty string for it.
    auto item = std::make_shared<DULOCustomItem>();
    item->name = name;
    item->quantity = quantity;
    item->unit = unit;
    item->cost = cost;
    item->tiedToWorkbook = tied;
    item->calculatorType = calculatorType;
    item->visible = visible;
    return item;
}

// The workbook of tests/data/files/project.xml (written in the zone EST5).
inline std::shared_ptr<DULOWorkbook> makeGoldenWorkbook()
{
    // Fields that are not set here keep the defaults of the model, so a changed default changes
    // this workbook too and can part it from project.xml. A value edited here needs the same edit
    // in that file.
    auto workbook = std::make_shared<DULOWorkbook>();
    workbook->projectName = "Smith & Sons <North>";
    workbook->clientName = "Jane \"JJ\" O'Neil";
    workbook->projectDate = utcSeconds(1394201100); // 2014-03-07 09:05 in EST
    workbook->projectVersion = "2";
    workbook->distributorName = "Dulo Supply";
    workbook->roundToFullBundles = true;
    workbook->summarizeRebar = false;
    workbook->notes = "Pour on Monday.\nCall the pump truck & the inspector.";

    // Relies on a new workbook already holding a worksheet, since front() on an empty list is
    // undefined. makeRichWorkbook pushes its own sheets instead.
    DULOWorksheet &sheet = *workbook->worksheets.front();
    sheet.name = "Garage \"A\" & Shop";

    DULOConcrete &concrete = sheet.concreteData;
    concrete.measurement = 1;
    concrete.footingWidth = 20;
    concrete.footingLength = 40.5;
    concrete.footingDepth = 10;
    concrete.pileDepth = 6;
    concrete.pileDiameter = 12;
    concrete.pileCount = 4;
    concrete.slabLength = 30;
    concrete.slabWidth = 20;
    concrete.slabDepth = 4;
    concrete.wallLength = 40.5;
    concrete.wallThickness = 8;
    concrete.wallHeight = 9.334;
    concrete.removeSqFtOpenings = true;
    concrete.sqFtOpenings = 40;

    auto opening = std::make_shared<DULOOpening>();
    opening->rowNumber = 1;
    opening->numberOfOpenings = 2;
    opening->openingWidth = 36;
    opening->openingHeight = 80;
    opening->useSill = false;
    sheet.openingData.addOpeningObject(opening);

    DULORebar &rebar = sheet.rebarData;
    rebar.wallLength = 40.5;
    rebar.horizontalSize1 = 2;
    rebar.horizontalRowCount1 = 3;
    rebar.horizontalLap1 = 24;
    rebar.wallHeight = 9.334;
    rebar.verticalSize = 3;
    rebar.verticalSpacing = 16;
    rebar.dowelSpacing = 32;
    rebar.dowelLength = 30;

    sheet.tiltData.wallHeight = 9;
    sheet.tiltData.wallLength = 12.25;

    DULOWall &wall = sheet.wallData;
    wall.blockSize = 6;
    wall.wallHeight = 9.334;
    wall.wallLength = 40.1234567; // seven decimals: saved as 40.123457
    wall.insideCornerLocations = 2;
    wall.outsideCornerLocations = 4;
    wall.angleLocations = 1;
    wall.tBlockLocations = 1;
    wall.linearFeetCorbel = 10;
    wall.linearFeetCurb = 5.5;
    wall.curbCornerLocations = 1;
    wall.radius = 10;
    wall.sqftOpenings = 40;
    // Seven decimals again: with six it becomes 39.333333. Like wallLength above, it does not read
    // back as the same double, so this workbook and its reloaded form differ under
    // expectSameWorkbook.
    wall.linearFeetBuck = 39.3333333;
    wall.straightBlockAdded = 5;
    // A negative count, so the sign has to be written as well.
    wall.cornerBlockAdded = -1;
    wall.lumoraStickLayers = 2;
    wall.useHalfBlock = true;
    wall.useCorvane = true;
    wall.sarnelBrickHeight = 2.25;
    wall.sarnelBrickLength = 20;
    wall.sarnelPerBlock = 2;
    wall.wastePercentage = 0.05;

    DULOManHours &manHours = sheet.manHourData;
    manHours.squareFeetOfWall = 374.5;
    manHours.cornersAndTs = 8;
    manHours.squareFeetOfOpenings = 40;
    manHours.linearFeetCorbelCurbTapered = 15.5;
    manHours.wallHeight = 9.334;
    manHours.rebarComplexity = 6;
    manHours.crewExperience = 2;
    manHours.siteConditions = 9;
    manHours.otherTurns = 3;
    manHours.laborCost = 32.5;
    manHours.crewSize = 4;

    // Removes whatever prices the workbook starts with, leaving exactly the three added below in
    // this order.
    workbook->pricingData.clear();
    workbook->pricingData.addPriceItem(std::make_shared<DULOPriceItem>(4, 0, 3.5));
    workbook->pricingData.addPriceItem(std::make_shared<DULOPriceItem>(12, 13, 40.0));
    // 0.125 lies midway between two-decimal prices, and formatPrice writes it as 0.12. The prices
    // in makeRichWorkbook need at most two decimals and so lose nothing.
    workbook->pricingData.addPriceItem(std::make_shared<DULOPriceItem>(12, 16, 0.125));

    workbook->customItems = {
        customItem("Dulo Blocks Package", 1, "Package", 0, true, "Wall", false),
        customItem("Permit", 1, "ea", 250, false, "", true),
    };
    return workbook;
}

// A worksheet of hand-picked values, off their defaults; `k` makes each worksheet different.
// Every value is a literal of at most six decimals or a sum of eighths, so it reads back as the
// same double. That every field of every table is off its default is the generated workbook's
// job (makeWorkbookOffEveryDefault), not this one's.
inline std::shared_ptr<DULOWorksheet> makeRichWorksheet(const std::string &name, int k)
{
    auto sheet = std::make_shared<DULOWorksheet>(name);
    // Eighths are exact in binary, and so are their sums with the quarters and halves below: k = 3
    // gives 0.375, and footingLength becomes 41.625. A new value that adds d should also start
    // from such a fraction.
    const double d = k * 0.125;

    DULOConcrete &concrete = sheet->concreteData;
    concrete.measurement = 1;
    concrete.footingWidth = 20 + k;
    concrete.footingLength = 41.25 + d;
    concrete.footingDepth = 10 + k;
    concrete.pileDepth = 6.5 + d;
    concrete.pileDiameter = 12 + k;
    concrete.pileCount = 4 + k;
    concrete.slabLength = 30.75 + d;
    concrete.slabWidth = 20.5 + d;
    concrete.slabDepth = 4 + k;
    concrete.wallLength = 40.5 + d;
    concrete.wallThickness = 8 + k;
    // Stays without d because 9.334 has no exact binary form. A sum such as 9.334 + 0.125 may
    // differ in its last bit from the double read from "9.459", and the exact comparison would
    // then fail.
    concrete.wallHeight = 9.334;
    concrete.removeSqFtOpenings = true;
    concrete.sqFtOpenings = 42.5 + d;

    // Gives k + 1 rows, so the sheets differ in the length of their lists as well as in their
    // values, and k = 0 still has one row.
    for (int row = 0; row < k + 1; ++row) {
        auto opening = std::make_shared<DULOOpening>();
        opening->rowNumber = row + 1;
        opening->numberOfOpenings = 2 + row;
        opening->openingWidth = 36.5 + row;
        opening->openingHeight = 80.25 + row;
        // Set on every second row, starting with the second, so a sheet with k of 1 or more has
        // both settings.
        opening->useSill = row % 2 == 1;
        sheet->openingData.addOpeningObject(opening);
    }

    DULORebar &rebar = sheet->rebarData;
    rebar.measurement = 1;
    rebar.wallLength = 40.5 + d;
    // Differs from the 9.334 of the concrete and wall data, so a height loaded into the wrong
    // record shows up.
    rebar.wallHeight = 10.667;
    rebar.horizontalSize1 = 2;
    rebar.horizontalRowCount1 = 3 + k;
    rebar.horizontalLap1 = 24 + k;
    rebar.horizontalSize2 = 3;
    rebar.horizontalRowCount2 = 2 + k;
    rebar.horizontalLap2 = 30 + k;
    rebar.verticalSize = 4;
    rebar.verticalSpacing = 16 + k;
    rebar.dowelSize = 2;
    rebar.dowelSpacing = 32 + k;
    rebar.dowelLength = 36 + k;

    sheet->tiltData.wallHeight = 9.5 + d;
    sheet->tiltData.wallLength = 12.25 + d;

    DULOWall &wall = sheet->wallData;
    wall.useCutBlock = true;
    wall.useHalfBlock = true;
    wall.useExtenders = true;
    wall.useCorvane = true;
    // Alternates between two sizes, so neighbouring sheets differ while both sizes are covered.
    wall.blockSize = k % 2 == 0 ? 6 : 12;
    wall.insideCornerLocations = 2 + k;
    wall.outsideCornerLocations = 4 + k;
    wall.angleLocations = 1 + k;
    wall.tBlockLocations = 3 + k;
    wall.curbCornerLocations = 1 + k;
    wall.radius = 12 + k;
    wall.straightBlockAdded = 5 + k;
    wall.cornerBlockAdded = -1 - k;
    wall.lumoraStickLayers = 2 + k;
    wall.sarnelPerBlock = 2;
    wall.wallHeight = 9.334;
    // The first sheet uses all six decimals. The others take a multiple of 100.0625, which is
    // exact in binary: k = 3 gives 300.1875.
    wall.wallLength = k == 0 ? 40.123457 : 100.0625 * k;
    wall.linearFeetCorbel = 10.5 + d;
    wall.linearFeetCurb = 5.5 + d;
    wall.linearFeetTapered = 3.25 + d;
    wall.linearFeetRadius = 7.75 + d;
    wall.sqftOpenings = 42.5 + d;
    wall.linearFeetBuck = 39.333333;
    wall.sarnelBrickHeight = 2.25 + d;
    wall.sarnelBrickLength = 20.5 + d;
    // Thirty-seconds are exact too and need at most five decimals: k = 0 gives 0.03125 and k = 3
    // gives 0.125.
    wall.wastePercentage = 0.03125 * (k + 1);

    DULOManHours &manHours = sheet->manHourData;
    manHours.squareFeetOfWall = 374.5 + d;
    manHours.cornersAndTs = 8 + k;
    manHours.squareFeetOfOpenings = 40.5 + d;
    manHours.linearFeetCorbelCurbTapered = 15.5 + d;
    manHours.wallHeight = 10.667;
    // This and the next two alternate with the parity of k, so sheets 0 and 2 agree in them and a
    // swap of those two shows in other fields.
    manHours.rebarComplexity = k % 2 == 0 ? 6 : 9;
    manHours.crewExperience = k % 2 == 0 ? 2 : 9;
    manHours.siteConditions = k % 2 == 0 ? 9 : 3;
    manHours.otherTurns = 3 + k;
    manHours.laborCost = 32.75 + d;
    manHours.crewSize = 4 + k;
    return sheet;
}

// Several worksheets, one without openings, names and notes with the characters XML escapes,
// custom items tied and untied.
inline std::shared_ptr<DULOWorkbook> makeRichWorkbook()
{
    auto workbook = std::make_shared<DULOWorkbook>();
    // Comes before any field is set, so that nothing filled in below can be cleared again.
    workbook->clear();
    workbook->worksheets.push_back(makeRichWorksheet("North & \"East\" <walls>", 0));
    workbook->worksheets.push_back(makeRichWorksheet("O'Neil's garage", 1));
    workbook->worksheets.push_back(makeRichWorksheet("Worksheet 1", 2));
    auto empty = makeRichWorksheet("No openings", 3);
    // Built with four openings and then emptied, which adds the case of no rows to the sheets with
    // one, two and three.
    empty->openingData.clear();
    workbook->worksheets.push_back(empty);

    workbook->roundToFullBundles = true;
    workbook->summarizeWall = false;
    workbook->summarizeRebar = false;
    workbook->summarizeConcrete = false;
    workbook->summarizeTilt = false;
    workbook->summarizeManHours = false;
    workbook->projectName = "Smith & Sons <North> \"Phase 2\" O'Hare";
    workbook->clientName = "A&B <Builders>";
    workbook->projectDate = utcSeconds(1394201100);
    workbook->projectVersion = "v2 > v1";
    // The three escaped bytes are one dash in UTF-8, so text outside ASCII has to survive as well.
    workbook->distributorName = "Dulo Supply \xE2\x80\x94 Zurich";
    // The blank line, the tab and the final newline must all come back, so a reader that trims or
    // merges white space is caught.
    workbook->notes = "First line\nSecond line & <more>\n\n\tIndented \"quote\" it's\n";
    workbook->markupPercent = 12.5;
    workbook->salesTaxPercent = 7.375;
    workbook->taxMaterialsOnly = true;

    workbook->pricingData.clear();
    workbook->pricingData.addPriceItem(std::make_shared<DULOPriceItem>(4, 0, 3.5));
    workbook->pricingData.addPriceItem(std::make_shared<DULOPriceItem>(6, 7, 12.75));
    workbook->pricingData.addPriceItem(std::make_shared<DULOPriceItem>(12, 13, 40));
    workbook->pricingData.addPriceItem(std::make_shared<DULOPriceItem>(12, 16, 0.25));
    workbook->pricingData.addPriceItem(std::make_shared<DULOPriceItem>(12, 17, 1.5));

    // The four items cover each combination of tied and visible, and one of them has an empty
    // unit.
    workbook->customItems = {
        customItem("Dulo Blocks Package", 1, "Package", 1234.5, true, "Wall", true),
        customItem("#4 Rebar", 321.5, "Linear Feet", 0.75, true, "Rebar", false),
        customItem("Delivery & <crane>", 2, "", 180.25, false, "", true),
        customItem("Permit \"city\"", 1, "ea", 250, false, "", false),
    };
    return workbook;
}

// A point of a footprint and the segment it starts, straight unless a bulge is given.
inline DULOFootprintPoint point(double x, double y, std::int32_t worksheet, double bulge = 0.0)
{
    DULOFootprintPoint p;
    p.x = x;
    p.y = y;
    p.bulge = bulge;
    p.worksheet = worksheet;
    return p;
}

// A 40' x 44' outline of the first worksheet, and an open retaining wall of the second with its
// outside on the right, a half circle from its first point and its last point unassigned.
inline DULOFootprint makeFootprint()
{
    DULOFootprint footprint;
    footprint.wallWidth = 11.25;
    DULOFootprintPath outline;
    outline.closed = true;
    outline.points = {point(0, 0, 0), point(480, 0, 0), point(480, 528, 0), point(0, 528, 0)};
    DULOFootprintPath retaining;
    retaining.outsideSide = DULOFootprintSide::Right;
    retaining.points = {point(-120.5, 12.125, 1, 1.0), point(-240.75, 12.125, 1, -0.414214),
                        point(-300, -60, DULOFootprintPoint::kUnassigned)};
    footprint.paths = {outline, retaining};
    return footprint;
}

// makeFootprint traced over a plan of two pages: the outline on the first, at 1/4" = 1'-0" with
// its origin off the page's corner; the second with an origin but no scale yet. Two openings on
// the outline's second wall and one on the retaining wall.
inline DULOFootprint makePlannedFootprint()
{
    DULOFootprint footprint = makeFootprint();
    footprint.paths[0].planPage = 0;
    footprint.plan.path = "../plans/Maple Street & Sons.pdf";
    footprint.plan.sha256 = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
    DULOFootprintPlanPage first;
    first.page = 0;
    first.scale.kind = DULOPlanScaleKind::Architectural;
    first.scale.inchesPerDrawingInch = 48;
    first.scale.label = "1/4\" = 1'-0\"";
    first.origin = {36.5, 540.25};
    DULOFootprintPlanPage second;
    second.page = 3;
    second.origin = {-12, 0.5};
    footprint.plan.pages = {first, second};
    DULOFootprintOpening window;
    window.path = 0;
    window.segment = 1;
    window.at = 60.25;
    window.width = 32;
    window.height = 24;
    window.count = 2;
    DULOFootprintOpening door = window;
    door.at = 300;
    door.width = 36;
    door.height = 82;
    door.useSill = false;
    door.count = 1;
    DULOFootprintOpening arched = window;
    arched.path = 1;
    arched.segment = 0;
    arched.at = 12.5;
    footprint.openings = {window, door, arched};
    return footprint;
}

// Calls compare with the two records' values of one field of their table, as the kind keeps it;
// dates cut to the second, as the files keep them.
template <typename Record, typename Compare>
void compareField(const Record &a, const Record &b, const DULOFieldSpec<Record> &field,
                  Compare compare)
{
    switch (getStorageWithKind(field.kind)) {
    case DULOFieldStorage::Integer:
        compare(a.*field.integer, b.*field.integer);
        break;
    case DULOFieldStorage::Double:
        compare(a.*field.number, b.*field.number);
        break;
    case DULOFieldStorage::Flag:
        compare(a.*field.flag, b.*field.flag);
        break;
    case DULOFieldStorage::Text:
        compare(a.*field.text, b.*field.text);
        break;
    case DULOFieldStorage::Date:
        compare(std::chrono::floor<std::chrono::seconds>(a.*field.date),
                std::chrono::floor<std::chrono::seconds>(b.*field.date));
        break;
    }
}

// Every field in the record's table, so that a field added to a table is checked by every
// round trip that uses expectSameWorkbook.
template <typename Record> void expectSameFields(const Record &a, const Record &b)
{
    for (const DULOFieldSpec<Record> &field : DULORecordFields<Record>::fields) {
        SCOPED_TRACE(std::string(DULORecordFields<Record>::block) + " " +
                     std::string(field.element));
        compareField(a, b, field, [](const auto &x, const auto &y) { EXPECT_EQ(x, y); });
    }
}

// The rows of two lists, the same number of them, field by field.
template <typename Record>
void expectSameRows(const std::vector<std::shared_ptr<Record>> &a,
                    const std::vector<std::shared_ptr<Record>> &b)
{
    ASSERT_EQ(a.size(), b.size()) << DULORecordFields<Record>::block;
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        expectSameFields(*a[i], *b[i]);
    }
}

// Field by field: the project fields, the price list, the custom items, the footprint and each
// worksheet's name and records.
inline void expectSameWorkbook(const DULOWorkbook &a, const DULOWorkbook &b)
{
    expectSameFields(a, b);
    EXPECT_TRUE(a.footprint == b.footprint);
    expectSameRows(a.pricingData.priceItems, b.pricingData.priceItems);
    expectSameRows(a.customItems, b.customItems);

    ASSERT_EQ(a.worksheets.size(), b.worksheets.size());
    for (std::size_t i = 0; i < a.worksheets.size(); ++i) {
        const DULOWorksheet &x = *a.worksheets[i];
        const DULOWorksheet &y = *b.worksheets[i];
        SCOPED_TRACE("worksheet " + x.name);
        EXPECT_EQ(x.name, y.name);
        expectSameFields(x.concreteData, y.concreteData);
        expectSameRows(x.openingData.openingList, y.openingData.openingList);
        expectSameFields(x.rebarData, y.rebarData);
        expectSameFields(x.tiltData, y.tiltData);
        expectSameFields(x.wallData, y.wallData);
        expectSameFields(x.manHourData, y.manHourData);
    }
}

// Calls visit(record, nth) for every record of the workbook that has a field table: the workbook,
// each worksheet's five records and its openings, the price list's entries and the custom items.
// `nth` counts the records of one table in file order, so that two rows of a list can be told
// apart.
template <typename Workbook, typename Visit> void forEachRecord(Workbook &workbook, Visit visit)
{
    visit(workbook, 0);
    int sheets = 0;
    int openings = 0;
    for (const auto &sheet : workbook.worksheets) {
        visit(sheet->concreteData, sheets);
        for (const auto &opening : sheet->openingData.openingList)
            visit(*opening, openings++);
        visit(sheet->rebarData, sheets);
        visit(sheet->tiltData, sheets);
        visit(sheet->wallData, sheets);
        visit(sheet->manHourData, sheets);
        ++sheets;
    }
    int prices = 0;
    for (const auto &item : workbook.pricingData.priceItems)
        visit(*item, prices++);
    int items = 0;
    for (const auto &item : workbook.customItems)
        visit(*item, items++);
}

// The values of a kind of fixed words that have a word of their own, which the files write and
// read back as the same value. "No part" is left out: it is written as no word at all.
inline std::vector<std::int32_t> getWordValuesWithKind(DULOFieldKind kind)
{
    switch (kind) {
    case DULOFieldKind::Measurement:
        return {DULOMeasurement::Imperial, DULOMeasurement::Metric};
    case DULOFieldKind::BlockSize:
        return {DULOBlockSize::Four, DULOBlockSize::Six, DULOBlockSize::Eight, DULOBlockSize::Ten,
                DULOBlockSize::Twelve};
    case DULOFieldKind::PartType: {
        std::vector<std::int32_t> types;
        for (std::int32_t type = DULOBlockType::Straight; type <= DULOBlockType::Sarnel; ++type)
            types.push_back(type);
        return types;
    }
    case DULOFieldKind::Complexity:
        return {DULOComplexityRating::None, DULOComplexityRating::Minor,
                DULOComplexityRating::Average, DULOComplexityRating::AboveAverage,
                DULOComplexityRating::Intense};
    case DULOFieldKind::Experience:
        return {DULOExperienceRating::Low, DULOExperienceRating::Average,
                DULOExperienceRating::High};
    case DULOFieldKind::Condition:
        return {DULOConditionRating::Poor, DULOConditionRating::Average,
                DULOConditionRating::Ideal};
    default:
        return {};
    }
}

// Sets every field of the record's table to a value off a new record's default that the file
// holds exactly, by the field's kind. `step` differs from field to field and from row to row, so
// that a writer or reader that mixed up two fields or two rows does not read back equal. A kind
// added to DULOFieldKind stops the build here until it is given a value.
template <typename Record> void setEveryFieldOffItsDefault(Record &record, int nth)
{
    // On the heap: GCC 12 takes a fresh workbook's date for unset at -O2 otherwise.
    const auto fresh = std::make_unique<const Record>();
    const Record &base = *fresh;
    const auto &fields = DULORecordFields<Record>::fields;
    const int size = static_cast<int>(std::size(fields));
    for (int at = 0; at < size; ++at) {
        const DULOFieldSpec<Record> &field = fields[at];
        const int step = at + nth * size;
        switch (field.kind) {
        case DULOFieldKind::Count:
            record.*field.integer = base.*field.integer + 1 + step;
            break;
        case DULOFieldKind::Measurement:
        case DULOFieldKind::BlockSize:
        case DULOFieldKind::PartType:
        case DULOFieldKind::Complexity:
        case DULOFieldKind::Experience:
        case DULOFieldKind::Condition: {
            std::vector<std::int32_t> others;
            for (std::int32_t value : getWordValuesWithKind(field.kind)) {
                if (value != base.*field.integer)
                    others.push_back(value);
            }
            if (others.empty()) {
                ADD_FAILURE() << "no other word for " << field.element;
                break;
            }
            record.*field.integer = others[static_cast<std::size_t>(step) % others.size()];
            break;
        }
        case DULOFieldKind::Double:
        case DULOFieldKind::Price:
            // Quarters above the default's whole part: two decimals at most, exact in binary,
            // so both "%f" and "%.2f" keep them.
            record.*field.number = std::floor(base.*field.number) + 1.25 + 0.5 * step;
            break;
        case DULOFieldKind::Flag:
            record.*field.flag = !(base.*field.flag);
            break;
        case DULOFieldKind::Text:
            // The characters the file escapes and a letter of two bytes; no line feed or
            // leading blank, which the reader takes as indentation.
            record.*field.text = base.*field.text + std::string(field.element) + " " +
                                 std::to_string(step) + " & <\"Z\xC3\xBCrich\"> O'Hare";
            break;
        case DULOFieldKind::Date: {
            // Whole seconds of a summer afternoon in UTC, in daylight saving time where the
            // test's zone has it.
            DULODate date = utcSeconds(1626361517 + step);
            if (date == std::chrono::floor<std::chrono::seconds>(base.*field.date))
                date += std::chrono::hours(24);
            record.*field.date = date;
            break;
        }
        }
    }
}

// Two worksheets with two openings each, two price list entries and two custom items, every field
// of every table off its default (setEveryFieldOffItsDefault). Made from the tables, so a field
// added to a table is off its default here without a line for it.
inline std::shared_ptr<DULOWorkbook> makeWorkbookOffEveryDefault()
{
    auto workbook = std::make_shared<DULOWorkbook>();
    workbook->clear();
    workbook->pricingData.clear();
    for (const char *name : {"North & \"East\" <walls>", "O'Neil's Z\xC3\xBCrich garage"}) {
        auto sheet = std::make_shared<DULOWorksheet>(name);
        for (int row = 0; row < 2; ++row)
            sheet->openingData.addOpeningObject(std::make_shared<DULOOpening>());
        workbook->worksheets.push_back(sheet);
        workbook->pricingData.addPriceItem(std::make_shared<DULOPriceItem>());
        workbook->customItems.push_back(std::make_shared<DULOCustomItem>());
    }
    forEachRecord(*workbook,
                  [](auto &record, int nth) { setEveryFieldOffItsDefault(record, nth); });
    return workbook;
}

// Every field in the record's table differs from a new record's, each failure naming the field.
template <typename Record> void expectEveryFieldOffItsDefault(const Record &record)
{
    const auto fresh = std::make_unique<const Record>();
    for (const DULOFieldSpec<Record> &field : DULORecordFields<Record>::fields) {
        SCOPED_TRACE(std::string(DULORecordFields<Record>::block) + " " +
                     std::string(field.element) + " at its default");
        compareField(record, *fresh, field, [](const auto &x, const auto &y) { EXPECT_NE(x, y); });
    }
}

} // namespace filestest
