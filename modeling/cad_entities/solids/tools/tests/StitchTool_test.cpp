// The stitch tool on the faces of a block 10 x 10 x 10 as kernel surfaces:
// all six close into a kept feature, five leave an open result whose edges
// may be shown as red curves, a surface without a body fails; a scripted
// pick stitches a solid; Ctrl opens the options once; a start resets them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/tools/SolidToolUnitDefaults.h"
#include "cad_entities/solids/tools/StitchTool.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "cad_entities/solids/tools/tests/solid_tool_picks.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "dialogs/zolStitchOptsDlgC.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"

namespace {

class StitchToolTest : public SolidToolDocumentTest {
 protected:
  void SetUp() override {
    SolidToolDocumentTest::SetUp();
    ResetStitchOptions();
    kern::BodyPtr block;
    ASSERT_TRUE(kern::Block({0, 0, -10}, {10, 10, 0}, block).ok());
    for (const kern::Ref& face : kern::Faces(*block)) {
      kern::BodyPtr sheet;
      ASSERT_TRUE(kern::PieceBody(face, sheet).ok());
      auto* surface = new ASurfClass;
      ReplaceAcisEntity(surface, sheet.release(), 1);
      gEntList->Append(surface);
      faces.push_back(surface);
    }
  }
  void TearDown() override {
    SetStitchOptionsAnswerer({});
    SolidToolDocumentTest::TearDown();
  }
  void SelectFaces(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) set_.Select(faces[i], 0, 1, 0);
  }
  std::vector<SolidClass*> Stitches() const { return OfSubtype(kStitchSubtype); }
  std::vector<EntData*> RedCurves() const {
    std::vector<EntData*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (EntData* d = e->GetEnt(); d && !d->Header.Deleted && d->GetColor() == RGBColor{255, 0, 0}) out.push_back(d);
    return out;
  }
  // Stitch features ever made, deleted ones too.
  std::size_t Made() const {
    std::size_t n = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* s = dynamic_cast<SolidClass*>(e->GetEnt()); s && s->Header.SubType == kStitchSubtype) ++n;
    return n;
  }

  std::vector<ASurfClass*> faces;
};

TEST_F(StitchToolTest, SixFacesCloseIntoAKeptFeature) {
  gStitchTolerance = 0.25;
  gStitchGap = 0.5;
  gStitchMode = 1;
  gStitchOptionB = 0;
  SelectFaces(6);
  EXPECT_FALSE(StitchSelection()) << "the inputs stay selected";
  const std::vector<SolidClass*> stitches = Stitches();
  ASSERT_EQ(stitches.size(), 1u);
  SolidClass* stitch = stitches[0];
  const SolidData& d = stitch->data;
  EXPECT_EQ(d.S1, 1);
  EXPECT_EQ(d.S2, 1) << "one attempt";
  EXPECT_NE(d.S3, 0) << "closed";
  EXPECT_EQ(d.S4, 0);
  EXPECT_DOUBLE_EQ(d.params[0], 0.25);
  EXPECT_DOUBLE_EQ(d.params[1], 1.0);
  EXPECT_DOUBLE_EQ(d.params[2], 0.5);
  EXPECT_DOUBLE_EQ(d.params[3], 0.0) << "option C set: no weight";
  EXPECT_NEAR(zoltest::Volume(stitch), 1000, 1e-6);
  EXPECT_EQ(stitch->Header.Member, 0) << "shown";
  for (int n = 1; n <= 6; ++n) {
    EntData* input = nullptr;
    ASSERT_TRUE(LINK_GetPLink(stitch->Links, LINK_SOLID_SURFACE, n, &input));
    EXPECT_EQ(input, faces[static_cast<std::size_t>(n - 1)]);
    EXPECT_EQ(input->Header.Member, 1) << "hidden";
  }
  EXPECT_TRUE(boxes.empty());
  gUndo->PerformUndo(0);
  EXPECT_TRUE(Stitches().empty());
  for (ASurfClass* face : faces) EXPECT_EQ(face->Header.Member, 0);
}

// Answered Yes, the open edges become red selected curves in an undo step of
// their own; either way the open result goes, unlinked.
TEST_F(StitchToolTest, AnOpenResultOffersItsEdgesAndIsDiscarded) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    boxes.clear();
    SetMessageBoxDlgAnswerer([this, yes](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return yes ? 1 : 0;
    });
    SelectFaces(5);
    const std::size_t before = Made();
    EXPECT_EQ(StitchSelection(), !yes) << "No empties the selection";
    EXPECT_EQ(Made(), before + 1);
    EXPECT_TRUE(Stitches().empty()) << "the open result is discarded";
    for (ASurfClass* face : faces) {
      EXPECT_EQ(face->Header.Member, 0);
      EntData* linked = nullptr;
      EXPECT_FALSE(LINK_GetCLink(face->Links, LINK_SOLID_SURFACE, 1, &linked)) << "unlinked";
    }
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0], LanguageText(kStitchOpenQuestion));
    const std::vector<EntData*> red = RedCurves();
    if (!yes) {
      EXPECT_EQ(boxes.size(), 1u);
      EXPECT_TRUE(red.empty());
      set_.DeselectAll(0);
      continue;
    }
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], LanguageText(kStitchOpenEdgesText));
    ASSERT_EQ(red.size(), 4u) << "the rim of the missing face";
    for (EntData* curve : red) EXPECT_EQ(curve->Header.Selected, 1);
    gUndo->PerformUndo(0);
    EXPECT_TRUE(RedCurves().empty()) << "one undo takes the curves";
    set_.DeselectAll(0);
  }
}

