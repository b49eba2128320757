#include "takeoff/DULOFootprint.h"

std::int64_t DULOFootprintPath::segmentCount() const
{
    const auto count = static_cast<std::int64_t>(points.size());
    if (count < 2)
        return 0;
    return closed ? count : count - 1;
}

void DULOFootprint::clear()
{
    paths.clear();
    wallWidth = 0.0;
}

void DULOFootprint::worksheetRemoved(std::int32_t position)
{
    for (DULOFootprintPath &path : paths) {
        for (DULOFootprintPoint &point : path.points) {
            if (point.worksheet == position)
                point.worksheet = DULOFootprintPoint::kUnassigned;
            else if (point.worksheet > position)
                --point.worksheet;
        }
    }
}
