// Model To Sheet on a small model: the numbered layer group, the layout's
// title block filled in and put on its layer, the views handed the sheet
// unit, and a sheet whose view cannot be built taken back whole.
#include "cad_entities/core/commands/ModelToSheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "base/CLocaleNumbers.h"
#include "base/FoundationPrefs.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/commands/tests/selection_command_fixture.h"
#include "cad_entities/core/commands/tests/sheet_texts.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"

namespace {

using zoltest::SelectionCommandTest;

// The hooks stand in for the wizard, the layout file and the view builder. The wizard fills in the
// setup, openLayout adds texts and views_ auxiliary views to the document, and buildView notes
// what it was handed and returns buildOk_. Tests set views_ and buildOk_ before calling
// ModelToSheet and then read texts_ and built_.
class ModelToSheetTest : public SelectionCommandTest {
 protected:
  void SetUp() override {
    SelectionCommandTest::SetUp();
    SheetHooks hooks;
    hooks.wizard = [](SheetSetup& s) {
      std::snprintf(s.CompanyName, sizeof s.CompanyName, "Acme Works");
      std::snprintf(s.DrawingTitle, sizeof s.DrawingTitle, "Bracket");
      std::snprintf(s.Layout, sizeof s.Layout, "A4");
      return true;
    };
    hooks.openLayout = [this](const char*) {
      // The second label differs from the first only by a trailing blank. It must stay as it is,
      // which shows that labels are matched whole and not by their beginning.
      for (const char* t : {"Company Name", "Company Name ", "Drawing Title"}) texts_[Entity(EntKind::kText)] = t;
      for (int i = 0; i < views_; ++i) Entity(EntKind::kAuxView);
      return true;
    };
    zoltest::KeepSheetTexts(hooks, texts_);
    hooks.buildView = [this](EntData* view, const SheetSetup& s, double lengthFactor) {
      built_.push_back({view, s.DrawingLayer, lengthFactor});
      // The direction is noted during the build, since the window may look elsewhere by the time
      // the command returns.
      if (gWinView) buildDirections_.push_back(gWinView->ViewDirection().Normalized());
      return buildOk_;
    };
    SetSheetHooks(hooks);
    // ModelToSheet does nothing without a selection, so every test starts with this line selected.
    model_ = Line({0, 0, 0}, {1, 0, 0});
    Select({model_});
  }
  void TearDown() override {
    // The hooks hold this fixture's address and must be gone before the fixture is.
    SetSheetHooks({});
    PublishFoundationPrefs({});
    SelectionCommandTest::TearDown();
  }
  // Gives the name of the layer group of sheet n: the language text, a blank and the number.
  static std::string Sheet(long n) { return CFormatText("%s %ld", LanguageText(3740).c_str(), n); }
  static LayerId Layer(const std::string& name) { return gLayers->FindLayerByName(name.c_str(), true, kNoLayer); }

  struct Built {
    EntData* view;
    std::int16_t layer;
    double lengthFactor;
  };
  EntData* model_ = nullptr;
  std::map<EntData*, std::string> texts_;
  std::vector<Built> built_;
  std::vector<Pt3D> buildDirections_;  // the window's, while each view is built
  int views_ = 0;
  bool buildOk_ = true;
};

TEST_F(ModelToSheetTest, TheSheetTakesTheNextGroupNumberAndFillsTheTitleBlock) {
  // Groups 1 and 2 are taken, so the new sheet must become number 3, and its three layers carry
  // the same number.
  gLayers->CreateLayer(Sheet(1).c_str(), kRootLayer, false, 1);
  gLayers->CreateLayer(Sheet(2).c_str(), kRootLayer, false, 1);
  views_ = 1;
  const int before = LiveCount();
  ModelToSheet();

  const LayerId group = Layer(Sheet(3));
  ASSERT_NE(group, kNoLayer);
  for (const char* name : {"Title Block 3", "Drawing 3", "Dimensions 3"}) {
    const LayerId id = Layer(name);
    ASSERT_NE(id, kNoLayer) << name;
    // The three layers hang under the group, not beside it.
    EXPECT_EQ(gLayers->GetParentLayer(id), group) << name;
  }
  EXPECT_EQ(gLayers->CurrentLayerId(), Layer("Drawing 3"));
  // The sheet's layers are shown, the model's are not.
  for (const char* name : {"Title Block 3", "Drawing 3", "Dimensions 3"})
    EXPECT_TRUE(gLayers->IsLayerShown(Layer(name))) << name;
  EXPECT_TRUE(gLayers->IsLayerShown(group));
  EXPECT_FALSE(gLayers->IsLayerShown(static_cast<LayerId>(model_->GetLayer()))) << "the model is not on the sheet";
  std::vector<std::string> shown;
  for (const auto& [e, text] : texts_) shown.push_back(text);
  // texts_ is ordered by entity address, which changes from run to run, so the texts are sorted
  // before they are compared.
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"Acme Works", "Bracket", "Company Name "}));
  for (const auto& [e, text] : texts_) EXPECT_EQ(e->GetLayer(), Layer("Title Block 3"));
  ASSERT_EQ(built_.size(), 1u);
  EXPECT_EQ(built_[0].layer, static_cast<std::int16_t>(Layer("Drawing 3")));
  EXPECT_EQ(built_[0].view->GetLayer(), Layer("Drawing 3"));
  EXPECT_EQ(gSelect->Count(), 0) << "the selection is cleared";
  // Presets are numbered on their own: this is the first one although the sheet is number 3.
  EXPECT_NE(gLayers->FindPreset(CFormatText("%s 1", LanguageText(6059).c_str())), -1);
  EXPECT_TRUE(asked.empty());

  // One undo takes back the layers and everything the layout brought.
  DoUndoCommand(1);
  EXPECT_EQ(LiveCount(), before);
  EXPECT_EQ(Layer(Sheet(3)), kNoLayer);
  EXPECT_EQ(Layer("Dimensions 3"), kNoLayer);
}

