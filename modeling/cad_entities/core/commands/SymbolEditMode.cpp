/*
 * Runs an editing session on one symbol definition, with the session's data in a single static
 * state. BeginMode notes the definition and window, swaps the undo manager, saves the shown layers
 * and then brings the members onto a visible layer; EndSymbolEdit links what was drawn and takes
 * those steps back. The edited pointer also tells whether the mode is on, and the helpers that
 * gather or move members act on whatever definition it names. ReplaceSymbolMember relies on this
 * and borrows the pointer while it works.
 */
#include "cad_entities/core/commands/SymbolEditMode.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "base/LanguageText.h"
#include "base/MenuState.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SheetViews.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/commands/ModeUndo.h"
#include "cad_entities/core/commands/SketchMode.h"
#include "cad_entities/core/commands/SymbolFromTargets.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/SymbolManagerDlg.h"
#include "display/ScopedDC.h"
#include "display/ViewCommands.h"
#include "display/Win2D.h"
#include "display/view/View.h"
#include "drafting/SymbolClass.h"
#include "math/Xform3D.h"
#include "plat/window.h"
#include "ui/commands/MenuPictures.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ViewWindowMenus.h"
#include "ui/zolEventPump.h"
#include "undo/UndoManager.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/SymbolEditEnd.h"
#include "windows/system/Window.h"

