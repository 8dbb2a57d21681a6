/*
 * Finds or makes the sketch solid in two stages: first from the entities already selected, then,
 * when they give none, from a single pick. Both stages share SketchFromSelection, which reuses an
 * existing sketch before it makes one on the curves' plane. The pick branches on the kind of
 * entity met and hands its hit point to the placing calls. The offset typed meanwhile travels
 * through CurrentSketchState().PlaneOffset, which the bar's handler writes.
 */
#include "cad_entities/curves/tools/NewSketchStart.h"

#include <string>

#include "acis/AcisPicks.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SketchLinks.h"
#include "cad_entities/core/SketchState.h"
#include "cad_entities/curves/SketchCreate.h"
#include "cad_entities/curves/tools/CurveUtilShared.h"
#include "misc/DataEntryNumber.h"
#include "ui/commands/Palettes.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr int kNewSketchStartPickPrompt = 4879;
constexpr int kPickPromptShort = 4880;
constexpr std::uint32_t kNewSketchStartNotCoplanarText = 5014;
constexpr std::uint32_t kNotCoplanarTitle = 4582;
constexpr std::uint32_t kOffsetLabel = 222;
constexpr std::uint8_t kFacesPick = 0x4;
constexpr std::uint8_t kFaceRecord = 6;

bool Stopped() { return ToolChanged != 0 || QuitRequested != 0; }

// A selected sketch, or the sketch a selected entity belongs to.
EntData* SelectedSketch(const EntityList& list) {
  // The first entity in list order that leads to a sketch decides; later ones are not looked at.
  for (EntData* e : list) {
    if (IsSketchSolid(e)) return e;
    if (EntData* sketch = FindDrivenSolid(e)) return sketch;
  }
  return nullptr;
}

EntData* SketchFromSelection(const EntityList& list) {
  if (EntData* sketch = SelectedSketch(list)) return sketch;
  // SketchOnCurves reports curves out of one plane through this flag, so that the message appears
  // for that failure and not for others.
  bool notCoplanar = false;
  EntData* sketch = SketchOnCurves(list, &notCoplanar);
  if (notCoplanar)
    ShowMessageBox(kMessageBoxInformation, curveutils::Text(kNewSketchStartNotCoplanarText).c_str(),
                   curveutils::Text(kNotCoplanarTitle).c_str());
  return sketch;
}

// The picked body's face and the point of the pick on it.
EntData* SketchOnPickedBody(const PickRecord& record) {
  Pt3D point = record.HitPoints[0];
  // The hit counts as a face id only in a face record; for other records the id starts at 0 and
  // the face nearest to the pick point is looked up instead.
  std::int32_t faceId = record.Kind == kFaceRecord ? record.FirstHit() : 0;
  if (faceId <= 0) {
    Pt3D nearest;
    double u = 0, v = 0;
    int face = -1;
    if (ClosestPointOnEntityFaces(record.Entity, point, &nearest, &u, &v, &face)) faceId = face;
  }
  return SketchOnSupport(record.Entity, point, faceId);
}

EntData* SketchByPick(short flag) {
  SketchState& state = CurrentSketchState();
  // The offset starts from 0 for each pick, so a distance typed for an earlier sketch does not
  // carry over.
  state.PlaneOffset = 0;
  const std::string label = curveutils::Text(kOffsetLabel);
  const char* labels[] = {label.c_str()};
  const std::uint8_t kinds[] = {DataEntryKind::kLength};
  DataEntryBar_SetFields(1, labels, &state.PlaneOffset, kinds);
  DataEntryBar_SetHandler(SketchOffsetEntered, 0);
  if (!gSelect) return nullptr;
  gSelect->DeselectAll(0);
  // The mask is copied, so the limits and filters set below hold for this pick alone.
  SelectRequest request = gSelect->Mask;
  request.RequiredCount = 1;
  request.MaxCount = 1;
  request.PickFlags = kFacesPick;
  // One press ends the pick: one that meets nothing places the sketch on
  // the work plane.
  request.OnePass = 1;
  // The filter is first narrowed to curves and then widened by the three kinds that can carry a
  // face or plane; the order matters, since kFilterOnly sets the base.
  SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
  for (int kind : {EntKind::kSolid, EntKind::kKernelSurface, EntKind::kSurface})
    SetPickFilter(request.KindFilter, static_cast<std::int16_t>(kind), kFilterAllow);
  ShowStatusText(1, flag ? kNewSketchStartPickPrompt : kPickPromptShort);
  const bool picked = gSelect->SelectEntities(request, 0, 0) != 0 && !gSelect->SelList().empty();
  EntData* sketch = nullptr;
  if (!Stopped()) {
    state.KeepShownLayers = 0;
    if (!picked) {
      sketch = SketchOnWorkPlane();
    } else {
      // The record refers into the selection list, so DeselectAll has to wait until the sketch is
      // placed.
      const PickRecord& record = gSelect->SelList().front();
      EntData* e = record.Entity;
      if (e->Header.IsType(EntKind::kSolid) || e->Header.IsType(EntKind::kKernelSurface))
        sketch = SketchOnPickedBody(record);
      else if (e->Header.IsType(EntKind::kSurface))
        sketch = SketchOnSupport(e, record.HitPoints[0], 0);
      else
        sketch = SketchFromSelection({e});
      gSelect->DeselectAll(0);
    }
  }
  DataEntryBar_SetHandler(nullptr, 0);
  return sketch;
}

}  // namespace

void SketchOffsetEntered(const DataEntryTexts& texts, const std::uint8_t* /*kinds*/, std::uint8_t /*changed*/,
                         std::int16_t /*flag*/) {
  double value = 0;
  if (ReadDataEntryNumber(texts[0], &value)) CurrentSketchState().PlaneOffset = value;
}

EntData* StartNewSketch(short flag) {
  EntityList selected;
  if (gSelect)
    for (const PickRecord& record : gSelect->SelList())
      if (record.Entity) AddUnique(selected, record.Entity);
  // A selection that gives no sketch, also after the message about curves out of one plane, leads
  // on to the pick, which clears it.
  if (!selected.empty())
    if (EntData* sketch = SketchFromSelection(selected)) return sketch;
  return SketchByPick(flag);
}
