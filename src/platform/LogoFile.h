#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace dulo {

// A company logo as the proposal carries it: the picture file's bytes and which kind of picture
// they are (a DULOImageType, PNG or SVG).
struct LogoPicture
{
    std::string bytes;
    std::int32_t type = 0;
};

// A logo is a picture of a few hundred kilobytes; anything over 4 MB is not one.
inline constexpr std::size_t kLargestLogo = 4 * 1024 * 1024;

// Reads the logo file named in the preferences. None when it cannot be read, is larger than
// kLargestLogo or is not a PNG or SVG picture; `error` then says why, as the end of a sentence
// that begins with the file's name ("it is not a PNG or SVG picture").
std::optional<LogoPicture> readLogoFile(const QString &path, QString *error = nullptr);

} // namespace dulo
