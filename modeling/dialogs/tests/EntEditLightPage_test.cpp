// The light page of the Edit Object dialog over a few lights: merged
// values, what shows for each kind, Apply's limits and what it writes, and
// "Flip Direction".
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/LineClass.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditLightPage.h"
#include "base/MessageBoxDlg.h"
#include "display/view/ColorPalette.h"
#include "plat/window.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "undo/UndoManager.h"

namespace light_page_test {

using Page = zolLightEditPage;

// Counts calls of the reversal hook, not lights reversed. It lives at namespace scope so that the
// hook's captureless lambda can reach it, and SetUp sets it back to zero for each test.
int gReversals = 0;

// Puts its own context, entity list, selection and undo manager behind the program's globals, so
// the dialog works on them alone. Light adds lights to the list, and Open selects some and
// refreshes the dialog. The tests then type into fields or hand the page an event, and Apply runs
// the page's ApplyChanges inside one undo group.
class EntEditLightPageTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // The old context, list and selection pointers are kept so that TearDown can put them back.
    // The undo pointer is not kept and goes back to null.
    savedGlobals_ = globals;
    globals = &context_;
    context_.CurDrawWindow = 0;
    savedList_ = gEntList;
    gEntList = &list_;
    gUndo = &undo_;
    savedSelect_ = gSelect;
    gSelect = &select_;
    UseDialogSettingsFile("");
    // The palette is made once and TearDown leaves it, so later tests in the same run find it
    // there.
    if (!ColorPalette::Exists()) ColorPalette::Create();
    gReversals = 0;
    EntEditShellHooks hooks;
    // Stands in for the shell's reverse command: it walks the global list and turns round the
    // entities flagged as selected. It relies on Open having made the selection.
    hooks.reverseSelection = [] {
      ++gReversals;
      for (EntListElement* e = gEntList ? gEntList->Head() : nullptr; e; e = EntListElement::NextOf(e))
        if (EntData* x = e->GetEnt(); x && x->Header.Selected) x->ReverseDirection();
      return short{1};
    };
    SetEntEditShellHooks(hooks);
  }
  void TearDown() override {
    // The dialog closes first, while the selection, list and undo manager it works on are still in
    // place. The selection is then emptied before DeleteAll destroys the entities it refers to.
    EntEditDlgCommand(0);
    SetEntEditShellHooks({});
    select_.DeselectAll(0);
    gSelect = savedSelect_;
    gUndo = nullptr;
    list_.DeleteAll();
    gEntList = savedList_;
    globals = savedGlobals_;
    ToolkitTest::TearDown();
  }
  // The light stands at (0, 0, 10) and points down Z, which the flip and aim tests count on. The
  // list takes it over, and TearDown's DeleteAll disposes of it.
  LightClass* Light(std::uint8_t kind) {
    auto* light = new LightClass(kind, {0, 0, 10}, {0, 0, -1}, 0.75);
    list_.Append(light);
    light->Header.OutOfDate = 0;
    return light;
  }
  // Replaces the selection with exactly these entities. Call it again after changing lights
  // directly, since the fields are filled from them on the refresh.
  zolEntEditDlgC& Open(const std::vector<EntData*>& entities) {
    select_.DeselectAll(0);
    for (EntData* e : entities) select_.Select(e, 0, 1, 0);
    // An open dialog is reused, so several Open calls within a test work on one dialog. The page
    // may differ with the selection, which is why tests fetch it again.
    if (!IsEntEditDlgOpen()) {
      EXPECT_EQ(EntEditDlgCommand(1), 1);
    }
    RefreshEntEditDlg(0);
    return *GetEntEditDlg();
  }
  // Null when the selection gives the dialog no light page, which is itself an expected result
  // when a curve is selected too.
  static Page* PageOf(zolEntEditDlgC& d) {
    for (zolEntEditCtlPage* p : d.TabbedPages())
      if (p->GetId() == Page::kPageId) return dynamic_cast<Page*>(p);
    return nullptr;
  }
  // The page, brought to the front as its tab would be.
  static Page* ActivePage(zolEntEditDlgC& d) {
    Page* p = PageOf(d);
    if (p) p->Activate(1, 0);
    return p;
  }
  // Null when either the page or the control is missing; the readers below turn that into a blank
  // text, false or an empty list.
  static zolControl* Field(zolEntEditDlgC& d, std::int32_t id) {
    Page* p = PageOf(d);
    return p ? p->FindControlById(id) : nullptr;
  }
  // A missing control reads as "", the same as a blank field. A check for blank text therefore
  // needs the page asserted first.
  static std::string Text(zolEntEditDlgC& d, std::int32_t id) {
    char text[256] = {};
    if (zolControl* c = Field(d, id)) c->GetText(text, sizeof text);
    return text;
  }
  // Sets the text on the system control as a user's typing would change it, then drains pending
  // messages so the page has caught up before the caller goes on.
  static void Type(zolEntEditDlgC& d, std::int32_t id, const char* text) {
    zolControl* c = Field(d, id);
    ASSERT_NE(c, nullptr) << id;
    ASSERT_TRUE(plat::SetWindowText(c->GetSysObj(), text));
    uitest::Drain();
  }
  // The field's number, read the same under every locale.
  static double Number(zolEntEditDlgC& d, std::int32_t id) {
    const std::string text = Text(d, id);
    // Blank or non-numeric text leaves the NaN in place, and since NaN equals nothing, the
    // comparison fails instead of passing on a stray zero.
    double value = std::nan("");
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  }
  // Asks the platform window, not the toolkit's own state. The tests bring the page to the front
  // before they use this.
  static bool Shown(zolEntEditDlgC& d, std::int32_t id) {
    zolControl* c = Field(d, id);
    return c && plat::IsWindowVisible(c->GetSysObj());
  }
  // A control that is not there counts as disabled, so a test that expects false cannot tell the
  // two apart.
  static bool Enabled(zolEntEditDlgC& d, std::int32_t id) {
    zolControl* c = Field(d, id);
    return c && plat::IsWindowEnabled(c->GetSysObj());
  }
  // Entries come in list order, and the callers compare the whole vector, so an extra, missing or
  // reordered entry shows up.
  static std::vector<std::string> Items(zolEntEditDlgC& d, std::int32_t id) {
    std::vector<std::string> items;
    auto* list = dynamic_cast<zolDropDownControl*>(Field(d, id));
    std::int32_t count = 0;
    if (list) list->GetCount(&count);
    char text[64] = {};
    for (int i = 0; i < count; ++i)
      if (list->GetItemText(i, text, sizeof text)) items.emplace_back(text);
    return items;
  }
  // Gives an empty string when nothing is selected, which is what the ambient row expects.
  static std::string Selected(zolEntEditDlgC& d, std::int32_t id) {
    auto* list = dynamic_cast<zolDropDownControl*>(Field(d, id));
    char text[64] = {};
    std::int32_t index = -1;
    if (!list || !list->GetSelection(&index, text, sizeof text) || index < 0) return {};
    return text;
  }
  // Calls the page directly instead of pressing the dialog's button, so it has to open the undo
  // group itself. The changes to several lights and fields then undo as one step.
  void Apply(zolEntEditDlgC& d) {
    ASSERT_TRUE(undo_.BeginGroup("test", 1));
    PageOf(d)->ApplyChanges();
    undo_.CloseGroup();
  }

  // These are the objects that the globals point to during a test. They are members, so each test
  // starts with fresh ones.
  AppContext context_;
  AppContext* savedGlobals_ = nullptr;
  EntListClass list_;
  EntListClass* savedList_ = nullptr;
  UndoManager undo_;
  SelectSet select_;
  SelectSet* savedSelect_ = nullptr;
};

