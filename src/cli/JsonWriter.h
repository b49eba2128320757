#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dulo::cli {

// Writes one JSON document into a string, indented two blanks per level, keys in the order
// they are written. Doubles come out in the shortest form that reads back as the same
// double, integers as integers; a double that is not finite (a figure that overflowed) is
// written as null, which JSON can carry where it cannot carry an infinity.
//
// The caller pairs every begin with its end and gives a key before each member of an
// object; the writer does not check.
class JsonWriter
{
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();

    // The name of the next member of the current object.
    void key(std::string_view name);

    void value(double number);
    void value(std::int32_t number) { value(static_cast<std::int64_t>(number)); }
    void value(std::int64_t number);
    void value(bool flag);
    void value(std::string_view text);
    void value(const char *text) { value(std::string_view(text)); }
    void null();

    // key() then value().
    template <typename T> void member(std::string_view name, const T &v)
    {
        key(name);
        value(v);
    }

    // The document so far, with a line feed after the last closing bracket.
    std::string takeText();

    // JSON string literal of the text, quotes included. Control characters are escaped and
    // bytes that are not UTF-8 become U+FFFD, so the output is always valid JSON text.
    static void appendQuoted(std::string &out, std::string_view text);

private:
    void beforeValue();
    void open(char bracket);
    void close(char bracket);

    std::string m_text;
    // One entry per open container: whether it has a member yet.
    std::vector<bool> m_hasMembers;
    bool m_afterKey = false;
};

} // namespace dulo::cli
