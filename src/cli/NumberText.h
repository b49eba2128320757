#pragma once

#include <cstdint>
#include <string>

namespace dulo::cli {

// Numbers as the command line prints them. Nothing here looks at the user's locale: a
// distributor's script in Germany reads the same "1234.5" as one in Texas.
class NumberText
{
public:
    // The shortest text that reads back as exactly the same double ("0.1", "1e+21", "-0").
    // Not finite values give "nan", "inf" or "-inf"; callers that cannot carry them check
    // std::isfinite first.
    static std::string getShortest(double value);
    // Fixed notation with the given number of decimals, rounded to nearest ("2.50").
    static std::string getFixed(double value, int decimals);
    // "$" and two decimals, the sign in front of the dollar sign ("-$3.50").
    static std::string getMoney(double value);
    static std::string getInteger(std::int64_t value);
};

} // namespace dulo::cli
