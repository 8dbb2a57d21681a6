// The Title Block command on a small document: the layout's title block
// (without its drawing views) filled in and put on a sheet's title-block
// layer, the current sheet's or a new one's, as one undo step; a layout that
// cannot be read leaves nothing behind.
#include "cad_entities/core/commands/TitleBlock.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/CLocaleNumbers.h"
#include "base/LanguageText.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/commands/ModelToSheet.h"
#include "cad_entities/core/commands/tests/selection_command_fixture.h"
#include "cad_entities/core/commands/tests/sheet_texts.h"
#include "dialogs/zolTitleBlockDlgC.h"
#include "drafting/SheetLayers.h"
#include "undo/UndoManager.h"

namespace {

using zoltest::SelectionCommandTest;

class TitleBlockTest : public SelectionCommandTest {
 protected:
  void SetUp() override {
    SelectionCommandTest::SetUp();
    SheetHooks hooks;
    hooks.openLayout = [this](const char* layout) {
      opened_ = layout;
      if (!readable_) return false;
      for (const char* t : {"Company Name", "Drawing Title", "Scale 1:1"}) texts_[Entity(EntKind::kText)] = t;
      EntData* view = Entity(EntKind::kAuxView);
      view->Header.EntityId = NextEntityId();
      Entity(EntKind::kLine)->Header.Owner = view->Header.EntityId;  // the view's contents
      return true;
    };
    zoltest::KeepSheetTexts(hooks, texts_);
    SetSheetHooks(hooks);
    SetTitleBlockChooser([this](TitleBlockChoice& choice) {
      choice.layout = "A Size, One View.pn";
      choice.newSheet = newSheet_;
      return chosen_;
    });
  }
  void TearDown() override {
    SetTitleBlockChooser(nullptr);
    SetSheetHooks({});
    SelectionCommandTest::TearDown();
  }
  static std::string Sheet(long n) { return CFormatText("%s %ld", LanguageText(3740).c_str(), n); }
  static LayerId Layer(const std::string& name) { return gLayers->FindLayerByName(name.c_str(), true, kNoLayer); }
  std::map<EntData*, std::string> TextsOn(LayerId layer) const {
    std::map<EntData*, std::string> on;
    for (const auto& [e, text] : texts_)
      if (gEntList->Find(e) && !e->Header.Deleted && e->GetLayer() == layer) on[e] = text;
    return on;
  }
  int Kind(int kind) const {
    int n = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) n += e->GetEnt()->Header.Kind == kind && !e->GetEnt()->Header.Deleted;
    return n;
  }

  std::map<EntData*, std::string> texts_;
  std::string opened_;
  bool readable_ = true, chosen_ = true;
  std::int16_t newSheet_ = 0;
};

TEST_F(TitleBlockTest, TheTitleBlockGoesOntoTheCurrentSheetOrANewOneAsOneUndoStep) {
  const int before = LiveCount();
  // No sheet yet: the title block makes the first.
  TitleBlockCommand();
  EXPECT_EQ(opened_, "A Size, One View.pn");
  const LayerId sheet = Layer(Sheet(1)), block = Layer("Title Block 1");
  ASSERT_NE(sheet, kNoLayer);
  ASSERT_NE(block, kNoLayer);
  EXPECT_EQ(gLayers->GetParentLayer(block), sheet);
  EXPECT_EQ(gLayers->CurrentLayerId(), Layer("Drawing 1"));
  EXPECT_EQ(Kind(EntKind::kAuxView), 0) << "a title block has no drawing views";
  EXPECT_EQ(LiveCount(), before + 3) << "the three texts, not the view's contents";
  std::vector<std::string> filled;
  for (const auto& [e, text] : TextsOn(block)) filled.push_back(text);
  std::sort(filled.begin(), filled.end());
  SheetSetup setup;
  InitSheetSetup(&setup);
  std::vector<std::string> expected{setup.CompanyName, "No Name", "Scale 1:1"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(filled, expected) << "filled as Model To Sheet fills them";

  // The current layer is on sheet 1: a second title block joins it.
  TitleBlockCommand();
  EXPECT_EQ(Layer(Sheet(2)), kNoLayer);
  EXPECT_EQ(TextsOn(block).size(), 6u);
  // Asked for a new sheet: sheet 2.
  newSheet_ = 1;
  TitleBlockCommand();
  ASSERT_NE(Layer("Title Block 2"), kNoLayer);
  EXPECT_EQ(TextsOn(Layer("Title Block 2")).size(), 3u);

  // Each is one undo step: the last takes sheet 2 with it.
  DoUndoCommand(1);
  EXPECT_EQ(Layer(Sheet(2)), kNoLayer);
  EXPECT_EQ(LiveCount(), before + 6);
  DoUndoCommand(1);
  DoUndoCommand(1);
  EXPECT_EQ(LiveCount(), before);
  EXPECT_EQ(Layer(Sheet(1)), kNoLayer);
}

TEST_F(TitleBlockTest, AnUnreadableLayoutOrACancelLeavesTheDocumentAsItWas) {
  const int before = LiveCount();
  const int layers = gLayers->CountLayers(kUserLayers, true, kNoLayer);
  chosen_ = false;
  TitleBlockCommand();
  EXPECT_TRUE(opened_.empty()) << "cancelled: nothing is read";
  chosen_ = true;
  readable_ = false;
  TitleBlockCommand();
  EXPECT_EQ(opened_, "A Size, One View.pn");
  EXPECT_EQ(LiveCount(), before);
  EXPECT_EQ(gLayers->CountLayers(kUserLayers, true, kNoLayer), layers) << "the sheet made for it goes again";
  EXPECT_EQ(BringTitleBlock("", false), 0);
}

// A new sheet from a model window is made as Model To Sheet makes one: a
// layer preset of its own shows the sheet's layers alone, so that neither
// the model nor the world axes (which are not drawn on a sheet) stand over
// it; the model's preset keeps the model shown. A layout that cannot be
// read takes the preset back too.
TEST_F(TitleBlockTest, ANewSheetShowsTheSheetAloneInAPresetOfItsOwn) {
  EntData* modelLine = Entity(EntKind::kLine);
  modelLine->SetLayer(gLayers->CurrentLayerId(), modelLine);
  const LayerId modelLayer = gLayers->CurrentLayerId();
  const std::string modelPreset = gLayers->CurrentPresetName();
  const std::size_t presets = gLayers->Presets().size();
  EXPECT_FALSE(CurrentLayerIsOnSheet());

  readable_ = false;
  TitleBlockCommand();
  EXPECT_EQ(gLayers->Presets().size(), presets) << "nothing brought in: no preset";
  EXPECT_EQ(gLayers->CurrentPresetName(), modelPreset);

  readable_ = true;
  TitleBlockCommand();
  EXPECT_TRUE(CurrentLayerIsOnSheet());
  EXPECT_EQ(gLayers->Presets().size(), presets + 1);
  EXPECT_NE(gLayers->CurrentPresetName(), modelPreset);
  EXPECT_FALSE(gLayers->IsLayerShown(modelLayer)) << "the model is not drawn on the sheet";
  EXPECT_TRUE(gLayers->IsLayerShown(Layer("Title Block 1")));
  EXPECT_TRUE(IsSheetLayer(*gLayers, Layer(Sheet(1))));
  EXPECT_FALSE(IsSheetLayer(*gLayers, modelLayer));

  gLayers->SwitchLayerPreset(modelPreset, false);
  EXPECT_TRUE(gLayers->IsLayerShown(modelLayer)) << "the model's preset shows the model";
}

}  // namespace

