// The point tool group: its palette, the status-line choice of the tool,
// "XYZ", "HOT Button", typed coordinates and the point-style hook.
#include <cmath>
#include <string>

#include "base/CLocaleNumbers.h"
#include "base/IString.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/curves/tools/PointTools.h"
#include "dialogs/PointStyleDlg.h"
#include "drafting/HotButtonClass.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

// Runs the point tool that LastPointSelect names and places points from clicks or typed
// coordinates. PointToolGroup starts a tool, waits for it to return, then decides from the status
// line whether to run another or end. The placing tools install a bar handler and loop on
// PlacePointOnce, which binds each new point to the bar, so that coordinates typed next move that
// point instead of adding one. Points placed or moved here are recorded through RecordOne, each as
// its own undo group.
PopUpClass* gPointToolPopup = nullptr;

namespace {

constexpr int kXyzPrompt = 331;
constexpr int kHotButtonPrompt = 333;
constexpr std::uint32_t kPointPlacedTitle = 332;
constexpr std::uint32_t kButtonPlacedTitle = 334;
constexpr std::uint32_t kPointMovedTitle = 329;
constexpr std::uint32_t kPointTypedTitle = 330;
constexpr std::uint32_t kPointToolGroupPaletteTitle = 344;
constexpr std::uint32_t kCoordinateLabels[3] = {134, 135, 136};

struct Item {
  short icon;
  std::uint32_t statusText, toolTipText;
  const char* name;
};
// The order matches cases 0 to 3 in PointToolGroup. The status line's choices cover just the first
// three; HOT Button has no field there.
constexpr Item kPointToolGroupItems[] = {
    {147, 345, 346, "XYZ"},
    {148, 347, 348, "Along Curve"},
    {149, 349, 350, "On Surface"},
    {204, 351, 352, "HOT Button"},
};
// The status line's tool choices: bitmap and text of fields 0 to 2.
struct Choice {
  short bitmap;
  std::uint32_t text;
};
constexpr Choice kChoices[] = {{257, 353}, {148, 354}, {149, 355}};

// Stamp of the Ctrl press that has already opened the dialog; -2 means none, as -1 is the stamp
// the hook reads as no press.
int gLastStyleCtrlStamp = -2;

std::string PointToolGroupText(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

Pt3D PointToolGroupWorkPlaneOrigin() { return gWorkPlane ? gWorkPlane->GetOrigin() : Pt3D{0, 0, 0}; }

// Does nothing without an undo manager or when the group is refused; the callers go on regardless.
// They pass 3 for a new point and 6 before a move.
void RecordOne(EntData* e, std::uint32_t title, int action) {
  if (!gUndo || !e) return;
  const std::string name = PointToolGroupText(title);
  if (!gUndo->BeginGroup(name.c_str(), 1)) return;
  e->UndoAction(action, 0);
  gUndo->CloseGroup();
}

// One position read with snapping; false when none came or the tool changed.
bool ReadPosition(Pt3D* out) {
  InputEvent event;
  event.Init(1, 1);
  event.GetInputEvent(kInputUntilMinimum);
  // A tool change wins over a point already read. Destroy runs on both outcomes, and *out keeps
  // its old value when false is returned.
  const bool got = ToolChanged == 0 && event.count >= 1;
  if (got) *out = event.GetPt(0);
  event.Destroy();
  return got;
}

// A new point at the position, appended, drawn and recorded; null when it
// could not be made.
PointClass* PlacePoint(const Pt3D& position, std::uint8_t subType, std::uint32_t title) {
  if (!gEntList) return nullptr;
  PointClass* point = PointClass::ConstructAt(position);
  if (!point) return nullptr;
  point->Header.SetSubType(subType);
  if (!gEntList->Append(point)) {
    delete point;
    return nullptr;
  }
  point->Regenerate();
  point->Draw(1);
  RecordOne(point, title, 3);
  return point;
}

}  // namespace

// A cancelled dialog or an invalid choice gives back the style passed in, so the caller can assign
// the result directly.
std::uint8_t ShowPointStyleDialog(std::uint8_t style) {
  std::uint8_t chosen = style;
  if (!RunPointStyleDlg(&chosen)) return style;
  return PointStyle::Valid(chosen) ? chosen : style;
}

// Opens the dialog once for each Ctrl press. With stamp 5000 the first call with state 0 opens it
// and returns 0; further calls with 5000 return 1. A stamp of -1 rearms the hook.
short PointStyleCtrlHook(short state) {
  if (!globals) return 1;
  const int stamp = globals->CtrlDownTime;
  if (state == 0 && stamp != -1 && stamp != gLastStyleCtrlStamp) {
    // Stored before the dialog runs, so a call arriving while it is open does not open a second
    // one for the same press.
    gLastStyleCtrlStamp = stamp;
    gDefaultPointStyle = ShowPointStyleDialog(gDefaultPointStyle);
    return 0;
  }
  if (stamp == -1) gLastStyleCtrlStamp = -2;
  return 1;
}

void ShowPointCoordinates(const Pt3D& point) {
  const std::string x = PointToolGroupText(kCoordinateLabels[0]), y = PointToolGroupText(kCoordinateLabels[1]), z = PointToolGroupText(kCoordinateLabels[2]);
  const char* labels[] = {x.c_str(), y.c_str(), z.c_str()};
  const double values[] = {point.x, point.y, point.z};
  const std::uint8_t kinds[] = {DataEntryKind::kPointX, DataEntryKind::kPointY, DataEntryKind::kPointZ};
  DataEntryBar_SetFields(3, labels, values, kinds);
}

namespace {

// The X, Y, Z fields; a field that does not read as a finite number gives 0.
Pt3D TypedPoint(const DataEntryTexts& texts) {
  double v[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    // Fields are judged one by one: 10, abc and 3 give 10, 0 and 3. The finite test keeps infinity
    // and NaN out of the position.
    if (CScan(texts[i], "%lf", &v[i]) != 1 || !std::isfinite(v[i])) v[i] = 0;
  }
  return {v[0], v[1], v[2]};
}

}  // namespace

void PointEntryHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  if (flag) return;
  const Pt3D typed = TypedPoint(texts);
  auto* point = dynamic_cast<PointClass*>(DataEntryBar_GetEntity(1));
  if (point) {
    // Draw(4) and the undo record must see the old position, so both come before SetPosition.
    point->Draw(4);
    RecordOne(point, kPointMovedTitle, 6);
  } else {
    point = PointClass::ConstructAt(typed);
    if (!point || !gEntList || !gEntList->Append(point)) {
      // Deleting null does nothing, so one branch covers a failed construction, a missing list and
      // a refused append.
      delete point;
      ShowPointCoordinates(typed);
      return;
    }
    RecordOne(point, kPointTypedTitle, 3);
  }
  point->SetPosition(typed);
  point->Regenerate();
  point->Draw(1);
  ShowPointCoordinates(typed);
}

void HotButtonEntryHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                           std::int16_t flag) {
  if (flag) return;
  EntData* bound = DataEntryBar_GetEntity(1);
  // A clicked layer-step point stays bound to the bar and moves as before.
  if (dynamic_cast<PointClass*>(bound)) {
    PointEntryHandler(texts, kinds, changed, flag);
    return;
  }
  const Pt3D typed = TypedPoint(texts);
  // Here bound is null or an entity that is not a point. The button that comes back is handed to
  // the bar, to be the bound entity of the next typed entry.
  HotButtonClass* button = HotButtonClass::PlaceFromBar(typed, bound);
  ShowPointCoordinates(typed);
  if (button) DataEntryBar_Update(button);
}

void BindPointToEntryBar(PointClass* point) {
  if (!point) return;
  ShowPointCoordinates(point->Position());
  DataEntryBar_SetHandler(PointEntryHandler, 1);
  DataEntryBar_SetMode(0);
  DataEntryBar_Update(point);
}

PointClass* PlacePointOnce(std::uint8_t subType) {
  const bool button = subType == PointSubType::kHotButton;
  ShowStatusText(1, button ? kHotButtonPrompt : kXyzPrompt);
  Pt3D position;
  if (!ReadPosition(&position)) return nullptr;
  PointClass* point = PlacePoint(position, subType, button ? kButtonPlacedTitle : kPointPlacedTitle);
  if (point) {
    ShowPointCoordinates(position);
    // PointEntryHandler asks the bar for its entity, so from here on typed coordinates move this
    // point.
    DataEntryBar_Update(point);
  }
  return point;
}

