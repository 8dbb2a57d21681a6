// The point editor's markers over a drawing window painted by OpenGL: the
// current point shows a marker at its loaded place and, once moved, one at
// its new place; choosing another row or leaving the selection takes them
// away, and the picture is as it was, every pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditPolygonPage.h"
#include "display/view/View.h"
#include "drafting/PolyClass.h"
#include "math/gl/GLContext.h"
#include "math/gl/GLModuleState.h"
#include "plat/window.h"
#include "preferences/ColorPrefs.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "ui/zolTabPgMgrControl.h"
#include "undo/UndoManager.h"
#include "windows/DrawingWindowPaint.h"
#include "windows/tests/ShellFixture.h"

namespace {

class EditPointMarkersGLTest : public ShellTest {
 protected:
  void SetUp() override {
    if (!plat::test::EnsureApplication(true)) GTEST_SKIP() << "no X display";
    saved_ = GL_ModuleState();
    savedColors_ = gColorPrefs;
    colors_.Background = {40, 60, 90};
    gColorPrefs = &colors_;
    ShellTest::SetUp();
    GL_StartLibrary(nullptr);
    GL_SetStarting(0);
    GL_Control(4, nullptr, 0);
    glId = Window::OpenNew(0);
    ASSERT_GE(glId, 0);
    glWnd = GetViewWindowHandle(glId);
    Drain();
    ASSERT_TRUE(HasDrawingContext(glId));
    globals->CurDrawWindow = glId;
    savedSelect_ = gSelect;
    gSelect = &select_;
    gUndo = &undo_;
    savedList_ = gEntList;
    gEntList = &list_;
  }
  void TearDown() override {
    if (IsSkipped()) return;
    EntEditDlgCommand(0);
    select_.DeselectAll(0);
    list_.DeleteAll();
    gEntList = savedList_;
    gSelect = savedSelect_;
    gUndo = nullptr;
    ShellTest::TearDown();
    GL_ModuleState() = saved_;
    gColorPrefs = savedColors_;
  }
  void Paint() const {
    plat::InvalidateRect(glWnd, nullptr, false);
    plat::UpdateWindow(glWnd);
  }
  std::vector<std::uint32_t> Pixels() const {
    const plat::ImageView s = plat::GetSurface(glWnd);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) out.push_back(s.Pixel(x, y) & 0xFFFFFF);
    return out;
  }
  std::uint32_t PixelAt(const Pt3D& model) const {
    short x = 0, y = 0;
    gCurView->ModelToScreenPt(model.x, model.y, model.z, &x, &y);
    return plat::GetSurface(glWnd).Pixel(x, y) & 0xFFFFFF;
  }
  Pt3D ModelAt(int x, int y) const {
    Pt3D p;
    ViewClass::ScreenToModel(gWinView, x, y, &p.x, &p.y, &p.z);
    return p;
  }
  static void Pick(zolDialog& d, std::int32_t id, int item) {
    auto* list = dynamic_cast<zolListControl*>(d.FindControlById(id));
    list->SetSelection(item);
    zolEventList change(LIST_SELCHANGE, list);
    d.DispatchEvent(id, &change);
  }

  short glId = -1;
  plat::Wnd glWnd = 0;
  SelectSet select_;
  SelectSet* savedSelect_ = nullptr;
  UndoManager undo_;
  EntListClass list_;
  EntListClass* savedList_ = nullptr;

 private:
  GLContextState saved_;
  zolColorPrefsGroup colors_;
  zolColorPrefsGroup* savedColors_ = nullptr;
};

TEST_F(EditPointMarkersGLTest, AMovedVertexShowsBothMarkersUntilAnotherRowIsChosen) {
  Paint();
  short w = 0, h = 0;
  GetViewWindowSize(glId, &w, &h);
  // A triangle in the window, its vertices well apart.
  const Pt3D corners[4] = {ModelAt(w / 4, h / 4), ModelAt(w * 3 / 4, h / 4), ModelAt(w / 2, h * 3 / 4),
                           ModelAt(w / 4, h / 4)};
  auto* polygon = new PolyClass;
  polygon->Header.SetSubType(PolyClass::kSubtypePoints);
  polygon->AssignPoints(corners, 4);
  list_.Append(polygon);
  select_.Select(polygon, 0, 1, 0);
  Paint();
  const std::vector<std::uint32_t> picture = Pixels();
  const std::uint32_t before = PixelAt(corners[0]);

  ASSERT_EQ(EntEditDlgCommand(1), 1);
  RefreshEntEditDlg(0);
  zolEntEditDlgC& d = *GetEntEditDlg();
  ASSERT_TRUE(d.Tabs()->ShowPage(zolPolygonEditPage::kPageId));
  zolEventTabSet changed(TAB_CHANGED);
  d.DispatchEvent(zolEntEditDlgC::kTabControl, &changed);
  EXPECT_NE(PixelAt(corners[0]), before) << "row 0 is current and marked";

  // Row 0 moved to the middle of the window, then row 1 chosen and row 0 again.
  const Pt3D middle = ModelAt(w / 2, h / 2);
  const std::uint32_t underMiddle = PixelAt(middle);
  const Pt3D middleAt = ModelAt(w / 2, h / 2);
  const double typed[3] = {middleAt.x, middleAt.y, corners[0].z};
  for (int axis = 0; axis < 3; ++axis) {
    char text[64] = {};
    std::snprintf(text, sizeof text, "%.9f", typed[axis]);
    ASSERT_TRUE(plat::SetWindowText(d.FindControlById(zolPolygonEditPage::kX + axis)->GetSysObj(), text));
  }
  Drain();
  Pick(d, zolPolygonEditPage::kList, 1);
  EXPECT_EQ(PixelAt(corners[0]), before) << "row 0's markers are gone with it";
  EXPECT_EQ(PixelAt(middle), underMiddle);
  EXPECT_NE(PixelAt(corners[1]), PixelAt(ModelAt(w * 3 / 4 + 20, h / 4 + 20))) << "row 1 is marked";
  Pick(d, zolPolygonEditPage::kList, 0);
  EXPECT_NE(PixelAt(corners[0]), before) << "the loaded place";
  EXPECT_NE(PixelAt(middle), underMiddle) << "and the moved place";
  Paint();
  EXPECT_NE(PixelAt(middle), underMiddle) << "a repaint of the same view keeps them";

  // The page let go of the selection takes the markers away: the picture
  // as it was, every pixel.
  auto* page = dynamic_cast<zolPolygonEditPage*>(d.Tabs()->Pages().GetCurrentPage());
  ASSERT_NE(page, nullptr);
  page->ResetValues();
  EXPECT_EQ(Pixels(), picture);
}

}  // namespace