TEST_F(StitchToolTest, AFailedStitchIsReportedAndDiscarded) {
  auto* empty = new ASurfClass;
  gEntList->Append(empty);
  set_.Select(empty, 0, 1, 0);
  EXPECT_FALSE(StitchSelection());
  EXPECT_EQ(Made(), 1u);
  EXPECT_TRUE(Stitches().empty());
  EntData* linked = nullptr;
  EXPECT_FALSE(LINK_GetCLink(empty->Links, LINK_SOLID_SURFACE, 1, &linked));
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), LanguageText(kStitchFailedText));
}

// A pick on a block's edge stitches the block alone into a closed feature.
TEST_F(StitchToolTest, APickStitchesTheSelection) {
  SolidClass* block = Block({20, 0, -10}, {30, 10, 0});
  ClickAt(25, 10);  // its back edge
  JournalPlayRecords(records_);
  bool deselect = true;
  StitchPass(&deselect);
  JournalStopPlayback();
  EXPECT_FALSE(deselect);
  const std::vector<SolidClass*> stitches = Stitches();
  ASSERT_EQ(stitches.size(), 1u);
  EntData* input = nullptr;
  ASSERT_TRUE(LINK_GetPLink(stitches[0]->Links, LINK_SOLID_SURFACE, 1, &input));
  EXPECT_EQ(input, block);
  EXPECT_NEAR(zoltest::Volume(stitches[0]), 1000, 1e-6);
  EXPECT_EQ(set_.Count(), 1) << "the input stays selected";
}

// Ctrl released alone opens the dialog once, however often it comes while
// open; OK takes its values, limited as the dialog limits them.
TEST_F(StitchToolTest, CtrlOpensTheOptionsOnce) {
  int runs = 0;
  SetStitchOptionsAnswerer([&runs](StitchOptions& options) {
    ++runs;
    EXPECT_EQ(StitchOptionsHook(0), 1);  // Ctrl again while open
    EXPECT_DOUBLE_EQ(options.GetTolerance(), 0.1);
    EXPECT_EQ(options.GetFlagB(), 1);
    EXPECT_EQ(options.GetMode(), 1);
    options.SetTolerance(7);
    options.SetSecondValue(0.3);
    options.SetFlagA(1);
    options.SetFlagB(0);
    options.SetMode(0);
    return true;
  });
  globals->CtrlDownTime = 5;
  EXPECT_EQ(StitchOptionsHook(0), 1);
  EXPECT_EQ(runs, 0) << "Ctrl still held";
  globals->CtrlDownTime = -1;
  EXPECT_EQ(StitchOptionsHook(1), 1);
  EXPECT_EQ(runs, 0) << "Shift held too";
  EXPECT_EQ(StitchOptionsHook(0), 1);
  EXPECT_EQ(runs, 1);
  EXPECT_DOUBLE_EQ(gStitchTolerance, 5);
  EXPECT_DOUBLE_EQ(gStitchGap, 0.3);
  EXPECT_EQ(gStitchMode, 1);
  EXPECT_EQ(gStitchOptionB, 0);
  EXPECT_EQ(gStitchOptionC, 0);
  globals->CtrlDownTime = 0;
}

// Every start sets the options back, whatever the dialog made of them, and
// the tool leaves no Ctrl hook and the gestures as it found them.
TEST_F(StitchToolTest, EachStartResetsTheOptions) {
  gStitchTolerance = 2;
  gStitchGap = 3;
  gStitchMode = 1;
  gStitchOptionB = 0;
  gStitchOptionC = 0;
  ToolInputHooks hooks;
  hooks.typeKey = [](std::uint8_t key) {
    if (key != 'q') return false;
    ToolChanged = 1;
    return true;
  };
  SetToolInputHooks(hooks);
  GestureSwitch = 1;
  Char('q');
  StitchTool();
  EXPECT_DOUBLE_EQ(gStitchTolerance, 0.1);
  EXPECT_DOUBLE_EQ(gStitchGap, 0.1);
  EXPECT_EQ(gStitchMode, 0);
  EXPECT_EQ(gStitchOptionB, 1);
  EXPECT_EQ(gStitchOptionC, 1);
  EXPECT_EQ(globals->GetControlKeyHook(), nullptr);
  EXPECT_EQ(GestureSwitch, 1);
  ToolChanged = 0;
}

}  // namespace
