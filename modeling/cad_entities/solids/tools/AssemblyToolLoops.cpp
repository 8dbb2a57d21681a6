// "Assembly:", its dispatcher and the loops of its four tools.
#include <functional>
#include <string>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/solids/AssemblyClass.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/tools/AssemblyDirectPlacement.h"
#include "cad_entities/solids/tools/AssemblyTools.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoAction.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

// The "Window" menu's "Assembly" item shows and hides "Assembly:".
constexpr short kAssemblyWindowSlot = 9;
constexpr std::uint32_t kFaceSubPicks = 0x4;
constexpr short kDirectModeStatus = 5;
constexpr std::int16_t kAssemblyToolLoopsUndoWithoutRedo = 1;

// One palette button: its icon, the text ids of its name and tip, and the English name handed over
// beside the translated ones.
struct Item {
  short icon;
  std::uint32_t name, tip;
  const char* english;
};
// The order is binding: a button's index here is the palette's Selection, which
// AssemblyToolDispatch switches on, so 0 is Connection and 3 is Insert.
constexpr Item kItems[] = {
    {218, 3345, 3346, "Connection"},
    {216, 3347, 3348, "Mate"},
    {217, 3349, 3350, "Align"},
    {219, 3351, 3352, "Insert"},
};

// Lets the user pick one solid, or one of its faces. The request starts as a copy of the current
// selection mask, so narrowing it to solids does not alter the mask itself.
bool InteractivePick(bool face, AssemblyPick* out) {
  if (!gSelect) return false;
  SelectRequest request = gSelect->Mask;
  request.RequiredCount = 1;
  request.MaxCount = 1;
  for (std::uint8_t& kind : request.KindFilter) kind = 0;
  request.KindFilter[EntKind::kSolid] = 1;
  if (face) request.PickFlags = kFaceSubPicks;
  gSelect->SelectEntities(request, 0, 0);
  if (ToolChanged || gSelect->Count() == 0) return false;
  // The record is a reference into the selection list, so its values are copied out before the
  // selection is cleared.
  const PickRecord& record = gSelect->SelList()[0];
  out->part = record.Entity;
  out->id = record.FirstHit();
  out->u = record.HitParams[0];
  out->v = record.HitParams[1];
  gSelect->DeselectAll(1);
  return out->part != nullptr;
}

bool InteractivePoint(Pt3D* out) {
  InputEvent event;
  event.Init(1, 1);
  event.GetPlanarInputEvent(kInputOnePoint);
  const bool given = !ToolChanged && event.count >= 1;
  // The point is copied before Destroy, which runs whether or not a point was given.
  if (given) *out = event.GetPt(0);
  event.Destroy();
  return given;
}

// The input functions in use, shared by all passes. They are not null, since SetAssemblyInput
// replaces a null with the interactive function.
AssemblyPickFn gPick = InteractivePick;
AssemblyPointFn gPoint = InteractivePoint;

bool Pick(int prompt, bool face, AssemblyPick* out) {
  ShowStatusText(1, prompt);
  return gPick(face, out);
}

bool Point(int prompt, Pt3D* out) {
  ShowStatusText(1, prompt);
  return gPoint(out);
}

// Without pick input every pass would end at once: the tool then waits for
// the next tool choice instead of spinning.
bool HasInput() {
  // A replaced pick function brings its own input, so the pick loop hooks matter only to the
  // interactive one.
  if (gPick != InteractivePick) return true;
  const PickLoopHooks hooks = GetPickLoopHooks();
  return hooks.nextEvent && hooks.dragRect;
}

// Repeats a pass until the tool changes or the program quits. The pass's result is ignored, so a
// refused or failed placement simply starts the next pass.
void RunPasses(short (*pass)()) {
  if (!HasInput()) {
    WaitForToolChange();
    return;
  }
  while (ToolChanged == 0 && QuitRequested == 0) pass();
}

// Undoes StartTool and must get the same ctrlHook value, or the Ctrl hook would stay installed
// after the tool has ended.
void EndTool(bool ctrlHook) {
  if (ctrlHook && globals) globals->SetControlKeyHook(nullptr);
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 1);
}

void StartTool(bool ctrlHook) {
  ShowAssemblyDistanceField();
  if (ctrlHook && globals) globals->SetControlKeyHook(AssemblyCtrlKeyHook);
  // Cleared on entry so that direct mode left on by an earlier tool does not carry over into this
  // one.
  AssemblyTools().directMode = 0;
}

}  // namespace

AssemblyToolState& AssemblyTools() {
  static AssemblyToolState state;
  return state;
}

void SetAssemblyInput(AssemblyPickFn pick, AssemblyPointFn point) {
  gPick = pick ? pick : InteractivePick;
  gPoint = point ? point : InteractivePoint;
}

// The palette is looked up by its group at each call, so no pointer is kept that could outlive it.
PopUpClass* AssemblyPalette() {
  PopUpClass* found = nullptr;
  return PopUpClass::Find(kAssemblyGroup, &found) ? found : nullptr;
}

