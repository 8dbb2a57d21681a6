// The display page and the small value pages of the Edit Object dialog over
// one document: two solids, a mesh, a kernel surface and a group holding a
// solid and a nested group with a surface; assemblies, drawing views,
// offset constraints, hatches and pictures for the small pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "acis/AcisKernel.h"
#include "base/FolderList.h"
#include "base/FolderResolver.h"
#include "base/LanguageText.h"
#include "base/ShellFolders.h"
#include "base/tests/staged_strings.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AnalysisDisplay.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/DCMClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "dialogs/EntEditDecalPage.h"
#include "dialogs/EntEditDisplayPage.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditHatchPage.h"
#include "dialogs/EntEditOneValuePages.h"
#include "dialogs/tests/edit_object_fixture.h"
#include "display/view/ColorPalette.h"
#include "drafting/HatchClass.h"
#include "drafting/PictClass.h"
#include "drafting/views/AuxViewClass.h"
#include "plat/message_box.h"
#include "plat/test.h"
#include "rurarivadev/zolRenderDecal.h"
#include "plat/window.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "ui/zolFilesDropDownControl.h"
#include "ui/zolSliderControl.h"
#include "testing/test_env.h"
#include "undo/UndoManager.h"

namespace display_pages_test {

using Display = zolDisplayEditPage;

// Counts calls of the plot-apply hook. It lives at namespace scope so that the plain function
// below can reach it, and SetUp zeroes it because it outlives each test.
int gPlotApplies = 0;
void CountPlotApply(int, const std::vector<EntData*>&) { ++gPlotApplies; }

// Puts its own context, entity list, undo manager and selection in place of the program's globals,
// so a test can edit entities without touching outside state. A typical test selects entities with
// Open, fills controls with Type, Click or Slide, runs ApplyPage, and then reads the entities
// themselves.
class EntEditDisplayPagesTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    savedGlobals_ = globals;
    globals = &context_;
    context_.CurDrawWindow = 0;
    savedList_ = gEntList;
    gEntList = &list_;
    gUndo = &undo_;
    savedSelect_ = gSelect;
    gSelect = &select_;
    UseDialogSettingsFile("");
    if (!ColorPalette::Exists()) ColorPalette::Create();
    // Both kinds of message box are answered at once, so none waits for a user, and both record
    // their text in boxes_, where BoxesWith counts them together.
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      boxes_.push_back(r.text);
      return plat::IDOK;
    });
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes_.push_back(text);
      return 1;
    });
    gPlotApplies = 0;
    Display::SetPlotApply(CountPlotApply);
    // solid1_, surface_ and the members of outer_ agree on U 3 and V 4. solid2_ differs from them
    // in U alone, which gives the tests one field that differs beside one that is shared.
    solid1_ = Solid(3, 4, 2);
    solid2_ = Solid(5, 4, 2);
    mesh_ = Add(new MeshClass);
    surface_ = Add(new ASurfClass);
    surface_->IsoU = 3;
    surface_->IsoV = 4;
    surface_->Silhouette = 2;
    memberSolid_ = Solid(3, 4, 2);
    memberSurface_ = Add(new ASurfClass);
    memberSurface_->IsoU = 3;
    memberSurface_->IsoV = 4;
    // The nesting is outer_ holding memberSolid_ and inner_, and inner_ holding memberSurface_, so
    // the surface is reached only by going down two levels.
    inner_ = Add(new GroupClass);
    inner_->AddMember(memberSurface_);
    outer_ = Add(new GroupClass);
    outer_->AddMember(memberSolid_);
    outer_->AddMember(inner_);
  }
  // Takes things down from the outside in: the dialog closes while its entities, selection and
  // undo manager still exist, and the hooks and entities go after it.
  void TearDown() override {
    EntEditDlgCommand(0);
    Display::SetPlotApply(nullptr);
    SetMessageBoxDlgAnswerer(nullptr);
    plat::SetMessageBoxAnswerer(nullptr);
    // The selection is emptied while the entities it points to are still alive; DeleteAll comes
    // later.
    select_.DeselectAll(0);
    gSelect = savedSelect_;
    gUndo = nullptr;
    // The entities are deleted while gEntList still names this list; only then is the saved one
    // put back.
    list_.DeleteAll();
    gEntList = savedList_;
    globals = savedGlobals_;
    ToolkitTest::TearDown();
  }

  // Puts an entity into the fixture's list, which TearDown empties with DeleteAll, so a test must
  // not delete what it adds. Clearing OutOfDate means that a mark seen later was set after this
  // point.
  template <class T>
  T* Add(T* entity) {
    list_.Append(entity);
    entity->Header.OutOfDate = 0;
    return entity;
  }
  SolidClass* Solid(std::int16_t u, std::int16_t v, std::uint8_t silhouette) {
    auto* s = Add(new SolidClass);
    s->data.isoU = u;
    s->data.isoV = v;
    s->data.silhouette = silhouette;
    return s;
  }
  // Replaces the selection and refreshes the dialog, opening it only if it is closed. Tests call
  // this again and go on using their earlier reference, so the open dialog has to be reused, not
  // rebuilt.
  zolEntEditDlgC& Open(const std::vector<EntData*>& entities) {
    select_.DeselectAll(0);
    for (EntData* e : entities) select_.Select(e, 0, 1, 0);
    if (!IsEntEditDlgOpen()) {
      EXPECT_EQ(EntEditDlgCommand(1), 1);
    }
    // An open dialog is reused, so it has to be told to load the new selection.
    RefreshEntEditDlg(0);
    return *GetEntEditDlg();
  }
  // Lists only the pages that have a tab at the moment. PageOf searches Pages() instead, which
  // also holds pages the current selection does not show.
  static std::vector<std::int32_t> TabIds(zolEntEditDlgC& d) {
    std::vector<std::int32_t> ids;
    for (zolEntEditCtlPage* p : d.TabbedPages()) ids.push_back(p->GetId());
    return ids;
  }
  static bool Tabbed(zolEntEditDlgC& d, std::int32_t id) {
    for (std::int32_t t : TabIds(d))
      if (t == id) return true;
    return false;
  }
  // Finds a page whether or not it is tabbed, and returns null for an id the dialog does not have.
  static zolEntEditCtlPage* PageOf(zolEntEditDlgC& d, std::int32_t id) {
    for (zolEntEditCtlPage* p : d.Pages())
      if (p->GetId() == id) return p;
    return nullptr;
  }
  // Gives null when either the page or the control on it is not found.
  static zolControl* Field(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    zolEntEditCtlPage* p = PageOf(d, page);
    return p ? p->FindControlById(id) : nullptr;
  }
  // A missing control reads as empty text, just as a blank field does. Blank is also what a field
  // shows when the selected entities differ.
  static std::string Text(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    char text[256] = {};
    if (zolControl* c = Field(d, page, id)) c->GetText(text, sizeof text);
    return text;
  }
  // Writes into the native window as typing would, then drains the waiting messages so the edit
  // has been handled before the test goes on. A failed ASSERT here leaves this helper only, not
  // the calling test.
  static void Type(zolEntEditDlgC& d, std::int32_t page, std::int32_t id, const char* text) {
    zolControl* c = Field(d, page, id);
    ASSERT_NE(c, nullptr) << id;
    ASSERT_TRUE(plat::SetWindowText(c->GetSysObj(), text));
    uitest::Drain();
  }
  static zolCheckBtnControl* Box(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    return dynamic_cast<zolCheckBtnControl*>(Field(d, page, id));
  }
  // The user clicks a three-state box: the toolkit steps it on, then the
  // page hears the click.
  static void Click(zolEntEditDlgC& d, std::int32_t page, std::int32_t id, std::int16_t state) {
    // The state passed in is the one the box has after the click: 1 for checked, 0 for unchecked.
    zolCheckBtnControl* box = Box(d, page, id);
    ASSERT_NE(box, nullptr) << id;
    box->SetChecked(state);
    zolEventCheckBtn click(CHK_CLICKED);
    PageOf(d, page)->HandleControlEvent(id, &click);
  }
  // Moves the slider and then hands the page a drag event with the same value, so control and
  // event agree whichever of them the page reads.
  static void Slide(zolEntEditDlgC& d, std::int32_t id, double value) {
    auto* slider = dynamic_cast<zolSliderControl*>(Field(d, Display::kPageId, id));
    ASSERT_NE(slider, nullptr);
    slider->SetValue(value, nullptr);
    zolEventSlider drag(SLIDER_VALDRAG);
    drag.value = value;
    PageOf(d, Display::kPageId)->HandleControlEvent(id, &drag);
  }
  // Wraps the page's writes in one undo group, so each call adds a single step that one
  // PerformUndo takes back.
  void ApplyPage(zolEntEditDlgC& d, std::int32_t page) {
    ASSERT_TRUE(undo_.BeginGroup("test", 1));
    PageOf(d, page)->ApplyChanges();
    undo_.CloseGroup();
  }
  // Counts boxes whose whole text equals the language string with this id; a box that merely
  // contains it does not count.
  std::size_t BoxesWith(std::uint32_t text) const {
    std::size_t n = 0;
    for (const std::string& b : boxes_) n += b == LanguageText(text) ? 1 : 0;
    return n;
  }

  // gtest builds a new fixture object for each test, so the list, the selection, the recorded
  // boxes and the undo groups all start empty.
  AppContext context_;
  AppContext* savedGlobals_ = nullptr;
  EntListClass list_;
  EntListClass* savedList_ = nullptr;
  UndoManager undo_;
  SelectSet select_;
  SelectSet* savedSelect_ = nullptr;
  std::vector<std::string> boxes_;
  SolidClass *solid1_ = nullptr, *solid2_ = nullptr, *memberSolid_ = nullptr;
  MeshClass* mesh_ = nullptr;
  ASurfClass *surface_ = nullptr, *memberSurface_ = nullptr;
  GroupClass *inner_ = nullptr, *outer_ = nullptr;
};

