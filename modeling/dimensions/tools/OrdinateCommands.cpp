// The Ordinates tool: the first click of a run makes the base ordinate,
// every later click an ordinate measured from it and linked to it, so that
// moving the base moves them all. Each click makes its dimension at once.
#include <cstring>
#include <new>
#include <string>

#include "base/LanguageText.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "dimensions/DimCreation.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/OrdinateDim.h"
#include "dimensions/tools/DimensionTools.h"
#include "display/DrawUtil.h"
#include "math/Pt3DGeometry.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolCursor.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

// Turns clicks into ordinate dimensions inside the input callback, while the input is still
// running. OrdinateRun sets up the bar, callback and prompts, then restarts the input until it is
// interrupted. OrdinatePoint makes one dimension per new point: the first becomes the base and
// later ones are linked to it. The base and the number of points already handled are shared state,
// so StartOrdinateInput must run before the first input of a run.
std::uint8_t gOrdinateOption = 0;

namespace {

constexpr std::uint8_t kHorizontalRun = 77, kVerticalRun = 78;
constexpr std::uint32_t kBarLabel = 439, kOrdinateCommandsCreateUndoText = 3260, kOrdinateCommandsEditUndoText = 3261;
constexpr DimOptionButton kOrdinateOptions[] = {{1127, 3296}, {1132, 3304}};

struct OrdinatePrompts {
  int start, afterBase, later;
  short startCursor, baseCursor;
};
constexpr OrdinatePrompts kHorizontalPrompts{444, 442, 443, 39, 40};
constexpr OrdinatePrompts kVerticalPrompts{447, 445, 446, 41, 42};

// The base is held with its id: once it is undone or deleted (its memory may
// then hold another entity) the run has no base, and the next click makes one.
OrdinateDim* gOrdinateBase = nullptr;
std::int32_t gOrdinateBaseId = 0;
// The points of the running input already turned into dimensions: a held
// button reports the same point more than once.
std::int32_t gHandledPoints = 0;

bool OrdinateCommandsInterrupted() { return ToolChanged != 0 || QuitRequested != 0; }

void SetBase(OrdinateDim* base) {
  gOrdinateBase = base;
  // The id is stored together with the pointer because the pointer alone cannot show whether the
  // entity is still the same one.
  gOrdinateBaseId = base ? base->Header.EntityId : 0;
}

void OrdinateCommandsRecordCreation(EntData* entity) {
  // Evaluates to false when there is no undo manager, which also guards the CloseGroup call below.
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kOrdinateCommandsCreateUndoText).c_str(), 1);
  entity->UndoAction(3, 0);
  if (grouped) gUndo->CloseGroup();
}

// The array needs room for three points, because the leader end is written into points[2]. Nothing
// is appended or recorded until the layout has succeeded, so a failure only has to delete the
// dimension.
DimenClass* CreateOrdinate(Pt3D* points, std::uint8_t subtype, bool alongY) {
  if (!points) return nullptr;
  DimenClass* d = SetUpNewDimension(new (std::nothrow) OrdinateDim(DefaultDimStyle), subtype);
  if (!d) return nullptr;
  const Pt3D axis = gWorkPlane ? (alongY ? gWorkPlane->GetYAxis() : gWorkPlane->GetXAxis())
                               : (alongY ? Pt3D{0, 1, 0} : Pt3D{1, 0, 0});
  Pt3D leader;
  // The leader gets the length of the style's FirstOffset. Without a work plane, a horizontal
  // ordinate at (5,3,0) with an offset of 0.5 has its leader end at (5,3.5,0).
  Pt3DScaleTo(&leader, axis, d->Style.FirstOffset);
  points[2] = points[1] + leader;
  d->AssignPoints(points, 3);
  d->SetText(gDimDefaultTexts.Ordinate.c_str());
  if (!d->Regenerate() || !AppendNewDimension(d)) {
    delete d;
    return nullptr;
  }
  OrdinateCommandsRecordCreation(d);
  d->Draw(1);
  DataEntryBar_Update(d);
  return d;
}

void ShowOrdinateBar() {
  const std::string label = LanguageText(kBarLabel);
  const char* entries[2] = {label.c_str(), gDimDefaultTexts.Ordinate.c_str()};
  const double values[1] = {0};
  const std::uint8_t kinds[1] = {DataEntryKind::kText};
  DataEntryBar_SetFields(1, entries, values, kinds);
}

