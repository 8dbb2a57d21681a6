/*
 * Builds ribs with draft, open profiles and several separate profile pieces, and unites them with
 * a copy of the parent's body. RebuildRibFeature gathers the links and refuses a draft near 90
 * degrees; BuildRibFeature turns the curves into wires, can lengthen them to the body, and gets
 * one sheet per wire from RibProfileSheets. Each sheet is thickened, cut by the body so far,
 * reduced to the lumps that touch the profile and united with the body. The outcome is carried
 * from step to step, and the first failure is reported and leaves the rib's old body bound.
 */
#include "cad_entities/solids/SolidRibs.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "acis/EntityWires.h"
#include "acis/AcisBinding.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/CurveExtension.h"
#include "acis/ProfileBodies.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "kernel/Booleans.h"
#include "kernel/Offsets.h"
#include "kernel/Pipes.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"

namespace {

constexpr double kSolidRibsChainTolerance = 0.0001;
constexpr double kInPlane = 1e-5;
constexpr double kTiltAlong = 1.0 / 10000;
constexpr double kTiltAcross = 100;
// In degrees and both exclusive: a draft of 89.95 is refused, one of 89.9 is not.
constexpr double kRefusedDraftLow = 89.9;
constexpr double kRefusedDraftHigh = 90.1;

kern::Outcome SolidRibsFailure(std::uint32_t text) { return AcisFailure(LanguageText(text).c_str()); }

void SolidRibsReport(const kern::Outcome& outcome) { AcisReportOutcome(AcisAsFailure(outcome), nullptr, nullptr); }

EntData* SolidRibsSource(EntData* solid, std::uint8_t kind, int n) {
  EntData* source = nullptr;
  return LINK_GetPLink(solid->Links, kind, n, &source) ? source : nullptr;
}

kern::Pt SolidRibsSub(const kern::Pt& a, const kern::Pt& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
kern::Pt Cross(const kern::Pt& a, const kern::Pt& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double SolidRibsDot(const kern::Pt& a, const kern::Pt& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double SolidRibsLength(const kern::Pt& a) { return std::sqrt(SolidRibsDot(a, a)); }
kern::Pt Scaled(const kern::Pt& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
kern::Pt Sum(const kern::Pt& a, const kern::Pt& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// The unit normal of the plane all the wire's vertices and edge middles lie
// in; false for a straight wire or one that is not flat.
bool WirePlaneNormal(kern::Body& wire, kern::Pt& normal) {
  std::vector<kern::Pt> points;
  for (const kern::Ref& edge : kern::Edges(wire))
    for (double f : {0.0, 0.5, 1.0}) {
      kern::Pt p, t;
      if (kern::EdgePointAndTangent(edge, f, p, t).ok()) points.push_back(p);
    }
  if (points.size() < 3) return false;
  // The largest distance from the first point; the flatness limits below scale with it, so small
  // and large wires are judged alike.
  double size = 0;
  for (const kern::Pt& p : points) size = std::max(size, SolidRibsLength(SolidRibsSub(p, points[0])));
  if (!(size > 0)) return false;
  kern::Pt best;
  double bestLength = 0;
  // Of all pairs of points seen from the first, the pair spanning the largest area gives the
  // normal, as it suffers least from rounding.
  for (std::size_t i = 1; i < points.size(); ++i)
    for (std::size_t j = i + 1; j < points.size(); ++j) {
      const kern::Pt n = Cross(SolidRibsSub(points[i], points[0]), SolidRibsSub(points[j], points[0]));
      if (SolidRibsLength(n) > bestLength) {
        bestLength = SolidRibsLength(n);
        best = n;
      }
    }
  // A cross product grows with the square of the size, so the limit does too: for a size of 10 it
  // is 1e-7. A single straight edge gives three points in line and ends here.
  if (bestLength <= 1e-9 * size * size) return false;
  normal = Scaled(best, 1 / bestLength);
  // Each point may stand off the plane by 1e-7 of the size, so by 1e-6 for a size of 10.
  for (const kern::Pt& p : points)
    if (std::abs(SolidRibsDot(SolidRibsSub(p, points[0]), normal)) > 1e-7 * size) return false;
  return true;
}

// A flat wire whose plane holds the sweep vector would sweep into its own
// plane: the vector leans out of it a little and across it a little more.
kern::Pt SweepVectorFor(kern::Body& wire, const kern::Pt& v) {
  kern::Pt n;
  const double length = SolidRibsLength(v);
  // The vector counts as lying in the plane when its part along the normal is under 1e-5 of its
  // length. A zero vector comes back unchanged, since 0 >= 0 holds.
  if (!WirePlaneNormal(wire, n) || std::abs(SolidRibsDot(n, v)) >= kInPlane * length) return v;
  // For a vector of length 1000 in the plane, l is 0.1: the result leans 0.1 along the normal and
  // 100 times that, 10, along u, which lies in the plane at right angles to the vector.
  const double l = length * kTiltAlong;
  kern::Pt u = Cross(n, v);
  const double ul = SolidRibsLength(u);
  if (ul > 0) u = Scaled(u, 1 / ul);
  return Sum(Sum(v, Scaled(n, l)), Scaled(u, kTiltAcross * l));
}

// The wires of the pieces: one chain when they join end to end, else each
// piece a wire of its own.
kern::Outcome ProfileWires(const std::vector<const kern::Body*>& pieces, std::vector<kern::BodyPtr>& wires) {
  kern::BodyPtr chain;
  // Pieces that do not chain are no error: each then becomes its own wire, and so its own sheet
  // and slab.
  if (pieces.size() > 1 && kern::ChainPath(pieces, kSolidRibsChainTolerance, chain).ok()) {
    wires.push_back(std::move(chain));
    return {};
  }
  for (const kern::Body* piece : pieces) {
    kern::BodyPtr copy;
    if (kern::Outcome o = kern::Copy(*piece, copy); !o.ok()) return o;
    wires.push_back(std::move(copy));
  }
  return {};
}

// The slab of one sheet by the rib's kind.
kern::Outcome RibSlab(const SolidData& d, kern::Body& sheet, kern::BodyPtr& slab) {
  const bool flip = d.S2 != 0;
  switch (d.S1) {
    case kRibOneSided:
      return kern::ThickenSheet(sheet, flip ? -d.params[0] : d.params[0], false, slab);
    case kRibTwoSided: {
      // With params 4 and 1 and the sides turned, t1 is 1 and t2 is 4; the minus sign below puts
      // the second slab on the other side of the sheet.
      double t1 = d.params[0], t2 = d.params[1];
      if (flip) std::swap(t1, t2);
      kern::BodyPtr second;
      if (kern::Outcome o = kern::ThickenSheet(sheet, t1, false, slab); !o.ok()) return o;
      if (kern::Outcome o = kern::ThickenSheet(sheet, -t2, false, second); !o.ok()) return o;
      // Half a rib is no rib: a union that fails fails the whole rib.
      if (!kern::Unite(*second, *slab).ok()) return SolidRibsFailure(kRibSidesText);
      return {};
    }
    case kRibSymmetric:
      return kern::ThickenSheet(sheet, d.params[0], true, slab);
    default:
      return SolidRibsFailure(kRibKindText);
  }
}

// Each piece replaced by its curve lengthened up to the body where that can
// be done; the number of curves left as drawn.
int ExtendRibCurves(const std::vector<EntData*>& curves, const kern::Body& body, std::vector<kern::BodyPtr>& pieces) {
  int unextended = 0;
  // Pairs curves[i] with pieces[i], so the two lists must match one for one; BuildRibFeature
  // ensures this by giving up when a curve yields no wire.
  for (std::size_t i = 0; i < curves.size() && i < pieces.size(); ++i) {
    if (kern::BodyPtr longer = ExtendCurveToBody(curves[i], body))
      pieces[i] = std::move(longer);
    else
      ++unextended;
  }
  return unextended;
}

// The indices of the lumps an edge of the pieces meets, in the order found.
std::vector<std::size_t> LumpsTouching(const std::vector<kern::BodyPtr>& lumps,
                                       const std::vector<const kern::Body*>& pieces) {
  std::vector<std::size_t> touched;
  for (const kern::Body* piece : pieces) {
    kern::BodyPtr edges;
    if (!piece || !kern::Copy(*piece, edges).ok()) continue;
    for (const kern::Ref& edge : kern::Edges(*edges))
      for (std::size_t i = 0; i < lumps.size(); ++i) {
        bool meets = false;
        // A lump already found is not tested again, so each index appears once and UniteLumps
        // never unites a lump with itself.
        if (std::find(touched.begin(), touched.end(), i) != touched.end()) continue;
        if (kern::EdgeMeetsBody(edge, *lumps[i], meets).ok() && meets) touched.push_back(i);
      }
  }
  return touched;
}

// which must hold at least one index; both callers test for an empty list first. The result is
// built in the first chosen lump and moved out, so that entry of lumps is left empty.
bool UniteLumps(std::vector<kern::BodyPtr>& lumps, const std::vector<std::size_t>& which, kern::BodyPtr& out) {
  kern::BodyPtr& first = lumps[which[0]];
  for (std::size_t k = 1; k < which.size(); ++k)
    if (!kern::Unite(*lumps[which[k]], *first).ok()) return false;
  out = std::move(first);
  return true;
}

// The part of the slab outside the solid that reaches the profile. A slab
// whose outside part misses the profile would add a wall where none was
// drawn: that is a failure, not a rib.
kern::Outcome RibPiece(const kern::Body& outside, const std::vector<const kern::Body*>& pieces,
                       kern::BodyPtr& piece) {
  std::vector<kern::BodyPtr> lumps;
  if (kern::Outcome o = kern::SeparateLumps(outside, lumps); !o.ok()) return o;
  // Touching is judged by the profile's own edges, so a lump the slab left elsewhere on the solid
  // is dropped. Several touched lumps are united into one piece.
  const std::vector<std::size_t> touched = LumpsTouching(lumps, pieces);
  if (touched.empty()) return SolidRibsFailure(kRibMissText);
  return UniteLumps(lumps, touched, piece) ? kern::Outcome{} : AcisFailure();
}

}  // namespace

double RibDraftAngle(const SolidClass* rib) {
  if (!rib) return 0;
  return rib->data.S1 == kRibTwoSided ? rib->data.params[2] : rib->data.params[1];
}

kern::Outcome RibProfileSheets(const std::vector<const kern::Body*>& pieces, const kern::Pt& vector,
                               double draftRadians, std::vector<kern::BodyPtr>& sheets) {
  std::vector<kern::BodyPtr> wires;
  if (kern::Outcome o = ProfileWires(pieces, wires); !o.ok()) return o;
  for (kern::BodyPtr& wire : wires) {
    kern::BodyPtr sheet;
    const kern::Pt v = SweepVectorFor(*wire, vector);
    if (kern::Outcome o = kern::SweepWireSheetDrafted(*wire, v, draftRadians, sheet); !o.ok()) {
      // Sheets already made are thrown away too, so a failure never hands back part of a profile.
      sheets.clear();
      return o;
    }
    sheets.push_back(std::move(sheet));
  }
  if (sheets.empty()) return SolidRibsFailure(kRibNoSheetText);
  return {};
}

short KeepLumpsTouchingCurves(const kern::Body& body, const std::vector<const kern::Body*>& pieces,
                              kern::BodyPtr& out) {
  std::vector<kern::BodyPtr> lumps;
  // A body that is one lump, or cannot be separated, is copied whole without looking at the
  // pieces.
  if (!kern::SeparateLumps(body, lumps).ok() || lumps.size() <= 1) return kern::Copy(body, out).ok() ? 1 : 0;
  const std::vector<std::size_t> touched = LumpsTouching(lumps, pieces);
  // When no lump is touched the whole body is kept, whereas RibPiece treats the same case as a
  // failure.
  if (touched.empty()) return kern::Copy(body, out).ok() ? 1 : 0;
  return UniteLumps(lumps, touched, out) ? 1 : 0;
}

short KeepLumpsTouchingCurves(const kern::Body& body, const std::vector<EntData*>& curves, kern::BodyPtr& out) {
  // Owns the wires for as long as the other overload uses the plain pointers. Null curves and
  // those without a wire are left out here, not refused.
  std::vector<kern::BodyPtr> owned;
  std::vector<const kern::Body*> pieces;
  for (EntData* curve : curves)
    if (kern::BodyPtr piece = curve ? MakeEntityWireBody(curve) : nullptr) {
      pieces.push_back(piece.get());
      owned.push_back(std::move(piece));
    }
  return KeepLumpsTouchingCurves(body, pieces, out);
}

short BuildRibFeature(EntData* parent, SolidClass* rib, const std::vector<EntData*>& curves,
                      const Pt3D& direction) {
  if (!parent || !rib) return 0;
  AcisClearInterrupt();
  const SolidData& d = rib->data;
  std::vector<kern::BodyPtr> owned;
  for (EntData* curve : curves) {
    kern::BodyPtr piece = curve ? MakeEntityWireBody(curve) : nullptr;
    if (!piece) {
      SolidRibsReport(SolidRibsFailure(kRibCurveText));
      return 0;
    }
    owned.push_back(std::move(piece));
  }
  kern::BodyPtr result;
  // All work is done on this copy; the parent's body is not changed, and the copy is dropped on
  // failure.
  if (!CopyAcisBody(parent, result)) return 0;
  // The curves are lengthened against the parent's body before any rib is added. Those that could
  // not be lengthened bring up a message, and the build goes on with them as drawn.
  if (d.S3 == 1 && !owned.empty() && ExtendRibCurves(curves, *result, owned) > 0) {
    const std::string text = LanguageText(kRibNotExtendedText);
    ShowMessageBox(kMessageBoxInformation, text.c_str(), "Error");
  }
  // Taken after ExtendRibCurves, which replaces bodies in owned; pointers taken before it would
  // point to freed ones.
  std::vector<const kern::Body*> pieces;
  for (const kern::BodyPtr& piece : owned) pieces.push_back(piece.get());
  const double draft = RibDraftAngle(rib) * std::numbers::pi / 180;
  const kern::Pt vector{kRibSweepFactor * direction.x, kRibSweepFactor * direction.y,
                        kRibSweepFactor * direction.z};
  std::vector<kern::BodyPtr> sheets;
  kern::Outcome outcome = pieces.empty() ? SolidRibsFailure(kRibNoSheetText)
                                         : RibProfileSheets(pieces, vector, draft, sheets);
  if (outcome.ok() && sheets.empty()) outcome = SolidRibsFailure(kRibNoSheetText);
  // Each finished piece is united into result before the next sheet's turn, so a later slab is cut
  // by the earlier ribs as well as by the parent.
  for (std::size_t i = 0; outcome.ok() && i < sheets.size(); ++i) {
    kern::BodyPtr slab, cutter, piece;
    outcome = RibSlab(d, *sheets[i], slab);
    // The slab is cut with a copy, which leaves result itself whole for the union below.
    if (outcome.ok()) outcome = kern::Copy(*result, cutter);
    if (outcome.ok()) outcome = kern::Subtract(*cutter, *slab);
    if (outcome.ok()) outcome = RibPiece(*slab, pieces, piece);
    if (outcome.ok()) outcome = kern::Unite(*piece, *result);
  }
  if (!outcome.ok()) {
    SolidRibsReport(outcome);
    return 0;
  }
  ReplaceAcisEntity(rib, result.release(), 0);
  return 1;
}

short RebuildRibFeature(SolidClass* rib) {
  if (!rib) return 0;
  EntData* parent = SolidRibsSource(rib, LINK_SOLID_RIB, 1);
  if (!parent) return 0;
  std::vector<EntData*> curves;
  for (int n = 2;; ++n) {
    EntData* curve = SolidRibsSource(rib, LINK_SOLID_RIB, n);
    if (!curve) break;
    curves.push_back(curve);
  }
  if (!curves.empty() && curves.back()->Header.IsType(EntKind::kSolid) &&
      curves.back()->Header.SubType == kSolidSubtypeSketchSolid) {
    EntData* sketch = curves.back();
    // A sketch as the last source stands for the entire profile, so curves linked before it are
    // dropped. Its own curves are numbered from 1, not 2, as it has no base among them.
    curves.clear();
    for (int n = 1;; ++n) {
      EntData* curve = SolidRibsSource(sketch, LINK_SKETCH, n);
      if (!curve) break;
      curves.push_back(curve);
    }
  }
  const double draft = RibDraftAngle(rib);
  if (draft > kRefusedDraftLow && draft < kRefusedDraftHigh) {
    SolidRibsReport(SolidRibsFailure(kRibDraftText));
    return 0;
  }
  return BuildRibFeature(parent, rib, curves, rib->data.xDir);
}
