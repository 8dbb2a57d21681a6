#include "kernel/Skins.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BSplCLib.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomConvert.hxx>
#include <gce_MakeCirc.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopoDS_Shell.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "kernel/src/BodyData.h"
#include "kernel/src/DraftedSkinSections.h"
#include "kernel/src/Guard.h"
#include "kernel/src/RingLoft.h"
#include "kernel/src/SectionSplits.h"
#include "kernel/src/SectionWire.h"
#include "kernel/src/SectionsTurnBack.h"
#include "kernel/src/SelfInterference.h"
#include "kernel/src/SkinSolid.h"
#include "kernel/src/TangentLoft.h"

namespace kern {

using namespace detail;

namespace {

constexpr double kSkinNoMagnitude = 1e-9;
// Of the loft's size: how far from their edges two faces must meet to cross.
constexpr double kCrossingMargin = 1e-3;

double BoxSize(const TopoDS_Shape& shape) {
  Bnd_Box box;
  BRepBndLib::Add(shape, box);
  return box.IsVoid() ? 0.0 : std::sqrt(box.SquareExtent());
}

// The solid made, refused with the reason where its faces cross (a curved
// end reaching through the other, a side running through an end, sections
// that turn back), which the checker passes; a fitted side sewn to its ends
// may stray across them beside their edges.
Outcome Uncrossed(const Outcome& made, BodyPtr& out, const char* reason) {
  if (!made.ok() || !out) return made;
  if (!FacesCrossInside(Data(*out).shape, kCrossingMargin * BoxSize(Data(*out).shape))) return made;
  out.reset();
  return Fail(err::BadArgument, reason);
}

constexpr const char* kTurnsBack =
    "The skin's sections turn back along it: each must lie beyond the one before, or its side would fold over itself.";

// How far apart the ends of an outline's curves may lie to be joined.
constexpr double kJoinGap = 1e-6;
// An outline is started inside one of its curves only this far (as a
// fraction of its range) from the curve's ends.
constexpr double kSplitLeast = 1e-3;

// The vertex of a shape that has no edge, else null.
TopoDS_Shape LoneVertex(const TopoDS_Shape& shape) {
  if (shape.IsNull() || TopExp_Explorer(shape, TopAbs_EDGE).More()) return {};
  TopExp_Explorer vertices(shape, TopAbs_VERTEX);
  return vertices.More() ? vertices.Current() : TopoDS_Shape{};
}

// Each section a wire, or a vertex at an end of an open skin.
Outcome Skin(const std::vector<TopoDS_Shape>& wires, const SkinOptions& options, BodyPtr& out) {
  BRepOffsetAPI_ThruSections skin(options.solid && !options.closed, options.ruled);
  skin.CheckCompatibility(options.align);
  for (const TopoDS_Shape& section : wires) {
    if (section.ShapeType() == TopAbs_VERTEX)
      skin.AddVertex(TopoDS::Vertex(section));
    else
      skin.AddWire(TopoDS::Wire(section));
  }
  // The same wire again at the end makes the loft run back into the first.
  if (options.closed) skin.AddWire(TopoDS::Wire(wires.front()));
  skin.Build();
  if (!skin.IsDone() || skin.Shape().IsNull()) return Fail(err::NotDone, "The skin could not be made through the sections.");
  TopoDS_Shape result = skin.Shape();
  if (options.solid && options.closed) {
    TopExp_Explorer shells(result, TopAbs_SHELL);
    if (!shells.More()) return Fail(err::NotDone, "The closed skin gave no shell.");
    BRep_Builder builder;
    TopoDS_Solid solid;
    builder.MakeSolid(solid);
    builder.Add(solid, shells.Current());
    result = solid;
  }
  if (options.solid) result = Outward(result);
  if (!BRepCheck_Analyzer(result).IsValid()) return Fail(err::AlgorithmError, "The skin fails the body check.");
  out = MakeBody(result);
  return {};
}

// ---- lofts leaving and reaching planar faces along their normals

using SkinCurves = std::vector<Handle(Geom_BSplineCurve)>;

// The wire's edges in order along it, as B-splines running with the wire,
// each reparametrised to [0, 1].
bool WireCurves(const TopoDS_Wire& wire, const TopoDS_Face& face, SkinCurves& out) {
  BRepTools_WireExplorer ex;
  if (face.IsNull())
    ex.Init(wire);
  else
    ex.Init(wire, face);
  for (; ex.More(); ex.Next()) {
    const TopoDS_Edge& edge = ex.Current();
    double first = 0, last = 0;
    Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    if (curve.IsNull()) return false;
    Handle(Geom_BSplineCurve) spline =
        GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(curve, first, last));
    if (spline.IsNull()) return false;
    if (edge.Orientation() == TopAbs_REVERSED) spline->Reverse();
    TColStd_Array1OfReal knots = spline->Knots();
    BSplCLib::Reparametrize(0, 1, knots);
    spline->SetKnots(knots);
    out.push_back(spline);
  }
  return !out.empty();
}

// The second outline turned and shifted so that its curves start nearest to
// the first's, in the same running sense.
SkinCurves Matched(const SkinCurves& a, const SkinCurves& b) {
  const std::size_t n = a.size();
  SkinCurves best;
  double bestCost = std::numeric_limits<double>::max();
  for (int sense = 0; sense < 2; ++sense) {
    SkinCurves run;
    for (const Handle(Geom_BSplineCurve)& c : b) {
      Handle(Geom_BSplineCurve) copy = Handle(Geom_BSplineCurve)::DownCast(c->Copy());
      if (sense) copy->Reverse();
      TColStd_Array1OfReal knots = copy->Knots();
      BSplCLib::Reparametrize(0, 1, knots);
      copy->SetKnots(knots);
      run.push_back(copy);
    }
    if (sense) std::reverse(run.begin(), run.end());
    for (std::size_t shift = 0; shift < n; ++shift) {
      double cost = 0;
      for (std::size_t i = 0; i < n; ++i)
        cost += a[i]->StartPoint().Distance(run[(i + shift) % n]->StartPoint());
      if (cost < bestCost) {
        bestCost = cost;
        best.clear();
        for (std::size_t i = 0; i < n; ++i) best.push_back(run[(i + shift) % n]);
      }
    }
  }
  return best;
}

// The outline's curves (each on [0, 1], end to end) joined into one curve on
// [0, 1] in which curve k takes the span [k / n, (k + 1) / n]; null when
// they do not meet end to end.
Handle(Geom_BSplineCurve) JoinedOutline(const SkinCurves& curves) {
  if (curves.empty()) return {};
  int degree = 1;
  for (const Handle(Geom_BSplineCurve)& c : curves) degree = std::max(degree, c->Degree());
  std::vector<gp_Pnt> poles;
  std::vector<double> weights, knots;
  std::vector<int> mults;
  const double n = static_cast<double>(curves.size());
  for (std::size_t k = 0; k < curves.size(); ++k) {
    Handle(Geom_BSplineCurve) c = Handle(Geom_BSplineCurve)::DownCast(curves[k]->Copy());
    c->IncreaseDegree(degree);
    // Weights are scaled to meet the previous curve's last one at the
    // shared pole, which leaves the curve as it is.
    const double scale = weights.empty() ? 1.0 : weights.back() / c->Weight(1);
    if (!poles.empty() && poles.back().Distance(c->Pole(1)) > kJoinGap) return {};
    for (int i = poles.empty() ? 1 : 2; i <= c->NbPoles(); ++i) {
      poles.push_back(c->Pole(i));
      weights.push_back(c->Weight(i) * scale);
    }
    const double first = c->FirstParameter(), last = c->LastParameter();
    for (int i = 1; i <= c->NbKnots(); ++i) {
      const double u = (static_cast<double>(k) + (c->Knot(i) - first) / (last - first)) / n;
      if (i == 1 && k > 0) {
        mults.back() = degree;
        continue;
      }
      knots.push_back(u);
      mults.push_back(c->Multiplicity(i));
    }
  }
  const int np = static_cast<int>(poles.size()), nk = static_cast<int>(knots.size());
  TColgp_Array1OfPnt p(1, np);
  TColStd_Array1OfReal w(1, np), kv(1, nk);
  TColStd_Array1OfInteger m(1, nk);
  for (int i = 1; i <= np; ++i) {
    p(i) = poles[static_cast<std::size_t>(i - 1)];
    w(i) = weights[static_cast<std::size_t>(i - 1)];
  }
  for (int i = 1; i <= nk; ++i) {
    kv(i) = knots[static_cast<std::size_t>(i - 1)];
    m(i) = mults[static_cast<std::size_t>(i - 1)];
  }
  return new Geom_BSplineCurve(p, w, kv, m, degree);
}

constexpr int kOutlineSamples = 24;

// The area vector of the closed curve's samples: it points the way the curve
// winds about.
gp_XYZ WindingOf(const Handle(Geom_BSplineCurve)& curve) {
  gp_XYZ area(0, 0, 0);
  for (int k = 0; k < kOutlineSamples; ++k)
    area += curve->Value(static_cast<double>(k) / kOutlineSamples)
                .XYZ()
                .Crossed(curve->Value(static_cast<double>(k + 1) / kOutlineSamples).XYZ());
  return area;
}

// A second outline joined to match a first one: the curve, and the index
// of the original curve at each place along it.
struct MatchedRun {
  Handle(Geom_BSplineCurve) curve;
  std::vector<std::size_t> order;
};

// The piece of the curve between the parameters, on [0, 1].
Handle(Geom_BSplineCurve) Piece(const Handle(Geom_BSplineCurve)& curve, double from, double to) {
  Handle(Geom_BSplineCurve) piece = Handle(Geom_BSplineCurve)::DownCast(curve->Copy());
  piece->Segment(from, to);
  TColStd_Array1OfReal knots = piece->Knots();
  BSplCLib::Reparametrize(0, 1, knots);
  piece->SetKnots(knots);
  return piece;
}

// The second outline joined into one curve winding the way the first does,
// starting where it stays nearest the first curve along its length: at a
// corner, or inside a curve at the point nearest the first one's start (a
// single circle has no corner to start from).
MatchedRun MatchedOutline(const Handle(Geom_BSplineCurve)& first, const SkinCurves& curves) {
  MatchedRun best;
  if (first.IsNull() || curves.empty()) return best;
  const gp_XYZ winding = WindingOf(first);
  double bestCost = std::numeric_limits<double>::max();
  const std::size_t n = curves.size();
  const auto consider = [&](const SkinCurves& run, const std::vector<std::size_t>& order) {
    Handle(Geom_BSplineCurve) joined = JoinedOutline(run);
    if (joined.IsNull() || WindingOf(joined).Dot(winding) < 0) return;
    double cost = 0;
    for (int k = 0; k < kOutlineSamples; ++k) {
      const double t = static_cast<double>(k) / kOutlineSamples;
      cost += first->Value(t).Distance(joined->Value(t));
    }
    if (cost < bestCost) {
      bestCost = cost;
      best = {joined, order};
    }
  };
  for (int sense = 0; sense < 2; ++sense) {
    // The outline's curves in this sense, and their original places.
    SkinCurves ordered;
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t k = sense ? (n - i) % n : i;
      Handle(Geom_BSplineCurve) copy = Handle(Geom_BSplineCurve)::DownCast(curves[k]->Copy());
      if (sense) copy->Reverse();
      ordered.push_back(copy);
      places.push_back(k);
    }
    for (std::size_t shift = 0; shift < n; ++shift) {
      SkinCurves run;
      std::vector<std::size_t> order;
      for (std::size_t i = 0; i < n; ++i) {
        run.push_back(ordered[(shift + i) % n]);
        order.push_back(places[(shift + i) % n]);
      }
      consider(run, order);
      // Starting inside the curve, which then ends the run as well.
      GeomAPI_ProjectPointOnCurve foot(first->StartPoint(), ordered[shift]);
      if (foot.NbPoints() == 0) continue;
      const double t = foot.LowerDistanceParameter();
      const double t0 = ordered[shift]->FirstParameter(), t1 = ordered[shift]->LastParameter();
      if (t - t0 < kSplitLeast * (t1 - t0) || t1 - t < kSplitLeast * (t1 - t0)) continue;
      SkinCurves split{Piece(ordered[shift], t, t1)};
      std::vector<std::size_t> splitOrder{places[shift]};
      for (std::size_t i = 1; i < n; ++i) {
        split.push_back(ordered[(shift + i) % n]);
        splitOrder.push_back(places[(shift + i) % n]);
      }
      split.push_back(Piece(ordered[shift], t0, t));
      splitOrder.push_back(places[shift]);
      consider(split, splitOrder);
    }
  }
  return best;
}

