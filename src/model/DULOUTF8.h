#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The one reading of UTF-8 for the files and the report: what counts as a character of a
// project's text, and what is a byte that came from somewhere else (a Latin-1 name typed on an
// old machine, a file cut short).
namespace dulo {

// Length of the well-formed UTF-8 sequence that starts at text[at] (1 to 4), or 0 when the
// bytes there are not UTF-8 (a stray continuation byte, an overlong form, a surrogate, a code
// point beyond U+10FFFF, a sequence cut short).
std::size_t getUTF8SequenceLength(std::string_view text, std::size_t at);

// One character of UTF-8 text: its code point and how many bytes it takes, or a length of 0 (and
// code point 0) where the bytes are not UTF-8.
struct UTF8Character
{
    std::uint32_t codePoint = 0;
    std::size_t length = 0;
};

// The character whose sequence starts at text[at], by the check above.
UTF8Character decodeUTF8Character(std::string_view text, std::size_t at);

// Whether the whole text is UTF-8.
bool isValidUTF8(std::string_view text);

} // namespace dulo
