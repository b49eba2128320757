#pragma once

#include "report/DULOPrintData.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dulo::cli {

// Runs dulo-pdf, the helper program that lays a report out with the web engine and writes a
// PDF. Only a PDF report starts it, so the other commands never load the web engine.
class PdfHelper
{
public:
    // The pages of each HTML file the helper lays out: a long report goes to it in chunks, so
    // that the web engine holds fifty pages at a time, not tens of thousands.
    static constexpr std::size_t kPagesPerChunk = DULOPrintData::kPagesPerChunk;

    // The places dulo-pdf is looked for, in order: beside the dulo program in a build tree
    // (../platform/dulo-pdf), then the libexec folder of the installation dulo runs from,
    // then the libexec folder it was built for.
    static std::vector<std::filesystem::path> getCandidates();
    // The first candidate that is an executable file.
    static std::optional<std::filesystem::path> find();

    // Starts `helper INPUT.html... OUTPUT.pdf` and waits for it; the PDF has the pages of the
    // inputs in order. The helper gets its arguments
    // as a vector, never through a shell; its standard output goes to our standard error, so
    // that what it says cannot mix with a PDF written to standard output. Without a display
    // setting of its own it runs off-screen. Returns an empty text on success, otherwise why
    // it failed.
    static std::string run(const std::filesystem::path &helper,
                           const std::vector<std::filesystem::path> &html,
                           const std::filesystem::path &pdf);
};

} // namespace dulo::cli
