// The wireframe geometry settings: the record's fields shown on opening,
// the two groups enabled by their heading boxes, the width lists, and the
// runner writing the record only on OK.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/RenderDlgRun.h"
#include "dialogs/tests/model_dialog_fixture.h"
#include "dialogs/zolWireframeGeometrySettingsDlgC.h"
#include "rurarivadev/RenderUtils.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"

namespace {

using W = zolWireframeGeometrySettingsDlgC;
using uitest::ControlEnabled;
using uitest::OpenShown;

class WireframeDlgTest : public ModelDialogTest {
 protected:
  // Gives -1 both when no such list exists and when nothing is selected, so a test expecting -1
  // cannot tell the two apart.
  static std::int32_t SelectedIndex(zolDialog& d, std::int32_t id) {
    auto* list = dynamic_cast<zolBaseListControl*>(d.FindControlById(id));
    std::int32_t at = -1;
    if (!list || !list->GetSelection(&at, nullptr, 0)) return -1;
    return at;
  }
};

TEST_F(WireframeDlgTest, EachGroupIsEnabledByItsHeadingBox) {
  W dialog(kDlgNoOwner);
  WireframeGeometrySettings record;
  record.use_common_line_colour = 1;
  record.edges_line_weight = 25.0f;  // beyond the list: no item
  dialog.SetRecord(record);
  OpenShown(dialog);
  EXPECT_EQ(SelectedIndex(dialog, W::kWidth), 0) << "width 1 is the first item";
  EXPECT_EQ(SelectedIndex(dialog, W::kEdgeWidth), -1);
  auto* widths = dynamic_cast<zolDropDownControl*>(dialog.FindControlById(W::kWidth));
  std::int32_t count = 0;
  ASSERT_TRUE(widths && widths->GetCount(&count));
  EXPECT_EQ(count, W::kWidths);

  struct Step {
    std::int32_t box;
    bool on;
    std::vector<std::int32_t> enabled, disabled;
  };
  // The steps run in order on one open dialog, each starting from the state the last one left.
  // Turning the curves box off leaves the edge group enabled. Turning it on again enables kColour
  // but not kWidth, so the heading box alone does not decide for every control under it. Each
  // heading box itself stays enabled, or its group could not be turned back on.
  const Step steps[] = {
      {W::kCurvesAsWire, false, {W::kEdgeLines, W::kEdgeWidth},
       {W::kOwnWidth, W::kWidth, W::kOwnColour, W::kColour, W::kCastShadows, W::kReceiveShadows}},
      {W::kCurvesAsWire, true, {W::kOwnWidth, W::kOwnColour, W::kColour, W::kCastShadows}, {W::kWidth}},
      {W::kEdgeLines, false, {W::kEdgeLines, W::kCurvesAsWire},
       {W::kEdgeColourLabel, W::kEdgeColour, W::kKind8, W::kKind4, W::kKind1, W::kEdgeWidthLabel, W::kEdgeWidth}},
      {W::kEdgeLines, true, {W::kEdgeColour, W::kKind1, W::kEdgeWidth}, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.box << (s.on ? " on" : " off"));
    Click(dialog, s.box, s.on);
    for (std::int32_t id : s.enabled) EXPECT_TRUE(ControlEnabled(dialog, id)) << id;
    for (std::int32_t id : s.disabled) EXPECT_FALSE(ControlEnabled(dialog, id)) << id;
  }
}

TEST_F(WireframeDlgTest, OkWritesTheRecordAndMarksTheDrawingCancelLeavesBoth) {
  // The master switch is set beforehand so that the last check in the loop can see whether the
  // runner overwrote it.
  RENU_GetModelRenderFlags(1)->_is_on = 1;
  // Cancel has to come first. Both passes share one record, and the Cancel pass expects its
  // starting values: edges on, no silhouettes, width 1. The answer also serves as the expected
  // value of Modified and silhouette_edges.
  for (const std::int16_t answer : {0, 1}) {
    SCOPED_TRACE(answer);
    context_.Modified = 0;
    // Both passes make the same edits, so the answer returned is the only difference between them.
    SetRenderDlgAnswerer([answer](zolDialog& d) -> std::int16_t {
      Click(d, W::kEdgeLines, false);
      Click(d, W::kKind4, true);
      Choose(d, W::kEdgeWidth, 4);
      return answer;
    });
    // The runner returns 1 after Cancel too, so its result does not tell whether the record was
    // written.
    EXPECT_EQ(RunWireframeGeometrySettings(), 1);
    const WireframeGeometrySettings* r = RENU_GetModelRenderFlags(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(context_.Modified, answer);
    EXPECT_EQ(r->edges_is_on, answer ? 0 : 1);
    EXPECT_EQ(r->silhouette_edges, answer);
    // Items count from 0 and widths from 1, so item 4 gives width 5.
    EXPECT_FLOAT_EQ(r->edges_line_weight, answer ? 5.0f : 1.0f);
    EXPECT_EQ(r->_is_on, 1) << "the master switch is not this dialog's";
  }
  // OK with no change still marks the drawing.
  context_.Modified = 0;
  SetRenderDlgAnswerer([](zolDialog&) -> std::int16_t { return 1; });
  RunWireframeGeometrySettings();
  EXPECT_EQ(context_.Modified, 1);
}

}  // namespace
