// The text of numbers in the text model against the C library's printf and
// strtod in the "C" locale, the forms files have always had: a table of
// awkward values with their text, and many values of every kind compared
// with the library, under every locale the tests run in.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/CLocaleNumbers.h"
#include "files/stream/ModelNumberText.h"
#include "testing/test_env.h"

namespace {

std::string DoubleText(double value) {
  char text[kModelNumberTextMax];
  return std::string(text, static_cast<std::size_t>(ModelDoubleText(text, value)));
}

std::string FloatText(float value) {
  char text[kModelNumberTextMax];
  return std::string(text, static_cast<std::size_t>(ModelFloatText(text, value)));
}

// The text as the library gives it: the fixed form when strtod (strtof)
// reads it back to the same bits, otherwise the exact general form.
template <typename T>
std::string LibraryText(T value, const char* fixed, const char* exact) {
  const auto wide = static_cast<double>(value);
  char text[64];
  if (std::isfinite(wide) && std::fabs(wide) < 1e15) {
    CFormat(text, sizeof text, fixed, wide);
    T back{};
    if constexpr (sizeof(T) == sizeof(float))
      back = CStrToF(text, nullptr);
    else
      back = CStrToD(text, nullptr);
    if (std::memcmp(&back, &value, sizeof value) == 0) return text;
  }
  CFormat(text, sizeof text, exact, wide);
  return text;
}

std::string LibraryDouble(double value) { return LibraryText(value, "%26.16f", "%26.17g"); }
std::string LibraryFloat(float value) { return LibraryText(value, "%18.8f", "%18.9g"); }

double FromBits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Values of every kind: random bit patterns (every exponent, subnormals,
// NaNs of either sign), short decimals, integers up to 2^53 and beyond, ties
// of the last decimal, and powers of ten with their neighbours.
std::vector<double> ManyValues() {
  std::mt19937_64 random(20261228);
  std::vector<double> values;
  for (int i = 0; i < 10000; ++i) values.push_back(FromBits(random()));
  for (int i = 0; i < 10000; ++i) {
    const double decimal = static_cast<double>(random() % 2000001) - 1000000.0;
    values.push_back(decimal / std::pow(10.0, static_cast<double>(random() % 22)));
  }
  for (int i = 0; i < 5000; ++i) values.push_back(static_cast<double>(random() >> (random() % 64)));
  // Odd multiples of 2^-17 and 2^-9 end in a 5 one place past the sixteen
  // (eight) decimals: ties, which the library rounds to even.
  for (int odd = 1; odd < 4000; odd += 2)
    values.insert(values.end(), {std::ldexp(odd, -17), -std::ldexp(odd, -17), std::ldexp(odd, -9)});
  for (int exponent = -330; exponent <= 310; ++exponent) {
    const double power = std::pow(10.0, exponent);
    for (double value : {power, std::nextafter(power, 0.0), std::nextafter(power, HUGE_VAL)})
      values.insert(values.end(), {value, -value, value * 0.5, value * 1.5});
  }
  return values;
}

TEST(NumberText, AwkwardValuesHaveTheirFixedText) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "        0.0000000000000000"},
      {-0.0, "       -0.0000000000000000"},
      {0.1, "        0.1000000000000000"},
      {-2.0 / 3.0, "       -0.6666666666666666"},
      {1.0 / 3.0, "        0.3333333333333333"},
      {0.30000000000000004, "       0.30000000000000004"},
      {1e-300, "                    1e-300"},
      {1e300, "   1.0000000000000001e+300"},
      {-1e300, "  -1.0000000000000001e+300"},
      {5e-7, "        0.0000005000000000"},
      {1e-5, "        0.0000100000000000"},
      {std::numeric_limits<double>::denorm_min(), "   4.9406564584124654e-324"},
      {std::numeric_limits<double>::max(), "   1.7976931348623157e+308"},
      {9007199254740992.0, "          9007199254740992"},
      {-9007199254740991.0, "         -9007199254740991"},
      {123456789012345.67, "123456789012345.6718750000000000"},
      {999999999999999.9, "999999999999999.8750000000000000"},
      {1e15, "          1000000000000000"},
      {6e12, "6000000000000.0000000000000000"},
      {std::numeric_limits<double>::infinity(), "                       inf"},
      {-std::numeric_limits<double>::infinity(), "                      -inf"},
      {nan, "                       nan"},
      {-nan, "                      -nan"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DoubleText(c.value), c.text) << c.text;
    EXPECT_EQ(LibraryDouble(c.value), c.text) << c.text;
  }
  EXPECT_EQ(FloatText(1.5f), "        1.50000000");
  EXPECT_EQ(FloatText(0.1f), "        0.10000000");
  EXPECT_EQ(FloatText(-0.0f), "       -0.00000000");
  EXPECT_EQ(FloatText(1e-30f), "             1e-30");
  EXPECT_EQ(FloatText(-3.14159274e-20f), "   -3.14159287e-20");
  EXPECT_EQ(FloatText(3.4028235e38f), "    3.40282347e+38");
}

TEST(NumberText, EveryValueHasTheLibrarysTextUnderEveryLocale) {
  const std::vector<double> values = ManyValues();
  for (const std::string& locale : zoltest::TestLocales()) {
    const zoltest::LocaleScope scope(locale);
    SCOPED_TRACE("under " + scope.Name());
    int wrong = 0;
    for (double value : values) {
      const auto single = static_cast<float>(value);
      if (DoubleText(value) != LibraryDouble(value) && ++wrong < 10)
        ADD_FAILURE() << DoubleText(value) << " where the library writes " << LibraryDouble(value);
      if (FloatText(single) != LibraryFloat(single) && ++wrong < 10)
        ADD_FAILURE() << FloatText(single) << " where the library writes " << LibraryFloat(single);
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(NumberText, IntegersHaveTheLibrarysText) {
  const long values[] = {0, 1, -1, 127, -128, 32767, -32768, 2147483647, -2147483647 - 1, 100000, -56};
  for (long value : values) {
    char text[kModelNumberTextMax];
    char want[64];
    CFormat(want, sizeof want, "%ld", value);
    EXPECT_EQ(std::string(text, static_cast<std::size_t>(ModelDecimalText(text, value))), want);
    CFormat(want, sizeof want, "%08X", static_cast<unsigned>(value));
    EXPECT_EQ(std::string(text, static_cast<std::size_t>(ModelHexText(text, static_cast<std::uint32_t>(value)))), want);
  }
}

}  // namespace
