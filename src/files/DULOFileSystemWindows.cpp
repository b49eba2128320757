#ifdef _WIN32

#include "files/DULOFileSystem.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <optional>
#include <random>
#include <string_view>

namespace {

// Later Win32 calls overwrite the thread's last error, so this has to run straight after the call
// that failed. Code that must call CloseHandle first saves the number and passes it to
// windowsError.
std::error_code lastError()
{
    return {static_cast<int>(::GetLastError()), std::system_category()};
}

std::error_code windowsError(DWORD error)
{
    return {static_cast<int>(error), std::system_category()};
}

// Windows names files in UTF-16; the writer speaks UTF-8. A name that is not UTF-8 (or holds a
// NUL) is refused rather than guessed at.
bool toWide(const std::string &utf8, std::wstring &wide)
{
    wide.clear();
    // The conversion calls take the length as an int, hence the upper limit. A NUL is refused
    // because Windows reads a c_str() up to its first NUL and would act on a different, shorter
    // name.
    if (utf8.empty() || utf8.find('\0') != std::string::npos || utf8.size() > 0x7fffffff)
        return false;
    // The first call measures and the second fills. Passing the length explicitly keeps a
    // terminator out of the count: "é.txt" is 6 bytes and gives 5 UTF-16 units.
    // MB_ERR_INVALID_CHARS makes malformed UTF-8 fail instead of turning into a replacement
    // character.
    const int size = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                           static_cast<int>(utf8.size()), nullptr, 0);
    if (size <= 0)
        return false;
    wide.resize(static_cast<std::size_t>(size));
    return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                 static_cast<int>(utf8.size()), wide.data(), size) == size;
}

// Measures and then fills like toWide, but without a strict flag, so an unpaired surrogate is
// replaced rather than refused. Empty input, input too long for an int and a failed measurement
// give an empty string.
std::string toUtf8(const wchar_t *wide, std::size_t length)
{
    if (length == 0 || length > 0x7fffffff)
        return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), nullptr, 0,
                                           nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), utf8.data(), size, nullptr,
                          nullptr);
    return utf8;
}

std::error_code badName()
{
    return windowsError(ERROR_INVALID_NAME);
}

