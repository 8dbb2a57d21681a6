// What a group made of a drawing's hatch keeps of it: read back value for
// value, and none from a block cut short or of another kind.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "files/DxfHatchShape.h"

namespace {

DxfHatchShape SampleHatchShape() {
  DxfHatchShape s;
  s.solid = false;
  s.doubled = true;
  s.style = 1;
  s.patternType = 2;
  s.pattern = "ANSI31";
  s.angle = 45;
  s.scale = 2.5;
  s.normal = {0, 0.6, 0.8};
  s.chords = 42.5;
  s.families = {{45, {0, 0.5}, {-2.25, 2.25}, {}}, {0, {1, 0}, {0, 3}, {2, -1}}};
  s.paths = {{1, 4}, {2, 1}};
  s.patternMembers = 9;
  s.fillMembers = 1;
  return s;
}

}  // namespace

TEST(DxfHatchShapeBlock, KeptValuesReadBackAndDamageGivesNone) {
  GroupClass group;
  const DxfHatchShape kept = SampleHatchShape();
  ASSERT_TRUE(KeepDxfHatchShape(&group, kept));
  const std::optional<DxfHatchShape> got = DxfHatchShapeOf(&group);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->doubled, kept.doubled);
  EXPECT_EQ(got->style, kept.style);
  EXPECT_EQ(got->patternType, kept.patternType);
  EXPECT_EQ(got->pattern, kept.pattern);
  EXPECT_EQ(got->angle, kept.angle);
  EXPECT_EQ(got->scale, kept.scale);
  EXPECT_EQ(got->normal.y, kept.normal.y);
  EXPECT_EQ(got->chords, kept.chords);
  ASSERT_EQ(got->families.size(), 2u);
  EXPECT_EQ(got->families[1].dashes, kept.families[1].dashes);
  EXPECT_EQ(got->families[0].offset.x, -2.25);
  ASSERT_EQ(got->paths.size(), 2u);
  EXPECT_EQ(got->paths[1].flags, 2);
  EXPECT_EQ(got->MemberCount(), 4u + 1u + 9u + 1u);

  // Cut anywhere, or of another mark, the block names no shape.
  const std::vector<std::uint8_t> whole(group.MiscData, group.MiscData + group.MiscDataLen);
  for (std::size_t cut : {std::size_t{3}, std::size_t{12}, whole.size() / 2, whole.size() - 1}) {
    SCOPED_TRACE(cut);
    GroupClass damaged;
    damaged.AllocMiscData(static_cast<int>(cut));
    ASSERT_NE(damaged.MiscData, nullptr);
    std::memcpy(damaged.MiscData, whole.data(), cut);
    // The block may be given more room than asked: zeros past the cut.
    if (damaged.MiscDataLen > static_cast<int>(cut)) continue;
    EXPECT_FALSE(DxfHatchShapeOf(&damaged));
  }
  GroupClass other;
  other.AllocMiscData(static_cast<int>(whole.size()));
  std::memcpy(other.MiscData, whole.data(), whole.size());
  other.MiscData[0] = 'X';
  EXPECT_FALSE(DxfHatchShapeOf(&other));
  EXPECT_FALSE(DxfHatchShapeOf(nullptr));
}

// The boundary's measure scales with its members.
TEST(DxfHatchShapeBlock, BoundaryMeasureScalesWithTheMembers) {
  LineClass* a = LineClass::ConstructFromTwoPoints({0, 0, 0}, {3, 4, 0});
  LineClass* b = LineClass::ConstructFromTwoPoints({0, 0, 0}, {6, 8, 0});
  EXPECT_DOUBLE_EQ(DxfHatchBoundaryMeasure({a}), 5);
  EXPECT_DOUBLE_EQ(DxfHatchBoundaryMeasure({a, b}), 15);
  EXPECT_EQ(DxfHatchBoundaryMeasure({}), 0);
  delete a;
  delete b;
}
