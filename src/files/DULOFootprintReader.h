#pragma once

#include "files/DULOPropertyIndex.h"
#include "takeoff/DULOFootprint.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Reads the Footprint element of a project file, element by element as the project reader meets
// them, from its start tag to its end tag:
//
//     <Footprint>
//         <FootprintWallWidth>0.000000</FootprintWallWidth>
//         <FootprintPath>                                   one per path, in order
//             <FootprintClosed>true</FootprintClosed>
//             <FootprintOutside>Left</FootprintOutside>
//             <FootprintPoint>                              one per point, in order
//                 <FootprintX>0.000000</FootprintX>
//                 <FootprintY>480.000000</FootprintY>
//                 <FootprintBulge>0.000000</FootprintBulge>
//                 <FootprintWorksheet>0</FootprintWorksheet>
//             </FootprintPoint>
//             <FootprintPathPage>0</FootprintPathPage>          the plan page it was traced on
//         </FootprintPath>
//         <FootprintPlan>                                   the plan under the walls, at most one
//             <FootprintPlanPath>plans/basement.pdf</FootprintPlanPath>
//             <FootprintPlanDigest>64 hex digits</FootprintPlanDigest>
//             <FootprintPlanPage>                           one per page with a scale or origin
//                 <FootprintPageNumber>0</FootprintPageNumber>
//                 <FootprintPageScale>48.000000</FootprintPageScale>
//                 <FootprintPageScaleKind>Architectural</FootprintPageScaleKind>
//                 <FootprintPageScaleLabel>1/4" = 1'-0"</FootprintPageScaleLabel>
//                 <FootprintPageOriginX>36.000000</FootprintPageOriginX>
//                 <FootprintPageOriginY>540.000000</FootprintPageOriginY>
//             </FootprintPlanPage>
//         </FootprintPlan>
//         <FootprintOpening>                                one per opening marked on a wall
//             <FootprintOpeningPath>0</FootprintOpeningPath>
//             <FootprintOpeningSegment>2</FootprintOpeningSegment>
//             <FootprintOpeningAt>60.000000</FootprintOpeningAt>
//             <FootprintOpeningWidth>32.000000</FootprintOpeningWidth>
//             <FootprintOpeningHeight>24.000000</FootprintOpeningHeight>
//             <FootprintOpeningSill>true</FootprintOpeningSill>
//             <FootprintOpeningCount>1</FootprintOpeningCount>
//         </FootprintOpening>
//     </Footprint>
//
// Unlike the records' fields, which read as 0 when they do not parse, a footprint is taken whole
// or not at all: a drawing with one point moved to 0,0 would give wrong corners and lengths
// without a word. A number that is not one, a coordinate or bulge that is not finite, a wall
// width below 0, a worksheet below -1, a flag other than true or false, an outside other than
// Left or Right, a point without its X or Y, a field given twice, an element of ours out of its
// place or holding another, and more than kMaximumPoints points or kMaximumPaths paths all make
// the footprint malformed: it is left out, and fault() says why in words that follow the file's
// name. So do, of the plan and the openings: a plan without its path, a path that is empty,
// holds a control character or passes kLongestPlanPath bytes, a digest that is not 64 hex
// digits, a page without its number or with the number of another, a scale outside the range a
// plan is drawn at (DULOPlanScaleCalculator) or a kind or label without a scale, an opening
// without its path, segment, width or height, on a path or segment the footprint does not have,
// with a size below kSmallestOpening, a place below 0 or a count below 1, more than kMaximumPages
// pages and more than kMaximumOpenings openings. Elements of names we do not know are a later
// version's and are skipped whole, whatever they hold. Any other field may be missing: the wall
// width is then 0, a path open with its outside on the left and on no page, a point's segment
// straight and unassigned, a page without a scale and with its origin at the page's corner, an
// opening at its segment's start, with a sill, once. Worksheets are kept as the file gives them;
// which ones the project holds is the project reader's to settle.
//
// The plan's path is kept as the file gives it, relative or absolute, '..' and all: a plan
// in a folder beside the project's is common, and one on another disk can be named no other
// way. It is only ever opened to be shown under the walls, and its digest tells whether it is
// still the plan they were traced over (DULOPlanLocation finds it from the project's folder).
class DULOFootprintReader
{
public:
    // A footprint of more, even from an imported drawing, is no plan of walls: its figures and
    // its page would hold the user up, and its points alone take 32 MB.
    static constexpr std::size_t kMaximumPoints = 1'000'000;
    static constexpr std::size_t kMaximumPaths = 1'000'000;
    static constexpr std::size_t kMaximumOpenings = 1'000'000;
    // Sets of drawings run to a few thousand sheets.
    static constexpr std::size_t kMaximumPages = 100'000;
    // The longest path a system takes (Windows' long paths are 32,767 UTF-16 units).
    static constexpr std::size_t kLongestPlanPath = 32'767;
    static constexpr std::size_t kLongestScaleLabel = 256;
    // An opening's width and height in inches are at least this: a size the file writes, to six
    // decimals, as a size still, never as 0.
    static constexpr double kSmallestOpening = 0.01;

