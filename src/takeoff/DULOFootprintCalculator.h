#pragma once

#include "takeoff/DULOFootprint.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a footprint gives each worksheet: the wall record's length, corner, angle, T and radius
// inputs. Lengths are measured along the traced face (foundation plans dimension the outside
// face, which is the face to trace).
struct DULOFootprintWorksheetFigures
{
    std::int32_t worksheet = DULOFootprintPoint::kUnassigned;
    double wallLength = 0.0;                 // feet, arcs included
    std::int32_t insideCornerLocations = 0;  // reflex 90° vertices
    std::int32_t outsideCornerLocations = 0; // convex 90° vertices
    std::int32_t angleLocations = 0;         // vertices that turn by 45° either way
    std::int32_t tBlockLocations = 0;        // ends of other walls on this worksheet's walls
    double linearFeetRadius = 0.0;           // feet of arc
    // The radius of the longest arc in whole feet, when it is one the wall page offers; none
    // for a worksheet without an arc (it keeps its own radius) or with another radius (named
    // in the notes).
    std::optional<std::int32_t> radius;

    bool operator==(const DULOFootprintWorksheetFigures &) const = default;
};

// What a vertex of a path is, as the footprint page marks it.
struct DULOFootprintVertexKind
{
    enum : std::int32_t {
        Plain = 0,   // straight on, or a tangent joint of an arc
        End = 1,     // the free end of an open wall
        Outside = 2, // "O"
        Inside = 3,  // "I"
        Angle = 4,   // "45"
        TJoint = 5,  // "T": this end meets the face of another wall
        Warning = 6  // named in the notes
    };
};

// Something of the footprint the figures could not use, in words ("a 30° corner at ..."), with
// where it is: the path and point (-1 when it is the whole path) and the worksheet it falls in.
struct DULOFootprintNote
{
    std::int32_t path = -1;
    std::int32_t point = -1;
    std::int32_t worksheet = DULOFootprintPoint::kUnassigned;
    std::string text;

    bool operator==(const DULOFootprintNote &) const = default;
};

struct DULOFootprintFigures
{
    // One entry per worksheet that has walls, by ascending position.
    std::vector<DULOFootprintWorksheetFigures> worksheets;
    // The kind of every point of every path: vertexKinds[path][point].
    std::vector<std::vector<std::int32_t>> vertexKinds;
    std::vector<DULOFootprintNote> notes;

    // The figures of the worksheet at `position`, or null when it has no walls.
    const DULOFootprintWorksheetFigures *forWorksheet(std::int32_t position) const;
};

class DULOFootprintCalculator
{
public:
    // The figures of every worksheet. blockSizes holds each worksheet's block size in inches, by
    // position: with the footprint's wallWidth at 0, a wall is that wide plus the foam.
    static DULOFootprintFigures getFigures(const DULOFootprint &footprint,
                                           const std::vector<std::int32_t> &blockSizes);

    // The length in inches of the segment from `from` to `to`, along its arc when from.bulge is
    // not 0.
    static double getSegmentLength(const DULOFootprintPoint &from, const DULOFootprintPoint &to);

    // A length in feet and inches, to the nearest sixteenth: 40' 0", 12' 6 1/2", 0' 3/4",
    // 12' 1/2", -3' 2"; "?" for a length that is not a number.
    static std::string formatLength(double inches);
    // A typed length in inches: 40', 12' 6", 12'6, 6", 3.5 m, 350 cm, 3500 mm, a plain number
    // as feet; none for anything else, a negative or a non-finite one.
    static std::optional<double> parseLength(const std::string &text);

    // Angles within this many degrees, and points within this many inches, count as equal.
    static constexpr double kAngleTolerance = 2.0;
    static constexpr double kPointTolerance = 1.0;
    // An end of a wall within this many inches of another wall's face meets it there.
    static constexpr double kSnapDistance = 18.0;
    // A segment shorter than this (inches) is named.
    static constexpr double kShortestSegment = 1.0;
    // Points further out than this (inches, about 160 miles) are no part of a building plan: a
    // drawing that holds them is read wrongly (units, a stray entity) and its wall is left out.
    static constexpr double kLargestCoordinate = 1.0e7;
    // The radii the wall page offers, in whole feet.
    static constexpr std::int32_t kSmallestRadius = 5;
    static constexpr std::int32_t kLargestRadius = 100;
};