TEST_F(EntEditLightPageTest, WhatEachKindShows) {
  // The flags describe the page with one light of the kind selected; spotRows stands for both the
  // cone field and the projector list.
  struct Case {
    const char* what;
    std::uint8_t kind;
    std::vector<std::string> types;
    const char* selected;  // "" none
    bool typeEnabled, flip, showSource, spotRows, fallOffEnabled;
  };
  // The list offers three kinds. An ambient light is none of them and leaves it unselected, while
  // an area or line light adds its own kind as a fourth entry and locks the list. Only the distant
  // light has its fall-off disabled, at "None".
  const Case cases[] = {
      {"distant", LightKind::kDistant, {"Distant", "Point", "Spot"}, "Distant", true, true, false, false, false},
      {"point", LightKind::kPoint, {"Distant", "Point", "Spot"}, "Point", true, false, false, false, true},
      {"spot", LightKind::kSpot, {"Distant", "Point", "Spot"}, "Spot", true, true, false, true, true},
      {"ambient", LightKind::kAmbient, {"Distant", "Point", "Spot"}, "", true, false, false, false, true},
      {"area", LightKind::kArea, {"Distant", "Point", "Spot", "Area"}, "Area", false, true, true, false, true},
      {"line", LightKind::kLine, {"Distant", "Point", "Spot", "Line"}, "Line", false, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Lights from earlier rows stay in the list but are no longer selected, so they do not affect
    // what the page shows.
    LightClass* light = Light(c.kind);
    zolEntEditDlgC& d = Open({light});
    Page* page = PageOf(d);
    ASSERT_NE(page, nullptr);
    page->Activate(1, 0);
    EXPECT_EQ(Items(d, Page::kType), c.types);
    EXPECT_EQ(Selected(d, Page::kType), c.selected);
    EXPECT_EQ(Enabled(d, Page::kType), c.typeEnabled);
    EXPECT_EQ(Shown(d, Page::kFlip), c.flip);
    EXPECT_EQ(Shown(d, Page::kShowSource), c.showSource);
    EXPECT_EQ(Shown(d, Page::kCone), c.spotRows);
    EXPECT_EQ(Shown(d, Page::kProjectorFile), c.spotRows);
    EXPECT_EQ(Shown(d, Page::kEmissionFile), c.showSource) << "line and area lights only";
    EXPECT_EQ(Enabled(d, Page::kFallOff), c.fallOffEnabled);
    if (c.kind == LightKind::kDistant) {
      EXPECT_EQ(Selected(d, Page::kFallOff), "None");
    }
  }
  auto* curve = LineClass::ConstructFromTwoPoints({0, 0, 0}, {1, 0, 0});
  list_.Append(curve);
  zolEntEditDlgC& d = Open({Light(LightKind::kSpot), curve});
  EXPECT_EQ(PageOf(d), nullptr) << "a curve beside a light removes the page";
}

TEST_F(EntEditLightPageTest, MergedValuesAndWhatApplyWrites) {
  LightClass* a = Light(LightKind::kSpot);
  LightClass* b = Light(LightKind::kSpot);
  // The two spots differ in cone angle and in their switch, so the page has one blank number and
  // one indeterminate check box to show.
  a->Block.ConeAngle = 30;
  b->Block.ConeAngle = 40;
  b->Block.On = 0;
  zolEntEditDlgC& d = Open({a, b});
  Page* page = PageOf(d);
  ASSERT_NE(page, nullptr);
  page->Activate(1, 0);
  EXPECT_EQ(Text(d, Page::kCone), "") << "cone angles differ";
  EXPECT_TRUE(dynamic_cast<zolCheckBtnControl*>(Field(d, Page::kEnabled))->IsIndeterminate());
  EXPECT_TRUE(Enabled(d, Page::kIntensity)) << "a mixed switch leaves the rows usable";

  // An empty string means the field is left alone, and its expected value is then not compared.
  // That applies to beamA in the first row and deltaA in the second.
  struct Case {
    const char* cone;
    const char* delta;
    const char* beam;
    double coneA, coneB, deltaA, beamA;
  };
  // The cone is held to 2..179, the delta to between 0 and half the cone, and the beam to 0..10.
  // So 200 with 100 gives 179 and 179 / 2 = 89.5, while -3 and -1 both become 0.
  const Case cases[] = {
      {"200", "100", "", 179, 179, 89.5, 1},
      {"0", "", "20", 2, 2, 1, 10},
      {"60", "-3", "-1", 60, 60, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cone);
    // Delta and beam go back to common values so that rows do not depend on each other. The cone
    // needs no reset because each row types it.
    a->Block.ConeDeltaAngle = b->Block.ConeDeltaAngle = 5;
    a->Block.BeamDistribution = b->Block.BeamDistribution = 1;
    zolEntEditDlgC& e = Open({a, b});
    Type(e, Page::kCone, c.cone);
    if (*c.delta) Type(e, Page::kDelta, c.delta);
    if (*c.beam) Type(e, Page::kBeam, c.beam);
    Apply(e);
    EXPECT_DOUBLE_EQ(a->Block.ConeAngle, c.coneA);
    EXPECT_DOUBLE_EQ(b->Block.ConeAngle, c.coneB);
    if (*c.delta) {
      EXPECT_DOUBLE_EQ(a->Block.ConeDeltaAngle, c.deltaA);
    }
    if (*c.beam) {
      EXPECT_DOUBLE_EQ(a->Block.BeamDistribution, c.beamA);
    }
    EXPECT_EQ(a->Block.On, 1) << "the untouched mixed switch stays";
    // Typing a cone must not write the switch: the lights still differ, 1 and 0, after three
    // Applies.
    EXPECT_EQ(b->Block.On, 0);
  }
  // The same limits called directly, changing the values in place. The delta of 500 is limited by
  // the cone already cut to 179, not by the 300 passed in, so it ends at 89.5.
  double cone = 300, delta = 500, beam = 11;
  LimitSpotValues(&cone, &delta, &beam);
  EXPECT_DOUBLE_EQ(cone, 179);
  EXPECT_DOUBLE_EQ(delta, 89.5);
  EXPECT_DOUBLE_EQ(beam, 10);
}

TEST_F(EntEditLightPageTest, ATypeChangeAndTheProjectorSwitch) {
  LightClass* point = Light(LightKind::kPoint);
  zolEntEditDlgC& d = Open({point});
  Page* page = PageOf(d);
  ASSERT_NE(page, nullptr);
  page->Activate(1, 0);
  auto* types = dynamic_cast<zolDropDownControl*>(Field(d, Page::kType));
  ASSERT_NE(types, nullptr);
  // Selecting from code changes just the list. The page learns of it from the event handed to it
  // next, as it would after a user's choice.
  types->SelectText("Spot");
  zolEventList changed(LIST_SELCHANGE, nullptr);
  page->HandleControlEvent(Page::kType, &changed);
  EXPECT_TRUE(Shown(d, Page::kCone)) << "the spot rows appear";
  Apply(d);
  EXPECT_EQ(point->Kind(), LightKind::kSpot);
  // The new spot light keeps the 45 it already had, because the cone field that has just appeared
  // was not typed into.
  EXPECT_DOUBLE_EQ(point->Block.ConeAngle, 45) << "only typed spot values are written";

  LightClass* projecting = Light(LightKind::kSpot);
  projecting->SetProjectorFile("Beam.bmp");
  zolEntEditDlgC& e = Open({projecting});
  page = PageOf(e);
  page->Activate(1, 0);
  auto* box = dynamic_cast<zolCheckBtnControl*>(Field(e, Page::kProjector));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsChecked());
  // As with the list, setting the box does not tell the page; the click event does. Unticking it
  // makes Apply clear the stored file name.
  box->SetChecked(0);
  zolEventCheckBtn click(CHK_CLICKED);
  page->HandleControlEvent(Page::kProjector, &click);
  Apply(e);
  EXPECT_EQ(projecting->Block.ProjectorFile, "");
  zolEntEditDlgC& f = Open({projecting});
  page = PageOf(f);
  box = dynamic_cast<zolCheckBtnControl*>(Field(f, Page::kProjector));
  // The box is ticked again on a light whose file is now empty. With no picture picked, the tick
  // alone must not put a name into the light.
  box->SetChecked(1);
  page->HandleControlEvent(Page::kProjector, &click);
  Apply(f);
  EXPECT_EQ(projecting->Block.ProjectorFile, "") << "no image chosen: nothing stored";
}

