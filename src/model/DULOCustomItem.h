#pragma once

#include <string>

// One line of the job summary: a quantity in a unit at a unit cost. Lines generated from
// the estimates are tied to the workbook and name the generator in calculatorType; lines
// the user enters are not tied.
class DULOCustomItem
{
public:
    DULOCustomItem() { clear(); }

    void clear();

    // The line's total cost.
    double getTotal() const { return quantity * cost; }

    std::string name;
    double quantity = 0.0;
    std::string unit;
    double cost = 0.0;
    bool tiedToWorkbook = false;
    std::string calculatorType;
    bool visible = true;
};

// The generators' calculator types.
namespace DULOCalculatorType {
inline constexpr const char *Wall = "Wall";
inline constexpr const char *Rebar = "Rebar";
inline constexpr const char *Concrete = "Concrete";
inline constexpr const char *Tilt = "Tilt";
inline constexpr const char *ManHours = "ManHours";
} // namespace DULOCalculatorType