namespace {

constexpr std::uint32_t kDeleteQuestion = 698;
constexpr std::uint32_t kDeleteTitle = 699;
constexpr short kFirstGreyedItem = 1, kLastGreyedItem = 4;
constexpr short kTopViewItem = 5;
constexpr short kShowDrawPort = 2;
constexpr short kExtentsAll = 17;
constexpr short kButtonSize = 89;
constexpr int kButtonPicture = 310;

// What the mode holds while it is on.
struct SymbolEditState {
  SymbolClass* edited = nullptr;
  short window = -1;
  SavedLayerState layers;
  std::int32_t explorerMask = 0;
  ModeUndo undo;
};

SymbolEditState& State() {
  static SymbolEditState state;
  return state;
}

// The window is kept by number and looked up at each use, so callers get null once the number no
// longer leads to a drawing window and must allow for that.
Window* EditWindowRecord() {
  Window* rec = Window::Get(State().window);
  return rec && rec->kind == kDrawingWindow ? rec : nullptr;
}

void SymbolEditModeTakeOverUndo() { State().undo.TakeOver(EditWindowRecord()); }

// GiveBack is called even when the record is null; only the activation needs a window.
void SymbolEditModeGiveBackUndo() {
  Window* rec = EditWindowRecord();
  State().undo.GiveBack(rec, true);
  if (rec) Window::Activate(rec, 0);
}

void EnableLayerMenuItems(bool on) {
  for (short item = kFirstGreyedItem; item <= kLastGreyedItem; ++item) MenuEnableItem(kLayerMenuId, item, on);
}

void RedrawEditWindow() {
  if (globals && globals->CurDrawWindow >= 0) InvalidateViewRect(globals->CurDrawWindow, 0, 0, -1, -1);
}

// The general hide comes before the two SetLayerShown calls, so it cannot hide the symbol layers
// again. A negative id means that the layer is not there, and its steps are skipped.
void ShowOnlySymbolLayers() {
  if (!gLayers) return;
  const short construction = GetSymbolConLayer();
  const short display = GetSymbolDisLayer();
  if (construction >= 0) gLayers->SetCurrentLayer(static_cast<LayerId>(construction));
  gLayers->ShowAllLayers(false, kUserLayers, true, kRootLayer);
  if (display >= 0) gLayers->SetLayerShown(static_cast<LayerId>(display), true);
  if (construction >= 0) gLayers->SetLayerShown(static_cast<LayerId>(construction), true);
}

// What New and Edit share once the edited definition is set.
void BeginMode(SymbolClass* definition, bool newDefinition) {
  // The definition and window are stored first because later steps read them from the state: the
  // undo takeover finds its window through s.window, and SetSymbolMembersEditable does nothing
  // while s.edited is null.
  SymbolEditState& s = State();
  s.edited = definition;
  s.window = globals ? globals->CurDrawWindow : short{-1};
  SetSymbolEditEnder(EndSymbolEdit);
  SymbolEditModeTakeOverUndo();
  // A new definition has no members to move, so only the definition itself is placed, on the
  // construction layer. GatherSymbolMembers passes over it there by comparing pointers.
  if (newDefinition) {
    definition->SetLayer(GetSymbolConLayer(), nullptr);
    definition->Header.Member = 0;
  }
  // This has to come before ShowOnlySymbolLayers, or the state saved for the end of the mode would
  // be the reduced one.
  SaveShownLayers(&s.layers);
  ShowOnlySymbolLayers();
  // The answer is the former mask, which EndSymbolEdit hands back to the same function.
  s.explorerMask = DELayerMgr_Select(0, 1);
  if (!newDefinition) SetSymbolMembersEditable(1);
  if (globals) {
    globals->SymbolEditMode = 1;
    globals->LayerSwitchLocked = 1;
  }
  if (newDefinition && s.window >= 0) Window::SetDrawPort(s.window, kShowDrawPort);
  EnableLayerMenuItems(false);
  ViewMenuCommand(kTopViewItem);
  if (ViewClass* view = WindowView()) view->DoCommand(ViewClass::kFitCommand);
  RedrawEditWindow();
}

// Serves both as a link callback and as a direct call for the definition. The data must point to a
// short: nonzero gives the display layer and Member 0, zero gives the store layer and Member 1.
// Deleted entities keep their layer and flag.
short PlaceOnLayer(EntData* member, void* data) {
  const auto* editable = static_cast<const short*>(data);
  if (!member || member->Header.Deleted) return 1;
  member->Header.LayerId = *editable ? GetSymbolDisLayer() : kSymbolStoreLayer;
  member->Header.Member = static_cast<std::uint8_t>(*editable ? 0 : 1);
  return 1;
}

bool IsMemberOf(const EntData* entity, SymbolClass* definition) {
  return LINK_FindLink(entity, definition, LINK_SYMBOL) != nullptr;
}

// The instances are collected first and regenerated afterwards, so the definition's link list is
// not being walked while Regenerate runs.
void RegenerateInstances(SymbolClass* definition) {
  std::vector<EntData*> instances;
  LINK_ForEachCLink(
      definition->Links, LINK_INSTANCE,
      [](EntData* instance, void* data) -> short {
        static_cast<std::vector<EntData*>*>(data)->push_back(instance);
        return 1;
      },
      &instances);
  for (EntData* instance : instances)
    if (instance && !instance->Header.Deleted) instance->Regenerate();
}

// The bitmap is made at the first use and kept in the static from then on. If it could not be
// made, the value stays 0 and the next draw tries again.
plat::Bitmap ButtonPicture() {
  static plat::Bitmap picture = 0;
  if (!picture)
    if (const MenuPictureData* data = FindMenuPicture(kButtonPicture))
      picture = plat::CreateBitmapFromImageData(data->png, data->size);
  return picture;
}

// The square sits flush with the lower right corner: in a window of 800 by 600 it runs from (711,
// 511) to (800, 600).
void DrawButton(short width, short height) {
  const plat::Bitmap picture = ButtonPicture();
  if (!picture) return;
  const int left = width - kButtonSize, top = height - kButtonSize;
  DrawBitmapInRect(2, left, top, left + kButtonSize, top + kButtonSize, static_cast<std::intptr_t>(picture), false);
}

}  // namespace

SymbolClass* EditedSymbolDefinition() { return State().edited; }

// A running session is ended before the new definition is made, so a failure here leaves the mode
// off and the former session closed.
bool NewSymbolCommand() {
  if (State().edited) EndSymbolEdit();
  SymbolClass* definition = nullptr;
  if (!SymbolClass::NewDefinition(&definition, Pt3D{0, 0, 0}, nullptr)) return false;
  BeginMode(definition, true);
  return true;
}

// The definition is checked before a running session is ended, so an unusable one leaves that
// session as it is. Asking for the definition already being edited answers true without a restart,
// which keeps the session's undo manager and saved layers.
bool EditSymbolCommand(SymbolClass* definition) {
  if (!definition && !SymbolClass::GetDefinitionAt(&definition)) return false;
  if (!definition || definition->Header.Deleted || !definition->IsDefinition()) return false;
  if (State().edited == definition) return true;
  if (State().edited) EndSymbolEdit();
  BeginMode(definition, false);
  return true;
}