// Undoes the cast with which createNew and openForOverwrite turn a HANDLE into a Handle.
HANDLE handleOf(DULOFileSystem::Handle handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// Windows tells a missing last component from a missing folder on the way to it; for the callers
// both mean that nothing is there.
bool isMissing(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

} // namespace

std::string DULOFileSystem::getNativeName(const std::filesystem::path &path)
{
    const std::wstring &wide = path.native();
    return toUtf8(wide.data(), wide.size());
}

std::filesystem::path DULOFileSystem::getPathWithNativeName(const std::string &name)
{
    // A refused name gives an empty path instead of an error, since toWide clears its output
    // before checking the name.
    std::wstring wide;
    toWide(name, wide);
    return std::filesystem::path(wide);
}

// FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder; without it a folder would end
// in an error instead of Kind::Directory.
std::error_code DULOFileSystem::getStatus(const std::string &path, Status &status)
{
    // Reset first so that no earlier file's values survive. A missing file returns success with
    // these defaults, so the caller has to look at status to notice it.
    status = Status{};
    std::wstring wide;
    if (!toWide(path, wide))
        return badName();
    // Opened for no access at all, following links, only to ask about the file.
    const HANDLE file =
        ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (isMissing(error))
            return {};
        return windowsError(error);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const BOOL known = ::GetFileInformationByHandle(file, &info);
    const DWORD type = ::GetFileType(file);
    const DWORD error = ::GetLastError();
    ::CloseHandle(file);
    if (!known)
        return windowsError(error);
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        status.kind = Kind::Directory;
    else if (type == FILE_TYPE_DISK && !(info.dwFileAttributes & FILE_ATTRIBUTE_DEVICE))
        status.kind = Kind::Regular;
    else
        status.kind = Kind::Other;
    // The permission bits are derived from the read-only attribute alone: 0444 when it is set,
    // 0666 otherwise. Access lists are not consulted, so writable does not promise that a write
    // will be allowed.
    status.permissions = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    status.links = info.nNumberOfLinks;
    status.writable = !(info.dwFileAttributes & FILE_ATTRIBUTE_READONLY);
    return {};
}

// Looks at the entry itself, not at what it leads to. Every reparse point counts, so junctions do
// as well as symbolic links. A name that cannot be converted or looked up gives false.
bool DULOFileSystem::isSymbolicLink(const std::string &path)
{
    std::wstring wide;
    if (!toWide(path, wide))
        return false;
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::error_code DULOFileSystem::resolveLinks(const std::string &path, std::string &resolved)
{
    // Set at the start so that a path that is no link, and a link whose target is missing, both
    // return success with the path unchanged.
    resolved = path;
    std::wstring wide;
    if (!toWide(path, wide))
        return badName();
    if (!isSymbolicLink(path))
        return {};
    const HANDLE file =
        ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        return isMissing(error) ? std::error_code{} : windowsError(error);
    }
    std::wstring target(MAX_PATH, L'\0');
    DWORD length =
        ::GetFinalPathNameByHandleW(file, target.data(), static_cast<DWORD>(target.size()), 0);
    // On success the length excludes the terminator; when the buffer is too small it is the size
    // needed, terminator included. With MAX_PATH at 260, a target of 300 characters first returns
    // 301, the buffer grows to 302, and the second call returns 300.
    if (length >= target.size()) {
        target.resize(length + 1);
        length =
            ::GetFinalPathNameByHandleW(file, target.data(), static_cast<DWORD>(target.size()), 0);
    }
    const DWORD error = ::GetLastError();
    ::CloseHandle(file);
    // The second call can still find the buffer too small if the target was renamed to something
    // longer in between.
    if (length == 0 || length >= target.size())
        return windowsError(error);
    resolved = toUtf8(target.data(), length);
    return {};
}

std::error_code DULOFileSystem::createNew(const std::string &path, Handle &handle,
                                          std::uint32_t permissions)
{
    // Who may read a file is the folder's access list here, not bits of the file's own.
    (void)permissions;
    // Stays kNoHandle until the open succeeds, so a failed call leaves the caller nothing to
    // close.
    handle = kNoHandle;
    std::wstring wide;
    if (!toWide(path, wide))
        return badName();
    // CREATE_NEW tests for the name and creates the file in one step, so two processes cannot both
    // obtain the same name.
    const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // Said the portable way, so that the writer tries another name.
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
            return std::make_error_code(std::errc::file_exists);
        return windowsError(error);
    }
    handle = reinterpret_cast<Handle>(file);
    return {};
}

// Unlike createNew, this needs the file to exist, and it lets others read the file while it is
// open, though not write or delete it.
std::error_code DULOFileSystem::openForOverwrite(const std::string &path, Handle &handle)
{
    handle = kNoHandle;
    std::wstring wide;
    if (!toWide(path, wide))
        return badName();
    const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return lastError();
    handle = reinterpret_cast<Handle>(file);
    return {};
}

std::error_code DULOFileSystem::writeAll(Handle handle, std::string_view bytes)
{
    const char *data = bytes.data();
    std::size_t remaining = bytes.size();
    while (remaining > 0) {
        // WriteFile takes a 32-bit count, so large data goes out in pieces of at most 1 GiB: 2.5
        // GiB takes pieces of 1, 1 and 0.5 if each is written whole.
        const DWORD chunk = remaining < (std::size_t{1} << 30)
                                ? static_cast<DWORD>(remaining)
                                : static_cast<DWORD>(std::size_t{1} << 30);
        DWORD written = 0;
        if (!::WriteFile(handleOf(handle), data, chunk, &written, nullptr))
            return lastError();
        // A success that wrote nothing would leave remaining unchanged and the loop would never
        // end.
        if (written == 0)
            return windowsError(ERROR_WRITE_FAULT);
        // Moves on by what was written, not by what was asked for, so a short write is continued
        // where it stopped.
        data += written;
        remaining -= written;
    }
    return {};
}

std::error_code DULOFileSystem::flush(Handle handle)
{
    if (!::FlushFileBuffers(handleOf(handle)))
        return lastError();
    return {};
}

