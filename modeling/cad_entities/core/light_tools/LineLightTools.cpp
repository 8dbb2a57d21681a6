// The line light tools: a light between two clicked points that follows the
// pointer as a rubber band, and a light along a picked curve; either may get
// a tube solid around it.
#include <new>

#include "base/LastToolOptions.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/light_tools/LightToolShared.h"
#include "cad_entities/core/light_tools/LightTools.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidPipe.h"
#include "math/Pt3DGeometry.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr int kStartPrompt = 5498, kEndPrompt = 5499, kPickCurvePrompt = 5376;
constexpr std::uint32_t kLineUndo = 5374, kCurveUndo = 5377;

// The event callback has no result, so this wrapper drops TrackLineLight's.
void LineTrack(InputEvent* event, Pt3D point, short reason) { TrackLineLight(event, point, reason); }

void EndLineTool() {
  if (gStatusLine) gStatusLine->Clear();
  if (globals) globals->SetControlKeyHook(nullptr);
}

// The open group is closed; a tube that could not be built takes the whole
// creation back with it.
void CloseWithTube(bool opened, bool tubeFailed) {
  // The group is closed first, so the undo takes back the light and its helper line as one step.
  // If no group was opened, nothing is undone: the last step would not be this light's.
  CloseLightUndo(opened);
  if (tubeFailed && opened) DoUndoCommand(1);
}

// Takes over the rubber band's light: it goes to the entity list, or is deleted if the list
// refuses it. Draw(-2) wipes the preview that TrackLineLight drew with Draw(2).
void AdoptLineLight(LightClass* light) {
  const bool opened = OpenLightUndo(kLineUndo);
  light->Draw(-2);
  light->Regenerate();
  light->Draw(1);
  if (!gEntList || !gEntList->Append(light)) {
    CloseLightUndo(opened);
    delete light;
    return;
  }
  SelectNewLight(light);
  light->UndoAction(3, 0);
  AttachLightMaterial(light);
  bool tubeFailed = false;
  if (ReadTubeSwitch() != 0) tubeFailed = BuildLightTube(light, nullptr, kTwoPointTubeRadius) == 0;
  CloseWithTube(opened, tubeFailed);
}

}  // namespace

// Both metric units give a 2 mm radius: 2 / 25.4 and 0.2 / 2.54 are each about 0.0787 inch. Other
// units get kCurveTubeRadius.
double CurveTubeRadius(short unit) {
  if (unit == kUnitMillimetre) return UnitToInches(2 * 1.0, kUnitMillimetre);
  if (unit == kUnitCentimetre) return UnitToInches(2 * 0.1, kUnitCentimetre);
  return kCurveTubeRadius;
}

// Makes the light on the first call and keeps it on the event, so later moves reshape the same
// one. A pointer on the first point leaves the light as it was; if it was never shaped it has no
// points, and CreateLineLight reports that no light was made.
std::int16_t TrackLineLight(InputEvent* event, Pt3D point, std::int16_t mode) {
  if (!event || event->count < 1) return 1;
  if (mode == kPreviewMovedHeld && event->count == 1) ShowStatusText(1, kEndPrompt);
  LightClass* light = LightToolTracked(event);
  if (!light) {
    light = NewToolLight(LightKind::kLine);
    if (!light) return 1;
    SetLightToolTracked(event, light);
  }
  const Pt3D p0 = event->GetPt(0);
  if (Pt3DAlmostEqual(point, p0)) return 1;
  // Wiped while the light still holds the old points; AssignPoints overwrites them.
  if (light->HasPoints()) light->Draw(-2);
  const Pt3D ends[2] = {p0, point};
  light->AssignPoints(ends, 2);
  light->Regenerate();
  light->Draw(2);
  return 1;
}

