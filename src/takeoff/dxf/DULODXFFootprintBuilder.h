#pragma once

#include "takeoff/DULOFootprint.h"
#include "takeoff/dxf/DULODXFDrawing.h"

#include <cstdint>
#include <string>
#include <vector>

// Which footprint to build from a drawing.
struct DULODXFFootprintRequest
{
    // The layers of the walls, by name (DXF names ignore case); none for every layer.
    std::vector<std::string> layers;
    // The drawing's units when the user gives them: they stand over the file's own. None takes
    // the file's.
    std::int32_t units = DULODXFUnits::None;
    // The worksheet the walls go to, by position.
    std::int32_t worksheet = 0;
};

struct DULODXFFootprintStatus
{
    enum : std::int32_t {
        Built = 0,
        // The file does not say its units (or says units the footprint does not read), and none
        // were given: ask for them, then build again.
        UnitsMissing = 1,
        // A layer of the request is not in the drawing.
        UnknownLayer = 2,
        // No line, polyline, arc or circle on the chosen layers.
        NoEntities = 3
    };
};

// The footprint built from a drawing, or why there is none.
struct DULODXFFootprintResult
{
    std::int32_t status = DULODXFFootprintStatus::Built;
    // One line that names the file and says why, when the footprint is not built.
    std::string error;
    // The wall paths in inches, every segment in the worksheet of the request.
    DULOFootprint footprint;
    // The closed outlines left out as the inside faces of others, in inches.
    std::vector<DULOFootprintPath> insideFaces;
    // What the import passed over or changed, in words, for the user to see: the drawing's own
    // notes (DULODXFDrawing::notes) first, then those of the chosen layers and of the joins and
    // inside faces.
    std::vector<std::string> notes;
    // The units the drawing was read in.
    std::int32_t units = DULODXFUnits::None;

    bool succeeded() const { return status == DULODXFFootprintStatus::Built; }
};

// Builds the footprint of the chosen layers of a drawing: scales it to inches, joins the lines
// and polylines whose ends meet within DULOFootprintCalculator::kPointTolerance into wall paths
// (closed when they come back to their start; ends where three or more meet are not joined and
// are named), and leaves out a closed outline lying inside another as that one's inside face,
// since plans often draw a wall as both its faces and the outside face is the one to trace.
class DULODXFFootprintBuilder
{
public:
    static DULODXFFootprintResult getFootprint(const DULODXFDrawing &drawing,
                                               const DULODXFFootprintRequest &request);
};
