#ifndef _WIN32

#include "files/DULOFileSystem.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

#ifdef __APPLE__
#include <mach-o/dyld.h>
#endif

namespace {

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

// A name with a NUL in it would be cut short by the system and name another file.
bool isUsable(const std::string &path)
{
    return !path.empty() && path.find('\0') == std::string::npos;
}

int descriptor(DULOFileSystem::Handle handle)
{
    return static_cast<int>(handle);
}

} // namespace

std::string DULOFileSystem::getNativeName(const std::filesystem::path &path)
{
    return path.native();
}

std::filesystem::path DULOFileSystem::getPathWithNativeName(const std::string &name)
{
    return std::filesystem::path(name);
}

std::error_code DULOFileSystem::getStatus(const std::string &path, Status &status)
{
    status = Status{};
    if (!isUsable(path))
        return {EINVAL, std::generic_category()};
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return {};
        return lastError();
    }
    if (S_ISREG(info.st_mode))
        status.kind = Kind::Regular;
    else if (S_ISDIR(info.st_mode))
        status.kind = Kind::Directory;
    else
        status.kind = Kind::Other;
    status.permissions = static_cast<std::uint32_t>(info.st_mode & 07777);
    status.owner = info.st_uid;
    status.group = info.st_gid;
    status.links = static_cast<std::uint64_t>(info.st_nlink);
    status.writable =
        (info.st_mode & 0222) != 0 && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
    return {};
}

bool DULOFileSystem::isSymbolicLink(const std::string &path)
{
    struct stat info
    {
    };
    return isUsable(path) && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::error_code DULOFileSystem::resolveLinks(const std::string &path, std::string &resolved)
{
    resolved = path;
    if (!isUsable(path))
        return {EINVAL, std::generic_category()};
    // Only the last name is followed: the folders on the way may be links too, but a rename
    // inside the folder reaches the same folder whichever way it is named.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info
        {
        };
        if (::lstat(resolved.c_str(), &info) != 0)
            return errno == ENOENT ? std::error_code{} : lastError();
        if (!S_ISLNK(info.st_mode))
            return {};
        std::string target(256, '\0');
        for (;;) {
            const ssize_t length = ::readlink(resolved.c_str(), target.data(), target.size());
            if (length < 0)
                return lastError();
            if (static_cast<std::size_t>(length) < target.size()) {
                target.resize(static_cast<std::size_t>(length));
                break;
            }
            target.resize(target.size() * 2);
        }
        if (target.empty())
            return {ENOENT, std::generic_category()};
        if (target.front() != '/') {
            const std::size_t slash = resolved.rfind('/');
            if (slash != std::string::npos)
                target = resolved.substr(0, slash + 1) + target;
        }
        resolved = target;
    }
    return {ELOOP, std::generic_category()};
}

std::error_code DULOFileSystem::createNew(const std::string &path, Handle &handle,
                                          std::uint32_t permissions)
{
    handle = kNoHandle;
    if (!isUsable(path))
        return {EINVAL, std::generic_category()};
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          static_cast<mode_t>(permissions & 07777));
    if (fd < 0)
        return lastError();
    handle = fd;
    return {};
}

std::error_code DULOFileSystem::openForOverwrite(const std::string &path, Handle &handle)
{
    handle = kNoHandle;
    if (!isUsable(path))
        return {EINVAL, std::generic_category()};
    // Non-blocking, so that a pipe nobody reads fails at once instead of waiting for ever.
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return lastError();
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    handle = fd;
    return {};
}

std::error_code DULOFileSystem::writeAll(Handle handle, std::string_view bytes)
{
    const char *data = bytes.data();
    std::size_t remaining = bytes.size();
    while (remaining > 0) {
        const std::size_t chunk =
            remaining < (std::size_t{1} << 30) ? remaining : std::size_t{1} << 30;
        const ssize_t written = ::write(descriptor(handle), data, chunk);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        if (written == 0)
            return {EIO, std::generic_category()};
        data += written;
        remaining -= static_cast<std::size_t>(written);
    }
    return {};
}

