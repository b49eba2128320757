#include "model/DULOUTF8.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

TEST(UTF8Test, UTF8Check)
{
    EXPECT_TRUE(dulo::isValidUTF8(""));
    EXPECT_TRUE(dulo::isValidUTF8("plain ASCII text that is longer than eight bytes"));
    EXPECT_TRUE(dulo::isValidUTF8("45\xC2\xB0 angle, \xE2\x82\xAC, \xF0\x9F\x8F\x97"));
    EXPECT_FALSE(dulo::isValidUTF8("Latin-1 degree \xB0 sign"));
    EXPECT_FALSE(dulo::isValidUTF8("overlong \xC0\xAF"));
    EXPECT_FALSE(dulo::isValidUTF8("surrogate \xED\xA0\x80"));
    EXPECT_FALSE(dulo::isValidUTF8("beyond \xF4\x90\x80\x80"));
    EXPECT_FALSE(dulo::isValidUTF8("cut at the end \xE2\x82"));
}

struct CharacterCase
{
    std::string_view text;
    std::size_t at;
    std::uint32_t codePoint;
    std::size_t length;
};

// The characters at the edges of each length, and the bytes that only look like one.
TEST(UTF8Test, CharactersDecodeToTheirCodePoints)
{
    using namespace std::string_view_literals;
    const CharacterCase cases[] = {
        {"\0"sv, 0, 0, 1},
        {"A", 0, 'A', 1},
        {"\x7F", 0, 0x7F, 1},
        {"\xC2\x80", 0, 0x80, 2},
        {"\xDF\xBF", 0, 0x7FF, 2},
        {"\xE0\xA0\x80", 0, 0x800, 3},
        {"\xED\x9F\xBF", 0, 0xD7FF, 3},
        {"\xEE\x80\x80", 0, 0xE000, 3},
        {"\xEF\xBF\xBF", 0, 0xFFFF, 3},
        {"\xF0\x90\x80\x80", 0, 0x10000, 4},
        {"\xF4\x8F\xBF\xBF", 0, 0x10FFFF, 4},
        {"90\xC2\xB0", 2, 0xB0, 2},
        {"\xE2\x82\xAC\xAC", 0, 0x20AC, 3},
        // Not UTF-8: a stray continuation byte, overlong forms of each length, a surrogate, beyond
        // U+10FFFF, a lead byte no sequence has, a continuation byte missing, a sequence cut short
        // by the end of the text.
        {"\x80", 0, 0, 0},
        {"\xE2\x82\xAC\xAC", 3, 0, 0},
        {"\xC0\xAF", 0, 0, 0},
        {"\xC1\xBF", 0, 0, 0},
        {"\xE0\x9F\xBF", 0, 0, 0},
        {"\xF0\x8F\xBF\xBF", 0, 0, 0},
        {"\xED\xA0\x80", 0, 0, 0},
        {"\xED\xBF\xBF", 0, 0, 0},
        {"\xF4\x90\x80\x80", 0, 0, 0},
        {"\xF5\x80\x80\x80", 0, 0, 0},
        {"\xFF", 0, 0, 0},
        {"\xE2\x82"
         "A",
         0, 0, 0},
        {"ab\xE2\x82", 2, 0, 0},
        {"ab\xF0\x9F\xA7", 2, 0, 0},
    };
    for (const CharacterCase &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text) + " at " + std::to_string(c.at));
        const dulo::UTF8Character character = dulo::decodeUTF8Character(c.text, c.at);
        EXPECT_EQ(character.codePoint, c.codePoint);
        EXPECT_EQ(character.length, c.length);
        EXPECT_EQ(dulo::getUTF8SequenceLength(c.text, c.at), c.length);
    }
}

} // namespace