// The sheet is laid out, and shown at the end, in the drawing-sheet view:
// the window looks down at the sheet plane, where the layout's views face it.
TEST_F(ModelToSheetTest, TheSheetIsLaidOutInTheDrawingSheetView) {
  ViewClass window;
  ViewClass* const savedWindow = gWinView;
  gWinView = &window;
  CreateStandardViews(0);
  // The window starts with a view direction that has no z part. Otherwise the later checks would
  // hold even if the command never turned the view.
  ASSERT_NE(SwitchView(1, 1, ""), 0) << "the window starts in the Right view";
  const Pt3D right = window.ViewDirection().Normalized();
  ASSERT_LT(std::fabs(right.z), 1e-9);
  views_ = 1;
  ModelToSheet();
  ASSERT_EQ(buildDirections_.size(), 1u);
  // Either sign of z is accepted; what counts is that the direction stands square to the sheet
  // plane.
  EXPECT_NEAR(std::fabs(buildDirections_[0].z), 1, 1e-9) << "views are built looking down at the sheet";
  EXPECT_NEAR(std::fabs(window.ViewDirection().Normalized().z), 1, 1e-9) << "and the sheet is shown so";
  gWinView = savedWindow;
}

TEST_F(ModelToSheetTest, AViewThatCannotBeBuiltTakesTheWholeSheetBack) {
  // Two views with a builder that always fails: the first failure has to stop the loop, so built_
  // holds one entry and not two.
  views_ = 2;
  buildOk_ = false;
  const std::string presetBefore = gLayers->CurrentPresetName();
  const std::size_t presets = gLayers->Presets().size();
  const int before = LiveCount();
  ModelToSheet();
  EXPECT_EQ(built_.size(), 1u) << "the views after the failing one are left";
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, LanguageText(3747));
  // The layout's texts and views are gone again, and the model line is still counted.
  EXPECT_EQ(LiveCount(), before);
  for (const std::string& name : {Sheet(1), std::string("Title Block 1"), std::string("Drawing 1"),
                                  std::string("Dimensions 1")})
    EXPECT_EQ(Layer(name), kNoLayer) << name;
  EXPECT_EQ(gLayers->Presets().size(), presets) << "no preset is left behind";
  EXPECT_EQ(gLayers->CurrentPresetName(), presetBefore);
  EXPECT_FALSE(model_->Header.Deleted);
}

TEST_F(ModelToSheetTest, SheetUnitsAndRefusals) {
  // Each unit has its sheet length in inches. Millimetre and centimetre both give one centimetre,
  // 10 / 25.4 = 1 / 2.54 = 0.3937; metre gives a tenth of a metre, 3.937; decimetre has no length
  // of its own here and gives 1.
  struct Case {
    LengthUnit unit;
    double inches;
  } const cases[] = {{kUnitInch, 1}, {kUnitFoot, 12}, {kUnitMillimetre, 10 / 25.4}, {kUnitCentimetre, 1 / 2.54},
                     {kUnitMetre, 0.1 / 0.0254}, {kUnitYard, 36}, {kUnitDecimetre, 1}};
  zolUnitPrefsGroup units;
  for (const Case& c : cases) {
    units.UnitType = c.unit;
    FoundationPrefs prefs;
    prefs.unit = &units;
    PublishFoundationPrefs(prefs);
    EXPECT_NEAR(SheetUnitLength(), c.inches, 1e-12) << c.unit;
  }
  // The published preferences point at the local units, so they are replaced before that object
  // goes away.
  PublishFoundationPrefs({});

  // Nothing selected, or the wizard cancelled: nothing is made.
  gSelect->DeselectAll(0);
  // The count is taken once and compared after both refusals, so a layer made by either of them
  // would show.
  const std::size_t layers = static_cast<std::size_t>(gLayers->CountLayers(kUserLayers, true, kNoLayer));
  ModelToSheet();
  Select({model_});
  SheetHooks cancelled;
  cancelled.wizard = [](SheetSetup&) { return false; };
  SetSheetHooks(cancelled);
  ModelToSheet();
  EXPECT_EQ(static_cast<std::size_t>(gLayers->CountLayers(kUserLayers, true, kNoLayer)), layers);
  EXPECT_TRUE(built_.empty());
}

}  // namespace
