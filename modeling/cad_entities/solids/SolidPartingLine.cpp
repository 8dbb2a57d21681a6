/*
 * Rebuilds a solid as a copy of its base with the faces on both sides of a parting line tapered.
 * The rebuild entry reads the inputs from the links and PartingLineFeature chooses between a
 * cutting sheet and a set of curves. Both roads then do the same: imprint the line on a copy of
 * the base, sort the faces next to each line edge into two sides, and taper them. The solid is
 * touched only in the last step, so each earlier return leaves its present body in place.
 */
#include "cad_entities/solids/SolidPartingLine.h"

#include "acis/EntityWires.h"
#include "acis/AcisBinding.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/ProfileBodies.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "kernel/EdgeTaper.h"
#include "kernel/Imprint.h"
#include "kernel/Picks.h"
#include "kernel/Topology.h"
#include "math/MathUtil.h"

namespace {

bool IsCurveKind(const EntData* e) {
  // The range test relies on the order of the EntKind values: a kind inserted between kLine and
  // kEllipse would count as a curve without any change here.
  const int kind = e->Header.Kind;
  return (kind >= EntKind::kLine && kind <= EntKind::kEllipse) || kind == EntKind::kKernelCurve ||
         kind == EntKind::kBSpline;
}

bool IsSheetKind(const EntData* e) {
  return e->Header.IsType(EntKind::kSurface) || e->Header.IsType(EntKind::kKernelSurface);
}

// The dot product scales with the length of d, so two results can be compared only if they were
// taken with the same d.
double Along(const kern::Pt& p, const kern::Pt& d) { return p.x * d.x + p.y * d.y + p.z * d.z; }

// Each edge of the line with its two faces: the face lying further along
// the direction than the edge takes the first angle, the other the second.
// Edges that do not part two faces are passed over.
std::vector<kern::EdgeTaperFace> SidesOfLine(const std::vector<kern::Ref>& line, const kern::Pt& direction,
                                             double first, double second) {
  std::vector<kern::EdgeTaperFace> sides;
  for (const kern::Ref& edge : line) {
    const std::vector<kern::Ref> faces = kern::EdgeFaces(edge);
    // A border edge has one face, and a seam has the same face on both sides; neither offers two
    // sides to tell apart.
    if (faces.size() != 2 || faces[0] == faces[1]) continue;
    double t0 = 0, t1 = 0;
    kern::Pt middle;
    // The middle of the parameter range stands for the whole edge. If it cannot be evaluated, the
    // edge is left out and the others go on.
    if (!kern::EdgeParamRange(edge, t0, t1).ok() || !kern::EdgePointAtParam(edge, (t0 + t1) / 2, middle).ok())
      continue;
    const double edgeAlong = Along(middle, direction);
    for (const kern::Ref& face : faces) {
      double along = 0;
      if (!kern::FaceSideAlong(face, direction, along).ok()) continue;
      // With the edge at 10 along the direction, a face at 12 takes the first angle and one at 8
      // the second. A tie goes to the second.
      sides.push_back({face, edge, along > edgeAlong ? first : second});
    }
  }
  return sides;
}

struct Taper {
  kern::Pt direction;
  double first = 0, second = 0;  // radians
};

Taper TaperOf(SolidClass* solid) {
  const Pt3D& d = solid->data.xDir;
  // The angles are stored in degrees and the kernel gets radians: 3 degrees becomes about 0.052.
  return {{d.x, d.y, d.z}, solid->data.params[0] * kDegToRad, solid->data.params[1] * kDegToRad};
}

short ByTool(EntData* base, EntData* tool, SolidClass* solid) {
  kern::BodyPtr copy, toolCopy, imprinted, tapered;
  // Base and tool are entities of their own, so the imprint works on copies of both and their
  // bodies stay as they are.
  if (!CopyAcisBody(base, copy) || !copy || !CopyAcisBody(tool, toolCopy) || !toolCopy) return 0;
  std::vector<kern::Ref> line;
  const kern::Outcome imprint = kern::Imprint(*copy, *toolCopy, imprinted, line);
  if (!imprint.ok()) {
    // A stop by the user ends the work silently; only a real failure is reported.
    if (!AcisInterrupted(imprint)) AcisReportOutcome(AcisAsFailure(imprint), nullptr, nullptr);
    return 0;
  }
  const Taper taper = TaperOf(solid);
  const std::vector<kern::EdgeTaperFace> sides = SidesOfLine(line, taper.direction, taper.first, taper.second);
  // A tool that misses the body, and a taper the faces cannot take, end
  // here without a message.
  if (sides.empty()) return 0;
  if (!kern::EdgeTaper(*imprinted, sides, taper.direction, tapered).ok() || !tapered) return 0;
  ReplaceAcisEntity(solid, tapered.release(), 0);
  return 1;
}

short ByCurves(EntData* base, const std::vector<EntData*>& curves, SolidClass* solid) {
  kern::BodyPtr copy, imprinted, tapered;
  if (!CopyAcisBody(base, copy) || !copy) return 0;
  std::vector<kern::BodyPtr> wires;
  // Plain pointers for the kernel call, while wires owns the bodies. Both lists must live until
  // ImprintWires has returned.
  std::vector<const kern::Body*> wireList;
  for (EntData* curve : curves) {
    kern::BodyPtr wire = MakeEntityWireBody(curve);
    // One curve that gives no wire fails the whole feature; the line is not built from the
    // remaining ones.
    if (!wire) {
      AcisReportOutcome(AcisFailure(LanguageText(kPartingCurveNoEdgeText).c_str()), curve, nullptr);
      return 0;
    }
    wireList.push_back(wire.get());
    // The move hands over ownership but leaves the body at its address, so the pointer stored just
    // before stays valid, also when the vector grows.
    wires.push_back(std::move(wire));
  }
  std::vector<kern::Ref> line;
  const kern::Outcome imprint = kern::ImprintWires(*copy, wireList, imprinted, line);
  if (!imprint.ok()) {
    if (!AcisInterrupted(imprint)) AcisReportOutcome(AcisAsFailure(imprint), nullptr, nullptr);
    return 0;
  }
  const Taper taper = TaperOf(solid);
  const std::vector<kern::EdgeTaperFace> sides = SidesOfLine(line, taper.direction, taper.first, taper.second);
  // Unlike the road by tool, this one tells the user when the curves give no usable edge.
  if (sides.empty()) {
    ShowMessageBox(kMessageBoxError, LanguageText(kPartingCurvesOffText).c_str(),
                   LanguageText(kPartingCurvesOffTitle).c_str());
    return 0;
  }
  const kern::Outcome outcome = kern::EdgeTaper(*imprinted, sides, taper.direction, tapered);
  if (!outcome.ok() || !tapered) {
    if (!AcisInterrupted(outcome)) AcisReportOutcome(AcisAsFailure(outcome), nullptr, nullptr);
    return 0;
  }
  ReplaceAcisEntity(solid, tapered.release(), 0);
  return 1;
}

}  // namespace

