#include "takeoff/DULOFootprintCalculator.h"

const DULOFootprintWorksheetFigures *DULOFootprintFigures::forWorksheet(std::int32_t position) const
{
    for (const DULOFootprintWorksheetFigures &figures : worksheets) {
        if (figures.worksheet == position)
            return &figures;
    }
    return nullptr;
}

DULOFootprintFigures DULOFootprintCalculator::getFigures(const DULOFootprint &footprint,
                                                         const std::vector<std::int32_t> &)
{
    DULOFootprintFigures figures;
    figures.vertexKinds.resize(footprint.paths.size());
    return figures;
}

double DULOFootprintCalculator::getSegmentLength(const DULOFootprintPoint &,
                                                 const DULOFootprintPoint &)
{
    return 0.0;
}

std::string DULOFootprintCalculator::formatLength(double)
{
    return {};
}

std::optional<double> DULOFootprintCalculator::parseLength(const std::string &)
{
    return std::nullopt;
}
