#include "engine/data/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/data/Log.h"

namespace engine {
namespace {

// Decimal digits of |v| (v finite, non-zero) as "d.ddd...e±X" text from printf, split into digits and
// the exponent of the first digit.
struct Digits {
  std::string d;  // significant digits, first one non-zero
  int exp = 0;    // value = 0.d * 10^(exp + 1), i.e. d[0] is at 10^exp
};

Digits Scientific(double a, int precision) {
  // %.Ne is exact in glibc for any precision; the buffer fits the longest double expansion.
  char buf[1200];
  std::snprintf(buf, sizeof buf, "%.*e", precision, a);
  Digits r;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') r.d.push_back(*p);
  if (*p == 'e') r.exp = std::atoi(p + 1);
  return r;
}

// Compares the digits from position `from` on with the half point "5000...". -1 below, 0 equal, 1 above.
int CompareWithHalf(const std::string& d, std::size_t from) {
  if (from >= d.size()) return -1;
  if (d[from] != '5') return d[from] < '5' ? -1 : 1;
  for (std::size_t i = from + 1; i < d.size(); ++i)
    if (d[i] != '0') return 1;
  return 0;
}

// Whether the digits from `from` on round the kept part up (half away from zero on the exact value).
// `coarse` has a few more digits than needed but is itself rounded; it decides unless it shows an exact
// half, in which case the exact expansion is consulted. Rounding is monotonic, so a coarse value on one
// side of the half point means the exact value is on the same side.
template <class Exact>
bool RoundsUp(const std::string& coarse, std::size_t from, Exact exact) {
  int c = CompareWithHalf(coarse, from);
  if (c != 0) return c > 0;
  return CompareWithHalf(exact(), from) >= 0;
}

// Digits after the point in the exact decimal expansion of a (finite) double: its lowest bit is 2^(k-53).
int FractionDigits(double a) {
  int k = 0;
  std::frexp(a, &k);
  return std::max(0, 53 - k);
}

// Significant digits in the exact expansion, at most.
int SignificantDigits(double a) {
  int k = 0;
  std::frexp(a, &k);
  int intDigits = k > 0 ? k * 30103 / 100000 + 2 : 0;
  return intDigits + FractionDigits(a);
}

// Adds one to the last digit of a digit string; returns true when it carried out of the first digit.
bool Increment(std::string& d) {
  for (std::size_t i = d.size(); i-- > 0;) {
    if (d[i] != '9') {
      ++d[i];
      return false;
    }
    d[i] = '0';
  }
  d.insert(d.begin(), '1');
  return true;
}

// Whole numbers well inside the exact range print straight from their integer: damage and
// gold texts are whole, and the digit expansion below costs thousands of instructions.
bool SmallWhole(double v, double limit) { return std::fabs(v) < limit && v == std::trunc(v); }

std::string WholeText(double v) {
  char buf[24];
  const long long n = static_cast<long long>(v);  // negative zero becomes plain 0
  const auto end = std::to_chars(buf, buf + sizeof buf, n).ptr;
  return std::string(buf, end);
}

}  // namespace

std::string Format::General(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0) return "0";  // negative zero too
  constexpr int kDigits = 7;
  if (SmallWhole(v, 1e7)) return WholeText(v);  // at most 7 digits: no rounding, no exponent
  double a = std::fabs(v);
  Digits coarse = Scientific(a, 16);  // 17 significant digits
  auto exact = [a] { return Scientific(a, std::min(800, SignificantDigits(a))).d; };
  std::string d = coarse.d.substr(0, kDigits);
  int exp = coarse.exp;
  if (RoundsUp(coarse.d, kDigits, exact) && Increment(d)) {
    d.pop_back();
    ++exp;
  }
  while (d.size() > 1 && d.back() == '0') d.pop_back();

  std::string out = v < 0 ? "-" : "";
  if (exp >= kDigits || exp <= -5) {
    out += d[0];
    if (d.size() > 1) out.append(".").append(d, 1);
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
    out += e;
  } else if (exp < 0) {
    out.append("0.").append(static_cast<std::size_t>(-exp - 1), '0').append(d);
  } else {
    std::size_t intDigits = static_cast<std::size_t>(exp) + 1;
    if (d.size() <= intDigits) {
      out.append(d).append(intDigits - d.size(), '0');
    } else {
      out.append(d, 0, intDigits).append(".").append(d, intDigits);
    }
  }
  return out;
}

std::string Format::Fixed(double v, int decimals) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  decimals = std::clamp(decimals, 0, 20);
  if (SmallWhole(v, 1e15)) {
    std::string out = WholeText(v);
    if (decimals > 0) out.append(".").append(static_cast<std::size_t>(decimals), '0');
    return out;
  }
  double a = std::fabs(v);

  // Fixed-point digits: integer part and fraction without the point.
  auto fixedDigits = [](double x, int places, std::string& digits, std::size_t& intLen) {
    char buf[1500];
    std::snprintf(buf, sizeof buf, "%.*f", places, x);
    digits.clear();
    intLen = 0;
    bool seenPoint = false;
    for (const char* p = buf; *p; ++p) {
      if (*p == '.') {
        seenPoint = true;
      } else {
        digits.push_back(*p);
        if (!seenPoint) ++intLen;
      }
    }
  };
  std::string coarse;
  std::size_t intLen = 0;
  fixedDigits(a, decimals + 20, coarse, intLen);
  auto exact = [&fixedDigits, a] {
    std::string d;
    std::size_t len = 0;
    fixedDigits(a, std::min(1100, FractionDigits(a)), d, len);
    return d;
  };
  std::size_t keep = intLen + static_cast<std::size_t>(decimals);
  std::string d = coarse.substr(0, keep);
  if (RoundsUp(coarse, keep, exact) && Increment(d)) ++intLen;

  std::string out;
  bool zero = std::all_of(d.begin(), d.end(), [](char c) { return c == '0'; });
  if (v < 0 && !zero) out += '-';
  out.append(d, 0, intLen);
  if (decimals > 0) out.append(".").append(d, intLen);
  return out;
}

std::string Format::Pattern(double v, std::string_view pattern) {
  if (pattern == "0") return Fixed(v, 0);
  if (pattern.size() >= 3 && pattern.substr(0, 2) == "0." &&
      pattern.find_first_not_of('0', 2) == std::string_view::npos)
    return Fixed(v, static_cast<int>(pattern.size() - 2));
  Log::Warn("Format: unsupported pattern \"", pattern, "\", using the general format");
  return General(v);
}

}  // namespace engine
