#pragma once

#include <cstdint>

// Measurement system of concrete volumes and rebar size lists. Only 1 means metric;
// every other value is treated as imperial.
struct DULOMeasurement
{
    enum : std::int32_t {
        Imperial = 0,
        Metric = 1,
    };
};
