#include "support/JsonValue.h"

#include <charconv>

namespace {

class Parser
{
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    bool parseDocument(JsonValue &value)
    {
        skipBlanks();
        if (!parseValue(value, 0))
            return false;
        skipBlanks();
        return m_at == m_text.size() || fail("text after the value");
    }

    std::string error;
    std::size_t at() const { return m_at; }

private:
    bool fail(const char *why)
    {
        if (error.empty())
            error = why;
        return false;
    }

    void skipBlanks()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' ||
                                        m_text[m_at] == '\n' || m_text[m_at] == '\r'))
            ++m_at;
    }

    bool literal(std::string_view word)
    {
        if (m_text.substr(m_at, word.size()) != word)
            return fail("unknown word");
        m_at += word.size();
        return true;
    }

    bool parseValue(JsonValue &value, int depth)
    {
        if (depth > 64)
            return fail("nested too deep");
        if (m_at >= m_text.size())
            return fail("value expected");
        switch (m_text[m_at]) {
        case '{':
            return parseObject(value, depth);
        case '[':
            return parseArray(value, depth);
        case '"':
            value.kind = JsonValue::Kind::String;
            return parseString(value.string);
        case 't':
            value.kind = JsonValue::Kind::Boolean;
            value.boolean = true;
            return literal("true");
        case 'f':
            value.kind = JsonValue::Kind::Boolean;
            return literal("false");
        case 'n':
            value.kind = JsonValue::Kind::Null;
            return literal("null");
        default:
            return parseNumber(value);
        }
    }

    bool parseNumber(JsonValue &value)
    {
        const std::size_t start = m_at;
        auto digits = [this] {
            const std::size_t from = m_at;
            while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
                ++m_at;
            return m_at - from;
        };
        if (m_at < m_text.size() && m_text[m_at] == '-')
            ++m_at;
        const std::size_t integerStart = m_at;
        const std::size_t integerDigits = digits();
        if (integerDigits == 0 || (integerDigits > 1 && m_text[integerStart] == '0'))
            return fail("bad number");
        if (m_at < m_text.size() && m_text[m_at] == '.') {
            ++m_at;
            if (digits() == 0)
                return fail("bad fraction");
        }
        if (m_at < m_text.size() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
            ++m_at;
            if (m_at < m_text.size() && (m_text[m_at] == '+' || m_text[m_at] == '-'))
                ++m_at;
            if (digits() == 0)
                return fail("bad exponent");
        }
        value.kind = JsonValue::Kind::Number;
        value.numberText = std::string(m_text.substr(start, m_at - start));
        const auto result =
            std::from_chars(value.numberText.data(),
                            value.numberText.data() + value.numberText.size(), value.number);
        return result.ec == std::errc() || fail("number out of range");
    }

    static void appendUTF8(std::string &out, unsigned code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool hex4(unsigned &code)
    {
        if (m_at + 4 > m_text.size())
            return fail("short escape");
        const auto result =
            std::from_chars(m_text.data() + m_at, m_text.data() + m_at + 4, code, 16);
        if (result.ec != std::errc() || result.ptr != m_text.data() + m_at + 4)
            return fail("bad escape");
        m_at += 4;
        return true;
    }

    bool parseString(std::string &out)
    {
        ++m_at; // the opening quote
        while (m_at < m_text.size()) {
            const auto c = static_cast<unsigned char>(m_text[m_at]);
            if (c == '"') {
                ++m_at;
                return true;
            }
            if (c < 0x20)
                return fail("control character in a string");
            if (c != '\\') {
                out += static_cast<char>(c);
                ++m_at;
                continue;
            }
            if (++m_at >= m_text.size())
                return fail("short escape");
            const char e = m_text[m_at++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned code = 0;
                if (!hex4(code))
                    return false;
                if (code >= 0xD800 && code < 0xDC00) {
                    unsigned low = 0;
                    if (m_text.substr(m_at, 2) != "\\u")
                        return fail("lone surrogate");
                    m_at += 2;
                    if (!hex4(low) || low < 0xDC00 || low > 0xDFFF)
                        return fail("lone surrogate");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUTF8(out, code);
                break;
            }
            default:
                return fail("unknown escape");
            }
        }
        return fail("string not closed");
    }

    bool parseArray(JsonValue &value, int depth)
    {
        value.kind = JsonValue::Kind::Array;
        ++m_at;
        skipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == ']') {
            ++m_at;
            return true;
        }
        while (true) {
            skipBlanks();
            JsonValue item;
            if (!parseValue(item, depth + 1))
                return false;
            value.items.push_back(std::move(item));
            skipBlanks();
            if (m_at >= m_text.size())
                return fail("array not closed");
            if (m_text[m_at] == ']') {
                ++m_at;
                return true;
            }
            if (m_text[m_at++] != ',')
                return fail("comma expected");
        }
    }

    bool parseObject(JsonValue &value, int depth)
    {
        value.kind = JsonValue::Kind::Object;
        ++m_at;
        skipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == '}') {
            ++m_at;
            return true;
        }
        while (true) {
            skipBlanks();
            if (m_at >= m_text.size() || m_text[m_at] != '"')
                return fail("key expected");
            std::string key;
            if (!parseString(key))
                return false;
            if (value.has(key))
                return fail("key written twice");
            skipBlanks();
            if (m_at >= m_text.size() || m_text[m_at++] != ':')
                return fail("colon expected");
            skipBlanks();
            JsonValue member;
            if (!parseValue(member, depth + 1))
                return false;
            value.members.emplace_back(std::move(key), std::move(member));
            skipBlanks();
            if (m_at >= m_text.size())
                return fail("object not closed");
            if (m_text[m_at] == '}') {
                ++m_at;
                return true;
            }
            if (m_text[m_at++] != ',')
                return fail("comma expected");
        }
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

} // namespace

const JsonValue &JsonValue::operator[](std::string_view name) const
{
    static const JsonValue none;
    for (const auto &[key, value] : members) {
        if (key == name)
            return value;
    }
    return none;
}

bool JsonValue::has(std::string_view name) const
{
    for (const auto &member : members) {
        if (member.first == name)
            return true;
    }
    return false;
}

std::vector<std::string> JsonValue::keys() const
{
    std::vector<std::string> names;
    for (const auto &member : members)
        names.push_back(member.first);
    return names;
}

std::optional<JsonValue> JsonValue::parse(std::string_view text, std::string *error)
{
    Parser parser(text);
    JsonValue value;
    if (!parser.parseDocument(value)) {
        if (error != nullptr)
            *error = parser.error + " at byte " + std::to_string(parser.at());
        return std::nullopt;
    }
    return value;
}
