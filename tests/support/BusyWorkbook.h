/*
 * Builds workbooks in memory from fixed arithmetic on the worksheet's index, so the same arguments
 * give the same figures. Each worksheet's wall is filled first, then its openings, whose totals go
 * back into the wall; rebar, concrete, tilt and man hours then copy the wall's measurements, so
 * that order must be kept. The huge variant starts from a busy workbook and stretches only the
 * walls. Neither function calls generateCustomItems(), which is left to the caller.
 */
#pragma once

#include "model/DULOMeasurement.h"
#include "model/DULOOpening.h"
#include "model/DULOWorkbook.h"

#include <memory>
#include <string>

// A workbook of many busy worksheets: every part type in use, openings, rebar of several
// sizes, concrete in both systems, tilt and man hours. Shared by the benchmarks.
inline DULOWorkbook makeBusyWorkbook(int worksheetCount, int openingsPerWorksheet = 4)
{
    DULOWorkbook workbook;
    workbook.clear();
    // The name holds characters that are special in HTML, so a page that failed to escape them
    // would have broken markup.
    workbook.projectName = "Busy & Co <test>";
    for (int i = 0; i < worksheetCount; ++i) {
        auto worksheet = std::make_shared<DULOWorksheet>("Wall run " + std::to_string(i + 1));
        DULOWall &wall = worksheet->wallData;
        // Sizes 6 and 8 between them use every part type.
        wall.blockSize = i % 2 == 0 ? 6 : 8;
        // Heights run through five values, 9.334 to 14.666, and lengths through 37, 120 to 156, so
        // a pair comes back only after 5 x 37 = 185 worksheets.
        wall.wallHeight = 9.334 + (i % 5) * 1.333;
        wall.wallLength = 120.0 + i % 37;
        wall.insideCornerLocations = 2 + i % 3;
        wall.outsideCornerLocations = 4 + i % 2;
        wall.angleLocations = 2;
        wall.tBlockLocations = 1 + i % 2;
        wall.curbCornerLocations = 2;
        wall.linearFeetCorbel = 12.0;
        wall.linearFeetCurb = 16.0;
        wall.linearFeetTapered = 8.0;
        wall.linearFeetRadius = 10.0;
        wall.straightBlockAdded = 3;
        wall.cornerBlockAdded = 1;
        wall.useHalfBlock = true;
        wall.useCutBlock = i % 3 == 0;
        wall.useExtenders = true;
        wall.useCorvane = true;
        wall.lumoraStickLayers = 1 + i % 2;
        wall.sarnelPerBlock = 1 + i % 2;
        wall.sarnelBrickHeight = 8.0;
        wall.sarnelBrickLength = 60.0;

        for (int o = 0; o < openingsPerWorksheet; ++o) {
            auto opening = std::make_shared<DULOOpening>();
            opening->rowNumber = o + 1;
            opening->numberOfOpenings = 1 + o % 3;
            opening->openingWidth = 36.0 + o;
            opening->openingHeight = 48.0;
            opening->useSill = o % 2 == 0;
            worksheet->openingData.addOpeningObject(opening);
        }
        // Taken after the loop, once the list is full. The four default rows cover (36 + 2 x 37 +
        // 3 x 38 + 39) x 48 / 144 = 87.67 sq ft.
        wall.sqftOpenings = worksheet->openingData.getTotalSquareFeet();
        wall.linearFeetBuck = worksheet->openingData.getTotalLinearFeetOfBuck();

        DULORebar &rebar = worksheet->rebarData;
        rebar.measurement = i % 4 == 3 ? DULOMeasurement::Metric : DULOMeasurement::Imperial;
        rebar.wallLength = wall.wallLength;
        rebar.wallHeight = wall.wallHeight;
        // When i % 4 is 1 this equals horizontalSize2, so both groups of rows then share one size.
        rebar.horizontalSize1 = 1 + i % 4;
        rebar.horizontalRowCount1 = 4;
        rebar.horizontalLap1 = 30;
        rebar.horizontalSize2 = 2;
        rebar.horizontalRowCount2 = 2;
        rebar.horizontalLap2 = 24;
        rebar.verticalSize = 3;
        rebar.verticalSpacing = 24;
        rebar.dowelSize = 1;
        rebar.dowelSpacing = 48;
        rebar.dowelLength = 36;

        DULOConcrete &concrete = worksheet->concreteData;
        // Its cycle differs from the rebar's, so one worksheet can mix the two systems: index 3
        // has metric rebar only, index 4 metric concrete only, and index 19 both.
        concrete.measurement = i % 5 == 4 ? DULOMeasurement::Metric : DULOMeasurement::Imperial;
        concrete.footingWidth = 20;
        concrete.footingLength = wall.wallLength;
        concrete.footingDepth = 10;
        concrete.wallLength = wall.wallLength;
        concrete.wallThickness = wall.blockSize;
        concrete.wallHeight = wall.wallHeight;
        concrete.removeSqFtOpenings = true;
        concrete.sqFtOpenings = wall.sqftOpenings;
        concrete.slabLength = 30.0;
        concrete.slabWidth = 20.0;
        concrete.slabDepth = 4;
        concrete.pileDepth = 6.0;
        concrete.pileDiameter = 12;
        concrete.pileCount = 4;

        worksheet->tiltData.wallHeight = wall.wallHeight;
        worksheet->tiltData.wallLength = wall.wallLength;

        DULOManHours &hours = worksheet->manHourData;
        // Needs the wall's measurements set above. It is a copy, so later changes to the wall do
        // not reach it.
        hours.squareFeetOfWall = wall.getGrossSqFtOfWall();
        hours.cornersAndTs = 8;
        hours.squareFeetOfOpenings = wall.sqftOpenings;
        hours.linearFeetCorbelCurbTapered = 36.0;
        hours.wallHeight = wall.wallHeight;
        hours.laborCost = 28.5 + i % 7;

        workbook.addWorksheetsObject(worksheet);
    }
    return workbook;
}

// A busy workbook whose walls run a thousand kilometres: straight blocks and sticks reach the
// 32-bit limit of a count, and the summary's rows add up to well past it.
inline DULOWorkbook makeHugeWorkbook()
{
    DULOWorkbook workbook = makeBusyWorkbook(3);
    for (const auto &worksheet : workbook.worksheets) {
        // Only the wall changes: rebar, concrete, tilt and man hours keep the sizes copied
        // earlier. The area becomes 1e6 x 1e5 = 1e11, far above the 2147483647 of a signed 32-bit
        // count.
        worksheet->wallData.wallLength = 1e6;
        worksheet->wallData.wallHeight = 1e5;
    }
    return workbook;
}
