// Movie files written frame by frame and read back: frame count, size, time
// base, codec and pixels; files that are no movies are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/MovieFile.h"
#include "testing/test_env.h"
#include "test_paths.h"

namespace {

// A frame of one colour whose blue grows with the frame's number.
std::vector<std::uint8_t> Frame(int width, int height, int index) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3));
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    rgb[i] = 40;
    rgb[i + 1] = 120;
    rgb[i + 2] = static_cast<std::uint8_t>(200 + index);
  }
  return rgb;
}

TEST(MovieFile, LosslessFramesReadBackExactly) {
  const std::string folder = zoltest::MakeTempFolder("movie-file");
  for (const char* codec : {"raw ", "png "}) {
    SCOPED_TRACE(codec);
    const std::string path = folder + "walk" + std::string(codec, 3) + ".mov";
    MovieFileWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(path, 64, 48, codec, MovieFrameDuration(15), &error)) << error;
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(writer.AddFrame(Frame(64, 48, i).data(), 64 * 3));
    writer.SetUserData("Created by test", "", "");
    ASSERT_TRUE(writer.Close());
    MovieFileInfo info;
    ASSERT_TRUE(ReadMovieFileInfo(path, &info));
    EXPECT_EQ(info.frames, 10);
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 48);
    EXPECT_EQ(info.timeScale, kMovieTimeScale);
    EXPECT_EQ(info.frameDuration, 40);
    EXPECT_EQ(info.info, "Created by test");
    const std::vector<std::uint8_t> last = ReadMovieFrame(path, 9);
    ASSERT_EQ(last.size(), 64u * 48u * 3u);
    EXPECT_EQ(last[2], 209) << "blue of the last frame as written";
    EXPECT_TRUE(ReadMovieFrame(path, 10).empty()) << "no frame past the end";
  }
}

TEST(MovieFile, RefusesWhatItCannotWriteOrRead) {
  const std::string folder = zoltest::MakeTempFolder("movie-refused");
  MovieFileWriter writer;
  std::string error;
  EXPECT_FALSE(writer.Open(folder + "a.mov", 0, 48, "raw ", 60, &error));
  EXPECT_FALSE(writer.Open(folder + "a.mov", 64, 48, "zzzz", 60, &error));
  EXPECT_FALSE(writer.Open(folder + "none/a.mov", 64, 48, "raw ", 60, &error)) << "no such folder";
  EXPECT_FALSE(writer.AddFrame(Frame(64, 48, 0).data(), 64 * 3)) << "nothing open";
  ASSERT_TRUE(zoltest::WriteFile(folder + "text.mov", "not a movie at all"));
  MovieFileInfo info;
  EXPECT_FALSE(ReadMovieFileInfo(folder + "text.mov", &info));
  EXPECT_FALSE(ReadMovieFileInfo(folder + "missing.mov", &info));
}

TEST(MovieFile, FrameDurationsOnTheTimeBase) {
  const struct {
    int fps, units;
  } cases[] = {{10, 60}, {15, 40}, {7, 85}, {30, 20}, {1, 600}, {0, 600}, {-5, 600}};
  for (const auto& c : cases) EXPECT_EQ(MovieFrameDuration(c.fps), c.units) << c.fps;
}

TEST(MovieFile, ShippedDemoMovieReadsBack) {
  MovieFileInfo info;
  ASSERT_TRUE(ReadMovieFileInfo(std::string(ZOL_DATA_SOURCE_DIR) + "/JournalDemos/Common/MovingSquare.mov", &info));
  EXPECT_EQ(info.frames, 20);
  EXPECT_EQ(info.width, 96);
  EXPECT_EQ(info.height, 64);
  EXPECT_EQ(info.frameDuration, 60);
  EXPECT_LT(info.headerOffset, info.dataOffset) << "it plays while it loads";
}

}  // namespace