// Gives both curves the same degree and knots.
void MakeCompatible(const Handle(Geom_BSplineCurve)& a, const Handle(Geom_BSplineCurve)& b) {
  const int degree = std::max(a->Degree(), b->Degree());
  a->IncreaseDegree(degree);
  b->IncreaseDegree(degree);
  const TColStd_Array1OfReal ka = a->Knots(), kb = b->Knots();
  const TColStd_Array1OfInteger ma = a->Multiplicities(), mb = b->Multiplicities();
  a->InsertKnots(kb, mb, Precision::PConfusion(), false);
  b->InsertKnots(ka, ma, Precision::PConfusion(), false);
}

// Where the inner rows of a side face lie: the image of each pole of the
// end curve under an affine map, so that the face's derivative across at
// each point of the end is three times the map's displacement there.
using PoleMap = std::function<gp_Pnt(const gp_Pnt&)>;

// A pole map that may also depend on which pole it moves (1, 2, ...).
using IndexedPoleMap = std::function<gp_Pnt(int, const gp_Pnt&)>;

// The side face from curve a (v = 0) to curve b (v = 1), cubic across, its
// second row the image of a's poles and its third that of b's.
TopoDS_Face SideFace(const Handle(Geom_BSplineCurve)& a, const Handle(Geom_BSplineCurve)& b,
                     const IndexedPoleMap& nearA, const IndexedPoleMap& nearB) {
  MakeCompatible(a, b);
  const int n = a->NbPoles();
  if (b->NbPoles() != n) return {};
  TColgp_Array2OfPnt poles(1, n, 1, 4);
  TColStd_Array2OfReal weights(1, n, 1, 4);
  for (int i = 1; i <= n; ++i) {
    const gp_Pnt p0 = a->Pole(i), p3 = b->Pole(i);
    poles(i, 1) = p0;
    poles(i, 2) = nearA(i, p0);
    poles(i, 3) = nearB(i, p3);
    poles(i, 4) = p3;
    weights(i, 1) = weights(i, 2) = a->Weight(i);
    weights(i, 3) = weights(i, 4) = b->Weight(i);
  }
  TColStd_Array1OfReal vKnots(1, 2);
  vKnots(1) = 0;
  vKnots(2) = 1;
  TColStd_Array1OfInteger vMults(1, 2);
  vMults(1) = vMults(2) = 4;
  Handle(Geom_BSplineSurface) surface = new Geom_BSplineSurface(poles, weights, a->Knots(), vKnots,
                                                                 a->Multiplicities(), vMults, a->Degree(), 3);
  BRepBuilderAPI_MakeFace face(surface, Precision::Confusion());
  return face.IsDone() ? face.Face() : TopoDS_Face{};
}

