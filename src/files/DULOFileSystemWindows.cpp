#ifdef _WIN32

#include "files/DULOFileSystem.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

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
    if (utf8.empty() || utf8.find('\0') != std::string::npos || utf8.size() > 0x7fffffff)
        return false;
    const int size = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                           static_cast<int>(utf8.size()), nullptr, 0);
    if (size <= 0)
        return false;
    wide.resize(static_cast<std::size_t>(size));
    return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                 static_cast<int>(utf8.size()), wide.data(), size) == size;
}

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

HANDLE handleOf(DULOFileSystem::Handle handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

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
    std::wstring wide;
    toWide(name, wide);
    return std::filesystem::path(wide);
}

std::error_code DULOFileSystem::getStatus(const std::string &path, Status &status)
{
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
    status.permissions = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    status.links = info.nNumberOfLinks;
    status.writable = !(info.dwFileAttributes & FILE_ATTRIBUTE_READONLY);
    return {};
}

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
    if (length >= target.size()) {
        target.resize(length + 1);
        length =
            ::GetFinalPathNameByHandleW(file, target.data(), static_cast<DWORD>(target.size()), 0);
    }
    const DWORD error = ::GetLastError();
    ::CloseHandle(file);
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
    handle = kNoHandle;
    std::wstring wide;
    if (!toWide(path, wide))
        return badName();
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
        const DWORD chunk = remaining < (std::size_t{1} << 30)
                                ? static_cast<DWORD>(remaining)
                                : static_cast<DWORD>(std::size_t{1} << 30);
        DWORD written = 0;
        if (!::WriteFile(handleOf(handle), data, chunk, &written, nullptr))
            return lastError();
        if (written == 0)
            return windowsError(ERROR_WRITE_FAULT);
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
    if (wide.back() != L'\\' && wide.back() != L'/')
        wide += L'\\';
    wide += L'*';
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(wide.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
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

#endif