// Can be called again: an existing palette is kept, and just its window id and hidden state are
// entered in the globals anew.
void RegisterAssemblyToolPopup() {
  PopUpClass* palette = AssemblyPalette();
  if (!palette) {
    palette = PopUpClass::Create(kVerticalPalette, POPUP_SKINNED, 3, 1, 100, 100);
    if (!palette) return;
    palette->SetButtonSize(0, 30, 24);
    palette->SetMenuId(kAssemblyGroup);
    for (const Item& item : kItems) {
      // Both strings are named locals so that the pointers passed to AddTool stay valid during the
      // call.
      const std::string name = LanguageText(item.name), tip = LanguageText(item.tip);
      palette->AddTool(item.icon, name.c_str(), tip.c_str(), item.english);
    }
    palette->Title = LanguageText(assembly_texts::kPaletteTitle);
    palette->EnglishTitle = "Assembly:";
    // A palette that found no place in the table would be reached by nothing.
    if (!palette->Layout(0)) {
      delete palette;
      return;
    }
  }
  if (globals) {
    // Slots count from 1 and the arrays from 0, so slot 9 is entry 8.
    globals->PaletteWindow[kAssemblyWindowSlot - 1] = palette->WindowId;
    globals->PaletteShown[kAssemblyWindowSlot - 1] = 0;
  }
}

void AssemblyToolDispatch() {
  if (globals) globals->CommandGroup = kAssemblyGroup;
  while (ToolChanged == 0 && QuitRequested == 0) {
    PopUpClass* palette = AssemblyPalette();
    // The selection is read again on each turn, so the button chosen during WaitNextTool decides
    // which tool runs next. A missing palette gives -1 and ends in the default case.
    switch (palette ? palette->Selection : -1) {
      case 0: assembly_tools::ConnectionTool(); break;
      case 1: assembly_tools::MateTool(); break;
      case 2: assembly_tools::AlignTool(); break;
      case 3: assembly_tools::InsertTool(); break;
      default: WaitForToolChange(); break;
    }
    // Without the palette nothing can choose another assembly tool.
    if (!palette) break;
    palette->WaitNextTool();
  }
}

namespace assembly_tools {

// Needs no StartTool or EndTool, as its pass reads neither the typed distance nor direct mode.
void ConnectionTool() { RunPasses(ConnectionPass); }

void MateTool() {
  StartTool(true);
  RunPasses(MatePass);
  EndTool(true);
}

void AlignTool() {
  StartTool(true);
  RunPasses(AlignPass);
  EndTool(true);
}

void InsertTool() {
  // No Ctrl hook here: InsertPass does not look at direct mode.
  StartTool(false);
  RunPasses(InsertPass);
  EndTool(false);
}

}  // namespace assembly_tools

short ConnectionPass() {
  AssemblyPick moving, fixed;
  Pt3D movingPoint, fixedPoint;
  if (!Pick(assembly_texts::kConnectMovingPrompt, false, &moving)) return -1;
  if (!Point(assembly_texts::kConnectMovingPoint, &movingPoint)) return -1;
  if (!Pick(assembly_texts::kConnectFixedPrompt, false, &fixed)) return -1;
  // CheckDistinctParts answers 1 when both picks are the same part, so a true result is the
  // refusal. It comes before the last point is asked for.
  if (CheckDistinctParts(moving.part, fixed.part)) return 0;
  if (!Point(assembly_texts::kConnectFixedPoint, &fixedPoint)) return -1;
  return CreateConnectionAssembly(moving.part, movingPoint, fixed.part, fixedPoint, moving.id, fixed.id) ? 1 : 0;
}

short MatePass() {
  AssemblyPick a, b;
  if (!Pick(assembly_texts::kMateMovingPrompt, true, &a)) return -1;
  if (!CheckMateFace(a.part, a.id)) return 0;
  if (!Pick(assembly_texts::kMateFixedPrompt, true, &b)) return -1;
  if (!CheckMateFace(b.part, b.id) || CheckDistinctParts(a.part, b.part)) return 0;
  // Distance and direct mode are read after both picks, so a value typed or Ctrl pressed while
  // picking still counts.
  const double offset = AssemblyTools().distance;
  if (AssemblyTools().directMode == 1) return DirectMate(a.part, b.part, a.id, a.u, a.v, b.id, b.u, b.v, offset);
  return CreateMateAssembly(a.part, b.part, a, b, offset) ? 1 : 0;
}

short AlignPass() {
  AssemblyPick a, b;
  if (!Pick(assembly_texts::kAlignMovingPrompt, true, &a)) return -1;
  const short kind = CheckAlignFace(a.part, a.id, 0, 1);
  if (!kind) return 0;
  if (!Pick(assembly_texts::kAlignFixedPrompt, true, &b)) return -1;
  // The first face's kind is what the second must match: after a cylinder (kind 2) a plane (kind
  // 1) is refused.
  if (!CheckAlignFace(b.part, b.id, kind, 2) || CheckDistinctParts(a.part, b.part)) return 0;
  if (AssemblyTools().directMode == 1) return DirectAlign(a.part, b.part, a.id, a.u, a.v, b.id, b.u, b.v, 0.0);
  return CreateAlignAssembly(a.part, b.part, a, b, kind) ? 1 : 0;
}

