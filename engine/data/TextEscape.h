#pragma once
#include <string>
#include <string_view>

namespace engine {

// Turns backslash escape sequences of content texts into the characters they stand for, as a
// regular-expression unescape does: \n \r \t \f \v \a \e, \xHH, \uHHHH (written as UTF-8), octal
// \ooo (up to three digits), \cX (control character) and a backslash before any other character
// for that character. A backslash at the very end, or \x / \u / \c without their digits or letter,
// stays as written.
std::string Unescape(std::string_view text);

}  // namespace engine
