// The area light tools: a rectangle from three points whose third side
// follows the pointer, and a light on a picked surface, mesh or solid.
#include <cmath>
#include <memory>
#include <new>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/light_tools/LightToolShared.h"
#include "cad_entities/core/light_tools/LightTools.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "math/Pt3DGeometry.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr int kCyclePrompt = 5500, kSecondPrompt = 5501, kThirdPrompt = 5502, kPickHostPrompt = 5383;
constexpr std::uint32_t kAreaUndo = 5381, kHostUndo = 5384;
constexpr double kRightAngle = 0.0001;
// The rubber band's side test: the pointer is on the rectangle's side of
// the first edge.
constexpr double kSameSide = 0.99;
// A rectangle with a side shorter than this lights nothing.
constexpr double kShortestSide = 1e-6;

void AreaTrack(InputEvent* event, Pt3D point, short reason) { TrackAreaLight(event, point, reason); }

Pt3D Unit(const Pt3D& v) {
  Pt3D u = v;
  u.Normalize();
  return u;
}

void WorkPlaneAxes(Pt3D* x, Pt3D* y) {
  *x = gWorkPlane ? gWorkPlane->GetXAxis() : Pt3D{1, 0, 0};
  *y = gWorkPlane ? gWorkPlane->GetYAxis() : Pt3D{0, 1, 0};
}

// The light becomes the rectangle of the four corners facing along normal.
void SetAreaShape(LightClass* light, const Pt3D corners[4], const Pt3D& normal) {
  const Pt3D n = Unit(normal);
  light->Block.AreaNormal = n;
  Pt3D points[8];
  for (int i = 0; i < 4; ++i) {
    points[i] = corners[i];
    points[i + 4] = corners[i] + normal;
  }
  light->AssignPoints(points, 8);
  auto faces = std::unique_ptr<FaceListClass>(new (std::nothrow) FaceListClass());
  if (!faces) return;
  const std::size_t at = faces->AppendFace(0, 4, 4, 1);
  const int corner[4] = {0, 1, 2, 3};
  for (int i = 0; i < 4; ++i) {
    faces->AddVertexAt(at, static_cast<float>(corners[i].x), static_cast<float>(corners[i].y),
                       static_cast<float>(corners[i].z));
    faces->AddNormalAt(at, static_cast<float>(normal.x), static_cast<float>(normal.y), static_cast<float>(normal.z));
  }
  faces->AddFacetAt(at, corner, corner);
  light->Faces = std::move(faces);
}

bool Degenerate(const LightClass* light) {
  if (!light->HasPoints() || light->NumDefPts < 4) return true;
  return Pt3DDistance(light->Pts[0], light->Pts[1]) < kShortestSide ||
         Pt3DDistance(light->Pts[0], light->Pts[3]) < kShortestSide;
}

// Three points at a right angle at the second make the rectangle through
// all three, facing along their normal (the work plane's when exactly
// opposite).
void SquareUp(LightClass* light, const Pt3D& p0, const Pt3D& p1, const Pt3D& p2) {
  const Pt3D u = p0 - p1, v = p2 - p1;
  Pt3D n = Unit(Pt3DCross(u, v));
  Pt3D x, y;
  WorkPlaneAxes(&x, &y);
  const Pt3D w = Unit(Pt3DCross(x, y));
  if ((n + w).Length() < kRightAngle) n = w;
  if (std::fabs(Pt3DDot(u, v)) >= kRightAngle) return;
  const Pt3D corners[4] = {p0, p1, p2, p2 + u};
  SetAreaShape(light, corners, n);
}

}  // namespace

