#pragma once

#include <cstdint>

// One row of the openings list: a number of identical windows or doors of one size, with or
// without buck along the sill.
class DULOOpening
{
public:
    DULOOpening();

    void clear();

    // Square feet of one opening; width and height are in inches.
    double getNetSquareFeet() const;
    // Linear feet around one opening.
    double getNetLinearFeet() const;
    double getTotalSquareFeet() const;
    double getTotalLinearFeet() const;
    double getTotalLinearFeetOfBuck() const;

    // Row label kept in the project file; the openings page numbers its rows by position.
    std::int32_t rowNumber;
    std::int32_t numberOfOpenings;
    double openingWidth;
    double openingHeight;
    // False leaves the bottom of each opening without buck.
    bool useSill;
};
