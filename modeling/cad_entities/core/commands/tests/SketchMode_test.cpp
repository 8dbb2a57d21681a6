// Sketch mode: what entering sets aside and leaving puts back (switches,
// layers, menus, palettes, undo), the end of an emptied sketch, the layers
// a damaged sketch gets again, and the corner symbol's clicks.
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/core/SketchState.h"
#include "cad_entities/core/commands/SketchMode.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "display/view/ShadedRenderOptions.h"
#include "plat/test.h"
#include "preferences/DrawingPrefs.h"
#include "selection_command_fixture.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/ViewWindowMenus.h"
#include "ui/commands/WorkPlaneMenu.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuBar.h"
#include "ui/zolMenuItem.h"

namespace {

// A main palette (surfaces) and the views palette, both open.
constexpr short kOpenPaletteSlot = 3, kViewsPaletteSlot = 5;

std::string SketchModeT(std::uint32_t id) { return LanguageText(id); }

// A unit vector's part, rounded, the same under every locale.
std::string Whole(double v) { return std::to_string(std::lround(v)); }

// Gives the mode real objects to change: work plane, drafting switches, preferences, shading
// options and a menu bar, which the global pointers refer to for the length of a test. Sketch()
// builds a sketch with its layers and links, and State() turns the settings the mode touches into
// texts, so snapshots taken before, during and after can be compared by name.
class SketchModeTest : public zoltest::SelectionCommandTest {
 protected:
  void SetUp() override {
    SelectionCommandTest::SetUp();
    ASSERT_TRUE(plat::test::EnsureApplication());
    gWorkPlane = &plane_;
    gSCData = &assistant_;
    gGeneralPrefs = &prefs_;
    gRenderOptions = &shading_;
    bar_ = std::make_unique<zolMenuBar>(1);
    bar_->GetMenu()->AddSubMenu(BuildWindowMenu());
    bar_->GetMenu()->AddSubMenu(BuildWorkPlaneMenu());
    gMenuBar = bar_.get();
    ResetSketchState();
  }
  void TearDown() override {
    // Leaving comes first because it puts switches and menus back through the globals cleared
    // below. gMenuBar is set to null before the bar is destroyed so that it does not point at a
    // freed one.
    ExitSketchModeIfActive();
    gMenuBar = nullptr;
    bar_.reset();
    gRenderOptions = nullptr;
    gGeneralPrefs = nullptr;
    gSCData = nullptr;
    gWorkPlane = nullptr;
    SelectionCommandTest::TearDown();
  }

