// The Change Layer dialog over real controls: the user layers listed as a
// tree with the preselected one chosen, New Layer, and OK and Cancel.
#include <gtest/gtest.h>

#include <string>

#include "cad_entities/core/LayerClass.h"
#include "dialogs/zolChangeLayerDlgC.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolDropDownControl.h"

namespace {

// Runs the Change Layer dialog over a private layer table, which stands in for the global gLayers
// during each test. The tests build a small tree, construct the dialog with a layer to preselect
// and read its rows back through the drop-down. OK and Cancel are sent straight to DoDialog as
// events, so no modal loop runs.
class ChangeLayerDlgTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    saved_ = gLayers;
    gLayers = &table_;
  }
  void TearDown() override {
    // table_ dies with the fixture, so the global must stop pointing at it here.
    gLayers = saved_;
    ToolkitTest::TearDown();
  }
  std::string Item(zolChangeLayerDlgC& dialog, int index) {
    // Zeroed first, so a row that cannot be read comes back as an empty string.
    char text[300] = {};
    static_cast<zolDropDownControl*>(dialog.FindControlById(zolChangeLayerDlgC::kListId))
        ->GetItemText(index, text, sizeof text);
    return text;
  }
  LayerClass table_{false, false};
  LayerClass* saved_ = nullptr;
};

TEST_F(ChangeLayerDlgTest, ListsTheTreeAndAnswersTheChosenLayerOnOk) {
  const LayerId a = table_.CreateLayer("A", kRootLayer, false);
  const LayerId b = table_.CreateLayer("B", a, false);
  const LayerId c = table_.CreateLayer("C", kRootLayer, false);
  // Longer than the 300-byte buffer in Item, so the row can be read back only if the dialog has
  // shortened it.
  const std::string longName(400, 'x');
  table_.CreateLayer(longName.c_str(), b, false);
  zolChangeLayerDlgC dialog("Change Layer", b);
  ASSERT_TRUE(dialog.GetSysObj());
  ASSERT_EQ(dialog.Layers().size(), 4u);
  EXPECT_EQ(Item(dialog, 0), "A");
  EXPECT_EQ(Item(dialog, 1), "   B");
  EXPECT_LE(Item(dialog, 2).size(), zolChangeLayerDlgC::kItemLimit);
  // Three spaces for each level below the top: A has none, B three and this child of B six, then
  // its name begins.
  EXPECT_EQ(Item(dialog, 2).substr(0, 7), "      x");
  EXPECT_EQ(Item(dialog, 3), "C");
  EXPECT_EQ(dialog.Chosen(), b) << "the preselected layer is chosen";
  // Row 3 is C, since children are listed directly after their parent.
  static_cast<zolDropDownControl*>(dialog.FindControlById(zolChangeLayerDlgC::kListId))->SetSelection(3);
  EXPECT_EQ(dialog.Chosen(), c);

  zolEvent cancel(BTN_CLICKED, kGroupInput, nullptr);
  dialog.DoDialog(zolChangeLayerDlgC::kCancelId, &cancel);
  EXPECT_FALSE(dialog.Accepted());
  zolEvent ok(BTN_CLICKED, kGroupInput, nullptr);
  dialog.DoDialog(zolChangeLayerDlgC::kOkId, &ok);
  EXPECT_TRUE(dialog.Accepted());
}

// A caller's layer that is not listed starts the list on its first row; New
// Layer adds a layer under the listing's root that stays, listed and chosen.
TEST_F(ChangeLayerDlgTest, NewLayerIsListedAndChosen) {
  const LayerId a = table_.CreateLayer("A", kRootLayer, false);
  zolChangeLayerDlgC dialog("Change Layer", kNoLayer);
  ASSERT_TRUE(dialog.GetSysObj());
  EXPECT_EQ(dialog.Chosen(), a);
  ASSERT_TRUE(dialog.NewLayer());
  ASSERT_EQ(dialog.Layers().size(), 2u);
  const LayerId made = dialog.Layers()[1];
  EXPECT_NE(made, a);
  EXPECT_EQ(dialog.Chosen(), made);
  EXPECT_EQ(table_.GetParentLayer(made), kRootLayer);
  char name[256] = "";
  table_.GetLayerName(made, name, static_cast<int>(sizeof name));
  EXPECT_EQ(Item(dialog, 1), name);
  zolEvent cancel(BTN_CLICKED, kGroupInput, nullptr);
  dialog.DoDialog(zolChangeLayerDlgC::kCancelId, &cancel);
  EXPECT_FALSE(dialog.Accepted());
  EXPECT_TRUE(table_.LayerExists(made)) << "kept after Cancel";
}

}  // namespace
