#include "files/DULOFileDates.h"

#include "files/DULOFileSystem.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <limits>

namespace dulo {

namespace {

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<std::uint64_t>(year - era * 400);
    const std::uint64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::uint64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

struct CivilTime
{
    std::int64_t year = 1970;
    unsigned month = 1;
    unsigned day = 1;
    unsigned hour = 0;
    unsigned minute = 0;
    unsigned second = 0;
};

CivilTime civilFromSeconds(std::int64_t seconds)
{
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<std::uint64_t>(days - era * 146097);
    const std::uint64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::uint64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::uint64_t mp = (5 * dayOfYear + 2) / 153;
    CivilTime civil;
    civil.day = static_cast<unsigned>(dayOfYear - (153 * mp + 2) / 5 + 1);
    civil.month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
    civil.year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (civil.month <= 2 ? 1 : 0);
    civil.hour = static_cast<unsigned>(rest / 3600);
    civil.minute = static_cast<unsigned>(rest / 60 % 60);
    civil.second = static_cast<unsigned>(rest % 60);
    return civil;
}

bool isLeapYear(std::int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned daysInMonth(std::int64_t year, unsigned month)
{
    static constexpr std::array<unsigned, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// The local zone's offset from UTC at an instant, cut to whole minutes; 0 when the C library
// cannot tell.
std::int64_t localOffsetSeconds(std::int64_t utcSeconds)
{
    std::tm local{};
    std::int64_t offset = 0;
    if (!DULOFileSystem::getLocalTime(utcSeconds, local, offset))
        return 0;
    return offset / 60 * 60;
}

void appendDigits(std::string &out, std::uint64_t value, int width)
{
    std::array<char, 24> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    for (auto length = result.ptr - buffer.data(); length < width; ++length)
        out.push_back('0');
    out.append(buffer.data(), result.ptr);
}

// Reads exactly `count` digits at text[at].
bool readDigits(std::string_view text, std::size_t at, std::size_t count, unsigned &value)
{
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return true;
}

} // namespace

std::string formatProjectDate(std::chrono::system_clock::time_point date)
{
    const std::int64_t utc =
        std::chrono::floor<std::chrono::seconds>(date).time_since_epoch().count();
    const std::int64_t offset = localOffsetSeconds(utc);
    const CivilTime local = civilFromSeconds(utc + offset);

    std::string text;
    text.reserve(24);
    if (local.year < 0)
        text.push_back('-');
    appendDigits(text, static_cast<std::uint64_t>(local.year < 0 ? -local.year : local.year), 4);
    text.push_back('-');
    appendDigits(text, local.month, 2);
    text.push_back('-');
    appendDigits(text, local.day, 2);
    text.push_back('T');
    appendDigits(text, local.hour, 2);
    text.push_back(':');
    appendDigits(text, local.minute, 2);
    text.push_back(':');
    appendDigits(text, local.second, 2);
    text.push_back(offset < 0 ? '-' : '+');
    const std::int64_t minutes = (offset < 0 ? -offset : offset) / 60;
    appendDigits(text, static_cast<std::uint64_t>(minutes / 60), 2);
    appendDigits(text, static_cast<std::uint64_t>(minutes % 60), 2);
    return text;
}

std::optional<std::chrono::system_clock::time_point> parseProjectDate(std::string_view text)
{
    // yyyy-MM-ddTHH:mm:ss+hhmm
    if (text.size() != 24 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || (text[19] != '+' && text[19] != '-'))
        return std::nullopt;
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    unsigned offsetHours = 0, offsetMinutes = 0;
    if (!readDigits(text, 0, 4, year) || !readDigits(text, 5, 2, month) ||
        !readDigits(text, 8, 2, day) || !readDigits(text, 11, 2, hour) ||
        !readDigits(text, 14, 2, minute) || !readDigits(text, 17, 2, second) ||
        !readDigits(text, 20, 2, offsetHours) || !readDigits(text, 22, 2, offsetMinutes))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59 || offsetHours > 23 || offsetMinutes > 59)
        return std::nullopt;

    std::int64_t offset = std::int64_t{offsetHours} * 3600 + std::int64_t{offsetMinutes} * 60;
    if (text[19] == '-')
        offset = -offset;
    const std::int64_t utc = daysFromCivil(year, month, day) * 86400 + std::int64_t{hour} * 3600 +
                             std::int64_t{minute} * 60 + second - offset;

    // The project keeps its date at the clock's resolution, which spans some 580 years.
    using Clock = std::chrono::system_clock;
    constexpr std::int64_t kEarliest =
        std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::min()).count();
    constexpr std::int64_t kLatest =
        std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::max()).count();
    if (utc < kEarliest || utc > kLatest)
        return std::nullopt;

    // The date is written again in this machine's zone; refuse what would not fit the pattern.
    const CivilTime local = civilFromSeconds(utc + localOffsetSeconds(utc));
    if (local.year < 0 || local.year > 9999)
        return std::nullopt;
    return Clock::time_point(std::chrono::seconds(utc));
}

} // namespace dulo
