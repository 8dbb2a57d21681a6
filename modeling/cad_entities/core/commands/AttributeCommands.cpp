/*
 * Applies pen, fill, layer and show-points settings to the selected entities of the current list,
 * with undo where a manager exists. Pen changes open their undo group up front, once a selection
 * is known to exist. Layer and show-points changes open it at the first entity they touch, so a
 * run that changes nothing leaves no empty group. Redrawing differs too: pen changes draw entity
 * by entity, the other two invalidate the window at the end.
 */
#include "cad_entities/core/commands/AttributeCommands.h"

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MenuState.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerNotify.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/UndoRecorder.h"
#include "dialogs/ChangeLayerDlg.h"
#include "drafting/PolyClass.h"
#include "cad_entities/core/commands/DocumentMenus.h"
#include "misc/SelectSet.h"
#include "undo/UndoManager.h"
#include "windows/system/ProgramWindows.h"

std::uint8_t CurrentFillPattern = 0;

namespace {

constexpr std::uint32_t kTextPenGroups[] = {893, 894, 895, 896, 897};
constexpr std::uint32_t kTextLayerGroup = 2121;
constexpr std::uint32_t kTextLayerTitle = 3464;
constexpr std::uint32_t kTextShowPointsGroup = 3237;
constexpr std::uint8_t kArrowKeep = 255;
constexpr short kLayerChangeEntities = 8;
constexpr std::uint8_t kShowPointsBit = 0x01;

void RedrawWindowView() {
  if (globals) InvalidateViewRect(globals->CurDrawWindow, 0, 0, -1, -1);
}

bool ChangePen(EntData* x, short mode, const short* parts) {
  // Without globals a default-built pen is used; binding it to the reference keeps it alive until
  // the function returns.
  const Pen& pen = globals ? globals->DefaultPen : Pen{};
  Pen& own = x->Header.Pen;
  switch (mode) {
    case kPenColor: x->SetColor(pen.GetColor()); return true;
    case kPenFillPattern:
    case kPenFillColor: {
      auto* polygon = dynamic_cast<PolyClass*>(x);
      // Only polygons have a fill. Other entities answer false and are not counted.
      if (!polygon) return false;
      if (mode == kPenFillPattern)
        polygon->SetFillPattern(CurrentFillPattern);
      else if (globals)
        polygon->SetFillColor(globals->GetDefaultFillColor());
      return true;
    }
    case kPenLineStyle:
      // The parts are flags: 0 for pattern, 1 for weight, 2 for width. Parts not flagged keep the
      // entity's own values.
      if (parts && parts[1]) own.SetWeight(pen.GetWeight());
      if (parts && parts[0]) own.SetPattern(pen.GetPattern());
      if (parts && parts[2]) own.SetWidth(pen.GetWidth());
      return true;
    case kPenArrows:
      if (x->Header.Kind == EntKind::kPolygon) return false;
      // 255 masked to seven bits is 127, so a default pen holding 127 leaves the entity's own
      // arrow value alone. The two values are tested separately, and length and width are copied
      // in either case.
      if (pen.GetValue2() != (kArrowKeep & 0x7F)) own.SetValue2(pen.GetValue2());
      if (pen.GetValue3() != (kArrowKeep & 0x7F)) own.SetValue3(pen.GetValue3());
      own.SetArrowLength(pen.GetArrowLength());
      own.SetArrowWidth(pen.GetArrowWidth());
      return true;
    default: return false;
  }
}

void EndLayerMove() {
  NotifyLayerChange(kLayerChangeEntities, false);
  RedrawWindowView();
  RefreshScreenExtents(1);
}

}  // namespace

short ApplyPenAttributes(short mode, const short* parts) {
  if (!gEntList) return 0;
  short count = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x || !x->Header.Selected || !x->IsVisible()) continue;
    // The byte is cleared for both draws and put back only after the second.
    const std::uint8_t selected = x->Header.Selected;
    x->Header.Selected = 0;
    x->Draw(0);
    // A polygon's fill is its own data, which the header does not hold.
    const bool fill = mode == kPenFillPattern || mode == kPenFillColor;
    if (fill && dynamic_cast<PolyClass*>(x))
      x->UndoAction(6, 0);
    else if (UndoManager* undo = gUndo)
      undo->RecordChange(x);
    // Must come after the undo step above, which has to see the old values.
    if (ChangePen(x, mode, parts)) ++count;
    x->Draw(1);
    x->Header.Selected = selected;
  }
  return count;
}

