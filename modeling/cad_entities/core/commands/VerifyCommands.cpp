/*
 * Carries out the Verify menu's commands, which measure, list or mark the selected entities.
 * VerifyMenuCommand sends an item number to its command, and VerifyUpdateMenu sets check marks and
 * greying from the same selection. Most reports come as a series of boxes, one for each entity,
 * that the user can break off. Moving a point and toggling arrows or combs change entities, so
 * these run in undo groups and record the entity before changing it.
 */
#include "cad_entities/core/commands/VerifyCommands.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/FaceEvaluation.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MenuState.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntTypeName.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/core/commands/VerifyFormat.h"
#include "cad_entities/core/commands/VerifyReports.h"
#include "cad_entities/core/commands/VerifySelection.h"
#include "cad_entities/core/commands/VerifyTexts.h"
#include "dialogs/zolCurvatureOptsDlgC.h"
#include "dialogs/zolDistanceDeltasDlgC.h"
#include "dialogs/zolObjectCountDlgC.h"
#include "dialogs/zolValidateObjLogDlgC.h"
#include "dialogs/zolVerify3PtAngleDlgC.h"
#include "dialogs/zolVerifyXYZDlgC.h"
#include "display/DrawUtil.h"
#include "kernel/CurveEval.h"
#include "math/pt3d.h"
#include "misc/SelectSet.h"
#include "preferences/ColorPrefs.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/VerifyMenu.h"
#include "undo/UndoManager.h"

namespace {

constexpr short kCurveClass = 1;
constexpr std::uint8_t kShowsComb = 0x02;
constexpr std::uint8_t kShowsArrows = 0x04;
constexpr short kPickWhole = 3;
constexpr short kVerifyPickEdges = 5;
constexpr short kVerifyPickFaces = 6;
// A report in a series of boxes offers Cancel as well, which ends the series.
// The box's style for one OK button; its answer 0 (the close box) stops.
constexpr int kOkStyle = 1;

void VerifyCommandsPrompt(std::uint32_t id, std::uint8_t flags) { ShowStatusMessage(1, flags, LanguageText(id).c_str()); }

// HasCurveBlock answers a class number here, not just yes or no, which is why it can be compared
// with the listed kinds.
bool SelListHolds(std::initializer_list<short> classes) {
  if (!gSelect) return false;
  for (const PickRecord& r : gSelect->SelList()) {
    if (!r.Entity) continue;
    const short c = r.Entity->HasCurveBlock();
    for (short k : classes)
      if (c == k) return true;
  }
  return false;
}

// An entity without defining points yields a default Pt3D, so callers cannot tell that case from a
// real point of the same value.
Pt3D DefiningPoint(EntData* e) { return e->Pts && e->NumDefPts > 0 ? e->Pts[0] : Pt3D{}; }

// The arrows parameter only adds meshes: they can show direction arrows but no curvature comb.
bool ShowsArrowsOrComb(int kind, bool arrows) {
  if (kind == EntKind::kSolid || (kind >= EntKind::kLine && kind <= EntKind::kEllipse) ||
      (kind >= EntKind::kKernelSurface && kind <= EntKind::kBSpline))
    return true;
  return arrows && kind == EntKind::kMesh;
}

// Measures over the whole edge, from 0 to 1, and drops the sign. A kernel failure gives 0, which
// looks the same as an edge without length.
double EdgeLength(const kern::Ref& edge) {
  double length = 0;
  return kern::EdgeLengthBetween(edge, 0, 1, length).ok() ? std::fabs(length) : 0;
}

// A record that names a point: a hit with an index, a point or a surface.
bool VerifyHasPoint() {
  if (!gSelect) return false;
  for (const PickRecord& r : gSelect->SelList()) {
    if (!r.Entity) continue;
    const short c = r.Entity->HasCurveBlock();
    if ((r.HitCount != 0 && !r.Hits.empty() && r.Hits[0] != -1) || c == EntKind::kPoint || c == EntKind::kSurface)
      return true;
  }
  return false;
}

}  // namespace

