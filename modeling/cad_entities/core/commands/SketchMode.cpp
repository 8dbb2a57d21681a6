#include "cad_entities/core/commands/SketchMode.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/core/SketchLinks.h"
#include "cad_entities/core/SketchState.h"
#include "cad_entities/core/commands/ModeUndo.h"
#include "cad_entities/core/commands/SketchModeLayers.h"
#include "cad_entities/curves/SketchGeometry.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/DesignExplorer.h"
#include "display/view/ShadedRenderOptions.h"
#include "preferences/DrawingPrefs.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ViewWindowMenus.h"
#include "ui/commands/WorkPlaneMenu.h"
#include "ui/zolMenuBar.h"
#include "ui/zolMenuItem.h"
#include "undo/UndoManager.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/PublishedDocument.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"

namespace {

constexpr std::uint8_t kWireframeMode = 1;
constexpr std::uint8_t kDeletedState = 2;

struct MenuItemRef {
  short menu;
  short item;
};
// The Window and Work Plane items that sketch mode greys.
constexpr std::array<MenuItemRef, 19> kGreyedItems = {{
    {kWindowMenuId, 2},    {kWindowMenuId, 3},    {kWindowMenuId, 4},    {kWindowMenuId, 6},
    {kWindowMenuId, 8},    {kWindowMenuId, 9},    {kWorkPlaneMenuId, 1}, {kWorkPlaneMenuId, 2},
    {kWorkPlaneMenuId, 3}, {kWorkPlaneMenuId, 4}, {kWorkPlaneMenuId, 5}, {kWorkPlaneMenuId, 6},
    {kWorkPlaneMenuId, 7}, {kWorkPlaneMenuId, 8}, {kWorkPlaneMenuId, 9}, {kWorkPlaneMenuId, 11},
    {kWorkPlaneMenuId, 12}, {kWorkPlaneMenuId, 13}, {kWorkPlaneMenuId, 14},
}};

// What sketch mode sets aside besides the sketch state: the document's undo
// manager, the palettes it closed and the menu items' states.
struct SetAside {
  ModeUndo undo;
  std::vector<short> closedSlots;
  std::array<std::int16_t, kGreyedItems.size()> menuEnabled{};
};

SetAside& Aside() {
  static SetAside aside;
  return aside;
}

SolidClass* AsSketch(EntData* e) {
  return e && !e->Header.Deleted && IsSketchSolid(e) ? dynamic_cast<SolidClass*>(e) : nullptr;
}

Window* SketchWindowRecord() {
  Window* rec = Window::Get(CurrentSketchState().SketchWindow);
  return rec && rec->kind == kDrawingWindow ? rec : nullptr;
}

void TakeOverUndo() { Aside().undo.TakeOver(SketchWindowRecord()); }

bool SketchUndoEmpty() {
  const UndoManager* sketch = Aside().undo.Own(SketchWindowRecord());
  return !sketch || sketch->IsUndoEmpty();
}

void GiveBackUndo() { Aside().undo.GiveBack(SketchWindowRecord(), false); }

zolMenuItem* GreyedItem(const MenuItemRef& ref) {
  return gMenuBar ? gMenuBar->GetMenu()->FindItem(ref.menu * 256 + ref.item) : nullptr;
}

void GreyMenus() {
  SetAside& a = Aside();
  for (std::size_t i = 0; i < kGreyedItems.size(); ++i) {
    zolMenuItem* item = GreyedItem(kGreyedItems[i]);
    a.menuEnabled[i] = item ? item->IsEnabled() : 0;
    if (item) gMenuBar->EnableItem(kGreyedItems[i].menu, kGreyedItems[i].item, 0);
  }
}

// Items come back as they were: one a missing command greyed stays grey.
void RestoreMenus() {
  const SetAside& a = Aside();
  for (std::size_t i = 0; i < kGreyedItems.size(); ++i)
    if (GreyedItem(kGreyedItems[i])) gMenuBar->EnableItem(kGreyedItems[i].menu, kGreyedItems[i].item, a.menuEnabled[i]);
}

// The window slots of the six main palettes (meshes, surfaces, solids,
// lights, sheet tools, assembly), which sketch mode closes.
constexpr std::array<short, 6> kMainPaletteSlots = {2, 3, 4, 6, 8, 9};

PopUpClass* SlotPalette(short slot) {
  const short window = globals->GetWindowSlot(slot);
  return window > 0 ? PopUpClass::FindByWindow(window) : nullptr;
}

void ClosePalettes() {
  SetAside& a = Aside();
  a.closedSlots.clear();
  if (!globals) return;
  for (short slot : kMainPaletteSlots) {
    PopUpClass* palette = SlotPalette(slot);
    if (!globals->IsPaletteShown(slot) && !(palette && palette->IsShown)) continue;
    a.closedSlots.push_back(slot);
    globals->SetPaletteShown(slot, 0);
    if (palette) PopUpClass::DoPaletteOp(palette->WindowId, -1, -1, 4);
  }
}

void ReopenPalettes() {
  SetAside& a = Aside();
  if (!globals) return;
  for (short slot : a.closedSlots) {
    if (PopUpClass* palette = SlotPalette(slot)) PopUpClass::DoPaletteOp(palette->WindowId, -1, -1, 8);
    globals->SetPaletteShown(slot, 1);
  }
  a.closedSlots.clear();
}

void RedrawSketchWindow() {
  if (globals && globals->CurDrawWindow >= 0) InvalidateViewRect(globals->CurDrawWindow, 0, 0, -1, -1);
}

void SetAxisLinesOwned(EntData* sketch, std::uint8_t owned) {
  for (int n = 1; n <= 2; ++n)
    if (EntData* axis = LinkSource(sketch, LINK_SKETCH_AXIS, n)) axis->Header.Member = owned;
}

bool AllDeleted(const EntityList& list) {
  for (const EntData* e : list)
    if (!e->Header.Deleted) return false;
  return true;
}

// A sketch without live members goes with its plane and axis lines, which
// stand for nothing without it.
void DeleteEmptiedSketch(EntData* sketch, EntData* plane) {
  std::vector<EntData*> parts = {sketch};
  if (plane) parts.push_back(plane);
  for (int n = 1; n <= 2; ++n)
    if (EntData* axis = LinkSource(sketch, LINK_SKETCH_AXIS, n)) parts.push_back(axis);
  for (EntData* e : parts) {
    e->Header.SetDeleted(kDeletedState);
    LINK_RemoveLinks(e, false, false);
  }
}

// The solid or kernel surface the sketch's plane was placed on; a plane
// surface as support is no support of the mode.
EntData* SupportOf(EntData* plane) {
  EntData* support = plane ? LinkSource(plane, LINK_SKETCH, 1) : nullptr;
  if (!support) return nullptr;
  const int kind = support->Header.Kind;
  return kind == EntKind::kSolid || kind == EntKind::kKernelSurface ? support : nullptr;
}

}  // namespace