// Each row gives a selection, whether the display page gets a tab, and which entities the page
// then holds. A group is held as itself, not as its members.
TEST_F(EntEditDisplayPagesTest, TheDisplayPageStandsBesideEveryBodyAndGroupOfBodies) {
  auto* hatch = Add(new HatchClass);
  auto* emptyGroup = Add(new GroupClass);
  auto* hatchGroup = Add(new GroupClass);
  auto* groupedHatch = Add(new HatchClass);
  hatchGroup->AddMember(groupedHatch);
  struct Case {
    const char* what;
    std::vector<EntData*> picked;
    bool shown;
    std::vector<EntData*> held;
  };
  const std::vector<Case> cases = {
      {"a solid", {solid1_}, true, {solid1_}},
      {"a solid and a hatch: the hatch is skipped", {solid1_, hatch}, true, {solid1_}},
      {"a mesh", {mesh_}, true, {mesh_}},
      {"a surface", {surface_}, true, {surface_}},
      {"a group with a nested group", {outer_}, true, {outer_}},
      {"a hatch", {hatch}, false, {}},
      {"an empty group", {emptyGroup}, false, {}},
      {"a group of hatches", {hatchGroup}, false, {}},
  };
  // The dialog stays open between rows, so a row that expects no entities also shows that the page
  // let go of those from the row before.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    zolEntEditDlgC& d = Open(k.picked);
    EXPECT_EQ(Tabbed(d, Display::kPageId), k.shown);
    // The page is asked for its entities even when it has no tab, which works because PageOf looks
    // through all pages.
    EXPECT_EQ(PageOf(d, Display::kPageId)->Entities(), k.held);
  }
  // The hatch's own page does not take a selection holding a solid.
  EXPECT_FALSE(Tabbed(Open({solid1_, hatch}), zolHatchEditPage::kPageId));
}

