// The text form of a model reads and writes the same bytes under every
// locale: each case runs under the locale of the environment and under every
// decimal-comma locale the machine has.
#include <cstring>
#include <string>

#include "files/stream/ModelFile.h"
#include "files/stream/ModelStream.h"
#include "stream_fixture.h"
#include "testing/test_env.h"

namespace {

constexpr short kText = kModelStreamText;

using LocaleText = StreamTest;

TEST_F(LocaleText, ValuesAndTheHeaderComeBackUnderEveryLocale) {
  const double doubles[] = {0.25, 0.1, -1.0 / 3.0, 6e12, 5e-7};
  const float floats[] = {1.5f, 0.1f, -2.75f};
  const std::string folder = zoltest::MakeTempFolder("locale-text");
  for (const std::string& locale : zoltest::TestLocales()) {
    const zoltest::LocaleScope scope(locale);
    SCOPED_TRACE("under " + scope.Name());
    Replace("");
    for (double value : doubles) ModelWriteDouble(stream_, kText, value);
    for (float value : floats) ModelWriteFloat(stream_, kText, value);
    const std::string text = Contents();
    EXPECT_EQ(text.substr(0, 54), "        0.2500000000000000\n        0.1000000000000000\n");
    EXPECT_EQ(text.find(','), std::string::npos) << text;
    for (double value : doubles) {
      const double back = ModelReadDouble(stream_, kText);
      EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << value;
    }
    for (float value : floats) EXPECT_EQ(ModelReadFloat(stream_, kText), value);

    // The header's version field.
    const std::string path = folder + "header.txt";
    ModelSetHeaderVersion(86.3);
    ModelStream* out = ModelFileOpen(kText, kModelFileWrite, path.c_str(), nullptr, 1);
    ASSERT_NE(out, nullptr);
    ModelFileClose(out, kText);
    EXPECT_EQ(zoltest::ReadFile(path).substr(0, 5), "8.63\n");
    double version = 0;
    ModelStream* in = ModelFileOpen(kText, kModelFileRead, path.c_str(), &version, 1);
    ASSERT_NE(in, nullptr);
    ModelFileClose(in, kText);
    EXPECT_DOUBLE_EQ(version, 8.63);
  }
  ModelSetHeaderVersion(kProgramVersionNumber);
}

}  // namespace
