// A decal on a block's top face, played with the mouse in a drawing window
// seen from above: a click on its outline or inside it picks the decal, not
// the block; its page edits it; Delete removes it and undo brings it back.
#include <algorithm>
#include <cmath>
#include <memory>

#include "acis/AcisPicks.h"
#include "acis/KernelImport.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/commands/DeleteSelection.h"
#include "dialogs/EntEditDecalPage.h"
#include "dialogs/EntEditDlg.h"
#include "kernel/Primitives.h"
#include "plat/window.h"
#include "rurarivadev/zolRenderDecal.h"
#include "ui/DialogLayoutFiles.h"
#include "misc/tests/selection_tool_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"
#include "undo/UndoManager.h"

namespace {

// Client (x, y) is the model point (x / 10, (300 - y) / 10). The block's top
// face covers client x 20..100, y 200..280; the decal, 2 units square at
// (6, 6), client x 50..70, y 230..250.
class DecalPickEditTest : public SelectionToolFixture {
 protected:
  void SetUp() override {
    SelectionToolFixture::SetUp();
    UseDialogSettingsFile("");
    kern::BodyPtr body;
    ASSERT_TRUE(kern::Block({2, 2, -1}, {10, 10, 0}, body).ok());
    ASSERT_EQ(ImportKernelEntity(std::move(body)), 1);
    block = gEntList->LastEntity();
    // Dropped as the render library drops it: on the face under the point.
    Pt3D hit[2], normal;
    double u = 0, v = 0;
    int face = -1;
    ASSERT_TRUE(RayTestAcisEntity(block, 1, 0, 0, -1, Pt3D(6, 6, 5), 0.001, hit, &normal, &u, &v, &face));
    decal = new zolRenderDecal;
    decal->SetWidth(2);
    decal->SetHeight(2);
    decal->_FaceId = face;
    decal->_FaceU = u;
    decal->_FaceV = v;
    ASSERT_EQ(decal->PlaceAt(hit[0], normal, 0, 0, 1.0), 1);
    LINK_AddLink(block, decal, LINK_RENDER_DECAL, 0, LinkFlag::kDependency);
    gEntList->Append(decal);
    ASSERT_TRUE(decal->Regenerate());
  }
  void TearDown() override {
    EntEditDlgCommand(0);
    SelectionToolFixture::TearDown();
  }
  void ClickAt(int x, int y) {
    select.DeselectAll(0);
    Click(x, y);
    RunTool();
  }

  EntData* block = nullptr;
  zolRenderDecal* decal = nullptr;
};

TEST_F(DecalPickEditTest, AClickPicksTheDecalItsPageEditsItAndDeleteRemovesIt) {
  const struct {
    const char* where;
    int x, y;
  } clicks[] = {{"its outline", 50, 240}, {"inside it", 62, 236}};
  for (const auto& c : clicks) {
    ClickAt(c.x, c.y);
    EXPECT_EQ(decal->Header.Selected, 1) << c.where;
    EXPECT_EQ(block->Header.Selected, 0) << c.where;
    EXPECT_EQ(select.Count(), 1) << c.where;
  }
  ClickAt(30, 210);
  EXPECT_EQ(decal->Header.Selected, 0) << "the face beside it is the block's";

  // Edit Object on the picked decal: its page turns it.
  ClickAt(62, 236);
  ASSERT_EQ(EntEditDlgCommand(1), 1);
  RefreshEntEditDlg(0);
  zolEntEditDlgC* dialog = GetEntEditDlg();
  ASSERT_NE(dialog, nullptr);
  zolEntEditCtlPage* page = nullptr;
  for (zolEntEditCtlPage* p : dialog->TabbedPages())
    if (p->GetId() == zolDecalEditPage::kPageId) page = p;
  ASSERT_NE(page, nullptr) << "the decal's page is offered";
  zolControl* rotation = page->FindControlById(zolDecalEditPage::kRotation);
  ASSERT_NE(rotation, nullptr);
  ASSERT_TRUE(plat::SetWindowText(rotation->GetSysObj(), "45"));
  Drain();
  zolEvent press(BTN_CLICKED, kGroupPushBtn, nullptr);
  dialog->DispatchEvent(zolEntEditDlgC::kApplyButton, &press);
  EXPECT_DOUBLE_EQ(decal->GetRotation(), 45.0);
  // Turned by 45 degrees, a corner of its outline lies 1.41 along x from
  // its middle.
  Pt3D outline[zolRenderDecal::kOutlinePoints];
  const int corners = decal->BuildOutline(outline, -1) - zolRenderDecal::kAxisPoints;
  ASSERT_GT(corners, 3);
  double reach = 0;
  for (int i = 0; i < corners; ++i) reach = std::max(reach, outline[i].x - 6);
  EXPECT_NEAR(reach, std::sqrt(2.0), 0.01);
  EntEditDlgCommand(0);

  ClickAt(62, 236);
  ASSERT_EQ(decal->Header.Selected, 1);
  EXPECT_GT(DeleteSelection(false), 0);
  EXPECT_NE(decal->Header.Deleted, 0);
  EXPECT_EQ(block->Header.Deleted, 0) << "the block stays";
  ClickAt(62, 236);
  EXPECT_EQ(select.Count(), 0) << "a deleted decal is picked no more";
  gUndo->PerformUndo(0);
  EXPECT_EQ(decal->Header.Deleted, 0) << "undo brings it back";
  ClickAt(62, 236);
  EXPECT_EQ(decal->Header.Selected, 1);
}

}  // namespace