// Names the same items as the switch in VerifyMenuCommand, so a new command has to be added in
// both places.
bool VerifyMenuItemBuilt(std::int16_t item) {
  switch (item) {
    case 1: case 2: case 3: case 4: case 6: case 7: case 8: case 9: case 10: case 12: case 13: case 14: case 16:
    case 17:
      return true;
    default: return false;
  }
}

void VerifyMenuCommand(std::int16_t item) {
  // The assistant is switched on for the command and put back to its former setting afterwards.
  // The commands are plain calls, so their early returns still reach the line that restores it.
  const short assistantWasOn = gSCData ? gSCData->IsOn(0) : 0;
  if (gSCData) gSCData->SetOn(0, 1);
  switch (item) {
    case 1: VerifyXYZ(); break;
    case 4: VerifyMinDistance(); break;
    case 6: VerifyLength(); break;
    case 7: VerifyArea(); break;
    case 8: VerifyVolume(); break;
    case 9: VerifyProperties(); break;
    case 10: VerifyInterference(); break;
    case 12: VerifyDirection(); break;
    case 13: VerifyCurvature(); break;
    case 2: VerifyAngle(); break;
    case 3: VerifyDistance(); break;
    case 14: VerifyCurvatureSettings(); break;
    case 16: VerifyObjectCounts(); break;
    case 17: VerifyCheckObject(); break;
    default: break;
  }
  if (gSCData) gSCData->SetOn(0, assistantWasOn);
}

void VerifyUpdateMenu() {
  const std::vector<EntData*> picked = VerifyVisibleSelection();
  // The first visible selected entity alone decides both check marks; with nothing picked both are
  // cleared.
  const std::uint8_t flags = picked.empty() ? 0 : picked.front()->Header.DisplayFlags;
  MenuCheckItem(kVerifyMenuId, short{13}, (flags & kShowsComb) != 0);
  MenuCheckItem(kVerifyMenuId, short{12}, (flags & kShowsArrows) != 0);
  const std::int32_t count = gSelect ? gSelect->Count() : 0;
  MenuEnableItem(kVerifyMenuId, short{1}, VerifyHasPoint());
  MenuEnableItem(kVerifyMenuId, short{4}, count > 1);
  MenuEnableItem(kVerifyMenuId, short{17}, count > 0);
  MenuEnableItem(kVerifyMenuId, short{19}, true);
  const bool analysable = SelListHolds({EntKind::kSurface, EntKind::kKernelSurface, EntKind::kSolid, EntKind::kMesh});
  MenuEnableItem(kSurfaceAnalysisMenuId, short{4}, analysable);
  MenuEnableItem(kSurfaceAnalysisMenuId, short{5}, analysable);
  MenuEnableItem(kVerifyMenuId, short{8}, SelListHolds({EntKind::kSolid}));
}

namespace {

// The index of the point a record names: point 0 of a point or surface
// (whose record edits its defining point), otherwise the first hit.
int NamedIndex(const PickRecord& r) {
  const short c = r.Entity->HasCurveBlock();
  if (c == EntKind::kPoint || c == EntKind::kSurface) return 0;
  return r.Hits.empty() ? -1 : r.Hits[0];
}

}  // namespace

