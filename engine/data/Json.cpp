/*
 * Turns JSON text into a tree and back, and holds the plain helpers behind the record templates of
 * Json.h. Text is measured for nesting first and parsed second; the templates then walk the tree,
 * look members up by name and report mismatches under the path of the field being read. Nothing is
 * kept between calls: the path and the search cursor belong to the caller.
 */
#include "engine/data/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/data/Log.h"

namespace engine {
namespace {

const char* KindName(const ordered_json& j) {
  switch (j.type()) {
    case ordered_json::value_t::null: return "null";
    case ordered_json::value_t::object: return "an object";
    case ordered_json::value_t::array: return "an array";
    case ordered_json::value_t::string: return "a string";
    case ordered_json::value_t::boolean: return "a boolean";
    case ordered_json::value_t::number_integer:
    case ordered_json::value_t::number_unsigned: return "an integer";
    case ordered_json::value_t::number_float: return "a number with a fraction";
    default: return "an unknown value";
  }
}

std::string FieldName(const std::string& path) {
  if (path.empty()) return "(top level)";
  std::string q(1, '\'');
  q.append(path).push_back('\'');
  return q;
}

}  // namespace

namespace json_detail {

// Returns false so that a reader can log and fail in one return statement, before it has touched
// the field.
bool ReadContext::Wrong(std::string_view expected, const ordered_json& got) {
  Log::Warn("JSON: field ", FieldName(path), " should be ", expected, " but is ", KindName(got), "; value kept");
  return false;
}

bool ReadContext::Problem(std::string_view what) {
  Log::Warn("JSON: field ", FieldName(path), " ", what);
  return false;
}

ordered_json FloatToJson(float value) {
  if (!std::isfinite(value)) return ordered_json(nullptr);
  // The shortest float text, held as the double nearest to it: the JSON library then prints that text.
  char buf[32];
  // For 0.1f the text is "0.1" and d becomes the double 0.1, which prints as 0.1; widening the
  // float directly would print 0.10000000149011612.
  auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  double d = 0;
  std::from_chars(buf, end, d);
  if (static_cast<float>(d) != value) d = static_cast<double>(value);  // never lose the value
  return ordered_json(d);
}

// The whole text must be used up, so "12x" fails, yet out already holds 12 by then: use out only
// after true.
bool ParseIntKey(std::string_view text, std::int64_t& out) {
  if (text.empty() || text == "-") return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// A minus sign is not accepted for an unsigned type, so "-1" fails instead of wrapping round.
bool ParseUIntKey(std::string_view text, std::uint64_t& out) {
  if (text.empty()) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// A name that is absent leaves the cursor alone. With fields a, b, c and members a, c, the failed
// search for b keeps it at 1, and c is then found at the first try.
const ordered_json* FindMember(const ordered_json::object_t& object, std::string_view name, std::size_t& cursor) {
  const std::size_t n = object.size();
  if (cursor < n) {
    auto it = object.begin() + static_cast<std::ptrdiff_t>(cursor);
    if (it->first == name) {
      ++cursor;
      return &it->second;
    }
  }
  std::size_t i = 0;
  for (auto it = object.begin(); it != object.end(); ++it, ++i) {
    if (it->first == name) {
      cursor = i + 1;
      return &it->second;
    }
  }
  return nullptr;
}

}  // namespace json_detail

std::string JsonDump(const ordered_json& json, bool pretty) {
  return json.dump(pretty ? 2 : -1, ' ', false, ordered_json::error_handler_t::replace);
}

float JsonToFloat(const ordered_json& j) {
  if (!j.is_number()) return 0.f;
  const double d = j.get<double>();
  constexpr double kMax = std::numeric_limits<float>::max();
  // Clamping comes before the cast, so 1e300 gives the largest float.
  return static_cast<float>(std::clamp(d, -kMax, kMax));
}

int JsonDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so an escaped quote does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closing bracket at depth 0 is ignored; a negative depth would hide later nesting.
      --depth;
    }
  }
  return deepest;
}

std::optional<ordered_json> JsonParse(std::string_view text) {
  // Exactly kMaxJsonDepth levels still pass.
  if (JsonDepth(text) > kMaxJsonDepth) {
    Log::Warn("JSON: nested deeper than ", kMaxJsonDepth, " levels; not read");
    return std::nullopt;
  }
  try {
    return ordered_json::parse(text.begin(), text.end());
  } catch (const ordered_json::exception& e) {
    Log::Warn("JSON: cannot parse: ", e.what());
    return std::nullopt;
  }
}

}  // namespace engine