void OrdinatePoint(InputEvent* event, const Pt3D& cursor, short reason, std::uint8_t direction) {
  if (!event) return;
  const OrdinatePrompts& prompts = direction == kVerticalRun ? kVerticalPrompts : kHorizontalPrompts;
  OrdinateDim* base = OrdinateBase();
  // Only the held-button report creates dimensions. Other reports serve snapping and the dragging
  // of a selected dimension's text.
  if (reason != kPreviewMovedHeld) {
    if (!gSelect || gSelect->Count() == 0) return;
    // With no recent snap, the base's measured point is offered as the recent point, so that
    // following points can be aligned with it.
    if (base && gSCData && gSCData->RecentSnapCount == 0 && base->GetNumDefPoints() > 1)
      gSCData->SetRecentPoints(&base->Pts[1], 1);
    EntData* first = gSelect->SelList()[0].Entity;
    if (first && first->Header.Kind == EntKind::kDimension)
      if (auto* dimension = dynamic_cast<DimenClass*>(first)) TryDragDimText(dimension, cursor, 0);
    return;
  }
  // A count below the handled number means that the input has lost points or started again, so the
  // old number no longer applies.
  if (event->count < gHandledPoints) gHandledPoints = 0;
  if (event->count <= 0 || event->count == gHandledPoints) return;
  // Set before the dimension is made, so that a creation that fails is not tried again for the
  // same point.
  gHandledPoints = event->count;
  Pt3D points[3];
  points[1] = event->GetPt(event->count - 1);
  if (base || event->count > 1) {
    ShowStatusText(1, prompts.later);
  } else {
    DrawUtil::DrawDot(&points[1], 2);
    SetCursorIndex(prompts.baseCursor);
    ShowStatusText(1, prompts.afterBase);
  }
  // Without a base the click is the base point, also when an earlier base
  // of this run was undone.
  points[0] = base && base->GetNumDefPoints() > 0 ? base->Pts[0] : points[1];
  DimenClass* made = direction == kVerticalRun ? CreateVertOrdinate(points) : CreateHorzOrdinate(points);
  if (!made) return;
  if (base) {
    event->toolObject = made->Header.EntityId;
    // The link goes from the base to the new ordinate, so it can be made only once creation has
    // succeeded.
    LINK_AddLink(base, made, LINK_DIM_ORD_BASE, 0, 1);
  } else {
    // CreateOrdinate has already laid the dimension out as an ordinary ordinate, so it is
    // regenerated after the base flag is set.
    made->Style.DimFlags = static_cast<std::int16_t>(made->Style.DimFlags | OrdinateDim::kBaseFlag);
    made->Regenerate();
    // The static cast holds because both create functions build an OrdinateDim and nothing else.
    SetBase(static_cast<OrdinateDim*>(made));
  }
}

void RunOrdinateOption(int option, std::uint8_t) { OrdinateRun(option == 1 ? kVerticalRun : kHorizontalRun); }

}  // namespace

// Code that is about to use the base should ask here and not read gOrdinateBase directly; the
// check drops a base that is no longer live before anyone can dereference it.
OrdinateDim* OrdinateBase() {
  if (gOrdinateBase && !IsLiveEntity(gOrdinateBase, gOrdinateBaseId)) SetBase(nullptr);
  return gOrdinateBase;
}

void StartOrdinateInput() {
  SetBase(nullptr);
  gHandledPoints = 0;
}

void OrdinateCommand() { RunDimOptions(kOrdinateOptions, 2, &gOrdinateOption, RunOrdinateOption, 0); }

void OrdinateRun(std::uint8_t direction) {
  const bool vertical = direction == kVerticalRun;
  const OrdinatePrompts& prompts = vertical ? kVerticalPrompts : kHorizontalPrompts;
  ShowOrdinateBar();
  DataEntryBar_SetHandler(OrdinateBar_OnEdit, 0);
  InputEvent event;
  event.Init(2, 2);
  event.callback = vertical ? VertOrdinate_OnEvent : HorzOrdinate_OnEvent;
  if (gSelect) gSelect->DeselectAll(1);
  // Forgets the base of the previous run, so ordinates of this run cannot be linked to it.
  StartOrdinateInput();
  SetCursorIndex(prompts.startCursor);
  ShowStatusText(1, prompts.start);
  event.showMarkers = 0;
  event.GetPlanarInputEvent(kInputUntilMinimum);
  if (!OrdinateCommandsInterrupted()) {
    DataEntryBar_Update(OrdinateBase());
    while (!OrdinateCommandsInterrupted()) {
          event.count = 0;
      // Reset together with the event's count. If the old number stayed, the first click of the
      // next input could be taken for one already handled. The base is kept, so later clicks go on
      // measuring from it.
      gHandledPoints = 0;
      event.GetPlanarInputEvent(kInputUntilMinimum);
    }
  }
  SetCursorIndex(kDefaultToolCursor);
  DataEntryBar_SetHandler(nullptr, 0);
  event.Destroy();
}

void HorzOrdinate_OnEvent(InputEvent* event, Pt3D point, short reason) {
  OrdinatePoint(event, point, reason, kHorizontalRun);
}

void VertOrdinate_OnEvent(InputEvent* event, Pt3D point, short reason) {
  OrdinatePoint(event, point, reason, kVerticalRun);
}

// A horizontal ordinate has its leader along the Y axis and a vertical one along the X axis, hence
// the crossed flags here and below.
DimenClass* CreateHorzOrdinate(Pt3D* points) { return CreateOrdinate(points, OrdinateDim::kHorizontal, true); }

DimenClass* CreateVertOrdinate(Pt3D* points) { return CreateOrdinate(points, OrdinateDim::kVertical, false); }

void OrdinateBar_OnEdit(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                        std::int16_t flag) {
  (void)kinds;
  (void)changed;
  const std::string text(texts[0], strnlen(texts[0], kDataEntryTextSize));
  gDimDefaultTexts.Ordinate = text;
  if (flag != 0) return;
  auto* dimension = dynamic_cast<DimenClass*>(DataEntryBar_GetEntity(1));
  if (!dimension) return;
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kOrdinateCommandsEditUndoText).c_str(), 1);
  // Recorded before SetText, while the dimension still has its old text.
  dimension->UndoAction(6, 0);
  if (grouped) gUndo->CloseGroup();
  dimension->Draw(4);
  dimension->SetText(text.c_str());
  dimension->Regenerate();
  dimension->Draw(1);
}
