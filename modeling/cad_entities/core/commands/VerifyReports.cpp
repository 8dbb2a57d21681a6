/*
 * Measures the selected entities and reports their areas, volumes, planar or mass properties, and
 * the overlaps between solids. The Verify functions gather the selection, hand it to the measuring
 * functions and pass the results to dialogs; measuring is done in inches, and conversion comes
 * last. An area of 0 means "no answer" throughout, so such entities are passed over without a
 * report. Selected curves are first tried together as one boundary through BuildLoopSurface, whose
 * surface lives only as long as the command that asked for it. Interference is the one command
 * that adds entities to the drawing, so it works inside an undo group and can take them back.
 */
#include "cad_entities/core/commands/VerifyReports.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "base/LanguageText.h"
#include "dialogs/zolInterferenceDlgDlgC.h"
#include "dialogs/zolMassProp2DDlgC.h"
#include "dialogs/zolMassProp3DDlgC.h"
#include "dialogs/zolVerifyAreaDlgC.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "base/SystemLanguage.h"
#include "base/UnitLabels.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntTypeName.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/core/commands/VerifyFormat.h"
#include "cad_entities/core/commands/VerifySelection.h"
#include "cad_entities/core/commands/VerifyTexts.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/PlanarRegions.h"
#include "cad_entities/solids/SolidBooleans.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Topology.h"
#include "misc/SelectSet.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/Progress.h"
#include "ui/commands/StatusLine.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr short kVerifyReportsCurveClass = 1;
// A report in a series of boxes offers Cancel as well, which ends the series.
// The box's style for one OK button; its answer 0 (the close box) stops.
constexpr int kVerifyReportsOkStyle = 1;
// Both ends are among the samples, so 100 points make 99 equal parameter steps.
constexpr int kCurveSamples = 100;
constexpr int kPolygonPoints = 100;
constexpr std::uint8_t kIntersectionSubtype = 202;

std::string VerifyReportsKindName(EntData* e) {
  char buffer[256] = {};
  EntTypeName(e->Header.Kind, e->Header.SubType, buffer, sizeof buffer, e->Header.EntityId);
  return buffer;
}

std::string NameOf(EntData* e) {
  char buffer[65] = {};
  e->GetName(buffer, sizeof buffer);
  return buffer;
}

// The area in the report's three units; false when the user stops.
bool ShowArea(const std::string& name, double squareInches) {
  const AreaColumns columns = AreaInReportUnits(std::fabs(squareInches));
  VerifyAreaReport report;
  report.name = name;
  for (std::size_t i = 0; i < 3; ++i) {
    report.units[i] = columns.words[i];
    report.values[i] = columns.values[i];
  }
  return ShowVerifyArea(report) != 0;
}

bool ShowReport(const std::string& text, std::uint32_t title) {
  return RunMessageBoxDlg(text.c_str(), LanguageText(title).c_str(), kVerifyReportsOkStyle) != 0;
}

// The body's box; empty when the entity has no body or no box.
kern::Box BodyBoxOf(EntData* e) {
  kern::Box box;
  kern::Body* body = GetAcisEntity(e);
  // A missing body and a failed box query both end as an empty box, which BoxesApart reads as
  // "unknown", so the pair still goes to the kernel.
  if (!body || !kern::BodyBox(*body, false, box).ok()) box.empty = true;
  return box;
}

bool BoxesApart(const kern::Box& x, const kern::Box& y) {
  if (x.empty || y.empty) return false;
  // The comparisons are strict, so boxes that share a face, edge or corner do not count as apart.
  return x.high.x < y.low.x || y.high.x < x.low.x || x.high.y < y.low.y || y.high.y < x.low.y ||
         x.high.z < y.low.z || y.high.z < x.low.z;
}

// A common part this much smaller than the smaller of the two boxes is the
// round-off of bodies that only touch.
constexpr double kTouchingShare = 1e-9;

// An empty box has volume 0. In InterferenceOfSolids that brings the touching threshold down to 0,
// so any nonzero common volume is then reported.
double BoxVolume(const kern::Box& b) {
  if (b.empty) return 0;
  return std::max(0.0, b.high.x - b.low.x) * std::max(0.0, b.high.y - b.low.y) * std::max(0.0, b.high.z - b.low.z);
}

// Callers pass t from 0 at the start of the curve to 1 at its end. The tangent is thrown away.
bool PointAt(EntData* curve, double t, Pt3D* point) {
  Pt3D tangent;
  return CurveClass::Evaluate(curve, t, 1, point, &tangent);
}

}  // namespace

