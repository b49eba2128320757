#pragma once

#include "files/DULOAtomicFile.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The text that refuses to save a project of `size` bytes which the readers would refuse to open
// again (they stop at DULOXMLParser::kMaximumFileSize); none when the project is small enough.
// The size is said in decimal megabytes, as file panels show it.
std::optional<std::string> getProjectTooLargeText(std::size_t size);

// Saves the bytes of a project file with writeFileAtomically, unless they are too large to be
// opened again: then nothing is written, the old file stays as it was, and the result carries
// "The file could not be saved." with getProjectTooLargeText as its informative text.
DULOWriteResult writeProjectFileAtomically(const std::filesystem::path &path,
                                           std::string_view bytes);