TopoDS_Face SideFace(const Handle(Geom_BSplineCurve)& a, const Handle(Geom_BSplineCurve)& b, const PoleMap& nearA,
                     const PoleMap& nearB) {
  return SideFace(
      a, b, [&](int, const gp_Pnt& p) { return nearA(p); }, [&](int, const gp_Pnt& p) { return nearB(p); });
}

// On a joined outline (curve k over [k / n, (k + 1) / n]) each pole is
// moved by the map of the curve its Greville point lies on; at a corner the
// maps of both curves agree.
IndexedPoleMap SpanMaps(const Handle(Geom_BSplineCurve)& joined, const std::vector<PoleMap>& maps,
                        const std::vector<std::size_t>& order) {
  return [joined, maps, order](int i, const gp_Pnt& p) {
    const int degree = joined->Degree();
    double g = 0;
    for (int k = i + 1; k <= i + degree; ++k) g += joined->KnotSequence()(k);
    g /= degree;
    const std::size_t n = order.size();
    const auto span = static_cast<std::size_t>(std::clamp(g * static_cast<double>(n), 0.0, static_cast<double>(n - 1)));
    return maps[order[span]](p);
  };
}

PoleMap Shift(const gp_Vec& by) {
  return [by](const gp_Pnt& p) { return p.Translated(by); };
}

