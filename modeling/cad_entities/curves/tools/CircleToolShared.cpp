#include <cmath>
#include <new>

#include "base/IString.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleGeometry.h"
#include "cad_entities/curves/tools/CircleTools.h"
#include "display/view/View.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"
#include "misc/DataEntryNumber.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

PopUpClass* gCirclePalette = nullptr;
PopUpClass* gArcPalette = nullptr;
double gCircleRadius = 1.0;
double gCircleDiameter = 1.0;

namespace {

constexpr std::uint32_t kCircleToolSharedUndoTitle = 147;
constexpr std::uint32_t kCircleTitle = 197;
constexpr std::uint32_t kArcTitle = 206;

// The circle committed last and the one typed values act on, kept by id:
// the user may delete either between two uses.
std::int32_t gLastCircleId = 0;
std::int32_t gBarCircleId = 0;

struct PaletteItem {
  short icon;
  std::uint32_t statusText;
  std::uint32_t toolTipText;
  const char* name;
};

constexpr PaletteItem kCircleItems[] = {
    {7000, 198, 199, "Center Point"},
    {7001, 200, 201, "Opposite Point"},
    {7002, 202, 203, "3-Point"},
    {7003, 204, 205, "Tangent Point"},
};
constexpr PaletteItem kArcItems[] = {
    {7004, 207, 208, "Center Point"},
    {7005, 209, 210, "3-Point"},
    {7006, 211, 212, "Tangent Point"},
};

PopUpClass* BuildPalette(short parentItem, const PaletteItem* items, int count, std::uint32_t title,
                         const char* name) {
  PopUpClass* palette = PopUpClass::Create(kHorizontalPalette, POPUP_SKINNED, 3, 1, 100, 100);
  if (!palette) return nullptr;
  palette->SetButtonSize(1, 30, 24);
  palette->AttachToMenu(kMainPaletteGroup, parentItem, parentItem);
  for (int i = 0; i < count; ++i) {
    const LocalString status(items[i].statusText);
    const LocalString tip(items[i].toolTipText);
    palette->AddTool(items[i].icon, status.c_str(), tip.c_str(), items[i].name);
  }
  const LocalString text(title);
  palette->Title = text.c_str() ? text.c_str() : "";
  palette->EnglishTitle = name;
  palette->Layout(0);
  return palette;
}

// Whether the palette is still the one registered for its group: palettes
// are destroyed together at shutdown, so the pointer alone may be stale.
bool Registered(short group, PopUpClass* palette) {
  PopUpClass* found = nullptr;
  return palette && PopUpClass::Find(group, &found) && found == palette;
}

CircleClass* FindCircle(std::int32_t id) { return dynamic_cast<CircleClass*>(FindCurveById(id)); }

// One undo group of one action on the entity (3 its creation, 6 its data).
void RecordAsStep(EntData* entity, int action) {
  if (UndoManager* undo = gUndo) {
    const LocalString title(kCircleToolSharedUndoTitle);
    undo->BeginGroup(title.c_str() ? title.c_str() : "", 1);
    entity->UndoAction(action, 0);
    undo->CloseGroup();
  }
}

template <typename Run>
void RunPaletteLoop(PopUpClass* palette, Run run) {
  if (gSelect) gSelect->DeselectAll(1);
  while (ToolChanged == 0) {
    run(palette ? palette->Selection : -1);
    if (ToolChanged == 0 && palette) palette->WaitNextTool();
    if (!palette) break;
  }
}

}  // namespace

void RegisterCircleToolPopups() {
  if (!Registered(3, gCirclePalette)) gCirclePalette = BuildPalette(3, kCircleItems, 4, kCircleTitle, "Circle:");
}

void RegisterArcToolPopup() {
  const LocalString title(kArcTitle);
  if (!Registered(2, gArcPalette))
    gArcPalette = BuildPalette(2, kArcItems, 3, kArcTitle, title.c_str() ? title.c_str() : "Arc:");
  // Lengths the tools offer start at 10 mm or 1 cm in metric documents.
  const LengthUnit unit = GetDocumentUnit();
  if (unit == kUnitMillimetre) gCircleRadius = UnitToInches(10 * 1.0, kUnitMillimetre);
  if (unit == kUnitCentimetre) gCircleRadius = UnitToInches(10 * 0.1, kUnitCentimetre);
}

void CircleToolCommand() {
  RunPaletteLoop(Registered(3, gCirclePalette) ? gCirclePalette : nullptr, [](short item) {
    switch (item) {
      case 0: CircleCenterTool(); break;
      case 1: CircleOppositeTool(); break;
      case 2: Circle3PointTool(1); break;
      case 3: CircleTangentTool(); break;
      default: WaitForToolChange(); break;
    }
  });
}

