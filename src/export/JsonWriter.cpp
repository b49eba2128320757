#include "export/JsonWriter.h"

#include "model/DULOUTF8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace dulo::exports {

namespace {

constexpr const char *kReplacementCharacter = "\xEF\xBF\xBD";

// A comma, a line feed and the indent of the deepest level a project's export reaches, and
// more: each separator is one append from this text.
constexpr std::string_view kSeparator = ",\n                                                  "
                                        "                                                  ";
constexpr std::size_t kSeparatorBlanks = kSeparator.size() - 2;

// Printable ASCII other than the quote and the backslash goes into a string literal as it is.
constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c)
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

bool isPlain(unsigned char c)
{
    return kPlain[c];
}

// Where the run of plain characters that starts at `at` ends. Eight bytes are looked at in one
// step while none of them is a control character, a quote, a backslash or part of a UTF-8
// sequence: names and keys are mostly such runs, and a large export is mostly names and keys.
std::size_t plainRunEnd(std::string_view text, std::size_t at)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    // The high bit of a byte of the result is set where the byte of `word` is below `limit`
    // (at most 0x80), and only there unless a lower byte already is.
    const auto below = [](std::uint64_t word, std::uint64_t limit) {
        return (word - kOnes * limit) & ~word;
    };
    while (at + 8 <= text.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        const std::uint64_t special = word | below(word, 0x20) | below(word ^ (kOnes * '"'), 1) |
                                      below(word ^ (kOnes * '\\'), 1);
        if ((special & kHigh) != 0)
            break;
        at += 8;
    }
    while (at < text.size() && isPlain(static_cast<unsigned char>(text[at])))
        ++at;
    return at;
}

// The characters a JSON string escapes with a letter of their own; the other control characters
// are written as \u00XX.
constexpr std::pair<unsigned char, std::string_view> kShortEscapes[] = {
    {'"', "\\\""}, {'\\', "\\\\"}, {'\b', "\\b"}, {'\f', "\\f"},
    {'\n', "\\n"}, {'\r', "\\r"},  {'\t', "\\t"},
};

// The character of the text at `at` as it goes into a string literal: plain characters as they
// are, the quote, the backslash and control characters escaped, a UTF-8 sequence whole and a
// byte that is not UTF-8 as U+FFFD. How many bytes of the text it took.
std::size_t appendEscapedCharacter(std::string &out, std::string_view text, std::size_t at)
{
    static constexpr char kHex[] = "0123456789abcdef";
    const auto c = static_cast<unsigned char>(text[at]);
    if (c >= 0x80) {
        const std::size_t length = dulo::getUTF8SequenceLength(text, at);
        if (length == 0) {
            out.append(kReplacementCharacter);
            return 1;
        }
        out.append(text.substr(at, length));
        return length;
    }
    for (const auto &[character, escape] : kShortEscapes) {
        if (c == character) {
            out.append(escape);
            return 1;
        }
    }
    if (c < 0x20) {
        out.append("\\u00");
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0xF]);
    } else {
        out.push_back(static_cast<char>(c));
    }
    return 1;
}

} // namespace

void JsonWriter::grow(std::size_t more)
{
    m_text.resize(std::max(m_text.size() * 2, m_size + more + 256));
}

void JsonWriter::appendIndent(std::size_t depth, bool comma)
{
    const std::string_view separator = kSeparator.substr(comma ? 0 : 1);
    // The comma if any, the line feed, then two blanks a level.
    const std::size_t length = separator.size() - kSeparatorBlanks + depth * 2;
    if (length <= separator.size()) {
        put(separator.substr(0, length));
        return;
    }
    put(separator);
    for (std::size_t blank = separator.size(); blank < length; ++blank)
        put(' ');
}

void JsonWriter::appendQuoted(std::string_view text)
{
    // Room for the quotes and a plain text, the most common case, at once, and for the ": "
    // after a key.
    reserve(text.size() + 4);
    std::size_t at = 0;
    if (plainRunEnd(text, 0) == text.size()) {
        char *out = m_text.data() + m_size;
        out[0] = '"';
        std::memcpy(out + 1, text.data(), text.size());
        out[text.size() + 1] = '"';
        m_size += text.size() + 2;
        return;
    }
    put('"');
    while (at < text.size()) {
        // Runs of plain characters (every key, most names) go in at once.
        const std::size_t plainEnd = plainRunEnd(text, at);
        if (plainEnd > at) {
            put(text.substr(at, plainEnd - at));
            at = plainEnd;
            if (at == text.size())
                break;
        }
        std::string escaped;
        at += appendEscapedCharacter(escaped, text, at);
        put(escaped);
    }
    put('"');
}