std::error_code DULOFileSystem::close(Handle handle)
{
    if (!::CloseHandle(handleOf(handle)))
        return lastError();
    return {};
}

std::error_code DULOFileSystem::copyOwnership(Handle, const Status &)
{
    // ReplaceFileW gives the new file the replaced file's security and attributes.
    return {};
}

std::error_code DULOFileSystem::replace(const std::string &from, const std::string &to)
{
    std::wstring wideFrom;
    std::wstring wideTo;
    if (!toWide(from, wideFrom) || !toWide(to, wideTo))
        return badName();
    // ReplaceFileW keeps what the replaced file carried (its security, its creation time, its
    // streams); it needs the file to exist. Moving with write-through does the rest, and does it
    // too where ReplaceFileW cannot (a file system that does not keep those).
    if (::GetFileAttributesW(wideTo.c_str()) != INVALID_FILE_ATTRIBUTES &&
        ::ReplaceFileW(wideTo.c_str(), wideFrom.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                       nullptr, nullptr))
        return {};
    // Reached when the target does not exist or when ReplaceFileW failed for whatever reason; the
    // error returned is then the move's.
    if (!::MoveFileExW(wideFrom.c_str(), wideTo.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return lastError();
    return {};
}

std::error_code DULOFileSystem::flushFolder(const std::string &)
{
    // MOVEFILE_WRITE_THROUGH and ReplaceFileW return once the rename is on the disk.
    return {};
}

// Best effort: a refused name or a failed deletion goes unreported.
void DULOFileSystem::remove(const std::string &path)
{
    std::wstring wide;
    if (toWide(path, wide))
        ::DeleteFileW(wide.c_str());
}

std::error_code DULOFileSystem::listFolder(const std::string &folder,
                                           std::vector<std::string> &names)
{
    names.clear();
    std::wstring wide;
    if (!toWide(folder, wide))
        return badName();
    // toWide refuses an empty name, so back() has a character to look at. A root such as "C:\"
    // already ends in a separator and becomes "C:\*".
    if (wide.back() != L'\\' && wide.back() != L'/')
        wide += L'\\';
    wide += L'*';
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(wide.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // No match at all is an empty list, while a folder that does not exist gives
        // ERROR_PATH_NOT_FOUND and is reported.
        return error == ERROR_FILE_NOT_FOUND ? std::error_code{} : windowsError(error);
    }
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(toUtf8(name.data(), name.size()));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return {};
}

std::size_t DULOFileSystem::getLongestName(const std::string &)
{
    return 255;
}

std::int64_t DULOFileSystem::getProcessId()
{
    return static_cast<std::int64_t>(::GetCurrentProcessId());
}

bool DULOFileSystem::isProcessGone(std::int64_t processId)
{
    if (processId <= 0 || processId > 0xffffffffLL)
        return false;
    const HANDLE process =
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(processId));
    if (!process)
        // Refused access means the process is there.
        return ::GetLastError() == ERROR_INVALID_PARAMETER;
    // A process that has ended but is still held open by someone is gone all the same.
    DWORD exitCode = 0;
    const bool ended = ::GetExitCodeProcess(process, &exitCode) && exitCode != STILL_ACTIVE;
    ::CloseHandle(process);
    return ended;
}

namespace {

// A file that is not there, or may not be read, is said in the words the POSIX build uses.
std::error_code readingError(DWORD error)
{
    if (isMissing(error) || error == ERROR_INVALID_DRIVE || error == ERROR_BAD_NETPATH)
        return {ENOENT, std::generic_category()};
    if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION)
        return {EACCES, std::generic_category()};
    return windowsError(error);
}

// 100-nanosecond steps from 1601-01-01, where the system's clock starts, to 1970-01-01.
constexpr std::int64_t kUnixEpochInFileTime = 116444736000000000LL;
constexpr std::int64_t kFileTimePerSecond = 10000000;

bool systemTimeOf(std::int64_t seconds, SYSTEMTIME &time)
{
    // FILETIME runs from 1601 to the year 30828.
    constexpr std::int64_t kEarliest = -kUnixEpochInFileTime / kFileTimePerSecond;
    constexpr std::int64_t kLatest = 910692730085LL;
    if (seconds < kEarliest || seconds > kLatest)
        return false;
    const auto ticks =
        static_cast<std::uint64_t>(seconds * kFileTimePerSecond + kUnixEpochInFileTime);
    FILETIME file{};
    file.dwLowDateTime = static_cast<DWORD>(ticks & 0xffffffffu);
    file.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return ::FileTimeToSystemTime(&file, &time) != 0;
}

std::int64_t secondsOf(const SYSTEMTIME &time)
{
    FILETIME file{};
    if (!::SystemTimeToFileTime(&time, &file))
        return 0;
    const std::uint64_t ticks =
        (static_cast<std::uint64_t>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
    return (static_cast<std::int64_t>(ticks) - kUnixEpochInFileTime) / kFileTimePerSecond;
}

// One argument of a command line as the C runtime of the started program splits it again.
void appendQuoted(std::wstring &line, const std::wstring &argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote is escaped.
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

} // namespace

namespace {

// A zone as POSIX spells it in TZ: "EST5EDT,M3.2.0,M11.1.0", "CET-1CEST,M3.5.0,M10.5.0/3",
// "IST-5:30". Offsets are kept as seconds east of UTC.
struct PosixZone
{
    // When daylight saving time starts or ends: Mm.w.d (the d-th weekday of week w of month m,
    // week 5 the last), Jn (day n of 365, no February 29) or n (day n counted from 0), at a time
    // of day in the time then in force.
    struct Rule
    {
        char kind = 'M';
        int month = 3;
        int week = 2;
        int day = 0;
        int number = 0;
        std::int64_t time = 7200;
    };
    std::int64_t standardEast = 0;
    bool hasDaylight = false;
    std::int64_t daylightEast = 0;
    Rule start;
    Rule end{'M', 11, 1, 0, 0, 7200};
};

class ZoneReader
{
public:
    explicit ZoneReader(std::string_view text) : m_text(text) {}

    bool atEnd() const { return m_at == m_text.size(); }
    bool take(char c)
    {
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    // A name of three letters or more, or any text in angle brackets ("<+0530>").
    bool name()
    {
        const std::size_t from = m_at;
        if (take('<')) {
            while (m_at < m_text.size() && m_text[m_at] != '>')
                ++m_at;
            return take('>') && m_at - from >= 5;
        }
        while (m_at < m_text.size() && ((m_text[m_at] >= 'A' && m_text[m_at] <= 'Z') ||
                                        (m_text[m_at] >= 'a' && m_text[m_at] <= 'z')))
            ++m_at;
        return m_at - from >= 3;
    }
    bool startsNumber() const
    {
        return m_at < m_text.size() && ((m_text[m_at] >= '0' && m_text[m_at] <= '9') ||
                                        m_text[m_at] == '+' || m_text[m_at] == '-');
    }
    bool number(int &value, int most)
    {
        const std::size_t from = m_at;
        value = 0;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9' &&
               m_at - from < 3)
            value = value * 10 + (m_text[m_at++] - '0');
        return m_at > from && value <= most;
    }
    // [+-]hh[:mm[:ss]] as seconds, the sign as written.
    bool time(std::int64_t &seconds, int mostHours)
    {
        const bool negative = take('-');
        if (!negative)
            take('+');
        int hours = 0, minutes = 0, rest = 0;
        if (!number(hours, mostHours))
            return false;
        if (take(':') && (!number(minutes, 59) || (take(':') && !number(rest, 59))))
            return false;
        seconds = std::int64_t{hours} * 3600 + minutes * 60 + rest;
        if (negative)
            seconds = -seconds;
        return true;
    }
    bool rule(PosixZone::Rule &rule)
    {
        rule = PosixZone::Rule{};
        if (take('M')) {
            rule.kind = 'M';
            if (!number(rule.month, 12) || rule.month < 1 || !take('.') || !number(rule.week, 5) ||
                rule.week < 1 || !take('.') || !number(rule.day, 6))
                return false;
        } else if (take('J')) {
            rule.kind = 'J';
            if (!number(rule.number, 365) || rule.number < 1)
                return false;
        } else {
            rule.kind = 'n';
            if (!number(rule.number, 365))
                return false;
        }
        return !take('/') || time(rule.time, 167);
    }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
};

std::optional<PosixZone> readPosixZone(std::string_view text)
{
    ZoneReader reader(text);
    PosixZone zone;
    std::int64_t west = 0;
    if (!reader.name() || !reader.time(west, 24))
        return std::nullopt;
    zone.standardEast = -west;
    if (reader.atEnd())
        return zone;
    if (!reader.name())
        return std::nullopt;
    zone.hasDaylight = true;
    zone.daylightEast = zone.standardEast + 3600;
    if (reader.startsNumber()) {
        if (!reader.time(west, 24))
            return std::nullopt;
        zone.daylightEast = -west;
    }
    if (reader.take(',') &&
        (!reader.rule(zone.start) || !reader.take(',') || !reader.rule(zone.end)))
        return std::nullopt;
    if (!reader.atEnd())
        return std::nullopt;
    return zone;
}

// The local midnight that starts the rule's day in the year, as seconds since 1970 on the clock.
std::int64_t ruleDay(const PosixZone::Rule &rule, int year)
{
    using namespace std::chrono;
    const auto civil = std::chrono::year{year};
    sys_days day;
    if (rule.kind == 'M') {
        const sys_days first{civil / rule.month / 1};
        const unsigned firstWeekday = weekday{first}.c_encoding();
        int dayOfMonth =
            1 + (rule.day - static_cast<int>(firstWeekday) + 7) % 7 + (rule.week - 1) * 7;
        const int last =
            static_cast<int>(static_cast<unsigned>((civil / rule.month / std::chrono::last).day()));
        while (dayOfMonth > last)
            dayOfMonth -= 7;
        day = first + days{dayOfMonth - 1};
    } else if (rule.kind == 'J') {
        // Day 60 is always March 1.
        day = sys_days{civil / 1 / 1} +
              days{rule.number - 1 + (civil.is_leap() && rule.number >= 60)};
    } else {
        day = sys_days{civil / 1 / 1} + days{rule.number};
    }
    return duration_cast<seconds>(day.time_since_epoch()).count();
}

std::int64_t offsetInZone(const PosixZone &zone, std::int64_t utc)
{
    if (!zone.hasDaylight)
        return zone.standardEast;
    using namespace std::chrono;
    const sys_days day{floor<days>(sys_seconds{seconds{utc + zone.standardEast}})};
    const int year = static_cast<int>(year_month_day{day}.year());
    // The start is given in standard time, the end in daylight saving time.
    const std::int64_t start = ruleDay(zone.start, year) + zone.start.time - zone.standardEast;
    const std::int64_t end = ruleDay(zone.end, year) + zone.end.time - zone.daylightEast;
    const bool daylight = start < end ? utc >= start && utc < end : !(utc >= end && utc < start);
    return daylight ? zone.daylightEast : zone.standardEast;
}

} // namespace

bool DULOFileSystem::getLocalTime(std::int64_t utcSeconds, std::tm &local,
                                  std::int64_t &offsetSeconds)
{
    // A zone in TZ written as POSIX spells it is followed, as the C library of every other
    // system follows it; otherwise (no TZ, or a name of the tz database such as America/Chicago,
    // which Windows does not know) the system's own zone with its daylight saving rules.
    const char *variable = std::getenv("TZ");
    if (const std::optional<PosixZone> zone =
            variable != nullptr ? readPosixZone(variable) : std::nullopt) {
        using namespace std::chrono;
        constexpr std::int64_t kLimit = 100000LL * 366 * 86400;
        if (utcSeconds < -kLimit || utcSeconds > kLimit)
            return false;
        offsetSeconds = offsetInZone(*zone, utcSeconds);
        const std::int64_t clock = utcSeconds + offsetSeconds;
        const sys_days day{floor<days>(sys_seconds{seconds{clock}})};
        const year_month_day date{day};
        const std::int64_t second = clock - duration_cast<seconds>(day.time_since_epoch()).count();
        local = std::tm{};
        local.tm_year = static_cast<int>(date.year()) - 1900;
        local.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
        local.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
        local.tm_hour = static_cast<int>(second / 3600);
        local.tm_min = static_cast<int>(second / 60 % 60);
        local.tm_sec = static_cast<int>(second % 60);
        local.tm_wday = static_cast<int>(weekday{day}.c_encoding());
        local.tm_isdst = offsetSeconds != zone->standardEast;
        return true;
    }
    SYSTEMTIME utc{};
    SYSTEMTIME there{};
    if (!systemTimeOf(utcSeconds, utc) || !::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &there))
        return false;
    offsetSeconds = secondsOf(there) - utcSeconds;
    local = std::tm{};
    local.tm_year = there.wYear - 1900;
    local.tm_mon = there.wMonth - 1;
    local.tm_mday = there.wDay;
    local.tm_hour = there.wHour;
    local.tm_min = there.wMinute;
    local.tm_sec = there.wSecond;
    local.tm_wday = there.wDayOfWeek;
    local.tm_isdst = -1;
    return true;
}

std::error_code DULOFileSystem::openForReading(const std::string &path, Handle &handle, Kind &kind)
{
    handle = kNoHandle;
    kind = Kind::Missing;
    std::wstring wide;
    if (!toWide(path, wide))
        return path.empty() ? std::error_code{ENOENT, std::generic_category()} : badName();
    // Backup semantics open a folder too, so that it can be named as one.
    const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return readingError(::GetLastError());
    BY_HANDLE_FILE_INFORMATION info{};
    const DWORD type = ::GetFileType(file);
    if (type == FILE_TYPE_DISK && !::GetFileInformationByHandle(file, &info)) {
        const std::error_code error = lastError();
        ::CloseHandle(file);
        return error;
    }
    if (type != FILE_TYPE_DISK || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        kind = type == FILE_TYPE_DISK ? Kind::Directory : Kind::Other;
        ::CloseHandle(file);
        return {};
    }
    kind = Kind::Regular;
    handle = reinterpret_cast<Handle>(file);
    return {};
}

DULOFileSystem::Handle DULOFileSystem::getStandardInput()
{
    return reinterpret_cast<Handle>(::GetStdHandle(STD_INPUT_HANDLE));
}

std::error_code DULOFileSystem::readSome(Handle handle, char *buffer, std::size_t size,
                                         std::size_t &got)
{
    got = 0;
    DWORD read = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!::ReadFile(handleOf(handle), buffer, want, &read, nullptr)) {
        const DWORD error = ::GetLastError();
        // The writer of a pipe has closed its end: that is the end of the file.
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
            return {};
        return windowsError(error);
    }
    got = read;
    return {};
}

