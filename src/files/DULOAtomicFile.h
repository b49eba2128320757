#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// What became of writing a file. On failure the caller shows `message` ("The file could not be
// saved.") and keeps the document unsaved; the file that was there before is untouched.
struct DULOWriteResult
{
    bool succeeded = false;
    std::string message;
    // The system's words for the failure and its errno, for logs and the command line.
    std::string detail;
    int errorNumber = 0;
    // Why, in words for the user, when the writer itself refused the bytes (a project too large
    // to be opened again); shown below `message`. Empty for a failure of the system.
    std::string informativeText;
    // Said on success when the save did something the user may not expect: a file with other
    // names (hard links) now has new contents under this name only.
    std::string warning;
};

// How a file that does not exist yet is made.
struct DULOWriteOptions
{
    // The permissions of a new file, less what the umask takes away; a file that is replaced
    // keeps its own. 0600 for a file nobody else should read.
    std::uint32_t newFilePermissions = 0666;
};

// Writes the bytes to `path` so that the file is either the old one or the complete new one,
// never a mixture: a temporary file in the same folder is written, flushed to the disk and then
// renamed over the target. An existing file keeps its permissions, and its owner and group where
// the user may set them; a symbolic link keeps pointing at the file it names, which is replaced.
// Refused: a folder, a write-protected file and a link to a file that does not exist. A device
// or a pipe is written in place. On any failure the temporary file is removed and the failure is
// returned. Temporary files that earlier saves of the same file left when they were killed are
// removed on the way.
DULOWriteResult writeFileAtomically(const std::filesystem::path &path, std::string_view bytes,
                                    const DULOWriteOptions &options = {});

// Where the bytes of a file being written go, piece by piece, for a writer that would rather not
// hold a large file in memory at once. Pieces may be as small as a character: they are gathered
// before they go to the disk.
class DULOByteSink
{
public:
    virtual ~DULOByteSink() = default;
    // False once writing has failed; the pieces after that are dropped.
    virtual bool write(std::string_view bytes) = 0;
    // Stops the file: the writer returns this failure instead and the old file stays as it was.
    virtual void refuse(const DULOWriteResult &failure) = 0;
};

// The same, with the bytes written by `produce` as it makes them: the temporary file grows as
// they come and is renamed over the target only when `produce` has returned without a failed
// write or a refusal. Whatever the name stands for is looked at before `produce` runs; on a
// failure it is cut short (its further writes are dropped) and the temporary file is removed.
DULOWriteResult writeFileAtomically(const std::filesystem::path &path,
                                    const std::function<void(DULOByteSink &sink)> &produce,
                                    const DULOWriteOptions &options = {});