void ArcToolCommand() {
  RunPaletteLoop(Registered(2, gArcPalette) ? gArcPalette : nullptr, [](short item) {
    switch (item) {
      case 0: ArcCenterTool(); break;
      case 1: Circle3PointTool(0); break;
      case 2: ArcTangentTool(); break;
      default: WaitForToolChange(); break;
    }
  });
}

CircleClass* LastCircle() { return FindCircle(gLastCircleId); }

short FinishCircle(EntData* entity) {
  auto* circle = dynamic_cast<CircleClass*>(entity);
  // A circle that cannot exist is never committed: it would be an entity
  // of radius 0 or of stale geometry in the document.
  if (!circle || circle->GetNumDefPoints() == 0 || !gEntList || !circle->Regenerate()) {
    delete entity;
    return 0;
  }
  if (!gEntList->Append(circle)) {
    delete circle;
    return 0;
  }
  circle->Draw(1);
  ShowCircleBarForEntity(circle);
  RecordAsStep(circle, 3);
  gLastCircleId = circle->Header.EntityId;
  return 1;
}

CircleClass* MakeCirclePreview(InputEvent* event) {
  auto* circle = new (std::nothrow) CircleClass;
  if (!circle) return nullptr;
  circle->SetColor(0, 0, 0);
  static constexpr std::uint8_t kSubTypes[] = {0, 3, 8, 9, 10};
  const short mode = event ? static_cast<short>(event->callbackData) : 0;
  if (mode >= 1 && mode <= 4) circle->Header.SetSubType(kSubTypes[mode]);
  ShowCircleBarForEntity(nullptr);
  Pt3D frame[3];
  if (gSCData && gSCData->GetSnapFrame(frame))
    circle->SetAxes(frame);
  else
    circle->SetNormalWithAxis(gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1});
  return circle;
}

void SetCircleAxesFromPoints(CircleClass* circle, const Pt3D points[3]) {
  if (!circle || !points) return;
  Pt3D n;
  bool usable = false;
  if (!Pt3DCollinear(points[0], points[1], points[2])) {
    n = Pt3DCross(points[1] - points[0], points[2] - points[0]).Normalized();
    usable = std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z) > 1e-6;
  }
  if (!usable) circle->GetNormal(&n);
  Pt3D frame[3];
  Pt3DAxesFromDirection(n, &frame[0], &frame[1]);
  frame[2] = n;
  Pt3D current;
  circle->GetNormal(&current);
  if (circle->Header.SubType == CircleSubType::kCentreStartEndB && circle->AxesSet &&
      std::fabs(Pt3DDot(current, n)) > 0.9999)
    return;
  circle->AxesSet = 1;
  circle->SetAxes(frame);
}

CurveClass* FindCurveById(std::int32_t id) {
  if (id == 0 || !gEntList) return nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (EntData* entity = e->GetEnt(); entity && entity->Header.EntityId == id && !entity->Header.Deleted)
      return dynamic_cast<CurveClass*>(entity);
  return nullptr;
}

CurveClass* CurveUnderPoint(const Pt3D& p) {
  if (gSCData)
    if (auto* hit = dynamic_cast<CurveClass*>(gSCData->GetHitCurve()); hit && !IsTangentSolution(hit)) return hit;
  if (!gEntList) return nullptr;
  // The pick square of the view, in model units.
  constexpr short kPickAperture = 8;
  double reach = 0.1;
  if (gCurView && gCurView->screenRight != gCurView->screenLeft)
    reach = kPickAperture * std::fabs(gCurView->ModelWindowWidth() / (gCurView->screenRight - gCurView->screenLeft));
  CurveClass* best = nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    auto* curve = dynamic_cast<CurveClass*>(e->GetEnt());
    if (!curve || curve->Header.Deleted || !curve->IsVisible() || IsTangentSolution(curve)) continue;
    Pt3D foot;
    double t = 0;
    curve->ClosestPoint(0, p, &foot, nullptr, &t);
    const double d = Pt3DDistance(foot, p);
    if (d <= reach) reach = d, best = curve;
  }
  return best;
}

void SetCircleBarId(std::int32_t id) { gBarCircleId = id; }

CircleClass* CircleBarEntity() { return FindCircle(gBarCircleId); }

// ---- typed values

