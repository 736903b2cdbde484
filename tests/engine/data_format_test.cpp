#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/data/Format.h"
#include "engine/data/Log.h"

using namespace engine;

namespace {
struct Case {
  double value;
  const char* text;
};
}  // namespace

TEST(DataFormat, GeneralIsSevenSignificantDigits) {
  const Case cases[] = {
      {1, "1"},
      {1.5, "1.5"},
      {0.1f, "0.1"},  // the float's binary value is 0.100000001490...
      {110.4f, "110.4"},
      {1234567, "1234567"},
      // Whole numbers of up to seven digits print as integers; from 1E+07 on, the exponent form.
      {-1, "-1"},
      {9999999, "9999999"},
      {-9999999, "-9999999"},
      {10000000, "1E+07"},
      {-10000000, "-1E+07"},
      {12345678, "1.234568E+07"},
      {9999999.5, "1E+07"},  // rounding carries into a new digit
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {0.000123456789, "0.0001234568"},
      {-2.5, "-2.5"},
      {-0.0, "0"},
      {1.0 / 3.0, "0.3333333"},
      {123.456789, "123.4568"},
      {100, "100"},
      {1e20, "1E+20"},
      {1.5e-10, "1.5E-10"},
      {1e100, "1E+100"},
      {3.4028235e38f, "3.402823E+38"},
      // Exact ties at the 8th digit round away from zero (not to even).
      {12345665, "1.234567E+07"},
      {-12345665, "-1.234567E+07"},
      {1234566.5, "1234567"},
      {1.0000015, "1.000001"},  // not a tie: the binary value is just below
      {1.0000005, "1.000001"},  // and this one just above
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format::General(c.value), c.text) << "value " << c.value;
}

TEST(DataFormat, FixedRoundsTheBinaryValueHalfAwayFromZero) {
  struct FixedCase {
    double value;
    int decimals;
    const char* text;
  };
  const FixedCase cases[] = {
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {-0.125, 2, "-0.13"},
      {0.375, 2, "0.38"},
      {0.5, 0, "1"},
      {1.5, 0, "2"},
      {0.125, 2, "0.13"},
      {1.005, 2, "1.00"},  // the binary value is just below 1.005
      {9.995, 2, "9.99"},
      {99.95, 1, "100.0"},  // just above, and carries
      {0.045f, 2, "0.05"},
      {-0.001, 2, "0.00"},  // no sign on zero
      {0, 2, "0.00"},
      {0.3, 3, "0.300"},
      {123.456, 1, "123.5"},
      {1e20, 0, "100000000000000000000"},
      {7, -1, "7"},
      // Whole numbers: their digits, then zeros for the decimals.
      {42, 0, "42"},
      {-42, 0, "-42"},
      {5, 2, "5.00"},
      {-3, 1, "-3.0"},
      {-0.0, 0, "0"},
      {-0.0, 2, "0.00"},
      {999999999999999, 0, "999999999999999"},
      {1e15, 1, "1000000000000000.0"},
      {-1e15, 0, "-1000000000000000"},
      {16777217.f, 0, "16777216"},  // the float's value
      {3, 25, "3.00000000000000000000"},  // clamped to 20
  };
  for (const FixedCase& c : cases)
    EXPECT_EQ(Format::Fixed(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
}

TEST(DataFormat, PatternsMapToFixed) {
  EXPECT_EQ(Format::Pattern(2.5, "0"), "3");
  EXPECT_EQ(Format::Pattern(0.125, "0.00"), "0.13");
  EXPECT_EQ(Format::Pattern(1.25, "0.0"), "1.3");
  Log::Capture log;
  EXPECT_EQ(Format::Pattern(1.25, "#.##"), "1.25");
  EXPECT_TRUE(log.Contains("unsupported pattern"));
}
