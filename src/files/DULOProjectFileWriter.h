#pragma once

#include "files/DULOAtomicFile.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The text that refuses to save a file of `size` bytes which the readers would refuse to open
// again (they stop at DULOXMLParser::kMaximumFileSize); none when the file is small enough.
// `what` names the file as the sentence begins: "The price list is too large to save (85 MB);
// ...". The size is said in decimal megabytes, as file panels show it.
std::optional<std::string> getTooLargeToOpenText(std::size_t size, std::string_view what);
// The same for a project.
std::optional<std::string> getProjectTooLargeText(std::size_t size);

// Saves the bytes of a project file with writeFileAtomically, unless they are too large to be
// opened again: then nothing is written, the old file stays as it was, and the result carries
// "The file could not be saved." with getProjectTooLargeText as its informative text.
DULOWriteResult writeProjectFileAtomically(const std::filesystem::path &path,
                                           std::string_view bytes);

// The same for any file Dulo Estimator opens again (a price list, a job summary template), named
// in the refusal by `what` as getTooLargeToOpenText names it.
DULOWriteResult writeOpenableFileAtomically(const std::filesystem::path &path,
                                            std::string_view bytes, std::string_view what);