namespace {

// A text that is not a number leaves the value as it was.
bool CircleToolSharedReadNumber(const char* text, double* value) { return ReadDataEntryNumber(text, value); }

void RecordCreation(EntData* entity) { RecordAsStep(entity, 3); }

// Changes to a circle already in the document are undone as one step too:
// its data block and points.
void RecordChange(CircleClass* circle) { RecordAsStep(circle, 6); }

bool CircleToolSharedAppend(CircleClass* circle) {
  if (!circle) return false;
  if (!gEntList || !gEntList->Append(circle)) {
    delete circle;
    return false;
  }
  circle->Draw(1);
  RecordCreation(circle);
  // A circle made from typed values is the one Ctrl copies next, as a
  // clicked one is.
  gLastCircleId = circle->Header.EntityId;
  return true;
}

Pt3D WorkPlaneNormal() { return gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1}; }

}  // namespace

short OnCircleCenterBarValues(char texts[][255], const short*, short count, short flag) {
  if (!texts || count < 4) return 0;
  Pt3D q;
  double d = 0;
  if (!CircleToolSharedReadNumber(texts[0], &q.x) || !CircleToolSharedReadNumber(texts[1], &q.y) || !CircleToolSharedReadNumber(texts[2], &q.z) ||
      !CircleToolSharedReadNumber(texts[3], &d))
    return 0;
  if (std::fabs(d) < 1e-6) return 0;
  gCircleRadius = d / 2;
  if (flag) return 1;
  const double r = std::fabs(gCircleRadius);
  if (CircleClass* bound = CircleBarEntity()) {
    RecordChange(bound);
    bound->Draw(0);
    const CircleData before = bound->GetCircleData();
    bound->Pts[0] = q;
    if (bound->Header.SubType == CircleSubType::kCentrePoint && bound->NumDefPts > 1) {
      Pt3D v;
      Pt3DScaleTo(&v, bound->Pts[1] - before.Center, r);
      bound->Pts[1] = q + v;
    }
    bound->SetRadiusValue(r);
    bound->Regenerate();
    bound->Draw(1);
    gCircleDiameter = 2 * bound->GetRadius();
    return 1;
  }
  CircleClass* made = CircleClass::ConstructCenterRadius(q, r, WorkPlaneNormal());
  if (!made || !CircleToolSharedAppend(made)) return 0;
  gCircleDiameter = 2 * r;
  return 1;
}

short OnCircleOppositeBarValues(char texts[][255], const short*, short count, short flag) {
  if (!texts || count < 6 || flag) return 0;
  Pt3D p, v;
  if (!CircleToolSharedReadNumber(texts[0], &p.x) || !CircleToolSharedReadNumber(texts[1], &p.y) || !CircleToolSharedReadNumber(texts[2], &p.z) ||
      !CircleToolSharedReadNumber(texts[3], &v.x) || !CircleToolSharedReadNumber(texts[4], &v.y) || !CircleToolSharedReadNumber(texts[5], &v.z))
    return 0;
  if (v.Length() < 1e-6) return 0;
  const Pt3D points[2] = {p, p + v};
  if (CircleClass* bound = CircleBarEntity()) {
    RecordChange(bound);
    bound->Draw(0);
    bound->AssignPoints(points, 2);
    bound->Regenerate();
    bound->Draw(1);
    return 1;
  }
  auto* circle = new (std::nothrow) CircleClass;
  if (!circle) return 0;
  circle->Header.SetSubType(CircleSubType::kDiameter);
  circle->AssignPoints(points, 2);
  circle->SetAngle(360);
  circle->SetNormalWithAxis(WorkPlaneNormal());
  if (!circle->Regenerate()) {
    delete circle;
    return 0;
  }
  return CircleToolSharedAppend(circle) ? 1 : 0;
}

short OnArcCenterBarValues(char texts[][255], const short*, short count, short flag) {
  if (!texts || count < 6 || flag) return 0;
  Pt3D q;
  double r = 0, s = 0, a = 360;
  if (!CircleToolSharedReadNumber(texts[0], &q.x) || !CircleToolSharedReadNumber(texts[1], &q.y) || !CircleToolSharedReadNumber(texts[2], &q.z) ||
      !CircleToolSharedReadNumber(texts[3], &r) || !CircleToolSharedReadNumber(texts[4], &s) || !CircleToolSharedReadNumber(texts[5], &a))
    return 0;
  if (!(std::fabs(r) >= 1e-6)) return 0;
  if (CircleClass* bound = CircleBarEntity()) {
    const CircleData d = bound->GetCircleData();
    Pt3D start;
    Pt3DScaleTo(&start, d.XAxis, r);
    start = q + start;
    Xform3D turn;
    Xform3DRotation(q, d.Normal, s, &turn);
    Xform3D::TransformPoint(&start, start, turn);
    Pt3D end;
    Xform3DRotation(q, d.Normal, a, &turn);
    Xform3D::TransformPoint(&end, start, turn);
    RecordChange(bound);
    bound->Draw(0);
    const Pt3D points[3] = {q, start, end};
    bound->AssignPoints(points, 3);
    bound->Regenerate();
    bound->Draw(1);
    return 1;
  }
  CircleArcSpec spec;
  spec.Center = q;
  spec.Normal = WorkPlaneNormal();
  spec.XAxis = gWorkPlane ? gWorkPlane->GetXAxis() : Pt3D{1, 0, 0};
  spec.Radius = std::fabs(r);
  spec.StartAngle = s;
  spec.EndAngle = s + a;
  CircleClass* arc = CircleClass::ConstructFromArcSpec(spec);
  if (!arc || !arc->Regenerate()) {
    delete arc;
    return 0;
  }
  return CircleToolSharedAppend(arc) ? 1 : 0;
}