// The definition is placed by a call of its own, then its linked members by the walk. The
// parameter's address is the callback data, so its type must stay the short that PlaceOnLayer
// reads.
void SetSymbolMembersEditable(short editable) {
  SymbolClass* definition = State().edited;
  if (!definition) return;
  PlaceOnLayer(definition, &editable);
  LINK_ForEachPLink(definition, LINK_SYMBOL, PlaceOnLayer, &editable);
}

// Entities are picked by layer alone, whoever put them there. Links are added only after the list
// has been scanned, and entities already linked are left out, so calling it again with nothing new
// drawn gives 0. The extents are computed afresh even then.
int GatherSymbolMembers() {
  SymbolClass* definition = State().edited;
  if (!definition || !gEntList) return 0;
  const short construction = GetSymbolConLayer();
  std::vector<EntData*> joining;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x || x == definition || x->Header.Deleted || x->Header.LayerId != construction) continue;
    if (!IsMemberOf(x, definition)) joining.push_back(x);
  }
  for (EntData* member : joining) LINK_AddLink(member, definition, LINK_SYMBOL, 0, 3);
  definition->ComputeExtents(kExtentsAll);
  return static_cast<int>(joining.size());
}

void EndSymbolEdit() {
  SymbolEditState& s = State();
  SymbolClass* definition = s.edited;
  if (!definition) return;
  // Gathering comes first so that the new members are already linked when the next call moves the
  // members to the store layer; the other way round they would stay on the construction layer.
  GatherSymbolMembers();
  SetSymbolMembersEditable(0);
  ToolChanged = 1;
  // Needs s.window to find the record, which is why the window number is cleared only further
  // down.
  SymbolEditModeGiveBackUndo();
  if (globals) {
    globals->SymbolEditMode = 0;
    globals->LayerSwitchLocked = 0;
  }
  EnableLayerMenuItems(true);
  RestoreShownLayers(s.layers);
  // Runs once the members are linked and stored, so the instances are rebuilt from the finished
  // definition.
  RegenerateInstances(definition);
  RedrawEditWindow();
  s.edited = nullptr;
  s.window = -1;
  DELayerMgr_Select(s.explorerMask, 1);
}

// The question is asked only when at least one instance exists; a definition without instances is
// deleted straight away.
bool DeleteSymbolCommand() {
  SymbolClass* definition = nullptr;
  if (!SymbolClass::GetDefinitionAt(&definition) || !definition) return false;
  if (SymbolClass::CountInstances(definition) > 0 &&
      !ShowMessageBox(kMessageBoxQuestion, LanguageText(kDeleteQuestion).c_str(), LanguageText(kDeleteTitle).c_str()))
    return false;
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kDeleteTitle).c_str(), 1);
  // A vector of its own, with the definition added last, so one loop deletes the members and the
  // definition alike.
  std::vector<EntData*> doomed = definition->Members();
  doomed.push_back(definition);
  for (EntData* e : doomed) {
    // The undo action is noted before the deleted flag is set on the same entity.
    if (grouped) e->UndoAction(5, UndoFlag::kDelete);
    e->Header.SetDeleted(2);
  }
  if (grouped) gUndo->CloseGroup();
  // No walk over the definition's dependants: they are its instances, which
  // stay and show nothing from now on.
  RegenerateInstances(definition);
  RedrawEditWindow();
  return true;
}

bool SymbolEditButtonIn(short x, short y, short width, short height) {
  if (!globals || !globals->SymbolEditMode || !State().edited) return false;
  // The button's picture has the corner shape of the sketch mode's.
  if (!SketchCornerHit(x, y, width, height)) return false;
  // The mode ends at once, then the loop runs until mouse tracking answers 0, and only after that
  // is the tool command posted.
  EndSymbolEdit();
  while (ToolkitTrackMouse() != 0) {
  }
  PostToolCommand(0, 0);
  return true;
}