bool PlanarFace(const TopoDS_Face& face, gp_Dir& outward) {
  BRepAdaptor_Surface surface(face, Standard_False);
  if (surface.GetType() != GeomAbs_Plane) return false;
  outward = surface.Plane().Axis().Direction();
  if (face.Orientation() == TopAbs_REVERSED) outward.Reverse();
  return true;
}

gp_Pnt Centre(const TopoDS_Face& face) {
  GProp_GProps props;
  BRepGProp::SurfaceProperties(face, props);
  return props.CentreOfMass();
}

// The loft between faces of which one at least is curved: one side through
// both outlines, leaving each along the face's normal where it runs.
int EdgeCount(const TopoDS_Wire& wire) {
  int n = 0;
  for (BRepTools_WireExplorer ex(wire); ex.More(); ex.Next()) ++n;
  return n;
}

// The face's outline: its outer wire without the seams and poles it runs
// along or through; false when what is left is not one closed wire (a face
// closed round between two outlines).
bool Outline(const TopoDS_Face& face, TopoDS_Wire& outline) {
  const TopoDS_Wire outer = BRepTools::OuterWire(face);
  if (outer.IsNull()) return false;
  BRepBuilderAPI_MakeWire wire;
  bool cut = false;
  for (BRepTools_WireExplorer ex(outer, face); ex.More(); ex.Next()) {
    const TopoDS_Edge& edge = ex.Current();
    if (BRep_Tool::IsClosed(edge, face) || BRep_Tool::Degenerated(edge)) {
      cut = true;
      continue;
    }
    wire.Add(edge);
    if (!wire.IsDone()) return false;
  }
  if (!cut) {
    outline = outer;
    return true;
  }
  if (!wire.IsDone()) return false;
  outline = wire.Wire();
  return BRep_Tool::IsClosed(outline);
}

