#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

// What the Windows build's tests skip, and why: a test that rests on a POSIX call or a POSIX
// locale name says so and is skipped there (GTEST_SKIP), rather than failing for the system it
// runs on. Elsewhere the macro does nothing.
#ifdef _WIN32
#define DULO_SKIP_ON_WINDOWS(reason) GTEST_SKIP() << (reason)
#else
#define DULO_SKIP_ON_WINDOWS(reason) static_cast<void>(0)
#endif

namespace windowsskips {

inline constexpr const char *kPosixLocaleNames =
    "names a POSIX locale (de_DE.UTF-8), which the Windows C runtime does not know";
inline constexpr const char *kPosixFiles =
    "rests on POSIX files (permissions, owners, FIFOs, devices such as /dev/full or fork)";

} // namespace windowsskips

#ifdef _WIN32
// The POSIX names of the calls that set a variable, for the tests' own helpers.
inline int setenv(const char *name, const char *value, int)
{
    return _putenv_s(name, value);
}
inline int unsetenv(const char *name)
{
    return _putenv_s(name, "");
}
#endif