// Returns 0 just for a tube that was appended but could not be regenerated, on which the callers
// roll the light back. A missing light or list, no memory or a refused append return 1, and the
// light stays without a tube.
std::int16_t BuildLightTube(LightClass* light, EntData* curve, double radius) {
  if (!light || !gEntList) return 1;
  auto* tube = new (std::nothrow) SolidClass();
  if (!tube) return 1;
  tube->Header.SetSubType(kPipeSubtype);
  if (curve) tube->SetDisplayLevel(curve->GetDisplayResolution());
  tube->SetResolutionFlag(true);
  tube->data.params[0] = radius;
  tube->data.params[1] = 0.0;
  tube->Header.Member = 1;
  // Without a picked curve the tube has no path, so a line from the light's first to its last
  // point is added and linked as its holder.
  if (!curve && light->HasPoints() && light->NumDefPts >= 2) {
    if (LineClass* line = LineClass::ConstructFromTwoPoints(light->Pts[0], light->Pts[light->NumDefPts - 1])) {
      LINK_AddLink(line, light, LINK_PATH_HOLDER_CURVE, 0, 2);
      if (gEntList->Append(line)) {
        line->Regenerate();
        line->UndoAction(3, 0);
      } else {
        LINK_RemoveLinks(line, false, false);
        delete line;
      }
    }
  }
  // Regenerate is given no path, so the link to the light must stand before it is called.
  LINK_AddLink(light, tube, LINK_SOLID_PIPE, 0, 1);
  if (!gEntList->Append(tube)) {
    LINK_RemoveLinks(tube, false, false);
    delete tube;
    return 1;
  }
  if (tube->Regenerate()) {
    tube->UndoAction(3, 0);
    tube->Draw(1);
    light->Header.SetOutOfDate(0);
    return 1;
  }
  // The tube was never recorded: nothing would take it out again.
  LINK_RemoveLinks(tube, false, false);
  // Off the list before the delete, or the list would keep a dead pointer. The helper line stays
  // and has its own undo record.
  gEntList->RemoveEnt(tube);
  delete tube;
  return 0;
}

void CreateLineLight() {
  SetupTubeSwitch();
  ShowStatusText(1, kStartPrompt);
  do {
    InputEvent event;
    event.Init(2, 2);
    event.callback = LineTrack;
    event.GetInputEvent(kInputUntilMinimum);
    if (ToolChanged == 0) {
      // Taking the light off the event passes its ownership here, so each branch must adopt or
      // delete it.
      LightClass* light = TakeLightToolTracked(&event);
      if (light && light->HasPoints()) {
        AdoptLineLight(light);
      } else {
        delete light;
        ShowLightMessage(LightText::kNoLight, LightText::kNoLightTitle);
      }
    } else {
      DropTrackedLight(&event);
    }
    AbortRequested();
    event.Destroy();
  } while (ToolChanged == 0);
  EndLineTool();
}

void CreateLineLightFromCurve() {
  if (!gSelect) return;
  gSelect->DeselectAll(1);
  SelectRequest request = gSelect->Mask;
  SetPickFilter(request.KindFilter, 0, kFilterClearAll);
  SetPickFilter(request.KindFilter, kFilterCurves, kFilterAllow);
  SetPickFilter(request.KindFilter, EntKind::kPoint, kFilterRefuse);
  // One pick: Shift adds nothing.
  request.MaxCount = 1;
  if (globals) {
    globals->SetControlKeyHook(nullptr);
    globals->SetShiftKeyHook(nullptr);
  }
  SetupTubeSwitch();
  do {
    ShowStatusText(1, kPickCurvePrompt);
    if (gSelect->SelectEntities(request, 1, 0) && gSelect->Count() > 0 && ToolChanged == 0) {
      // The entity is fetched before DeselectAll empties the list it is read from.
      EntData* curve = gSelect->SelList().front().Entity;
      gSelect->DeselectAll(1);
      const std::uint8_t tube = ReadTubeSwitch();
      if (CarriesLight(curve, LINK_PATH_HOLDER_CURVE)) {
        ShowLightMessage(LightText::kAlreadyLit, LightText::kAlreadyLitTitle);
        EndLineTool();
        return;
      }
      if (LightClass* light = NewToolLight(LightKind::kLine)) {
        const bool opened = OpenLightUndo(kCurveUndo);
        if (gEntList && gEntList->Append(light)) {
          // The light gets no points here: Regenerate takes them from the curve, so the link must
          // come first.
          LINK_AddLink(curve, light, LINK_PATH_HOLDER_CURVE, 0, 2);
          AttachLightMaterial(light);
          light->Regenerate();
          SelectNewLight(light);
          light->Draw(1);
          light->UndoAction(3, 0);
          bool tubeFailed = false;
          if (tube != 0) tubeFailed = BuildLightTube(light, curve, CurveTubeRadius(GetDocumentUnit())) == 0;
          CloseWithTube(opened, tubeFailed);
        } else {
          CloseLightUndo(opened);
          delete light;
        }
      }
    }
    AbortRequested();
  } while (ToolChanged == 0);
  EndLineTool();
}
