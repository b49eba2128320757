#include "cli/CompanyFile.h"

#include "cli/ProjectInput.h"
#include "files/DULOFileSystem.h"

#include <charconv>
#include <filesystem>
#include <string_view>

namespace dulo::cli {

namespace {

constexpr std::size_t kMaximumLogoBytes = 4 * 1024 * 1024;

// Strips spaces and tabs only, so a carriage return has to be removed by the caller.
std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Lets a repeated key build up several lines: values "A" then "B" give "A\nB". An empty value adds
// nothing to an empty text, but a blank line to one already begun.
void addLine(std::string &text, std::string_view line)
{
    if (!text.empty())
        text += '\n';
    text += line;
}

} // namespace

CompanyFile::Result CompanyFile::read(const std::string &path)
{
    Result result;
    if (path == "-") {
        result.error = getStandardInputText();
        return result;
    }
    ProjectInput::Result<std::string> bytes = ProjectInput::readBytes(path);
    if (!bytes.succeeded()) {
        result.error = std::move(bytes.error);
        return result;
    }
    return parse(
        bytes.value,
        DULOFileSystem::getNativeName(DULOFileSystem::getPathWithNativeName(path).parent_path()),
        ProjectInput::getDisplayName(path));
}

std::string CompanyFile::getStandardInputText()
{
    return "--company-file names a file, not standard input: a logo is looked for beside the "
           "company file";
}

CompanyFile::Result CompanyFile::parse(const std::string &bytes, const std::string &folder,
                                       const std::string &displayName)
{
    Result result;
    DULOCompanyDetails &details = result.details;
    std::string_view text = bytes;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::size_t lineNumber = 0;
    const auto fail = [&](const std::string &reason) {
        result.error = displayName + ":" + std::to_string(lineNumber) + ": " + reason;
        return result;
    };
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::string_view content = trimmed(line);
        if (content.empty() || content.front() == '#')
            continue;
        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos)
            return fail("a line must be key=value");
        const std::string_view key = trimmed(content.substr(0, equals));
        const std::string_view value = trimmed(content.substr(equals + 1));
        if (key == "name") {
            details.name = value;
        } else if (key == "address") {
            addLine(details.address, value);
        } else if (key == "phone") {
            details.phone = value;
        } else if (key == "email") {
            details.email = value;
        } else if (key == "licence" || key == "license") {
            details.licenceNumber = value;
        } else if (key == "payment-terms") {
            addLine(details.paymentTerms, value);
        } else if (key == "inclusions") {
            addLine(details.inclusions, value);
        } else if (key == "exclusions") {
            addLine(details.exclusions, value);
        } else if (key == "validity-days") {
            std::int32_t days = 0;
            const auto parsed = std::from_chars(value.data(), value.data() + value.size(), days);
            if (value.empty() || parsed.ec != std::errc() ||
                parsed.ptr != value.data() + value.size() || days < 0 || days > 36500)
                return fail("validity-days must be a whole number from 0 to 36500");
            details.validityDays = days;
        } else if (key == "logo") {
            if (value.empty()) {
                details.logo.clear();
                details.logoType = DULOImageType::None;
                continue;
            }
            // Always a file, never standard input: "-" is a file of that name beside the
            // company file, whether the company file was named with a folder or without.
            std::filesystem::path logo = DULOFileSystem::getPathWithNativeName(std::string(value));
            if (logo.is_relative())
                logo = DULOFileSystem::getPathWithNativeName(folder.empty() ? "." : folder) / logo;
            ProjectInput::Result<std::string> picture =
                ProjectInput::readBytes(DULOFileSystem::getNativeName(logo));
            if (!picture.succeeded())
                return fail("logo: " + picture.error);
            // The picture travels inside the proposal, several times over in base64.
            if (picture.value.size() > kMaximumLogoBytes)
                return fail(
                    "logo: " + ProjectInput::getDisplayName(DULOFileSystem::getNativeName(logo)) +
                    " is larger than 4 MiB");
            const std::int32_t type = DULOCompanyDetails::getImageTypeWithBytes(picture.value);
            if (type == DULOImageType::None)
                return fail(
                    "logo: " + ProjectInput::getDisplayName(DULOFileSystem::getNativeName(logo)) +
                    " is not a PNG or SVG picture");
            details.logo = std::move(picture.value);
            details.logoType = type;
        } else {
            return fail("unknown key \"" + std::string(key) +
                        "\" (name, address, phone, email, licence, logo, payment-terms, "
                        "validity-days, inclusions, exclusions)");
        }
    }
    return result;
}

} // namespace dulo::cli