Outcome CurvedTangentLoft(const TopoDS_Face& fa, double ma, const TopoDS_Face& fb, double mb, BodyPtr& out) {
  std::vector<TopoDS_Wire> outlines(2);
  if (!Outline(fa, outlines[0]) || !Outline(fb, outlines[1]))
    return Fail(err::Failed,
                "A face of the loft has no single outline to loft from (a face closed round by a seam has two).");
  // Outlines of unlike edge counts are cut at each other's corners, matched
  // by their angle about the line between the faces' centres.
  const gp_Pnt ca = Centre(fa), cb = Centre(fb);
  if (EdgeCount(outlines[0]) != EdgeCount(outlines[1]) &&
      (ca.Distance(cb) < Precision::Confusion() ||
       !SplitAtEachOthersCorners(outlines[0], ca, outlines[1], cb, gp_Dir(gp_Vec(ca, cb)))))
    return Fail(err::Failed,
                "The outlines of the loft's faces must each run once round the line between the faces' centres to be "
                "matched corner for corner.");
  std::vector<TangentSection> ends;
  for (std::size_t k = 0; k < 2; ++k) {
    TangentSection end;
    end.wire = outlines[k];
    for (BRepTools_WireExplorer ex(end.wire); ex.More(); ex.Next()) end.faces.push_back(k == 0 ? fa : fb);
    end.weight = k == 0 ? ma : mb;
    end.alongNormal = true;
    ends.push_back(std::move(end));
  }
  TopoDS_Face side;
  if (Outcome made = TangentLoftFace(ends, side); !made.ok()) return made;
  // The side meets the faces' edges within its fit along them.
  return SewSolid({fa, fb, side}, out, kFittedSideGap);
}

Outcome TangentLoft(const TopoDS_Face& fa, double ma, const TopoDS_Face& fb, double mb, BodyPtr& out) {
  gp_Dir na, nb;
  if (!PlanarFace(fa, na) || !PlanarFace(fb, nb)) return CurvedTangentLoft(fa, ma, fb, mb, out);
  SkinCurves ca, cb;
  if (!WireCurves(BRepTools::OuterWire(fa), fa, ca) || !WireCurves(BRepTools::OuterWire(fb), fb, cb))
    return Fail(err::BadArgument, "A face of the loft has no boundary.");
  // Outlines of unlike edge counts are each joined into one closed curve,
  // and the loft gets a single side face.
  if (ca.size() != cb.size()) {
    ca = {JoinedOutline(ca)};
    cb = {MatchedOutline(ca.front(), cb).curve};
    if (ca.front().IsNull() || cb.front().IsNull())
      return Fail(err::NotDone, "The outlines of the loft's faces could not be joined.");
  } else {
    cb = Matched(ca, cb);
  }
  // The loft leaves the first face along its outward normal and enters the
  // second against it; the pull is the magnitude times the faces' distance.
  const double length = Centre(fa).Distance(Centre(fb));
  const gp_Vec ta = gp_Vec(na) * (ma * length), tb = gp_Vec(nb) * (-mb * length);
  std::vector<TopoDS_Face> faces{fa, fb};
  for (std::size_t i = 0; i < ca.size(); ++i) faces.push_back(SideFace(ca[i], cb[i], Shift(ta / 3), Shift(-tb / 3)));
  if (SidesFoldOver({faces.begin() + 2, faces.end()})) return FoldFailure();
  return SewSolid(faces, out);
}

// ---- skins leaving and reaching their end sections at a draft angle

// The unit normal of the flat, closed wire's plane, in the sense its edges
// run anticlockwise about; false for a wire that is not flat or encloses
// nothing.
bool WireNormal(const TopoDS_Wire& wire, gp_Dir& normal) {
  return BRepBuilderAPI_MakeFace(wire, Standard_True).IsDone() && AreaNormal(wire, normal);
}

