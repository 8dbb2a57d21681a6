/*
 * Fills the corner between a solid and a sheet with a rolling-ball round, giving the enlarged
 * solid and the part of the sheet that stands outside the old one. The ball strip is made first,
 * since its end contacts define the two caps, and strip and caps together then cut both faces.
 * Probe points beside the contact edges tell which pieces lie in the corner, and the chosen faces
 * are sewn into a solid. When the result does not close, the whole sequence is run again with a
 * larger trim.
 */
#include "kernel/src/SewnFin.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt2d.hxx>

#include <algorithm>
#include <optional>
#include <vector>

#include "kernel/src/BallStrip.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/SkinSolid.h"

namespace kern::detail {

namespace {

// Also the signal for another attempt: SewnFin compares the outcome's text with this constant, and
// a failure with other words ends the retries.
const char* const kNotClosed = "The fillet's round and the faces cut back to it do not close.";


// The faces of the shape split by the tools.
std::vector<TopoDS_Face> Split(const TopoDS_Shape& shape, const std::vector<TopoDS_Shape>& tools) {
  BRepAlgoAPI_Splitter splitter;
  TopTools_ListOfShape arguments, with;
  arguments.Append(shape);
  for (const TopoDS_Shape& tool : tools) with.Append(tool);
  splitter.SetArguments(arguments);
  splitter.SetTools(with);
  // The strip only touches the faces along its contacts, so shapes within the ball tolerance have
  // to count as meeting.
  splitter.SetFuzzyValue(BallTolerance());
  splitter.Build();
  std::vector<TopoDS_Face> pieces;
  // A failed split gives an empty list, which Cap and Sewn both turn into a failure because no
  // piece holds their probes.
  if (!splitter.IsDone() || splitter.HasErrors()) return pieces;
  for (TopExp_Explorer it(splitter.Shape(), TopAbs_FACE); it.More(); it.Next()) pieces.push_back(TopoDS::Face(it.Current()));
  return pieces;
}

// True when the point (near the face's surface) lies in the face.
bool Holds(const TopoDS_Face& face, const gp_Pnt& point) {
  GeomAPI_ProjectPointOnSurf foot(point, BRep_Tool::Surface(face));
  if (!foot.IsDone() || foot.NbPoints() == 0) return false;
  double u = 0, v = 0;
  foot.LowerDistanceParameters(u, v);
  // A point on the boundary classifies as ON and is refused, so probes have to land clear of the
  // cuts.
  return BRepClass_FaceClassifier(face, gp_Pnt2d(u, v), 1e-7).State() == TopAbs_IN;
}

// The point of the ball's arc half way between its contacts, and a point
// just past it towards the corner.
gp_Pnt ArcMiddle(const BallContact& at, double radius) {
  // Unit vectors of equal length add up to the bisector. With the centre at the origin, contacts
  // (2, 0, 0) and (0, 2, 0) and radius 2, the middle is about (1.41, 1.41, 0).
  const gp_Vec bisector = gp_Vec(at.centre, at.first).Normalized() + gp_Vec(at.centre, at.second).Normalized();
  return at.centre.Translated(bisector.Normalized() * radius);
}

// The end plane's piece between the round's end arc and the faces.
bool Cap(const BallContact& at, double radius, const TopoDS_Shape& strip, const TopoDS_Face& onSolid,
         const TopoDS_Face& onSheet, TopoDS_Face& cap) {
  const gp_Vec a(at.centre, at.first), b(at.centre, at.second);
  const gp_Vec normal = a.Crossed(b);
  // Contacts in line with the centre span no plane, and opposite ones would leave ArcMiddle
  // without a bisector to normalize.
  if (normal.Magnitude() < 1e-12) return false;
  const gp_Pln plane(at.centre, gp_Dir(normal));
  const double size = 8 * radius + 4 * at.first.Distance(at.second);
  const TopoDS_Face big = BRepBuilderAPI_MakeFace(plane, -size, size, -size, size).Face();
  const gp_Pnt middle = ArcMiddle(at, radius);
  // Two percent of the radius beyond the arc, 0.1 for a radius of 5, which is enough to leave the
  // round and enter the piece wanted.
  const gp_Pnt inside = middle.Translated(gp_Vec(at.centre, middle) * 0.02);
  for (const TopoDS_Face& piece : Split(big, {strip, onSolid, onSheet}))
    if (Holds(piece, inside)) {
      cap = piece;
      return true;
    }
  return false;
}

// The strip's edges along which it touches the face.
std::vector<TopoDS_Edge> Touching(const TopoDS_Shape& strip, const TopoDS_Face& face) {
  std::vector<TopoDS_Edge> edges;
  const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
  for (TopExp_Explorer it(strip, TopAbs_EDGE); it.More(); it.Next()) {
    const BRepAdaptor_Curve curve(TopoDS::Edge(it.Current()));
    bool on = true;
    // An end arc of the strip meets the surface at its contact but leaves it in between, so
    // samples inside the range tell it from a contact edge. The distance is to the untrimmed
    // surface, not to the face's boundary.
    for (const double share : {0.25, 0.5, 0.75}) {
      GeomAPI_ProjectPointOnSurf foot(curve.Value(curve.FirstParameter() * (1 - share) + curve.LastParameter() * share),
                                      surface);
      on = on && foot.IsDone() && foot.NbPoints() > 0 && foot.LowerDistance() < 10 * BallTolerance();
    }
    if (on) edges.push_back(TopoDS::Edge(it.Current()));
  }
  return edges;
}

// The pieces of the face between the round's contact with it and the
// corner: those holding points just off the contact towards the other
// contact (a seam of the face may cut that stretch in several).
std::vector<bool> CornerPieces(const std::vector<TopoDS_Face>& pieces, const TopoDS_Shape& strip,
                               const TopoDS_Face& face, const TopoDS_Face& other) {
  // Flags run parallel to the pieces, and one probe inside a piece is enough to set its flag.
  std::vector<bool> corner(pieces.size(), false);
  const std::vector<TopoDS_Edge> here = Touching(strip, face), there = Touching(strip, other);
  constexpr int kProbes = 24;
  for (const TopoDS_Edge& edge : here) {
    const BRepAdaptor_Curve curve(edge);
    // The ends are left out because the caps cut there; this gives 23 probes for each edge.
    for (int k = 1; k < kProbes; ++k) {
      const gp_Pnt p = curve.Value(curve.FirstParameter() + (curve.LastParameter() - curve.FirstParameter()) * k / kProbes);
      std::optional<gp_Pnt> nearest;
      for (const TopoDS_Edge& opposite : there) {
        double first = 0, last = 0;
        const Handle(Geom_Curve) c = BRep_Tool::Curve(opposite, first, last);
        if (c.IsNull()) continue;
        GeomAPI_ProjectPointOnCurve foot(p, c, first, last);
        if (foot.NbPoints() > 0 && (!nearest || foot.NearestPoint().Distance(p) < nearest->Distance(p)))
          nearest = foot.NearestPoint();
      }
      if (!nearest) continue;
      // Five percent of the way across, so 0.2 where the contacts are 4 apart. The chord may leave
      // a curved face, but Holds projects the probe back onto the surface.
      const gp_Pnt probe = p.Translated(gp_Vec(p, *nearest) * 0.05);
      for (std::size_t i = 0; i < pieces.size(); ++i)
        if (!corner[i] && Holds(pieces[i], probe)) corner[i] = true;
    }
  }
  return corner;
}

// The area centroid, which stands for the whole piece when Sewn classifies it against the solid.
gp_Pnt Inner(const TopoDS_Face& face) {
  GProp_GProps props;
  BRepGProp::SurfaceProperties(face, props);
  return props.CentreOfMass();
}

}  // namespace

namespace {

Outcome Sewn(const TopoDS_Shape& solid, const TopoDS_Face& onSolid, const TopoDS_Face& onSheet, double radius,
             const Pt* help, TopoDS_Shape& grown, TopoDS_Shape& fin, int arcs, double trim) {
  BallStrip strip;
  const BallSide one{onSolid, BRep_Tool::Surface(onSolid)}, two{onSheet, BRep_Tool::Surface(onSheet)};
  if (Outcome rolled = MakeBallStrip(one, two, radius, help, arcs, strip, trim); !rolled.ok()) return rolled;
  TopoDS_Face startCap, endCap;
  if (!Cap(strip.start, radius, strip.shape, onSolid, onSheet, startCap) ||
      !Cap(strip.end, radius, strip.shape, onSolid, onSheet, endCap))
    return Fail(err::NotDone, kNotClosed);
  // Each face is also cut by the other, so that the sheet falls apart where it crosses the solid's
  // face and its pieces can be sorted one by one.
  const std::vector<TopoDS_Face> solidPieces = Split(onSolid, {strip.shape, onSheet, startCap, endCap});
  const std::vector<TopoDS_Face> sheetPieces = Split(onSheet, {strip.shape, onSolid, startCap, endCap});
  const std::vector<bool> underRound = CornerPieces(solidPieces, strip.shape, onSolid, onSheet);
  const std::vector<bool> besideRound = CornerPieces(sheetPieces, strip.shape, onSheet, onSolid);
  // This also catches a failed split, whose flag list is empty.
  if (std::find(underRound.begin(), underRound.end(), true) == underRound.end() ||
      std::find(besideRound.begin(), besideRound.end(), true) == besideRound.end())
    return Fail(err::NotDone, kNotClosed);
  std::vector<TopoDS_Face> faces;
  // IsSame ignores orientation, so the face is recognized whichever way the solid uses it.
  for (TopExp_Explorer it(solid, TopAbs_FACE); it.More(); it.Next())
    if (!it.Current().IsSame(onSolid)) faces.push_back(TopoDS::Face(it.Current()));
  // The two faces are treated in opposite ways: pieces of the solid's face under the round become
  // interior and are dropped, while the sheet's pieces beside the round are kept as a wall of the
  // added material.
  for (std::size_t i = 0; i < solidPieces.size(); ++i)
    if (!underRound[i]) faces.push_back(solidPieces[i]);
  for (TopExp_Explorer it(strip.shape, TopAbs_FACE); it.More(); it.Next()) faces.push_back(TopoDS::Face(it.Current()));
  for (std::size_t i = 0; i < sheetPieces.size(); ++i)
    if (besideRound[i]) faces.push_back(sheetPieces[i]);
  faces.push_back(startCap);
  faces.push_back(endCap);
  BodyPtr sewn;
  // The outputs are written only after this succeeds, so a failed attempt leaves the caller's
  // shapes as they were.
  if (!SewSolid(faces, sewn, BallTolerance()).ok()) return Fail(err::NotDone, kNotClosed);
  grown = Data(*sewn).shape;
  // The fin: the sheet's pieces outside the solid, less the one beside the
  // round.
  BRepClass3d_SolidClassifier within(solid);
  BRep_Builder builder;
  TopoDS_Compound standing;
  builder.MakeCompound(standing);
  for (std::size_t i = 0; i < sheetPieces.size(); ++i) {
    if (besideRound[i]) continue;
    within.Perform(Inner(sheetPieces[i]), 1e-7);
    // The test is against the solid before it grew. Pieces inside it or on its boundary are left
    // out, and if none remains the fin is an empty compound.
    if (within.State() == TopAbs_OUT) builder.Add(standing, sheetPieces[i]);
  }
  fin = standing;
  return {};
}

}  // namespace

Outcome SewnFin(const TopoDS_Shape& solid, const TopoDS_Face& onSolid, const TopoDS_Face& onSheet, double radius,
                const Pt* help, TopoDS_Shape& grown, TopoDS_Shape& fin, int arcs) {
  // Where the ball leaves a face, the plane of its end arc may still meet
  // the foot beyond the other face: the round then ends a little short.
  Outcome outcome;
  // The untrimmed round is tried first and the first success wins: if 0.0 and 0.01 do not close
  // but 0.02 does, 0.04 is never tried.
  for (const double trim : {0.0, 0.01, 0.02, 0.04, 0.08})
    if ((outcome = Sewn(solid, onSolid, onSheet, radius, help, grown, fin, arcs, trim)).ok() ||
        outcome.text != kNotClosed)
      return outcome;
  return outcome;
}

}  // namespace kern::detail
