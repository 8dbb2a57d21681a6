/*
 * Exercises the EntApi calls that build symbol definitions, place instances of them and link
 * members and groups, with one list made by the fixture. Definition and Place create an entity and
 * then add it to that list, which is also handed to PlaceSymbol and FindSymbolDef for finding
 * definitions. A definition therefore has to be added before it is placed; otherwise the instance
 * just carries the name. The layer table behind gLayers stays in place until the list has been
 * deleted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "base/zolList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "drafting/EntApiSymbols.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "drafting/SymbolClass.h"

namespace {

class SymbolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table_ = std::make_unique<LayerClass>(false, false);
    gLayers = table_.get();
    ASSERT_EQ(EntApi::NewList(&build_), EntApi::kDone);
  }
  void TearDown() override {
    EntApi::DeleteList(build_);
    gLayers = nullptr;
  }
  SymbolClass* Definition(const char* name) {
    const Pt3D base{1, 2, 0};
    EntData* out = nullptr;
    EXPECT_EQ(EntApi::NewSymbol(&base, name, &out), EntApi::kDone);
    EntApi::AddToList(build_, out);
    return static_cast<SymbolClass*>(out);
  }
  SymbolClass* Place(const char* name, Pt3D scale, double angle) {
    const Pt3D at{5, 5, 0};
    EntData* out = nullptr;
    EXPECT_EQ(EntApi::PlaceSymbol(name, &at, &scale, angle, &out, build_), EntApi::kDone);
    EntApi::AddToList(build_, out);
    return static_cast<SymbolClass*>(out);
  }
  std::unique_ptr<LayerClass> table_;
  zolList* build_ = nullptr;
};

struct ScaleCase {
  Pt3D given;
  Pt3D scale;
  int mirror;
};

class SymbolScaleTest : public SymbolTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(SymbolScaleTest, ZeroComponentsBecomeOneAndNegativesMirror) {
  const ScaleCase& c = GetParam();
  Definition("Bolt");
  SymbolClass* instance = Place("Bolt", c.given, 0);
  EXPECT_DOUBLE_EQ(instance->Data.ScaleVector.x, c.scale.x);
  EXPECT_DOUBLE_EQ(instance->Data.ScaleVector.y, c.scale.y);
  EXPECT_DOUBLE_EQ(instance->Data.ScaleVector.z, c.scale.z);
  EXPECT_EQ(instance->Data.MirrorCode, c.mirror);
}

// In the first case a zero x becomes 1, but a zero z becomes 2 next to a y of -2, whose sign gives
// mirror code 2. The codes do not add up: x and y both negative give 2, x and z both negative give
// 3.
INSTANTIATE_TEST_SUITE_P(Scales, SymbolScaleTest,
                         ::testing::Values(ScaleCase{{0, -2, 0}, {1, 2, 2}, 2}, ScaleCase{{-1, -1, 1}, {1, 1, 1}, 2},
                                           ScaleCase{{2, 3, 4}, {2, 3, 4}, 0},
                                           ScaleCase{{-1, 1, -5}, {1, 1, 5}, 3}));

TEST_F(SymbolTest, InstanceIsLinkedToItsDefinitionAndTurnedByTheAngle) {
  SymbolClass* definition = Definition("Bolt");
  EXPECT_EQ(definition->Header.Member, 1) << "a definition is never drawn by itself";
  EXPECT_EQ(definition->Header.LayerId, GetSymbolConLayer());
  EXPECT_NE(definition->Header.LayerId, -1);
  // The angle goes in as radians and is stored as degrees brought into the positive range: -pi/2
  // is -90, and adding 360 makes 270.
  SymbolClass* instance = Place("Bolt", {1, 1, 1}, -std::numbers::pi / 2);
  EXPECT_NEAR(instance->Data.Rotation.z, 270.0, 1e-9);
  EntData* linked = nullptr;
  ASSERT_TRUE(LINK_GetPLink(instance->Links, LINK_INSTANCE, 1, &linked));
  EXPECT_EQ(linked, definition);
  EXPECT_DOUBLE_EQ(instance->Pts[0].x, 5);
  // The link identifies the definition, so a linked instance holds no name of its own.
  EXPECT_EQ(instance->SymbolName()[0], '\0');
}

TEST_F(SymbolTest, InstanceOfAnUnknownDefinitionCarriesTheName) {
  SymbolClass* instance = Place("Nut", {1, 1, 1}, 0);
  EXPECT_EQ(instance->Links, nullptr);
  EXPECT_STREQ(instance->SymbolName(), "Nut");
}

TEST_F(SymbolTest, DefinitionsAreFoundByNameAndUnnamedOnesGetTheirId) {
  SymbolClass* bolt = Definition("Bolt");
  SymbolClass* unnamed = Definition(nullptr);
  EXPECT_EQ(EntApi::FindSymbolDef("Bolt", build_), bolt);
  EXPECT_EQ(EntApi::FindSymbolDef("Nut", build_), nullptr);
  // A null name matches nothing, although the list holds a definition that was made without one.
  EXPECT_EQ(EntApi::FindSymbolDef(nullptr, build_), nullptr);
  const std::string name = unnamed->SymbolName();
  EXPECT_NE(name.find("_" + std::to_string(unnamed->Header.EntityId)), std::string::npos) << name;
  Pt3D base;
  // Room for two characters and the terminator, so Bolt is cut to Bo and the call still reports
  // success.
  char buffer[3];
  ASSERT_EQ(EntApi::GetSymbolInfo(bolt, &base, buffer, sizeof buffer), EntApi::kDone);
  EXPECT_STREQ(buffer, "Bo");
  EXPECT_DOUBLE_EQ(base.y, 2);
}

TEST_F(SymbolTest, MembersAndGroupsAreLinked) {
  SymbolClass* bolt = Definition("Bolt");
  auto* line = new EntData;
  line->Header.SetKind(EntKind::kLine);
  EntApi::AddToList(build_, line);
  ASSERT_EQ(EntApi::AddToSymbol(bolt, line), EntApi::kDone);
  EXPECT_EQ(line->Header.Member, 1);
  // No instance of Bolt exists here; its one member is enough to keep the definition from being
  // marked deleted.
  EXPECT_EQ(EntApi::MarkUnusedSymbolDefs(build_), EntApi::kDone);
  EXPECT_EQ(bolt->Header.Deleted, 0) << "a definition with members is in use";

  EntData* group = nullptr;
  ASSERT_EQ(EntApi::NewGroup("Frame", &group), EntApi::kDone);
  EntApi::AddToList(build_, group);
  auto* post = new EntData;
  post->Header.SetKind(EntKind::kLine);
  EntApi::AddToList(build_, post);
  // The child comes first and the parent second; linking marks the child as a member, and a null
  // child is refused.
  ASSERT_EQ(EntApi::LinkToParent(post, group), EntApi::kDone);
  EXPECT_EQ(post->Header.Member, 1);
  EXPECT_EQ(post->Header.ParentSubType, 1);
  EXPECT_STREQ(static_cast<GroupClass*>(group)->GroupName, "Frame");
  EXPECT_EQ(EntApi::LinkToParent(nullptr, group), EntApi::kRefused);
}

}  // namespace
