/*
 * Makes fillet surfaces between two picked faces, of surfaces or solids. Each pass takes two pick
 * records, stores their hit points, face ids and the current radius in a new surface, and keeps it
 * as an undo step. The radius is a global shared with the data entry handler, and the trim flag is
 * one shared with the Ctrl hook, so both can change between passes. The trim flag also decides
 * whether the two inputs are hidden.
 */
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/FilletSurface.h"
#include "cad_entities/surfaces/tools/SurfaceFeatureFrame.h"
#include "cad_entities/surfaces/tools/SurfaceFeatureTools.h"
#include "cad_entities/surfaces/tools/SurfaceFieldValues.h"
#include "cad_entities/surfaces/tools/SurfaceToolDefaults.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

std::int16_t gFilletTrim = 0;

namespace {

constexpr std::uint32_t kFilletSurfaceToolLabel = 67, kFilletSurfaceToolPrompt = 4008, kTrimText = 1461, kFilletSurfaceToolUndoText = 1439, kFilletSurfaceToolEditUndoText = 1431;

CtrlFlag gFilletCtrl{&gFilletTrim, -1, kTrimText};

void ShowRadius() { ShowFeatureFields({{kFilletSurfaceToolLabel, gFilletRadius, kLengthField}}); }

ASurfClass* BuildFillet(const PickRecord& a, const PickRecord& b) {
  const std::vector<EntData*> first{a.Entity}, second{b.Entity};
  // The inputs go in as two link groups of one entity each, so each face keeps its own place, in
  // pick order.
  return BuildCurveSurface(ASURF_FILLET, {{first, LINK_FILLET_SURF}, {second, LINK_FILLET_SURF}},
                           [&](ASurfClass& s) {
                             // The first hit point of each pick becomes a definition point, in the
                             // same order as the face ids in slots 2 and 3.
                             const Pt3D points[2] = {a.HitPoints[0], b.HitPoints[0]};
                             s.AssignPoints(points, 2);
                             s.RealParams[0] = gFilletRadius;
                             s.RealParams[2] = a.FirstHit();
                             s.RealParams[3] = b.FirstHit();
                             s.Options[0] = gFilletTrim;
                           });
}

// Ctrl's trim hides both inputs in the fillet's own undo step.
void HideInputs(EntData* a, EntData* b) {
  // Without an undo manager the inputs stay visible, since the hiding is done only through a
  // recorded flag.
  if (!gUndo) return;
  for (EntData* input : {a, b}) {
    input->Draw(4);
    gUndo->RecordFlag(input, UndoFlag::kHide);
  }
}

}  // namespace

short FilletCtrlHook(short state) { return FollowCtrlKey(state, gFilletCtrl); }

void FilletRadiusHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t code) {
  double radius = 0;
  if (!ReadSurfaceFields(texts, 1, &radius)) return;
  // Stored even when no surface is bound for editing, so the next fillet uses it. A failed read
  // has already returned and leaves the old radius.
  gFilletRadius = radius;
  EditBoundSurface(code, kFilletSurfaceToolEditUndoText, [&](ASurfClass& s) { s.RealParams[0] = s.RealParams[1] = radius; });
}

void FilletSurfaceTool() {
  ShowRadius();
  DataEntryBar_SetHandler(FilletRadiusHandler, 1);
  const SelectRequest request = FeatureRequest({EntKind::kKernelSurface, EntKind::kSolid}, {}, kPickFaceFlags, 2);
  // Every run starts untrimmed; the flag is cleared before the hook can act on it.
  gFilletTrim = 0;
  if (globals) globals->SetControlKeyHook(FilletCtrlHook);
  ASurfClass* last = nullptr;
  RunSurfacePasses([&] {
    if (last && DataEntryBarExists()) DataEntryBar_Update(last);
    const std::vector<PickRecord> records =
        PickSurfaceInputs(request, kFilletSurfaceToolPrompt) ? SelectedRecords() : std::vector<PickRecord>{};
    // A cancelled pick gives an empty list, so the pass ends without building.
    if (records.size() > 1 && records[0].Entity && records[1].Entity) {
      if (ASurfClass* made = BuildFillet(records[0], records[1])) {
        // Read from the built surface, not from gFilletTrim, so that the hiding follows the value
        // this fillet was made with even if Ctrl changes the global later.
        const bool trim = made->Options[0] != 0;
        KeepFeatureSurface(made, kFilletSurfaceToolUndoText, [&] {
          if (trim) HideInputs(records[0].Entity, records[1].Entity);
        });
        last = made;
      }
    }
    DeselectAllEntities();
  });
  DataEntryBar_SetHandler(nullptr, 1);
  if (globals) globals->SetControlKeyHook(nullptr);
}
