// Photometric files read into emission tables: whole files of each
// symmetry, and damaged ones refused with their reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "renderkit/LiKit.h"
#include "renderkit/LiPhotometry.h"
#include "renderkit/tests/LiRenderFixture.h"

namespace photometry_test {

namespace lr = lirender;

// Lit to 30 degrees from the nadir, half as bright at 45, dark from 60.
const std::string kRound =
    "IESNA:LM-63-2002\n[TEST] round\n[MANUFAC] test\nTILT=NONE\n"
    "1 1000 2 5 1 1 2 0.1 0.1 0\n1.0 1.0 40\n0 30 45 60 90\n0\n200 200 100 0 0\n";

// The value of the table at (h, v) as given, or -1 when the angles are not there.
float At(const LiPhotometricTable& t, float h, float v) {
  // Exact comparison works because the angles asked for are whole numbers that a float holds
  // exactly. Values are stored with the vertical angle running fastest.
  for (std::size_t i = 0; i < t.horizontal.size(); ++i)
    for (std::size_t j = 0; j < t.vertical.size(); ++j)
      if (t.horizontal[i] == h && t.vertical[j] == v) return t.values[i * t.vertical.size() + j];
  // No accepted table holds a negative value, so -1 cannot be mistaken for one.
  return -1;
}

TEST(LiPhotometry, WholeFilesUnfoldTheirSymmetryOverTheFullRanges) {
  // Expected values are fractions of the file's peak. In the quadrant file, 135 mirrors 45, giving
  // 20 / 40 = 0.5, and the three planes unfold to nine. With planes at 90, 150 and 270, the
  // direction 0 mirrors 180, which lies a quarter of the way from 150 to 270: 2 - 0.25 = 1.75, and
  // 1.75 / 4 = 0.4375. Its six angles are 0, 30, 90, 150, 270 and 360.
  const struct {
    const char* name;
    std::string text;
    // Both 0 and 360 are counted, so a round file with a single plane gives 2.
    std::size_t horizontals;
    float h, v, value;  // a value of the unfolded table
  } cases[] = {
      {"round, lower half", kRound, 2, 360, 45, 0.5f},
      {"dark above the angles given", kRound, 2, 0, 180, 0},
      {"quadrant", "TILT=NONE\r\n1 -1 1 2 3 1 1 0 0 0\r\n1 1 0\r\n0 90\r\n0 45 90\r\n10 0 20 0 40 0\r\n", 9, 135, 0, 0.5f},
      {"bilateral, commas, included tilt",
       "IESNA91\nTILT=INCLUDE\n1\n2\n0 90\n1 0.5\n1,1000,1,2,2,1,2,0,0,0\n1,1,0\n0,180\n0,180\n8,0\n2,0\n", 3, 180, 0,
       0.25f},
      {"the 90 to 270 plane", "TILT=NONE\n1 1000 1 2 3 1 2 0 0 0\n1 1 0\n0 90\n90 180 270\n4 0 2 0 1 0\n", 5, 0, 0, 0.5f},
      {"the 90 to 270 plane without 180", "TILT=NONE\n1 1000 1 2 3 1 2 0 0 0\n1 1 0\n0 90\n90 150 270\n4 0 2 0 1 0\n", 6, 0,
       0, 0.4375f},
      {"a tilt file is not opened", "TILT=lamp.tlt\n1 1000 1 1 1 1 2 0 0 0\n1 1 0\n0\n0\n7\n", 2, 0, 0, 1},
  };
  for (const auto& c : cases) {
    LiPhotometricTable t;
    std::string reason;
    // The ASSERT ends the test on a refusal, since front() and back() below need angles to be
    // there.
    ASSERT_TRUE(LiReadPhotometricText(c.text, t, reason)) << c.name << ": " << reason;
    EXPECT_EQ(t.horizontal.size(), c.horizontals) << c.name;
    // Whatever part of the sphere a file covers, the table must span 0 to 360 and 0 to 180, so
    // that a lookup finds an entry on either side of it.
    EXPECT_EQ(t.horizontal.front(), 0) << c.name;
    EXPECT_EQ(t.horizontal.back(), 360) << c.name;
    EXPECT_EQ(t.vertical.front(), 0) << c.name;
    EXPECT_EQ(t.vertical.back(), 180) << c.name;
    EXPECT_FLOAT_EQ(At(t, c.h, c.v), c.value) << c.name;
  }
}

TEST(LiPhotometry, DamagedFilesAreRefusedWithTheirReason) {
  // A sound header for two vertical angles and one horizontal, lacking only its two candela
  // values. Each case that appends to it therefore fails on those values alone.
  const std::string numbers = "1 1000 1 2 1 1 2 0 0 0\n1 1 0\n0 90\n0\n";
  const struct {
    const char* name;
    std::string text, reason;  // the reason's start
  } cases[] = {
      {"empty", "", "the file has no TILT line"},
      {"no TILT line", "IESNA:LM-63-2002\n[TEST] x\n", "the file has no TILT line"},
      {"cut short in the candelas", "TILT=NONE\n" + numbers + "100", "the file ends before its candela values"},
      {"cut short in the header", "TILT=NONE\n1 1000 1 2", "the file ends before its horizontal angles"},
      {"cut short in the tilt block", "TILT=INCLUDE\n1 3 0 45", "the file ends before its tilt angles"},
      {"a word for a number", "TILT=NONE\n1 1000 1 2 1 1 2 0 0 0\n1 1 0\n0 ninety\n0\n100 0\n",
       "\"ninety\" on line 4 is not a number (vertical angles)"},
      {"not a number", "TILT=NONE\n1 1000 nan 2 1 1 2 0 0 0\n", "\"nan\" on line 2 is not a number"},
      {"half a number", "TILT=NONE\n1 1000 1 2 1 1 2 0 0 0\n1 1 0\n0 9O\n", "\"9O\" on line 4 is not a number"},
      {"huge vertical count", "TILT=NONE\n1 1000 1 4000000000 1 1 2 0 0 0\n", "4e+09 is no count of vertical angles"},
      {"huge values", "TILT=NONE\n1 1000 1 1000 1000 1 2 0 0 0\n1 1 0\n", "1e+06 candela values are more"},
      {"huge tilt", "TILT=INCLUDE\n1 99999\n", "99999 is no count of tilt angles"},
      {"a count in parts", "TILT=NONE\n1 1000 1 2.5 1 1 2 0 0 0\n", "2.5 is no count of vertical angles"},
      {"type B", "TILT=NONE\n1 1000 1 2 1 2 2 0 0 0\n1 1 0\n", "photometric type B is not read"},
      {"no multiplier", "TILT=NONE\n1 1000 0 2 1 1 2 0 0 0\n1 1 0\n", "the candela multiplier 0 is not above 0"},
      {"falling angles", "TILT=NONE\n1 1000 1 2 1 1 2 0 0 0\n1 1 0\n90 0\n0\n1 1\n", "the vertical angles do not rise"},
      {"negative candela", "TILT=NONE\n" + numbers + "100 -1\n", "the candela value -1 is below 0"},
      {"dark", "TILT=NONE\n" + numbers + "0 0\n", "the file gives no light"},
      {"odd horizontal range", "TILT=NONE\n1 1000 1 2 2 1 2 0 0 0\n1 1 0\n0 90\n0 45\n1 1 1 1\n",
       "the horizontal angles run from 0 to 45"},
      {"too large", std::string(kLiPhotometryMaxBytes + 1, ' '), "the file holds"},
  };
  // The oversized text is all spaces and has no TILT line either, yet its reason must be the size,
  // so the size has to be checked before the text is parsed.
  for (const auto& c : cases) {
    LiPhotometricTable t;
    std::string reason;
    EXPECT_FALSE(LiReadPhotometricText(c.text, t, reason)) << c.name;
    // rfind with position 0 can match only at the start, so this tests a prefix and leaves the
    // rest of the wording free.
    EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << c.name << ": " << reason;
    // A refused file must leave no values behind that a caller could take for a table.
    EXPECT_TRUE(t.values.empty()) << c.name;
  }
}

// A goniometric light whose set is read from its file lights the floor as
// the file says; a file that is missing or damaged gives no set and says why.
TEST(LiPhotometry, AGoniometricLightShinesAsItsFileSays) {
  // The files go in a folder of their own under the test's temporary directory, so that one call
  // removes them all at the end.
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "photometry_test";
  std::filesystem::create_directories(folder);
  const std::string good = (folder / "round.ies").string(), bad = (folder / "cut.ies").string();
  // The unnamed stream closes at the end of the statement, so the bytes are on disk before the
  // file is read. Binary mode keeps the line ends as written.
  std::ofstream(good, std::ios::binary) << kRound;
  // Dropping the last six characters leaves "200 200 10", three candela values where the header
  // promises five.
  std::ofstream(bad, std::ios::binary) << kRound.substr(0, kRound.size() - 6);
  char message[120];
  LiEmissionSet set = nullptr;
  // The set starts as null and is checked after both failures, which shows that a failed read
  // hands out no handle.
  EXPECT_EQ(LiEmissionSetRead((folder / "none.ies").string().c_str(), &set, message, sizeof message), LI_ERR_FILE);
  EXPECT_EQ(std::string(message).rfind("the photometric file cannot be opened", 0), 0u) << message;
  EXPECT_EQ(LiEmissionSetRead(bad.c_str(), &set, message, sizeof message), LI_ERR_FILE);
  EXPECT_STREQ(message, "the file ends before its candela values");
  EXPECT_EQ(set, nullptr);
  // The set is used from here on, so a failure ends the test. Success must also clear the message,
  // which still holds the reason of the failed read.
  ASSERT_EQ(LiEmissionSetRead(good.c_str(), &set, message, sizeof message), LI_OK) << message;
  EXPECT_STREQ(message, "");

  constexpr int kWidth = 64, kHeight = 48;
  constexpr float kField = 12;
  lr::LiRenderScene scene;
  // The floor lies at height 0 and the light at height 2, so a point x from the centre is seen
  // atan(x / 2) off the nadir.
  scene.Floor(6, 0, scene.Matte(1.0f, 0.0f, 1.0f));
  scene.Light("goniometric", {{"location", lr::Point(0, 0, 2)}, {"intensity", lr::Float(1)}, {"emission", LiMakePointer(set)}});
  scene.TopView(kWidth, kHeight, LI_PINHOLE_ORTHOGRAPHIC, kField);
  lr::Picture p;
  ASSERT_EQ(scene.Render(p), LI_OK);
  auto column = [&](float x) { return static_cast<int>((x / kField + 0.5f) * kWidth); };
  // 2 tan 45 = 2 from below the light lies at half the peak; past 2 tan 60 is dark.
  EXPECT_GT(p.Red(column(0.3f), kHeight / 2), 200);
  // x = 2 falls in column 42, about 44.5 degrees from the nadir and near the file's half value at
  // 45. x = 0.3 is at 8.5 degrees, inside the full beam, and x = 4 at 63.4 degrees, past the last
  // lit angle.
  EXPECT_GT(p.Red(column(2.0f), kHeight / 2), 20);
  EXPECT_LT(p.Red(column(2.0f), kHeight / 2), p.Red(column(0.3f), kHeight / 2));
  EXPECT_EQ(p.Red(column(4.0f), kHeight / 2), 0);
  // An answer of LI_OK shows that the handle was still live after the render.
  EXPECT_EQ(LiEmissionSetDestroy(set), LI_OK);
  std::filesystem::remove_all(folder);
}

}  // namespace photometry_test
