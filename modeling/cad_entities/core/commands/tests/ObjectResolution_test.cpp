/*
 * Runs the object resolution command with a scripted answer in place of the dialog. The answerer
 * copies what the command offered into shown, may change some values, and returns 0 to cancel or 1
 * to accept; the tests then look at the entities and the undo list. Because shown is static, it
 * keeps its content between calls until it is assigned again.
 */
#include "cad_entities/core/commands/ObjectResolution.h"

#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "dialogs/zolObjectResDlgC.h"
#include "selection_command_fixture.h"

namespace {

using zoltest::SelectionCommandTest;

class ObjectResolutionTest : public SelectionCommandTest {
 protected:
  void TearDown() override {
    // The answerer is global and would otherwise go on answering in later tests.
    SetObjectResDlgAnswerer(nullptr);
    SelectionCommandTest::TearDown();
  }
  // The dialog as the user left it, and what it showed.
  static inline ObjectResValues shown;
};

TEST_F(ObjectResolutionTest, TextsTakeNoPartAndCancellingOpensNoGroup) {
  EntData* line = Line({0, 0, 0}, {1, 0, 0});
  line->Header.DisplayLevel = 4;
  line->Header.SetBits(0x8000);
  EntData* text = Entity(EntKind::kText);
  // The text's level differs from the line's 4, so it would make the level uncommon if the text
  // were counted.
  text->Header.DisplayLevel = 1;
  Select({line, text});
  SetObjectResDlgAnswerer([](ObjectResValues& d) -> std::int16_t {
    shown = d;
    return 0;
  });
  EXPECT_EQ(ObjectResolutionCommand(), 0);
  EXPECT_EQ(shown.level.value, 4);
  EXPECT_TRUE(shown.level.common) << "the text's level is not offered";
  EXPECT_EQ(shown.curveBit.value, 1);
  EXPECT_FALSE(shown.uCount.offered);
  EXPECT_TRUE(doc.undo.IsUndoEmpty());

  gSelect->DeselectAll(0);
  Select({text});
  // Reset first, so that the values left by the earlier dialog cannot pass for a new one.
  shown = ObjectResValues{};
  EXPECT_EQ(ObjectResolutionCommand(), 0);
  EXPECT_FALSE(shown.level.offered) << "nothing to show: no dialog";
}

TEST_F(ObjectResolutionTest, OnlyChangedValuesAreWrittenAndUndoneAsOne) {
  auto* s1 = Entity<ASurfClass>(EntKind::kKernelSurface);
  auto* s2 = Entity<ASurfClass>(EntKind::kKernelSurface);
  // The u counts 3 and 7 differ and are shown as not common, while both v counts are 2. Only v is
  // set below, so u must come through untouched.
  s1->IsoU = 3;
  s2->IsoU = 7;
  s1->IsoV = s2->IsoV = 2;
  s1->Header.DisplayLevel = 2;
  s2->Header.DisplayLevel = 5;
  auto* solid = Entity<SolidClass>(EntKind::kSolid);
  solid->Header.DisplayLevel = 3;
  EntData* polygon = Line({0, 0, 0}, {1, 0, 0}, EntKind::kPolygon);
  polygon->Header.DisplayLevel = 1;
  Select({s1, s2, polygon});
  SetObjectResDlgAnswerer([](ObjectResValues& d) -> std::int16_t {
    shown = d;
    // Set() marks the value as changed; assigning value alone, as the second answerer does with
    // the level, does not.
    d.vCount.Set(9);
    return 1;
  });
  EXPECT_EQ(ObjectResolutionCommand(), 3);
  EXPECT_FALSE(shown.uCount.common);
  EXPECT_EQ(s1->IsoV, 9);
  EXPECT_EQ(s2->IsoV, 9);
  EXPECT_EQ(s1->IsoU, 3) << "unchanged values stay each entity's own";
  EXPECT_EQ(s2->IsoU, 7);
  EXPECT_EQ(s2->Header.DisplayLevel, 5);
  EXPECT_EQ(polygon->Header.DisplayLevel, shown.level.value) << "a polygon always takes the dialog's level";
  DoUndoCommand(0);
  EXPECT_EQ(s1->IsoV, 2);
  EXPECT_EQ(s2->IsoV, 2);
  EXPECT_EQ(polygon->Header.DisplayLevel, 1);

  gSelect->DeselectAll(0);
  // The solid is handled alone, as its fine faceting brings the level along: 3 becomes 4, and one
  // undo restores both.
  Select({solid});
  SetObjectResDlgAnswerer([](ObjectResValues& d) -> std::int16_t {
    d.level.value = 4;  // shown, not changed by the user
    d.fineFaceting.Set(1);
    return 1;
  });
  EXPECT_EQ(ObjectResolutionCommand(), 1);
  EXPECT_TRUE(solid->HasResolutionFlag());
  EXPECT_EQ(solid->Header.DisplayLevel, 4) << "fine faceting sets the level as well";
  DoUndoCommand(0);
  EXPECT_FALSE(solid->HasResolutionFlag());
  EXPECT_EQ(solid->Header.DisplayLevel, 3);
}

}  // namespace
