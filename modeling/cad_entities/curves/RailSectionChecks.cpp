/*
 * Decides whether rails and cross sections fit together before a sweep. CheckRailsTouchSections
 * runs the tests on the whole lists first, then takes the rails one by one, and the first failure
 * ends the check. Contact is judged by PointTouchesEntity, which sends a point to the test for a
 * group, polygon or curve and is called again by the group test for its members.
 */
#include "cad_entities/curves/RailSectionChecks.h"

#include <algorithm>
#include <cmath>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/misc/group/GroupClass.h"

namespace {

constexpr std::uint32_t kPointSectionText = 4028, kRailIsSectionText = 4029, kRailNotCurveText = 4030;
constexpr std::uint32_t kTitle = 1515;

// Returns 0 so that a check can show its message and fail in one statement.
short RailSectionChecksRefuse(std::uint32_t text) {
  ShowMessageBox(kMessageBoxInformation, LanguageText(text).c_str(), LanguageText(kTitle).c_str());
  return 0;
}

EntData* RailSectionChecksAt(const zolList* list, int i) { return static_cast<EntData*>(list->Get(i)); }

// Looks at the list entries themselves: null entries are passed over and a group is not opened, so
// a point inside a group is not refused here.
short CheckNoPointEntities(const zolList* list) {
  for (int i = 0; i < list->Count(); ++i)
    if (EntData* e = RailSectionChecksAt(list, i); e && e->Header.IsType(EntKind::kPoint)) return RailSectionChecksRefuse(kPointSectionText);
  return 1;
}

// Compares addresses, so a separate curve of the same shape as a section is accepted as a rail.
short CheckListsDisjoint(const zolList* sections, const zolList* rails) {
  for (int r = 0; r < rails->Count(); ++r)
    for (int s = 0; s < sections->Count(); ++s)
      if (RailSectionChecksAt(rails, r) == RailSectionChecksAt(sections, s)) return RailSectionChecksRefuse(kRailIsSectionText);
  return 1;
}

// The looser value wins: for an ellipse 0.0001 is raised to 0.01, while a given 0.05 stays 0.05.
double ToleranceOf(const EntData* curve, double atLeast) {
  return curve->Header.IsType(EntKind::kEllipse) ? std::max(atLeast, kEllipseRailTouchTolerance) : atLeast;
}

short PointTouchesCurve(const Pt3D& point, EntData* entity, double tolerance) {
  auto* curve = dynamic_cast<CurveClass*>(entity);
  Pt3D foot;
  double param = 0;
  if (!curve || !curve->ClosestPoint(0, point, &foot, nullptr, &param)) return 0;
  // The comparison is strict; a point exactly at the tolerance does not touch.
  return std::abs(Pt3DDistance(point, foot)) < ToleranceOf(entity, tolerance) ? 1 : 0;
}

double SegmentDistance(const Pt3D& p, const Pt3D& a, const Pt3D& b) {
  const Pt3D ab = b - a;
  const double squared = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
  double t = 0;
  // Clamping keeps the foot on the segment. For a = (0, 0, 0), b = (2, 0, 0) and p = (5, 4, 0), t
  // is 10 / 4 = 2.5, cut to 1, so the distance is measured to b and is 5. A segment of no length
  // keeps t = 0 and measures to a.
  if (squared > 0) t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y + (p.z - a.z) * ab.z) / squared, 0.0, 1.0);
  return Pt3DDistance(p, a + t * ab);
}

// The edges of the closed outline through the polygon's points.
short PointTouchesPolygon(const Pt3D& point, const EntData* polygon, double tolerance) {
  const int n = polygon->NumDefPts;
  if (!polygon->Pts || n <= 0) return 0;
  // The modulo closes the outline: with 4 points, the last edge runs from point 3 back to point 0.
  for (int i = 0; i < n; ++i)
    if (SegmentDistance(point, polygon->Pts[i], polygon->Pts[(i + 1) % n]) < tolerance) return 1;
  return 0;
}

short PointTouchesGroup(const Pt3D& point, EntData* group, double tolerance) {
  zolList members;
  GroupClass::ForEachMember(group, &members, true);
  short touches = 0;
  // Each member is judged with the tolerance for its own kind, so an ellipse in the group still
  // gets the looser one.
  for (int i = 0; i < members.Count(); ++i)
    if (PointTouchesEntity(point, RailSectionChecksAt(&members, i), tolerance)) touches = 1;
  return touches;
}

void MarkMiss(const Pt3D& point) {
  // The arrow is an optional drawing hook; without it the miss goes unmarked and the check still
  // fails.
  if (const auto arrow = GetEntityDrawing().arrow) arrow(point);
}

}  // namespace

short PointTouchesEntity(const Pt3D& point, EntData* entity, double tolerance) {
  if (!entity) return 0;
  if (entity->Header.IsType(EntKind::kGroup)) return PointTouchesGroup(point, entity, tolerance);
  // Asked before the curve test, so a polygon is measured against its straight edges whatever
  // IsCurve says of it.
  if (entity->Header.IsType(EntKind::kPolygon)) return PointTouchesPolygon(point, entity, tolerance);
  if (CurveClass::IsCurve(entity)) return PointTouchesCurve(point, entity, tolerance);
  return 0;
}

short RailEndsTouchSections(const Pt3D& start, const Pt3D& end, EntData* firstSection, EntData* lastSection,
                            double tolerance) {
  // The start decides which section the end must reach, and this is what allows a rail to run
  // either way. The first section is tried first: a start that touches both leaves the last
  // section for the end.
  EntData* endSection = nullptr;
  if (PointTouchesEntity(start, firstSection, tolerance))
    endSection = lastSection;
  else if (PointTouchesEntity(start, lastSection, tolerance))
    endSection = firstSection;
  if (!endSection) {
    MarkMiss(start);
    return 0;
  }
  if (PointTouchesEntity(end, endSection, tolerance)) return 1;
  MarkMiss(end);
  return 0;
}

short CheckRailsTouchSections(zolList* sections, zolList* rails, short check) {
  // Comes before the null test, so with check 0 even missing lists pass.
  if (check == 0) return 1;
  if (!sections || !rails) return 0;
  if (!CheckNoPointEntities(sections) || !CheckListsDisjoint(sections, rails)) return 0;
  EntData* first = RailSectionChecksAt(sections, 0);
  // With a single section, first and last are the same entity and both rail ends must touch it.
  EntData* last = RailSectionChecksAt(sections, sections->Count() - 1);
  for (int r = 0; r < rails->Count(); ++r) {
    EntData* rail = RailSectionChecksAt(rails, r);
    if (!rail || rail->Header.IsType(EntKind::kPoint) || !CurveClass::IsCurve(rail)) return RailSectionChecksRefuse(kRailNotCurveText);
    Pt3D start, end, tangent;
    // A rail that cannot be evaluated at an end fails without message or arrow. The tolerance is
    // loosened for an ellipse rail here and for an ellipse section in the contact test.
    if (!CurveClass::Evaluate(rail, 0, 2, &start, &tangent) || !CurveClass::Evaluate(rail, 1, 2, &end, &tangent) ||
        !RailEndsTouchSections(start, end, first, last, ToleranceOf(rail, kRailTouchTolerance)))
      return 0;
  }
  return 1;
}