void PlacePointsTool() {
  ShowPointCoordinates(PointToolGroupWorkPlaneOrigin());
  DataEntryBar_SetHandler(PointEntryHandler, 1);
  if (globals) globals->SetControlKeyHook(PointStyleCtrlHook);
  while (ToolChanged == 0) PlacePointOnce(PointSubType::kPlain);
  if (globals) globals->SetControlKeyHook(nullptr);
  DataEntryBar_SetHandler(nullptr, 1);
}

void HotButtonPointTool() {
  ShowPointCoordinates(PointToolGroupWorkPlaneOrigin());
  DataEntryBar_SetHandler(HotButtonEntryHandler, 1);
  while (ToolChanged == 0) PlacePointOnce(PointSubType::kHotButton);
  DataEntryBar_SetHandler(nullptr, 1);
}

void RegisterPointToolPopup() {
  if (gPointToolPopup) return;
  PopUpClass* palette = PopUpClass::Create(kVerticalPalette, 0, 3, 1, 100, 100);
  if (!palette) return;
  palette->SetButtonSize(1, 30, 24);
  for (const Item& item : kPointToolGroupItems) {
    const std::string status = PointToolGroupText(item.statusText), tip = PointToolGroupText(item.toolTipText);
    palette->AddTool(item.icon, status.c_str(), tip.c_str(), item.name);
  }
  palette->Layout(0);
  palette->Title = PointToolGroupText(kPointToolGroupPaletteTitle);
  palette->EnglishTitle = "Point:";
  // Set last, so the global refers only to a filled palette; if Create fails it stays null and a
  // later call tries again.
  gPointToolPopup = palette;
}

void PointToolGroup() {
  StatusLine* line = GetStatusLine();
  if (line) {
    line->Init();
    line->PressedField = LastPointSelect;
    for (std::uint8_t i = 0; i < 3; ++i) {
      const std::string text = PointToolGroupText(kChoices[i].text);
      line->SetField(kStatusIconButton, i, 1, kChoices[i].bitmap, 0, "", text.c_str());
    }
    line->ClearSelection();
    line->Draw();
  }
  for (;;) {
    switch (LastPointSelect) {
      case 0: PlacePointsTool(); break;
      case 1: PointsAlongCurveTool(); break;
      case 2: PointsOnSurfaceTool(); break;
      case 3: HotButtonPointTool(); break;
      // A value outside 0 to 3 has no tool, so the group waits here instead of spinning through
      // the loop.
      default: WaitForToolChange(); break;
    }
    // Picks up the choice pressed while the tool ran. With 1 pressed and the poll giving
    // kStatusFieldChanged, neither break below applies and the next turn runs
    // PointsAlongCurveTool.
    if (line) LastPointSelect = line->PressedField;
    // A click on a choice only changes the tool; anything else ends the group.
    const std::uint8_t changed = StatusLine::PollFieldChange();
    if (changed != 0 && changed != kStatusFieldChanged) break;
    // A poll of 0 without a tool change passes both tests, and the loop runs the selected tool
    // again.
    if (changed == 0 && ToolChanged != 0) break;
  }
  if (line) line->Clear();
}
