#include "model/DULOUTF8.h"

#include <cstring>

namespace dulo {

std::size_t getUTF8SequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() - at < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0u) != 0x80u)
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    if ((length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000) ||
        codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

UTF8Character decodeUTF8Character(std::string_view text, std::size_t at)
{
    const std::size_t length = getUTF8SequenceLength(text, at);
    if (length == 0)
        return {};
    // A well-formed sequence: the lead byte's bits below its length marker, then six bits from
    // each continuation byte.
    const auto lead = static_cast<unsigned char>(text[at]);
    std::uint32_t codePoint = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3Fu);
    return {codePoint, length};
}

bool isValidUTF8(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size) {
        // Plain ASCII, the bulk of every file, eight bytes at a time.
        while (i + 16 <= size) {
            std::uint64_t first, second;
            std::memcpy(&first, text.data() + i, 8);
            std::memcpy(&second, text.data() + i + 8, 8);
            if ((first | second) & 0x8080808080808080ull)
                break;
            i += 16;
        }
        while (i < size && static_cast<unsigned char>(text[i]) < 0x80)
            ++i;
        if (i >= size)
            break;
        const std::size_t length = getUTF8SequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

} // namespace dulo
