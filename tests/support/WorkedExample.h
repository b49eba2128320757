#pragma once

#include "model/DULOMeasurement.h"
#include "model/DULOOpening.h"
#include "model/DULOWallData.h"
#include "model/DULOWorkbook.h"

#include <memory>
#include <string>

// The worked examples every estimate is checked against, one place for all the tests.

// A 100 ft run of 8-inch block, 8 ft high with a half block course and extenders, four
// outside and two inside corners, two T-intersections, 100 sq ft of openings framed by
// 40 ft of buck and one layer of R9 sticks. Everything else keeps its default.
inline DULOWall makeWorkedExampleWall()
{
    DULOWall wall;
    wall.wallLength = 100;
    wall.wallHeight = 8;
    wall.blockSize = DULOBlockSize::Eight;
    wall.outsideCornerLocations = 4;
    wall.insideCornerLocations = 2;
    wall.tBlockLocations = 2;
    wall.sqftOpenings = 100;
    wall.linearFeetBuck = 40;
    wall.useHalfBlock = true;
    wall.useExtenders = true;
    wall.lumoraStickLayers = 1;
    return wall;
}

// A worksheet whose records each hold a worked example of their own, so that every figure of
// a page can be worked out by hand; the records are not tied to one another (the wall keeps its
// own 100 sq ft of openings, whatever the openings list says).
//  - wall: the one above;
//  - openings: 3 openings 36 x 48 in with a sill, and 1 of the same size without;
//  - concrete (imperial): a footing 100 ft long, 20 in wide, 10 in deep; a wall 100 ft long,
//    6 in thick, 8 ft high less 40 sq ft of openings; a slab 20 ft by 10 ft, 4 in deep; four
//    piles 12 in across and 5 ft deep;
//  - rebar (imperial) on 100 ft of wall 8 ft high: 3 rows of #5 with a 30 in lap, 2 rows of #4
//    with a 24 in lap, #5 verticals at 24 in, #4 dowels 36 in long at 48 in;
//  - tilt: 8 ft high and 100 ft long;
//  - man hours: 2,400 sq ft of wall, 8 corners and T's, 150 sq ft of openings, 40 ft of
//    corbel, curb and taper, 10 ft high, a crew of 6 at average ratings, $30.00 an hour.
inline std::shared_ptr<DULOWorksheet> makeWorkedExampleWorksheet()
{
    auto worksheet = std::make_shared<DULOWorksheet>("North Wall");
    worksheet->wallData = makeWorkedExampleWall();

    for (const bool sill : {true, false}) {
        auto opening = std::make_shared<DULOOpening>();
        opening->rowNumber = sill ? 1 : 2;
        opening->numberOfOpenings = sill ? 3 : 1;
        opening->openingWidth = 36;
        opening->openingHeight = 48;
        opening->useSill = sill;
        worksheet->openingData.addOpeningObject(opening);
    }

    DULOConcrete &concrete = worksheet->concreteData;
    concrete.measurement = DULOMeasurement::Imperial;
    concrete.footingLength = 100;
    concrete.footingWidth = 20;
    concrete.footingDepth = 10;
    concrete.wallLength = 100;
    concrete.wallThickness = 6;
    concrete.wallHeight = 8;
    concrete.removeSqFtOpenings = true;
    concrete.sqFtOpenings = 40;
    concrete.slabLength = 20;
    concrete.slabWidth = 10;
    concrete.slabDepth = 4;
    concrete.pileDiameter = 12;
    concrete.pileDepth = 5;
    concrete.pileCount = 4;

    DULORebar &rebar = worksheet->rebarData;
    rebar.measurement = DULOMeasurement::Imperial;
    rebar.wallLength = 100;
    rebar.wallHeight = 8;
    rebar.horizontalSize1 = 2; // #5
    rebar.horizontalRowCount1 = 3;
    rebar.horizontalLap1 = 30;
    rebar.horizontalSize2 = 1; // #4
    rebar.horizontalRowCount2 = 2;
    rebar.horizontalLap2 = 24;
    rebar.verticalSize = 2;
    rebar.verticalSpacing = 24;
    rebar.dowelSize = 1;
    rebar.dowelSpacing = 48;
    rebar.dowelLength = 36;

    worksheet->tiltData.wallHeight = 8;
    worksheet->tiltData.wallLength = 100;

    DULOManHours &hours = worksheet->manHourData;
    hours.squareFeetOfWall = 2400;
    hours.cornersAndTs = 8;
    hours.squareFeetOfOpenings = 150;
    hours.linearFeetCorbelCurbTapered = 40;
    hours.wallHeight = 10;
    hours.crewSize = 6;
    hours.rebarComplexity = 3;
    hours.crewExperience = 5;
    hours.siteConditions = 5;
    hours.laborCost = 30;
    return worksheet;
}

// The worked-example worksheet alone in a workbook, with prices for a few of its parts
// (8" straight $4.25, 8" corner $5.50, extenders $0.35, HV clips $40.00 a box) and two lines of
// the contractor's own: a pump truck at $850.00 and an early payment credit of $150.00. The
// generated job summary lines are not made yet.
inline DULOWorkbook makeWorkedExampleWorkbook()
{
    DULOWorkbook workbook;
    workbook.clear();
    workbook.projectName = "Worked Example";
    workbook.addWorksheetsObject(makeWorkedExampleWorksheet());
    for (const auto &item : workbook.pricingData.priceItems) {
        if (item->partType == DULOBlockType::Straight && item->partSize == 8)
            item->price = 4.25;
        else if (item->partType == DULOBlockType::Corner && item->partSize == 8)
            item->price = 5.5;
        else if (item->partType == DULOBlockType::Extender)
            item->price = 0.35;
        else if (item->partType == DULOBlockType::HV)
            item->price = 40;
    }
    auto line = [&workbook](std::string name, std::string unit, double cost) {
        auto item = std::make_shared<DULOCustomItem>();
        item->name = std::move(name);
        item->unit = std::move(unit);
        item->quantity = 1;
        item->cost = cost;
        workbook.customItems.push_back(item);
    };
    line("Concrete pump truck", "Day", 850);
    line("Early payment credit", "Each", -150);
    return workbook;
}
