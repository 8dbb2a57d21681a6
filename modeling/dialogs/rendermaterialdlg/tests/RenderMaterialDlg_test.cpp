// The render material dialog on a document: which page an argument gets,
// the enumeration and Boolean pages on a shader, the countdown that turns a
// burst of edits into one preview, the preview scene of every shape, and
// what OK, Cancel and a preview leave in the document.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "base/SystemLanguage.h"
#include "base/zolTimer.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "dialogs/rendermaterialdlg/zolRenderMaterialDlgC.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "rurarivadev/LightShaderInfo.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderWorld.h"
#include "plat/window.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "undo/UndoManager.h"
#include "windows/system/Window.h"
#include "windows/tests/ShellFixture.h"

namespace {

// Time for the timer manager, advanced by Ticks alone and never set back, so it runs on from one
// test to the next.
std::uint32_t gClockNow = 1000;
int gBeeps = 0;

// Runs the dialog on a staged shell with a hand-driven clock and a beep counter. User actions are
// played in two steps: the control is set first, then the matching event is dispatched, since
// pages such as the string page read the control's state when the event arrives.
class RenderMaterialDlgTest : public StagedShellTest {
 protected:
  void SetUp() override {
    StagedShellTest::SetUp();
    gTimerMgr.SetClock([] { return gClockNow; });
    SetBeepListener([](int count) { gBeeps += count; });
    gBeeps = 0;
  }
  void TearDown() override {
    // Undone before the base fixture's own teardown, so that no test hook is left when the shell
    // goes down.
    SetBeepListener(nullptr);
    gTimerMgr.SetClock(nullptr);
    StagedShellTest::TearDown();
  }
  static void Ticks(std::uint32_t ticks) {
    // Steps one tick at a time and runs the timers after each, so the caption changes on the way
    // can happen; one jump of the clock would skip them.
    for (std::uint32_t t = 0; t < ticks; ++t) {
      ++gClockNow;
      gTimerMgr.Tick();
    }
  }
  // Delivers DLG_OPENED by hand; tests that need only the lists, the scene or the help line skip
  // it.
  static void Open(zolRenderMaterialDlgC& d) {
    zolEventDlg opened(DLG_OPENED);
    d.DoDialog(kIdDialog, &opened);
  }
  static void Select(zolRenderMaterialDlgC& d, std::int32_t id, const char* text) {
    zolBaseListControl* list = d.List(id);
    // A failed ASSERT returns from this helper only: the test body goes on, so later checks may
    // fail too.
    ASSERT_TRUE(list && list->SelectText(text)) << id << " " << text;
    zolEventList changed(LIST_SELCHANGE, list);
    d.DispatchEvent(id, &changed);
  }
  static void SelectAt(zolRenderMaterialDlgC& d, std::int32_t id, int at) {
    zolBaseListControl* list = d.List(id);
    ASSERT_TRUE(list && list->SetSelection(at)) << id << " " << at;
    zolEventList changed(LIST_SELCHANGE, list);
    d.DispatchEvent(id, &changed);
  }
  static void Click(zolRenderMaterialDlgC& d, std::int32_t id) {
    zolEventCheckBtn click(CHK_CLICKED);
    d.DispatchEvent(id, &click);
  }
  static std::string Caption(zolRenderMaterialDlgC& d, std::int32_t id) {
    char text[128] = {};
    d.GetControlText(id, text, sizeof text);
    return text;
  }
  // List boxes and drop-downs are read through their own types, as an id may name either. An id of
  // neither kind gives an empty vector.
  static std::vector<std::string> Items(zolRenderMaterialDlgC& d, std::int32_t id) {
    std::vector<std::string> out;
    auto* list = dynamic_cast<zolListControl*>(d.List(id));
    auto* drop = dynamic_cast<zolDropDownControl*>(d.List(id));
    std::int32_t count = 0;
    if (list) list->GetCount(&count);
    if (drop) drop->GetCount(&count);
    for (int i = 0; i < count; ++i) {
      char text[256] = {};
      if (list) list->GetItemText(i, text, sizeof text);
      if (drop) drop->GetItemText(i, text, sizeof text);
      out.emplace_back(text);
    }
    return out;
  }
  static BlockClass* Block() {
    // Sides of 1, 2 and 3 from the origin; the camera test relies on these unequal sizes.
    const Pt3D corner{0, 0, 0};
    auto* block = new BlockClass(&corner, 1.0, 2.0, 3.0);
    gEntList->Append(block);
    block->Regenerate();
    return block;
  }
  static bool Modified() { return Window::Get(globals->CurDrawWindow)->modified != 0; }
};

TEST(RenderMaterialArgPages, EveryTypeGetsItsPageWarningOrBeep) {
  using P = ArgPageChoice;
  // Each row holds a type, the choice expected when it is passed as defined, then the choice when
  // it is not. Type 11 is the one row that beeps, and then without a warning text.
  const struct {
    std::int32_t type;
    P defined, undefined;
  } cases[] = {
      {1, {P::kInt}, {P::kNone, "UNKNOWN"}},        {2, {P::kInt}, {P::kNone, "UNKNOWN"}},
      {33, {P::kInt}, {P::kNone, "UNKNOWN"}},       {34, {P::kInt}, {P::kNone, "UNKNOWN"}},
      {3, {P::kFloat}, {P::kNone, "UNKNOWN"}},      {4, {P::kFloat}, {P::kNone, "UNKNOWN"}},
      {5, {P::kEnum}, {P::kNone, "UNKNOWN"}},       {6, {P::kBool}, {P::kBool}},
      {7, {P::kColor}, {P::kColor, "COLOR"}},       {8, {P::kVector}, {P::kNone, "UNKNOWN"}},
      {9, {P::kPoint}, {P::kNone, "UNKNOWN"}},      {10, {P::kString}, {P::kString, "STRING"}},
      {44, {P::kBounds}, {P::kBounds, "BOUNDS"}},   {52, {P::kShader}, {P::kShader, "SHADER"}},
      {11, {P::kNone, nullptr, true}, {P::kNone, "UNKNOWN"}},
  };
  for (const auto& c : cases)
    for (bool defined : {true, false}) {
      const P want = defined ? c.defined : c.undefined, got = ChooseArgPage(c.type, defined);
      EXPECT_EQ(got.page, want.page) << c.type << " " << defined;
      // EXPECT_STREQ tells null from an empty string, so both sides turn null into "" first.
      EXPECT_STREQ(got.warning ? got.warning : "", want.warning ? want.warning : "") << c.type << " " << defined;
      EXPECT_EQ(got.beep, want.beep) << c.type << " " << defined;
    }
}

TEST(RenderMaterialArgPages, EnumerationChoicesNeverPassTheHelpLine) {
  const std::string ten(10, 'n');
  std::string twentyOne = ten;
  // Ten bytes plus twenty times twelve is 250. A further ", " and name would need 262, so with 5
  // bytes left the list ends in "...", 253 bytes in all.
  for (int i = 1; i < 21; ++i) twentyOne += ", " + ten;  // 250 bytes
  // The lengths sit on the limits: 252 bytes plus ", b" fill exactly 255 and fit; 252 plus ", bc"
  // need 256, and the 3 bytes left take only "<"; after 255 bytes nothing is left, so "<" replaces
  // the last character.
  const struct {
    std::vector<std::string> names;
    std::string want;
  } cases[] = {
      {{"Linear", "Inverse square"}, "Linear, Inverse square"},
      {{}, ""},
      {std::vector<std::string>(23, ten), twentyOne + "..."},
      {{std::string(252, 'a'), "b"}, std::string(252, 'a') + ", b"},
      {{std::string(248, 'a'), "bcdefgh"}, std::string(248, 'a') + "..."},
      {{std::string(252, 'a'), "bc"}, std::string(252, 'a') + "<"},
      {{std::string(255, 'a'), "b"}, std::string(254, 'a') + "<"},
  };
  for (const auto& c : cases) {
    const std::string got = FormatEnumChoices(c.names);
    EXPECT_LE(got.size(), 255u);
    EXPECT_EQ(got, c.want) << c.names.size();
  }
}

TEST_F(RenderMaterialDlgTest, ArgumentsOfAShaderGetTheirPagesOnlyWhenTheyHaveOne) {
  zolRenderMaterial material("");
  zolRenderMaterialDlgC d(&material, nullptr, nullptr, 1, kDlgNoOwner);
  Open(d);
  EXPECT_EQ(Items(d, zolRenderMaterialDlgC::kClassList),
            (std::vector<std::string>{"Color", "Displacement", "Reflectance", "Transparency", "TextureSpace"}));
  // An enumeration with its choices shows its page; its binding does not
  // count as a change.
  Select(d, zolRenderMaterialDlgC::kClassList, "Reflectance");
  Select(d, zolRenderMaterialDlgC::kShaderList, "decal");
  // Cleared just before the argument is picked, so a mark found below can come only from showing
  // its page.
  d.SetModified(0);
  Select(d, zolRenderMaterialDlgC::kArgList, "selector");
  ASSERT_NE(d.CurrentPage(), nullptr);
  EXPECT_STREQ(d.CurrentPage()->GetName(), "Enum");
  EXPECT_EQ(d.IsModified(), 0);
  // A shader argument shows its page.
  Select(d, zolRenderMaterialDlgC::kArgList, "base reflectance");
  ASSERT_NE(d.CurrentPage(), nullptr);
  EXPECT_STREQ(d.CurrentPage()->GetName(), "Shader");
  EXPECT_EQ(gBeeps, 0);
}

TEST_F(RenderMaterialDlgTest, APreviewOrADeselectionKeepsThePrototypeAndArgumentShown) {
  zolRenderMaterial material("");
  zolRenderMaterialDlgC d(&material, nullptr, nullptr, 1, kDlgNoOwner);
  Open(d);
  Select(d, zolRenderMaterialDlgC::kClassList, "Reflectance");
  Select(d, zolRenderMaterialDlgC::kShaderList, "decal");
  Select(d, zolRenderMaterialDlgC::kArgList, "base transparency");
  d.RenderPreview();
  char shown[64] = {};
  d.List(zolRenderMaterialDlgC::kShaderList)->GetSelectedText(shown, sizeof shown);
  EXPECT_STREQ(shown, "decal");
  d.List(zolRenderMaterialDlgC::kArgList)->GetSelectedText(shown, sizeof shown);
  EXPECT_STREQ(shown, "base transparency");
  ASSERT_NE(d.CurrentPage(), nullptr);
  EXPECT_STREQ(d.CurrentPage()->ArgName(), "base transparency");
  // A list that reports a change with nothing selected (its deselection on
  // the way to a click) keeps the prototype and the argument.
  for (std::int32_t id : {zolRenderMaterialDlgC::kShaderList, zolRenderMaterialDlgC::kArgList}) {
    d.List(id)->SetSelection(-1);
    zolEventList changed(LIST_SELCHANGE, d.List(id));
    d.DispatchEvent(id, &changed);
  }
  EXPECT_STREQ(d.CurrentPrototype(), "decal");
  ASSERT_NE(d.CurrentPage(), nullptr);
  EXPECT_STREQ(d.CurrentPage()->ArgName(), "base transparency");
  // The shader list was cleared above, yet it must show its entry again: the dialog has to
  // reselect the current prototype.
  d.List(zolRenderMaterialDlgC::kShaderList)->GetSelectedText(shown, sizeof shown);
  EXPECT_STREQ(shown, "decal");
}

TEST_F(RenderMaterialDlgTest, ABackgroundIsPreviewedBehindAndItsBoundsShowTheirPageWithoutABeep) {
  BackgroundShaderInfo background("environment");
  zolRenderMaterialDlgC d(&background, nullptr, 1, kDlgNoOwner);
  Open(d);
  // ShaderCopy is the dialog's own copy; comparing pointers shows that the preview uses the one
  // being edited, not the caller's background.
  EXPECT_EQ(d.PreviewWorld()->GetBackground(), d.ShaderCopy()) << "previewed in front of the edited background";
  Select(d, zolRenderMaterialDlgC::kArgList, "box");
  ASSERT_NE(d.CurrentPage(), nullptr);
  EXPECT_EQ(d.CurrentPage()->ArgType(), 44);
  EXPECT_EQ(gBeeps, 0);
}

TEST_F(RenderMaterialDlgTest, EnumerationAndBooleanPagesWriteOnlyRealChanges) {
  LightShaderInfo light("point");
  zolRenderMaterialDlgC d(&light, nullptr, 1, kDlgNoOwner);
  Open(d);
  EXPECT_EQ(Items(d, zolRenderMaterialDlgC::kClassList), std::vector<std::string>{"Light"});
  const plat::Wnd classes = d.FindControlById(zolRenderMaterialDlgC::kClassList)->GetSysObj();
  EXPECT_FALSE(plat::IsWindowEnabled(classes)) << "one class, disabled";
  // The copy is set to 2 while the caller's light stays at 1, so the page must show the copy's
  // value and not the first entry.
  ASSERT_TRUE(d.ShaderCopy()->SetEnum("fall off", 2));
  Select(d, zolRenderMaterialDlgC::kArgList, "fall off");
  auto* page = dynamic_cast<EnumCtlPage*>(d.CurrentPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Values(), (std::vector<std::uint32_t>{1, 2, 3, 4, 5}));
  std::int32_t at = -1;
  d.List(EnumCtlPage::kList)->GetSelection(&at, nullptr, 0);
  // Value 2 is the second of 1 to 5, hence entry 1.
  EXPECT_EQ(at, 1) << "the current value's entry";
  d.SetModified(0);
  SelectAt(d, EnumCtlPage::kList, 2);
  std::uint32_t value = 0;
  d.ShaderCopy()->GetEnum("fall off", value);
  EXPECT_EQ(value, 3u);
  EXPECT_EQ(d.IsModified(), 1);
  d.SetModified(0);
  // Entry 2 holds value 3, which the copy already has, so the dispatch must leave the mark at 0.
  SelectAt(d, EnumCtlPage::kList, 2);
  EXPECT_EQ(d.IsModified(), 0) << "the same value again writes nothing";
  // Boolean: off shown as radio 148; radio 147 writes true.
  Select(d, zolRenderMaterialDlgC::kArgList, "shadows");
  auto* on = dynamic_cast<zolRadioBtnControl*>(d.FindControlById(BoolCtlPage::kTrue));
  auto* off = dynamic_cast<zolRadioBtnControl*>(d.FindControlById(BoolCtlPage::kFalse));
  ASSERT_TRUE(on && off);
  EXPECT_EQ(on->GetRadioCheck(), 0);
  EXPECT_EQ(off->GetRadioCheck(), 1);
  on->SetRadioCheck(1);
  off->SetRadioCheck(0);
  zolEventRadioBtn click(RADIO_CLICKED);
  d.DispatchEvent(BoolCtlPage::kTrue, &click);
  std::int16_t shadows = 0;
  d.ShaderCopy()->GetBoolean("shadows", shadows);
  EXPECT_EQ(shadows, 1);
  EXPECT_EQ(d.IsModified(), 1);
  // Cancel leaves the caller's shader as it was.
  d.Cancel();
  // The copy held 2 and then 3, so reading 1 shows that neither write reached the caller's light.
  std::uint32_t callerFallOff = 0;
  light.GetEnum("fall off", callerFallOff);
  EXPECT_EQ(callerFallOff, 1u);
}

TEST_F(RenderMaterialDlgTest, ABurstOfEditsRendersOnceAfterTheCountdown) {
  zolRenderMaterial material("");
  zolRenderMaterialDlgC d(&material, nullptr, nullptr, 1, kDlgNoOwner);
  Open(d);
  EXPECT_EQ(d.IsModified(), 0) << "opening renders at once";
  d.SetChecked(zolRenderMaterialDlgC::kAutoUpdate, true);
  Click(d, zolRenderMaterialDlgC::kAutoUpdate);
  // The render count belongs to the class and runs on across dialogs, so the test compares with a
  // starting value.
  const int before = zolRenderMaterialDlgC::PreviewRenderCount();
  // Ten edits six ticks apart span 60 ticks, more than the 42 within which a single countdown runs
  // out below; without the restart a render would fall inside the loop.
  for (int edit = 0; edit < 10; ++edit) {
    d.ArgumentChanged();
    EXPECT_EQ(Caption(d, zolRenderMaterialDlgC::kPreviewButton), LanguageText(2837) + " 1.0");
    Ticks(6);  // a tenth of a second
  }
  EXPECT_EQ(zolRenderMaterialDlgC::PreviewRenderCount(), before) << "every edit restarted the countdown";
  std::vector<std::string> captions;
  // The six ticks after the last edit are already spent, so the captions start at 0.8 instead of
  // 1.0. Only a changed caption is recorded, so several ticks on one number count once.
  for (int step = 0; step < 12 * 3; ++step) {
    Ticks(1);
    const std::string c = Caption(d, zolRenderMaterialDlgC::kPreviewButton);
    if (captions.empty() || captions.back() != c) captions.push_back(c);
  }
  EXPECT_EQ(zolRenderMaterialDlgC::PreviewRenderCount(), before + 1);
  const std::string p = LanguageText(2837);
  EXPECT_EQ(captions, (std::vector<std::string>{p + " 0.8", p + " 0.7", p + " 0.6", p + " 0.5", p + " 0.4",
                                                p + " 0.3", p + " 0.2", p + " 0.1", p}));
  EXPECT_EQ(d.IsModified(), 0);
  // Unchecked mid-way: the plain caption and no render.
  d.ArgumentChanged();
  // Nine ticks stop short of the end of the countdown; the 60 after the uncheck go well past it,
  // so a timer left running would show as another render.
  Ticks(9);
  d.SetChecked(zolRenderMaterialDlgC::kAutoUpdate, false);
  Click(d, zolRenderMaterialDlgC::kAutoUpdate);
  EXPECT_EQ(Caption(d, zolRenderMaterialDlgC::kPreviewButton), p);
  Ticks(60);
  EXPECT_EQ(zolRenderMaterialDlgC::PreviewRenderCount(), before + 1);
  EXPECT_EQ(d.IsModified(), 1) << "still to be previewed by the button";
}

TEST_F(RenderMaterialDlgTest, EveryShapeBuildsItsSceneAndCamera) {
  BlockClass* block = Block();
  zolRenderMaterial material("");
  // The casts give the braced list one element type, which null and a block pointer would not
  // share by themselves.
  for (EntData* object : {static_cast<EntData*>(nullptr), static_cast<EntData*>(block)}) {
    zolRenderMaterialDlgC d(&material, object, nullptr, 1, kDlgNoOwner);
    const std::vector<std::string> shapes = Items(d, zolRenderMaterialDlgC::kShapeList);
    // An object adds itself as the last shape, which the branch below relies on through
    // shapes.back().
    ASSERT_EQ(shapes.size(), object ? 6u : 5u);
    for (const std::string& shape : shapes) {
      ASSERT_TRUE(d.List(zolRenderMaterialDlgC::kShapeList)->SelectText(shape.c_str()));
      zolRenderWorld& world = *d.PreviewWorld();
      // Emptied before each build, so the primitives found must come from this shape and not the
      // one before.
      world.ResetWorld();
      ASSERT_EQ(d.BuildPreviewGeometry(), 1) << shape;
      EXPECT_FALSE(world.Primitives().empty()) << shape;
      DPt3D eye, reference, up;
      world.GetViewCamera(&eye, &reference, &up);
      const std::string name = PreviewShapeNameFromLabel(shape);
      if (name == "Flat") {
        EXPECT_DOUBLE_EQ(world.GetOrthoFieldOfView(), 1.0);
        EXPECT_DOUBLE_EQ(eye.z, 4.0);
      } else if (object && shape == shapes.back()) {
        // Starts inside out, so that a real extent replaces it even if GetExtents only widens the
        // box; for the block the centre is (0.5, 1, 1.5).
        Pt3D lo{1e12, 1e12, 1e12}, hi{-1e12, -1e12, -1e12};
        block->GetExtents(0, &lo, &hi);
        EXPECT_NEAR(reference.x, (lo.x + hi.x) / 2, 1e-6) << "the block's centre";
        EXPECT_NEAR(reference.y, (lo.y + hi.y) / 2, 1e-6);
        EXPECT_NEAR(reference.z, 1.5, 1e-6);
        const Pt3D toEye = gWinView->ViewDirection();
        // Only from straight above or below do the sides of 1 and 2 appear at full length, so the
        // field of view is checked for that direction alone.
        if (std::fabs(toEye.z) > 0.999) {
          EXPECT_NEAR(world.GetOrthoFieldOfView(), 2.0, 1e-6) << "seen from above, the block's longer side";
        }
      } else {
        EXPECT_DOUBLE_EQ(world.GetOrthoFieldOfView(), 1.6) << shape;
        EXPECT_DOUBLE_EQ(eye.x, 10.0) << shape;
      }
    }
  }
}

TEST_F(RenderMaterialDlgTest, APreviewLeavesTheDocumentAndDisplayOptionsAsTheyWere) {
  ASSERT_EQ(RENU_GetModelBackground(0), nullptr);
  // The mark is cleared and the undo groups counted before the block is added, so neither adding
  // it nor the preview may change them.
  Window::SetModified(0);
  const int groups = gUndo ? gUndo->CountUndoGroups() : 0;
  // Both options are set to a value other than 0, so a preview that turned them off for good would
  // show.
  if (gRenderOptions) gRenderOptions->EyeClip = 1;
  globals->Perspective = 1;
  BlockClass* block = Block();
  zolRenderMaterial material("");
  {
    // The inner scope destroys the dialog before the checks, so what its destructor puts back or
    // leaves counts too.
    zolRenderMaterialDlgC d(&material, block, nullptr, 1, kDlgNoOwner);
    Open(d);
    zolEventPushBtn click(BTN_CLICKED);
    d.DispatchEvent(zolRenderMaterialDlgC::kPreviewButton, &click);
  }
  EXPECT_EQ(RENU_GetModelBackground(0), nullptr) << "no background stored";
  EXPECT_FALSE(Modified());
  EXPECT_EQ(gUndo ? gUndo->CountUndoGroups() : 0, groups);
  if (gRenderOptions) {
    EXPECT_EQ(gRenderOptions->EyeClip, 1);
  }
  EXPECT_EQ(globals->Perspective, 1);
}

TEST_F(RenderMaterialDlgTest, OkWritesTheEditAndTheShapeCancelWritesNothing) {
  // Both runs make the same edits on a fresh material and differ only in the closing call.
  for (std::int16_t ok : {0, 1}) {
    zolRenderMaterial material("");
    material.SetPreviewGeometry("Cone");
    zolRenderMaterialDlgC d(&material, nullptr, nullptr, 1, kDlgNoOwner);
    Open(d);
    Select(d, zolRenderMaterialDlgC::kShaderList, "checker");
    Select(d, zolRenderMaterialDlgC::kShapeList, LanguageText(2848).c_str());
    if (ok)
      d.Ok();
    else
      d.Cancel();
    char prototype[64] = {};
    material.GetShaderByClass(kShaderClassColor)->PrototypeName(prototype, sizeof prototype);
    EXPECT_STREQ(prototype, ok ? "checker" : "plain");
    EXPECT_EQ(material.PreviewSection().GetShape(), ok ? "Sphere" : "Cone");
  }
}

// The caller's material shows the edit only while the model renders.
zolRenderMaterial* gCaller = nullptr;
// Stays empty until the render hook runs, so comparing it with "checker" also proves that the
// model was rendered.
std::string gDuringRender;

std::string ColourPrototype(const zolRenderMaterial& material) {
  char name[64] = {};
  material.GetShaderByClass(kShaderClassColor)->PrototypeName(name, sizeof name);
  return name;
}

TEST_F(RenderMaterialDlgTest, AModelWindowRenderPutsTheCallersMaterialBack) {
  BlockClass* block = Block();
  zolRenderMaterial material("");
  gCaller = &material;
  RenderMaterialDlgHooks hooks;
  // The hook captures nothing, so it reaches the caller's material through gCaller.
  hooks.renderModel = [](std::int16_t mode) {
    EXPECT_EQ(mode, 9) << "the first entry of the mode list: ray traced, refined pass by pass";
    gDuringRender = ColourPrototype(*gCaller);
  };
  SetRenderMaterialDlgHooks(hooks);
  zolRenderMaterialDlgC d(&material, block, nullptr, 1, kDlgNoOwner);
  Open(d);
  Select(d, zolRenderMaterialDlgC::kShaderList, "checker");
  d.SetChecked(zolRenderMaterialDlgC::kModelWindow, true);
  zolEventPushBtn click(BTN_CLICKED);
  d.DispatchEvent(zolRenderMaterialDlgC::kPreviewButton, &click);
  SetRenderMaterialDlgHooks({});
  EXPECT_EQ(gDuringRender, "checker");
  EXPECT_EQ(ColourPrototype(material), "plain");
}

// Renders in the drawing: the first starts a refinement session of its
// mode and renders the model anew, the next ones of the mode go on with the
// scene the main world holds, the edited background in place of the old,
// until the drawing's view changes.
int gModelRenders = 0;

TEST_F(RenderMaterialDlgTest, RendersInTheDrawingGoOnInTheSessionOfTheirMode) {
  zolRenderWorld main;
  // The global main world is swapped for a local one, so the session can be watched; it goes back
  // at the end.
  zolRenderWorld* const saved = REN2_pRenderWorld;
  REN2_pRenderWorld = &main;
  BackgroundShaderInfo background("plain");
  RenderMaterialDlgHooks hooks;
  hooks.renderModel = [](std::int16_t mode) {
    EXPECT_EQ(mode, 9);
    ++gModelRenders;
  };
  SetRenderMaterialDlgHooks(hooks);
  gModelRenders = 0;
  {
    zolRenderMaterialDlgC d(&background, nullptr, 1, kDlgNoOwner);
    Open(d);
    d.SetChecked(zolRenderMaterialDlgC::kModelWindow, true);
    const auto update = [&d] {
      zolEventPushBtn click(BTN_CLICKED);
      d.DispatchEvent(zolRenderMaterialDlgC::kPreviewButton, &click);
    };
    update();
    EXPECT_EQ(gModelRenders, 1);
    EXPECT_TRUE(main.IIRActive());
    update();
    EXPECT_EQ(gModelRenders, 1) << "the session goes on";
    // Compared by address: the world holds the caller's object, not the dialog's copy.
    EXPECT_EQ(main.GetBackground(), &background) << "the edited background is shown";
    ASSERT_NE(gWinView, nullptr);
    // One unit more in width is enough to count as another view; it is taken back below, since the
    // view outlives this dialog.
    gWinView->windowMax.x += 1;  // zoomed since
    update();
    EXPECT_EQ(gModelRenders, 2) << "a changed view ends the session: the model renders anew";
    update();
    EXPECT_EQ(gModelRenders, 2);
    gWinView->windowMax.x -= 1;
  }
  EXPECT_FALSE(main.IIRActive()) << "the session ends with the dialog";
  SetRenderMaterialDlgHooks({});
  // main is destroyed after background, which was declared later, so it must let go of the pointer
  // first.
  main.SetBackground(nullptr);
  REN2_pRenderWorld = saved;
}

TEST_F(RenderMaterialDlgTest, TheHelpLineIsCutOnACharacterBoundary) {
  zolRenderMaterial material("");
  zolRenderMaterialDlgC d(&material, nullptr, nullptr, 1, kDlgNoOwner);
  std::string description;
  for (int i = 0; i < 150; ++i) description += "\xC3\xA9";  // é, 300 bytes
  // The same text goes in twice, 600 bytes in all, so the line must be cut to its 511 bytes.
  d.SetArgHelp(description.c_str(), description.c_str());
  char line[1024] = {};
  d.GetControlText(zolRenderMaterialDlgC::kHelpLine, line, sizeof line);
  const std::string shown = line;
  EXPECT_LE(shown.size(), 511u);
  // Guards against a cut that drops far too much and would still pass the upper limit.
  EXPECT_GT(shown.size(), 400u);
  // 0xC3 is the first of the two bytes that make the letter; at the end it would mean the second
  // was cut off.
  EXPECT_NE(static_cast<unsigned char>(shown.back()), 0xC3u) << "no half character at the end";
  EXPECT_EQ(shown.rfind(LanguageText(2851) + ": ", 0), 0u);
}

}  // namespace
