#pragma once

#include "model/DULOConcrete.h"
#include "model/DULOManHours.h"
#include "model/DULOOpenings.h"
#include "model/DULORebar.h"
#include "model/DULOTilt.h"
#include "model/DULOWall.h"

#include <string>

// One wall run of a project: a name and one record of each estimate kind. The records are
// held by value, so pages can keep references to them for as long as the worksheet lives.
class DULOWorksheet
{
public:
    DULOWorksheet() : DULOWorksheet(std::string("Worksheet 1")) {}
    explicit DULOWorksheet(std::string worksheetName) : name(std::move(worksheetName)) {}

    // Empties the name and resets every record; the records stay the same objects.
    void clear();

    DULOConcrete concreteData;
    DULOOpenings openingData;
    DULORebar rebarData;
    DULOTilt tiltData;
    DULOWall wallData;
    DULOManHours manHourData;
    std::string name;
};
