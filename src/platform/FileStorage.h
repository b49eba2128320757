#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dulo {

// Reads a whole file. At most `maximumSize + 1` bytes are read, so that a reader with that limit
// can refuse a file that is too large without the whole of it being held in memory. None when
// the file cannot be opened or read; `error` then says why.
std::optional<std::string> readFileBytes(const QString &path, std::size_t maximumSize,
                                         QString *error = nullptr);

// Writes the bytes to a temporary file beside `path` and renames it over `path` only once every
// byte is on disk, so that a full disk or a failed write leaves the old file as it was. Returns
// whether the file now holds the bytes; `error` says why not.
bool writeFileAtomically(const QString &path, std::string_view bytes, QString *error = nullptr);

} // namespace dulo
