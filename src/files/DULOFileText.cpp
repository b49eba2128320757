#include "files/DULOFileText.h"

#include "model/DULOUTF8.h"

namespace dulo {

namespace {

// U+FFFE and U+FFFF are well-formed UTF-8 that no XML document may hold.
bool isNonCharacter(std::string_view text, std::size_t at, std::size_t length)
{
    return length == 3 && static_cast<unsigned char>(text[at]) == 0xEF &&
           static_cast<unsigned char>(text[at + 1]) == 0xBF &&
           (static_cast<unsigned char>(text[at + 2]) & 0xFEu) == 0xBE;
}

void appendEscaped(std::string &out, std::string_view text, bool attribute)
{
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::size_t runStart = 0;
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x80) {
            if (c != '&' && c != '<' && c != '>' && (c != '"' || !attribute)) {
                ++i;
                continue;
            }
        } else if (c >= 0x80) {
            const std::size_t length = getUTF8SequenceLength(text, i);
            if (length != 0 && !isNonCharacter(text, i, length)) {
                i += length;
                continue;
            }
            out.append(text.data() + runStart, i - runStart);
            out.append(kReplacement);
            i += length == 0 ? 1 : length;
            runStart = i;
            continue;
        } else if ((c == '\t' || c == '\n') && !attribute) {
            ++i;
            continue;
        }
        out.append(text.data() + runStart, i - runStart);
        switch (c) {
        case '&':
            out.append("&amp;");
            break;
        case '<':
            out.append("&lt;");
            break;
        case '>':
            out.append("&gt;");
            break;
        case '"':
            out.append("&quot;");
            break;
        case '\t':
            out.append("&#9;");
            break;
        case '\n':
            out.append("&#10;");
            break;
        case '\r':
            out.append("&#13;");
            break;
        default:
            break; // a control character XML cannot carry
        }
        ++i;
        runStart = i;
    }
    out.append(text.data() + runStart, size - runStart);
}

} // namespace

void appendEscapedText(std::string &out, std::string_view text)
{
    appendEscaped(out, text, false);
}

void appendEscapedAttribute(std::string &out, std::string_view text)
{
    appendEscaped(out, text, true);
}

} // namespace dulo
