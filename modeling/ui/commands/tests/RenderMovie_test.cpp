// Rendered movies with scripted frames: Esc during frame 3 of 10 leaves a
// finished movie of 3 frames, read back frame by frame; a fixed camera of 10
// frames renders 11, a refused camera still gives its frame; camera lists
// that are missing or shorter than the frames render nothing; every movie
// item ends with the tool interrupt raised.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/FileSpec.h"
#include "base/MessageBoxDlg.h"
#include "base/MovieFile.h"
#include "base/document/FileDialog.h"
#include "math/dpt3d.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/MovieCameraPaths.h"
#include "rurarivadev/zolRenderWorld.h"
#include "testing/test_env.h"
#include "ui/commands/RenderMovie.h"
#include "windows/system/QuickTimeMovie.h"
#include "windows/system/ShellGlobals.h"

namespace {

// The grey of a frame: 20 levels apart, so that compression keeps them apart.
std::uint8_t FrameGrey(int frame) { return static_cast<std::uint8_t>(40 + 20 * frame); }

// Runs the movie commands without a screen, a user or a real renderer. The scripted renderer notes
// the camera of each frame in eyes, so the length of that list is also the number of frames
// rendered so far.
class RenderMovieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = zoltest::MakeTempFolder("movie-render");
    // Stands in for the file dialog: accepts at once and names Walk.mov in the test's folder, the
    // same path that Movie() returns.
    FileDialog::SetChooser([this](bool, short, FileSpec& spec) {
      spec.SetFromPath((folder + "Walk.mov").c_str());
      return true;
    });
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      // A std::string cannot be built from a null pointer, so a box without text is kept as an
      // empty string.
      boxes.push_back(text ? text : "");
      return 1;
    });
    world = std::make_unique<zolRenderWorld>();
    // The global world is set aside and replaced by the test's own, whose camera the scripted
    // renderer reads; TearDown puts it back.
    saved = REN2_pRenderWorld;
    REN2_pRenderWorld = world.get();
    world->OutputWidth = 32;
    world->OutputHeight = 24;
    SetMovieFrameRenderer([this](zolRenderWorld& w, LiImage image, std::int16_t) {
      DPt3D eye, reference, up;
      w.GetViewCamera(&eye, &reference, &up);
      eyes.push_back(eye.x);
      std::int32_t width = 0, height = 0;
      LiImageGetSize(image, &width, &height, nullptr);
      // The eye was pushed just above, hence the -1: the first frame has index 0 and grey 40, the
      // third has index 2 and grey 80.
      const std::uint8_t grey = FrameGrey(static_cast<int>(eyes.size()) - 1);
      for (std::int32_t y = 0; y < height; ++y) {
        std::uint8_t* row = LiImageGetRowForWriting(image, y);
        // Three bytes a pixel, so 96 bytes for a row of 32 pixels. All three channels get the same
        // value, which makes their order irrelevant when the movie is read back.
        for (std::int32_t x = 0; x < width * 3; ++x) row[x] = grey;
      }
      return std::int16_t{1};
    });
  }
  void TearDown() override {
    SetMovieFrameRenderer(nullptr);
    SetMovieEscapeCheck(nullptr);
    FileDialog::SetChooser(nullptr);
    SetMessageBoxDlgAnswerer(nullptr);
    // Runs after every test, including one that stopped at a failed assertion while its movie was
    // still open.
    QT_EndMovie();
    world.reset();
    REN2_pRenderWorld = saved;
    // The interrupt flag is global, and a movie command raises it; left set, it would carry over
    // into the next test.
    ToolChanged = 0;
  }
  std::string Movie() const { return folder + "Walk.mov"; }

  std::string folder;
  std::vector<std::string> boxes;
  std::vector<double> eyes;  // the camera's eye x at each rendered frame
  std::unique_ptr<zolRenderWorld> world;
  zolRenderWorld* saved = nullptr;
};

// The eye moves by 1 in x from point to point, so the recorded x tells which camera a frame used:
// Along(10) runs from 10 to 19.
std::vector<Pt3D> Along(int count) {
  std::vector<Pt3D> points;
  for (int i = 0; i < count; ++i) points.emplace_back(10.0 + i, -20.0, 5.0);
  return points;
}

