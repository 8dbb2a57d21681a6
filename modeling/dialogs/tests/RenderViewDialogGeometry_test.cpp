// Every dialog of the Render and View menus, opened in English with the
// default font: each shown control lies inside the dialog's own area, and
// each caption and label is wide enough for its whole text.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/photorealisticsettingsdlg/zolPhotorealisticSettingsDlgC.h"
#include "dialogs/renderdlg/zolSavePresetDlgC.h"
#include "dialogs/rendermaterialdlg/zolRenderMaterialDlgC.h"
#include "dialogs/sketchsettingsdlg/zolSketchSettingsDlgC.h"
#include "dialogs/zolAddEnvMapToLibDlgC.h"
#include "dialogs/zolEnvMapDlg.h"
#include "dialogs/zolLightSourcePropsDlgC.h"
#include "dialogs/zolLwEnvMapSettingsDlgC.h"
#include "dialogs/zolPerspectiveDistDlgC.h"
#include "dialogs/zolRenFileDlgC.h"
#include "dialogs/zolRenSettingsDlgC.h"
#include "dialogs/zolRenderOptionsDlg.h"
#include "dialogs/zolSaveLastImageDlgC.h"
#include "dialogs/zolSunLightSettingsDlgC.h"
#include "dialogs/zolViewPropsDlgC.h"
#include "dialogs/zolWireframeGeometrySettingsDlgC.h"
#include "display/view/View.h"
#include "plat/control.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "rurarivadev/RenderParams.h"
#include "rurarivadev/RenderSession.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/zolShaderKinds.h"
#include "rurarivadev/SunLightSettings.h"
#include "ui/ViewRotationDlg.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolIter.h"
#include "windows/tests/ShellFixture.h"

