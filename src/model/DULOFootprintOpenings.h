#pragma once

#include "model/DULOOpenings.h"

#include <cstdint>

class DULOFootprint;

// The openings page's rows that the openings marked on a worksheet's traced walls make, for
// "Fill Worksheets from Footprint", which puts them in place of the worksheet's rows and sends
// them to the wall in the same step.
class DULOFootprintOpenings
{
public:
    // The rows of the openings on the segments of `worksheet` (by its position in the workbook),
    // in the order they were first marked: openings of one width, height and sill (to the
    // millionth of an inch, as the file keeps them) make one row with their counts summed,
    // numbered from 1. An opening on a path or segment the footprint
    // no longer has is left out.
    static DULOOpenings getOpeningsWithFootprint(const DULOFootprint &footprint,
                                                 std::int32_t worksheet);

    // Whether `openings` has a row that is none of the rows of `traced` (the same width,
    // height, sill and count): one the user made or changed, which a fill would replace, so the
    // user is asked first. An empty row (no count, width or height) is nobody's work. Sizes are
    // compared as the project file writes them, to the millionth of an inch, so the rows of an
    // earlier fill, saved and read back, are still the footprint's.
    static bool hasRowsNotFromFootprint(const DULOOpenings &openings, const DULOOpenings &traced);
};
