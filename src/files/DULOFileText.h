#pragma once

#include <string>
#include <string_view>

// How the files write the texts of a project (names, notes, units) into their elements and
// attributes, so that whatever a contractor typed or pasted opens again. Which bytes are UTF-8
// is model/DULOUTF8.h's to say.
namespace dulo {

// Element text as the files write it: & < > escaped. A carriage return is written as "&#13;"
// (a parser would read a bare one back as a line feed), characters XML cannot carry (control
// characters other than tab and line feed, U+FFFE, U+FFFF) are left out, and bytes that are not
// UTF-8 become U+FFFD, so every saved file opens again.
void appendEscapedText(std::string &out, std::string_view text);

// The same for a double-quoted attribute (the worksheet's Name): the double quote as "&quot;",
// and tab and line feed as character references, which attribute reading would otherwise turn
// into blanks.
void appendEscapedAttribute(std::string &out, std::string_view text);

} // namespace dulo