namespace {

// The shown controls of a dialog with their window rectangles, in screen
// coordinates.
struct ShownControl {
  std::int32_t id = 0;
  plat::Wnd wnd = 0;
  plat::Rect rect;
};

class ShownControls : public zolIter {
 public:
  bool Visit(void* item, void*) override {
    auto* control = static_cast<zolControl*>(item);
    const plat::Wnd w = control ? control->GetSysObj() : 0;
    if (!w || !plat::IsWindowVisible(w)) return true;
    ShownControl shown{control->GetId(), w, {}};
    plat::GetWindowRect(w, &shown.rect);
    controls.push_back(shown);
    return true;
  }
  std::vector<ShownControl> controls;
};

std::string ClassOf(plat::Wnd w) {
  char name[32] = {};
  plat::GetClassName(w, name, sizeof name);
  return name;
}

std::string TextOf(plat::Wnd w) {
  char text[512] = {};
  plat::GetWindowText(w, text, sizeof text);
  return text;
}

// Each line of the text as shown (a "&" marks the next letter).
std::vector<std::string> ShownLines(std::string text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  std::vector<std::string> lines;
  std::istringstream in(shown);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What is wrong with the dialog's layout, one line per control.
std::vector<std::string> LayoutFaults(const zolDialog& dialog) {
  std::vector<std::string> faults;
  const plat::Wnd window = dialog.GetSysObj();
  plat::Rect area;
  plat::GetClientRect(window, &area);
  plat::Point origin{0, 0};
  plat::ClientToScreen(window, &origin);
  const int left = origin.x, top = origin.y, right = origin.x + area.Width(), bottom = origin.y + area.Height();
  // The title bar holds the title beside the window's icon and its three
  // buttons.
  const std::string title = TextOf(window);
  const int titleWidth = plat::GetControlTextWidth(window, title.c_str());
  if (titleWidth > 0 && titleWidth + 110 > area.Width())
    faults.push_back("the title \"" + title + "\" needs " + std::to_string(titleWidth + 110) + " pixels, has " +
                     std::to_string(area.Width()));
  ShownControls walk;
  const_cast<zolDialog&>(dialog).ForEachControl(walk, nullptr);
  for (const ShownControl& c : walk.controls) {
    const std::string kind = ClassOf(c.wnd), text = TextOf(c.wnd);
    const std::string name = kind + " " + std::to_string(c.id) + " \"" + text + "\"";
    plat::Rect r = c.rect;
    // A drop-down list is shown closed: its rectangle reaches as far as the
    // list it drops.
    if (kind == plat::kComboBoxClass) r.bottom = r.top + std::min(r.Height(), plat::GetControlFitSize(c.wnd).y);
    if (r.left < left || r.top < top || r.right > right || r.bottom > bottom)
      faults.push_back(name + " lies outside the dialog's area (" + std::to_string(r.left - left) + ", " +
                       std::to_string(r.top - top) + ", " + std::to_string(r.right - left) + ", " +
                       std::to_string(r.bottom - top) + " in " + std::to_string(area.Width()) + " x " +
                       std::to_string(area.Height()) + ")");
    if (text.empty() || (kind != plat::kStaticClass && kind != plat::kButtonClass)) continue;
    const std::vector<std::string> lines = ShownLines(text);
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, plat::GetControlTextWidth(c.wnd, line.c_str()));
    const plat::Point fit = plat::GetControlFitSize(c.wnd);
    // Room the control needs beside its text: a button's face, a check
    // mark with its gap, the inset of a frame's caption. A label of more
    // than one row may wrap its text.
    int needed = widest, rows = 1;
    if (kind == plat::kButtonClass) {
      const std::uint32_t type = plat::GetWindowStyle(c.wnd) & plat::BS_TYPEMASK;
      if (type == plat::BS_OWNERDRAW) continue;
      if (type == plat::BS_PUSHBUTTON || type == plat::BS_DEFPUSHBUTTON)
        needed = widest + 8;
      else if (type == plat::BS_GROUPBOX)
        needed = widest + 16;
      else
        needed = std::max(widest, fit.x);
    } else {
      const int lineHeight = std::max(1, fit.y / std::max(1, static_cast<int>(lines.size())));
      rows = std::max(1, r.Height() / lineHeight);
    }
    if (needed > r.Width() * rows)
      faults.push_back(name + " needs " + std::to_string(needed) + " pixels, has " + std::to_string(r.Width()));
  }
  return faults;
}

class RenderViewDialogGeometryTest : public StagedShellTest {
 protected:
  void SetUp() override {
    StagedShellTest::SetUp();
    ASSERT_EQ(RND2_SetRendererOn(1), 1);
    view_.screenRight = 399;
    view_.screenBottom = 299;
    view_.eye = {0, -40, 30};
    view_.target = {0, 0, 0};
    view_.up = {0, 0, 1};
  }
  void TearDown() override {
    RND2_SetRendererOn(0);
    StagedShellTest::TearDown();
  }
  ViewClass view_;
};

struct DialogCase {
  const char* name;
  std::function<std::unique_ptr<zolDialog>()> make;
  // Run after the dialog opened: the state to look at (a kind chosen).
  std::function<void(zolDialog&)> show;
};

TEST_F(RenderViewDialogGeometryTest, EveryControlLiesInsideItsDialogAndShowsItsTextWhole) {
  static RenderParams environment;
  static RGBColor ambient{255, 255, 255};
  static double intensity = 0.2;
  static EnvMapSettings displayMap(EnvMapSettings::kNoPicture);
  const auto renderFile = [](std::int16_t kind) {
    return [kind] { return std::make_unique<zolRenFileDlgC>(kind, kDlgNoOwner); };
  };
  const std::vector<DialogCase> cases = {
      {"Render to File", renderFile(0), {}},
      {"Render to File, panorama", renderFile(28), {}},
      {"Render to File, object movie", renderFile(29), {}},
      {"Render to File, walk through", renderFile(39), {}},
      {"Render to File, static movie", renderFile(65), {}},
      {"Save Last Image", [] { return std::make_unique<zolSaveLastImageDlgC>(0, kDlgNoOwner); }, {}},
      {"Sun Light Settings",
       [] { return std::make_unique<zolSunLightSettingsDlgC>(kDlgNoOwner, 0, *RENU_GetModelSunLight(1)); }, {}},
      {"Sun Light Settings, for a movie",
       [] { return std::make_unique<zolSunLightSettingsDlgC>(kDlgNoOwner, 1, *RENU_GetModelSunLight(1)); }, {}},
      {"Add City", [] { return std::make_unique<zolAddCitySunLightSettingsDlgC>(kDlgNoOwner); }, {}},
      {"Sun Orientation",
       [] { return std::make_unique<zolOrientationSunLightDlgC>(kDlgNoOwner, Pt3D{0, 1, 0}, Pt3D{0, 0, 1}); }, {}},
      {"Save Preset", [] { return std::make_unique<zolSavePresetDlgC>("Save Preset"); }, {}},
      {"Environment Map Settings",
       [] {
         auto dialog = std::make_unique<zolLwEnvMapSettingsDlgC>(kDlgNoOwner);
         dialog->SetRecord(&environment);
         return dialog;
       },
       {}},
      {"Environment Map name", [] { return std::make_unique<zolAddEnvMapToLibDlgC>("Cube", kDlgNoOwner); }, {}},
      {"Wireframe Geometry Settings", [] { return std::make_unique<zolWireframeGeometrySettingsDlgC>(kDlgNoOwner); },
       {}},
      {"Advanced Settings", [] { return std::make_unique<zolRenSettingsDlgC>(kDlgNoOwner, 0); }, {}},
      {"Ambient Light",
       [] { return std::make_unique<zolLightSourcePropsDlgC>(&ambient, &intensity, kDlgNoOwner); }, {}},
      {"View Properties", [this] { return std::make_unique<zolViewPropsDlgC>(&view_, 1); }, {}},
      {"View Rotation Options",
       [] { return std::make_unique<zolViewRotationDlgC>(2, 2, Pt3D{1, 1, 1}, 12.0, 0, 1); }, {}},
      {"Perspective Distance", [] { return std::make_unique<zolPerspectiveDistDlgC>(0, 1); }, {}},
      {"Shade Options", [] { return std::make_unique<zolRenderOptionsDlgC>(zolRenderOptionsDlgC::Values{}); }, {}},
      {"Edit Background",
       [] {
         static BackgroundShaderInfo background("graduated");
         return std::make_unique<zolRenderMaterialDlgC>(&background, nullptr, 1, kDlgNoOwner);
       },
       {}},
      {"Edit Foreground",
       [] {
         static ForegroundShaderInfo foreground("fog");
         return std::make_unique<zolRenderMaterialDlgC>(&foreground, nullptr, 1, kDlgNoOwner);
       },
       {}},
      {"Photorealistic Settings", [] { return std::make_unique<zolPhotorealisticSettingsDlgC>(); }, {}},
      {"Sketch Settings", [] { return std::make_unique<zolSketchSettingsDlgC>(); }, {}},
      {"Environment Map Settings of the display",
       [] { return std::make_unique<zolEnvMapDlg>(displayMap, nullptr, 0, kDlgModal); }, {}},
      {"Environment Map Settings of the display, colour",
       [] {
         EnvMapSettings colour = displayMap;
         colour.ShaderType = 1;
         return std::make_unique<zolEnvMapDlg>(colour, nullptr, 0, kDlgModal);
       },
       {}},
      {"Environment Map Settings of the display, stripes",
       [] {
         EnvMapSettings stripes = displayMap;
         stripes.ShaderType = 2;
         return std::make_unique<zolEnvMapDlg>(stripes, nullptr, 0, kDlgModal);
       },
       {}},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<zolDialog> dialog = c.make();
    ASSERT_TRUE(dialog && dialog->GetSysObj());
    uitest::OpenShown(*dialog);
    if (c.show) c.show(*dialog);
    uitest::Drain();
    for (const std::string& fault : LayoutFaults(*dialog)) ADD_FAILURE() << c.name << ": " << fault;
  }
}

// The render dialogs open centred on the drawing window, whole on the work
// area even when the drawing window reaches its right edge, and where the
// user last left them.
TEST_F(RenderViewDialogGeometryTest, RenderDialogsOpenCentredOnTheDrawingWindowAndWhole) {
  static RenderParams environment;
  const plat::Rect work = plat::WorkArea();
  ASSERT_GT(work.Width(), 400);
  // The frame fills the work area's right half: its drawing window ends at
  // the screen's right edge.
  ASSERT_TRUE(plat::MoveWindow(FrameWindow(), {work.left + work.Width() / 2, work.top, work.right, work.bottom}, true));
  uitest::Drain();
  const plat::Wnd drawing = GetViewWindowHandle(100);
  ASSERT_TRUE(drawing);
  plat::Rect view;
  plat::GetWindowRect(drawing, &view);
  const std::vector<DialogCase> cases = {
      {"Render Shader Settings",
       [] {
         static BackgroundShaderInfo background("graduated");
         return std::make_unique<zolRenderMaterialDlgC>(&background, nullptr, 1, kDlgNoOwner);
       },
       {}},
      {"Save Last Image", [] { return std::make_unique<zolSaveLastImageDlgC>(0, kDlgNoOwner); }, {}},
      {"Environment Map Settings",
       [] {
         auto dialog = std::make_unique<zolLwEnvMapSettingsDlgC>(kDlgNoOwner);
         dialog->SetRecord(&environment);
         return dialog;
       },
       {}},
      {"Sketch Render Settings", [] { return std::make_unique<zolSketchSettingsDlgC>(); }, {}},
      {"Render Settings", [] { return std::make_unique<zolPhotorealisticSettingsDlgC>(); }, {}},
      {"Advanced Settings", [] { return std::make_unique<zolRenSettingsDlgC>(kDlgNoOwner, 0); }, {}},
      {"Sun Light Settings",
       [] { return std::make_unique<zolSunLightSettingsDlgC>(kDlgNoOwner, 0, *RENU_GetModelSunLight(1)); }, {}},
      {"Shade Options", [] { return std::make_unique<zolRenderOptionsDlgC>(zolRenderOptionsDlgC::Values{}); }, {}},
      {"Wireframe Geometry Settings", [] { return std::make_unique<zolWireframeGeometrySettingsDlgC>(kDlgNoOwner); },
       {}},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    plat::Rect first;
    {
      std::unique_ptr<zolDialog> dialog = c.make();
      ASSERT_TRUE(dialog && dialog->GetSysObj());
      uitest::OpenShown(*dialog);
      plat::GetWindowRect(dialog->GetSysObj(), &first);
      EXPECT_GE(first.left, work.left);
      EXPECT_GE(first.top, work.top);
      EXPECT_LE(first.right, work.right) << "whole on the screen";
      EXPECT_LE(first.bottom, work.bottom);
      if (first.Width() < view.Width()) {
        EXPECT_NEAR((first.left + first.right) / 2, (view.left + view.right) / 2, 4) << "centred";
      }
      // Moved by the user, then closed.
      plat::MoveWindow(dialog->GetSysObj(), {work.left + 10, work.top + 20, work.left + 10 + first.Width(),
                                             work.top + 20 + first.Height()},
                       true);
      uitest::Drain();
      dialog->SaveLayout();
    }
    std::unique_ptr<zolDialog> again = c.make();
    ASSERT_TRUE(again && again->GetSysObj());
    uitest::OpenShown(*again);
    plat::Rect second;
    plat::GetWindowRect(again->GetSysObj(), &second);
    EXPECT_NEAR(second.left, work.left + 10, 2) << "where the user left it";
    EXPECT_NEAR(second.top, work.top + 20, 2);
  }
}

}  // namespace