// With draw at 0 this is only the click test. When drawing, a current device context is used as it
// is; without one the window's own is fetched and released here.
bool SymbolEditButton(short x, short y, short draw) {
  if (!globals || !globals->SymbolEditMode || !State().edited || globals->CurDrawWindow < 0) return false;
  const short window = globals->CurDrawWindow;
  short width = 0, height = 0;
  GetViewWindowSize(window, &width, &height);
  if (!draw) return SymbolEditButtonIn(x, y, width, height);
  if (width <= 0 || height <= 0) return false;
  if (CurrentDC()) {
    DrawButton(width, height);
    return true;
  }
  const plat::Wnd wnd = GetViewWindowHandle(window);
  const plat::Dc dc = wnd ? plat::GetDC(wnd) : plat::Dc{};
  if (!dc) return false;
  {
    // The inner block ends the ScopedDC before ReleaseDC gives the context back.
    ScopedDC device(dc);
    DrawButton(width, height);
  }
  plat::ReleaseDC(wnd, dc);
  return true;
}

// Lends the definition to the edit state so that the shared member functions work on it, without
// starting the mode. An instance is first resolved to its definition. The former edited pointer,
// the shown layers and the explorer mask are put back before it returns.
int ReplaceSymbolMember(EntData* member, SymbolClass* symbol) {
  constexpr std::uint32_t kReplaceGroup = 4004;
  SymbolClass* definition = symbol;
  if (symbol && symbol->IsInstance() && !symbol->GetDefinition(&definition)) return 0;
  if (!member || !definition || !gEntList || !gSelect || gSelect->Count() == 0) return 0;
  // Copied because the loop below runs after layers have changed and while new entities are being
  // appended.
  const std::vector<PickRecord> picked(gSelect->SelList().begin(), gSelect->SelList().end());
  SymbolEditState& s = State();
  SymbolClass* const editedBefore = s.edited;
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kReplaceGroup).c_str(), 1);
  SavedLayerState layers;
  SaveShownLayers(&layers);
  ShowOnlySymbolLayers();
  const std::int32_t listed = DELayerMgr_Select(0, 1);
  s.edited = definition;
  SetSymbolMembersEditable(1);
  if (gUndoRecorder) {
    gUndoRecorder->RecordLinks(member);
    gUndoRecorder->RecordLinks(definition);
  }
  if (!gUndoRecorder || !gUndoRecorder->RecordFlag(member, UndoFlag::kDelete)) member->Header.SetDeleted(1);
  // Copies of the picked entities in place join the definition; the
  // clipboard is left as the user filled it.
  const short construction = GetSymbolConLayer();
  int added = 0;
  for (const PickRecord& r : picked) {
    EntData* x = r.Entity;
    if (!x || x == definition || x->Header.Deleted) continue;
    EntData* copy = x->Copy(Xform3D());
    if (!copy) continue;
    // A copy that the list refuses still belongs to this function and is deleted; an accepted one
    // is left to the list.
    if (!gEntList->Append(copy)) {
      delete copy;
      continue;
    }
    copy->EnsureExtents();
    copy->SetLayer(construction, nullptr);
    copy->Header.Owner = 0;
    if (gUndoRecorder) gUndoRecorder->RecordCreate(copy, 0);
    LINK_AddLink(copy, definition, LINK_SYMBOL, 0, 3);
    ++added;
  }
  definition->ComputeExtents(kExtentsAll);
  // Must run while s.edited still names this definition. It also takes the fresh copies from the
  // construction layer to the store layer, since they are linked by now.
  SetSymbolMembersEditable(0);
  s.edited = editedBefore;
  RestoreShownLayers(layers);
  DELayerMgr_Select(listed, 1);
  SymbolClass::SetDefinitionIndex(static_cast<short>(SymbolClass::CountDefinitions() - 1));
  RegenerateInstances(definition);
  if (grouped) gUndo->CloseGroup();
  RedrawEditWindow();
  return added;
}

void InstallSymbolManagerHooks() {
  SymbolManagerHooks hooks;
  hooks.newDefinition = NewSymbolCommand;
  // The null argument makes EditSymbolCommand look up the current definition itself.
  hooks.editDefinition = [] { return EditSymbolCommand(nullptr); };
  hooks.deleteDefinition = DeleteSymbolCommand;
  hooks.selectionTool = [] {
    if (globals) {
      globals->CommandGroup = 100;
      globals->CommandItem = 0;
    }
    ToolChanged = 1;
  };
  SetSymbolManagerHooks(hooks);
}
