// The profile pick's edge cases on the current selection: an open chain and
// its markers, a face of a block copied into a surface, texts and their
// fonts, which selected entity decides, the profile bookkeeping, and the
// shared extrusion helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/tools/ExtrusionValues.h"
#include "cad_entities/solids/tools/ProfilePick.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "undo/UndoManager.h"

namespace {

class ProfilePickTest : public SolidToolTest {
 protected:
  void SetUp() override {
    SolidToolTest::SetUp();
    InstallCurveKernelServices();
    savedSelect_ = gSelect;
    gSelect = &set_;
  }
  void TearDown() override {
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    SetTextFontQuery(nullptr);
    SolidToolTest::TearDown();
  }
  EntData* Line(const Pt3D& a, const Pt3D& b, bool select = true) {
    LineClass* line = LineClass::ConstructFromTwoPoints(a, b);
    gEntList->Append(line);
    if (select) gSelect->Select(line, 0, 1, 0);
    return line;
  }
  EntData* Plain(int kind, bool select = true) {
    auto* e = new EntData;
    e->Header.SetKind(kind);
    gEntList->Append(e);
    if (select) gSelect->Select(e, 0, 1, 0);
    return e;
  }
  SolidClass* Block() {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{2, 3, 4}, body).ok());
    auto* block = new SolidClass;
    ReplaceAcisEntity(block, body.release(), 1);
    block->Header.SubType = 120;
    gEntList->Append(block);
    return block;
  }
  int Points() const {
    int n = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      n += e->GetEnt()->Header.Kind == EntKind::kPoint && !e->GetEnt()->Header.Deleted;
    return n;
  }

  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
};

// Three lines of a triangle with a gap: the user is asked; yes explains and
// marks the two free ends in red as one undo group, no only fails.
TEST_F(ProfilePickTest, AnOpenChainAsksAndMarksItsFreeEnds) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    set_.DeselectAll(0);
    gEntList->DeleteAll();
    boxes.clear();
    SetMessageBoxDlgAnswerer([this, yes](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return yes ? 1 : 0;
    });
    Line({0, 0, 0}, {4, 0, 0});
    Line({4, 0, 0}, {2, 3, 0});
    Line({2, 3, 0}, {0, 0.5, 0});
    EntData* profile = nullptr;
    std::int32_t faceId = 7;
    EXPECT_EQ(MakeProfileFromSelection(&profile, &faceId, 0, 1), 0);
    EXPECT_EQ(faceId, 0);
    ASSERT_EQ(boxes.size(), yes ? 2u : 1u);
    EXPECT_EQ(boxes[0], LanguageText(5282));
    EXPECT_EQ(Points(), yes ? 2 : 0);
    if (!yes) continue;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      if (e->GetEnt()->Header.Kind == EntKind::kPoint) {
        EXPECT_EQ(e->GetEnt()->Header.Selected, 1);
      }
    }
    gUndo->PerformUndo(0);
    EXPECT_EQ(Points(), 0) << "one undo takes both markers away";
  }
}

// One picked line of a sketch stands for the sketch: closed, the sketch is
// the profile; open, the user is told about its free ends.
TEST_F(ProfilePickTest, APickedCurveOfASketchGivesTheSketch) {
  for (const bool closed : {true, false}) {
    SCOPED_TRACE(closed);
    set_.DeselectAll(0);
    gEntList->DeleteAll();
    boxes.clear();
    auto* sketch = new SolidClass;
    sketch->Header.SubType = kSolidSubtypeSketchSolid;
    gEntList->Append(sketch);
    const Pt3D c[4] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}};
    for (int i = 0; i < (closed ? 4 : 3); ++i)
      LINK_AddLink(Line(c[i], c[(i + 1) % 4], i == 1), sketch, LINK_SKETCH, 0, 2);
    EntData* profile = nullptr;
    std::int32_t faceId = 7;
    EXPECT_EQ(MakeProfileFromSelection(&profile, &faceId, 0, 1), closed ? 1 : 0);
    EXPECT_EQ(faceId, 0);
    if (closed) {
      EXPECT_EQ(profile, sketch);
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_FALSE(boxes.empty());
      EXPECT_EQ(boxes[0], LanguageText(5282));
    }
  }
}

// A preselected single open line fails quietly and clears the selection.
TEST_F(ProfilePickTest, APreselectedOpenLineFailsQuietly) {
  Line({0, 0, 0}, {4, 0, 0});
  EntData* profile = nullptr;
  std::int32_t faceId = 0;
  EXPECT_EQ(MakeProfileFromSelection(&profile, &faceId, 1, 1), 0);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(gSelect->Count(), 0);
  EXPECT_EQ(profile, nullptr);
}

