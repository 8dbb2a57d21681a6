// Movies begun through the file and settings dialogs, given frames and
// finished: frame count, size and durations read back, the movie under
// exactly the chosen name with its header first, no temporary file left, and
// failures reported with nothing left behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/FileSpec.h"
#include "base/MessageBoxDlg.h"
#include "base/MovieFile.h"
#include "base/document/FileDialog.h"
#include "testing/test_env.h"
#include "windows/system/QuickTimeMovie.h"

namespace {

class MovieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = zoltest::MakeTempFolder("movies");
    saved = MovieSettings();
    FileDialog::SetChooser([this](bool, short type, FileSpec& spec) {
      EXPECT_EQ(type, kMovieFileType);
      if (chosen.empty()) return false;
      spec.SetFromPath((folder + chosen).c_str());
      return true;
    });
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes.push_back(text);
      return 1;
    });
  }
  void TearDown() override {
    QT_EndMovie();
    MovieSettings() = saved;
    SetMovieSettingsDialog(nullptr);
    FileDialog::SetChooser(nullptr);
    SetMessageBoxDlgAnswerer(nullptr);
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
  }
  // A picture of one colour (0xAARRGGBB words).
  plat::ImageView Picture(int width, int height, std::uint32_t colour) {
    pixels.assign(static_cast<std::size_t>(width * height), colour);
    plat::ImageView view;
    view.width = width;
    view.height = height;
    view.stride = width * 4;
    view.bits = reinterpret_cast<std::uint8_t*>(pixels.data());
    return view;
  }

  std::string folder, chosen;
  std::vector<std::string> boxes;
  std::vector<std::uint32_t> pixels;
  MovieCompressionSettings saved;
};

TEST_F(MovieTest, EndsUnderExactlyTheChosenName) {
  const struct {
    const char* name;
    long fps;
    short mode;
    int duration;
    const char* codec;
  } cases[] = {
      {"Walk.mov", 10, kMovieRendered, 60, "jpeg"},
      {"WALK.MOV", 15, kMovieScreenCapture, 40, "raw "},
      {"walk.mov.part", 7, kMovieScreenCapture, 85, "raw "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    chosen = c.name;
    std::string path;
    ASSERT_EQ(QT_BeginMovie(64, 48, path, c.fps, c.mode), 1);
    EXPECT_EQ(path, folder + c.name);
    EXPECT_EQ(QT_GetFrameRate(), c.fps);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(QT_AddImageFrame(Picture(64, 48, 0xFF2080E0u), 0, 0), 1);
    EXPECT_EQ(QT_FramesWritten(), 5);
    EXPECT_EQ(QT_EndMovie(), 1);
    MovieFileInfo info;
    ASSERT_TRUE(ReadMovieFileInfo(path, &info));
    EXPECT_EQ(info.frames, 5);
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 48);
    EXPECT_EQ(info.frameDuration, c.duration);
    EXPECT_EQ(info.codec, c.codec);
    EXPECT_NE(info.info.find("Duzevuru"), std::string::npos);
    EXPECT_GE(info.headerOffset, 0);
    EXPECT_LT(info.headerOffset, info.dataOffset) << "the header comes before the frames";
    std::filesystem::remove(path);
    EXPECT_TRUE(Files().empty()) << "no temporary file is left";
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(MovieTest, ScreenCaptureFramesAreExact) {
  chosen = "capture.mov";
  std::string path;
  ASSERT_EQ(QT_BeginMovie(32, 16, path, 5, kMovieScreenCapture), 1);
  // A larger picture is cut to the frame, a smaller one padded with black.
  EXPECT_EQ(QT_AddImageFrame(Picture(40, 20, 0xFF102030u), 0, 0), 1);
  EXPECT_EQ(QT_AddImageFrame(Picture(8, 8, 0xFFFFFFFFu), 0, 0), 1);
  ASSERT_EQ(QT_EndMovie(), 1);
  const std::vector<std::uint8_t> first = ReadMovieFrame(path, 0), second = ReadMovieFrame(path, 1);
  ASSERT_EQ(first.size(), 32u * 16u * 3u);
  ASSERT_EQ(second.size(), first.size());
  EXPECT_EQ((std::vector<int>{first[0], first[1], first[2]}), (std::vector<int>{0x10, 0x20, 0x30}));
  EXPECT_EQ(second[0], 0xFF);
  EXPECT_EQ(second.back(), 0) << "outside the small picture";
}

TEST_F(MovieTest, CancelledOrFailedMoviesLeaveNothing) {
  std::string path;
  chosen.clear();
  EXPECT_EQ(QT_BeginMovie(64, 48, path, 10, kMovieRendered), 0) << "file dialog cancelled";
  chosen = "a.mov";
  SetMovieSettingsDialog([](MovieCompressionSettings&) { return false; });
  EXPECT_EQ(QT_BeginMovie(64, 48, path, 10, kMovieRendered), 0) << "settings cancelled";
  SetMovieSettingsDialog(nullptr);
  EXPECT_EQ(QT_AddImageFrame(Picture(64, 48, 0), 0, 0), 0) << "no movie begun";
  EXPECT_TRUE(Files().empty());
  EXPECT_TRUE(boxes.empty()) << "cancelling is no error";

  // The folder goes away while the movie is written: the end fails, says so,
  // and leaves no file behind.
  const std::string sub = "gone/";
  std::filesystem::create_directory(folder + sub);
  chosen = sub + "b.mov";
  ASSERT_EQ(QT_BeginMovie(64, 48, path, 10, kMovieScreenCapture), 1);
  EXPECT_EQ(QT_AddImageFrame(Picture(64, 48, 0xFF000000u), 0, 0), 1);
  std::filesystem::remove_all(folder + sub);
  EXPECT_EQ(QT_EndMovie(), 0);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(MovieTest, SettingsWrittenForTheRenderer) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  MovieSettings() = MovieCompressionSettings{};
  ASSERT_EQ(QT_WriteCompressionSettings(f, kPlainBinaryStream), 1);
  MovieSettings().codec = -1;
  ASSERT_EQ(QT_WriteCompressionSettings(f, kPlainBinaryStream), 1);
  std::rewind(f);
  // Flags, codec type, codec, spatial and temporal quality, depth, rate, two
  // reserved: the key frame rate is not written; a codec adds its type.
  const std::vector<std::int32_t> first = {
      ModelReadLong(f, kPlainBinaryStream), ModelReadLong(f, kPlainBinaryStream), ModelReadLong(f, kPlainBinaryStream),
      ModelReadLong(f, kPlainBinaryStream), ModelReadLong(f, kPlainBinaryStream), ModelReadShort(f, kPlainBinaryStream),
      ModelReadInt(f, kPlainBinaryStream),  ModelReadLong(f, kPlainBinaryStream), ModelReadLong(f, kPlainBinaryStream)};
  EXPECT_EQ(first, (std::vector<std::int32_t>{1, static_cast<std::int32_t>(FourCharCode("mjpa")), 0, 512, 512, 24,
                                               10 << 16, 0, 0}));
  EXPECT_EQ(ModelReadLong(f, kPlainBinaryStream), 1);
  EXPECT_EQ(ModelReadLong(f, kPlainBinaryStream), static_cast<std::int32_t>(FourCharCode("mjpa")));
  EXPECT_EQ(ModelReadLong(f, kPlainBinaryStream), -1);
  EXPECT_EQ(ModelReadLong(f, kPlainBinaryStream), static_cast<std::int32_t>(FourCharCode("mjpa")));
  std::fclose(f);
}

}  // namespace