double PolygonPointsArea(const Pt3D* points, int count) {
  if (!points || count < 3) return 0;
  // Newell's normal: twice the vector area of the closed polygon.
  double n[3] = {0, 0, 0};
  // For the square (0,0), (1,0), (1,1), (0,1) only the third edge adds to n[2], namely (1 - 0) *
  // (1 + 1) = 2, so the area is 1. Listed in the opposite order the same corners give -1.
  for (int i = 0; i < count; ++i) {
    const Pt3D& p = points[i];
    // The modulo joins the last point back to the first. Input that already repeats its first
    // point is fine too, because an edge of zero length adds nothing.
    const Pt3D& q = points[(i + 1) % count];
    n[0] += (p.y - q.y) * (p.z + q.z);
    n[1] += (p.z - q.z) * (p.x + q.x);
    n[2] += (p.x - q.x) * (p.y + q.y);
  }
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (length == 0) return 0;
  // Signed by the orientation against the dominant axis of the normal.
  int axis = 0;
  for (int i = 1; i < 3; ++i)
    if (std::fabs(n[i]) > std::fabs(n[axis])) axis = i;
  return (n[axis] < 0 ? -length : length) / 2;
}

// A curve that cannot be evaluated at either end counts as open.
bool CurveIsClosed(EntData* curve) {
  Pt3D a, b;
  if (!PointAt(curve, 0, &a) || !PointAt(curve, 1, &b)) return false;
  return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z) < 0.0001;
}

// The cases run from exact to approximate: a full circle by formula, a polyline from its own
// points, other planar curves from samples. A circle of less than 360 degrees falls through to the
// samples, where the polygon closes it with its chord. Only the polygon results carry a sign.
double CurveArea(EntData* curve) {
  if (!curve) return 0;
  const int kind = curve->Header.Kind;
  if (kind == EntKind::kCircle) {
    auto* circle = static_cast<CircleClass*>(curve);
    if (circle->GetAngle() == 360) return 3.141592653589793 * circle->GetRadius() * circle->GetRadius();
  }
  if (kind == EntKind::kLine) return PolygonPointsArea(curve->Pts, curve->NumDefPts);
  if (!CurveClass::IsPlanarKind(curve)) return 0;
  if (kind == EntKind::kBSpline) {
    Pt3D a, b;
    if (curve->NumDefPts <= 0 || !PointAt(curve, 0, &a) ||
        !PointAt(curve, 1, &b))
      return 0;
    // This test is per axis and tighter than CurveIsClosed: a B-spline with a gap of 0.00005
    // passes there and still gets no area here.
    if (std::fabs(a.x - b.x) >= 1e-6 || std::fabs(a.y - b.y) >= 1e-6 || std::fabs(a.z - b.z) >= 1e-6) return 0;
  }
  std::vector<Pt3D> samples(kCurveSamples);
  // Dividing by 99 puts the last sample exactly at parameter 1. One failed evaluation gives up the
  // whole area rather than measuring a partial outline.
  for (int i = 0; i < kCurveSamples; ++i)
    if (!PointAt(curve, static_cast<double>(i) / (kCurveSamples - 1), &samples[i]))
      return 0;
  return PolygonPointsArea(samples.data(), kCurveSamples);
}

double EntityArea(EntData* entity) {
  if (!entity) return 0;
  const int kind = entity->Header.Kind;
  if (kind == EntKind::kSolid || kind == EntKind::kKernelSurface) {
    double area = 0;
    // A failed kernel query is folded into 0, the same answer as for an entity without an area.
    return GetEntityArea(entity, &area) ? area : 0;
  }
  if ((kind >= EntKind::kLine && kind <= EntKind::kEllipse) || kind == EntKind::kBSpline) return CurveArea(entity);
  return 0;
}

double PickPolygonArea() {
  ShowStatusMessage(1, 0, LanguageText(VerifyText::kPolygonPrompt).c_str());
  // The input ends when the buffer is full, however many clicks follow.
  std::array<Pt3D, kPolygonPoints> points{};
  int count = 0;
  short button = 0;
  ToolTracking(&count, points, 1, &button, 0, nullptr);
  // When the tool was changed during the input, the points clicked so far are discarded.
  if (ToolChanged) return 0;
  return PolygonPointsArea(points.data(), std::clamp(count, 0, kPolygonPoints));
}

// The list only borrows the curves; the ordered chain goes into the new surface. Any result of
// Order other than 1 is reported to the user here, so callers need not show a message of their
// own.
std::unique_ptr<ASurfClass> BuildLoopSurface(const std::vector<EntData*>& curves) {
  auto surface = std::make_unique<ASurfClass>();
  zolList list;
  for (EntData* c : curves) list.Add(c);
  if (CurveChain::Order(&list, surface.get(), nullptr, 0) == 1) return surface;
  ShowMessageBox(kMessageBoxInformation, LanguageText(VerifyText::kNoBoundary).c_str(),
                 LanguageText(VerifyText::kNoBoundaryTitle).c_str());
  return nullptr;
}