// A line or area light's photometric file: kept while untouched, even when
// it is not listed; the no-file entry clears it, a listed file is stored;
// a spot light beside them keeps none.
TEST_F(EntEditLightPageTest, TheEmissionFileOfLineAndAreaLights) {
  LightClass* line = Light(LightKind::kLine);
  LightClass* area = Light(LightKind::kArea);
  // Both lights start with the same file, so the page has one common value, and the untouched row
  // can show that Apply leaves it alone.
  line->Block.EmissionFile = area->Block.EmissionFile = "Wide.ies";
  // The rows share the two lights, so their order matters: the untouched row has to come first,
  // while "Wide.ies" is still stored. Null and "" differ here, the latter picking the no-file
  // entry.
  const struct {
    const char* choose;  // null: leave the list alone
    const char* stored;
  } cases[] = {{nullptr, "Wide.ies"}, {"", ""}, {"Round.ies", "Round.ies"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choose ? c.choose : "untouched");
    zolEntEditDlgC& d = Open({line, area});
    Page* page = PageOf(d);
    ASSERT_NE(page, nullptr);
    page->Activate(1, 0);
    EXPECT_TRUE(Shown(d, Page::kEmissionFile));
    if (c.choose) {
      auto* list = dynamic_cast<zolDropDownControl*>(Field(d, Page::kEmissionFile));
      ASSERT_NE(list, nullptr);
      if (*c.choose) {
        // The name is added by hand, so the row does not depend on which photometric files the
        // machine has.
        list->AddItem(c.choose);
        list->SelectText(c.choose);
      } else {
        // Entry 0 is the no-file entry. It is chosen by position, so the test does not rely on its
        // wording.
        list->SetSelection(0);
      }
      zolEventList changed(LIST_SELCHANGE, nullptr);
      page->HandleControlEvent(Page::kEmissionFile, &changed);
    }
    Apply(d);
    EXPECT_EQ(line->Block.EmissionFile, c.stored);
    EXPECT_EQ(area->Block.EmissionFile, c.stored);
  }
}

