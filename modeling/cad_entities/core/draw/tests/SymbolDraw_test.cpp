// Symbol instances on an offscreen device: the members drawn where the
// instance's transform puts them and nowhere else, nothing for an instance
// whose definition is gone, a definition that holds an instance of itself
// drawn once, chains of definitions as deep as a file makes them drawn to
// their last level, and instances inside a definition's groups.
#include <gtest/gtest.h>

#include "base/zolList.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/core/draw/SymbolDraw.h"
#include "cad_entities/core/draw/tests/offscreen_device.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "drafting/SymbolClass.h"
#include "plat/test.h"
#include "testing/symbol_chain.h"

namespace {

// One model unit per pixel: model (0, 0) is the pixel (32, 24).
class SymbolDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    InstallEntityDrawing();
    gEntList = &list_;
    ASSERT_TRUE(SymbolClass::NewDefinition(&definition_, {0, 0, 0}, "Bar"));
    definition_->Header.LayerId = kSymbolStoreLayer;
    definition_->Header.Member = 1;
    member_ = new EntData;
    member_->Header.SetKind(EntKind::kLine);
    const Pt3D ends[2] = {{0, 0, 0}, {10, 0, 0}};
    member_->AssignPoints(ends, 2);
    member_->Header.LayerId = kSymbolStoreLayer;
    member_->Header.Member = 1;
    list_.Append(member_);
    LINK_AddLink(member_, definition_, LINK_SYMBOL, 0, 3);
  }
  void TearDown() override {
    list_.Clear(true);
    gEntList = nullptr;
    SetEntityDrawing({});
  }
  SymbolClass* Place(const Pt3D& at, double turn) {
    SymbolClass* i = SymbolClass::NewInstance(definition_, 1, &at, 0, {1, 1, 1}, {0, 0, turn});
    list_.Append(i);
    i->Regenerate();
    return i;
  }
  bool Inked(double x, double y) const {
    return device_.Inked(static_cast<int>(x + 32), static_cast<int>(24 - y));
  }

  OffscreenDevice device_{64, 48, {-32, -24, 0}, {32, 24, 0}};
  EntListClass list_;
  SymbolClass* definition_ = nullptr;
  EntData* member_ = nullptr;
};

