#pragma once

#include "takeoff/DULOFootprint.h"
#include "takeoff/dxf/DULODXFUnits.h"

#include <cstdint>
#include <string>
#include <vector>

// A layer of a drawing and what is drawn on it.
struct DULODXFLayer
{
    // As the file names it, made UTF-8 (a name that is not is read as Windows-1252).
    std::string name;
    // Every entity of the model space on the layer.
    std::int64_t entityCount = 0;
    // Those the footprint reads: lines, polylines, arcs and circles lying flat on the plan.
    std::int64_t shapeCount = 0;
    // The others by kind, in the order first met: {"TEXT", 12}, {"HATCH", 1}...
    std::vector<std::pair<std::string, std::int64_t>> otherEntities;

    bool operator==(const DULODXFLayer &) const = default;
};

// A line, polyline, arc or circle of the drawing, in the drawing's own units: its points in plan
// coordinates, each with the bulge of the segment that starts there (an arc is two points and a
// bulge, a circle two half circles).
struct DULODXFShape
{
    // The position of its layer in DULODXFDrawing::layers.
    std::int32_t layer = 0;
    std::vector<DULOFootprintPoint> points;
    // Drawn closed (a closed polyline, a circle); an open one whose ends meet is closed too
    // once the footprint is built.
    bool closed = false;

    bool operator==(const DULODXFShape &) const = default;
};

// A DXF file as read: its layers, its units and the shapes of its model space. It is read once
// (DULODXFReader), its layers are shown, and the footprint of the layers the user picks is built
// from it (DULODXFFootprintBuilder) as often as the choice changes.
class DULODXFDrawing
{
public:
    // The file's name as messages give it.
    std::string fileName;
    // The units of the $INSUNITS header variable: DULODXFUnits::None when the file has none
    // (R12) or says "unitless"; any other code as it stands, which the footprint reads only
    // with the units given.
    std::int32_t units = DULODXFUnits::None;
    // The layer table's layers in its order, then those that entities name without a table
    // entry.
    std::vector<DULODXFLayer> layers;
    std::vector<DULODXFShape> shapes;
    // What the reader passed over as a whole, in words: entities in paper space.
    std::vector<std::string> notes;

    // The position of the layer of that name (DXF layer names ignore ASCII case), or -1.
    // Inline, as the records are read by what does not link the reader.
    std::int32_t findLayer(const std::string &name) const
    {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const std::string &layer = layers[i].name;
            bool same = layer.size() == name.size();
            for (std::size_t k = 0; same && k < name.size(); ++k)
                same = lower(layer[k]) == lower(name[k]);
            if (same)
                return static_cast<std::int32_t>(i);
        }
        return -1;
    }

    bool operator==(const DULODXFDrawing &) const = default;
};
