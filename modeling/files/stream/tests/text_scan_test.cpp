#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/CLocaleNumbers.h"
#include "files/stream/ModelFile.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelOpenStreams.h"
#include "files/stream/ModelTextScan.h"
#include "testing/test_env.h"

namespace {

// Well-formed values, the forms the writer produces, and damage of every
// kind the number scanner has to tell apart.
const char* const kInputs[] = {
    "42", "  -17 x", "+5", "-", "+", "", "   ", "\n\t 12\n", "\r\n7", "0x1F", "0X", "0xg", "-0x10", "ff", "00000ABC",
    "FFFFFFFF", "99999999999999999999", "-9223372036854775809", "12abc", "1.5", ".5", ".", "-.", "1e5", "1e", "1e+",
    "1e+x", "1E-3", "1.2.3", "1e5e6", "1e5.5", "nan", "-nan", "NaN", "na", "nax", "inf", "-inf", "Infinity", "infin",
    "infx", "0x1.8p3", "0x", "0xp", "-0x", "0x.p", "   0.2500000000000000", "       -1.00000000000000002e-05",
    "  3.40282347e+38", "1e-400", "1e400", "1,5", "--1", "+-1", "e5", "0e5", "00012", "1-2", "x",
    "1234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890.5e-3"};

struct Outcome {
  int result;  // scanf's: 1, 0 or EOF
  std::string bits;
  long consumed;
};

int AsScanf(TextScan scan) { return scan == TextScan::kValue ? 1 : scan == TextScan::kEnd ? EOF : 0; }

template <typename T>
std::string Bits(const T& value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// A stream of the text after one character already read, so that the
// text stands in the stream's buffer as the values of a file do.
std::FILE* StreamOf(const char* text) {
  std::FILE* file = std::tmpfile();
  std::fputc('#', file);
  std::fputs(text, file);
  std::rewind(file);
  std::fgetc(file);
  return file;
}

template <typename T>
Outcome WithScanf(const char* text, const char* format) {
  std::FILE* file = StreamOf(text);
  T value{};
  const int result = std::fscanf(file, format, &value);
  Outcome outcome{result, result == 1 ? Bits(value) : "", std::ftell(file)};
  std::fclose(file);
  return outcome;
}

template <typename T>
Outcome WithScanner(const char* text, TextScan (*scan)(ModelStream*, T*)) {
  std::FILE* file = StreamOf(text);
  T value{};
  const int result = AsScanf(scan(file, &value));
  Outcome outcome{result, result == 1 ? Bits(value) : "", std::ftell(file)};
  std::fclose(file);
  return outcome;
}

template <typename T>
void ExpectSameAsScanf(const char* format, TextScan (*fromStream)(ModelStream*, T*),
                       TextScan (*fromText)(const char*, T*)) {
  // Each input also stands before a blank or a line break and more text,
  // as values do inside a file.
  std::vector<std::string> inputs;
  for (const char* bare : kInputs)
    for (const char* after : {"", " ", "\n7", "\t-"}) inputs.push_back(std::string(bare) + after);
  for (const std::string& text : inputs) {
    const char* input = text.c_str();
    SCOPED_TRACE(std::string(format) + " on \"" + input + "\"");
    // The reader must agree with scanf in the "C" locale, whatever the
    // locale the test runs under.
    const Outcome expected = [&] {
      const CNumericScope c;
      return WithScanf<T>(input, format);
    }();
    const Outcome got = WithScanner<T>(input, fromStream);
    EXPECT_EQ(got.result, expected.result);
    EXPECT_EQ(got.bits, expected.bits);
    EXPECT_EQ(got.consumed, expected.consumed);

    T fromSscanf{}, value{};
    const int sscanfResult = CScan(input, format, &fromSscanf);
    EXPECT_EQ(AsScanf(fromText(input, &value)), sscanfResult);
    if (sscanfResult == 1) {
      EXPECT_EQ(Bits(value), Bits(fromSscanf));
    }
  }
}

TEST(TextScan, ReadsAndConsumesExactlyWhatScanfDoes) {
  ExpectSameAsScanf<long>("%ld", ModelScanLong, ModelScanLong);
  ExpectSameAsScanf<unsigned long>("%lX", ModelScanHex, ModelScanHex);
  ExpectSameAsScanf<float>("%f", ModelScanFloat, ModelScanFloat);
  ExpectSameAsScanf<double>("%lf", ModelScanDouble, ModelScanDouble);
}

// Values of every magnitude in the forms the writer prints, and shorter ones.
TEST(TextScan, RealsComeBackBitForBitLikeStrtod) {
  std::mt19937_64 random(20240611);
  const char* const formats[] = {"%26.16f", "%26.17g", "%18.8f", "%18.9g", "%.3f", "%.6e"};
  for (int i = 0; i < 4000; ++i) {
    const std::uint64_t bits = random();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (i % 2) value = std::ldexp(static_cast<double>(bits >> 11), static_cast<int>(bits % 80) - 60);
    for (const char* format : formats) {
      char text[512];
      CFormat(text, sizeof text, format, value);
      SCOPED_TRACE(text);
      double gotDouble = 0;
      float gotFloat = 0;
      ASSERT_EQ(ModelScanDouble(text, &gotDouble), TextScan::kValue);
      ASSERT_EQ(ModelScanFloat(text, &gotFloat), TextScan::kValue);
      const double expectedDouble = CStrToD(text, nullptr);
      const float expectedFloat = CStrToF(text, nullptr);
      EXPECT_EQ(Bits(gotDouble), Bits(expectedDouble));
      EXPECT_EQ(Bits(gotFloat), Bits(expectedFloat));
    }
  }
}

TEST(OpenModelStreams, ReadStreamsKnowTheirSizeUntilClosed) {
  const std::string folder = zoltest::MakeTempFolder("streams");
  const std::string path = folder + "/raw.bin";
  zoltest::WriteFile(path, std::string(100000, 'x'));

  ModelStream* in = ModelFileOpen(kModelStreamRaw, kModelFileRead, path.c_str(), nullptr, 0);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(ModelStreamKnownSize(in), 100000);
  char bytes[70000];
  ASSERT_EQ(std::fread(bytes, 1, sizeof bytes, in), sizeof bytes);
  EXPECT_EQ(ModelBytesLeft(in), 30000);
  ASSERT_EQ(std::fseek(in, 99990, SEEK_SET), 0);
  EXPECT_EQ(ModelBytesLeft(in), 10);
  ModelFileClose(in, kModelStreamRaw);
  EXPECT_EQ(ModelStreamKnownSize(in), -1);

  // A stream being written grows, so its size is always asked afresh.
  ModelStream* out = ModelFileOpen(kModelStreamRaw, kModelFileWrite, path.c_str(), nullptr, 0);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(ModelStreamKnownSize(out), -1);
  ModelFileClose(out, kModelStreamRaw);
}

}  // namespace
