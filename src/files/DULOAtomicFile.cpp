#include "files/DULOAtomicFile.h"

#include "files/DULOFileSystem.h"
#include "files/DULOReadResult.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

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

constexpr std::string_view kTemporaryMark = ".saving-";

// What a temporary name adds to the target's at its longest: the leading "." and ".saving-"
// PID "-" COUNT "-" TIME, with the process id and the counter at their most digits.
constexpr std::size_t kLongestTemporaryAddition =
    1 + kTemporaryMark.size() + (std::numeric_limits<std::int64_t>::digits10 + 1) + 1 +
    (std::numeric_limits<unsigned>::digits10 + 1) + 1 + 6;

// The target's name as its temporary files carry it. A name that leaves room for the addition
// within the longest name the folder takes is carried whole; a longer one (210 bytes and more on
// most disks) as much of its start as fits, cut between characters, then "~" and a hash of the
// whole name, so that two long names that begin alike still have temporaries of their own.
std::string temporaryStem(const std::string &name, std::size_t longestName)
{
    const std::size_t room =
        longestName > kLongestTemporaryAddition ? longestName - kLongestTemporaryAddition : 0;
    if (name.size() <= room)
        return name;
    // FNV-1a over the name's bytes, as 16 hexadecimal digits.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char byte : name) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ULL;
    }
    std::string digits(16, '0');
    for (std::size_t at = digits.size(); at-- > 0; hash >>= 4)
        digits[at] = "0123456789abcdef"[hash & 0xf];
    const std::size_t kept = room > digits.size() + 1 ? room - digits.size() - 1 : 0;
    std::size_t cut = std::min(kept, name.size());
    // Not inside a UTF-8 character, so that the name stays one Windows can spell.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return name.substr(0, cut) + "~" + digits;
}

// A name no other writer uses: the target's name hidden, then the writing process, so that a
// later save can tell a temporary file left by a save that was killed, and a counter.
std::string temporaryName(const std::string &stem, unsigned attempt)
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return "." + stem + std::string(kTemporaryMark) +
           std::to_string(DULOFileSystem::getProcessId()) + "-" +
           std::to_string(g_temporaryCounter.fetch_add(1)) + "-" +
           std::to_string((static_cast<unsigned long long>(now) + attempt) % 1000000);
}

// The process that wrote a temporary file whose name carries `stem` ("." STEM ".saving-" PID
// "-" COUNT "-" TIME); none for any other name in the folder.
std::optional<std::int64_t> writerOfTemporary(const std::string &entry, const std::string &stem)
{
    const std::string prefix = "." + stem + std::string(kTemporaryMark);
    if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    std::int64_t fields[3] = {0, 0, 0};
    const char *at = entry.data() + prefix.size();
    const char *const end = entry.data() + entry.size();
    for (int field = 0; field < 3; ++field) {
        const auto [next, error] = std::from_chars(at, end, fields[field]);
        if (error != std::errc() || next == at || fields[field] < 0)
            return std::nullopt;
        at = next;
        if (field < 2) {
            if (at == end || *at != '-')
                return std::nullopt;
            ++at;
        }
    }
    if (at != end)
        return std::nullopt;
    return fields[0];
}

// Removes the temporary files that saves of the name carried as `stem` which were killed part
// way left beside it: those whose writing process is gone. A save still running elsewhere keeps
// its file.
void removeLeftoverTemporaries(const std::string &folder, const std::filesystem::path &folderPath,
                               const std::string &stem)
{
    std::vector<std::string> entries;
    if (DULOFileSystem::listFolder(folder, entries))
        return;
    const std::int64_t self = DULOFileSystem::getProcessId();
    for (const std::string &entry : entries) {
        const std::optional<std::int64_t> writer = writerOfTemporary(entry, stem);
        if (!writer || *writer == self || !DULOFileSystem::isProcessGone(*writer))
            continue;
        const std::string leftover = DULOFileSystem::getNativeName(
            folderPath / DULOFileSystem::getPathWithNativeName(entry));
        DULOFileSystem::Status status;
        if (!DULOFileSystem::isSymbolicLink(leftover) &&
            !DULOFileSystem::getStatus(leftover, status) && status.kind == Kind::Regular)
            DULOFileSystem::remove(leftover);
    }
}

// What a file is written through: pieces gathered into blocks of kBlockBytes, so that a writer
// may hand over a character at a time without a system call for each.
class HandleSink final : public DULOByteSink
{
public:
    HandleSink(Handle handle, std::string shown) : m_handle(handle), m_shown(std::move(shown)) {}

    bool write(std::string_view bytes) override
    {
        if (m_failure)
            return false;
        if (m_block.size() + bytes.size() > kBlockBytes) {
            writeBlock();
            if (bytes.size() >= kBlockBytes) {
                writeThrough(bytes);
                return !m_failure;
            }
        }
        if (!m_failure)
            m_block.append(bytes);
        return !m_failure;
    }

    void refuse(const DULOWriteResult &failure) override
    {
        if (!m_failure) {
            m_failure = failure;
            m_failure->succeeded = false;
        }
    }

    // Writes what is still gathered. The first failure, if there was one.
    std::optional<DULOWriteResult> finish()
    {
        writeBlock();
        return m_failure;
    }

private:
    static constexpr std::size_t kBlockBytes = 256 * 1024;

    void writeThrough(std::string_view bytes)
    {
        if (m_failure || bytes.empty())
            return;
        if (const std::error_code error = DULOFileSystem::writeAll(m_handle, bytes))
            m_failure = failure(error, "cannot write " + m_shown);
    }

    void writeBlock()
    {
        writeThrough(m_block);
        m_block.clear();
    }

