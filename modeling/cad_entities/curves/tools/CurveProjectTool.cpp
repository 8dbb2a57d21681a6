// "Project Curve": picked curves and points projected orthogonally onto a
// plane parallel to a principal plane or the work plane through a clicked
// point, or onto a picked plane entity.
#include <cmath>
#include <string>
#include <vector>

#include "base/IString.h"
#include "base/LastToolOptions.h"
#include "base/SystemLanguage.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/CurveConversions.h"
#include "cad_entities/curves/tools/CurveProjectTools.h"
#include "drafting/PolyClass.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

// Projects curves, points and polygons onto a plane and replaces or keeps the originals.
// ProjectCurveTool alternates GetProjectionInputs, which fills the entity list and the plane, with
// ProjectEntities, which sends each entity to the curve or the polygon routine. Both routines hand
// their results to PlaceProjection for listing, drawing, undo and links. The keep flag is shared
// state: the control key hook sets it while the tool runs, and it is read when the projections are
// placed, not when the entities are picked.
std::int16_t gProjectKeepOriginal = 0;

namespace {

constexpr int kCurveProjectToolPickPrompt = 230;
constexpr int kPlanePointPrompt = 231;
constexpr int kPlaneEntityPrompt = 3246;
constexpr int kKeepHint = 229;
constexpr std::uint32_t kCurveProjectToolUndoTitle = 232;
constexpr std::uint32_t kChoiceText = 47;
constexpr std::uint32_t kChoiceHelp = 233;
constexpr std::uint8_t kPlaneChoices = 26;
constexpr int kSurfaceChoice = 5;

// The press that OnProjectCtrlKey has already handled, so that further calls during the same press
// do not show the hint again.
int gProjectCtrlStamp = -2;

std::string CurveProjectToolText(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

bool IsCurveOrPoint(const EntData* e) {
  return e && !e->Header.Deleted && (e->HasCurveBlock() == 1 || e->Header.Kind == EntKind::kPoint);
}

// Entities with a curve block record their creation through their own UndoAction. Others, such as
// points, go straight to the undo manager and are not recorded when there is none.
void CurveProjectToolRecordCreation(EntData* e, long data) {
  if (e->HasCurveBlock() == 1) {
    e->UndoAction(3, data);
  } else if (gUndo) {
    gUndo->RecordCreate(e, static_cast<int>(data));
  }
}

short CollectMember(EntData* member, void* out) {
  if (member && !member->Header.Deleted) static_cast<std::vector<EntData*>*>(out)->push_back(member);
  return 1;
}

// The members of the group, sub-groups walked, each curve or point once.
// Members are linked as the group's parents.
void GroupCurves(EntData* group, std::vector<EntData*>* out, int depth) {
  std::vector<EntData*> members;
  LINK_ForEachPLink(group, LINK_GROUP, CollectMember, &members);
  for (EntData* m : members) {
    // The depth limit ends the recursion when group links form a loop.
    if (m->Header.Kind == EntKind::kGroup && depth < 64) {
      GroupCurves(m, out, depth + 1);
    } else if (IsCurveOrPoint(m)) {
      out->push_back(m);
    }
  }
}

// The sketch solid a plane entity belongs to, or null.
EntData* SketchSolidOf(EntData* plane) {
  if (!plane || plane->Header.SubType != kSurfaceSubtypeSketchPlane) return nullptr;
  EntData* partner = nullptr;
  // The sketch partner may sit on either side of the link, so the parent side is searched when the
  // child side has none. The partner counts only if it proves to be a sketch solid.
  if (!LINK_GetCLink(plane->Links, LINK_SKETCH, 1, &partner)) LINK_GetPLink(plane->Links, LINK_SKETCH, 1, &partner);
  if (partner && partner->Header.Kind == EntKind::kSolid && partner->Header.SubType == kSolidSubtypeSketchSolid)
    return partner;
  return nullptr;
}

// The unit normal of a plane entity from its first defining points; false
// when they span no plane.
bool PlaneOfEntity(EntData* plane, Pt3D* point, Pt3D* normal) {
  if (!plane || plane->NumDefPts < 3 || !plane->Pts) return false;
  const Pt3D& p0 = plane->Pts[0];
  // Triangles fanned out from the first point are tried until one has an area, which skips
  // collinear points at the start. With (0,0,0), (1,0,0), (2,0,0), (2,1,0) the first cross product
  // is zero and the second is (0,0,2), giving the normal (0,0,1).
  for (int i = 1; i + 1 < plane->NumDefPts; ++i) {
    const Pt3D n = Pt3DCross(plane->Pts[i] - p0, plane->Pts[i + 1] - p0);
    if (n.Length() > 1e-9) {
      *point = p0;
      *normal = n.Normalized();
      return true;
    }
  }
  return false;
}

void ShowChoiceField() {
  StatusLine* line = GetStatusLine();
  if (!line) return;
  const std::string shown = CurveProjectToolText(kChoiceText);
  const std::string help = CurveProjectToolText(kChoiceHelp);
  line->Init();
  line->SetField(kStatusChoiceBox, 0, 1, projectOption, kPlaneChoices, shown.c_str(), help.c_str());
  line->ClearSelection();
  line->Draw();
}

void ReadChoiceField() {
  if (StatusLine* line = GetStatusLine()) line->GetField(0, &projectOption, nullptr);
}

}  // namespace

void ProjectionPlaneFromOption(double option, Pt3D* outPoint, Pt3D* outNormal) {
  Pt3D point{0, 0, 0}, normal{0, 0, 1};
  // The fraction is dropped, so 2.9 counts as choice 2. A value that is not finite becomes 0,
  // which selects the work plane, or leaves the XY plane when there is no work plane.
  const double whole = std::isfinite(option) ? std::trunc(option) : 0;
  if (whole == 2) {
    normal = {0, 1, 0};
  } else if (whole == 3) {
    normal = {1, 0, 0};
  } else if (whole != 1 && gWorkPlane) {
    normal = gWorkPlane->GetNormal();
    point = gWorkPlane->GetOrigin();
  }
  if (outPoint) *outPoint = point;
  if (outNormal) *outNormal = normal;
}

short OnProjectCtrlKey(short) {
  if (!globals) return 0;
  const int stamp = globals->CtrlDownTime;
  // A stamp of -1 is handled as the key being up: originals are replaced again, the hint is
  // blanked and the remembered press is forgotten.
  if (stamp == -1) {
    gProjectCtrlStamp = 0;
    gProjectKeepOriginal = 0;
    ShowStatusMessage(5, 0, "");
    return 0;
  }
  // Only the first call of a press enters here. Later calls with the same stamp return 0 and leave
  // the keep flag at 1.
  if (stamp != gProjectCtrlStamp) {
    gProjectCtrlStamp = stamp;
    ShowStatusText(4, kKeepHint);
    gProjectKeepOriginal = 1;
    return 2;
  }
  return 0;
}

namespace {

// Lists and draws a projection of the entity. The first one stands in for
// the entity (its links pass to it) unless the entity is kept or is a
// solid's edge; on a sketch's plane it joins that sketch's solid. False when
// the list refused it.
bool PlaceProjection(EntData* entity, EntData* projection, bool first, bool keep, EntData* solid) {
  // Ownership of the projection passes to this function. When the list refuses it, it is deleted
  // here, so the caller must not touch it after a false result.
  if (!gEntList->Append(projection)) {
    delete projection;
    return false;
  }
  projection->Draw(1);
  CurveProjectToolRecordCreation(projection, 19);
  if (!keep && first) {
    if (gUndo) gUndo->RecordReplace(entity, projection);
    LINK_ReplaceEntity(entity, projection);
    projection->Header.Member = entity->Header.Member;
    entity->Draw(0);
    // With an undo manager the deletion goes through RecordFlag so that it is part of the undo
    // step. Without one the flag is set directly, and any nonzero value makes the Deleted tests in
    // these tools skip the entity.
    if (gUndo) {
      gUndo->RecordFlag(entity, UndoFlag::kDelete);
    } else {
      entity->Header.Deleted = 2;
    }
  }
  // The projection of an edge curve is no longer an edge. With the id left in place, projecting it
  // again would keep it as if it belonged to a solid.
  if (auto* curve = dynamic_cast<CurveClass*>(projection)) curve->edgeId = 0;
  if (solid) {
    LINK_AddLink(projection, solid, LINK_SKETCH, 0, 2);
    LINK_MarkOutOfDate(1, solid);
  }
  return true;
}

bool UnitNormal(const Pt3D& normal, Pt3D* unit) {
  *unit = normal.Normalized();
  // A normalized vector has length 1, while a zero or invalid one ends up with length 0 or NaN,
  // and 0.5 separates the two cases. (0,0,5) becomes (0,0,1) and passes; a NaN length fails the
  // comparison.
  return std::isfinite(unit->x) && unit->Length() >= 0.5;
}

}  // namespace

int ProjectCurveEntity(EntData* entity, Pt3D planePoint, Pt3D planeNormal, EntData* planeEntity) {
  Pt3D unit;
  if (!IsCurveOrPoint(entity) || !gEntList || !UnitNormal(planeNormal, &unit)) return 0;
  zolList in, out;
  in.Add(entity);
  ProjectCurvesToPlane(&in, &out, planePoint, unit, 1);
  auto* source = dynamic_cast<CurveClass*>(entity);
  // A solid's edge curve still serves the solid, so it is kept whatever the state of the Ctrl key.
  const bool edgeCurve = source && source->edgeId != 0;
  EntData* solid = SketchSolidOf(planeEntity);
  int made = 0;
  for (int i = 0; i < out.Count(); ++i) {
    auto* projection = static_cast<EntData*>(out.Get(i));
    // The count stays 0 until a projection has been placed. If the list refuses the first of
    // three, the second therefore takes over the entity's links and the third is simply added.
    if (projection && PlaceProjection(entity, projection, made == 0, gProjectKeepOriginal != 0 || edgeCurve, solid))
      ++made;
  }
  return made;
}

int ProjectPolygonEntity(PolyClass* polygon, Pt3D planePoint, Pt3D planeNormal, EntData* planeEntity) {
  Pt3D unit;
  if (!polygon || !gEntList || !UnitNormal(planeNormal, &unit)) return 0;
  std::vector<Pt3D> outline;
  polygon->ComputeOutline(&outline);
  if (outline.size() < 3) return 0;
  // Copying the polygon carries over its other properties; the outline, axes and subtype are then
  // overwritten.
  auto* projection = dynamic_cast<PolyClass*>(polygon->Copy(Xform3D().SetIdentity()));
  if (!projection) return 0;
  for (Pt3D& p : outline) Pt3DProjectToPlane(&p, p, unit, planePoint);
  // The projection is the polygon through the projected outline, framed by
  // the plane.
  projection->Header.SetSubType(PolyClass::kSubtypePoints);
  projection->AssignPoints(outline.data(), static_cast<int>(outline.size()));
  Pt3D x, y;
  Pt3DAxesFromDirection(unit, &x, &y);
  projection->SetAxes(&x, &y);
  projection->Own.Reversed = 0;
  // The point count shows whether AssignPoints took the whole outline. Until PlaceProjection is
  // called the copy belongs to this function, so a failure deletes it here.
  if (projection->NumDefPts != static_cast<int>(outline.size()) || !projection->Regenerate()) {
    delete projection;
    return 0;
  }
  return PlaceProjection(polygon, projection, true, gProjectKeepOriginal != 0, SketchSolidOf(planeEntity)) ? 1 : 0;
}

int ProjectEntities(const std::vector<EntData*>& list, Pt3D planePoint, Pt3D planeNormal, EntData* planeEntity) {
  if (list.empty()) return 0;
  const std::string title = CurveProjectToolText(kCurveProjectToolUndoTitle);
  const bool grouped = gUndo && gUndo->BeginGroup(title.c_str(), 1);
  int made = 0;
  for (EntData* e : list) {
    if (!e || e->Header.Deleted) continue;
    if (e->Header.Kind == EntKind::kGroup) {
      std::vector<EntData*> members;
      // All members are collected before the first is projected, because a replaced member hands
      // its links, including the one to the group, to its projection. Projecting during the link
      // walk would change the links being walked.
      GroupCurves(e, &members, 0);
      for (EntData* m : members) made += ProjectCurveEntity(m, planePoint, planeNormal, planeEntity);
      // The group is rebuilt once, after its members have been replaced.
      e->Regenerate();
    } else if (auto* polygon = e->Header.Kind == EntKind::kPolygon ? dynamic_cast<PolyClass*>(e) : nullptr) {
      made += ProjectPolygonEntity(polygon, planePoint, planeNormal, planeEntity);
    } else if (IsCurveOrPoint(e)) {
      made += ProjectCurveEntity(e, planePoint, planeNormal, planeEntity);
    }
  }
  if (grouped) gUndo->CloseGroup();
  return made;
}

short GetProjectionInputs(std::vector<EntData*>* outList, Pt3D* outPlanePoint, Pt3D* outPlaneNormal,
                          EntData** outPlaneEntity) {
  if (!gSelect || !outList || !outPlanePoint || !outPlaneNormal || !outPlaneEntity) return 0;
  *outPlaneEntity = nullptr;
  outList->clear();
  SelectRequest request = gSelect->Mask;
  SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
  for (int kind : {EntKind::kSolid, EntKind::kPolygon, EntKind::kGroup, EntKind::kPoint})
    SetPickFilter(request.KindFilter, static_cast<std::int16_t>(kind), kFilterAllow);
  request.PickFlags = 0x2 | 0x20;
  request.UseSelection = 1;
  const std::int16_t savedMode = gSelect->GetSubItemMode();
  gSelect->SetSubItemMode(2);
  ShowStatusText(1, kCurveProjectToolPickPrompt);
  const bool picked = gSelect->SelectEntities(request, 0, 0) != 0;
  gSelect->SetSubItemMode(savedMode);
  if (!picked || ToolChanged) return 0;
  // Picked edges of solids stand for their edge curves.
  gSelect->ExpandToCurves(EntKind::kSolid);
  // Collecting has to wait for the expansion, so that the list holds the edge curves in place of
  // the picked solids.
  CollectSelection(1, outList);
  // The choice is read again after the pick, so a change made in the field while picking already
  // applies to this pass.
  ReadChoiceField();
  if (std::isfinite(projectOption) && std::trunc(projectOption) == kSurfaceChoice) {
    SelectRequest planes = gSelect->Mask;
    SetPickFilter(planes.KindFilter, EntKind::kSurface, kFilterOnly);
    planes.UseSelection = 0;
    ShowStatusText(1, kPlaneEntityPrompt);
    // The entities are safe to deselect because outList already holds them. Clearing the selection
    // and switching off UseSelection make the plane a fresh pick.
    gSelect->DeselectAll(1);
    if (!gSelect->SelectEntities(planes, 0, 0) || ToolChanged) return 0;
    std::vector<EntData*> chosen;
    CollectSelection(1, &chosen);
    EntData* plane = chosen.empty() ? nullptr : chosen.front();
    if (!PlaneOfEntity(plane, outPlanePoint, outPlaneNormal)) {
      BeepTimes(1);
      return 0;
    }
    *outPlaneEntity = plane;
    return outList->empty() ? 0 : 1;
  }
  ShowStatusText(1, kPlanePointPrompt);
  InputEvent event;
  event.Init(1, 1);
  event.GetInputEvent(kInputUntilMinimum);
  // The flag is saved before the event is destroyed, and the test comes afterwards, so the event
  // is released on both paths.
  const bool changed = ToolChanged != 0;
  const Pt3D clicked = event.count >= 1 ? event.GetPt(0) : Pt3D{0, 0, 0};
  event.Destroy();
  if (changed) return 0;
  Pt3D origin;
  // Only the normal comes from the option; its origin is discarded because the plane runs through
  // the click. Choice 1 with a click at (2,3,4) gives the plane z = 4. Without a click the plane
  // runs through (0,0,0).
  ProjectionPlaneFromOption(projectOption, &origin, outPlaneNormal);
  *outPlanePoint = clicked;
  return outList->empty() ? 0 : 1;
}

void ProjectCurveTool() {
  ShowChoiceField();
  // The flag outlives the tool, so it is cleared before the hook is installed and each run starts
  // out replacing the originals.
  gProjectKeepOriginal = 0;
  if (globals) globals->SetControlKeyHook(OnProjectCtrlKey);
  while (ToolChanged == 0) {
    ReadChoiceField();
    std::vector<EntData*> list;
    Pt3D point, normal;
    EntData* plane = nullptr;
    if (GetProjectionInputs(&list, &point, &normal, &plane)) ProjectEntities(list, point, normal, plane);
    if (gSelect) gSelect->DeselectAll(1);
  }
  if (StatusLine* line = GetStatusLine()) line->Clear();
  // A hook left installed would go on setting the keep flag and showing the hint in other tools.
  if (globals) globals->SetControlKeyHook(nullptr);
}
