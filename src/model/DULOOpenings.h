#pragma once

#include "model/DULOOpening.h"

#include <memory>
#include <vector>

// The openings of one worksheet's wall, in the order the user added them, with their totals.
class DULOOpenings
{
public:
    DULOOpenings();

    void clear();

    // Appends the row. The list is held by value, so a page or report that copied it earlier
    // keeps the rows it had; the rows themselves are shared. An empty pointer is not added.
    void addOpeningObject(std::shared_ptr<DULOOpening> opening);

    double getTotalSquareFeet() const;
    double getTotalLinearFeet() const;
    double getTotalLinearFeetOfBuck() const;

    std::vector<std::shared_ptr<DULOOpening>> openingList;
};