namespace {

bool ReadPoint(char texts[][255], int first, Pt3D* p) {
  return CircleToolSharedReadNumber(texts[first], &p->x) && CircleToolSharedReadNumber(texts[first + 1], &p->y) && CircleToolSharedReadNumber(texts[first + 2], &p->z);
}

// A circle through the three points exists: they are apart and not on one line.
bool MakesCircle(const Pt3D points[3]) {
  Pt3D centre, normal;
  double radius = 0;
  return ThreePointCircle(points, &centre, &radius, &normal) != 0;
}


// Puts the points into the bound circle as one undoable change; the points
// are checked by the caller.
void ReshapeBound(CircleClass* bound, const Pt3D* points, int count) {
  RecordChange(bound);
  bound->Draw(0);
  bound->AssignPoints(points, count);
  bound->Regenerate();
  bound->Draw(1);
}

}  // namespace

short OnCircle3PointBarValues(char texts[][255], const short*, short count, short flag) {
  if (!texts || count < 9 || flag) return 0;
  Pt3D q[3];
  for (int i = 0; i < 3; ++i)
    if (!ReadPoint(texts, 3 * i, &q[i])) return 0;
  // Points on one line make no circle: nothing changes.
  if (!MakesCircle(q)) return 0;
  if (CircleClass* bound = CircleBarEntity()) {
    ReshapeBound(bound, q, 3);
    return 1;
  }
  auto* circle = new (std::nothrow) CircleClass;
  if (!circle) return 0;
  circle->SetNormalWithAxis(WorkPlaneNormal());
  circle->Header.SetSubType(CircleSubType::kThreePoint);
  circle->AssignPoints(q, 3);
  if (!circle->Regenerate()) {
    delete circle;
    return 0;
  }
  return CircleToolSharedAppend(circle) ? 1 : 0;
}

short OnArcTangentBarValues(char texts[][255], const short*, short count, short flag) {
  if (!texts || count < 7 || flag) return 0;
  Pt3D s, v;
  double a = 0;
  if (!ReadPoint(texts, 0, &s) || !CircleToolSharedReadNumber(texts[3], &a) || !ReadPoint(texts, 4, &v)) return 0;
  const Pt3D end = s + v;
  CircleClass* bound = CircleBarEntity();
  Pt3D normal = WorkPlaneNormal(), axis = gWorkPlane ? gWorkPlane->GetXAxis() : Pt3D{1, 0, 0};
  double handle = std::fabs(gCircleRadius) >= 1e-6 ? std::fabs(gCircleRadius) : 1.0;
  if (bound) {
    bound->GetNormal(&normal);
    bound->GetXAxis(&axis);
    if (bound->Pts && bound->NumDefPts >= 2) handle = Pt3DDistance(bound->Pts[0], bound->Pts[1]);
    if (handle < 1e-6) handle = 1.0;
  }
  Pt3D toward;
  Pt3DScaleTo(&toward, axis, handle);
  const Pt3D points[3] = {s, Pt3DRotatedAbout(s + toward, s, normal, a), end};
  // A start direction along the chord admits no arc: nothing changes.
  Pt3D centre;
  if (!TangentArcCentre(points[0], points[2], points[1] - points[0], &centre)) return 0;
  if (bound) {
    ReshapeBound(bound, points, 3);
    return 1;
  }
  auto* arc = new (std::nothrow) CircleClass;
  if (!arc) return 0;
  arc->SetNormalWithAxis(normal);
  arc->Header.SetSubType(CircleSubType::kStartTangentEnd);
  arc->AssignPoints(points, 3);
  if (!arc->Regenerate()) {
    delete arc;
    return 0;
  }
  return CircleToolSharedAppend(arc) ? 1 : 0;
}