// All selected curves must form one boundary together. Returning 0 lets VerifyArea go on to
// measure the entities one by one, and 1 tells it that the report has been shown.
short AreaOfCurveLoop() {
  std::vector<EntData*> curves;
  for (const PickRecord& r : gSelect->SelList())
    if (r.Entity && r.Entity->HasCurveBlock() == kVerifyReportsCurveClass) curves.push_back(r.Entity);
  if (curves.empty()) return 0;
  const std::unique_ptr<ASurfClass> surface = BuildLoopSurface(curves);
  if (!surface) return 0;
  const double area = EntityArea(surface.get());
  if (area == 0) return 0;
  ShowArea(VerifyReportsKindName(surface.get()), area);
  return 1;
}

// Without a selection the user clicks a polygon instead. With one, the curves are tried as a
// common loop first, and when that succeeds nothing else in the selection is reported.
void VerifyArea() {
  if (CountSelected(1) == 0 || !gSelect) {
    Beep(0);
    const double area = PickPolygonArea();
    if (area != 0 && !ToolChanged)
      ShowArea(LanguageText(VerifyText::kPolygonName), area);
    return;
  }
  if (AreaOfCurveLoop()) return;
  for (const PickRecord& r : gSelect->SelList()) {
    EntData* e = r.Entity;
    if (!e) continue;
    const short c = e->HasCurveBlock();
    double area = 0;
    if ((c == kVerifyReportsCurveClass && CurveIsClosed(e)) || c == EntKind::kSolid || c == EntKind::kKernelSurface)
      area = EntityArea(e);
    // Zero areas are skipped silently, while closing a report box ends the whole series.
    if (area != 0 && !ShowArea(VerifyReportsKindName(e), area)) return;
  }
}

void VerifyVolume() {
  const std::vector<EntData*> picked = VerifyVisibleSelection();
  if (picked.empty()) {
    ShowStatusMessage(1, 2, LanguageText(VerifyText::kNothingSelected).c_str());
    return;
  }
  for (EntData* e : picked) {
    if (e->Header.Kind != EntKind::kSolid) continue;
    // The highlight object lives until the end of this loop pass, so it spans the report for its
    // solid.
    VerifyHighlight lit(e);
    MassPropertiesRecord record;
    if (!GetEntityMassProperties(e, &record)) continue;
    if (!ShowReport(VolumeReportText(record.volume), VerifyText::kVolumeTitle)) return;
  }
}

void ShowMassProperties3D(const std::vector<EntData*>& solids) { ShowMassProp3DDialog(solids); }

void PlanarProperties(EntData* entity) {
  PlanarPropertiesRecord record;
  if (!entity || !GetPlanarRegionProperties(entity, nullptr, &record)) return;
  record.area = SquareInchesToUnit(record.area, kDocumentUnit);
  for (double& c : record.centroid) c = InchesToUnit(c, kDocumentUnit);
  record.perimeter = InchesToUnit(record.perimeter, kDocumentUnit);
  // Moments of area are in inches to the fourth power, so the square factor is applied twice. In
  // centimetres one square inch is 6.4516, which makes the factor for a moment about 41.62.
  const double toFourth = SquareInchesToUnit(1, kDocumentUnit);
  for (double& m : record.moments) m = SquareInchesToUnit(m, kDocumentUnit) * toFourth;
  char unit[64] = {};
  FormatUnitValue(kDocumentUnit, kUnitAbbreviation, unit, sizeof unit, false);
  ShowPlanarPropertiesDialog(entity, record, unit);
}

// Solids share one dialog, whereas planar entities get one dialog after another. Selected curves
// are not examined singly: they take part only through the surface built from all of them, and
// drop out when no boundary results.
void VerifyProperties() {
  const std::vector<EntData*> picked = VerifyVisibleSelection();
  if (picked.empty()) {
    ShowStatusMessage(1, 2, LanguageText(VerifyText::kNothingSelected).c_str());
    return;
  }
  std::vector<EntData*> curves, others, solids;
  for (EntData* e : picked) (e->HasCurveBlock() == kVerifyReportsCurveClass ? curves : others).push_back(e);
  // Owns the surface while the others list holds a bare pointer to it, so it has to stay alive
  // until the last loop is done.
  std::unique_ptr<ASurfClass> loop;
  if (!curves.empty()) loop = BuildLoopSurface(curves);
  if (loop) others.push_back(loop.get());
  // Taken by reference so that solids can be blanked in place; the loop further down skips the
  // null entries.
  for (EntData*& e : others)
    if (e->Header.Kind == EntKind::kSolid) {
      solids.push_back(e);
      e = nullptr;
    }
  if (!solids.empty()) ShowMassProperties3D(solids);
  for (EntData* e : others) {
    if (!e) continue;
    const int kind = e->Header.Kind;
    const bool planar = kind == EntKind::kPolygon || kind == EntKind::kLine || kind == EntKind::kCircle ||
                        kind == EntKind::kSpline || kind == EntKind::kEllipse || kind == EntKind::kKernelSurface ||
                        kind == EntKind::kKernelCurve || kind == EntKind::kBSpline;
    VerifyHighlight lit(e);
    if (planar) PlanarProperties(e);
  }
}

