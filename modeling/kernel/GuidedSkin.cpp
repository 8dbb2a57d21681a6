#include "kernel/GuidedSkin.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <ShapeAnalysis_FreeBounds.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <cmath>

#include "kernel/NetSurface.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/NetCurves.h"

namespace kern {

using namespace detail;

namespace {

std::vector<NetCurve> Family(const std::vector<const Body*>& bodies) {
  std::vector<NetCurve> family;
  family.reserve(bodies.size());
  for (const Body* body : bodies) family.push_back({body, {}});
  return family;
}

// The open sides of the skin, which are its end sections, each covered by
// a flat face; an end that is not flat refuses the solid.
Outcome Caps(const TopoDS_Shape& skin, double tolerance, std::vector<TopoDS_Face>& caps) {
  ShapeAnalysis_FreeBounds bounds(skin, tolerance, Standard_False, Standard_False);
  int count = 0;
  for (TopExp_Explorer ex(bounds.GetClosedWires(), TopAbs_WIRE); ex.More(); ex.Next(), ++count) {
    BRepBuilderAPI_MakeFace cap(TopoDS::Wire(ex.Current()), Standard_True);
    if (!cap.IsDone()) return Fail(err::BadArgument, "An end section of the guided skin is not flat.");
    caps.push_back(cap.Face());
  }
  TopExp_Explorer open(bounds.GetOpenWires(), TopAbs_EDGE);
  if (count != 2 || open.More())
    return Fail(err::BadArgument, "A solid guided skin needs closed sections at both ends.");
  return {};
}

Outcome CloseIntoSolid(const TopoDS_Shape& skin, double tolerance, BodyPtr& out) {
  std::vector<TopoDS_Face> caps;
  // A skin closed both ways round has no ends to cap.
  const ShapeAnalysis_FreeBounds ends(skin, tolerance, Standard_False, Standard_False);
  const bool noEnds = !TopExp_Explorer(ends.GetClosedWires(), TopAbs_EDGE).More() &&
                      !TopExp_Explorer(ends.GetOpenWires(), TopAbs_EDGE).More();
  if (!noEnds)
    if (Outcome capped = Caps(skin, tolerance, caps); !capped.ok()) return capped;
  BRepBuilderAPI_Sewing sewing(tolerance);
  sewing.Add(skin);
  for (const TopoDS_Face& cap : caps) sewing.Add(cap);
  if (!noEnds) sewing.Perform();
  TopExp_Explorer shells(noEnds ? skin : sewing.SewedShape(), TopAbs_SHELL);
  if (!shells.More()) return Fail(err::NotDone, "The guided skin and its caps do not join.");
  const TopoDS_Shell shell = TopoDS::Shell(shells.Current());
  if (!BRep_Tool::IsClosed(shell)) return Fail(err::NotDone, "The guided skin and its caps do not close.");
  BRep_Builder builder;
  TopoDS_Solid solid;
  builder.MakeSolid(solid);
  builder.Add(solid, shell);
  BRepLib::OrientClosedSolid(solid);
  TopoDS_Shape result = solid;
  GProp_GProps props;
  BRepGProp::VolumeProperties(result, props);
  if (props.Mass() < 0) result.Reverse();
  if (!BRepCheck_Analyzer(result).IsValid()) return Fail(err::AlgorithmError, "The guided skin fails the body check.");
  out = MakeBody(result);
  return {};
}

// Samples per span of the guide between two sections, for the curves
// that keep a single guide company.
constexpr int kCompanionSamples = 16;

using Spline = Handle(Geom_BSplineCurve);

// The cubic (Catmull-Rom) blend of the values at the rising parameters;
// periodic: the last value repeats the first and the blend runs smoothly
// through it.
gp_XYZ Blend(const std::vector<double>& t, const std::vector<gp_XYZ>& values, bool periodic, double at) {
  const std::size_t n = t.size();
  if (n == 1) return values.front();
  std::size_t k = static_cast<std::size_t>(std::upper_bound(t.begin(), t.end(), at) - t.begin());
  k = std::clamp<std::size_t>(k, 1, n - 1) - 1;
  const auto slope = [&](std::size_t i) {
    if (periodic && n > 2 && (i == 0 || i == n - 1))
      return (values[1] - values[n - 2]) / (t[1] - t[0] + t[n - 1] - t[n - 2]);
    const std::size_t a = i == 0 ? 0 : i - 1, b = std::min(n - 1, i + 1);
    return (values[b] - values[a]) / (t[b] - t[a]);
  };
  const double h = t[k + 1] - t[k], s = (at - t[k]) / h;
  const double s2 = s * s, s3 = s2 * s;
  return values[k] * (2 * s3 - 3 * s2 + 1) + slope(k) * (h * (s3 - 2 * s2 + s)) + values[k + 1] * (-2 * s3 + 3 * s2) +
         slope(k + 1) * (h * (s3 - s2));
}

Spline Interpolated(const std::vector<gp_Pnt>& points, const std::vector<double>& params) {
  const int n = static_cast<int>(points.size());
  Handle(TColgp_HArray1OfPnt) p = new TColgp_HArray1OfPnt(1, n);
  Handle(TColStd_HArray1OfReal) t = new TColStd_HArray1OfReal(1, n);
  for (int k = 0; k < n; ++k) {
    p->SetValue(k + 1, points[static_cast<std::size_t>(k)]);
    t->SetValue(k + 1, params[static_cast<std::size_t>(k)]);
  }
  GeomAPI_Interpolate interpolate(p, t, Standard_False, Precision::Confusion());
  interpolate.Perform();
  return interpolate.IsDone() ? interpolate.Curve() : Spline{};
}

gp_Vec AreaVector(const Spline& curve) {
  constexpr int kSteps = 64;
  const double first = curve->FirstParameter(), span = curve->LastParameter() - first;
  gp_XYZ sum(0, 0, 0);
  gp_Pnt previous = curve->Value(first);
  for (int k = 1; k <= kSteps; ++k) {
    const gp_Pnt p = curve->Value(first + span * k / kSteps);
    sum += previous.XYZ().Crossed(p.XYZ());
    previous = p;
  }
  return gp_Vec(sum / 2);
}

// The point of the curve the share of its length on from a parameter
// (round past its end when closed, back from it when share < 0).
gp_Pnt PointOn(const Spline& curve, double from, double share, bool closed) {
  GeomAdaptor_Curve adaptor(curve);
  const double length = GCPnts_AbscissaPoint::Length(adaptor);
  if (closed) {
    const double start = curve->FirstParameter();
    double ahead = share * length + GCPnts_AbscissaPoint::Length(adaptor, start, from);
    ahead = std::fmod(ahead, length);
    if (ahead < 0) ahead += length;
    return curve->Value(GCPnts_AbscissaPoint(adaptor, ahead, start).Parameter());
  }
  return curve->Value(share < 0.5 ? curve->FirstParameter() : curve->LastParameter());
}

// A frame along the guide: its direction and two across it.
struct Frame {
  gp_XYZ t, r, s;
  gp_XYZ Local(const gp_XYZ& v) const { return gp_XYZ(v.Dot(t), v.Dot(r), v.Dot(s)); }
  gp_XYZ World(const gp_XYZ& v) const { return t * v.X() + r * v.Y() + s * v.Z(); }
};

// Steps between two places at which the frames are carried.
constexpr int kFrameSteps = 8;

// The frames at the rising places that turn with the guide and never about
// it (rotation-minimising), carried by double reflection in fine steps;
// empty where the guide has no direction.
template <class Inside>
std::vector<Frame> TurningFrames(const Spline& guide, const std::vector<double>& places, const Inside& inside) {
  const auto at = [&](double t, gp_Pnt& p, gp_Vec& d) {
    guide->D1(inside(t), p, d);
    return d.Magnitude() > 1e-12;
  };
  std::vector<Frame> frames;
  gp_Pnt x;
  gp_Vec d;
  if (places.empty() || !at(places.front(), x, d)) return {};
  gp_XYZ t = d.Normalized().XYZ();
  gp_XYZ r = std::abs(t.Z()) < 0.9 ? t.Crossed(gp_XYZ(0, 0, 1)) : t.Crossed(gp_XYZ(1, 0, 0));
  r.Normalize();
  frames.push_back({t, r, t.Crossed(r)});
  for (std::size_t i = 1; i < places.size(); ++i) {
    for (int step = 1; step <= kFrameSteps; ++step) {
      const double place = places[i - 1] + (places[i] - places[i - 1]) * step / kFrameSteps;
      gp_Pnt next;
      gp_Vec dn;
      if (!at(place, next, dn)) return {};
      const gp_XYZ tn = dn.Normalized().XYZ();
      const gp_XYZ v1 = next.XYZ() - x.XYZ();
      const double c1 = v1.SquareModulus();
      if (c1 > 1e-24) {
        const gp_XYZ rl = r - v1 * (2 / c1 * v1.Dot(r)), tl = t - v1 * (2 / c1 * v1.Dot(t));
        const gp_XYZ v2 = tn - tl;
        const double c2 = v2.SquareModulus();
        r = c2 > 1e-24 ? rl - v2 * (2 / c2 * v2.Dot(rl)) : rl;
      }
      // Kept square to the direction against rounding.
      r = r - tn * r.Dot(tn);
      if (r.Modulus() < 1e-12) return {};
      r.Normalize();
      t = tn;
      x = next;
    }
    frames.push_back({t, r, t.Crossed(r)});
  }
  return frames;
}

// A single guide gives the net one curve across the sections; its company
// are curves that the skin would follow if every section were carried
// along the guide, turning with it: through other points of each section
// (the ends of open sections, the quarters round closed ones) and between
// sections at offsets from the guide blended from section to section in
// frames that turn with the guide and never about it.
Outcome Companions(const std::vector<const Body*>& sections, const Body& guide, double tolerance,
                   std::vector<BodyPtr>& out) {
  Spline g = JoinedCurve(Data(guide).shape, tolerance);
  if (g.IsNull()) return Fail(err::EmptyBody, "The guide curve has no edges that join.");
  const bool guideClosed = g->StartPoint().Distance(g->EndPoint()) <= tolerance;
  std::vector<Spline> curves;
  std::vector<Crossing> crossings;
  for (std::size_t k = 0; k < sections.size(); ++k) {
    Spline c = sections[k] ? JoinedCurve(Data(*sections[k]).shape, tolerance) : Spline{};
    if (c.IsNull()) return Fail(err::EmptyBody, "A section of the skin has no edges that join.");
    const Crossing crossing = Closest(c, g);
    if (crossing.gap > tolerance)
      return Fail(err::BadArgument, "The guide curve does not meet section " + std::to_string(k + 1) + ".");
    curves.push_back(c);
    crossings.push_back(crossing);
  }
  const bool closed = curves.front()->StartPoint().Distance(curves.front()->EndPoint()) <= tolerance;
  // The guide runs from the first section on, past each in turn.
  const double g0 = g->FirstParameter(), period = g->LastParameter() - g0;
  std::vector<double> along;
  for (const Crossing& c : crossings) along.push_back(c.tb);
  const auto rising = [&](const std::vector<double>& t) {
    for (std::size_t k = 1; k < t.size(); ++k)
      if (!(t[k] > t[k - 1])) return false;
    return true;
  };
  if (guideClosed) {
    // Round from the first crossing: unwound past the guide's end.
    const auto unwind = [&](std::vector<double> t) {
      for (std::size_t k = 1; k < t.size(); ++k)
        while (t[k] <= t[0]) t[k] += period;
      return t;
    };
    std::vector<double> ahead = unwind(along);
    if (!rising(ahead)) {
      g->Reverse();
      for (double& t : along) t = g->ReversedParameter(t);
      ahead = unwind(along);
    }
    if (!rising(ahead)) return Fail(err::BadArgument, "The guide curve does not pass the sections in their order.");
    along = ahead;
    along.push_back(along.front() + period);
  } else {
    if (!rising(along)) {
      g->Reverse();
      for (double& t : along) t = g->ReversedParameter(t);
    }
    if (!rising(along)) return Fail(err::BadArgument, "The guide curve does not pass the sections in their order.");
  }
  const auto inside = [&](double t) {
    if (!guideClosed) return t;
    double from = std::fmod(t - g0, period);
    if (from < 0) from += period;
    return g0 + from;
  };
  const auto guideAt = [&](double t) { return g->Value(inside(t)); };
  // Where the companions meet each section, as shares of its length from
  // the guide (closed) or its ends (open, skipping an end the guide meets).
  std::vector<double> shares;
  if (closed) {
    shares = {0.25, 0.5, 0.75};
  } else {
    for (const double end : {0.0, 1.0}) {
      bool atGuide = false;
      for (std::size_t k = 0; k < curves.size(); ++k)
        atGuide = atGuide || PointOn(curves[k], 0, end, false).Distance(crossings[k].point) <= tolerance;
      if (!atGuide) shares.push_back(end);
    }
  }
  if (shares.empty()) return Fail(err::BadArgument, "The guide curve runs along the sections' ends.");
  // Sections turned alike: closed ones winding the same way round the
  // guide, open ones each running as the one before it.
  std::vector<bool> backwards;
  gp_Vec before;
  for (std::size_t k = 0; k < curves.size(); ++k) {
    const Spline& c = curves[k];
    if (closed) {
      gp_Pnt p;
      gp_Vec tangent;
      g->D1(inside(along[k]), p, tangent);
      const bool windsBack = AreaVector(c).Dot(tangent) < 0;
      backwards.push_back(k == 0 ? false : windsBack != (AreaVector(curves[0]).Dot(before) < 0));
      if (k == 0) before = tangent;
      continue;
    }
    gp_Vec span(c->StartPoint(), c->EndPoint());
    const bool turned = k > 0 && span.Dot(before) < 0;
    backwards.push_back(turned);
    before = turned ? -span : span;
  }
  // The places of the companions' points along the guide, from section to
  // section, and the frames there that turn with the guide.
  std::vector<double> params;
  for (std::size_t k = 0; k + 1 < along.size(); ++k)
    for (int q = 0; q < kCompanionSamples; ++q) params.push_back(along[k] + (along[k + 1] - along[k]) * q / kCompanionSamples);
  params.push_back(along.back());
  const std::vector<Frame> frames = TurningFrames(g, params, inside);
  if (frames.empty()) return Fail(err::BadArgument, "The guide curve has no direction at a point.");
  for (const double share : shares) {
    // Each section's offset from the guide in the frame where the guide
    // crosses it, blended from section to section and carried by the frames.
    std::vector<gp_XYZ> offsets;
    for (std::size_t k = 0; k < curves.size(); ++k) {
      const Spline& c = curves[k];
      const double s = closed ? (backwards[k] ? -share : share) : (backwards[k] ? 1 - share : share);
      const gp_Pnt p = PointOn(c, crossings[k].ta, s, closed);
      offsets.push_back(p.XYZ() - guideAt(along[k]).XYZ());
    }
    if (guideClosed) offsets.push_back(offsets.front());
    std::vector<gp_XYZ> local;
    for (std::size_t k = 0; k < offsets.size(); ++k) local.push_back(frames[k * kCompanionSamples].Local(offsets[k]));
    std::vector<gp_Pnt> points;
    for (std::size_t i = 0; i < params.size(); ++i)
      points.push_back(gp_Pnt(guideAt(params[i]).XYZ() + frames[i].World(Blend(along, local, guideClosed, params[i]))));
    points.back() = gp_Pnt(guideAt(along.back()).XYZ() + offsets.back());
    if (guideClosed) points.back() = points.front();
    const Spline companion = Interpolated(points, params);
    if (companion.IsNull()) return Fail(err::NotDone, "The curves keeping the guide company could not be made.");
    BRepBuilderAPI_MakeEdge edge(companion);
    if (!edge.IsDone()) return Fail(err::NotDone, "The curves keeping the guide company could not be made.");
    out.push_back(MakeBody(edge.Edge()));
  }
  return {};
}

}  // namespace

Outcome GuidedSkinWires(const std::vector<const Body*>& sections, const std::vector<const Body*>& guides,
                        bool solid, double tolerance, BodyPtr& out) {
  out.reset();
  if (sections.size() < 2) return Fail(err::BadArgument, "A skin needs at least two sections.");
  if (guides.empty()) return Fail(err::BadArgument, "A guided skin needs a guide curve.");
  if (!(tolerance > 0) || !std::isfinite(tolerance))
    return Fail(err::BadArgument, "The guided skin's tolerance must be positive.");
  std::vector<const Body*> across = guides;
  std::vector<BodyPtr> company;
  if (guides.size() == 1) {
    if (!guides.front()) return Fail(err::EmptyBody, "The guide curve has no edges that join.");
    if (Outcome made = Guard([&] { return Companions(sections, *guides.front(), tolerance, company); }); !made.ok())
      return made;
    for (const BodyPtr& c : company) across.push_back(c.get());
  }
  BodyPtr sheet;
  if (Outcome made = NetSurface(Family(sections), Family(across), tolerance, sheet); !made.ok()) return made;
  if (!solid) {
    out = std::move(sheet);
    return {};
  }
  return Guard([&]() -> Outcome { return CloseIntoSolid(Data(*sheet).shape, tolerance, out); });
}

}  // namespace kern