short EditSketchOf(EntData* entity) {
  SolidClass* sketch = AsSketch(entity);
  if (!sketch) sketch = AsSketch(FindDrivenSolid(entity));
  if (!sketch) return 0;
  SketchState& s = CurrentSketchState();
  if (s.SketchMode && s.CurrentSketch == sketch) return 1;
  ExitSketchModeIfActive();
  ResetSketchState();
  TakeSketchLayers(sketch);
  EntData* plane = LinkSource(sketch, LINK_SKETCH, 1);
  if (EntData* support = SupportOf(plane)) {
    s.SupportEntity = support;
    s.SupportLayer = support->Header.LayerId;
    s.SupportInternal = support->Header.Member;
    support->Header.LayerId = s.MemberLayer;
    support->Header.Member = 0;
  }
  if (plane) plane->Header.Locked = 1;
  SetUpSketchLayers(sketch);
  EnterSketchMode(sketch);
  return 1;
}

void EnterSketchMode(EntData* entity) {
  SketchState& s = CurrentSketchState();
  auto* sketch = dynamic_cast<SolidClass*>(entity);
  if (!sketch) return;
  const SketchFrame& frame = sketch->data.sketch;
  const Pt3D normal = frame.normal, xDir = frame.xDir;
  const Pt3D origin = sketch->NumDefPts > 0 ? sketch->Pts[0] : Pt3D{};
  const Pt3D yDir = Pt3DCross(normal, xDir);
  if (gWorkPlane) {
    gWorkPlane->SetFrame(xDir, yDir, normal, origin);
    gWorkPlane->XAxis = xDir;
    gWorkPlane->YAxis = yDir;
    gWorkPlane->Normal = normal;
    gWorkPlane->Origin = origin;
    gWorkPlane->Header.SubType = PlaneSubType::kCustom;
  }
  if (gSCData) {
    s.SavedWorkPlane = gSCData->DropToPlaneMode(-1);
    s.SavedPlaneRestrict = gSCData->PlaneFilterMode(-1);
    gSCData->DropToPlaneMode(1);
    gSCData->PlaneFilterMode(1);
  }
  if (gGeneralPrefs) {
    s.SavedAxisShown = gGeneralPrefs->AxisShown;
    gGeneralPrefs->SetAxisShown(0);
  }
  s.SketchWindow = globals ? globals->CurDrawWindow : -1;
  TakeOverUndo();
  s.SketchMode = 1;
  s.CurrentSketch = sketch;
  s.SavedDisplayMode = CurrentDisplayMode();
  if (gRenderOptions) gRenderOptions->CurrentMode = kWireframeMode;
  if (globals) globals->SketchMode = 1;
  SetAxisLinesOwned(sketch, 0);
  ShowSketchModePalette(true);
  ClosePalettes();
  GreyMenus();
  RedrawSketchWindow();
  SelectMainTool();
}

