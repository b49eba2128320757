#pragma once

#include "takeoff/DULOFootprint.h"
#include "takeoff/DULOFootprintCalculator.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class DULOWorkbook;

// A picture of the plan to lay under the walls: the part of the page they were traced on, drawn
// by the desktop program (the core draws no plan). The drawing places it by its corners, so the
// picture may be of any resolution; the walls stay lines over it.
struct DULOFootprintPlanImage
{
    // The PNG's bytes in base64 (the standard alphabet, '=' padded). Anything else leaves the
    // picture out.
    std::string pngBase64;
    // The footprint points, in inches (x to the right, y up), at the picture's top-left and
    // bottom-right corners.
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// How a footprint drawing is laid out: the box it fills on the sheet and what it marks.
struct DULOFootprintDrawingLayout
{
    // The box on the sheet, in centimetres; the drawing keeps the plan's proportions inside it,
    // with the legend of worksheets under the walls.
    double widthCm = 18.5;
    double heightCm = 12.0;
    // Each segment's length beside it, and each vertex's kind (O, I, 45, T, or "!").
    bool dimensions = true;
    bool vertexKinds = true;
    // The plan under the walls, or none: without one the drawing is the walls alone.
    const DULOFootprintPlanImage *planImage = nullptr;
};

// Draws a project's footprint as an SVG element for the report and the proposal: the walls of
// each worksheet in the worksheet's colour (grey when unassigned), arcs as arcs, the length of
// each segment, the kind of each vertex, and a legend naming the worksheets.
//
// The plan is scaled to fit the box whatever its size: a single point, a footprint of
// thousands of segments or one with coordinates of 1e300 inches still gives a drawing of the
// box's size, with finite numbers only. A path with a coordinate that is not a number is left
// out. Numbers are written in the C locale's form and every text (worksheet names come from
// project files) is escaped, so the drawing parses as XML and as HTML.
class DULOFootprintDrawing
{
public:
    // The drawing of the footprint, from figures worked out by DULOFootprintCalculator for it.
    // worksheetNames holds the name of each worksheet by position; a position past the list is
    // named by its number.
    static std::string getSVG(const DULOFootprint &footprint, const DULOFootprintFigures &figures,
                              const std::vector<std::string> &worksheetNames,
                              const DULOFootprintDrawingLayout &layout);

    // The workbook's footprint drawn with its worksheets' names and figures.
    static std::string getSVGWithWorkbook(const DULOWorkbook &workbook,
                                          const DULOFootprintDrawingLayout &layout);

    // The figures of the workbook's footprint, each worksheet's walls as wide as its blocks.
    static DULOFootprintFigures getFiguresWithWorkbook(const DULOWorkbook &workbook);

    // The colour of a worksheet's walls, "#rrggbb", by its position; grey for unassigned walls
    // (DULOFootprintPoint::kUnassigned or any other negative position). The colours repeat
    // after a dozen worksheets.
    static std::string_view getWorksheetColour(std::int32_t worksheet);

    // A worksheet's name as the drawing and the footprint page print it: the name it has, or
    // "Worksheet N" (N counted from 1) when no worksheet is at that position, or "Unassigned".
    static std::string getWorksheetName(const std::vector<std::string> &worksheetNames,
                                        std::int32_t worksheet);

    // Texts beyond these are left out so that a footprint of thousands of short walls still
    // gives a drawing that reads and a file of a sane size; the walls themselves are all drawn.
    static constexpr std::size_t kMostDimensions = 400;
    static constexpr std::size_t kMostVertexMarks = 400;
    static constexpr std::size_t kMostLegendEntries = 9;
};