namespace {

// Insert asks for a refused face again, keeping the faces picked before:
// after its message the next click is taken for the same face.
bool PickChecked(int prompt, AssemblyPick* out, const std::function<bool(const AssemblyPick&)>& accepted) {
  // A refused face loops back to the prompt; false comes only from a pick that failed, which is
  // why InsertPass answers -1 for it.
  while (Pick(prompt, true, out))
    if (accepted(*out)) return true;
  return false;
}

}  // namespace

// Takes four faces in a fixed order, since later checks use earlier picks: a on the moving part, b
// an axial face on another part, then planar stops p on a's part and q on b's part. In each check
// the face's kind is tested first, so a refused click shows one message.
short InsertPass() {
  AssemblyPick a, b, p, q;
  if (!PickChecked(assembly_texts::kInsertFacePrompt, &a, [](const AssemblyPick& x) { return CheckAlignFace(x.part, x.id, 0, 1) != 0; }))
    return -1;
  if (!PickChecked(assembly_texts::kInsertAxisPrompt, &b, [&a](const AssemblyPick& x) {
        return CheckAlignFace(x.part, x.id, kAssemblyAxial, 2) && !CheckDistinctParts(a.part, x.part);
      }))
    return -1;
  if (!PickChecked(assembly_texts::kInsertMovingStopPrompt, &p,
                   [&a](const AssemblyPick& x) { return CheckMateFace(x.part, x.id) && !CheckFaceOnPart(a.part, x.part); }))
    return -1;
  if (!PickChecked(assembly_texts::kInsertFixedStopPrompt, &q,
                   [&b](const AssemblyPick& x) { return CheckMateFace(x.part, x.id) && !CheckFaceOnPart(b.part, x.part); }))
    return -1;
  return CreateInsertAssembly(a.part, b.part, a.id, b.id, p, q, AssemblyTools().distance) ? 1 : 0;
}

void ShowAssemblyDistanceField() {
  if (!DataEntryBarExists()) return;
  const std::string label = LanguageText(assembly_texts::kOffsetLabel);
  const char* labels[] = {label.c_str()};
  const double values[] = {AssemblyTools().distance};
  const std::uint8_t kinds[] = {DataEntryKind::kLength};
  DataEntryBar_SetFields(1, labels, values, kinds);
  DataEntryBar_SetHandler(OnAssemblyDistanceChanged, 1);
}

void OnAssemblyDistanceChanged(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  double typed = 0;
  if (!ReadToolValue(texts[0], typed)) return;
  // Stored before the flag is looked at, so the next assembly uses the new distance even when none
  // is bound to the bar.
  AssemblyTools().distance = typed;
  if (flag) return;
  auto* assembly = dynamic_cast<SolidClass*>(DataEntryBarExists() ? DataEntryBar_GetEntity(1) : nullptr);
  if (assembly && assembly->Header.SubType == primitive_subtypes::kAssembly) {
    const double before = assembly->data.params[0];
    // Stays -1 when no group was recorded. Any other value means gUndo exists, which the failure
    // branch relies on.
    std::int32_t group = -1;
    if (gUndo && gUndo->BeginGroup(LanguageText(assembly_texts::kOffsetUndo).c_str(), 1)) {
      group = gUndo->TopUndoCmd() ? gUndo->TopUndoCmd()->Number() : -1;
      assembly->Draw(4);
      // The old data must be recorded before params[0] is overwritten below, or undo would bring
      // back the new offset.
      assembly->UndoAction(UNDO_MISC_DATA, 0);
      gUndo->CloseGroup();
    }
    assembly->data.params[0] = typed;
    assembly->Header.OutOfDate = 1;
    if (assembly->Rebuild() && GetAcisEntity(assembly)) {
      assembly->Draw(1);
    } else {
      // The edit is taken back: by its own group when it is on top, else
      // directly.
      if (group != -1 && gUndo->TopUndoCmd() && gUndo->TopUndoCmd()->Number() == group)
        gUndo->PerformUndo(kAssemblyToolLoopsUndoWithoutRedo);
      // Set back directly as well, which covers the case without an undo group; the body is then
      // rebuilt from the old offset.
      assembly->data.params[0] = before;
      assembly->Header.OutOfDate = 1;
      assembly->Rebuild();
    }
  }
  ShowAssemblyDistanceField();
}

// Turns direct mode on once for each new Ctrl stamp and off at release. With ctrlStamp 0, a stamp
// of 1200 sets the mode and is remembered; further calls with 1200 change nothing; state 0 with
// stamp 0 or -1 clears the mode and the status text.
short AssemblyCtrlKeyHook(short state) {
  if (!globals) return 0;
  AssemblyToolState& s = AssemblyTools();
  const int stamp = globals->CtrlDownTime;
  if (state == 0 && (stamp == -1 || stamp == 0)) {
    s.directMode = 0;
    ShowStatusMessage(kDirectModeStatus, 0, "");
  } else if (stamp != s.ctrlStamp) {
    s.ctrlStamp = stamp;
    s.directMode = 1;
  }
  return 0;
}