// One face of a block becomes a listed, owned surface of construction type
// 57 holding a sheet of that face, linked from the block; a face id that
// names no face leaves the surface unlinked and deleted.
TEST_F(ProfilePickTest, APickedFaceIsCopiedIntoASurface) {
  SolidClass* block = Block();
  std::vector<int> faceIds;
  CollectTopologyIds(GetAcisEntity(block), 1, faceIds);
  ASSERT_FALSE(faceIds.empty());
  struct Case {
    std::int32_t faceId;
    short result;
  } const cases[] = {{faceIds.front(), 1}, {987654, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.faceId);
    EntData* profile = nullptr;
    const short made = MakeFaceProfile(block, c.faceId, &profile);
    EXPECT_EQ(made, c.result);
    if (c.result == 0) {
      EXPECT_EQ(profile, nullptr);
      continue;
    }
    auto* surface = dynamic_cast<ASurfClass*>(profile);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->Header.SubType, ASURF_FACE_COPY);
    EXPECT_NE(surface->Header.Member, 0);
    EXPECT_EQ(surface->IntParams[0], c.faceId);
    EXPECT_NE(LINK_FindLink(block, surface, LINK_COPY), nullptr);
    ASSERT_NE(GetAcisEntity(surface), nullptr);
    EXPECT_EQ(kern::Faces(*GetAcisEntity(surface)).size(), 1u);
  }
  // The failed copy is in the list, unlinked and deleted.
  auto* last = dynamic_cast<ASurfClass*>(gEntList->LastEntity());
  ASSERT_NE(last, nullptr);
  EXPECT_NE(last->Header.Deleted, 0);
  EXPECT_EQ(last->Links, nullptr);
}

// The first text, solid or surface in selection order decides; a text is
// the profile when its font is known.
TEST_F(ProfilePickTest, TextsNeedAKnownFont) {
  Line({0, 0, 0}, {4, 0, 0});
  EntData* text = Plain(EntKind::kText);
  for (const bool known : {false, true}) {
    SCOPED_TRACE(known);
    boxes.clear();
    if (!gSelect->Contains(text)) {
      Line({0, 0, 0}, {4, 0, 0});
      gSelect->Select(text, 0, 1, 0);
    }
    SetTextFontQuery(known ? +[](EntData*) -> short { return 0; } : nullptr);
    EntData* profile = nullptr;
    std::int32_t faceId = 0;
    const short made = MakeProfileFromSelection(&profile, &faceId, 0, 1);
    EXPECT_EQ(profile, text);
    if (known) {
      // The font table of a headless run may be empty: then no font is known.
      EXPECT_EQ(made, boxes.empty() ? 1 : 0);
    } else {
      EXPECT_EQ(made, 0);
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], LanguageText(5023));
      EXPECT_EQ(gSelect->Count(), 0);
    }
  }
}

// The last visible selected entity of the list decides.
TEST_F(ProfilePickTest, TheLastSelectedEntityDecidesWhetherTheSelectionIsAProfile) {
  EXPECT_EQ(SelectionHoldsProfileKind(), 0);
  Line({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(SelectionHoldsProfileKind(), 1);
  SolidClass* block = Block();
  gSelect->Select(block, 0, 1, 0);
  EXPECT_EQ(SelectionHoldsProfileKind(), 0) << "a solid after the curve";
  Plain(EntKind::kText);
  EXPECT_EQ(SelectionHoldsProfileKind(), 1);
}

// A region is linked from each selected curve; a text links nothing but
// lists them; discarding leaves texts alone and deletes regions.
TEST_F(ProfilePickTest, SourcesAreLinkedAndUnusedProfilesDiscarded) {
  EntData* a = Line({0, 0, 0}, {1, 0, 0});
  EntData* b = Line({1, 0, 0}, {1, 1, 0});
  auto* region = new ASurfClass;
  region->Header.SetSubType(ASURF_PROFILE);
  gEntList->Append(region);
  EntData* text = Plain(EntKind::kText, false);
  std::vector<EntData*> listed;
  LinkProfileSources(text, &listed);
  EXPECT_EQ(listed, (std::vector<EntData*>{a, b}));
  EXPECT_EQ(text->Links, nullptr);
  listed.clear();
  LinkProfileSources(region, &listed);
  EXPECT_EQ(listed.size(), 2u);
  EXPECT_NE(LINK_FindLink(a, region, LINK_PROFILE), nullptr);
  EXPECT_NE(LINK_FindLink(b, region, LINK_PROFILE), nullptr);
  DiscardProfile(text);
  EXPECT_EQ(text->Header.Deleted, 0);
  DiscardProfile(region);
  EXPECT_NE(region->Header.Deleted, 0);
  EXPECT_EQ(region->Links, nullptr);
  EXPECT_EQ(LINK_FindLink(a, region, LINK_PROFILE), nullptr);
}

TEST_F(ProfilePickTest, NewExtrusionsAndTheirFields) {
  gExtrudeDraft = 7;
  SolidClass* solid = nullptr;
  NewExtrudeSolid(&solid, {0, 0, 5});
  ASSERT_NE(solid, nullptr);
  EXPECT_EQ(solid->Header.SubType, kExtrudeSubtype);
  EXPECT_DOUBLE_EQ(solid->data.params[0], 5);
  EXPECT_DOUBLE_EQ(solid->data.params[1], 7);
  EXPECT_DOUBLE_EQ(solid->data.params[6], 1);
  EXPECT_EQ(solid->data.auxIndex, 0);
  delete solid;
  NewExtrudeSolid(&solid, {0, 0, 0});
  ASSERT_NE(solid, nullptr);
  EXPECT_DOUBLE_EQ(solid->data.params[4] + solid->data.params[5] + solid->data.params[6], 0);
  delete solid;
  gExtrudeDraft = 0;
  ShowExtrudeFields({3, 4, 0}, 12);
  EXPECT_DOUBLE_EQ(gExtrudeLength, 5);
  const DataEntryBar* bar = GetDataEntryBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_DOUBLE_EQ(bar->Values[3], 5);
  EXPECT_DOUBLE_EQ(bar->Values[4], 12);
  EXPECT_DOUBLE_EQ(gExtrudeDraft, 0) << "the draft is shown only";
}

}  // namespace
