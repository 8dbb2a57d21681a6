// Values that the text form used to change on the way back.
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "base/CLocaleNumbers.h"
#include "files/stream/ModelStream.h"
#include "stream_fixture.h"

namespace {

using TextRoundTrip = StreamTest;
constexpr short kMendedTextText = kModelStreamText;

TEST_F(TextRoundTrip, StringsComeBackUnchangedInAndOutOfSections) {
  // Past the plain one, these hold what a line-based reader could lose: a break inside, a tab and
  // a trailing blank, a break at the start, and 9000 characters on one line.
  const std::string texts[] = {"plain", "two\nlines", "tab\tand  blanks ", "\nleading break", std::string(9000, 'x')};
  for (bool inSection : {false, true}) {
    Replace("");
    if (inSection) ModelWriteSectionBegin(stream_, kMendedTextText, "Strings");
    for (const std::string& text : texts) {
      ModelWriteStdString(stream_, kMendedTextText, text);
      // A marker after each string: a read that takes one character too many or too few would
      // spoil the 7 or the next string.
      ModelWriteShort(stream_, kMendedTextText, 7);
    }
    if (inSection) ModelWriteSectionEnd(stream_, kMendedTextText);
    Contents();
    // The strings stand behind the section's title line, so it has to be read first. The section
    // is not closed on reading: this is the last pass, and TearDown resets the section level.
    if (inSection) ModelReadSectionBegin(stream_, kMendedTextText);
    for (const std::string& text : texts) {
      std::string back;
      EXPECT_EQ(ModelReadStdString(stream_, kMendedTextText, back), 1);
      EXPECT_EQ(back, text) << "in section: " << inSection;
      EXPECT_EQ(ModelReadShort(stream_, kMendedTextText), 7) << "the value after the string stays in step";
    }
  }
}

TEST_F(TextRoundTrip, ReadStringStillCutsToTheBuffer) {
  ModelWriteString(stream_, kMendedTextText, "abcdef");
  Contents();
  char buffer[4];
  ModelReadString(stream_, kMendedTextText, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "abc");
}

TEST_F(TextRoundTrip, DoublesAndFloatsReadBackBitExact) {
  // 1e-300 and 4.9e-324 would become zero with sixteen decimals, and -0.0 would pass == even
  // without its sign, hence the comparison of bits below.
  const double doubles[] = {0.25, 0.1, 1.0 / 3.0, -2.5e17, 1e-300, 3.141592653589793, 4.9e-324,
                            std::numeric_limits<double>::max(), -0.0};
  const float floats[] = {1.5f, 0.1f, 1e-10f, 3.4e38f, 1.0f / 3.0f};
  for (double value : doubles) ModelWriteDouble(stream_, kMendedTextText, value);
  for (float value : floats) ModelWriteFloat(stream_, kMendedTextText, value);
  Contents();
  for (double value : doubles) {
    const double back = ModelReadDouble(stream_, kMendedTextText);
    EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << value;
  }
  for (float value : floats) {
    const float back = ModelReadFloat(stream_, kMendedTextText);
    EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << value;
  }
}

TEST_F(TextRoundTrip, ValuesTheOldFormHeldExactlyKeepTheirOldText) {
  ModelWriteDouble(stream_, kMendedTextText, 0.25);
  ModelWriteFloat(stream_, kMendedTextText, 1.5f);
  // Padded to 26 characters with 16 decimals for a double, and to 18 with 8 for a float.
  EXPECT_EQ(Contents(), "        0.2500000000000000\n        1.50000000\n");
}

TEST_F(TextRoundTrip, ExponentFormParsesWithTheOldReadFormat) {
  ModelWriteDouble(stream_, kMendedTextText, 0.1);
  const std::string text = Contents();
  double old = 0;
  // The text is also read by a plain %lf scan, which must give exactly the same double as the
  // literal 0.1.
  ASSERT_EQ(CScan(text.c_str(), "%lf", &old), 1);
  EXPECT_EQ(old, 0.1);
}

}  // namespace
