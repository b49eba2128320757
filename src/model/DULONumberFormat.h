#pragma once

#include <cstdint>
#include <string>

// Numbers as the report, the command line and the files print them: printf's "%.2f" and "%d"
// in the C locale, whatever locale the user runs in. A report printed in Germany shows
// "1234.50", as the contractor's price list does.
namespace dulo {

// Fixed notation with the given number of decimals, rounded to nearest as printf "%.Nf" does
// ("2.50", "-0.00", "1e308" with all of its 309 digits). Not finite values print as printf
// prints them: "nan", "-nan", "inf", "-inf". Fewer than 0 decimals count as 0.
std::string formatDecimal(double value, int decimals = 2);
void appendDecimal(std::string &out, double value, int decimals = 2);

// A dollar amount: "$" and two decimals, the sign after the dollar sign ("$-3.50").
std::string formatMoney(double value);
void appendMoney(std::string &out, double value);

// A dollar amount as a customer reads it, the thousands apart by commas: "$32,626.62",
// "$-1,234.50", "$0.25". Not finite values print as formatMoney prints them.
std::string formatGroupedMoney(double value);

// A percentage with at most three decimals and no trailing zeros, then "%": "15%", "8.25%",
// "7.125%". Not finite values print as formatDecimal prints them, then "%".
std::string formatPercent(double percent);

// A whole number as printf "%lld" prints it ("-12").
std::string formatCount(std::int64_t value);
void appendCount(std::string &out, std::int64_t value);

} // namespace dulo