short ApplyPenToSelection(short mode, const short* parts) {
  // The range test guards the table lookup below, where mode is the index.
  if (mode < kPenColor || mode > kPenArrows || CountSelected(0) == 0) return 0;
  UndoManager* undo = gUndo;
  const bool grouped = undo && undo->BeginGroup(LanguageText(kTextPenGroups[mode]).c_str(), 1);
  const short count = ApplyPenAttributes(mode, parts);
  if (grouped) undo->CloseGroup();
  return count;
}

short LayerOfSelection() {
  if (gEntList)
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (const EntData* x = e->GetEnt(); x && x->Header.Selected && !x->Header.Deleted) return x->GetLayer();
  // With nothing selected the current layer is the answer, or 0 when there are no layers.
  return gLayers ? static_cast<short>(gLayers->CurrentLayerId()) : 0;
}

int MoveSelectionToLayer(int layerId) {
  // The range is checked before narrowing: 65537 cut to 16 bits would become 1 and name another
  // layer.
  if (!gEntList || !gLayers || layerId < 0 || layerId > 0xFFFF ||
      !gLayers->LayerExists(static_cast<LayerId>(layerId)))
    return 0;
  const auto target = static_cast<short>(layerId);
  const bool hidden = !gLayers->IsLayerShown(static_cast<LayerId>(layerId));
  UndoManager* undo = gUndo;
  bool grouped = false;
  int count = 0;
  // Paired with the call with 2 at the end, so the code between must not return early.
  RedrawBracket(1);
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x || !x->Header.Selected || x->Header.Deleted || x->GetLayer() == target) continue;
    if (count++ == 0 && undo) grouped = undo->BeginGroup(LanguageText(kTextLayerGroup).c_str(), 1);
    if (grouped) undo->RecordChange(x);
    // An entity going to a hidden layer is unselected and drawn while it is still on its old
    // layer; SetLayer has to come after.
    if (hidden) {
      if (gSelect)
        gSelect->Unselect(x, 0, 1, 0);
      else
        x->Header.Selected = 0;
      x->Draw(0);
    }
    x->SetLayer(target, nullptr);
  }
  if (count) {
    if (grouped) undo->CloseGroup();
    EndLayerMove();
  }
  RedrawBracket(2);
  return count;
}

void ChangeLayerCommand() {
  if (CountSelected(0) == 0 || (globals && globals->SymbolEditMode)) return;
  // The cast undoes the sign of the short: layer 40000 arrives as -25536 and becomes 40000 again.
  auto layer = static_cast<std::uint16_t>(LayerOfSelection());
  if (!RunChangeLayerDlg(LanguageText(kTextLayerTitle).c_str(), &layer)) return;
  MoveSelectionToLayer(layer);
}

std::uint8_t GetShowPointsState() {
  if (gEntList)
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (const EntData* x = e->GetEnt(); x && x->Header.Selected && x->IsVisible())
        return (x->Header.DisplayFlags & kShowPointsBit) ? 1 : 0;
  return globals ? globals->ShowPointsDefault : 0;
}

void ToggleShowPoints() {
  // Read once before the loop, so the first selected visible entity decides for all: a mix of on
  // and off becomes all off if that one is on.
  const bool wasOn = GetShowPointsState() != 0;
  UndoManager* undo = gUndo;
  bool grouped = false;
  int changed = 0;
  if (gEntList) {
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* x = e->GetEnt();
      if (!x || !x->Header.Selected || !x->IsVisible()) continue;
      if (changed++ == 0 && undo) grouped = undo->BeginGroup(LanguageText(kTextShowPointsGroup).c_str(), 1);
      // The flag is written directly only when no undo group is open.
      if (grouped) {
        undo->RecordFlag(x, wasOn ? UndoFlag::kHidePoints : UndoFlag::kShowPoints);
      } else if (wasOn) {
        x->Header.DisplayFlags = static_cast<std::uint8_t>(x->Header.DisplayFlags & ~kShowPointsBit);
      } else {
        x->Header.DisplayFlags |= kShowPointsBit;
      }
      x->ComputeExtents(17);
    }
  }
  if (changed) {
    if (grouped) undo->CloseGroup();
    RedrawWindowView();
  } else {
    // With no entity to change, the default is flipped instead, which GetShowPointsState then
    // reports.
    if (globals) globals->ShowPointsDefault = globals->ShowPointsDefault ? 0 : 1;
  }
  UpdateShowPointsCheck(1);
}
