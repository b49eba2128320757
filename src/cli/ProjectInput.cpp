#include "cli/ProjectInput.h"

#include "files/DULOPriceListReader.h"
#include "files/DULOProjectReader.h"
#include "files/DULOXMLParser.h"
#include "model/DULONumberFormat.h"
#include "model/DULOPricing.h"
#include "model/DULOWorkbook.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dulo::cli {

namespace {

// Closes a file descriptor we opened; standard input stays open.
class Descriptor
{
public:
    explicit Descriptor(int fd, bool owned) : m_fd(fd), m_owned(owned) {}
    ~Descriptor()
    {
        if (m_owned && m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }

private:
    int m_fd;
    bool m_owned;
};

std::string systemError(int error)
{
    return std::strerror(error);
}

} // namespace

std::string ProjectInput::getDisplayName(const std::string &path)
{
    if (path == "-")
        return "standard input";
    std::string name = path;
    for (char &c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            c = '?';
    }
    return name;
}

ProjectInput::Result<std::string> ProjectInput::readBytes(const std::string &path)
{
    Result<std::string> result;
    const bool fromStandardInput = path == "-";
    // Without blocking, so that a pipe nobody writes to is refused at once, not waited on.
    const int fd =
        fromStandardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.error = getDisplayName(path) + ": cannot open the file: " + systemError(errno);
        return result;
    }
    Descriptor descriptor(fd, !fromStandardInput);
    if (!fromStandardInput) {
        // Only a file is read by name: a folder, a pipe or a device (a terminal, /dev/zero)
        // would give nothing, wait for ever or never end. "-" reads a pipe.
        struct stat info
        {
        };
        if (::fstat(fd, &info) != 0) {
            result.error = getDisplayName(path) + ": cannot open the file: " + systemError(errno);
            return result;
        }
        if (!S_ISREG(info.st_mode)) {
            result.error = getDisplayName(path) + ": cannot open the file: " +
                           (S_ISDIR(info.st_mode) ? "it is a folder"
                                                  : "it is not a file but a pipe or a device");
            return result;
        }
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0)
            ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }

    // One byte more than a reader accepts is enough for it to refuse the file.
    const std::size_t limit = DULOXMLParser::kMaximumFileSize + 1;
    std::string &bytes = result.value;
    char buffer[64 * 1024];
    while (bytes.size() < limit) {
        const std::size_t want = std::min(sizeof buffer, limit - bytes.size());
        const ssize_t got = ::read(descriptor.get(), buffer, want);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            result.error = getDisplayName(path) + ": cannot read the file: " + systemError(errno);
            bytes.clear();
            return result;
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return result;
}

std::string ProjectInput::describeFailure(const std::string &displayName,
                                          const DULOReadResult &result)
{
    std::string line = displayName;
    if (result.status == DULOReadStatus::XMLError && result.line > 0) {
        line += ":" + dulo::formatCount(result.line) + ":" + dulo::formatCount(result.column);
    }
    line += ": ";
    if (result.status == DULOReadStatus::NotDecodable)
        line += DULOFileMessage::DecodeError;
    else if (!result.message.empty())
        line += result.message;
    else
        line += DULOFileMessage::OpenError;
    if (!result.detail.empty())
        line += " (" + result.detail + ")";
    return line;
}

ProjectInput::Result<std::shared_ptr<DULOWorkbook>>
ProjectInput::readProject(const std::string &path, dulo::Alerts *alerts)
{
    Result<std::shared_ptr<DULOWorkbook>> result;
    Result<std::string> bytes = readBytes(path);
    if (!bytes.succeeded()) {
        result.error = std::move(bytes.error);
        return result;
    }
    DULOProjectReadResult read = readProjectFile(bytes.value, alerts);
    if (!read.succeeded()) {
        result.error = describeFailure(getDisplayName(path), read);
        return result;
    }
    if (!read.workbook) {
        // Well-formed XML, but no Workbook element: some other file.
        read.detail = "not a project file: it has no Workbook element";
        result.error = describeFailure(getDisplayName(path), read);
        return result;
    }
    result.value = std::move(read.workbook);
    return result;
}

ProjectInput::Result<bool> ProjectInput::readPriceList(const std::string &path,
                                                       DULOPricing &pricing)
{
    Result<bool> result;
    Result<std::string> bytes = readBytes(path);
    if (!bytes.succeeded()) {
        result.error = std::move(bytes.error);
        return result;
    }
    DULOPricing read = pricing;
    DULOReadResult outcome = readPriceListFile(bytes.value, read);
    if (!outcome.succeeded()) {
        result.error = describeFailure(getDisplayName(path), outcome);
        return result;
    }
    // Well-formed, but no list of prices, whatever PriceItem entries it holds.
    if (outcome.problem == DULOReadProblem::NoPriceItems) {
        outcome.message = DULOFileMessage::OpenError;
        outcome.detail = "not a price list file: it has no PriceItems element";
        result.error = describeFailure(getDisplayName(path), outcome);
        return result;
    }
    pricing = std::move(read);
    result.value = true;
    return result;
}

} // namespace dulo::cli