std::error_code DULOFileSystem::flush(Handle handle)
{
    if (::fsync(descriptor(handle)) != 0)
        return lastError();
    return {};
}

std::error_code DULOFileSystem::close(Handle handle)
{
    if (::close(descriptor(handle)) != 0)
        return lastError();
    return {};
}

std::error_code DULOFileSystem::copyOwnership(Handle handle, const Status &status)
{
    if (status.kind != Kind::Regular)
        return {};
    // Only root may give a file away; anyone may give it a group they belong to. What the user
    // may not set (EPERM), an id this system cannot hold (EINVAL) or permissions the file system
    // does not keep (a memory stick) stay as the new file has them: the save goes on.
    const auto refused = [] {
        return errno == EPERM || errno == EINVAL || errno == ENOTSUP || errno == EOPNOTSUPP;
    };
    if (::fchown(descriptor(handle), static_cast<uid_t>(status.owner),
                 static_cast<gid_t>(status.group)) != 0) {
        if (!refused())
            return lastError();
        if (::fchown(descriptor(handle), static_cast<uid_t>(-1),
                     static_cast<gid_t>(status.group)) != 0 &&
            !refused())
            return lastError();
    }
    // After the owner, since a change of owner clears the set-user-id bits.
    if (::fchmod(descriptor(handle), static_cast<mode_t>(status.permissions)) != 0 && !refused())
        return lastError();
    return {};
}

std::error_code DULOFileSystem::replace(const std::string &from, const std::string &to)
{
    if (!isUsable(from) || !isUsable(to))
        return {EINVAL, std::generic_category()};
    if (::rename(from.c_str(), to.c_str()) != 0)
        return lastError();
    return {};
}

std::error_code DULOFileSystem::flushFolder(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    // File systems that cannot flush a folder say so with EINVAL; the file is in place all
    // the same.
    if (synced != 0 && error != EINVAL && error != ENOTSUP)
        return {error, std::generic_category()};
    return {};
}

void DULOFileSystem::remove(const std::string &path)
{
    if (isUsable(path))
        ::unlink(path.c_str());
}

std::error_code DULOFileSystem::listFolder(const std::string &folder,
                                           std::vector<std::string> &names)
{
    names.clear();
    DIR *directory = ::opendir(folder.c_str());
    if (!directory)
        return lastError();
    while (const dirent *entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(directory);
    return {};
}

std::size_t DULOFileSystem::getLongestName(const std::string &folder)
{
    constexpr std::size_t kUsual = 255;
    const long longest = isUsable(folder) ? ::pathconf(folder.c_str(), _PC_NAME_MAX) : -1;
    // No answer, or no limit: the usual one.
    if (longest <= 0)
        return kUsual;
    return static_cast<std::size_t>(longest);
}

std::int64_t DULOFileSystem::getProcessId()
{
    return static_cast<std::int64_t>(::getpid());
}

bool DULOFileSystem::isProcessGone(std::int64_t processId)
{
    if (processId <= 0 || processId != static_cast<pid_t>(processId))
        return false;
    return ::kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH;
}

bool DULOFileSystem::getLocalTime(std::int64_t utcSeconds, std::tm &local,
                                  std::int64_t &offsetSeconds)
{
    if (utcSeconds < std::numeric_limits<std::time_t>::min() ||
        utcSeconds > std::numeric_limits<std::time_t>::max())
        return false;
    const auto time = static_cast<std::time_t>(utcSeconds);
    local = std::tm{};
    if (localtime_r(&time, &local) == nullptr)
        return false;
    offsetSeconds = static_cast<std::int64_t>(local.tm_gmtoff);
    return true;
}

std::error_code DULOFileSystem::openForReading(const std::string &path, Handle &handle, Kind &kind)
{
    handle = kNoHandle;
    kind = Kind::Missing;
    if (!isUsable(path))
        return {ENOENT, std::generic_category()};
    // Without blocking, so that a pipe nobody writes to is refused at once, not waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return lastError();
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0) {
        const std::error_code error = lastError();
        ::close(fd);
        return error;
    }
    if (!S_ISREG(info.st_mode)) {
        kind = S_ISDIR(info.st_mode) ? Kind::Directory : Kind::Other;
        ::close(fd);
        return {};
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    kind = Kind::Regular;
    handle = fd;
    return {};
}

DULOFileSystem::Handle DULOFileSystem::getStandardInput()
{
    return STDIN_FILENO;
}

std::error_code DULOFileSystem::readSome(Handle handle, char *buffer, std::size_t size,
                                         std::size_t &got)
{
    got = 0;
    for (;;) {
        const ssize_t read = ::read(descriptor(handle), buffer, size);
        if (read >= 0) {
            got = static_cast<std::size_t>(read);
            return {};
        }
        if (errno != EINTR)
            return lastError();
    }
}

bool DULOFileSystem::isStandardOutputTerminal()
{
    return ::isatty(STDOUT_FILENO) != 0;
}

std::FILE *DULOFileSystem::openStream(const std::filesystem::path &path, const char *mode)
{
    return std::fopen(path.c_str(), mode);
}

std::error_code DULOFileSystem::createPrivateFolder(const std::filesystem::path &base,
                                                    std::filesystem::path &made)
{
    std::string pattern = (base / "dulo-XXXXXX").string();
    // mkdtemp makes the folder with mode 0700.
    if (::mkdtemp(pattern.data()) == nullptr)
        return lastError();
    made = pattern;
    return {};
}

std::optional<std::filesystem::path> DULOFileSystem::getProgramPath()
{
#ifdef __APPLE__
    // macOS has no /proc: the loader says where the program was started from.
    std::uint32_t size = 0;
    _NSGetExecutablePath(nullptr, &size);
    std::string name(size, '\0');
    if (size == 0 || _NSGetExecutablePath(name.data(), &size) != 0)
        return std::nullopt;
    name.resize(std::char_traits<char>::length(name.c_str()));
    std::error_code ec;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(name, ec);
    return ec ? std::filesystem::path(name) : resolved;
#endif
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty())
        return std::nullopt;
    return self;
}

