#include "cli/PdfHelper.h"

#include "files/DULOFileSystem.h"
#include "model/DULONumberFormat.h"

#include <cstring>

#ifndef DULO_PDF_HELPER_RELATIVE
#define DULO_PDF_HELPER_RELATIVE "../libexec/dulo/dulo-pdf"
#endif
#ifndef DULO_PDF_HELPER_INSTALLED
#define DULO_PDF_HELPER_INSTALLED "/usr/local/libexec/dulo/dulo-pdf"
#endif

namespace dulo::cli {

namespace {

std::optional<std::filesystem::path> ownFolder()
{
    const std::optional<std::filesystem::path> self = DULOFileSystem::getProgramPath();
    if (!self)
        return std::nullopt;
    return self->parent_path();
}

// Our environment, plus QT_QPA_PLATFORM=offscreen unless the caller chose a platform.
std::vector<std::string> helperEnvironment()
{
    std::vector<std::string> entries = DULOFileSystem::getEnvironment();
    bool hasPlatform = false;
    for (const std::string &entry : entries) {
        if (std::strncmp(entry.c_str(), "QT_QPA_PLATFORM=", 16) == 0)
            hasPlatform = true;
    }
    if (!hasPlatform)
        entries.emplace_back("QT_QPA_PLATFORM=offscreen");
    return entries;
}

} // namespace

std::vector<std::filesystem::path> PdfHelper::getCandidates()
{
    std::vector<std::filesystem::path> candidates;
    if (const auto folder = ownFolder()) {
#ifdef _WIN32
        candidates.push_back((*folder / "../platform/dulo-pdf.exe").lexically_normal());
#else
        candidates.push_back((*folder / "../platform/dulo-pdf").lexically_normal());
#endif
        candidates.push_back((*folder / DULO_PDF_HELPER_RELATIVE).lexically_normal());
    }
    candidates.emplace_back(DULO_PDF_HELPER_INSTALLED);
    return candidates;
}

std::optional<std::filesystem::path> PdfHelper::find()
{
    for (const std::filesystem::path &candidate : getCandidates()) {
        if (DULOFileSystem::isRunnable(candidate))
            return candidate;
    }
    return std::nullopt;
}

std::string PdfHelper::run(const std::filesystem::path &helper,
                           const std::vector<std::filesystem::path> &html,
                           const std::filesystem::path &pdf)
{
    const std::string helperPath = helper.string();
    std::vector<std::string> arguments;
    for (const std::filesystem::path &input : html)
        arguments.push_back(DULOFileSystem::getNativeName(input));
    arguments.push_back(DULOFileSystem::getNativeName(pdf));

    DULOFileSystem::Ending ending;
    bool started = false;
    if (const std::error_code error =
            DULOFileSystem::runAndWait(helper, arguments, helperEnvironment(), ending, started))
        return (started ? "lost track of " : "cannot start ") + helperPath + ": " + error.message();
    if (ending.way == DULOFileSystem::Ending::Way::Exited) {
        if (ending.code == 0)
            return {};
        return helper.filename().string() + " failed (exit status " +
               dulo::formatCount(ending.code) + ")";
    }
    if (ending.way == DULOFileSystem::Ending::Way::Signalled) {
        return helper.filename().string() + " was stopped by a signal (" +
               (!ending.signalName.empty() ? ending.signalName : dulo::formatCount(ending.code)) +
               ")";
    }
    return helper.filename().string() + " failed";
}

} // namespace dulo::cli