// The maps of the poles of the edges of an end section (in the wire's
// order): each point moves by a third of the skin's derivative there, which
// is `along` the section's normal plus `out` along the section's outward
// direction in its plane. At a corner the derivative runs along the meeting
// line of the two edges' draft planes (with the same part along the
// normal), and along a straight edge it changes linearly between its
// corners; a circular edge must join its neighbours smoothly. Lines and
// circles only, where this is exact; false for anything else.
// The circle an edge runs on: a circle, or a spline that lies on one.
bool EdgeCircle(const BRepAdaptor_Curve& curve, gp_Pnt& centre, double& radius) {
  if (curve.GetType() == GeomAbs_Circle) {
    centre = curve.Circle().Location();
    radius = curve.Circle().Radius();
    return true;
  }
  if (curve.GetType() != GeomAbs_BSplineCurve && curve.GetType() != GeomAbs_BezierCurve) return false;
  const double t0 = curve.FirstParameter(), t1 = curve.LastParameter();
  gce_MakeCirc through(curve.Value(t0), curve.Value(t0 + (t1 - t0) / 3), curve.Value(t0 + 2 * (t1 - t0) / 3));
  if (!through.IsDone()) return false;
  const gp_Circ circle = through.Value();
  const double tolerance = 1e-7 * (1 + circle.Radius());
  constexpr int kSamples = 16;
  for (int k = 1; k < kSamples; ++k)
    if (circle.Distance(curve.Value(t0 + (t1 - t0) * k / kSamples)) > tolerance) return false;
  centre = circle.Location();
  radius = circle.Radius();
  return true;
}

bool SectionMaps(const std::vector<TopoDS_Edge>& edges, const gp_Dir& normal, double along, double out,
                 std::vector<PoleMap>& maps) {
  if (std::fabs(along) < Precision::Confusion()) return false;
  struct End {
    gp_Pnt point;
    gp_Vec tangent, draft;  // unit tangent, derivative of the skin
  };
  const std::size_t n = edges.size();
  std::vector<End> starts(n), ends(n);
  const gp_Vec up(normal);
  for (std::size_t i = 0; i < n; ++i) {
    BRepAdaptor_Curve curve(edges[i]);
    gp_Pnt centre;
    double radius = 0;
    if (curve.GetType() != GeomAbs_Line && !EdgeCircle(curve, centre, radius)) return false;
    const bool reversed = edges[i].Orientation() == TopAbs_REVERSED;
    for (int side = 0; side < 2; ++side) {
      const double t = (side == 0) != reversed ? curve.FirstParameter() : curve.LastParameter();
      End e;
      curve.D1(t, e.point, e.tangent);
      if (reversed) e.tangent.Reverse();
      if (e.tangent.Magnitude() < Precision::Confusion()) return false;
      e.tangent.Normalize();
      // Anticlockwise about the normal, the outside lies to the right.
      e.draft = up * along + gp_Vec(e.tangent.Crossed(up)).Normalized() * out;
      (side == 0 ? starts : ends)[i] = e;
    }
  }
  // The derivative at each corner: vertex i is where edge i starts.
  std::vector<gp_Vec> corner(n);
  std::vector<bool> smooth(n);
  for (std::size_t i = 0; i < n; ++i) {
    const End& before = ends[(i + n - 1) % n];
    const End& after = starts[i];
    smooth[i] = before.tangent.Crossed(after.tangent).Magnitude() < 1e-9;
    if (smooth[i]) {
      corner[i] = after.draft;
      continue;
    }
    const gp_Vec planeBefore = before.tangent.Crossed(before.draft), planeAfter = after.tangent.Crossed(after.draft);
    gp_Vec meet = planeBefore.Crossed(planeAfter);
    const double rise = meet.Dot(up);
    if (std::fabs(rise) < Precision::Confusion()) return false;
    corner[i] = meet * (along / rise);
  }
  maps.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const gp_Vec ks = corner[i], ke = corner[(i + 1) % n];
    BRepAdaptor_Curve curve(edges[i]);
    if (curve.GetType() == GeomAbs_Line) {
      const gp_Pnt ps = starts[i].point;
      const gp_Vec span(ps, ends[i].point);
      const double length2 = span.SquareMagnitude();
      if (length2 < Precision::SquareConfusion()) return false;
      maps.push_back([ps, span, length2, ks, ke](const gp_Pnt& x) {
        const double f = gp_Vec(ps, x).Dot(span) / length2;
        return x.Translated((ks + (ke - ks) * f) / 3);
      });
      continue;
    }
    gp_Pnt centre;
    double radius = 0;
    if (!smooth[i] || !smooth[(i + 1) % n] || !EdgeCircle(curve, centre, radius)) return false;
    const gp_Vec outward = gp_Vec(starts[i].tangent.Crossed(up)).Normalized();
    const double sense = gp_Vec(centre, starts[i].point).Dot(outward) > 0 ? 1 : -1;
    const double scale = sense * out / (3 * radius);
    const gp_Vec lift = up * (along / 3);
    maps.push_back([centre, scale, lift](const gp_Pnt& x) {
      return x.Translated(gp_Vec(centre, x) * scale + lift);
    });
  }
  return true;
}

