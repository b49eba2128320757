/*
 * Puts a size check in front of the atomic save, so an oversized project comes back as a failed
 * result without the disk being touched.
 */
#include "files/DULOProjectFileWriter.h"

#include "files/DULOReadResult.h"
#include "files/DULOXMLParser.h"

#include <cerrno>

std::optional<std::string> getProjectTooLargeText(std::size_t size)
{
    if (size <= DULOXMLParser::kMaximumFileSize)
        return std::nullopt;
    // Rounded half up from the remainder, which cannot overflow as adding 500000 first could:
    // 120499999 gives 120, 120500000 gives 121.
    const std::size_t megabytes = size / 1000000 + (size % 1000000 >= 500000 ? 1 : 0);
    return "The project is too large to save (" + std::to_string(megabytes) +
           " MB); the largest file Dulo Estimator opens is " +
           std::to_string(DULOXMLParser::kMaximumFileSize / (1024 * 1024)) + " MiB.";
}

DULOWriteResult writeProjectFileAtomically(const std::filesystem::path &path,
                                           std::string_view bytes)
{
    if (std::optional<std::string> tooLarge = getProjectTooLargeText(bytes.size())) {
        DULOWriteResult result;
        result.message = DULOFileMessage::SaveError;
        result.errorNumber = EFBIG;
        // Copied here because the next line moves the string away.
        result.detail = *tooLarge;
        result.informativeText = std::move(*tooLarge);
        return result;
    }
    return writeFileAtomically(path, bytes);
}
