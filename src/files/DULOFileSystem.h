#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

// The few calls into the operating system that saving a file needs, and those the core and the
// command line make besides (the local time, reading a file they are given, a temporary folder,
// starting a helper program), so that the atomic writer, the readers and the commands are the
// same on every system: POSIX in DULOFileSystemPosix.cpp, Windows in
// DULOFileSystemWindows.cpp. Paths are the system's own narrow names: bytes as given on POSIX,
// UTF-8 on Windows. Every call returns an empty error code on success; on failure an errno
// (generic category) on POSIX, a Windows error (system category) on Windows.
class DULOFileSystem
{
public:
    // A file descriptor on POSIX, a HANDLE on Windows.
    using Handle = std::intptr_t;
    static constexpr Handle kNoHandle = -1;

    enum class Kind { Missing, Regular, Directory, Other };

    // What the writer needs to know of the file it replaces.
    struct Status
    {
        Kind kind = Kind::Missing;
        // The permission bits (07777) on POSIX; 0444 or 0666 from the read-only attribute on
        // Windows.
        std::uint32_t permissions = 0;
        std::uint64_t owner = 0;
        std::uint64_t group = 0;
        // How many names the file has; more than one means a hard link that a rename breaks.
        std::uint64_t links = 1;
        // Whether whoever saves may write to it: false for a write-protected file, even for
        // root, who could write to anything.
        bool writable = false;
    };

    // The system's name for a path and back.
    static std::string getNativeName(const std::filesystem::path &path);
    static std::filesystem::path getPathWithNativeName(const std::string &name);

    // The file that a path names, following symbolic links (a missing file is Kind::Missing).
    static std::error_code getStatus(const std::string &path, Status &status);
    // Whether the path itself is a symbolic link (or a Windows reparse point).
    static bool isSymbolicLink(const std::string &path);
    // The path with the symbolic links of its last name followed to the end, each read as it is
    // written (a relative link from its own folder); the path itself when it is no link.
    static std::error_code resolveLinks(const std::string &path, std::string &resolved);

    // Creates a new file that must not exist yet, for writing only, with the permission bits
    // that the umask lets of `permissions` (POSIX; Windows files take their folder's access).
    static std::error_code createNew(const std::string &path, Handle &handle,
                                     std::uint32_t permissions = 0666);
    // Opens an existing file for writing from its start, cutting it to nothing: a device or a
    // pipe that is written in place.
    static std::error_code openForOverwrite(const std::string &path, Handle &handle);
    static std::error_code writeAll(Handle handle, std::string_view bytes);
    // Waits until the bytes are on the disk.
    static std::error_code flush(Handle handle);
    static std::error_code close(Handle handle);
    // Gives the new file the permissions, and where the user may, the owner and group of the
    // one it replaces.
    static std::error_code copyOwnership(Handle handle, const Status &status);

    // Puts `from` in the place of `to` in one step; `to` may or may not exist.
    static std::error_code replace(const std::string &from, const std::string &to);
    // Makes a rename in the folder reach the disk (nothing to do on Windows).
    static std::error_code flushFolder(const std::string &folder);
    static void remove(const std::string &path);
    // The names in a folder, without "." and "..".
    static std::error_code listFolder(const std::string &folder, std::vector<std::string> &names);
    // The longest name, in bytes, that a file in the folder may have: what the file system says
    // on POSIX (255 on most disks, fewer on some encrypted ones), 255 on Windows, whose limit of
    // 255 UTF-16 units a UTF-8 name of 255 bytes never passes.
    static std::size_t getLongestName(const std::string &folder);

    static std::int64_t getProcessId();
    // True only when no process has that id any more; a process of another user still counts.
    static bool isProcessGone(std::int64_t processId);

    // The calendar fields of an instant in the machine's time zone, and that zone's offset from
    // UTC then, in seconds east: what the file's date, the report's date and a proposal's
    // "today" are written in. False when the system cannot tell.
    static bool getLocalTime(std::int64_t utcSeconds, std::tm &local, std::int64_t &offsetSeconds);

    // Opens a file that a command reads, for reading only, without waiting on a pipe nobody
    // writes to. `kind` says what the name is; only a Regular file gets a handle, which close()
    // closes.
    static std::error_code openForReading(const std::string &path, Handle &handle, Kind &kind);
    // Standard input, which stays open.
    static Handle getStandardInput();
    // Reads at most `size` bytes into `buffer`; `got` is 0 at the end of the file.
    static std::error_code readSome(Handle handle, char *buffer, std::size_t size,
                                    std::size_t &got);
    // Whether standard output is a terminal (a console window on Windows).
    static bool isStandardOutputTerminal();
    // Opens a file for stdio by its system name (UTF-8 on Windows too); null with errno set.
    static std::FILE *openStream(const std::filesystem::path &path, const char *mode);

    // A stdio stream that reads `bytes`, for a library that reads C streams alone: fmemopen on
    // POSIX; on Windows, whose C library opens no stream on memory, the read end of a pipe that
    // a thread fills from the bytes. The bytes must outlive the stream. close() closes it and
    // waits for that thread, however far the stream was read.
    class ByteStream
    {
    public:
        ByteStream() = default;
        ByteStream(const ByteStream &) = delete;
        ByteStream &operator=(const ByteStream &) = delete;
        ~ByteStream() { close(); }

        std::FILE *file() const { return m_file; }
        void close()
        {
            if (m_file != nullptr)
                std::fclose(m_file);
            m_file = nullptr;
            if (m_writer.joinable())
                m_writer.join();
        }

    private:
        friend class DULOFileSystem;
        std::FILE *m_file = nullptr;
        std::thread m_writer;
    };
    static std::error_code openByteStream(const std::string &bytes, ByteStream &stream);

    // Makes a new folder "dulo-XXXXXX" in `base` that only the user can read, and names it.
    static std::error_code createPrivateFolder(const std::filesystem::path &base,
                                               std::filesystem::path &made);

    // The running program's file, for what is installed beside it.
    static std::optional<std::filesystem::path> getProgramPath();
    // Whether the file is there and may be run.
    static bool isRunnable(const std::filesystem::path &program);
    // The variables of our environment, "NAME=value" each.
    static std::vector<std::string> getEnvironment();

    // How a program that was started ended.
    struct Ending
    {
        enum class Way { Exited, Signalled, Unknown };
        Way way = Way::Unknown;
        // The exit status, or the number of the signal that stopped it.
        int code = 0;
        // The system's name of that signal, when it has one.
        std::string signalName;
    };
    // Runs `program` with the arguments as given (no shell) and the whole environment, its
    // standard output and error both going to our standard error, and waits for it. `started`
    // tells whether the failure (if any) came before the program ran or while waiting for it.
    static std::error_code runAndWait(const std::filesystem::path &program,
                                      const std::vector<std::string> &arguments,
                                      const std::vector<std::string> &environment, Ending &ending,
                                      bool &started);
};