TEST_F(EntEditDisplayPagesTest, FieldsShowWhatTheBodiesShareAndGroupsShowTheirMembers) {
  // solid2_ now differs from solid1_ in transparency (1 against 0) as well as in U (5 against 3),
  // while V stays 4 on both.
  solid2_->ExtraFlag = 1;
  struct Case {
    const char* what;
    std::vector<EntData*> picked;
    std::string u, v;
    int resolution;  // the list's selection
    // -1 stands for an indeterminate box; other values are what IsChecked must return.
    std::int16_t transparency;
  };
  const std::vector<Case> cases = {
      {"one solid", {solid1_}, "3", "4", 2, 0},
      {"U and transparency differ", {solid1_, solid2_}, "", "4", 2, -1},
      {"a solid and a surface that agree", {solid1_, surface_}, "3", "4", 2, 0},
      {"a group's solid and nested surface", {outer_}, "3", "4", 2, 0},
      {"the group with a solid of another U", {outer_, solid2_}, "", "4", 2, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    zolEntEditDlgC& d = Open(k.picked);
    EXPECT_EQ(Text(d, Display::kPageId, Display::kU), k.u);
    EXPECT_EQ(Text(d, Display::kPageId, Display::kV), k.v);
    auto* list = dynamic_cast<zolDropDownControl*>(Field(d, Display::kPageId, Display::kResolution));
    // Starts at a value no row expects, so a call that leaves the index untouched fails the
    // comparison.
    std::int32_t index = -2;
    ASSERT_NE(list, nullptr);
    list->GetSelection(&index, nullptr, 0);
    EXPECT_EQ(index, k.resolution);
    zolCheckBtnControl* box = Box(d, Display::kPageId, Display::kTransparency);
    // For -1 the box must report itself indeterminate, so IsIndeterminate is compared with 1; for
    // 0 it is IsChecked that must return 0.
    EXPECT_EQ(k.transparency < 0 ? box->IsIndeterminate() : box->IsChecked(), k.transparency < 0 ? 1 : k.transparency);
  }
}

TEST_F(EntEditDisplayPagesTest, AGroupsNewCountsReachItsNestedMembers) {
  // Only the group is selected, so 7 can reach the members only by the page walking down into it.
  zolEntEditDlgC& d = Open({outer_});
  Type(d, Display::kPageId, Display::kU, "7");
  ApplyPage(d, Display::kPageId);
  EXPECT_EQ(memberSolid_->data.isoU, 7);
  // This surface sits in inner_, one level below the solid, so a walk over direct members alone
  // would leave it at 3.
  EXPECT_EQ(memberSurface_->IsoU, 7);
  EXPECT_EQ(memberSolid_->data.isoV, 4);
  EXPECT_EQ(memberSurface_->IsoV, 4);
  // solid1_ starts with the same U of 3 but is not in the selection, so it keeps it.
  EXPECT_EQ(solid1_->data.isoU, 3);
}

TEST_F(EntEditDisplayPagesTest, TypedCountsAndResolutionsAreWrittenOnlyWhenValid) {
  solid2_->data.isoU = 3;
  // One solid has the flag and the other does not, which lets the checks below tell a lost flag
  // from one that spread to its neighbour.
  solid2_->SetResolutionFlag(true);
  struct Case {
    const char* what;
    const char* u;
    int item;  // -1: the list left alone
    // The mode is compared only in rows that pick a list item; in the first three rows it is not
    // checked.
    std::int16_t u1, u2, mode;
  };
  const std::vector<Case> cases = {
      {"a new count", "6", -1, 6, 6, 2},
      {"a negative count", "-5", -1, 3, 3, 2},
      {"not a number", "x", -1, 3, 3, 2},
      {"the first resolution item", "3", 0, 3, 3, 0},
      {"the third resolution item", "3", 2, 3, 3, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The rows share the same solids, so the 6 written by the first row has to be put back to 3
    // before the next.
    solid1_->data.isoU = solid2_->data.isoU = 3;
    // Mode 1 lies between the two items picked below, so both 0 and 2 show up as a real change on
    // the solids.
    solid1_->SetResolutionMode(1);
    solid2_->SetResolutionMode(1);
    zolEntEditDlgC& d = Open({solid1_, solid2_, surface_});
    Type(d, Display::kPageId, Display::kU, k.u);
    if (k.item >= 0)
      dynamic_cast<zolDropDownControl*>(Field(d, Display::kPageId, Display::kResolution))->SetSelection(k.item);
    ApplyPage(d, Display::kPageId);
    // For "-5" and "x" both solids must still have 3: input that is refused leaves the old count,
    // and is not turned into 0 or a positive number.
    EXPECT_EQ(solid1_->data.isoU, k.u1);
    EXPECT_EQ(solid2_->data.isoU, k.u2);
    if (k.item >= 0) {
      EXPECT_EQ(solid1_->GetResolutionMode(), k.mode);
      EXPECT_EQ(surface_->GetResolutionMode(), k.mode);
    }
    // The fine-faceting flag stays with its solid.
    EXPECT_TRUE(solid2_->HasResolutionFlag());
    EXPECT_FALSE(solid1_->HasResolutionFlag());
  }
}

// A box left indeterminate means "leave each as it is": changing the U
// count alone neither switches on a plot nor runs the plot refresh.
TEST_F(EntEditDisplayPagesTest, AnIndeterminateAnalysisBoxLeavesEachSolidsFlag) {
  // Only solid1_ has the curvature plot on, so the two flags are 1 and 0 and the box cannot show
  // either.
  AnalysisDisplayOf(solid1_).flags[AnalysisDisplay::kCurvature] = 1;
  zolEntEditDlgC& d = Open({solid1_, solid2_});
  EXPECT_TRUE(Box(d, Display::kPageId, Display::kCurvatureCheck)->IsIndeterminate());
  Type(d, Display::kPageId, Display::kU, "9");
  ApplyPage(d, Display::kPageId);
  // The new U shows that Apply did run, so the unchanged flags below are not just the result of
  // nothing having been written.
  EXPECT_EQ(solid2_->data.isoU, 9);
  EXPECT_EQ(AnalysisDisplayOrDefault(solid1_).flags[AnalysisDisplay::kCurvature], 1);
  EXPECT_EQ(AnalysisDisplayOrDefault(solid2_).flags[AnalysisDisplay::kCurvature], 0);
  EXPECT_EQ(gPlotApplies, 0);

  // Switching it on writes both and refreshes the plot once for the page.
  Open({solid1_, solid2_});
  // The dialog has loaded the two solids again, still with flags 1 and 0, so this click takes the
  // box from indeterminate to checked.
  Click(d, Display::kPageId, Display::kCurvatureCheck, 1);
  ApplyPage(d, Display::kPageId);
  EXPECT_EQ(AnalysisDisplayOrDefault(solid2_).flags[AnalysisDisplay::kCurvature], 1);
  EXPECT_EQ(gPlotApplies, 1);
}

// Levels change only when the user moves their slider; the shown label is
// rounded and never read back.
TEST_F(EntEditDisplayPagesTest, LevelsComeFromTheSliderNotItsRoundedLabel) {
  // This value has more decimals than the label shows, so a level read back from the label would
  // come out different.
  AnalysisDisplayOf(solid1_).levels[AnalysisDisplay::kDraftAngle] = 42.44449;
  // The second level is far from the first, so writing one common level to both solids would be
  // noticed.
  AnalysisDisplayOf(solid2_).levels[AnalysisDisplay::kDraftAngle] = 70.0;
  zolEntEditDlgC& d = Open({solid1_, solid2_, outer_});
  EXPECT_NE(Text(d, Display::kPageId, Display::kDraftLevel), "");
  // Gives Apply something to write that has nothing to do with levels.
  Type(d, Display::kPageId, Display::kV, "8");
  ApplyPage(d, Display::kPageId);
  EXPECT_DOUBLE_EQ(AnalysisDisplayOrDefault(solid1_).levels[AnalysisDisplay::kDraftAngle], 42.44449);
  EXPECT_DOUBLE_EQ(AnalysisDisplayOrDefault(solid2_).levels[AnalysisDisplay::kDraftAngle], 70.0);

  Open({solid1_, solid2_, outer_});
  // Curvature is moved here, not the draft angle, and the one value goes to both selected solids.
  Slide(d, Display::kCurvatureSlider, 30.0);
  EXPECT_EQ(Text(d, Display::kPageId, Display::kCurvatureLevel), "30.0");
  ApplyPage(d, Display::kPageId);
  EXPECT_DOUBLE_EQ(AnalysisDisplayOrDefault(solid1_).levels[AnalysisDisplay::kCurvature], 30.0);
  EXPECT_DOUBLE_EQ(AnalysisDisplayOrDefault(solid2_).levels[AnalysisDisplay::kCurvature], 30.0);
  // Group members get no analysis values.
  EXPECT_EQ(FindAnalysisDisplay(memberSolid_), nullptr);
}

TEST_F(EntEditDisplayPagesTest, TransparencyOfMeshesAndGroupMembersFollowsTheBox) {
  zolEntEditDlgC& d = Open({mesh_});
  // A mesh takes the page's transparency but has no U count, so that field is hidden, not left
  // blank.
  EXPECT_EQ(Field(d, Display::kPageId, Display::kU)->IsShown(), 0);
  Click(d, Display::kPageId, Display::kTransparency, 1);
  ApplyPage(d, Display::kPageId);
  EXPECT_EQ(mesh_->ExtraFlag, 1);

  Open({outer_});
  Click(d, Display::kPageId, Display::kTransparency, 1);
  ApplyPage(d, Display::kPageId);
  EXPECT_EQ(memberSolid_->ExtraFlag, 1);
  EXPECT_EQ(memberSurface_->ExtraFlag, 1);
  // The flag is written to the group as well as to the members below it.
  EXPECT_EQ(outer_->ExtraFlag, 1);
  // One undo takes the whole Apply back.
  ASSERT_EQ(undo_.CountUndoGroups(), 2);
  // There are two groups, one from each ApplyPage: the mesh's and then outer_'s. This takes back
  // the later one, so the group's members return to 0.
  undo_.PerformUndo(0);
  EXPECT_EQ(memberSolid_->ExtraFlag, 0);
  EXPECT_EQ(memberSurface_->ExtraFlag, 0);
}

// A damaged file can link two groups into each other: the walks end.
TEST_F(EntEditDisplayPagesTest, ACyclicGroupIsWalkedOnce) {
  // Builds a loop: a holds b, and b holds solid1_ and then a again. A walk that did not remember
  // where it had been would go from a to b and back without end.
  auto* a = Add(new GroupClass);
  auto* b = Add(new GroupClass);
  a->AddMember(b);
  b->AddMember(solid1_);
  b->AddMember(a);
  // The scan is called directly first; a count of 1 shows that the solid was met and was not
  // counted again on the way round.
  const DisplayScanRecord scan = ScanGroupMembers(a);
  EXPECT_EQ(scan.solids, 1);
  // The same loop now goes through the dialog, where both loading the fields and applying them
  // have to walk the group.
  zolEntEditDlgC& d = Open({a});
  Type(d, Display::kPageId, Display::kU, "5");
  ApplyPage(d, Display::kPageId);
  EXPECT_EQ(solid1_->data.isoU, 5);
}

// Filled by the settings hook, whose lambda captures nothing and so needs a variable at namespace
// scope. The test clears it first because it outlives the test.
std::vector<int> gPlotSettingsRun;

TEST_F(EntEditDisplayPagesTest, TheEnvironmentMapNeedsACurrentWindowAndThePlotsOpenTheirSettings) {
  gPlotSettingsRun.clear();
  // Records which analysis was asked for. The entity count must be 1 because only solid1_ is
  // selected.
  Display::SetPlotSettings([](int analysis, const std::vector<EntData*>& entities) {
    gPlotSettingsRun.push_back(analysis);
    EXPECT_EQ(entities.size(), 1u);
  });
  zolEntEditDlgC& d = Open({solid1_});
  zolEventPushBtn press(BTN_CLICKED);
  PageOf(d, Display::kPageId)->HandleControlEvent(Display::kEnvMapEdit, &press);
  EXPECT_EQ(BoxesWith(Display::kTextNotAvailable), 0u);
  EXPECT_TRUE(plat::IsWindowEnabled(Field(d, Display::kPageId, Display::kCurvatureEdit)->GetSysObj()));
  PageOf(d, Display::kPageId)->HandleControlEvent(Display::kCurvatureEdit, &press);
  PageOf(d, Display::kPageId)->HandleControlEvent(Display::kDraftEdit, &press);
  EXPECT_EQ(BoxesWith(Display::kTextNotAvailable), 0u);
  // The order matters as well as the contents: curvature was pressed before draft angle.
  EXPECT_EQ(gPlotSettingsRun, (std::vector<int>{AnalysisDisplay::kCurvature, AnalysisDisplay::kDraftAngle}));
  // TearDown resets the plot-apply hook but not this one, so the test has to remove it itself.
  Display::SetPlotSettings(nullptr);
}

// Entities destroyed take their in-memory analysis values with them.
TEST_F(EntEditDisplayPagesTest, AnalysisValuesGoWithTheirEntity) {
  // Not passed to Add: the test deletes this solid itself, and the fixture's list would still hold
  // it at TearDown.
  auto* s = new SolidClass;
  AnalysisDisplayOf(s).flags[0] = 1;
  delete s;
  EXPECT_EQ(FindAnalysisDisplay(s), nullptr);
}

// A solid of the assembly subtype as a file reads it back.
SolidClass* AsAssembly(SolidClass* s, std::int16_t type, double offset) {
  s->Header.SetSubType(zolAssemblyEditPage::kAssemblySubType);
  // S1 is the assembly type and params[0] the offset. The test below uses types 1 and 6, which get
  // the page, and kConnectionType, which does not.
  s->data.S1 = type;
  s->data.params[0] = offset;
  return s;
}

TEST_F(EntEditDisplayPagesTest, AssemblyOffsetsChangeOnlyWhereTheyDiffer) {
  auto* mate = AsAssembly(Solid(0, 0, 2), 1, 1.0);
  auto* insert = AsAssembly(Solid(0, 0, 2), 6, 2.0);
  auto* connection = AsAssembly(Solid(0, 0, 2), zolAssemblyEditPage::kConnectionType, 0.0);
  constexpr std::int32_t page = zolAssemblyEditPage::kPageId;
  // One connection in the selection is enough to keep the page away, even though the mate beside
  // it has an offset.
  EXPECT_FALSE(Tabbed(Open({mate, connection}), page));
  struct Case {
    const char* typed;
    double mate, insert;
    bool mateMarked, insertMarked;
  };
  // The offsets start at 1.0 and 2.0. Nothing typed keeps both, "0" is a valid offset and changes
  // both, and "2" changes only the mate because the insert already has it.
  const Case cases[] = {
      {nullptr, 1.0, 2.0, false, false},
      {"0", 0.0, 0.0, true, true},
      {"2", 2.0, 2.0, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed ? k.typed : "nothing typed");
    mate->data.params[0] = 1.0;
    insert->data.params[0] = 2.0;
    // Cleared before each row, so a mark found after Apply belongs to that row.
    mate->Header.OutOfDate = insert->Header.OutOfDate = 0;
    zolEntEditDlgC& d = Open({mate, insert});
    ASSERT_TRUE(Tabbed(d, page));
    // Blank because 1.0 and 2.0 differ. A field left blank must then mean "keep each value", which
    // the first row checks.
    EXPECT_EQ(Text(d, page, zolAssemblyEditPage::kOffset), "");
    if (k.typed) Type(d, page, zolAssemblyEditPage::kOffset, k.typed);
    ApplyPage(d, page);
    EXPECT_DOUBLE_EQ(mate->data.params[0], k.mate);
    EXPECT_DOUBLE_EQ(insert->data.params[0], k.insert);
    EXPECT_EQ(mate->Header.OutOfDate != 0, k.mateMarked);
    EXPECT_EQ(insert->Header.OutOfDate != 0, k.insertMarked);
  }
}

TEST_F(EntEditDisplayPagesTest, ViewScalesRefuseZeroAndSkipViewsThatHaveTheScale) {
  auto* half = Add(new AuxViewClass);
  auto* twice = Add(new AuxViewClass);
  constexpr std::int32_t page = zolAuxViewEditPage::kPageId;
  struct Case {
    const char* typed;
    double half, twice;
    bool halfMarked, twiceMarked;
    std::size_t boxes;
  };
  // The scales start at 0.5 and 2.0. "0" is refused with a single message for the page, not one
  // for each view, and "2" changes and marks only the view at 0.5.
  const Case cases[] = {
      {nullptr, 0.5, 2.0, false, false, 0},
      {"0", 0.5, 2.0, false, false, 1},
      {"2", 2.0, 2.0, true, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed ? k.typed : "nothing typed");
    half->SetScale(0.5);
    twice->SetScale(2.0);
    // Comes after the SetScale calls, so that any mark they leave is not taken for one made by the
    // page.
    half->Header.OutOfDate = twice->Header.OutOfDate = 0;
    // Messages add up over a test, so the refusal from the "0" row has to be dropped before the
    // last row expects none.
    boxes_.clear();
    zolEntEditDlgC& d = Open({half, twice});
    ASSERT_TRUE(Tabbed(d, page));
    if (k.typed) Type(d, page, zolAuxViewEditPage::kScale, k.typed);
    ApplyPage(d, page);
    EXPECT_DOUBLE_EQ(half->GetScale(), k.half);
    EXPECT_DOUBLE_EQ(twice->GetScale(), k.twice);
    EXPECT_EQ(half->Header.OutOfDate != 0, k.halfMarked);
    EXPECT_EQ(twice->Header.OutOfDate != 0, k.twiceMarked);
    EXPECT_EQ(BoxesWith(zolAuxViewEditPage::kTextZeroScale), k.boxes);
  }
}

TEST_F(EntEditDisplayPagesTest, OnlyOffsetConstraintsHaveTheirDistanceEdited) {
  auto* offset = Add(new DCMClass(ConstraintCode::kOffset));
  offset->Value = 1.0;
  auto* parallel = Add(new DCMClass(ConstraintCode::kParallel));
  constexpr std::int32_t page = zolDcmOffsetEditPage::kPageId;
  // A single constraint of another kind withholds the page from the whole selection.
  EXPECT_FALSE(Tabbed(Open({offset, parallel}), page));
  zolEntEditDlgC& d = Open({offset});
  ASSERT_TRUE(Tabbed(d, page));
  EXPECT_EQ(Text(d, page, zolDcmOffsetEditPage::kDistance), "1.0");
  Type(d, page, zolDcmOffsetEditPage::kDistance, "3");
  ApplyPage(d, page);
  EXPECT_DOUBLE_EQ(offset->Value, 3.0);
  // The new distance must also mark the constraint out of date, since Add had cleared that mark.
  EXPECT_NE(offset->Header.OutOfDate, 0);
}

TEST_F(EntEditDisplayPagesTest, HatchScaleAndAngleReachOnlyHatchesTheyChange) {
  auto* first = Add(new HatchClass);
  auto* second = Add(new HatchClass);
  constexpr std::int32_t page = zolHatchEditPage::kPageId;
  struct Case {
    const char* what;
    double scale2;  // the second hatch's scale before
    std::int32_t field;
    const char* typed;
    double scale1After, scale2After, angle1After, angle2After;
    bool firstMarked, secondMarked;
  };
  // In the first row 1.5 replaces scales 1.0 and 2.0, so both hatches change while their angles
  // stay. In the second row 30 is already the first hatch's angle, so only the second goes from 45
  // to 30 and is marked.
  const Case cases[] = {
      {"a scale for two scales", 2.0, zolHatchEditPage::kScale, "1.5", 1.5, 1.5, 30, 45, true, true},
      {"the first's angle", 1.0, zolHatchEditPage::kAngle, "30", 1.0, 1.0, 30, 30, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    first->SetScale(1.0, true);
    second->SetScale(k.scale2, true);
    first->SetAngle(30);
    second->SetAngle(45);
    first->Header.OutOfDate = second->Header.OutOfDate = 0;
    zolEntEditDlgC& d = Open({first, second});
    ASSERT_TRUE(Tabbed(d, page));
    // The field under test starts blank in both rows: the scales are 1.0 and 2.0 in the first, the
    // angles 30 and 45 in the second.
    EXPECT_EQ(Text(d, page, k.field), "");
    Type(d, page, k.field, k.typed);
    ApplyPage(d, page);
    EXPECT_DOUBLE_EQ(first->GetScale(true), k.scale1After);
    EXPECT_DOUBLE_EQ(second->GetScale(true), k.scale2After);
    EXPECT_DOUBLE_EQ(first->GetAngle(), k.angle1After);
    EXPECT_DOUBLE_EQ(second->GetAngle(), k.angle2After);
    EXPECT_EQ(first->Header.OutOfDate != 0, k.firstMarked);
    EXPECT_EQ(second->Header.OutOfDate != 0, k.secondMarked);
  }
  // A scale too small to draw is refused with the Hatch dialog's word,
  // and the angle typed with it is not taken either.
  for (const char* tooSmall : {"0", "-2", "0.00001"}) {
    // The last of the three values is above zero and is refused all the same, so the limit is a
    // small positive scale and not just the sign.
    SCOPED_TRACE(tooSmall);
    first->SetScale(1.0, true);
    first->SetAngle(30);
    first->Header.OutOfDate = 0;
    std::vector<std::string> boxes;
    // Stands in for the fixture's answerer so that the title is recorded along with the text. Null
    // is replaced by an empty string because a std::string cannot be built from a null pointer.
    SetMessageBoxDlgAnswerer([&](const char* text, const char* title, int) {
      boxes.push_back(std::string(title ? title : "") + "|" + (text ? text : ""));
      return 1;
    });
    zolEntEditDlgC& d = Open({first});
    Type(d, page, zolHatchEditPage::kScale, tooSmall);
    Type(d, page, zolHatchEditPage::kAngle, "60");
    ApplyPage(d, page);
    // The answerer refers to this pass's local vector, so it must be removed before that vector
    // goes out of scope.
    SetMessageBoxDlgAnswerer({});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], LanguageText(9852) + "|" + LanguageText(2954));
    EXPECT_DOUBLE_EQ(first->GetScale(true), 1.0);
    EXPECT_DOUBLE_EQ(first->GetAngle(), 30);
    EXPECT_EQ(first->Header.OutOfDate, 0);
  }
  auto* picture = Add(new PictClass);
  // Hatches and pictures each have their own page, and a selection mixing the two gets neither.
  zolEntEditDlgC& d = Open({first, picture});
  EXPECT_FALSE(Tabbed(d, page));
  EXPECT_FALSE(Tabbed(d, zolImageEditPage::kPageId));
}

TEST_F(EntEditDisplayPagesTest, ThePictureOutlineFlagIsWrittenOnlyWhenTheBoxIsSet) {
  auto* on = Add(new PictClass);
  auto* off = Add(new PictClass);
  constexpr std::int32_t page = zolImageEditPage::kPageId;
  struct Case {
    const char* what;
    std::vector<EntData*> picked;
    std::int16_t click;  // -1: no click
    std::uint8_t onAfter, offAfter;
  };
  // In the last row only one picture is picked; the other must stay at the 0 it is reset to, since
  // it is not in the selection.
  const std::vector<Case> cases = {
      {"differing, no click", {on, off}, -1, 1, 0},
      {"differing, clicked on", {on, off}, 1, 1, 1},
      {"one set, unchecked", {on}, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    on->Scaled = 1;
    off->Scaled = 0;
    zolEntEditDlgC& d = Open(k.picked);
    ASSERT_TRUE(Tabbed(d, page));
    // Only a pair can disagree (1 against 0), so the indeterminate state is checked for the
    // two-picture rows alone.
    if (k.picked.size() == 2) {
      EXPECT_TRUE(Box(d, page, zolImageEditPage::kOutlinePick)->IsIndeterminate());
    }
    if (k.click >= 0) Click(d, page, zolImageEditPage::kOutlinePick, k.click);
    ApplyPage(d, page);
    EXPECT_EQ(on->Scaled, k.onAfter);
    EXPECT_EQ(off->Scaled, k.offAfter);
  }
}

using DecalPage = zolDecalEditPage;

// Builds a decal over two points, 2 apart. It is in no list yet: the callers pass it to Add, which
// gives it to the fixture.
zolRenderDecal* NewDecal(std::int16_t autoWrap, std::int16_t wrap) {
  auto* d = new zolRenderDecal;
  d->_WrapAuto = autoWrap;
  d->SetWrapMode(wrap);
  const Pt3D points[2] = {{0, 0, 0}, {0, 2, 0}};
  d->AssignPoints(points, 2);
  return d;
}

// The user picks a list item by its text.
void Choose(zolEntEditCtlPage* page, std::int32_t id, const char* text) {
  // Callers pass the result of PageOf straight in, so a page that was not found is caught here.
  ASSERT_NE(page, nullptr);
  auto* list = dynamic_cast<zolDropDownControl*>(page->FindControlById(id));
  ASSERT_NE(list, nullptr);
  // found stays -1 until an item matches, and the loop stops at the first match. The comparison is
  // exact, including case, which the test with two spellings of a file name depends on.
  std::int32_t count = 0, found = -1;
  list->GetCount(&count);
  char item[260] = {};
  for (int i = 0; i < count && found < 0; ++i)
    if (list->GetItemText(i, item, sizeof item) && std::string(item) == text) found = i;
  ASSERT_GE(found, 0) << text;
  list->SetSelection(found);
  // After the selection is set, the page is handed the change event, so it can react at once, for
  // example by showing the radius field for a cylindrical wrap.
  zolEvent change(LIST_SELCHANGE, kGroupList, list);
  page->HandleControlEvent(id, &change);
}

TEST_F(EntEditDisplayPagesTest, DecalListsOfferOnlyModesThatBuildAShader) {
  // The texts are loaded before the dialog opens, because whether a label fits depends on its
  // words.
  const StagedStrings english;
  ASSERT_TRUE(english.Loaded());
  // This decal's wrap mode is not among the four that the list offers, so the page has no item to
  // select for it.
  auto* custom = Add(NewDecal(0, zolRenderDecal::kWrapShader));
  zolEntEditDlgC& d = Open({custom});
  ASSERT_TRUE(Tabbed(d, DecalPage::kPageId));
  d.Tabs()->ShowPage(DecalPage::kPageId);
  EXPECT_EQ(plat::test::CutTexts(d.GetSysObj()), std::vector<std::string>{}) << "the page's labels show whole";
  auto* wrap = dynamic_cast<zolDropDownControl*>(Field(d, DecalPage::kPageId, DecalPage::kWrapMode));
  std::int32_t items = 0, index = -2;
  wrap->GetCount(&items);
  EXPECT_EQ(items, 4);
  char text[32] = {};
  // Either a failed call or a negative index counts as nothing selected.
  EXPECT_FALSE(wrap->GetSelection(&index, text, sizeof text) && index >= 0) << "nothing selected";
  Type(d, DecalPage::kPageId, DecalPage::kRotation, "15");
  ApplyPage(d, DecalPage::kPageId);
  // Applying a rotation must not replace a mode the list cannot show; having no selection means
  // the wrap mode is left alone.
  EXPECT_EQ(custom->GetWrapMode(), zolRenderDecal::kWrapShader);
  EXPECT_DOUBLE_EQ(custom->GetRotation(), 15.0);
  Choose(PageOf(d, DecalPage::kPageId), DecalPage::kWrapMode, "Cylindrical");
  // Choosing the cylindrical wrap adds a field to the page, so the labels are checked again in the
  // new layout.
  EXPECT_EQ(plat::test::CutTexts(d.GetSysObj()), std::vector<std::string>{}) << "with the radius shown";
  EXPECT_FALSE(Tabbed(Open({custom, solid1_}), DecalPage::kPageId));
}

TEST_F(EntEditDisplayPagesTest, AWrapModeReachesOnlyDecalsThatDoNotWrapThemselves) {
  // The two decals differ only in whether they wrap automatically, so any difference in the result
  // comes from that flag.
  auto* automatic = Add(NewDecal(1, zolRenderDecal::kWrapPlanar));
  auto* manual = Add(NewDecal(0, zolRenderDecal::kWrapPlanar));
  zolEntEditDlgC& d = Open({automatic, manual});
  EXPECT_TRUE(Box(d, DecalPage::kPageId, DecalPage::kAutoWrap)->IsIndeterminate());
  Choose(PageOf(d, DecalPage::kPageId), DecalPage::kWrapMode, "Cylindrical");
  EXPECT_EQ(Field(d, DecalPage::kPageId, DecalPage::kRadius)->IsShown(), 1);
  Type(d, DecalPage::kPageId, DecalPage::kWidth, "0");
  ApplyPage(d, DecalPage::kPageId);
  // The chosen mode was applied to the selection as a whole, but this decal wraps itself and so
  // keeps its planar mode.
  EXPECT_EQ(automatic->GetWrapMode(), zolRenderDecal::kWrapPlanar);
  EXPECT_EQ(manual->GetWrapMode(), zolRenderDecal::kWrapCylindrical);
  // A width of 0 is stored as 1.
  EXPECT_EQ(manual->GetWidth(), 1.0);
  EXPECT_EQ(manual->Header.OutOfDate, 1);
}

// Mixed factors stay as they are until the user moves the slider.
TEST_F(EntEditDisplayPagesTest, MixedDecalFactorsChangeOnlyAfterTheSliderMoves) {
  auto* a = Add(NewDecal(1, zolRenderDecal::kWrapPlanar));
  auto* b = Add(NewDecal(1, zolRenderDecal::kWrapPlanar));
  a->SetOpaqueness(0.3);
  b->SetOpaqueness(0.6);
  zolEntEditDlgC& d = Open({a, b});
  auto* slider = dynamic_cast<zolSliderControl*>(Field(d, DecalPage::kPageId, DecalPage::kFactor));
  double shown = 0;
  slider->GetValue(&shown);
  // With 0.3 and 0.6 the slider stands at 1.0, which is neither decal's value nor their average;
  // writing it back unasked would change both.
  EXPECT_DOUBLE_EQ(shown, 1.0);
  // A change of rotation makes Apply do real work while the slider stays untouched.
  Type(d, DecalPage::kPageId, DecalPage::kRotation, "10");
  ApplyPage(d, DecalPage::kPageId);
  EXPECT_DOUBLE_EQ(a->GetOpaqueness(), 0.3);
  EXPECT_DOUBLE_EQ(b->GetOpaqueness(), 0.6);

  Open({a, b});
  slider->SetValue(0.5, nullptr);
  // Unlike in Slide, the event's own value is not filled in; the 0.5 was put into the slider by
  // SetValue.
  zolEventSlider drag(SLIDER_VALDRAG);
  PageOf(d, DecalPage::kPageId)->HandleControlEvent(DecalPage::kFactor, &drag);
  ApplyPage(d, DecalPage::kPageId);
  EXPECT_DOUBLE_EQ(a->GetOpaqueness(), 0.5);
  EXPECT_DOUBLE_EQ(b->GetOpaqueness(), 0.5);
}

TEST_F(EntEditDisplayPagesTest, ChoosingTheColourLogoGivesEachDecalItsOwnColour) {
  auto* red = Add(NewDecal(1, zolRenderDecal::kWrapPlanar));
  auto* blue = Add(NewDecal(1, zolRenderDecal::kWrapPlanar));
  // Both start in image mode, so choosing the colour logo is a real change for each.
  red->SetLogoMode(zolRenderDecal::kLogoImage);
  blue->SetLogoMode(zolRenderDecal::kLogoImage);
  red->SetColor(RGBColor{255, 0, 0});
  blue->SetColor(RGBColor{0, 0, 255});
  zolEntEditDlgC& d = Open({red, blue});
  Choose(PageOf(d, DecalPage::kPageId), DecalPage::kLogoMode, "Color");
  ApplyPage(d, DecalPage::kPageId);
  EXPECT_EQ(red->GetLogoMode(), zolRenderDecal::kLogoColor);
  // Each logo colour is compared with its own decal's colour. One colour copied to the whole
  // selection would fail for red or for blue.
  EXPECT_EQ(red->GetLogoColor(), red->GetColor());
  EXPECT_EQ(blue->GetLogoColor(), blue->GetColor());
}

// A name that differs from the decal's own only by case is another file.
TEST_F(EntEditDisplayPagesTest, DecalPicturesWhoseNamesDifferByCaseAreDifferentFiles) {
  EntEditDlgCommand(0);
  // The scope object keeps the staged texture folder in place until the end of the test.
  editobject_test::InstalledTreeScope folder("decals", {"RurarIvadev/Textures/logo.bmp"});
  auto* decal = Add(NewDecal(1, zolRenderDecal::kWrapPlanar));
  // The decal's name has a capital L while the staged file is all lower case, so a comparison that
  // ignored case would see no change to write.
  ASSERT_TRUE(decal->SetImageFile("Logo.bmp"));
  zolEntEditDlgC& d = Open({decal});
  // The file list is filled again so that it offers the staged picture before Choose looks for it.
  RefreshFileDropDowns(zolRenderDecal::kDecalFolder);
  Choose(PageOf(d, DecalPage::kPageId), DecalPage::kImage, "logo.bmp");
  ApplyPage(d, DecalPage::kPageId);
  EXPECT_EQ(decal->GetImageFile(), "logo.bmp");
  // Closes the dialog while the staged folder still exists; the folder's scope ends before
  // TearDown would close it.
  EntEditDlgCommand(0);
}

}  // namespace display_pages_test
