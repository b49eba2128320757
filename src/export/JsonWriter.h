#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dulo::exports {

// Writes one JSON document into a string, or piece by piece to a sink, indented two blanks per
// level, keys in the order they are written. Doubles come out in the shortest form that reads back
// as the same double, integers as integers; a double that is not finite (a figure that overflowed)
// is written as null, which JSON can carry where it cannot carry an infinity.
//
// The caller pairs every begin with its end and gives a key before each member of an
// object; the writer does not check.
class JsonWriter
{
public:
    // Where the text goes as it is written, in pieces of about kPieceBytes.
    using Sink = std::function<void(std::string_view piece)>;
    static constexpr std::size_t kPieceBytes = 64 * 1024;

    // The document is kept whole for takeText().
    JsonWriter() = default;
    // The document goes to the sink as it grows; finish() sends the rest.
    explicit JsonWriter(Sink sink) : m_sink(std::move(sink)) {}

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
    // The line feed after the last closing bracket and what the sink has not had yet.
    void finish();

    // A writer of a part of this document made apart (on another thread, say): it writes as
    // this writer would where it stands now, inside the same containers, and its first value
    // follows a member of the innermost one when `afterMembers` says so. It keeps its text for
    // takePart(), which gives it without a line feed; writePart() then puts the text in.
    JsonWriter makePart(bool afterMembers) const;
    std::string takePart();
    // The text of a part made by makePart() where this writer stands: the innermost container
    // then has members, unless the part is empty.
    void writePart(std::string_view part);

    // JSON string literal of the text, quotes included. Control characters are escaped and
    // bytes that are not UTF-8 become U+FFFD, so the output is always valid JSON text.
    static void appendQuoted(std::string &out, std::string_view text);

private:
    void beforeValue();
    void open(char bracket);
    void close(char bracket);
    void appendIndent(std::size_t depth, bool comma);
    void appendQuoted(std::string_view text);

    // The text is gathered in m_text, of which the first m_size bytes are written: a project's
    // export is mostly indents and keys, and copying them in without a check of the string's
    // size at each character keeps a large export close to the speed of reading the project.
    void reserve(std::size_t more)
    {
        if (m_text.size() - m_size < more)
            grow(more);
    }
    void grow(std::size_t more);
    void put(char c)
    {
        reserve(1);
        m_text[m_size++] = c;
    }
    void put(std::string_view bytes)
    {
        reserve(bytes.size());
        bytes.copy(m_text.data() + m_size, bytes.size());
        m_size += bytes.size();
    }

    Sink m_sink;
    std::string m_text;
    std::size_t m_size = 0;
    // One entry per open container: whether it has a member yet.
    std::vector<char> m_hasMembers;
    bool m_afterKey = false;
};

} // namespace dulo::exports