bool DULOFileSystem::isRunnable(const std::filesystem::path &program)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(program, ec) && ::access(program.c_str(), X_OK) == 0;
}

std::vector<std::string> DULOFileSystem::getEnvironment()
{
    std::vector<std::string> entries;
    for (char **entry = environ; entry != nullptr && *entry != nullptr; ++entry)
        entries.emplace_back(*entry);
    return entries;
}

std::error_code DULOFileSystem::runAndWait(const std::filesystem::path &program,
                                           const std::vector<std::string> &arguments,
                                           const std::vector<std::string> &environment,
                                           Ending &ending, bool &started)
{
    ending = Ending{};
    started = false;
    std::string programPath = program.string();
    std::vector<std::string> argumentTexts = arguments;
    std::vector<char *> argv = {programPath.data()};
    for (std::string &argument : argumentTexts)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    std::vector<std::string> variables = environment;
    std::vector<char *> envp;
    envp.reserve(variables.size() + 1);
    for (std::string &entry : variables)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (const int error = posix_spawn_file_actions_init(&actions); error != 0)
        return {error, std::generic_category()};
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);

    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, programPath.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {spawned, std::generic_category()};
    started = true;

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return lastError();
    }
    if (WIFEXITED(status)) {
        ending.way = Ending::Way::Exited;
        ending.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        ending.way = Ending::Way::Signalled;
        ending.code = WTERMSIG(status);
        if (const char *name = ::strsignal(WTERMSIG(status)))
            ending.signalName = name;
    }
    return {};
}

std::error_code DULOFileSystem::openByteStream(const std::string &bytes, ByteStream &stream)
{
    stream.close();
    // fmemopen takes no empty buffer on every C library: an empty text is read from a stream
    // over one byte that is never reached.
    static char nothing = 0;
    char *data = bytes.empty() ? &nothing : const_cast<char *>(bytes.data());
    stream.m_file = ::fmemopen(data, bytes.empty() ? 1 : bytes.size(), "rb");
    if (stream.m_file == nullptr)
        return std::error_code(errno, std::generic_category());
    if (bytes.empty())
        std::fgetc(stream.m_file);
    return {};
}

#endif
