/*
 * Runs one table of input and expected text through engine::Unescape, covering valid escapes and
 * malformed ones that must pass through unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/TextEscape.h"

namespace {

TEST(Unescape, TurnsEscapeSequencesIntoTheirCharacters) {
  struct Case {
    const char* in;
    // A std::string, not a C string, because the expected text for \101\0end holds a zero byte in
    // its middle.
    std::string out;
  };
  const Case cases[] = {
      {R"(第一行\n第二行)", "第一行\n第二行"},
      {R"(a\tb\rc\fd\ve\af\eg)", "a\tb\rc\fd\ve\af\x1Bg"},
      {R"(\\n stays a backslash and n)", "\\n stays a backslash and n"},
      {R"(\x41\u4E2D\u00e9)", "A中é"},
      {R"(\101\0end)", std::string("A") + '\0' + "end"},
      {R"(\cA)", "\x01"},
      {R"(\"quoted\" \[x\] \士)", "\"quoted\" [x] 士"},
      {"no escapes 无", "no escapes 无"},
      // Broken sequences stay as written.
      {R"(end\)", "end\\"},
      {R"(\x4 \uZZZZ \c1)", "\\x4 \\uZZZZ \\c1"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Unescape(c.in), c.out) << c.in;
}

}  // namespace
