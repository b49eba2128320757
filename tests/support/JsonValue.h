#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A strict reader of the JSON the command line writes, for the tests: it refuses anything
// RFC 8259 does not allow (trailing commas, bare words, control characters in strings) and
// keeps the members of an object in the order they were written.
struct JsonValue
{
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0.0;
    // The number as written, to tell 12 from 12.0.
    std::string numberText;
    std::string string;
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;

    // The member of that name; a Null value when there is none.
    const JsonValue &operator[](std::string_view name) const;
    const JsonValue &operator[](std::size_t index) const { return items.at(index); }
    std::size_t size() const { return kind == Kind::Array ? items.size() : members.size(); }
    bool has(std::string_view name) const;
    std::vector<std::string> keys() const;

    // The whole text as one value, or none when it is not JSON.
    static std::optional<JsonValue> parse(std::string_view text, std::string *error = nullptr);
};
