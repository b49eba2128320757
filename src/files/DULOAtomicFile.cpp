#include "files/DULOAtomicFile.h"

#include "files/DULOReadResult.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<unsigned> g_temporaryCounter{0};

DULOWriteResult failure(int error, const std::string &what)
{
    DULOWriteResult result;
    result.message = DULOFileMessage::SaveError;
    result.errorNumber = error;
    result.detail = what + ": " + std::error_code(error, std::generic_category()).message();
    return result;
}

// A name no other writer uses: the target's name hidden, with the process and a counter.
std::filesystem::path temporaryPath(const std::filesystem::path &folder, const std::string &name,
                                    unsigned attempt)
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return folder / ("." + name + ".saving-" + std::to_string(::getpid()) + "-" +
                     std::to_string(g_temporaryCounter.fetch_add(1)) + "-" +
                     std::to_string((static_cast<unsigned long long>(now) + attempt) % 1000000));
}

bool writeAll(int fd, std::string_view bytes)
{
    const char *data = bytes.data();
    std::size_t remaining = bytes.size();
    while (remaining > 0) {
        const std::size_t chunk =
            remaining < (std::size_t{1} << 30) ? remaining : std::size_t{1} << 30;
        const ssize_t written = ::write(fd, data, chunk);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        data += written;
        remaining -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

DULOWriteResult writeFileAtomically(const std::filesystem::path &path, std::string_view bytes)
{
    namespace fs = std::filesystem;

    fs::path target = path;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = resolved;
    }
    const std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..")
        return failure(EISDIR, "cannot save to " + path.string());
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";

    // Only a regular file can be replaced by a rename. A folder is refused; a device or a
    // pipe (/dev/null, /dev/stdout, a fifo) is written in place, never replaced by a file.
    struct stat current
    {
    };
    if (::stat(target.c_str(), &current) == 0 && !S_ISREG(current.st_mode)) {
        if (S_ISDIR(current.st_mode))
            return failure(EISDIR, "cannot save to the folder " + path.string());
        const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0)
            return failure(errno, "cannot open " + path.string());
        if (!writeAll(fd, bytes)) {
            const int error = errno;
            ::close(fd);
            return failure(error, "cannot write " + path.string());
        }
        if (::close(fd) != 0)
            return failure(errno, "cannot close " + path.string());
        DULOWriteResult result;
        result.succeeded = true;
        return result;
    }

    fs::path temporary;
    int fd = -1;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryPath(folder, name, attempt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return failure(errno, "cannot create a temporary file in " + folder.string());
    }
    if (fd < 0)
        return failure(EEXIST, "cannot create a temporary file in " + folder.string());

    const auto abandon = [&](const std::string &what) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.c_str());
        return failure(error, what);
    };

    // A file that is replaced keeps the permissions it had.
    struct stat existing
    {
    };
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(fd, existing.st_mode & 07777);

    if (!writeAll(fd, bytes))
        return abandon("cannot write " + temporary.string());
    if (::fsync(fd) != 0)
        return abandon("cannot flush " + temporary.string());
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return abandon("cannot close " + temporary.string());
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return abandon("cannot replace " + target.string());

    // The rename itself reaches the disk with the folder. File systems that cannot flush a
    // folder say so with EINVAL; the file is in place all the same.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        const int synced = ::fsync(folderFd);
        const int error = errno;
        ::close(folderFd);
        if (synced != 0 && error != EINVAL && error != ENOTSUP)
            return failure(error, "cannot flush the folder " + folder.string());
    }

    DULOWriteResult result;
    result.succeeded = true;
    return result;
}
