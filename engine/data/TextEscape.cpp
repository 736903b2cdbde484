/*
 * Decodes backslash escapes in one left-to-right pass over the input. Plain characters are copied
 * as they are, while numeric escapes are parsed to a code and appended as UTF-8. Each escape sets
 * how many input characters it used, and the loop advances by that count. Malformed input is never
 * an error: the backslash is kept and scanning resumes right after it.
 */
#include "engine/data/TextEscape.h"

namespace engine {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads exactly `count` hex digits at `pos`; -1 when they are not all there.
long ReadHex(std::string_view s, std::size_t pos, std::size_t count) {
  // Checked before the loop, so a sequence cut off by the end of the text fails without reading
  // past it.
  if (pos + count > s.size()) return -1;
  long v = 0;
  for (std::size_t i = 0; i < count; ++i) {
    int d = HexDigit(s[pos + i]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string Unescape(std::string_view s) {
  std::string out;
  // No escape decodes to more bytes than it takes up, so this capacity is enough.
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 >= s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[i + 1];
    std::size_t used = 2;  // the backslash and the letter
    switch (c) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'f': out += '\f'; break;
      case 'v': out += '\v'; break;
      case 'a': out += '\a'; break;
      case 'e': out += '\x1B'; break;
      case 'x':
      case 'u': {
        const std::size_t digits = c == 'x' ? 2 : 4;
        const long v = ReadHex(s, i + 2, digits);
        if (v < 0) {
          out += '\\';
          used = 1;  // the letter is copied as it stands on the next turn
        } else {
          // The number is a code point, not a raw byte: \xE9 appends the two bytes C3 A9.
          AppendUtf8(out, static_cast<char32_t>(v));
          used += digits;
        }
        break;
      }
      case 'c': {
        const char l = i + 2 < s.size() ? s[i + 2] : '\0';
        if ((l >= 'a' && l <= 'z') || (l >= 'A' && l <= 'Z')) {
          // The low five bits drop the letter's case: 'A' (0x41) and 'a' (0x61) both give 1.
          out += static_cast<char>((l & 0x1F));
          used = 3;
        } else {
          out += '\\';
          used = 1;
        }
        break;
      }
      default:
        if (c >= '0' && c <= '7') {
          int v = 0;
          std::size_t n = 0;
          while (n < 3 && i + 1 + n < s.size() && s[i + 1 + n] >= '0' && s[i + 1 + n] <= '7')
            v = v * 8 + (s[i + 1 + n++] - '0');
          // Three digits can reach 511, so only the low eight bits are kept: \101 gives 65 ('A'),
          // \777 gives 255.
          AppendUtf8(out, static_cast<char32_t>(v & 0xFF));
          used = 1 + n;
        } else {
          // Any other character (a backslash, a quote, a multi-byte character's first byte)
          // stands for itself.
          out += c;
        }
    }
    // The loop's own ++i supplies the last step; used is at least 1, so this never goes backwards.
    i += used - 1;
  }
  return out;
}

}  // namespace engine
