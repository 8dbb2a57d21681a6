// The frame's kept place: what a damaged entry gives, and how a place from a
// larger or other screen is fitted onto the one attached now.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "preferences/WindowLayout.h"
#include "testing/test_env.h"

namespace {

TEST(WindowLayout, KeptPlacesReadBackOrNotAtAll) {
  struct Case {
    const char* text;
    bool stored;
  } cases[] = {
      {"[WindowLayout]\nFrameLeft=10\nFrameTop=20\nFrameRight=810\nFrameBottom=620\nFrameMaximized=1\n", true},
      {"", false},                                                                  // first run
      {"[WindowLayout]\nFrameLeft=10\nFrameTop=20\nFrameRight=810\n", false},       // cut short
      {"[WindowLayout]\nFrameLeft=x\nFrameTop=20\nFrameRight=810\nFrameBottom=620\n", false},
      {"[WindowLayout]\nFrameLeft=810\nFrameTop=20\nFrameRight=10\nFrameBottom=620\n", false},  // turned over
      {"[WindowLayout]\nFrameLeft=0\nFrameTop=0\nFrameRight=2000000000\nFrameBottom=600\n", false},
  };
  const std::string folder = zoltest::MakeTempFolder("layout");
  int n = 0;
  for (const Case& c : cases) {
    const std::string ini = folder + "prefs" + std::to_string(n++) + ".ini";
    std::ofstream(ini) << c.text;
    const WindowLayout layout = ReadWindowLayout(ini);
    EXPECT_EQ(layout.stored, c.stored) << c.text;
    if (c.stored) {
      EXPECT_EQ(layout.left, 10);
      EXPECT_EQ(layout.bottom, 620);
      EXPECT_TRUE(layout.maximized);
    }
  }
  const std::string ini = folder + "written.ini";
  WindowLayout written;
  written.left = -300;  // on a monitor left of the main one
  written.top = 5;
  written.right = -20;
  written.bottom = 400;
  WriteWindowLayout(ini, written);
  const WindowLayout read = ReadWindowLayout(ini);
  EXPECT_TRUE(read.stored);
  EXPECT_EQ(read.left, -300);
  EXPECT_EQ(read.right, -20);
  EXPECT_FALSE(read.maximized);
}

TEST(WindowLayout, PlacesAreFittedOntoTheScreen) {
  struct Case {
    int left, top, right, bottom;
    int fitLeft, fitTop, fitRight, fitBottom;
  } cases[] = {
      {100, 100, 500, 400, 100, 100, 500, 400},        // already inside
      {2000, 100, 2400, 400, 880, 100, 1280, 400},     // on a monitor now gone: moved back
      {-500, -50, -100, 300, 0, 0, 400, 350},
      {0, 0, 3000, 2000, 0, 0, 1280, 1024},            // larger than the screen: shrunk
  };
  for (const Case& c : cases) {
    WindowLayout layout;
    layout.left = c.left;
    layout.top = c.top;
    layout.right = c.right;
    layout.bottom = c.bottom;
    ASSERT_TRUE(FitWindowLayout(layout, 0, 0, 1280, 1024));
    EXPECT_EQ(layout.left, c.fitLeft) << c.left;
    EXPECT_EQ(layout.top, c.fitTop) << c.left;
    EXPECT_EQ(layout.right, c.fitRight) << c.left;
    EXPECT_EQ(layout.bottom, c.fitBottom) << c.left;
  }
  WindowLayout layout;
  layout.right = layout.bottom = 10;
  EXPECT_FALSE(FitWindowLayout(layout, 0, 0, 0, 0)) << "no screen";
}

}  // namespace