namespace {

// The flag of a member's link to its sketch.
constexpr std::uint8_t kMemberLinkFlag = 2;

bool IsMemberKind(int kind) {
  return kind == EntKind::kPoint || (kind >= EntKind::kLine && kind <= 13) || kind == 16 || kind == 17 ||
         kind == EntKind::kDimension;
}

// Curves, points and dimensions made on the sketch's member layer while the
// mode was on join the sketch as its members.
void AdoptNewMembers(SolidClass* sketch) {
  const std::int16_t layer = sketch->data.sketch.layerIds[0];
  if (!gEntList || layer == 0) return;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* d = e->GetEnt();
    if (!d || d == sketch || d->Header.Deleted || d->Header.Member || d->Header.LayerId != layer) continue;
    if (!IsMemberKind(d->Header.Kind) || LINK_FindLink(d, sketch, LINK_SKETCH)) continue;
    LINK_AddLink(d, sketch, LINK_SKETCH, 0, kMemberLinkFlag);
  }
}

}  // namespace

void ExitSketchMode() {
  SketchState& s = CurrentSketchState();
  // The mode belongs to its window's document, also when another window is
  // current (one that closes, say).
  std::optional<PublishedDocument> sketchDocument;
  if (Window* rec = SketchWindowRecord(); rec && globals && globals->CurDrawWindow != rec->id)
    sketchDocument.emplace(rec);
  if (gSCData) {
    gSCData->DropToPlaneMode(s.SavedWorkPlane);
    gSCData->PlaneFilterMode(s.SavedPlaneRestrict);
  }
  if (gGeneralPrefs) gGeneralPrefs->SetAxisShown(s.SavedAxisShown);
  s.SketchMode = 0;
  auto* sketch = dynamic_cast<SolidClass*>(s.CurrentSketch);
  EntData* plane = sketch ? LinkSource(sketch, LINK_SKETCH, 1) : nullptr;
  bool deleted = false;
  if (gEntList && sketch) {
    AdoptNewMembers(sketch);
    SetAxisLinesOwned(sketch, 1);
    EntityList contents;
    CollectSketchContents(sketch, contents, true);
    if (AllDeleted(contents)) {
      DeleteEmptiedSketch(sketch, plane);
      deleted = true;
    }
    if (s.SupportEntity) {
      s.SupportEntity->Header.LayerId = s.SupportLayer;
      s.SupportEntity->Header.Member = s.SupportInternal;
    }
    if (!deleted && !SketchUndoEmpty()) {
      LINK_MarkOutOfDate(1, sketch);
      RegenerateOutOfDate(false);
    }
  }
  if (sketch) RestoreSketchLayers(sketch, plane, deleted);
  ToolChanged = 1;
  if (globals) globals->SketchMode = 0;
  if (gRenderOptions) gRenderOptions->CurrentMode = s.SavedDisplayMode;
  GiveBackUndo();
  s.SketchWindow = -1;
  ResetSketchState();
  RebuildFeatureTree(0);
  ShowSketchModePalette(false);
  RestoreMenus();
  CPClass::UpdateMenu(nullptr);
  ReopenPalettes();
  s.KeepShownLayers = 1;
  RedrawSketchWindow();
  SelectMainTool();
}

short ExitSketchModeIfActive() {
  if (CurrentSketchState().SketchMode) ExitSketchMode();
  return 1;
}