// Finds the point in one of three places: the defining points, the mesh vertices or the picked
// position. It sets editable before it knows whether a point exists, so the flag counts only when
// the answer is true.
bool VerifyShownPoint(const PickRecord& r, Pt3D* point, bool* editable) {
  EntData* e = r.Entity;
  if (!e) return false;
  const short c = e->HasCurveBlock();
  const int index = NamedIndex(r);
  *editable = r.Kind == 1 || c == EntKind::kPoint || c == EntKind::kSurface;
  if (c == EntKind::kMesh) {
    // An index within the defining points is read from there; otherwise the same number is taken
    // as a vertex index. With no defining points, index 5 is vertex 5, provided both the vertex
    // count and the vector reach that far.
    if (index >= 0 && index < e->NumDefPts && e->Pts) {
      *point = e->Pts[index];
      return true;
    }
    auto* mesh = dynamic_cast<MeshClass*>(e);
    const int local = index;
    if (!mesh || index < 0 || local < 0 || local >= mesh->Data.NumVertices ||
        static_cast<std::size_t>(local) >= mesh->Data.Vertices.size())
      return false;
    const DPt3D& v = mesh->Data.Vertices[static_cast<std::size_t>(local)];
    *point = Pt3D{v.x, v.y, v.z};
    return true;
  }
  // An editable point must be one of the defining points. Any other pick falls through and shows
  // the first hit position, for display only.
  if (*editable) {
    if (!e->Pts || index < 0 || index >= e->NumDefPts) return false;
    *point = e->Pts[index];
    return true;
  }
  *point = r.HitPoints[0];
  return true;
}

// Calls VerifyShownPoint first for its checks, so the index is known to be in range by the time
// something is written.
bool VerifyMovePoint(const PickRecord& r, const Pt3D& point) {
  EntData* e = r.Entity;
  Pt3D shown;
  bool editable = false;
  if (!VerifyShownPoint(r, &shown, &editable) || !editable) return false;
  const int kind = e->Header.Kind;
  if (kind == 6 || kind == 33) return false;  // dimensions keep their points
  const int index = NamedIndex(r);
  // Drawn with 0 while the old point is still stored, then with 1 after the entity has been
  // regenerated from the new one.
  e->Draw(0);
  if (index < e->NumDefPts && e->Pts) {
    e->Pts[index] = point;
  } else {
    // Only a mesh can get here, because VerifyShownPoint accepts other editable entities only with
    // an index inside their defining points. It has also checked that the cast is right.
    auto* mesh = static_cast<MeshClass*>(e);
    // Mesh vertices are stored as floats, so a typed coordinate keeps only about seven significant
    // digits.
    mesh->Data.Vertices[static_cast<std::size_t>(index)] =
        DPt3D{static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z)};
  }
  e->Regenerate();
  e->Draw(1);
  return true;
}

void VerifyXYZ() {
  if (!gSelect || gSelect->Count() == 0) {
    VerifyCommandsPrompt(VerifyText::kNothingSelected, 2);
    return;
  }
  // A copy: moving a point redraws and may touch the selection.
  const std::vector<PickRecord> records(gSelect->SelList().begin(), gSelect->SelList().end());
  for (const PickRecord& r : records) {
    Pt3D point;
    bool editable = false;
    if (!VerifyShownPoint(r, &point, &editable)) continue;
    char name[256] = {};
    EntTypeName(r.Entity->Header.Kind, 0, name, sizeof name, r.Entity->Header.EntityId);
    bool changed = false;
    // An answer of 0 ends the whole series. Points moved in earlier rounds stay moved, each in an
    // undo group of its own.
    if (RunVerifyXYZDlg(&point, name, &changed) == 0) return;
    if (!changed || !editable) continue;
    if (gUndo) gUndo->BeginGroup(LanguageText(VerifyText::kMovePointGroup).c_str(), 1);
    // Records the points as they were, so it must come before VerifyMovePoint.
    if (gUndoRecorder) gUndoRecorder->RecordPoints(r.Entity);
    VerifyMovePoint(r, point);
    if (gUndo) gUndo->CloseGroup();
  }
}

