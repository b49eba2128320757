#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Inline, so that what reads the records of the drawing needs not link the reader.

// The units a drawing is made in, by the codes of the file's $INSUNITS header variable. A
// drawing in other units (or none: R12 files do not say, and 0 means "unitless") cannot be
// scaled to the footprint's inches until the user says what it is in.
struct DULODXFUnits
{
    enum : std::int32_t {
        None = 0,
        Inches = 1,
        Feet = 2,
        Millimetres = 4,
        Centimetres = 5,
        Metres = 6
    };

    // Inches in one unit; none for None and for codes the footprint does not read.
    static std::optional<double> getInchesPerUnit(std::int32_t units);
    // The units of a command-line word: in, ft, mm, cm, m; none for anything else.
    static std::optional<std::int32_t> getUnitsWithWord(const std::string &word);
    // The units in words ("inches", "feet"...), "no units" for None and "units of code N"
    // for the others.
    static std::string getName(std::int32_t units);
    // The command-line word of the units ("in"...), empty for None and the others.
    static std::string getWord(std::int32_t units);
};

namespace dulo::dxfunits {

struct UnitLine
{
    std::int32_t units;
    double inches;
    const char *word;
    const char *name;
};

inline constexpr UnitLine kUnits[] = {
    {DULODXFUnits::Inches, 1.0, "in", "inches"},
    {DULODXFUnits::Feet, 12.0, "ft", "feet"},
    {DULODXFUnits::Millimetres, 1.0 / 25.4, "mm", "millimetres"},
    {DULODXFUnits::Centimetres, 1.0 / 2.54, "cm", "centimetres"},
    {DULODXFUnits::Metres, 100.0 / 2.54, "m", "metres"},
};

inline const UnitLine *lineOf(std::int32_t units)
{
    for (const dulo::dxfunits::UnitLine &line : dulo::dxfunits::kUnits) {
        if (line.units == units)
            return &line;
    }
    return nullptr;
}

} // namespace dulo::dxfunits

inline std::optional<double> DULODXFUnits::getInchesPerUnit(std::int32_t units)
{
    const dulo::dxfunits::UnitLine *line = dulo::dxfunits::lineOf(units);
    return line != nullptr ? std::optional<double>(line->inches) : std::nullopt;
}

inline std::optional<std::int32_t> DULODXFUnits::getUnitsWithWord(const std::string &word)
{
    for (const dulo::dxfunits::UnitLine &line : dulo::dxfunits::kUnits) {
        if (word == line.word)
            return line.units;
    }
    return std::nullopt;
}

inline std::string DULODXFUnits::getName(std::int32_t units)
{
    if (units == None)
        return "no units";
    const dulo::dxfunits::UnitLine *line = dulo::dxfunits::lineOf(units);
    return line != nullptr ? std::string(line->name) : "units of code " + std::to_string(units);
}

inline std::string DULODXFUnits::getWord(std::int32_t units)
{
    const dulo::dxfunits::UnitLine *line = dulo::dxfunits::lineOf(units);
    return line != nullptr ? std::string(line->word) : std::string();
}