    Handle m_handle;
    std::string m_shown;
    std::string m_block;
    std::optional<DULOWriteResult> m_failure;
};

// A device or a pipe (/dev/null, /dev/stdout, a fifo) is written in place, never replaced by a
// file: replacing /dev/null by a plain file (as root) would break every other program.
DULOWriteResult writeInPlace(const std::string &target, const std::string &shown,
                             const std::function<void(DULOByteSink &)> &produce)
{
    Handle handle = DULOFileSystem::kNoHandle;
    if (const std::error_code error = DULOFileSystem::openForOverwrite(target, handle))
        return failure(error, "cannot open " + shown);
    HandleSink sink(handle, shown);
    produce(sink);
    if (std::optional<DULOWriteResult> failed = sink.finish()) {
        DULOFileSystem::close(handle);
        return *failed;
    }
    if (const std::error_code error = DULOFileSystem::close(handle))
        return failure(error, "cannot close " + shown);
    return success();
}

} // namespace

DULOWriteResult writeFileAtomically(const std::filesystem::path &path, std::string_view bytes,
                                    const DULOWriteOptions &options)
{
    return writeFileAtomically(
        path, [bytes](DULOByteSink &sink) { sink.write(bytes); }, options);
}

DULOWriteResult writeFileAtomically(const std::filesystem::path &path,
                                    const std::function<void(DULOByteSink &sink)> &produce,
                                    const DULOWriteOptions &options)
{
    namespace fs = std::filesystem;

    std::string target = DULOFileSystem::getNativeName(path);
    const std::string shown = target;
    if (target.empty())
        return failure(errorNumber(ENOENT), "cannot save to an empty name");

    // What the name stands for, as the system follows it.
    DULOFileSystem::Status existing;
    if (const std::error_code error = DULOFileSystem::getStatus(target, existing))
        return failure(error, "cannot look at " + shown);
    if (existing.kind == Kind::Directory)
        return failure(errorNumber(EISDIR), "cannot save to the folder " + shown);
    // A device or a pipe is written in place.
    if (existing.kind == Kind::Other)
        return writeInPlace(target, shown, produce);
    // A link to nothing stays what it is: the file it names might be meant to be elsewhere, on
    // a disk that is not there, and a file in the link's place would hide that.
    if (existing.kind == Kind::Missing && DULOFileSystem::isSymbolicLink(target))
        return failure(errorNumber(ENOENT),
                       "cannot save through " + shown + ": it links to a file that does not exist");

    // A symbolic link keeps pointing at its file: the file it names is the one replaced.
    if (existing.kind == Kind::Regular) {
        std::string resolved;
        if (const std::error_code error = DULOFileSystem::resolveLinks(target, resolved))
            return failure(error, "cannot follow the link " + shown);
        DULOFileSystem::Status named;
        if (resolved != target) {
            // A link the system follows but no name leads to (/dev/stdout of a file that was
            // removed) is written in place, as a shell redirection would.
            if (DULOFileSystem::getStatus(resolved, named) || named.kind != Kind::Regular) {
                if (!existing.writable)
                    return failure(errorNumber(EACCES), "cannot write " + shown);
                return writeInPlace(target, shown, produce);
            }
            target = resolved;
            existing = named;
        }
        // A write-protected file is kept, though a rename in its folder could replace it.
        if (!existing.writable)
            return failure(errorNumber(EACCES),
                           "cannot save over the write-protected file " + shown);
    }

    const fs::path targetPath = DULOFileSystem::getPathWithNativeName(target);
    const fs::path filename = targetPath.filename();
    if (filename.empty() || filename == "." || filename == "..")
        return failure(errorNumber(EISDIR), "cannot save to " + shown);
    const std::string name = DULOFileSystem::getNativeName(filename);
    fs::path folderPath = targetPath.parent_path();
    if (folderPath.empty())
        folderPath = ".";
    const std::string folder = DULOFileSystem::getNativeName(folderPath);

    const std::string stem = temporaryStem(name, DULOFileSystem::getLongestName(folder));
    removeLeftoverTemporaries(folder, folderPath, stem);

    std::string temporary;
    Handle handle = DULOFileSystem::kNoHandle;
    for (unsigned attempt = 0; attempt < 100 && handle == DULOFileSystem::kNoHandle; ++attempt) {
        temporary = DULOFileSystem::getNativeName(
            folderPath / DULOFileSystem::getPathWithNativeName(temporaryName(stem, attempt)));
        const std::error_code error =
            DULOFileSystem::createNew(temporary, handle, options.newFilePermissions);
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

    // A file that is replaced keeps its permissions, owner and group.
    if (existing.kind == Kind::Regular) {
        if (const std::error_code error = DULOFileSystem::copyOwnership(handle, existing))
            return abandon(error, "cannot give " + temporary + " the permissions of " + shown);
    }
    HandleSink sink(handle, temporary);
    try {
        produce(sink);
    } catch (...) {
        // No half-written temporary file is left behind by a writer that ran out of memory.
        DULOFileSystem::close(handle);
        DULOFileSystem::remove(temporary);
        throw;
    }
    if (std::optional<DULOWriteResult> failed = sink.finish()) {
        DULOFileSystem::close(handle);
        DULOFileSystem::remove(temporary);
        return *failed;
    }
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

    DULOWriteResult result = success();
    // The new file has one name; the file's other names (hard links) still show the old one.
    if (existing.kind == Kind::Regular && existing.links > 1) {
        const std::uint64_t others = existing.links - 1;
        result.warning = "the file had " + std::to_string(others) +
                         (others == 1 ? " other name (a hard link), which keeps"
                                      : " other names (hard links), which keep") +
                         " the old contents";
    }
    return result;
}