std::int16_t TrackAreaLight(InputEvent* event, Pt3D point, std::int16_t mode) {
  if (!event || event->count < 1) return 1;
  if (mode == kPreviewMovedHeld) {
    if (event->count == 1) ShowStatusText(1, kSecondPrompt);
    if (event->count == 2) ShowStatusText(1, kThirdPrompt);
  }
  if (event->count < 2) return 1;
  LightClass* light = LightToolTracked(event);
  if (!light) {
    light = NewToolLight(LightKind::kArea);
    if (!light) return 1;
    SetLightToolTracked(event, light);
  }
  const Pt3D p0 = event->GetPt(0), p1 = event->GetPt(1);
  if (Pt3DAlmostEqual(point, p0) || Pt3DAlmostEqual(p1, p0)) return 1;
  if (light->HasPoints()) light->Draw(-2);
  Pt3D frame[3], x, y;
  if (gSCData && gSCData->GetSnapFrame(frame)) {
    x = frame[0];
    y = frame[1];
  } else {
    WorkPlaneAxes(&x, &y);
  }
  const Pt3D n = Pt3DCross(x, y);
  const Pt3D d = Unit(p1 - p0);
  const Pt3D e = Pt3DCross(n, d);
  const double a = Pt3DDistance(p1, p0);
  Pt3D foot;
  Pt3DFootOnLine(point, p1, p1 + e, &foot);
  double b = Pt3DDistance(foot, p1);
  if (Pt3DDot(Unit(foot - p1), e) < kSameSide) b = -b;
  Pt3D along, across;
  Pt3DScaleTo(&along, d, a);
  Pt3DScaleTo(&across, e, b);
  const Pt3D corners[4] = {p0, p0 + along, p1 + across, p0 + across};
  SetAreaShape(light, corners, n);
  light->Regenerate();
  light->Draw(2);
  return 1;
}

std::int16_t FinishAreaLight(LightClass* light) {
  if (!light || !light->HasPoints() || !gEntList) return 0;
  const bool opened = OpenLightUndo(kAreaUndo);
  light->Draw(-2);
  light->Regenerate();
  if (!gEntList->Append(light)) {
    CloseLightUndo(opened);
    return 0;
  }
  AttachLightMaterial(light);
  SelectNewLight(light);
  light->Draw(1);
  light->UndoAction(3, 0);
  CloseLightUndo(opened);
  return 1;
}

void CreateAreaLight() {
  do {
    ShowStatusText(1, kCyclePrompt);
    InputEvent event;
    event.Init(3, 3);
    event.callback = AreaTrack;
    event.GetPlanarInputEvent(kInputUntilMinimum);
    if (ToolChanged == 0) {
      LightClass* light = TakeLightToolTracked(&event);
      if (light && event.count >= 3) SquareUp(light, event.GetPt(0), event.GetPt(1), event.GetPt(2));
      if (!light || Degenerate(light) || !FinishAreaLight(light)) {
        if (light && light->HasPoints()) light->Draw(-2);
        delete light;
        ShowLightMessage(LightText::kNoLight, LightText::kNoLightTitle);
      }
    } else {
      DropTrackedLight(&event);
    }
    event.Destroy();
  } while (ToolChanged == 0);
  if (globals) globals->SetControlKeyHook(nullptr);
}

void CreateAreaLightFromSurface() {
  if (!gSelect) return;
  SelectRequest request = gSelect->Mask;
  SetPickFilter(request.KindFilter, 0, kFilterClearAll);
  for (const int kind : {EntKind::kKernelSurface, EntKind::kMesh, EntKind::kSurface, EntKind::kSolid})
    SetPickFilter(request.KindFilter, static_cast<std::int16_t>(kind), kFilterAllow);
  // One pick: Shift adds nothing.
  request.MaxCount = 1;
  if (globals) {
    globals->SetControlKeyHook(nullptr);
    globals->SetShiftKeyHook(nullptr);
  }
  ShowStatusText(1, kPickHostPrompt);
  if (!gSelect->SelectEntities(request, 1, 0) || gSelect->Count() == 0 || ToolChanged != 0) return;
  EntData* picked = gSelect->SelList().front().Entity;
  gSelect->DeselectAll(1);
  if (!picked) return;
  EntData* host = nullptr;
  if (picked->Header.Kind == EntKind::kSolid)
    host = SolidFeatureRebuild(picked, 1);
  else if (picked->Header.Kind == EntKind::kKernelSurface)
    host = picked;
  if (!host) host = picked;
  // Meshes and surfaces carry their light themselves: they are tested too.
  if (CarriesLight(host, LINK_LIGHT_ATTACHED)) {
    ShowLightMessage(LightText::kAlreadyLit, LightText::kAlreadyLitTitle);
    return;
  }
  LightClass* light = NewToolLight(LightKind::kArea);
  if (!light) return;
  const bool opened = OpenLightUndo(kHostUndo);
  if (!gEntList || !gEntList->Append(light)) {
    CloseLightUndo(opened);
    delete light;
    return;
  }
  LINK_AddLink(host, light, LINK_LIGHT_ATTACHED, 0, 2);
  AttachLightMaterial(light);
  light->SetDisplayLevel(host->GetDisplayResolution());
  light->Regenerate();
  SelectNewLight(light);
  light->Draw(1);
  light->UndoAction(3, 0);
  CloseLightUndo(opened);
}