bool DULOFileSystem::isStandardOutputTerminal()
{
    // A console, not the NUL device, which is a character device too.
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    return output != nullptr && output != INVALID_HANDLE_VALUE &&
           ::GetFileType(output) == FILE_TYPE_CHAR && ::GetConsoleMode(output, &mode) != 0;
}

std::FILE *DULOFileSystem::openStream(const std::filesystem::path &path, const char *mode)
{
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return ::_wfopen(path.c_str(), wideMode.c_str());
}

std::error_code DULOFileSystem::createPrivateFolder(const std::filesystem::path &base,
                                                    std::filesystem::path &made)
{
    // The user's temporary folder is the user's own; the new folder inherits its access.
    static constexpr wchar_t kLetters[] =
        L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::mt19937 random(device() ^ ::GetCurrentProcessId() ^ ::GetTickCount());
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kLetters) - 2);
    DWORD error = ERROR_ALREADY_EXISTS;
    for (int attempt = 0; attempt < 100 && error == ERROR_ALREADY_EXISTS; ++attempt) {
        std::wstring name = L"dulo-";
        for (int i = 0; i < 6; ++i)
            name += kLetters[pick(random)];
        const std::filesystem::path candidate = base / name;
        if (::CreateDirectoryW(candidate.c_str(), nullptr)) {
            made = candidate;
            return {};
        }
        error = ::GetLastError();
    }
    return readingError(error);
}

