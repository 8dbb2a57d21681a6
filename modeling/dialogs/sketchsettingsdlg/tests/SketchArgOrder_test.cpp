// The page order of a sketch style's arguments from a preset's "Alignment"
// entries: gaps, arguments without an entry, and entries that name no
// usable slot (below 0, past the last slot, one already taken).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "base/IniFile.h"
#include "base/tests/folder_fixture.h"
#include "dialogs/sketchsettingsdlg/SketchArgOrder.h"
#include "testing/test_env.h"

namespace {

// One preset section and the argument names expected after the reordering, gaps included.
struct AlignmentCase {
  const char* what;
  const char* alignment;  // the section's entries
  std::vector<std::string> order;  // "" for an empty slot
};

// GoogleTest finds this by argument type and prints the case's description instead of its raw
// bytes.
void PrintTo(const AlignmentCase& c, std::ostream* out) { *out << c.what; }

class SketchArgOrderTest : public FolderFixture, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(SketchArgOrderTest, SlotsFollowTheAlignmentEntries) {
  const AlignmentCase& c = GetParam();
  const std::string path = User() + "order.tws";
  ASSERT_TRUE(zoltest::WriteFile(path, std::string("[Alignment]\r\n") + c.alignment));
  IniFile preset(path, false);
  // This is the style's own order, in which the unplaced arguments have to follow.
  std::vector<SketchStyleArg> args{{"colour", 7}, {"thickness", 3}, {"jitter", 3}, {"outline", 6}};
  OrderByAlignment(preset, args);
  std::vector<std::string> names;
  for (const SketchStyleArg& arg : args) names.push_back(arg.name);
  EXPECT_EQ(names, c.order) << c.what;
  // The names alone prove the order; this proves that the type moved along with its name.
  for (const SketchStyleArg& arg : args) {
    if (arg.name == "thickness") {
      EXPECT_EQ(arg.type, 3) << "an argument keeps its type";
    }
  }
}

// The slot is x + y - 2. In "reversed", colour gets 2 + 3 - 2 = 3 and outline 1 + 1 - 2 = 0. In
// the gap case thickness takes 0 and outline 2, which leaves 1 empty. 0,0 gives -2 and 200,58
// gives 256, one past the last slot, while 1,256 gives exactly 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, SketchArgOrderTest,
    ::testing::Values(
        AlignmentCase{"no entries: the style's order", "", {"colour", "thickness", "jitter", "outline"}},
        AlignmentCase{"reversed", "colour=2,3\r\nthickness=1,3\r\njitter=2,1\r\noutline=1,1\r\n",
                      {"outline", "jitter", "thickness", "colour"}},
        AlignmentCase{"a gap stays an empty slot; unplaced ones follow in order",
                      "thickness=1,1\r\noutline=2,2\r\n", {"thickness", "", "outline", "colour", "jitter"}},
        AlignmentCase{"a taken slot leaves the later argument unplaced, never dropped",
                      "colour=1,1\r\nthickness=1,1\r\njitter=1,2\r\n", {"colour", "jitter", "thickness", "outline"}},
        AlignmentCase{"slots below 0 and past 255 are unplaced", "colour=0,0\r\nthickness=200,58\r\njitter=1,1\r\n",
                      {"jitter", "colour", "thickness", "outline"}},
        AlignmentCase{"the last slot is usable", "outline=1,256\r\n",
                      [] {
                        // Slots 0 to 254 stay empty, outline holds 255, and the three arguments
                        // without an entry follow, 259 elements in all.
                        std::vector<std::string> v(256, "");
                        v[255] = "outline";
                        v.insert(v.end(), {"colour", "thickness", "jitter"});
                        return v;
                      }()},
        AlignmentCase{"an entry that is no point is unplaced", "colour=wide\r\nthickness=1,1\r\n",
                      {"thickness", "colour", "jitter", "outline"}}),
    [](const ::testing::TestParamInfo<AlignmentCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