// Answers false when no distance could be found, and the points should then not be used. Two
// points are compared directly, a point and a curve go through the curve's own search, and the
// rest goes to the kernel.
bool MinDistancePoints(EntData* a, EntData* b, Pt3D* p1, Pt3D* p2) {
  if (!a || !b) return false;
  const short ca = a->HasCurveBlock(), cb = b->HasCurveBlock();
  if (ca == EntKind::kPoint && cb == EntKind::kPoint) {
    *p1 = DefiningPoint(a);
    *p2 = DefiningPoint(b);
    return true;
  }
  if ((ca == EntKind::kPoint && cb == kCurveClass) || (ca == kCurveClass && cb == EntKind::kPoint)) {
    // The point entity always supplies p1, whichever argument it was, so the result runs from the
    // point to the curve.
    EntData* point = ca == EntKind::kPoint ? a : b;
    auto* curve = static_cast<CurveClass*>(ca == EntKind::kPoint ? b : a);
    *p1 = DefiningPoint(point);
    // A foot clamped to an end answers 0 and is still the nearest point.
    const double unset = std::numeric_limits<double>::quiet_NaN();
    *p2 = Pt3D{unset, unset, unset};
    double t = 0;
    curve->ClosestPoint(0, *p1, p2, nullptr, &t);
    // If ClosestPoint wrote nothing, the NaN values are still there and the pair counts as failed.
    // Its return value is not used for this.
    return std::isfinite(p2->x) && std::isfinite(p2->y) && std::isfinite(p2->z);
  }
  // Every other pair, planes among them, goes to the kernel's minimum
  // distance, which is exact for planes at any angle.
  double distance = 0;
  return AcisEntityDistance(a, b, p1, p2, &distance) != 0;
}

void VerifyMinDistance() {
  // Two entities are needed, but more may be selected; only the first two records are measured.
  if (CountSelected(1) < 2 || !gSelect || gSelect->Count() < 2) {
    VerifyCommandsPrompt(VerifyText::kNeedTwo, 2);
    return;
  }
  const auto records = gSelect->SelList();
  Pt3D p1, p2;
  if (!MinDistancePoints(records[0].Entity, records[1].Entity, &p1, &p2)) return;
  SetPenColor(gColorPrefs ? *gColorPrefs->GetForegroundColor() : zolColorPrefsGroup{}.Foreground);
  SetPenStyle(1, 2, 1);
  // The 2D device projects the points in place.
  Pt3D segment[2] = {p1, p2};
  DrawUtil::DrawPolyline(2, segment, nullptr, DrawUtil::kModelPoints);
  // Puts the pen's width back to 1 after the wider line.
  SetPenStyle(1, 1, 1);
  // Uses p1 and p2, not the segment, whose copies the drawing may have changed. The differences
  // keep their sign, p2 less p1: from (0, 0, 0) to (3, 4, 0) inches they are 5, 3, 4 and 0 before
  // conversion to the document's unit.
  const DistanceDeltas deltas = {InchesToUnit(Pt3DDistance(p1, p2), kDocumentUnit),
                                 InchesToUnit(p2.x - p1.x, kDocumentUnit), InchesToUnit(p2.y - p1.y, kDocumentUnit),
                                 InchesToUnit(p2.z - p1.z, kDocumentUnit)};
  ShowDistanceDeltas(&deltas);
}

double CurveLength(EntData* curve) { return CurveClass::GetLength(curve); }

// The answer -1 means that there is nothing to report. The first record of this entity with a
// suitable pick kind decides: a picked edge gives that edge's length, while a pick of the whole or
// of a face gives the perimeter of the entire body.
double SolidEdgeLength(EntData* entity) {
  const int kind = entity ? entity->HasCurveBlock() : 0;
  if (kind != EntKind::kSolid && kind != EntKind::kKernelSurface) return -1;
  kern::Body* body = GetAcisEntity(entity);
  if (!gSelect || !body) return -1;
  for (const PickRecord& r : gSelect->SelList()) {
    if (r.Entity != entity) continue;
    if (r.Kind == kVerifyPickEdges) {
      const kern::Ref edge = FindEdgeById(body, r.Hits[0], false);
      return EdgeLength(edge);
    }
    if (r.Kind == kPickWhole || r.Kind == kVerifyPickFaces) return GetAcisEntityPerimeter(body);
  }
  return -1;
}

