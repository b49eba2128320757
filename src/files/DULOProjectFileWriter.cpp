#include "files/DULOProjectFileWriter.h"

#include "files/DULOReadResult.h"
#include "files/DULOXMLParser.h"

#include <cerrno>

std::optional<std::string> getTooLargeToOpenText(std::size_t size, std::string_view what)
{
    if (size <= DULOXMLParser::kMaximumFileSize)
        return std::nullopt;
    const std::size_t megabytes = size / 1000000 + (size % 1000000 >= 500000 ? 1 : 0);
    return "The " + std::string(what) + " is too large to save (" + std::to_string(megabytes) +
           " MB); the largest file Dulo Estimator opens is " +
           std::to_string(DULOXMLParser::kMaximumFileSize / (1024 * 1024)) + " MiB.";
}

std::optional<std::string> getProjectTooLargeText(std::size_t size)
{
    return getTooLargeToOpenText(size, "project");
}

DULOWriteResult writeProjectFileAtomically(const std::filesystem::path &path,
                                           std::string_view bytes)
{
    return writeOpenableFileAtomically(path, bytes, "project");
}

DULOWriteResult writeOpenableFileAtomically(const std::filesystem::path &path,
                                            std::string_view bytes, std::string_view what)
{
    if (std::optional<std::string> tooLarge = getTooLargeToOpenText(bytes.size(), what)) {
        DULOWriteResult result;
        result.message = DULOFileMessage::SaveError;
        result.errorNumber = EFBIG;
        result.detail = *tooLarge;
        result.informativeText = std::move(*tooLarge);
        return result;
    }
    return writeFileAtomically(path, bytes);
}
