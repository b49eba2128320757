#pragma once

#include <string>

namespace dulo::exports {

// Numbers as the command line's exports write them. Nothing here looks at the user's locale: a
// distributor's script in Germany reads the same "1234.5" as one in Texas. Fixed decimals,
// dollar amounts and counts are the core's (model/DULONumberFormat.h), as the report prints
// them.
class NumberText
{
public:
    // The shortest text that reads back as exactly the same double ("0.1", "1e+21", "-0").
    // Not finite values give "nan", "inf" or "-inf"; callers that cannot carry them check
    // std::isfinite first.
    static std::string getShortest(double value);
};

} // namespace dulo::exports