void VerifyLength() {
  const std::vector<EntData*> picked = VerifyVisibleSelection();
  if (picked.empty()) {
    VerifyCommandsPrompt(VerifyText::kNothingSelected, 2);
    return;
  }
  for (EntData* e : picked) {
    // This object lives until the end of the round, so it is still there while the message box is
    // open.
    VerifyHighlight lit(e);
    const short c = e->HasCurveBlock();
    double length = -1;
    if (c == kCurveClass)
      length = CurveLength(e);
    else if (c == EntKind::kSolid || c == EntKind::kKernelSurface)
      length = SolidEdgeLength(e);
    // An exact comparison works because -1 is assigned as a marker and not computed. A length of 0
    // is still reported.
    if (length == -1) continue;
    char name[256] = {};
    e->GetName(name, sizeof name);
    const std::string text = LengthReportText(name, length);
    if (RunMessageBoxDlg(text.c_str(), LanguageText(VerifyText::kLengthTitle).c_str(), kOkStyle) == 0) return;
  }
}

void VerifyDirection() {
  const std::vector<EntData*> picked = VerifyVisibleSelection();
  if (picked.empty()) {
    VerifyCommandsPrompt(VerifyText::kNothingSelected, 2);
    return;
  }
  // The first entity sets the direction for all, so a mixed selection ends up alike: if the first
  // has no arrows and the second has, both have them afterwards.
  const bool turnOn = (picked.front()->Header.DisplayFlags & kShowsArrows) == 0;
  if (gUndo) gUndo->BeginGroup(LanguageText(VerifyText::kDirectionGroup).c_str(), 1);
  for (EntData* e : picked) {
    if (!ShowsArrowsOrComb(e->Header.Kind, true)) continue;
    if (gUndoRecorder) gUndoRecorder->RecordFlag(e, turnOn ? UndoFlag::kSetBit4 : UndoFlag::kClearBit4);
    if (turnOn) {
      e->Header.DisplayFlags |= kShowsArrows;
    } else {
      // Drawn with 0 before the flag is cleared, so this call still sees the entity as having
      // arrows.
      e->Draw(0);
      e->Header.DisplayFlags &= static_cast<std::uint8_t>(~kShowsArrows);
    }
    e->Draw(1);
  }
  if (gUndo) gUndo->CloseGroup();
  // The flags have changed, so the menu's check marks are worked out again.
  VerifyUpdateMenu();
}

void VerifyCurvature() {
  const std::vector<EntData*> picked = VerifyVisibleSelection();
  if (picked.empty()) {
    VerifyCommandsPrompt(VerifyText::kNothingSelected, 2);
    return;
  }
  if (gUndo) gUndo->BeginGroup(LanguageText(VerifyText::kCurvatureGroup).c_str(), 1);
  for (EntData* e : picked) {
    if (!ShowsArrowsOrComb(e->Header.Kind, false)) continue;
    // Each entity is toggled by its own flag, unlike in VerifyDirection: with one comb shown and
    // one hidden, the two change places.
    const bool shown = (e->Header.DisplayFlags & kShowsComb) != 0;
    if (gUndoRecorder) gUndoRecorder->RecordFlag(e, shown ? UndoFlag::kClearBit2 : UndoFlag::kSetBit2);
    if (shown) {
      e->Draw(0);
      e->Header.DisplayFlags &= static_cast<std::uint8_t>(~kShowsComb);
    } else {
      e->Header.DisplayFlags |= kShowsComb;
    }
    e->Draw(1);
  }
  if (gUndo) gUndo->CloseGroup();
  VerifyUpdateMenu();
}

void VerifyAngle() { RunVerify3PtAngleDlg(); }

void VerifyDistance() {
  VerifyCommandsPrompt(VerifyText::kDistancePrompt, 0);
  RunDistanceDeltasDlg();
}

void VerifyCurvatureSettings() { RunCurvatureOptsDlg(); }

void VerifyObjectCounts() { RunObjectCountDlg(); }

// Returns without a prompt when nothing is selected; VerifyUpdateMenu greys the menu item in that
// case.
void VerifyCheckObject() {
  if (!gSelect || gSelect->Count() == 0) return;
  RunValidateObjLogDlg(0x8000009);
}
