#include "kernel/src/BlendReach.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <OSD_Signal.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <Standard_Type.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kernel/src/BodyData.h"
#include "kernel/src/EdgeContacts.h"
#include "kernel/src/HeldStop.h"

namespace kern::detail {

namespace {

// The places along an edge the distances are measured at; an open edge's
// first and last tenth are left out, where a blend may leave its faces for
// the faces across its ends.
constexpr int kReachSamples = 32;
constexpr double kReachEndShare = 0.1;

// How nearly a contact must lie on the centre of a bend, relative to the
// bend's radius, to be said to reach it rather than past it.
constexpr double kAtCentre = 1e-6;

enum ReachRank { kPastFace = 0, kPastBend = 1, kAtBend = 2, kFits = 3 };

const char* ReachText(ReachRank rank, bool rounding) {
  if (rank == kPastFace) return rounding ? kRoundingPastFace : kBevelPastFace;
  if (rank == kAtBend) return rounding ? kRoundingAtBend : kBevelAtBend;
  return rounding ? kRoundingPastBend : kBevelPastBend;
}

// The worst reason at one side of the edge's section: its corner, its
// tangent and its curvature vector, the chord to the contact. A contact
// past the centre of the edge's bend towards the face lies on the far side
// of the contacts' line, which folds there.
ReachRank SideReach(const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces, const TopoDS_Face& face,
                    const TopoDS_Face& other, const gp_Pnt& corner, const gp_Dir& along, const gp_Vec& bending,
                    const gp_Dir& into, double chord) {
  gp_Pnt contact;
  gp_Dir normal;
  if (!ContactBeside(face, other, &edgeFaces, corner, along, into, chord, contact, normal, true)) return kPastFace;
  // The chord over the bend's radius towards the face.
  const double reach = bending.Dot(gp_Vec(into)) * chord;
  return reach > 1 + kAtCentre ? kPastBend : reach >= 1 - kAtCentre ? kAtBend : kFits;
}

ReachRank EdgeReach(const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces, const BlendReach& blend,
                    bool rounding) {
  if (BRep_Tool::Degenerated(blend.edge)) return kFits;
  BRepAdaptor_Curve curve(blend.edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  const bool closed = curve.Value(first).Distance(curve.Value(last)) < Precision::Confusion();
  double length = 0;
  for (int k = 1; k <= kReachSamples; ++k)
    length += curve.Value(first + (last - first) * (k - 1) / kReachSamples)
                  .Distance(curve.Value(first + (last - first) * k / kReachSamples));
  const double step = 1e-3 * std::max(length, Precision::Confusion());
  ReachRank worst = kFits;
  for (int k = 0; k < kReachSamples; ++k) {
    const double share = static_cast<double>(k) / kReachSamples;
    if (!closed && (share < kReachEndShare || share > 1 - kReachEndShare)) continue;
    gp_Pnt corner;
    gp_Vec d1, d2;
    curve.D2(first + (last - first) * share, corner, d1, d2);
    const double speed = d1.Magnitude();
    if (speed < Precision::Confusion()) continue;
    const gp_Dir along(d1);
    // The curvature vector: the second derivative less its part along the
    // tangent, over the speed squared.
    const gp_Vec bending = (d2 - gp_Vec(along) * d2.Dot(gp_Vec(along))) / (speed * speed);
    gp_Dir intoLeft, intoRight, normal;
    if (!IntoCurvedFace(blend.left, corner, along, step, intoLeft, normal) ||
        !IntoCurvedFace(blend.right, corner, along, step, intoRight, normal))
      continue;
    double toLeft = blend.toLeft, toRight = blend.toRight;
    if (rounding) {
      const double angle = intoLeft.Angle(intoRight);
      if (angle < 1e-6 || angle > std::numbers::pi - 1e-6) continue;
      toLeft = toRight = blend.toLeft / std::tan(angle / 2);
    }
    worst = std::min({worst,
                      SideReach(edgeFaces, blend.left, blend.right, corner, along, bending, intoLeft, toLeft),
                      SideReach(edgeFaces, blend.right, blend.left, corner, along, bending, intoRight, toRight)});
    if (worst == kPastFace) break;
  }
  return worst;
}

}  // namespace

void AddContourEdges(const BRepFilletAPI_LocalOperation& blend, const Body& body,
                     const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces, std::vector<BlendReach>& edges) {
  TopTools_IndexedMapOfShape met;
  for (const BlendReach& asked : edges) met.Add(asked.edge);
  const auto& map = Data(body).Map(TopAbs_EDGE);
  const std::size_t asked = edges.size();
  for (std::size_t i = 0; i < asked; ++i) {
    const int contour = blend.Contour(edges[i].edge);
    if (contour <= 0) continue;
    const double least = std::min(edges[i].toLeft, edges[i].toRight);
    for (int j = 1; j <= blend.NbEdges(contour); ++j) {
      const TopoDS_Edge& edge = blend.Edge(contour, j);
      if (met.Contains(edge)) continue;
      met.Add(edge);
      const int faces = edgeFaces.FindIndex(edge);
      const int index = map.FindIndex(edge);
      if (faces == 0 || edgeFaces(faces).Extent() != 2 || index == 0) continue;
      edges.push_back({MakeRef(const_cast<Body&>(body), TopAbs_EDGE, index), edge,
                       TopoDS::Face(edgeFaces(faces).First()), TopoDS::Face(edgeFaces(faces).Last()), least, least});
    }
  }
}

Outcome BlendReachFault(const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces,
                        const std::vector<BlendReach>& edges, bool rounding) {
  const HeldStop stop;
  const KeptProjectors projectors;
  ReachRank worst = kFits;
  Ref culprit;
  // A measure the library throws out of tells what was found before it, or
  // leaves the library's own failure to be told.
  try {
    for (const BlendReach& blend : edges) {
      const ReachRank rank = EdgeReach(edgeFaces, blend, rounding);
      if (rank < worst) {
        worst = rank;
        culprit = blend.ref;
      }
      if (worst == kPastFace) break;
    }
  } catch (const Standard_Failure& failure) {
    if (failure.IsKind(STANDARD_TYPE(OSD_Signal))) throw;
  }
  if (worst == kFits) return stop.Over({});
  return stop.Over(Fail(err::AlgorithmError, ReachText(worst, rounding), culprit));
}

}  // namespace kern::detail