void JsonWriter::beforeValue()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_hasMembers.empty())
        return;
    appendIndent(m_hasMembers.size(), m_hasMembers.back() != 0);
    m_hasMembers.back() = 1;
}

void JsonWriter::open(char bracket)
{
    beforeValue();
    put(bracket);
    m_hasMembers.push_back(0);
}

void JsonWriter::close(char bracket)
{
    const bool hadMembers = !m_hasMembers.empty() && m_hasMembers.back() != 0;
    if (!m_hasMembers.empty())
        m_hasMembers.pop_back();
    if (hadMembers)
        appendIndent(m_hasMembers.size(), false);
    put(bracket);
    // A closed object or array is a good place to hand over what has gathered.
    if (m_sink && m_size >= kPieceBytes) {
        m_sink(std::string_view(m_text.data(), m_size));
        m_size = 0;
    }
}

void JsonWriter::beginObject()
{
    open('{');
}

void JsonWriter::endObject()
{
    close('}');
}

void JsonWriter::beginArray()
{
    open('[');
}

void JsonWriter::endArray()
{
    close(']');
}

void JsonWriter::key(std::string_view name)
{
    beforeValue();
    appendQuoted(name);
    put(": ");
    m_afterKey = true;
}

void JsonWriter::value(double number)
{
    if (!std::isfinite(number)) {
        null();
        return;
    }
    beforeValue();
    // The shortest text that reads back as the number, as NumberText::getShortest gives it,
    // made in place.
    constexpr std::size_t kMostCharacters = 32;
    reserve(kMostCharacters);
    char *const out = m_text.data() + m_size;
    m_size += static_cast<std::size_t>(std::to_chars(out, out + kMostCharacters, number).ptr - out);
}

void JsonWriter::value(std::int64_t number)
{
    beforeValue();
    // As dulo::formatCount writes it, made in place.
    constexpr std::size_t kMostCharacters = 24;
    reserve(kMostCharacters);
    char *const out = m_text.data() + m_size;
    m_size += static_cast<std::size_t>(std::to_chars(out, out + kMostCharacters, number).ptr - out);
}

void JsonWriter::value(bool flag)
{
    beforeValue();
    put(flag ? "true" : "false");
}

void JsonWriter::value(std::string_view text)
{
    beforeValue();
    appendQuoted(text);
}

void JsonWriter::null()
{
    beforeValue();
    put("null");
}

std::string JsonWriter::takeText()
{
    put('\n');
    m_text.resize(m_size);
    std::string text = std::move(m_text);
    m_text.clear();
    m_size = 0;
    m_hasMembers.clear();
    m_afterKey = false;
    return text;
}

void JsonWriter::finish()
{
    put('\n');
    if (m_sink)
        m_sink(std::string_view(m_text.data(), m_size));
    m_text.clear();
    m_size = 0;
    m_hasMembers.clear();
    m_afterKey = false;
}

JsonWriter JsonWriter::makePart(bool afterMembers) const
{
    JsonWriter part;
    part.m_hasMembers = m_hasMembers;
    if (!part.m_hasMembers.empty())
        part.m_hasMembers.back() = afterMembers ? 1 : 0;
    return part;
}

std::string JsonWriter::takePart()
{
    m_text.resize(m_size);
    std::string text = std::move(m_text);
    m_text.clear();
    m_size = 0;
    return text;
}

void JsonWriter::writePart(std::string_view part)
{
    if (part.empty())
        return;
    if (m_sink) {
        // What has gathered goes first, then the part as it is, without a copy, in pieces of
        // the usual size.
        if (m_size > 0)
            m_sink(std::string_view(m_text.data(), m_size));
        m_size = 0;
        for (std::size_t at = 0; at < part.size(); at += kPieceBytes)
            m_sink(part.substr(at, kPieceBytes));
    } else {
        put(part);
    }
    if (!m_hasMembers.empty())
        m_hasMembers.back() = 1;
}

void JsonWriter::appendQuoted(std::string &out, std::string_view text)
{
    out.push_back('"');
    std::size_t at = 0;
    while (at < text.size())
        at += appendEscapedCharacter(out, text, at);
    out.push_back('"');
}

} // namespace dulo::exports