std::optional<std::filesystem::path> DULOFileSystem::getProgramPath()
{
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return std::nullopt;
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name);
        }
        if (name.size() >= 32768)
            return std::nullopt;
        name.resize(name.size() * 2);
    }
}

bool DULOFileSystem::isRunnable(const std::filesystem::path &program)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(program, ec);
}

std::vector<std::string> DULOFileSystem::getEnvironment()
{
    std::vector<std::string> entries;
    wchar_t *block = ::GetEnvironmentStringsW();
    if (block == nullptr)
        return entries;
    for (const wchar_t *entry = block; *entry != L'\0';) {
        const std::size_t length = std::char_traits<wchar_t>::length(entry);
        entries.push_back(toUtf8(entry, length));
        entry += length + 1;
    }
    ::FreeEnvironmentStringsW(block);
    return entries;
}

std::error_code DULOFileSystem::runAndWait(const std::filesystem::path &program,
                                           const std::vector<std::string> &arguments,
                                           const std::vector<std::string> &environment,
                                           Ending &ending, bool &started)
{
    ending = Ending{};
    started = false;
    std::wstring line;
    appendQuoted(line, program.native());
    for (const std::string &argument : arguments) {
        std::wstring wide;
        if (!argument.empty() && !toWide(argument, wide))
            return badName();
        line += L' ';
        appendQuoted(line, wide);
    }
    std::wstring block;
    for (const std::string &entry : environment) {
        std::wstring wide;
        if (toWide(entry, wide)) {
            block += wide;
            block += L'\0';
        }
    }
    block += L'\0';

    // Its standard output and error go to our standard error, through a handle it inherits.
    const HANDLE process = ::GetCurrentProcess();
    HANDLE errorOutput = nullptr;
    const HANDLE ourError = ::GetStdHandle(STD_ERROR_HANDLE);
    if (ourError != nullptr && ourError != INVALID_HANDLE_VALUE &&
        !::DuplicateHandle(process, ourError, process, &errorOutput, 0, TRUE,
                           DUPLICATE_SAME_ACCESS))
        errorOutput = nullptr;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = errorOutput;
    startup.hStdError = errorOutput;
    PROCESS_INFORMATION child{};
    const BOOL created = ::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                                          CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW,
                                          block.data(), nullptr, &startup, &child);
    const DWORD createError = ::GetLastError();
    if (errorOutput != nullptr)
        ::CloseHandle(errorOutput);
    if (!created)
        return readingError(createError);
    started = true;
    ::CloseHandle(child.hThread);
    std::error_code error;
    DWORD exitCode = 0;
    if (::WaitForSingleObject(child.hProcess, INFINITE) != WAIT_OBJECT_0 ||
        !::GetExitCodeProcess(child.hProcess, &exitCode))
        error = lastError();
    ::CloseHandle(child.hProcess);
    if (error)
        return error;
    ending.way = Ending::Way::Exited;
    ending.code = static_cast<int>(exitCode);
    return {};
}

