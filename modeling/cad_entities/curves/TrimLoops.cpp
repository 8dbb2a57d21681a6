/*
 * Reads a kernel face as a spline surface record, with its edges as boundary curves and its
 * parameter curves as trim loops on request. For the trim loops, each parameter curve becomes a
 * NurbData record moved by the map that came with the surface, then the loop is closed, turned the
 * right way and made into curve entities. Closing has to come before measuring the turning, which
 * assumes a closed outline. A second entry point reads a body's first face and the parameter curve
 * of one edge.
 */
#include "cad_entities/curves/TrimLoops.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "acis/TopologyIds.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/curves/FourSidedFaces.h"
#include "cad_entities/surfaces/SurfaceNurbs.h"
#include "kernel/NurbsSurface.h"
#include "kernel/Topology.h"

namespace {

// Ends closer than this are one point.
constexpr double kJoined = 1e-7;
constexpr std::uint8_t kDisplayLevel = 2;

// Only the poles go through the map, and their z is dropped; degree, knots and weights stay as
// they are. A curve that is not rational gets a weight of 1 for each pole, so the two lists match
// in length. The knots must not be empty.
NurbData RecordOf(const kern::NurbsCurve& curve, const UnitSquareMap& map) {
  NurbData record;
  record.degree = static_cast<std::int16_t>(curve.degree);
  record.rational = curve.rational ? 1 : 0;
  for (const kern::Pt& p : curve.poles) record.controlPoints.push_back(map.Apply(p.x, p.y));
  record.weights = curve.rational ? curve.weights : std::vector<double>(curve.poles.size(), 1.0);
  record.knots = curve.knots;
  record.paramStart = curve.knots.front();
  record.paramEnd = curve.knots.back();
  return record;
}

NurbData Straight(const Pt3D& from, const Pt3D& to) {
  NurbData record;
  record.degree = 1;
  record.controlPoints = {from, to};
  record.weights = {1, 1};
  // Two poles of degree 1 need 2 + 1 + 1 = 4 knots.
  record.knots = {0, 0, 1, 1};
  record.paramEnd = 1;
  return record;
}

// Both the order and each curve are reversed, so that ends still meet starts: A to B, B to C
// becomes C to B, B to A.
void TrimLoopsReverse(std::vector<NurbData>& loop) {
  std::vector<NurbData> reversed(loop.rbegin(), loop.rend());
  for (NurbData& c : reversed) c.Reverse();
  loop = std::move(reversed);
}

// On failure out may already hold some loops, so the caller passes a local list.
bool BoundaryLoops(const kern::Ref& face, std::vector<TrimLoop>& out) {
  std::vector<std::vector<kern::BodyPtr>> loops;
  if (!kern::FaceLoopEdges(face, loops).ok()) return false;
  for (std::vector<kern::BodyPtr>& edges : loops) {
    TrimLoop curves;
    for (kern::BodyPtr& edge : edges) {
      std::unique_ptr<EntData> curve(EdgeToCurveEntity(std::move(edge), kDisplayLevel));
      if (!curve) return false;
      curves.push_back(std::move(curve));
    }
    out.push_back(std::move(curves));
  }
  return true;
}

}  // namespace

// Compares each curve's last control point with the first of the next, the last curve with the
// first. Gaps up to kJoined are left, those up to kTrimLoopGap get a straight piece, and a wider
// one fails with the loop unchanged.
bool CloseTrimLoop(std::vector<NurbData>& loop) {
  std::vector<NurbData> closed;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    closed.push_back(loop[i]);
    const Pt3D end = loop[i].controlPoints.back();
    const Pt3D next = loop[(i + 1) % loop.size()].controlPoints.front();
    const double gap = Pt3DDistance(end, next);
    if (gap <= kJoined) continue;
    // Written negated so that a NaN gap fails too.
    if (!(gap <= kTrimLoopGap)) return false;
    closed.push_back(Straight(end, next));
  }
  loop = std::move(closed);
  return true;
}