// Compares each pair once: three solids give 0-1, 0-2 and 1-2. Overlaps that pass the tests become
// entities of the drawing, so the caller should open an undo group first. Both out parameters may
// be null.
std::vector<std::string> InterferenceOfSolids(const std::vector<EntData*>& solids, int* failed,
                                              std::vector<EntData*>* added) {
  std::vector<std::string> lines;
  int failures = 0;
  const std::size_t n = solids.size();
  const std::string progress = LanguageText(VerifyText::kInterferenceProgress);
  std::vector<kern::Box> boxes;
  boxes.reserve(n);
  // The boxes are computed once per solid, in the same order as the solids, so that boxes[i]
  // belongs to solids[i].
  for (EntData* solid : solids) boxes.push_back(BodyBoxOf(solid));
  for (std::size_t i = 0; i + 1 < n; ++i) {
    ShowProgress(1, progress.c_str(), static_cast<std::int32_t>(n), 1, static_cast<std::int32_t>(i + 1));
    for (std::size_t j = i + 1; j < n; ++j) {
      if (BoxesApart(boxes[i], boxes[j])) continue;
      // A fresh result solid for each pair; as long as the unique_ptr holds it, each continue
      // below destroys it.
      auto common = std::make_unique<SolidClass>();
      common->Header.SubType = kIntersectionSubtype;
      const short res = AcisIntersectBodies(solids[i], solids[j], common.get(), 0);
      // -1 is a failure that gets its own line and is counted. Any other result but 1 passes
      // without a line.
      if (res == -1) {
        lines.push_back(InterferenceFailedLine(NameOf(solids[i]), NameOf(solids[j])));
        ++failures;
        continue;
      }
      if (res != 1 || common->data.S1 == 0) continue;
      MassPropertiesRecord record;
      // With boxes of 10 and 1000 cubic inches the common part must exceed 10 * 1e-9 = 1e-8 cubic
      // inches. The negated comparison also rejects a volume that is NaN.
      if (!GetAcisEntity(common.get()) || !GetEntityMassProperties(common.get(), &record) ||
          !(std::fabs(record.volume) > kTouchingShare * std::min(BoxVolume(boxes[i]), BoxVolume(boxes[j]))))
        continue;
      const Pt3D centroid{record.centroid[0], record.centroid[1], record.centroid[2]};
      lines.push_back(InterferenceLine(NameOf(solids[i]), NameOf(solids[j]), NameOf(common.get()), record.volume,
                                       centroid));
      // Ownership leaves the unique_ptr here, after the last test that could reject the part. The
      // added list receives a plain pointer for the caller to look at, not to delete.
      EntData* kept = common.release();
      if (gUndoRecorder) gUndoRecorder->RecordCreate(kept, 0);
      if (gEntList) gEntList->Append(kept);
      kept->Draw(1);
      if (added) added->push_back(kept);
    }
  }
  if (n > 1) StatusLine::Update(1);
  if (failed) *failed = failures;
  return lines;
}

// The results dialog opens even with fewer than two solids, then with no lines.
void VerifyInterference() {
  const std::vector<EntData*> picked = VerifyVisibleSelection();
  if (picked.empty()) {
    ShowStatusMessage(1, 2, LanguageText(VerifyText::kNothingSelected).c_str());
    return;
  }
  std::vector<EntData*> solids;
  for (EntData* e : picked)
    if (e->Header.Kind == EntKind::kSolid) solids.push_back(e);
  std::vector<std::string> lines;
  int failed = 0;
  std::vector<EntData*> added;
  if (solids.size() > 1) {
    // The group gathers the creation of all common parts, which is what lets the single undo below
    // remove them together. It is closed before the dialog asks whether to keep them.
    const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(VerifyText::kInterferenceGroup).c_str(), 1);
    lines = InterferenceOfSolids(solids, &failed, &added);
    if (grouped) gUndo->CloseGroup();
  }
  // Unless the user keeps them, the common parts go again, as one undo step.
  const bool keep = ShowInterferenceResults(lines) != 0;
  // The check on added matters: with no parts created, an undo would take back whatever the user
  // did before this command.
  if (!keep && !added.empty() && gUndo) gUndo->PerformUndo(0);
}