Outcome DraftedSkin(const std::vector<TopoDS_Wire>& wires, const SkinDraft& draft, BodyPtr& out) {
  gp_Dir na, nb;
  if (wires.size() != 2 || !WireNormal(wires[0], na) || !WireNormal(wires[1], nb))
    return DraftedSkinThroughSections(wires, draft, out);
  const TopoDS_Face fa = BRepBuilderAPI_MakeFace(wires[0], Standard_True).Face();
  const TopoDS_Face fb = BRepBuilderAPI_MakeFace(wires[1], Standard_True).Face();
  const gp_Pnt ca = Centre(fa), cb = Centre(fb);
  const double length = ca.Distance(cb);
  if (length < Precision::Confusion()) return Fail(err::BadArgument, "The end sections of the skin coincide.");
  // Along each section's normal the skin runs from the first to the last.
  const gp_Vec run(ca, cb);
  const gp_Dir ra = run.Dot(gp_Vec(na)) >= 0 ? na : na.Reversed();
  const gp_Dir rb = run.Dot(gp_Vec(nb)) >= 0 ? nb : nb.Reversed();
  const double pullA = draft.startMagnitude * length, pullB = draft.endMagnitude * length;
  SkinCurves curvesA, curvesB;
  std::vector<TopoDS_Edge> edgesA, edgesB;
  for (BRepTools_WireExplorer ex(wires[0]); ex.More(); ex.Next()) edgesA.push_back(ex.Current());
  for (BRepTools_WireExplorer ex(wires[1]); ex.More(); ex.Next()) edgesB.push_back(ex.Current());
  if (!WireCurves(wires[0], TopoDS_Face{}, curvesA) || !WireCurves(wires[1], TopoDS_Face{}, curvesB) ||
      curvesA.size() != edgesA.size() || curvesB.size() != edgesB.size())
    return Fail(err::BadArgument, "A section of the skin has no edges.");
  // Leaning out by the start angle; arriving leaning in by the end angle.
  std::vector<PoleMap> mapsA, mapsB;
  if (!SectionMaps(edgesA, na, pullA * std::cos(draft.startRadians) * (ra.Dot(na) > 0 ? 1 : -1),
                   pullA * std::sin(draft.startRadians), mapsA) ||
      !SectionMaps(edgesB, nb, -pullB * std::cos(draft.endRadians) * (rb.Dot(nb) > 0 ? 1 : -1),
                   pullB * std::sin(draft.endRadians), mapsB))
    return DraftedSkinThroughSections(wires, draft, out);
  std::vector<TopoDS_Face> faces{fa, fb};
  // Sections of unlike edge counts are each joined into one curve and the
  // skin has a single side; every pole still moves by its own edge's map.
  if (curvesA.size() != curvesB.size()) {
    const Handle(Geom_BSplineCurve) joinedA = JoinedOutline(curvesA);
    const MatchedRun joinedB = MatchedOutline(joinedA, curvesB);
    if (joinedA.IsNull() || joinedB.curve.IsNull())
      return Fail(err::NotDone, "The sections of the skin could not be joined.");
    std::vector<std::size_t> inOrder(curvesA.size());
    for (std::size_t i = 0; i < inOrder.size(); ++i) inOrder[i] = i;
    faces.push_back(SideFace(joinedA, joinedB.curve, SpanMaps(joinedA, mapsA, inOrder),
                             SpanMaps(joinedB.curve, mapsB, joinedB.order)));
    if (SidesFoldOver({faces.back()})) return FoldFailure();
    return SewSolid(faces, out);
  }
  // The edges of the last section in the order matched to the first's.
  const SkinCurves matched = Matched(curvesA, curvesB);
  for (std::size_t i = 0; i < curvesA.size(); ++i) {
    // The edge of the last section whose curve was matched to this one.
    std::size_t j = 0;
    double best = std::numeric_limits<double>::max();
    for (std::size_t k = 0; k < curvesB.size(); ++k) {
      const double d = curvesB[k]->Value(0.5).Distance(matched[i]->Value(0.5));
      if (d < best) best = d, j = k;
    }
    faces.push_back(SideFace(curvesA[i], matched[i], mapsA[i], mapsB[j]));
  }
  if (SidesFoldOver({faces.begin() + 2, faces.end()})) return FoldFailure();
  return SewSolid(faces, out);
}

}  // namespace

