#pragma once

#include "report/DULOFootprintDrawing.h"

#include <QString>

#include <optional>

class DULOFootprint;

namespace dulo {

// The part of the plan under a footprint's walls as the printed footprint shows it: the page
// most of the walls were traced on, a little beyond the walls all round, drawn at
// kPrintDotsPerInch of the drawing into a PNG. None when the footprint has no plan or no walls
// on a page with a scale, when the plan is not where the project says, cannot be opened, or
// its bytes changed since the tracing (the walls would no longer lie on what they were traced
// over): the footprint then prints the walls alone. `projectPath` is the project file's, empty
// for a project not saved yet.
std::optional<DULOFootprintPlanImage> makeFootprintPlanImage(const DULOFootprint &footprint,
                                                             const QString &projectPath);

// Enough to read the plan's dimensions on paper and few enough pixels to keep the PDF small.
inline constexpr double kPrintDotsPerInch = 150.0;

} // namespace dulo
