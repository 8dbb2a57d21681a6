// The node markers of the general mesh page in a real drawing window: they
// show at the current node's loaded and edited places and leave the window
// exactly as it was when they are taken away.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/SelectSet.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditMeshArbPage.h"
#include "display/view/ColorPalette.h"
#include "display/view/View.h"
#include "plat/window.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/zolEvent.h"
#include "ui/zolTabPgMgrControl.h"
#include "undo/UndoManager.h"
#include "windows/tests/ShellFixture.h"

namespace {

// A view of 10 pixels per model unit with the model origin at client (0, 300).
class MeshMarkerWindowTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    view.eye = {0, 0, 10};
    view.target = {0, 0, 0};
    view.up = {0, 1, 0};
    view.windowMin = {0, 0, 0};
    view.windowMax = {40, 30, 0};
    view.screenLeft = 0;
    view.screenRight = 400;
    view.screenTop = 0;
    view.screenBottom = 300;
    gCurView = &view;
    // The shell's own window view is kept so that TearDown can put it back, while the other
    // globals are simply reset to null.
    savedWinView = gWinView;
    gWinView = &view;
    globals->CurDrawWindow = id;
    gEntList = &list;
    gSelect = &select;
    gUndo = &undo;
    settings = std::filesystem::temp_directory_path() / "mesh_marker_window.ini";
    // Removed before use, so that settings left by an earlier run cannot influence the dialog.
    std::filesystem::remove(settings);
    UseDialogSettingsFile(settings.string());
    if (!ColorPalette::Exists()) ColorPalette::Create();
  }
  void TearDown() override {
    // The dialog goes first, while the selection, list and view it works with are still set. The
    // selection is emptied before the entities are deleted, so it never refers to deleted ones.
    EntEditDlgCommand(0);
    select.DeselectAll(0);
    gSelect = nullptr;
    gUndo = nullptr;
    list.DeleteAll();
    gEntList = nullptr;
    gCurView = nullptr;
    gWinView = savedWinView;
    UseDialogSettingsFile("");
    std::filesystem::remove(settings);
    ShellTest::TearDown();
  }
  // Copies the whole client surface row by row, so comparing two copies finds a stray pixel
  // anywhere, not just where a marker is expected.
  std::vector<std::uint32_t> Pixels() const {
    const plat::ImageView s = plat::GetSurface(wnd);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) out.push_back(s.Pixel(x, y));
    return out;
  }
  std::uint32_t PixelAt(int x, int y) const { return plat::GetSurface(wnd).Pixel(x, y); }
  // Selects the mesh, opens the dialog and brings up the mesh page by name. The tab event is sent
  // by hand and followed by a refresh, so the page has loaded its nodes before it is returned.
  // Null means that the selection brought no such page.
  zolMeshArbEditPage* OpenOnMesh(MeshClass* mesh) {
    select.Select(mesh, 0, 1, 0);
    EXPECT_EQ(EntEditDlgCommand(1), 1);
    RefreshEntEditDlg(0);
    zolEntEditDlgC* d = GetEntEditDlg();
    if (!d) return nullptr;
    for (zolEntEditCtlPage* p : d->TabbedPages()) {
      if (p->GetId() != zolMeshArbEditPage::kPageId) continue;
      d->Tabs()->ShowPageByName(p->GetName());
      zolEventTabSet changed(TAB_CHANGED);
      d->DispatchEvent(zolEntEditDlgC::kTabControl, &changed);
      RefreshEntEditDlg(0);
      Drain();
      return dynamic_cast<zolMeshArbEditPage*>(p);
    }
    return nullptr;
  }
  // The line counts from 0, so 1 picks the second node, and -1 leaves no node current.
  void PickNode(int line) {
    zolEntEditDlgC* d = GetEntEditDlg();
    auto* list = dynamic_cast<zolBaseListControl*>(d->FindControlById(zolMeshArbEditPage::kNodeList));
    list->SetSelection(line);
    zolEventList change(LIST_SELCHANGE, d->FindControlById(zolMeshArbEditPage::kNodeList));
    d->DispatchEvent(zolMeshArbEditPage::kNodeList, &change);
    Drain();
  }

  ViewClass view;
  ViewClass* savedWinView = nullptr;
  // Declared ahead of select, so it is destroyed after the selection that may refer to it.
  MeshClass outside;
  EntListClass list;
  SelectSet select;
  UndoManager undo;
  std::filesystem::path settings;
};

TEST_F(MeshMarkerWindowTest, MarkersShowAtBothPlacesAndLeaveNoTrace) {
  const Pt3D nodes[4] = {{10, 10, 0}, {20, 10, 0}, {20, 20, 0}, {10, 20, 0}};
  // The mesh is left out of the document: a repaint draws nothing, so the
  // window shows only the markers.
  MeshClass* mesh = &outside;
  mesh->AssignPoints(nodes, 4);
  Drain();
  // Taken before the dialog opens, as the state that the window has to return to.
  const std::vector<std::uint32_t> before = Pixels();
  // Model (x, y) lies at client (10 x, 300 - 10 y).
  const std::uint32_t atNode1 = PixelAt(100, 200), atNode2 = PixelAt(200, 200), atEdited = PixelAt(250, 200);

  zolMeshArbEditPage* page = OpenOnMesh(mesh);
  ASSERT_NE(page, nullptr);
  EXPECT_NE(PixelAt(100, 200), atNode1) << "the first node is marked";
  PickNode(1);
  EXPECT_EQ(PixelAt(100, 200), atNode1) << "the first node's marker left with it";
  EXPECT_NE(PixelAt(200, 200), atNode2);
  zolEntEditDlgC* d = GetEntEditDlg();
  // Moves the second node from x 20 to x 25, which is from client 200 to client 250.
  ASSERT_TRUE(plat::SetWindowText(d->FindControlById(zolMeshArbEditPage::kNodeX)->GetSysObj(), "25"));
  Drain();
  // Leaving the node and coming back makes the page draw both places from its stored values.
  PickNode(2);
  PickNode(1);
  EXPECT_NE(PixelAt(200, 200), atNode2) << "a marker at the loaded place";
  EXPECT_NE(PixelAt(250, 200), atEdited) << "and one at the edited place";

  PickNode(3);
  PickNode(-1);
  EXPECT_EQ(Pixels(), before) << "no node current, no marker left";
  // Marks a node again, so that closing the dialog has a marker to remove.
  PickNode(0);
  EntEditDlgCommand(0);
  Drain();
  EXPECT_EQ(Pixels(), before) << "closing the dialog takes the markers away";
}

}  // namespace