  LayerId Layer(const std::string& name, LayerId parent, bool shown = true) {
    const LayerId id = gLayers->CreateLayer(name.c_str(), parent, false);
    gLayers->SetLayerState(id, shown, LAYER_SHOWN);
    return id;
  }
  // A sketch of number 1 with its five layers, its plane and one member line.
  SolidClass* Sketch() {
    const LayerId parent = Layer(SketchModeT(5163), kRootLayer);
    const LayerId own = Layer(SketchModeT(4586) + " 1", parent);
    auto* sketch = Entity<SolidClass>(EntKind::kSolid, kSolidSubtypeSketchSolid);
    sketch->Header.LayerId = static_cast<std::int16_t>(own);
    sketch->Header.Member = 1;
    // The order fixes the slots of layerIds: 0 for members, 1 for constraints, 2 for aids and 3
    // for construction. The tests pick sub-layers by these slots.
    const std::array<std::uint32_t, 4> names = {kSketchMemberLayerText, kSketchConstraintLayerText, kSketchAidsLayerText,
                                                    kSketchConstructionLayerText};
    for (std::size_t i = 0; i < names.size(); ++i)
      sketch->data.sketch.layerIds[i] = static_cast<std::int16_t>(Layer(SketchModeT(names[i]) + " 1", own));
    // This normal and the origin (5, 0, 2) are unlike a ground plane at zero, so a test can tell
    // that the work plane was taken from the sketch.
    sketch->data.sketch.normal = {0, -1, 0};
    sketch->data.sketch.xDir = {1, 0, 0};
    const Pt3D origin{5, 0, 2};
    sketch->AssignPoints(&origin, 1);
    sketchPlane = Entity<SurfClass>(EntKind::kSurface, kSurfaceSubtypeSketchPlane);
    sketchPlane->Header.LayerId = sketch->Header.LayerId;
    LINK_AddLink(sketchPlane, sketch, LINK_SKETCH, 0, 1);
    member = Line({0, 0, 0}, {1, 0, 0});
    member->Header.LayerId = sketch->data.sketch.layerIds[0];
    LINK_AddLink(member, sketch, LINK_SKETCH, 0, 2);
    return sketch;
  }
  // Names come in the order of the layer walk, joined by commas without spaces, and the tests
  // compare this order too. With shownOnly a hidden layer is skipped.
  std::string LayerNames(bool shownOnly) const {
    std::string out;
    for (LayerId id = gLayers->FirstLayer(kAllLayerKinds, true, kNoLayer); id != kNoLayer;
         id = gLayers->NextLayer(id, kAllLayerKinds, true, kNoLayer)) {
      if (shownOnly && !gLayers->TestLayerState(id, LAYER_SHOWN)) continue;
      char name[256];
      out += std::string(out.empty() ? "" : ",") + gLayers->GetLayerName(id, name, sizeof name);
    }
    return out;
  }
  std::string ItemState(short menu, int item) const {
    // Menu and item are packed into one number, menu times 256 plus item, so item 3 of menu 2
    // would be 515. Each lookup yields exactly one character, and the callers count on that to
    // address items by position.
    const zolMenuItem* i = bar_->GetMenu()->FindItem(menu * 256 + item);
    return !i ? "?" : i->IsEnabled() ? "+" : "-";
  }
  // The state sketch mode sets aside, each part as a text.
  std::map<std::string, std::string> State() const {
    // The items the mode greys, then two it leaves alone; "?" for an item
    // the menus lack.
    std::string greyed;
    // Six window items and thirteen work plane items come first, then the two the mode leaves
    // alone: 21 characters, of which the first 19 may turn grey.
    for (int item : {2, 3, 4, 6, 8, 9}) greyed += ItemState(kWindowMenuId, item);
    for (int item : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14}) greyed += ItemState(kWorkPlaneMenuId, item);
    greyed += ItemState(kWindowMenuId, 1) + ItemState(kWorkPlaneMenuId, 10);
    char current[256];
    const Pt3D n = gWorkPlane->GetNormal();
    // A mode of -1 asks for the value without setting it. The undo entry tells managers apart by
    // address: the document's own, another one that is empty, or anything else, a null gUndo
    // included.
    return {
        {"snap to plane", std::to_string(gSCData->DropToPlaneMode(-1))},
        {"plane filter", std::to_string(gSCData->PlaneFilterMode(-1))},
        {"world axes", std::to_string(gGeneralPrefs->AxisShown)},
        {"display mode", std::to_string(CurrentDisplayMode())},
        {"mode", std::to_string(SketchModeActive()) + std::to_string(globals->SketchMode)},
        {"current layer", gLayers->GetLayerName(gLayers->CurrentLayerId(), current, sizeof current)},
        {"shown layers", LayerNames(true)},
        {"menu items", greyed},
        {"palettes", std::to_string(globals->IsPaletteShown(kOpenPaletteSlot)) +
                         std::to_string(globals->IsPaletteShown(kViewsPaletteSlot))},
        {"undo", gUndo == &doc.undo ? "document" : gUndo && gUndo->IsUndoEmpty() ? "own, empty" : "other"},
        {"work plane normal", Whole(n.x) + " " + Whole(n.y) + " " + Whole(n.z)},
    };
  }

  SurfClass* sketchPlane = nullptr;
  EntData* member = nullptr;
  CPClass plane_{PlaneSubType::kGlobal};
  SCData assistant_;
  zolGeneralPrefsGroup prefs_;
  ShadedRenderOptions shading_;
  std::unique_ptr<zolMenuBar> bar_;
};

