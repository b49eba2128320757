#include "cli/JsonWriter.h"

#include "cli/NumberText.h"
#include "files/DULOFileValues.h"
#include "model/DULONumberFormat.h"

#include <cmath>

namespace dulo::cli {

namespace {

constexpr const char *kReplacementCharacter = "\xEF\xBF\xBD";

void appendIndent(std::string &out, std::size_t depth)
{
    out.push_back('\n');
    out.append(depth * 2, ' ');
}

} // namespace

void JsonWriter::beforeValue()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_hasMembers.empty())
        return;
    if (m_hasMembers.back())
        m_text.push_back(',');
    m_hasMembers.back() = true;
    appendIndent(m_text, m_hasMembers.size());
}

void JsonWriter::open(char bracket)
{
    beforeValue();
    m_text.push_back(bracket);
    m_hasMembers.push_back(false);
}

void JsonWriter::close(char bracket)
{
    const bool hadMembers = !m_hasMembers.empty() && m_hasMembers.back();
    if (!m_hasMembers.empty())
        m_hasMembers.pop_back();
    if (hadMembers)
        appendIndent(m_text, m_hasMembers.size());
    m_text.push_back(bracket);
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
    appendQuoted(m_text, name);
    m_text.append(": ");
    m_afterKey = true;
}

void JsonWriter::value(double number)
{
    if (!std::isfinite(number)) {
        null();
        return;
    }
    beforeValue();
    m_text.append(NumberText::getShortest(number));
}

void JsonWriter::value(std::int64_t number)
{
    beforeValue();
    m_text.append(dulo::formatCount(number));
}

void JsonWriter::value(bool flag)
{
    beforeValue();
    m_text.append(flag ? "true" : "false");
}

void JsonWriter::value(std::string_view text)
{
    beforeValue();
    appendQuoted(m_text, text);
}

void JsonWriter::null()
{
    beforeValue();
    m_text.append("null");
}

std::string JsonWriter::takeText()
{
    std::string text = std::move(m_text);
    text.push_back('\n');
    m_text.clear();
    m_hasMembers.clear();
    m_afterKey = false;
    return text;
}

void JsonWriter::appendQuoted(std::string &out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t at = 0;
    while (at < text.size()) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            const std::size_t length = dulo::getUTF8SequenceLength(text, at);
            if (length == 0) {
                out.append(kReplacementCharacter);
                ++at;
            } else {
                out.append(text.substr(at, length));
                at += length;
            }
            continue;
        }
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\f':
            out.append("\\f");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            if (c < 0x20) {
                out.append("\\u00");
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 0xF]);
            } else {
                out.push_back(static_cast<char>(c));
            }
        }
        ++at;
    }
    out.push_back('"');
}

} // namespace dulo::cli
