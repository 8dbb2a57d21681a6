/*
 * Pins down the preamble that ModelBinOpen puts before a file's data in mode 1 and looks for in
 * mode 2. One test writes a file under two save versions, compares its raw bytes and reads the
 * value back. The other builds files by hand to show where a marker may stand. The save version
 * outlives a single open, so the first test puts the default back at its end.
 */
#include "files/stream/ModelTrailer.h"

#include <gtest/gtest.h>

#include <string>

#include "base/FileVersions.h"
#include "files/stream/ModelBinCodec.h"
#include "testing/test_env.h"

namespace {

TEST(ModelTrailer, MarkerFollowsTheSaveVersion) {
  const std::string folder = zoltest::MakeTempFolder("trailer");
  for (short version : {7, 10}) {
    FILE_SetSaveVersion(version);
    const std::string path = folder + "v" + std::to_string(version) + ".tv";
    ModelStream* out = ModelBinOpen(path.c_str(), 1);
    ASSERT_NE(out, nullptr);
    ModelBinWriteShort(out, -2);
    ModelBinClose(out);
    const std::string bytes = zoltest::ReadFile(path);
    EXPECT_EQ(bytes.substr(0, 8), version == 7 ? "VUDE-VOV" : "Duzevuru");
    EXPECT_EQ(bytes.substr(8, 7), std::string("\x01\x02\x04\x04\x08\x04\x04", 7));

    ModelStream* in = ModelBinOpen(path.c_str(), 2);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(ModelBinReadShort(in), -2) << "the stream stands after the preamble";
    ModelBinClose(in);
  }
  FILE_SetSaveVersion(kDefaultSaveVersion);
}

TEST(ModelTrailer, FindsTheMarkerAfterKernelTextOrAtByte128) {
  const std::string folder = zoltest::MakeTempFolder("trailer_find");
  // The Z stands directly behind the 15 bytes of marker and sizes, so reading it first proves that
  // the search stopped at the right place.
  const std::string marker = std::string("Duzevuru") + std::string("\x01\x02\x04\x04\x08\x04\x04", 7) + "Z";
  const struct {
    const char* name;
    std::string prefix;
    bool opens;
  } cases[] = {
      {"plain", "", true},
      {"kernel", "700 0 1 0\r\nbody line\nEnd-of-ACIS-ASCII-data\n", true},
      {"at128", std::string(128, 'x'), true},
      {"at100", std::string(100, 'x'), false},
      {"unended", "700 0 1 0\nbody line\n", false},
  };
  for (const auto& c : cases) {
    const std::string path = folder + c.name + ".tv";
    ASSERT_TRUE(zoltest::WriteFile(path, c.prefix + marker));
    ModelStream* in = ModelBinOpen(path.c_str(), 2);
    EXPECT_EQ(in != nullptr, c.opens) << c.name;
    // A null stream is the expected answer for the at100 and unended cases, and there is nothing
    // to close.
    if (!in) continue;
    EXPECT_EQ(std::fgetc(in), 'Z') << c.name;
    ModelBinClose(in);
  }
}

}  // namespace