TEST_F(SketchModeTest, EnteringSetsTheDocumentAsideAndLeavingPutsItBack) {
  SolidClass* sketch = Sketch();
  sketch->data.sketch.layerShown = {1, 0};
  const LayerId parts = Layer("Parts", kRootLayer);
  Layer("Hidden", kRootLayer, false);
  gLayers->SetCurrentLayer(parts);
  // Starting values are unlike those the mode sets: both plane switches 0 against 1, axes 1
  // against 0, display mode 2 against 1. Equal values would let a missing change or a missing
  // restore pass.
  gSCData->DropToPlaneMode(0);
  gSCData->PlaneFilterMode(0);
  gGeneralPrefs->AxisShown = 1;
  shading_.CurrentMode = 2;
  // Slots count from 1 and PaletteWindow from 0, so slot 3 is index 2 and slot 5 index 4. On
  // entering, the first closes and the second stays open, which gives 01 below.
  globals->PaletteWindow[kOpenPaletteSlot - 1] = 77;
  globals->SetPaletteShown(kOpenPaletteSlot, 1);
  globals->PaletteWindow[kViewsPaletteSlot - 1] = 78;
  globals->SetPaletteShown(kViewsPaletteSlot, 1);
  bar_->EnableItem(kWindowMenuId, 3, 0);
  doc.undo.BeginGroup("before", 1);
  doc.undo.RecordCreate(Line({0, 0, 0}, {0, 1, 0}), 0);
  doc.undo.CloseGroup();
  const auto before = State();

  ASSERT_EQ(EditSketchOf(member), 1) << "a member leads to its sketch";
  // The ordinary menu refresh runs before the snapshot, because it must not wake the items the
  // mode has greyed.
  CPClass::UpdateMenu(nullptr);
  const auto during = State();
  // gUndo now points at the mode's own history; this group is recorded there to prove later that
  // it does not reach the document's.
  gUndo->BeginGroup("in the sketch", 1);
  gUndo->RecordCreate(Line({0, 0, 0}, {0, 0, 1}), 0);
  gUndo->CloseGroup();
  EXPECT_EQ(SketchModeClickIn(1, 1, 400, 300), 0);
  ExitSketchMode();
  const auto after = State();

  const std::string sketchLayers = SketchModeT(5163) + "," + SketchModeT(4586) + " 1," + SketchModeT(kSketchMemberLayerText) + " 1," + SketchModeT(kSketchAidsLayerText) + " 1";
  struct Row {
    const char* what;
    std::string during;  // "" for the value before entering
    std::string after;
  };
  // An empty after stands for the value before entering. Only the work plane row names its own:
  // the plane stays on the sketch after leaving and is not put back. The mode text 11 is two
  // flags, each 1.
  const Row rows[] = {
      {"snap to plane", "1", ""},
      {"plane filter", "1", ""},
      {"world axes", "0", ""},
      {"display mode", "1", ""},
      {"mode", "11", ""},
      {"current layer", SketchModeT(kSketchMemberLayerText) + " 1", ""},
      {"shown layers", sketchLayers, ""},
      {"menu items", "", ""},
      {"palettes", "01", ""},
      {"undo", "own, empty", ""},
      {"work plane normal", "0 -1 0", "0 -1 0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // An empty during is not compared here; the menu items have one because their expected text is
    // worked out after the loop.
    if (!row.during.empty()) {
      EXPECT_EQ(during.at(row.what), row.during);
    }
    EXPECT_EQ(after.at(row.what), row.after.empty() ? before.at(row.what) : row.after);
  }
  // Turns the text from before into the one expected during the mode: each item present becomes a
  // minus, a missing one stays a question mark, and the last two are untouched. Writing i + 2 <
  // size keeps the unsigned arithmetic from wrapping on a short text.
  std::string greyed = before.at("menu items");
  for (std::size_t i = 0; i + 2 < greyed.size(); ++i)
    if (greyed[i] != '?') greyed[i] = '-';
  EXPECT_EQ(during.at("menu items"), greyed) << "the Surfaces item was grey before and stays";
  const Pt3D origin = gWorkPlane->GetOrigin();
  EXPECT_EQ((std::array<double, 3>{origin.x, origin.y, origin.z}), (std::array<double, 3>{5, 0, 2}));
  EXPECT_FALSE(doc.undo.IsUndoEmpty()) << "the document's history came back";
  // The document held one group, so a single undo must empty it; anything left would mean the
  // sketch's group had leaked in.
  doc.undo.PerformUndo(0);
  EXPECT_TRUE(doc.undo.IsUndoEmpty()) << "what the sketch did is not in it";
  EXPECT_FALSE(sketch->Header.Deleted);
  EXPECT_EQ(sketch->data.sketch.layerShown, (std::array<std::uint8_t, 2>{1, 0}));
  EXPECT_EQ(sketchPlane->Header.Locked, 0);
}

TEST_F(SketchModeTest, AnEmptiedSketchGoesWithTheLayersNothingElseUses) {
  struct Case {
    const char* why;
    int keptLayer;  // the sub-layer (0 to 3) another entity is put on, or -1
    std::string layersLeft;
  };
  const std::string parent = SketchModeT(5163), own = SketchModeT(4586) + " 1";
  const Case cases[] = {
      {"all five go, the fifth too", -1, parent + ",Parts"},
      {"a used fifth layer stays, and the sketch layer above it", 3, parent + "," + own + "," + SketchModeT(kSketchConstructionLayerText) + " 1,Parts"},
      {"a used constraint layer stays", 1, parent + "," + own + "," + SketchModeT(kSketchConstraintLayerText) + " 1,Parts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    doc.undo.ClearAll();
    doc.list.Clear(true);
    gLayers->Reset(true, false);
    ResetSketchState();
    SolidClass* sketch = Sketch();
    gLayers->SetCurrentLayer(Layer("Parts", kRootLayer));
    // With slot 3 the extra line keeps the construction layer, which in turn keeps the sketch
    // layer above it, while the other three sub-layers go.
    if (c.keptLayer >= 0) Line({0, 0, 0}, {2, 2, 0})->Header.LayerId = sketch->data.sketch.layerIds[c.keptLayer];
    ASSERT_EQ(EditSketchOf(sketch), 1);
    // Deleting the one member line empties the sketch although its plane is still linked: the
    // plane does not count as content.
    member->Header.SetDeleted(2);
    ExitSketchMode();
    EXPECT_EQ(sketch->Header.Deleted, 2);
    EXPECT_EQ(sketchPlane->Header.Deleted, 2) << "the plane goes with its sketch";
    // Layers listed before the common parent are cut off. That parent must be there in each case:
    // without it find returns npos and substr throws.
    EXPECT_EQ(LayerNames(false).substr(LayerNames(false).find(parent)), c.layersLeft);
  }
}

// A line drawn on the member layer while the mode is on is one of the
// sketch's members when it ends, so the sketch is not taken for emptied;
// one drawn before on another layer stays outside.
TEST_F(SketchModeTest, CurvesMadeInTheModeJoinTheSketch) {
  SolidClass* sketch = Sketch();
  EntData* outside = Line({0, 5, 0}, {1, 5, 0});
  ASSERT_EQ(EditSketchOf(sketch), 1);
  // With the old member gone, only the new line can keep the sketch from counting as empty.
  member->Header.SetDeleted(2);
  EntData* drawn = Line({0, 0, 0}, {0, 1, 0});
  drawn->Header.LayerId = sketch->data.sketch.layerIds[0];
  ExitSketchMode();
  EXPECT_EQ(sketch->Header.Deleted, 0);
  EXPECT_NE(LINK_FindLink(sketch, drawn, LINK_SKETCH), nullptr);
  EXPECT_EQ(LINK_FindLink(sketch, outside, LINK_SKETCH), nullptr);
}

TEST_F(SketchModeTest, ASketchWithoutItsLayersGetsThemAgain) {
  struct Case {
    const char* why;
    bool onOrdinaryLayer;
    std::array<std::int16_t, 4> layerIds;
  };
  // In the first case ids such as 40 match no layer, as only Parts has been made. The zeros of the
  // second are not used: ids of real layers overwrite them below.
  const Case cases[] = {
      {"ids of no layer, on the root", false, {40, 41, 0, 43}},
      {"on an ordinary layer, its sub-layers too", true, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    doc.list.Clear(true);
    gLayers->Reset(true, false);
    ResetSketchState();
    auto* sketch = Entity<SolidClass>(EntKind::kSolid, kSolidSubtypeSketchSolid);
    const LayerId parts = Layer("Parts", kRootLayer);
    std::array<std::int16_t, 4> ids = c.layerIds;
    // The index is worked out from the addresses, which names the layers Part 0 to Part 3. They
    // exist but belong to Parts, so an id that finds a layer is not enough: the sketch must get
    // layers of its own.
    if (c.onOrdinaryLayer)
      for (std::int16_t& id : ids) id = static_cast<std::int16_t>(Layer("Part " + std::to_string(&id - &ids[0]), parts));
    sketch->data.sketch.layerIds = ids;
    sketch->Header.LayerId = c.onOrdinaryLayer ? static_cast<std::int16_t>(parts) : 0;
    ASSERT_EQ(EditSketchOf(sketch), 1);
    const SketchState& s = CurrentSketchState();
    char name[256];
    const auto own = static_cast<LayerId>(sketch->Header.LayerId);
    EXPECT_STREQ(gLayers->GetLayerName(own, name, sizeof name), (SketchModeT(4586) + " 1").c_str());
    EXPECT_STREQ(gLayers->GetLayerName(gLayers->GetParentLayer(own), name, sizeof name), SketchModeT(5163).c_str());
    EXPECT_EQ(s.SketchLayer, sketch->Header.LayerId);
    const std::array<std::uint32_t, 4> texts = {kSketchMemberLayerText, kSketchConstraintLayerText, kSketchAidsLayerText,
                                                    kSketchConstructionLayerText};
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const auto id = static_cast<LayerId>(sketch->data.sketch.layerIds[i]);
      EXPECT_STREQ(gLayers->GetLayerName(id, name, sizeof name), (SketchModeT(texts[i]) + " 1").c_str());
      EXPECT_EQ(gLayers->GetParentLayer(id), own);
    }
    EXPECT_EQ(s.MemberLayer, sketch->data.sketch.layerIds[0]);
    EXPECT_EQ(gLayers->CurrentLayerId(), static_cast<LayerId>(s.MemberLayer));
    ExitSketchMode();
  }
}

TEST_F(SketchModeTest, OnlySketchesAndTheirPartsEnterTheMode) {
  SolidClass* sketch = Sketch();
  EntData* loose = Line({0, 0, 0}, {3, 0, 0});
  struct Case {
    const char* why;
    EntData* entity;
    short entered;
  };
  const Case cases[] = {
      {"nothing", nullptr, 0},
      {"a line of no sketch", loose, 0},
      {"the sketch's plane", sketchPlane, 1},
      {"the sketch itself", sketch, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(EditSketchOf(c.entity), c.entered);
    EXPECT_EQ(CurrentSketchEntity(), c.entered ? sketch : nullptr);
    // The member line stays alive, so leaving after the plane case does not remove the sketch that
    // the last case needs.
    ExitSketchModeIfActive();
  }
}

TEST_F(SketchModeTest, OnlyTheCornerSymbolEndsTheMode) {
  // A window of 400 by 300: the symbol's box runs from (311, 211) to the
  // corner; bands of 36 by 70 and 70 by 36 at its top left are left free.
  struct Case {
    short x, y;
    bool ends;
  };
  // The bands start at (311, 211) and include their far edges: the tall one ends at x = 347, y =
  // 281 and the wide one at x = 381, y = 247. So (347, 281) is free while (348, 281), one step
  // right, ends the mode, as does (347, 290), which lies below the tall band.
  const Case cases[] = {
      {400, 300, true},  {399, 299, true},  {348, 281, true},  {382, 248, true},  {311, 211, false},
      {347, 281, false}, {381, 247, false}, {347, 290, true},  {340, 250, false}, {310, 300, false},
      {400, 210, false}, {200, 150, false},
  };
  SolidClass* sketch = Sketch();
  EXPECT_EQ(SketchModeClickIn(400, 300, 400, 300), 0) << "outside sketch mode a click is no tool's business";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    EXPECT_EQ(SketchCornerHit(c.x, c.y, 400, 300), c.ends);
    ASSERT_EQ(EditSketchOf(sketch), 1);
    EXPECT_EQ(SketchModeClickIn(c.x, c.y, 400, 300), c.ends ? 1 : 0);
    EXPECT_EQ(SketchModeActive(), c.ends ? 0 : 1);
    ExitSketchModeIfActive();
  }
}

}  // namespace