// Twice the signed area inside the control polygons, positive when counterclockwise. The unit
// square from (0, 0) through (1, 0), (1, 1) and (0, 1) back to the start gives 0 + 1 + 1 + 0 = 2.
double TrimLoopTurning(const std::vector<NurbData>& loop) {
  double twice = 0;
  for (const NurbData& c : loop)
    for (std::size_t i = 1; i < c.controlPoints.size(); ++i)
      twice += c.controlPoints[i - 1].x * c.controlPoints[i].y - c.controlPoints[i].x * c.controlPoints[i - 1].y;
  return twice;
}

short FaceToTrimmedNurbData(const kern::Ref& given, NurbSurfData& record, std::vector<TrimLoop>* boundaryLoops,
                            std::vector<TrimLoop>* trimLoops) {
  // Cones, spheres and tori are read as four-sided patches over their edges.
  kern::BodyPtr holder;
  const kern::Ref face = FaceSplineForTrim(given, holder);
  // Everything is read into locals first, so a failure leaves the caller's outputs untouched.
  NurbSurfData read;
  UnitSquareMap map;
  if (!FaceToNurbData(face, read, true, &map)) return 0;
  std::vector<TrimLoop> made, boundary;
  if (boundaryLoops && !BoundaryLoops(face, boundary)) return 0;
  if (trimLoops) {
    std::vector<std::vector<kern::NurbsCurve>> pcurves;
    if (!kern::FaceTrimLoops(face, pcurves).ok() || pcurves.empty()) return 0;
    // The kernel gives the outer loop first; it goes last.
    std::rotate(pcurves.begin(), pcurves.begin() + 1, pcurves.end());
    for (std::size_t n = 0; n < pcurves.size(); ++n) {
      std::vector<NurbData> loop;
      for (const kern::NurbsCurve& c : pcurves[n]) loop.push_back(RecordOf(c, map));
      if (!CloseTrimLoop(loop)) return 0;
      const bool outer = n + 1 == pcurves.size();
      // The outer loop, now last, must run counterclockwise and the others clockwise. Boundary
      // loops are neither reordered nor reversed, so an index need not mean the same loop in both
      // lists.
      if ((TrimLoopTurning(loop) > 0) != outer) TrimLoopsReverse(loop);
      TrimLoop curves;
      // Includes the straight pieces, so a loop can have more curves than the face has edges.
      for (const NurbData& c : loop) {
        std::unique_ptr<EntData> curve(ACurveClass::ConstructFromData(c));
        if (!curve) return 0;
        curves.push_back(std::move(curve));
      }
      made.push_back(std::move(curves));
    }
  }
  record = std::move(read);
  if (trimLoops) *trimLoops = std::move(made);
  if (boundaryLoops) *boundaryLoops = std::move(boundary);
  return 1;
}

// Returns 1 once the surface is read, even when the edge is not found or has no parameter curve;
// curve then keeps its old value. An edgeId of -1 asks for the surface alone.
short SurfaceEdgeNurbData(EntData* entity, NurbSurfData& record, int edgeId, std::unique_ptr<EntData>* curve) {
  kern::Body* body = entity ? GetAcisEntity(entity) : nullptr;
  if (!body) return 0;
  const std::vector<kern::Ref> faces = kern::Faces(*body);
  if (faces.empty() || !FaceToNurbData(faces.front(), record, false, nullptr)) return 0;
  if (edgeId == -1 || !curve) return 1;
  const kern::Ref edge = FindEdgeById(body, edgeId, false);
  kern::NurbsCurve pcurve;
  if (!edge.IsNull() && kern::PcurveOf(faces.front(), edge, pcurve).ok())
    curve->reset(ACurveClass::ConstructFromData(RecordOf(pcurve, UnitSquareMap{})));
  return 1;
}
