#include "report/DULOPrintSettings.h"

#include "model/DULONumbers.h"

namespace {

using Field = bool DULOPrintSettings::*;

struct KeyField
{
    std::string_view key;
    Field field;
};

constexpr std::array<KeyField, 12> kKeyFields = {{
    {"PrintAllWorksheets", &DULOPrintSettings::printAllWorksheets},
    {"PrintConcrete", &DULOPrintSettings::printConcrete},
    {"PrintManHour", &DULOPrintSettings::printManHour},
    {"PrintOpenings", &DULOPrintSettings::printOpenings},
    {"PrintRebar", &DULOPrintSettings::printRebar},
    {"PrintSummary", &DULOPrintSettings::printSummary},
    {"PrintTilt", &DULOPrintSettings::printTilt},
    {"PrintWall", &DULOPrintSettings::printWall},
    {"PrintJobSummary", &DULOPrintSettings::printJobSummary},
    {"PrintFootprint", &DULOPrintSettings::printFootprint},
    {"PrintFootprintPlan", &DULOPrintSettings::printFootprintPlan},
    {"PrintProjectNotes", &DULOPrintSettings::printProjectNotes},
}};

Field fieldForKey(std::string_view key)
{
    for (const KeyField &entry : kKeyFields) {
        if (entry.key == key)
            return entry.field;
    }
    // A null member pointer stands for an unknown key; callers must test it, since applying it to
    // an object is undefined.
    return nullptr;
}

} // namespace

DULOPrintSettings DULOPrintSettings::getAllPages()
{
    DULOPrintSettings settings;
    for (const KeyField &entry : kKeyFields)
        settings.*entry.field = true;
    return settings;
}

const std::array<std::string_view, 12> &DULOPrintSettings::getKeys()
{
    static const std::array<std::string_view, 12> keys = [] {
        std::array<std::string_view, 12> list;
        for (std::size_t i = 0; i < kKeyFields.size(); ++i)
            list[i] = kKeyFields[i].key;
        return list;
    }();
    return keys;
}

bool DULOPrintSettings::getValueForKey(std::string_view key) const
{
    const Field field = fieldForKey(key);
    return field != nullptr && this->*field;
}

void DULOPrintSettings::setValueForKey(std::string_view key, bool value)
{
    if (const Field field = fieldForKey(key))
        this->*field = value;
}

std::int32_t DULOPrintSettings::getPageCountWithNumberOfWorksheets(std::int32_t numberOfWorksheets,
                                                                   bool hasFootprint) const
{
    std::int64_t pages = 0;
    for (bool page : {printConcrete, printManHour, printOpenings, printRebar, printTilt, printWall})
        pages += page ? 1 : 0;
    if (printAllWorksheets)
        pages *= numberOfWorksheets;
    for (bool page : {printSummary, printJobSummary, printProjectNotes})
        pages += page ? 1 : 0;
    if (printFootprint && hasFootprint)
        ++pages;
    return dulo::saturate(pages);
}
