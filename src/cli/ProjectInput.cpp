#include "cli/ProjectInput.h"

#include "files/DULOFileSystem.h"
#include "files/DULOPriceListReader.h"
#include "files/DULOProjectReader.h"
#include "files/DULOXMLParser.h"
#include "model/DULONumberFormat.h"
#include "model/DULOPricing.h"
#include "model/DULOWorkbook.h"

#include <algorithm>

namespace dulo::cli {

namespace {

// Closes a file we opened; standard input stays open.
class Descriptor
{
public:
    explicit Descriptor(DULOFileSystem::Handle handle, bool owned)
        : m_handle(handle), m_owned(owned)
    {
    }
    ~Descriptor()
    {
        if (m_owned && m_handle != DULOFileSystem::kNoHandle)
            DULOFileSystem::close(m_handle);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    DULOFileSystem::Handle get() const { return m_handle; }

private:
    DULOFileSystem::Handle m_handle;
    bool m_owned;
};

std::string systemError(const std::error_code &error)
{
    return error.message();
}

} // namespace

std::string ProjectInput::getDisplayName(const std::string &path)
{
    if (path == "-")
        return "standard input";
    std::string name = path;
    for (char &c : name) {
        // Taken as unsigned, since a plain char may be signed: the first byte of "ü", 0xC3, would
        // then be -61, count as below 0x20 and turn into a question mark.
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
    DULOFileSystem::Handle handle = DULOFileSystem::getStandardInput();
    if (!fromStandardInput) {
        // Only a file is read by name: a folder, a pipe or a device (a terminal, /dev/zero)
        // would give nothing, wait for ever or never end. "-" reads a pipe.
        DULOFileSystem::Kind kind = DULOFileSystem::Kind::Missing;
        if (const std::error_code error = DULOFileSystem::openForReading(path, handle, kind)) {
            result.error = getDisplayName(path) + ": cannot open the file: " + systemError(error);
            return result;
        }
        if (kind != DULOFileSystem::Kind::Regular) {
            result.error = getDisplayName(path) + ": cannot open the file: " +
                           (kind == DULOFileSystem::Kind::Directory
                                ? "it is a folder"
                                : "it is not a file but a pipe or a device");
            return result;
        }
    }
    Descriptor descriptor(handle, !fromStandardInput);

    // One byte more than a reader accepts is enough for it to refuse the file.
    const std::size_t limit = DULOXMLParser::kMaximumFileSize + 1;
    std::string &bytes = result.value;
    char buffer[64 * 1024];
    while (bytes.size() < limit) {
        const std::size_t want = std::min(sizeof buffer, limit - bytes.size());
        std::size_t got = 0;
        if (const std::error_code error =
                DULOFileSystem::readSome(descriptor.get(), buffer, want, got)) {
            result.error = getDisplayName(path) + ": cannot read the file: " + systemError(error);
            bytes.clear();
            return result;
        }
        if (got == 0)
            break;
        bytes.append(buffer, got);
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
    Result<std::string> bytes = readBytes(path);
    if (!bytes.succeeded()) {
        Result<std::shared_ptr<DULOWorkbook>> result;
        result.error = std::move(bytes.error);
        return result;
    }
    return readProjectBytes(path, bytes.value, alerts);
}

ProjectInput::Result<std::shared_ptr<DULOWorkbook>>
ProjectInput::readProjectBytes(const std::string &path, std::string_view bytes,
                               dulo::Alerts *alerts)
{
    Result<std::shared_ptr<DULOWorkbook>> result;
    DULOProjectReadResult read = readProjectFile(bytes, alerts);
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
    Result<std::string> bytes = readBytes(path);
    if (!bytes.succeeded()) {
        Result<bool> result;
        result.error = std::move(bytes.error);
        return result;
    }
    return readPriceListBytes(path, bytes.value, pricing);
}

ProjectInput::Result<bool> ProjectInput::readPriceListBytes(const std::string &path,
                                                            std::string_view bytes,
                                                            DULOPricing &pricing)
{
    Result<bool> result;
    DULOPricing read = pricing;
    DULOReadResult outcome = readPriceListFile(bytes, read);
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