TEST_F(SymbolDrawing, MembersAreDrawnThroughTheInstance) {
  struct Case {
    const char* what;
    Pt3D at;
    double turn;
    Pt3D inked, blank;
  } cases[] = {
      {"moved", {-20, 10, 0}, 0, {-15, 10, 0}, {5, 0, 0}},
      {"turned a quarter", {-20, -15, 0}, 90, {-20, -10, 0}, {-15, -15, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    device_.Clear();
    SymbolClass* instance = Place(c.at, c.turn);
    instance->DrawGeometry(1);
    device_.Flush();
    EXPECT_TRUE(Inked(c.inked.x, c.inked.y));
    EXPECT_FALSE(Inked(c.blank.x, c.blank.y)) << "not where the members lie themselves";
    EXPECT_EQ(ViewClass::DrawPreTransform, nullptr) << "the transform is put back";
    instance->Header.SetDeleted(2);
  }
  device_.Clear();
  definition_->DrawGeometry(1);
  device_.Flush();
  EXPECT_FALSE(Inked(5, 0)) << "a definition shows its base point only";
}

TEST_F(SymbolDrawing, NothingShowsOnceTheDefinitionIsDeleted) {
  SymbolClass* instance = Place({0, 10, 0}, 0);
  member_->Header.SetDeleted(2);
  definition_->Header.SetDeleted(2);
  instance->DrawGeometry(1);
  device_.Flush();
  EXPECT_FALSE(Inked(5, 10));
}

TEST_F(SymbolDrawing, ADefinitionHoldingItselfIsDrawnOnce) {
  SymbolClass* inner = Place({0, 0, 0}, 0);
  inner->Header.Member = 1;
  LINK_AddLink(inner, definition_, LINK_SYMBOL, 0, 3);
  SymbolClass* placed = Place({-20, 10, 0}, 0);
  {
    const SymbolMembersKept pass;
    placed->DrawGeometry(1);
  }
  placed->DrawGeometry(1);
  device_.Flush();
  EXPECT_TRUE(Inked(-15, 10)) << "the walk ends instead of running on";
}

// A chain of definitions as deep as a file makes them, each placing the next
// a little higher: drawn in one walk, down to its last level.
TEST_F(SymbolDrawing, AChainAsDeepAsAFileMakesIsDrawnToItsLastLevel) {
  constexpr int kLevels = 100000;
  const zoltest::SymbolChain chain = zoltest::MakeSymbolChain(kLevels, 10, 20.0 / (kLevels - 1), {-20, -10, 0});
  chain.top->DrawGeometry(1);
  device_.Flush();
  EXPECT_EQ(ViewClass::DrawPreTransform, nullptr) << "the transform is put back";
  for (const double y : {-10.0, 0.0, 10.0}) EXPECT_TRUE(Inked(-15, y)) << y;
  EXPECT_FALSE(Inked(-15, 14)) << "and nothing beyond the last";
}

// An instance inside a group of a definition is drawn through the walk that
// draws the definition, where both transforms put it; one of the
// definition itself ends the walk there.
TEST_F(SymbolDrawing, InstancesInGroupsOfADefinitionAreDrawnThroughIt) {
  SymbolClass* holder = nullptr;
  ASSERT_TRUE(SymbolClass::NewDefinition(&holder, {0, 0, 0}, "Holder"));
  holder->Header.LayerId = kSymbolStoreLayer;
  const auto grouped = [&](SymbolClass* placed, const Pt3D& at) {
    SymbolClass* inner = SymbolClass::NewInstance(placed, 1, &at, 0, {1, 1, 1}, {});
    list_.Append(inner);
    inner->Regenerate();
    zolList members;
    members.Add(inner);
    GroupClass* group = GroupClass::CreateFromList(&members);
    list_.Append(group);
    group->Header.Member = 1;
    LINK_AddLink(group, holder, LINK_SYMBOL, 0, 3);
  };
  grouped(definition_, {0, 5, 0});
  grouped(holder, {0, 10, 0});
  const Pt3D at{-20, -10, 0};
  SymbolClass* placed = SymbolClass::NewInstance(holder, 1, &at, 0, {1, 1, 1}, {});
  list_.Append(placed);
  placed->Regenerate();
  placed->DrawGeometry(1);
  device_.Flush();
  EXPECT_TRUE(Inked(-15, -5)) << "the bar placed by the group's instance inside the holder";
  EXPECT_FALSE(Inked(-15, 5)) << "the holder placed inside itself is not drawn again";
  EXPECT_FALSE(Inked(5, 5));
}

// The symbol manager's preview: a border, a grey field and the current
// definition's members fitted into it; the view is put back.
TEST_F(SymbolDrawing, ThePreviewFitsTheCurrentDefinitionIntoItsField) {
  SymbolClass::SetDefinitionIndex(0);
  ViewClass* before = gCurView;
  const int field[4] = {20, 14, 44, 34};
  DrawDefinitionPreview(field, 0);
  device_.Flush();
  EXPECT_EQ(gCurView, before);
  EXPECT_TRUE(device_.Inked(15, 24)) << "the border";
  EXPECT_FALSE(device_.Inked(5, 24)) << "nothing beyond the border";
  EXPECT_EQ(device_.At(21, 15), plat::Rgb(128, 128, 128)) << "the grey field";
  // The bar spans the middle of the field: its row holds pixels that are
  // neither white nor the field's grey.
  int drawn = 0;
  for (int x = field[0]; x <= field[2]; ++x)
    for (int y = field[1]; y <= field[3]; ++y)
      if (device_.At(x, y) != plat::Rgb(128, 128, 128) && device_.Inked(x, y)) ++drawn;
  EXPECT_GE(drawn, 12) << "the member drawn across most of the field";
}

}  // namespace