TEST_F(RenderMovieTest, EscDuringTheThirdFrameLeavesAFinishedMovieOfThreeFrames) {
  // Turns true while the third frame is being rendered, since that is when the third eye is
  // recorded. The frame under way must still reach the movie, which gives 3 frames and not 2.
  SetMovieEscapeCheck([this] { return eyes.size() >= 3; });
  const std::vector<Pt3D> eye = Along(10), reference(10, Pt3D(0, 0, 0));
  // The list of up vectors may be left out altogether; a null pointer here is no error.
  ASSERT_EQ(RND2_RenderMovie(&eye, &reference, nullptr), 1);
  EXPECT_EQ(eyes, (std::vector<double>{10, 11, 12})) << "each frame through its own camera";
  MovieFileInfo info;
  ASSERT_TRUE(ReadMovieFileInfo(Movie(), &info));
  EXPECT_EQ(info.frames, 3);
  EXPECT_EQ(info.width, 32);
  EXPECT_EQ(info.height, 24);
  for (int frame = 0; frame < 3; ++frame) {
    const std::vector<std::uint8_t> rgb = ReadMovieFrame(Movie(), frame);
    ASSERT_EQ(rgb.size(), 32u * 24u * 3u) << frame;
    // Looks at one byte in the middle of the picture. The tolerance of 6 allows for compression
    // but stays under half the step of 20, so the grey of a neighbouring frame cannot pass: frame
    // 1 must lie between 54 and 66.
    EXPECT_NEAR(rgb[rgb.size() / 2], FrameGrey(frame), 6) << "frame " << frame << " holds its own picture";
  }
}

TEST_F(RenderMovieTest, AFixedCameraOfTenFramesRendersElevenAndARefusedCameraStillGivesItsFrame) {
  MovieCameraLists lists;
  // The count of 10 gives 11 cameras, as the test shows by the 11 frames at the end.
  ASSERT_TRUE(RND2_CamerasFixed(Pt3D(8, 8, 8), Pt3D(0, 0, 0), 10, &lists));
  lists.eye[4] = lists.reference[4];  // no view direction: the world refuses it
  ASSERT_EQ(RND2_RenderMovie(&lists.eye, &lists.reference, &lists.up), 1);
  EXPECT_EQ(eyes.size(), 11u);
  // The eye of this frame was moved to the origin, so an accepted camera would have recorded 0.
  // The 8 comes from the frame before.
  EXPECT_EQ(eyes[4], 8.0) << "the previous camera stays";
  MovieFileInfo info;
  ASSERT_TRUE(ReadMovieFileInfo(Movie(), &info));
  EXPECT_EQ(info.frames, 11);
}

TEST_F(RenderMovieTest, MissingOrShortCameraListsRenderNothing) {
  // The eye list sets the number of frames. The reference list must be there and reach as far; the
  // up list may be missing, but if it is given it must reach as far too.
  const std::vector<Pt3D> ten = Along(10), nine = Along(9), none;
  const struct {
    const char* name;
    const std::vector<Pt3D>* eye;
    const std::vector<Pt3D>* reference;
    const std::vector<Pt3D>* up;
  } cases[] = {
      {"no eye points", nullptr, &ten, nullptr},
      {"no reference points", &ten, nullptr, nullptr},
      {"fewer reference points than frames", &ten, &nine, nullptr},
      {"fewer up vectors than frames", &ten, &ten, &nine},
      {"no frames at all", &none, &ten, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RND2_RenderMovie(c.eye, c.reference, c.up), 0);
    EXPECT_TRUE(eyes.empty());
    // A refusal leaves no file behind either, not even an empty movie.
    EXPECT_FALSE(std::filesystem::exists(Movie()));
  }
}

TEST_F(RenderMovieTest, AFrameGoesToItsImageThroughTheImageDriver) {
  LiImage image = LiImageCreate();
  // 24 bits a pixel, matching the three bytes a pixel that the scripted renderer writes.
  ASSERT_EQ(LiImageSetSize(image, 32, 24, 24), LI_OK);
  ASSERT_EQ(LiImageAllocateData(image), LI_OK);
  // Calls the step for a single frame directly, without a movie, to see where it points the image
  // driver.
  RND2_RenderWorldFrame(*world, image, 0);
  const LiDriver driver = LiDriverFindFromName("lidrvimg");
  EXPECT_EQ(LiDriverGet(), driver);
  LiValue target;
  ASSERT_EQ(LiDriverGetControl(driver, LI_CONTROL_IMAGE, &target), LI_OK) << "the driver reads its own control";
  EXPECT_EQ(target.p, image);
  LiImageDestroy(image);
}

TEST_F(RenderMovieTest, EveryMovieItemRaisesTheToolInterrupt) {
  for (short item : {short{7}, short{15}}) {
    // Cleared for each item, so that the second cannot pass on the flag raised by the first.
    ToolChanged = 0;
    RND2_MovieCommand(item);
    EXPECT_EQ(ToolChanged, 1) << item;
  }
  MovieOutputSettings settings;
  // The width is 320 and the height follows from the ratio: 320 / (16 / 9) = 180. A ratio of 0
  // cannot be divided by, so the height then equals the width.
  RND2_ProposeMovieFrame(16.0 / 9.0, &settings);
  EXPECT_EQ(settings.width, 320);
  EXPECT_EQ(settings.height, 180);
  RND2_ProposeMovieFrame(0.0, &settings);
  EXPECT_EQ(settings.height, 320) << "a window without size proposes a square";
}

}  // namespace
