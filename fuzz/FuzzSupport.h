#pragma once

#include "model/DULOAlerts.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

inline std::string_view bytesOf(const std::uint8_t *data, std::size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}

// Answers every alert with its first button, as a user clicking OK would.
class SilentAlerts : public dulo::Alerts
{
public:
    int runAlert(const dulo::AlertRequest &) override { return 0; }
};

// Stops the run when a file read back from our own writing is not written the same again.
inline void requireSameBytes(const std::string &first, const std::string &second, const char *what)
{
    if (first == second)
        return;
    std::size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at])
        ++at;
    const std::size_t from = at > 40 ? at - 40 : 0;
    std::fprintf(stderr,
                 "%s: written again differently at byte %zu\nfirst:  ...%s\nsecond: ...%s\n", what,
                 at, first.substr(from, 120).c_str(), second.substr(from, 120).c_str());
    std::abort();
}

inline void require(bool condition, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace fuzz