std::error_code DULOFileSystem::openByteStream(const std::string &bytes, ByteStream &stream)
{
    stream.close();
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, nullptr, 1 << 20))
        return lastError();
    const int descriptor =
        ::_open_osfhandle(reinterpret_cast<std::intptr_t>(readEnd), _O_RDONLY | _O_BINARY);
    if (descriptor < 0) {
        const std::error_code error = lastError();
        ::CloseHandle(readEnd);
        ::CloseHandle(writeEnd);
        return error;
    }
    std::FILE *file = ::_fdopen(descriptor, "rb");
    if (file == nullptr) {
        const std::error_code error(errno, std::generic_category());
        ::_close(descriptor);
        ::CloseHandle(writeEnd);
        return error;
    }
    try {
        // Stops at the first failed write: the reader closed its end.
        stream.m_writer = std::thread([writeEnd, data = bytes.data(), size = bytes.size()] {
            std::size_t done = 0;
            while (done < size) {
                DWORD wrote = 0;
                const auto want = static_cast<DWORD>(std::min<std::size_t>(size - done, 1 << 20));
                if (!::WriteFile(writeEnd, data + done, want, &wrote, nullptr))
                    break;
                done += wrote;
            }
            ::CloseHandle(writeEnd);
        });
    } catch (const std::system_error &error) {
        std::fclose(file);
        ::CloseHandle(writeEnd);
        return error.code();
    }
    stream.m_file = file;
    return {};
}

#endif
