#include "files/DULOAtomicFile.h"

#include "files/DULOFileSystem.h"
#include "files/DULOReadResult.h"

#include <atomic>
#include <cerrno>
#include <chrono>

namespace {

using Handle = DULOFileSystem::Handle;
using Kind = DULOFileSystem::Kind;

std::atomic<unsigned> g_temporaryCounter{0};

DULOWriteResult failure(std::error_code error, const std::string &what)
{
    DULOWriteResult result;
    result.message = DULOFileMessage::SaveError;
    result.errorNumber = error.default_error_condition().value();
    result.detail = what + ": " + error.message();
    return result;
}

DULOWriteResult success()
{
    DULOWriteResult result;
    result.succeeded = true;
    return result;
}

std::error_code errorNumber(int error)
{
    return {error, std::generic_category()};
}

// A name no other writer uses: the target's name hidden, with the process and a counter.
std::string temporaryName(const std::string &name, unsigned attempt)
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return "." + name + ".saving-" + std::to_string(DULOFileSystem::getProcessId()) + "-" +
           std::to_string(g_temporaryCounter.fetch_add(1)) + "-" +
           std::to_string((static_cast<unsigned long long>(now) + attempt) % 1000000);
}

// A device or a pipe (/dev/null, /dev/stdout, a fifo) is written in place, never replaced by a
// file: replacing /dev/null by a plain file (as root) would break every other program.
DULOWriteResult writeInPlace(const std::string &target, const std::string &shown,
                             std::string_view bytes)
{
    Handle handle = DULOFileSystem::kNoHandle;
    if (const std::error_code error = DULOFileSystem::openForOverwrite(target, handle))
        return failure(error, "cannot open " + shown);
    if (const std::error_code error = DULOFileSystem::writeAll(handle, bytes)) {
        DULOFileSystem::close(handle);
        return failure(error, "cannot write " + shown);
    }
    if (const std::error_code error = DULOFileSystem::close(handle))
        return failure(error, "cannot close " + shown);
    return success();
}

} // namespace

DULOWriteResult writeFileAtomically(const std::filesystem::path &path, std::string_view bytes)
{
    namespace fs = std::filesystem;

    std::string target = DULOFileSystem::getNativeName(path);
    const std::string shown = target;
    if (target.empty())
        return failure(errorNumber(ENOENT), "cannot save to an empty name");

    // A symbolic link keeps pointing at its file: the file it names is the one replaced.
    std::string resolved;
    bool dangling = false;
    if (const std::error_code error = DULOFileSystem::resolveLinks(target, resolved, dangling))
        return failure(error, "cannot follow the link " + shown);
    if (!dangling)
        target = resolved;

    const fs::path targetPath = DULOFileSystem::getPathWithNativeName(target);
    const fs::path filename = targetPath.filename();
    if (filename.empty() || filename == "." || filename == "..")
        return failure(errorNumber(EISDIR), "cannot save to " + shown);
    const std::string name = DULOFileSystem::getNativeName(filename);
    fs::path folderPath = targetPath.parent_path();
    if (folderPath.empty())
        folderPath = ".";
    const std::string folder = DULOFileSystem::getNativeName(folderPath);

    // Only a regular file can be replaced by a rename. A folder is refused.
    DULOFileSystem::Status existing;
    if (const std::error_code error = DULOFileSystem::getStatus(target, existing))
        return failure(error, "cannot look at " + shown);
    if (existing.kind == Kind::Directory)
        return failure(errorNumber(EISDIR), "cannot save to the folder " + shown);
    if (existing.kind == Kind::Other)
        return writeInPlace(target, shown, bytes);

    std::string temporary;
    Handle handle = DULOFileSystem::kNoHandle;
    for (unsigned attempt = 0; attempt < 100 && handle == DULOFileSystem::kNoHandle; ++attempt) {
        temporary = DULOFileSystem::getNativeName(
            folderPath / DULOFileSystem::getPathWithNativeName(temporaryName(name, attempt)));
        const std::error_code error = DULOFileSystem::createNew(temporary, handle);
        if (error && error != std::errc::file_exists)
            return failure(error, "cannot create a temporary file in " + folder);
    }
    if (handle == DULOFileSystem::kNoHandle)
        return failure(errorNumber(EEXIST), "cannot create a temporary file in " + folder);

    const auto abandon = [&](std::error_code error, const std::string &what) {
        if (handle != DULOFileSystem::kNoHandle)
            DULOFileSystem::close(handle);
        DULOFileSystem::remove(temporary);
        return failure(error, what);
    };

    // A file that is replaced keeps its permissions.
    if (existing.kind == Kind::Regular) {
        if (const std::error_code error = DULOFileSystem::copyOwnership(handle, existing))
            return abandon(error, "cannot give " + temporary + " the permissions of " + shown);
    }
    if (const std::error_code error = DULOFileSystem::writeAll(handle, bytes))
        return abandon(error, "cannot write " + temporary);
    if (const std::error_code error = DULOFileSystem::flush(handle))
        return abandon(error, "cannot flush " + temporary);
    const std::error_code closed = DULOFileSystem::close(handle);
    handle = DULOFileSystem::kNoHandle;
    if (closed)
        return abandon(closed, "cannot close " + temporary);
    if (const std::error_code error = DULOFileSystem::replace(temporary, target))
        return abandon(error, "cannot replace " + shown);

    // The rename itself reaches the disk with the folder.
    if (const std::error_code error = DULOFileSystem::flushFolder(folder))
        return failure(error, "cannot flush the folder " + folder);
    return success();
}