// A spot light's projector picture: the "None" entry stores no file (never
// the entry's own text), a listed picture is stored, an untouched list keeps
// the light's file.
TEST_F(EntEditLightPageTest, TheProjectorFileListStoresOnlyFileNames) {
  // A row either names a picture to add and pick, gives an entry to select, or does neither. The
  // name is looked at first, so -1 in the last row does not mean untouched.
  const struct {
    int entry;  // -1: leave the list alone
    const char* listed;
    const char* stored;
  } cases[] = {{-1, nullptr, "Beam.bmp"}, {0, nullptr, ""}, {-1, "Glow.png", "Glow.png"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // Each row has a new light that already holds "Beam.bmp", so a cleared or replaced file cannot
    // carry over into the next row.
    LightClass* spot = Light(LightKind::kSpot);
    spot->SetProjectorFile("Beam.bmp");
    zolEntEditDlgC& d = Open({spot});
    Page* page = PageOf(d);
    ASSERT_NE(page, nullptr);
    page->Activate(1, 0);
    auto* list = dynamic_cast<zolDropDownControl*>(Field(d, Page::kProjectorFile));
    ASSERT_NE(list, nullptr);
    if (c.listed) {
      list->AddItem(c.listed);
      list->SelectText(c.listed);
    } else if (c.entry >= 0) {
      list->SetSelection(c.entry);
    }
    // No event is sent for the untouched row, since a selection event would itself count as a
    // choice.
    if (c.listed || c.entry >= 0) {
      zolEventList changed(LIST_SELCHANGE, nullptr);
      page->HandleControlEvent(Page::kProjectorFile, &changed);
    }
    Apply(d);
    EXPECT_EQ(spot->Block.ProjectorFile, c.stored);
  }
}

TEST_F(EntEditLightPageTest, FlipDirectionReversesTheLightsOnce) {
  LightClass* a = Light(LightKind::kSpot);
  LightClass* b = Light(LightKind::kDistant);
  zolEntEditDlgC& d = Open({a, b});
  Page* page = PageOf(d);
  ASSERT_NE(page, nullptr);
  zolEventPushBtn pressed(BTN_CLICKED);
  page->HandleControlEvent(Page::kFlip, &pressed);
  // One call covers both lights, because the hook reverses the whole selection. A call for each
  // light would turn each of them twice and leave them as they were.
  EXPECT_EQ(gReversals, 1);
  EXPECT_TRUE(pressed.handled);
  // Pts[0] is the light's position and Pts[1] the point it aims at. The lights were made pointing
  // down, so an aim above the position proves the reversal.
  EXPECT_GT(a->Pts[1].z, a->Pts[0].z) << "now shining up";
  EXPECT_GT(b->Pts[1].z, b->Pts[0].z);
}

// Where the lights stand and aim: shown for distant, point and spot lights
// (the aim for those that have one), moved by Apply as one undo step; a spot
// light is never left aiming at its own position.
TEST_F(EntEditLightPageTest, PositionAndAimMoveTheLights) {
  LightClass* spot = Light(LightKind::kSpot);
  zolEntEditDlgC& d = Open({spot});
  ASSERT_NE(ActivePage(d), nullptr);
  EXPECT_TRUE(Shown(d, Page::kPositionX));
  EXPECT_TRUE(Shown(d, Page::kAimZ));
  EXPECT_EQ(Number(d, Page::kPositionZ), 10);
  // Copied out before the edit, for the untouched axes and for the undo check further down.
  const Pt3D aimBefore = spot->Pts[1];
  // The field shows a rounded number, so it is compared loosely. The stored point keeps its full
  // precision as long as the field is not typed into.
  EXPECT_NEAR(Number(d, Page::kAimZ), aimBefore.z, 1e-3) << "shown to the document's places";
  // Two of the six coordinates are typed, one for each point, to show that each axis is written by
  // itself.
  Type(d, Page::kPositionX, "5");
  Type(d, Page::kAimZ, "-2");
  Apply(d);
  EXPECT_DOUBLE_EQ(spot->Pts[0].x, 5);
  EXPECT_DOUBLE_EQ(spot->Pts[0].y, 0) << "untouched axes stay";
  EXPECT_DOUBLE_EQ(spot->Pts[0].z, 10);
  EXPECT_DOUBLE_EQ(spot->Pts[1].z, -2);
  EXPECT_DOUBLE_EQ(spot->Pts[1].x, aimBefore.x);
  // The position and the aim were changed in one Apply, so this single undo has to restore both.
  undo_.PerformUndo(0);
  EXPECT_DOUBLE_EQ(spot->Pts[0].x, 0) << "one undo step puts it back";
  EXPECT_DOUBLE_EQ(spot->Pts[1].z, aimBefore.z);

  int boxes = 0;
  // Answers message boxes in place of a user and counts them, so the refusal below does not wait
  // for input.
  SetMessageBoxDlgAnswerer([&](const char*, const char*, int) { return ++boxes; });
  zolEntEditDlgC& e = Open({spot});
  // After the undo the spot is back at (0, 0, 10), so these three values make the aim the same
  // point and leave the light no direction.
  Type(e, Page::kAimX, "0");
  Type(e, Page::kAimY, "0");
  Type(e, Page::kAimZ, "10");
  Apply(e);
  // The answerer refers to the local counter, so it is removed before that goes out of scope.
  SetMessageBoxDlgAnswerer(nullptr);
  EXPECT_EQ(boxes, 1) << "a spot aimed at its own position is refused in a box";
  EXPECT_DOUBLE_EQ(spot->Pts[1].z, aimBefore.z);

  LightClass* point = Light(LightKind::kPoint);
  // Gives the unused second point a known value, so the check after Apply can tell that it was not
  // written.
  point->Pts[1] = Pt3D{};
  // With a spot and a point light together, the page shows only what both have: the position stays
  // and the aim goes.
  zolEntEditDlgC& f = Open({spot, point});
  ASSERT_NE(ActivePage(f), nullptr);
  EXPECT_TRUE(Shown(f, Page::kPositionY));
  EXPECT_FALSE(Shown(f, Page::kAimY)) << "a point light aims at nothing";
  Type(f, Page::kPositionY, "3");
  Apply(f);
  // The typed Y goes to both lights, whose other coordinates are left as they are.
  EXPECT_DOUBLE_EQ(spot->Pts[0].y, 3);
  EXPECT_DOUBLE_EQ(point->Pts[0].y, 3);
  EXPECT_DOUBLE_EQ(point->Pts[1].y, 0) << "a point light's second point stays";

  // One area light in the selection is enough to hide the position, even though the spot beside it
  // has one.
  zolEntEditDlgC& g = Open({spot, Light(LightKind::kArea)});
  ASSERT_NE(ActivePage(g), nullptr);
  EXPECT_FALSE(Shown(g, Page::kPositionX)) << "an area light has no one position";
}

}  // namespace light_page_test
