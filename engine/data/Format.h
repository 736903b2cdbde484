#pragma once
#include <string>
#include <string_view>

namespace engine {

// The game's number-to-text rules, in one place. Digits are taken from the exact binary value of the
// argument (a float passed here is widened exactly), so results do not depend on the C library's rounding.
class Format {
 public:
  // The general format with 7 significant digits (as floats print in the game): no trailing zeros, '.' as
  // separator, scientific form "1.234568E+07" / "1E-05" when the decimal exponent is >= 7 or <= -5.
  // The 7th digit is rounded half away from zero. Negative zero prints "0"; NaN "NaN"; "Infinity".
  static std::string General(double v);

  // A fixed number of decimals ("0", "0.0", "0.00"): the exact binary value rounded half away from zero,
  // so 2.5 -> "3" and 1.005 -> "1.00" (its binary value is below 1.005). A result of zero carries no sign.
  // decimals is clamped to 0..20.
  static std::string Fixed(double v, int decimals);

  // Custom patterns of the form "0" or "0." followed by zeros, mapped to Fixed. Any other pattern logs a
  // warning and falls back to General.
  static std::string Pattern(double v, std::string_view pattern);
};

}  // namespace engine