short PartingLineFeature(EntData* base, const std::vector<EntData*>& curves, EntData* tool, SolidClass* solid) {
  if (!base || !solid) return 0;
  // Clears a stop left over from earlier work before the first kernel call, so that it does not
  // end this one.
  AcisClearInterrupt();
  // A tool takes precedence: curves passed along with it are not used.
  if (tool) return ByTool(base, tool, solid);
  if (curves.empty()) {
    ShowMessageBox(kMessageBoxError, LanguageText(kPartingCurvesOffText).c_str(),
                   LanguageText(kPartingCurvesOffTitle).c_str());
    return 0;
  }
  return ByCurves(base, curves, solid);
}

short RebuildPartingLineFeature(SolidClass* solid) {
  EntData* base = nullptr;
  EntData* second = nullptr;
  if (!solid || !LINK_GetPLink(solid->Links, LINK_SOLID_PARTINGLINE, 1, &base)) return 0;
  LINK_GetPLink(solid->Links, LINK_SOLID_PARTINGLINE, 2, &second);
  std::vector<EntData*> curves;
  EntData* tool = nullptr;
  // The kind of the entity at end 2 decides the road. If it is missing or of another kind, tool
  // and curves both stay empty and PartingLineFeature shows its message.
  if (second && IsSheetKind(second)) {
    tool = second;
  } else if (second && IsCurveKind(second)) {
    // Starts at 2 again, so the entity already fetched as second becomes the first curve. The
    // first missing end closes the list.
    for (int end = 2;; ++end) {
      EntData* curve = nullptr;
      if (!LINK_GetPLink(solid->Links, LINK_SOLID_PARTINGLINE, end, &curve) || !curve) break;
      curves.push_back(curve);
    }
  }
  return PartingLineFeature(base, curves, tool, solid);
}