Outcome SkinWires(const std::vector<const Body*>& sections, const SkinOptions& options, BodyPtr& out) {
  if (sections.size() < 2) return Fail(err::BadArgument, "A skin needs at least two sections.");
  if (options.closed && sections.size() < 3) return Fail(err::BadArgument, "A closed skin needs at least three sections.");
  return Guard([&]() -> Outcome {
    std::vector<TopoDS_Shape> wires;
    wires.reserve(sections.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
      const Body* section = sections[i];
      const bool atEnd = i == 0 || i + 1 == sections.size();
      if (section && atEnd && !options.closed && !options.solid) {
        const TopoDS_Shape vertex = LoneVertex(Data(*section).shape);
        if (!vertex.IsNull()) {
          wires.push_back(vertex);
          continue;
        }
      }
      TopoDS_Wire wire;
      if (!section || !SectionWire(Data(*section).shape, wire)) return Fail(err::BadArgument, "A section has no wire.");
      if (options.solid && !wire.Closed() && !BRep_Tool::IsClosed(wire))
        return Fail(err::BadArgument, "A solid skin needs closed sections.");
      wires.push_back(wire);
    }
    if (!options.closed && SectionsTurnBack(wires)) return Fail(err::BadArgument, kTurnsBack);
    return Skin(wires, options, out);
  });
}

Outcome IsClosedSection(const Body& section, bool& closed) {
  return Guard([&]() -> Outcome {
    TopoDS_Wire wire;
    closed = SectionWire(Data(section).shape, wire) && (wire.Closed() || BRep_Tool::IsClosed(wire));
    return {};
  });
}

Outcome DraftedSkinWires(const std::vector<const Body*>& sections, const SkinDraft& draft, BodyPtr& out) {
  if (sections.size() < 2) return Fail(err::BadArgument, "A skin needs at least two sections.");
  for (double v : {draft.startRadians, draft.endRadians, draft.startMagnitude, draft.endMagnitude})
    if (!std::isfinite(v)) return Fail(err::BadArgument, "The skin's draft angles and magnitudes must be numbers.");
  return Guard([&]() -> Outcome {
    std::vector<TopoDS_Wire> wires;
    if (!SectionWires(sections, wires)) return Fail(err::BadArgument, "A section has no wire.");
    for (const TopoDS_Wire& wire : wires)
      if (!BRep_Tool::IsClosed(wire) && !wire.Closed()) return Fail(err::BadArgument, "A drafted skin needs closed sections.");
    if (SectionsTurnBack({wires.begin(), wires.end()})) return Fail(err::BadArgument, kTurnsBack);
    return Uncrossed(DraftedSkin(wires, draft, out), out,
                     "The skin's faces would cross each other: its side runs through an end section's face.");
  });
}

Outcome LoftFaces(const Ref& first, double firstMagnitude, const Ref& second, double secondMagnitude,
                  BodyPtr& out) {
  if (first.IsNull() || first.kind != RefKind::Face || second.IsNull() || second.kind != RefKind::Face)
    return Fail(err::BadArgument, "A loft needs two faces.");
  if (!std::isfinite(firstMagnitude) || !std::isfinite(secondMagnitude))
    return Fail(err::BadArgument, "The loft's tangent magnitudes must be numbers.");
  const TopoDS_Shape a = Resolve(first), b = Resolve(second);
  if (a.IsNull() || b.IsNull()) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    const TopoDS_Face fa = TopoDS::Face(a), fb = TopoDS::Face(b);
    TopoDS_Wire wa = BRepTools::OuterWire(fa), wb = BRepTools::OuterWire(fb);
    if (ClosedRound(fa) || ClosedRound(fb) || HasHoles(fa) || HasHoles(fb)) {
      std::vector<TopoDS_Wire> outlinesA, outlinesB;
      if (!FaceOutlines(fa, outlinesA) || !FaceOutlines(fb, outlinesB))
        return Fail(err::BadArgument, "A face of the loft closes on itself: it has no outline to loft from.");
      if (outlinesA.size() > 1 || outlinesB.size() > 1)
        return RingLoft(fa, outlinesA, firstMagnitude, fb, outlinesB, secondMagnitude, out);
      wa = outlinesA.front();
      wb = outlinesB.front();
    }
    Outcome made;
    if (std::fabs(firstMagnitude) > kSkinNoMagnitude || std::fabs(secondMagnitude) > kSkinNoMagnitude)
      made = TangentLoft(fa, firstMagnitude, fb, secondMagnitude, out);
    else if (wa.IsNull() || wb.IsNull())
      return Fail(err::BadArgument, "A face of the loft has no boundary.");
    else
      made = Skin({wa, wb}, SkinOptions{}, out);
    return Uncrossed(made, out,
                     "The loft's faces would cross each other: an end face reaches through the other end or the side.");
  });
}

}  // namespace kern