    // What the reader takes of a plan and the openings, for the writer: a part the reader would
    // refuse (an opening whose wall was removed, a scale out of range) is left out of the file
    // rather than the file made one whose walls would not open again.
    static bool isReadablePlanPath(std::string_view path);
    static bool isReadableDigest(std::string_view digest);
    static bool isReadableScale(const DULOPlanScale &scale);
    static bool isReadableScaleLabel(std::string_view label);
    static bool isReadableOpening(const DULOFootprintOpening &opening,
                                  const DULOFootprint &footprint);

    // The Footprint start tag. With a fault given (a footprint out of its place), the element is
    // skipped to its end tag and left out for that reason.
    void begin(std::string fault = {});
    // Forgets a footprint part read, as when a parse stopped inside it.
    void clear();
    // Between the Footprint start tag and its end tag: the project reader hands every element
    // over and acts on none of them itself.
    bool reading() const { return m_reading; }

    void startElement(DULOElement element);
    // True at the Footprint's own end tag; take() then gives what was read.
    bool endElement(DULOElement element, std::string_view text);

    // The footprint read, or none when it was malformed (fault() says why).
    std::optional<DULOFootprint> take();
    const std::string &fault() const { return m_fault; }

private:
    // What one path or point has been given so far, one bit per field.
    using Seen = std::uint8_t;

    void fail(std::string reason);
    void readField(DULOElement field, std::string_view text);
    void readPlanField(DULOElement field, std::string_view text, std::string &problem);
    void readOpeningField(DULOElement field, std::string_view text, std::string &problem);
    // At the end of a page, a plan, an opening and the whole footprint: what they lack.
    void finishPage();
    void finishOpening();
    void finishFootprint();
    Seen &seenIn(DULOElement parent);
    // "point 3 of path 2", "path 2", for the faults.
    std::string where(DULOElement field) const;
    bool canHold(DULOElement parent, DULOElement child) const;

    bool m_reading = false;
    DULOFootprint m_footprint;
    std::string m_fault;
    // Our elements open inside the Footprint, the Footprint first; at most four deep.
    std::vector<DULOElement> m_open;
    // Elements open inside the Footprint, ours or not, and how deep the one being skipped is.
    std::size_t m_depth = 0;
    std::size_t m_skipping = 0;
    std::size_t m_points = 0;
    Seen m_footprintSeen = 0;
    Seen m_pathSeen = 0;
    Seen m_pointSeen = 0;
    Seen m_planSeen = 0;
    Seen m_pageSeen = 0;
    Seen m_openingSeen = 0;
    // The plan's page numbers read so far, each with the place of its page (from 1).
    std::unordered_map<std::int32_t, std::size_t> m_pageNumbers;
};
