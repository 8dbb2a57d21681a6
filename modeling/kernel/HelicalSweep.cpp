#include "kernel/src/HelicalSweep.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GCE2d_MakeSegment.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Precision.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_Lin.hxx>
#include <gp_XY.hxx>
#include <math_Gauss.hxx>
#include <math_Matrix.hxx>
#include <math_Vector.hxx>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace kern::detail {

namespace {

// Points along the edge checked against the helix.
constexpr int kHelixSamples = 24;
// Passes settling the helix on them.
constexpr int kFitPasses = 4;
constexpr int kFitUnknowns = 5;  // the axis's lean (2) and place (2), the rise
// Places along the edge whose sections are checked against the middle one.
constexpr int kSectionChecks = 8;
// Of the edge, how far from its ends they start: nearer, the plane across
// the edge leans past the face across its end, and a contact may lie beyond
// it (the run-on past the end, below, takes the sections there); and
// further, where the middle section's contacts lie further above or below
// its corner along the axis (of the edge's rise, besides that reach).
constexpr double kChecksOffEnds = 0.15;
constexpr double kChecksOffContacts = 0.05;
// Of the screw's speed at the corner: the least it may cross the section's
// plane anywhere in the section (at zero the sweep folds there).
constexpr double kLeastCrossing = 0.01;
// Steps (radians) at which a helix through the section is followed to see
// whether it comes round to the section again.
constexpr double kRoundStep = 0.02;
// Steps of the run-on past an end (of a turn), and the most of them.
constexpr int kRunOnSteps = 32;
constexpr int kMostRunOnSteps = 16;
// The most angle (radians) between the places along the edge whose
// sections a blend of changing distances is lofted through (evenly between
// the law's bends).
constexpr double kLoftedStep = 0.075;
// The most angle between the places whose sections square to the axis a
// blend is lofted through, and the fewest steps of each loft. Through two
// only a loft runs straight between them, across the paths of the
// sections' points as they turn about the axis (0.06 of a radian between
// two places where a break starts or stops following its crease, 2.94 /
// 0.37, 2.91 / 0.32 at 0.61, 2.6 / 0.49 along 0.2 of a turn, held past the
// foot, took 6.1e-5 too much; through three, 4.1e-7). 0.075 apart, 2.57 /
// 0.46, 2.95 / 0.34 at 0.507, 2.85 / 0.42 along a quarter turn, held past
// its upper end, took 1.8e-4 too much (its long loft below the bend 7e-6
// of it, the cut the rest); 0.06 apart, 1.1e-7.
constexpr double kSquareStep = 0.06;
constexpr int kLeastSquareSteps = 2;
// Made again finer (FinerBrokenLofts), a loft through broken sections takes
// three steps at least: through two, the short lofts between where a break
// stops following its crease and where the crease meets the side's end
// were cut merging their vertices (along 0.4 of a turn, past the centre,
// bending between its ends: 2.95 / 0.359, 2.84 / 0.585 at 0.43, 3.07 /
// 0.332 right-handed, and 3.14 / 0.383, 2.85 / 0.509 at 0.426, 2.87 /
// 0.464 left-handed, 3.8e-3 and 3.4e-3 too much unguarded; through three,
// 2.8e-8 and 2.2e-8). Not so first: through three, another law of that
// kind, made through two, was cut merging its vertices.
constexpr int kLeastFinerBrokenSquareSteps = 3;
thread_local bool finerBrokenLofts = false;
// Made again so, how many times kBreakOffEnds the breaks stop from the
// sides' ends (see FinerBrokenLofts). A cut may merge vertices where a
// break starts or stops following its crease, whatever the lofts' steps:
// along 0.2 of a turn, held past the foot, 2.95 / 0.31, 2.88 / 0.45 at
// 0.47, 2.64 / 0.57 right-handed, 7e-3 apart beside the round where the
// bend's break stops; the breaks twice as far off, within 2.1e-8.
thread_local double breaksFartherOff = 1;
// Made again so, whether a loft ends where a crease meets the sides' start
// (see FinerBrokenLofts). Where the sides are taken from past their left
// contacts (halfway along where they run outside the body, just off the
// face), the loft from there to where the break starts following its
// crease is 1/96 of the side long, and a cut may merge vertices across it:
// along 0.45 of a turn, held past its top, 2.58 / 0.46, 3.05 / 0.47 at
// 0.41, 3.19 / 0.59 left-handed took 5.12 where its sections take 2.77,
// leaving a vertex 1.87 wide; along 0.3 of a turn, 2.67 / 0.53, 2.71 /
// 0.55 at 0.38, 2.94 / 0.58 left-handed, 8.5e-3 too much, 2e-2 wide. With
// no loft ended there (the side's start lies outside the body, so its path
// bending there shapes nothing the cut takes), 6e-9 and 3.5e-8 (the second
// with a vertex 2.4e-3 wide where the break starts; its breaks half as far
// from the ends, 1.1e-8), vertices 5e-6 wide.
thread_local bool loftsEndAtSideStart = true;
// Made again so, how many times as finely the sides' samples are followed
// to where they enter the body (see FinerBrokenLofts). Where the stretch a
// side runs outside the body from its left contact is shorter than one of
// kSideSamples at some place, every side is taken from its contact and
// runs along just off the face it leaves for a long way: along 0.3 of a
// turn, 2.77 / 0.43, 3.08 / 0.33 at 0.55, 2.62 / 0.41 left-handed (run on
// past the end at 2.62 to about 2.52 on the flat face), the cut took
// 2.2e-3 too much, leaving a vertex 0.48 wide; followed four times as
// finely, within 7.1e-8.
thread_local int sidesEnterFiner = 1;
// Where the sections are broken at creases (where the law bends, or is
// held past an end), the paths of the sections' points bend at each
// crease: the places lie closer and each curve of a broken side takes more
// samples. Along 0.2 of a turn, held past the foot, 3.01 / 0.36, 2.89 /
// 0.34 at 0.69, 2.6 / 0.61 took 2.1e-6 too little 0.06 apart with 12
// samples (0.04 apart, 8.5e-7; 18 samples, 2.7e-6) and 3.05 / 0.32, 2.99 /
// 0.3 at 0.49, 2.63 / 0.63 1.8e-6 too much (0.04 apart, 1.9e-6; 18
// samples, 1.8e-7); both 0.04 apart with 15 samples, 4.3e-7 and 6.7e-7.
// Held nowhere, left-handed, 2.27 / 0.45, 2.36 / 0.61 at 0.55, 1.7 / 0.31
// took 1.8e-6 too much, 0.04 apart with 15 samples 6.1e-7.
constexpr double kBrokenSquareStep = 0.04;
constexpr int kFineBrokenSideSamples = 15;
// Of the edge's rise: how far in from an end the distances are read to
// run them on past it.
constexpr double kLeavingEnd = 1e-3;
// Of the helix's radius: how far apart the distances lie at which a face's
// contact is measured to place it, between them, for the sections square
// to the axis of a blend whose distances change; passes following a point
// of such a section's side to the place level with it.
constexpr double kContactSpacing = 0.01;
constexpr int kLevelPasses = 50;
constexpr double kLevelClose = 1e-12;

// Samples of the blend's side by which its image square to the axis is
// followed into the body and fitted (every kSideEvery-th also checks that
// the section clears the body past an end).
constexpr int kSideSamples = 96;
constexpr int kSideEvery = 8;
// Samples interpolated along the side of each lofted section square to the
// axis (evenly, so that their curves share their knots), and along each
// curve of a side broken where it is creased (24 there came as close and
// took a quarter longer).
constexpr int kLoftedSideSamples = 24;
constexpr int kBrokenSideSamples = 12;
// Of a lofted section's side: how far in from its ends (past where it is
// taken from) its breaks stop following their creases (see
// HelicalLoftedRegion).
constexpr double kBreakOffEnds = 1.0 / 96;
// The most times the lofts' ends are placed again as the side's start
// moves with the places added.
constexpr int kPlacingPasses = 3;
// Points along each side closing the section square to the axis checked
// to lie outside the body; pieces of each side of the section's closing
// behind its right contact when that is screwed into the plane.
constexpr int kBackChecks = 8;
constexpr int kBackPieces = 2;
// Of the section's reach: how far its contacts lie off the body where the
// section clears it.
constexpr double kContactsClear = 1e-3;

const char* const kSideOutside =
    "The blend along the helical edge would take nothing: its side runs outside the body all the way between its "
    "contacts.";
const char* const kSideLeaves =
    "The blend's side along the helical edge would leave the body and come back into it, cutting the body apart: make "
    "the distances smaller.";
const char* const kBackInside =
    "The blend's section along the helical edge cannot be closed round the edge outside the body: its contacts lie too "
    "far round the faces.";
const char* const kComesRound =
    "The blend's sections along the helical edge reach round onto one another: the distances are too large for the "
    "edge's turns.";
const char* const kNoClearEnd =
    "The blend along the helical edge cannot be run on clear of the body past its end: end the edge on a face across "
    "it.";

double Tolerance(double size) { return std::max(1e-7, 1e-6 * size); }

// The screw's velocity at the point (per radian).
gp_Vec Velocity(const Helix& helix, const gp_Pnt& p) {
  const gp_Vec a(helix.axis.Direction());
  return a.Crossed(gp_Vec(helix.axis.Location(), p)) + a * helix.rise;
}

// Where the helix through p, followed from it by up to span radians either
// way, comes back to the plane through corner square to normal, near the
// corner (within reach): true when it does.
bool ComesRound(const Helix& helix, const gp_Pnt& p, const gp_Pnt& corner, const gp_Dir& normal, double span,
                double reach) {
  const auto across = [&](double angle) {
    return gp_Vec(corner, p.Transformed(Screwed(helix, angle))).Dot(gp_Vec(normal));
  };
  const int steps = static_cast<int>(std::ceil(span / kRoundStep));
  for (const double sense : {1.0, -1.0}) {
    double was = across(sense * kRoundStep * 0.5);
    for (int k = 1; k <= steps; ++k) {
      const double from = sense * kRoundStep * (k - 0.5), to = sense * kRoundStep * (k + 0.5);
      const double now = across(to);
      if ((was > 0) != (now > 0)) {
        double lo = from, hi = to;
        for (int i = 0; i < 60; ++i) {
          const double mid = (lo + hi) / 2;
          if ((across(mid) > 0) == (was > 0)) lo = mid;
          else hi = mid;
        }
        if (p.Transformed(Screwed(helix, lo)).Distance(corner) <= reach) return true;
      }
      was = now;
    }
  }
  return false;
}

// Whether every point of the section screwed through the angle lies
// outside the body: its points and those halfway to the corner, and points
// just inside its contacts (a contact lies on a face and may be found just
// outside it while the section beside it still reaches into the body). The
// contacts themselves lie off the body by kContactsClear: beside an end
// the section may be clear but for a contact still on its face just inside
// the end (an elliptical blend 0.5 and 1.55 on a twisted half round of
// radius 2 rising 1 a radian, its round's contact 0.0075 above the lower
// end seven steps past it), and with the sweep's end touching the body
// there the booleans took 1.25e-3 of the blend too much.
bool Clear(BRepClass3d_SolidClassifier& body, const Helix& helix, const HelicalSection& section, double angle) {
  const gp_Trsf screw = Screwed(helix, angle);
  const auto out = [&](const gp_Pnt& p, double f) {
    body.Perform(section.corner.Translated(gp_Vec(section.corner, p) * f).Transformed(screw), Precision::Confusion());
    return body.State() == TopAbs_OUT;
  };
  for (const gp_Pnt& p : section.points)
    if (!out(p, 1) || !out(p, 0.5)) return false;
  if (!out(section.onLeft, 0.95) || !out(section.onRight, 0.95)) return false;
  const double off =
      kContactsClear * std::max(section.corner.Distance(section.onLeft), section.corner.Distance(section.onRight));
  for (const gp_Pnt& p : {section.onLeft, section.onRight}) {
    body.Perform(p.Transformed(screw), off);
    if (body.State() != TopAbs_OUT) return false;
  }
  return true;
}

// The section (as it lies, before it is screwed there) at an angle about
// the axis from where it is measured; false where it cannot be measured.
using SectionPast = std::function<bool(double angle, HelicalSection& out)>;

// How far (radians) the sweep runs on past the end at the angle, going on
// by sense, the sections there given by past: none where the body goes on
// past the end (beyond the corner), else until the section clears the
// body. False where it does not within the steps.
bool RunOn(BRepClass3d_SolidClassifier& body, const Helix& helix, const gp_Pnt& corner, const SectionPast& past,
           double end, double sense, double& out) {
  out = 0;
  const double step = 2 * M_PI / kRunOnSteps;
  body.Perform(corner.Transformed(Screwed(helix, end + sense * 1e-3 * step)), Precision::Confusion());
  if (body.State() != TopAbs_OUT) return true;
  for (int k = 1; k <= kMostRunOnSteps; ++k) {
    HelicalSection at;
    if (!past(end + sense * step * k, at)) return false;
    if (Clear(body, helix, at, end + sense * step * k)) {
      out = step * k;
      return true;
    }
  }
  return false;
}

// The same for one section all along.
bool RunOn(BRepClass3d_SolidClassifier& body, const Helix& helix, const HelicalSection& section, double end,
           double sense, double& out) {
  return RunOn(
      body, helix, section.corner,
      [&](double, HelicalSection& at) {
        at = section;
        return true;
      },
      end, sense, out);
}

// The point screwed by the helix's motion to the height of the corner
// (into the plane through it square to the axis).
gp_Trsf ToHeightOf(const Helix& helix, const gp_Pnt& corner, const gp_Pnt& p) {
  return Screwed(helix, AngleBetween(helix, p, corner));
}

// The face's normal at a point of it, screwed with it, within the plane
// square to the axis, pointing out of the body.
bool AwayFromBody(BRepClass3d_SolidClassifier& body, const Helix& helix, const gp_Trsf& screw, const gp_Pnt& at,
                  const gp_Dir& normal, double size, gp_Vec& out) {
  const gp_Vec a(helix.axis.Direction());
  out = gp_Vec(normal.Transformed(screw));
  out -= a * out.Dot(a);
  if (out.Magnitude() < 1e-9) return false;
  out.Normalize();
  for (int turn = 0; turn < 2; ++turn, out.Reverse()) {
    body.Perform(at.Translated(out * (1e-3 * size)), Precision::Confusion());
    if (body.State() == TopAbs_OUT) return true;
  }
  return false;
}

// Whether the closed polygon through the points (in a plane square to the
// direction) crosses itself.
bool CrossesItself(const std::vector<gp_Pnt>& loop, const gp_Dir& across) {
  const gp_Ax2 plane(loop.front(), across);
  std::vector<gp_XY> at;
  for (const gp_Pnt& p : loop) {
    const gp_Vec off(loop.front(), p);
    at.emplace_back(off.Dot(gp_Vec(plane.XDirection())), off.Dot(gp_Vec(plane.YDirection())));
  }
  const std::size_t n = at.size();
  const auto side = [](const gp_XY& a, const gp_XY& b, const gp_XY& p) { return (b - a).Crossed(p - a); };
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      const gp_XY &a = at[i], &b = at[(i + 1) % n], &c = at[j], &d = at[(j + 1) % n];
      if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0) return true;
    }
  return false;
}

// The corners of the section's closing from its right contact round the
// corner, up to the one behind the corner (see SectionWire).
bool BehindRight(const HelicalSection& section, std::vector<gp_Pnt>& out) {
  std::vector<std::pair<gp_Pnt, gp_Pnt>> sides;
  for (TopExp_Explorer it(section.wire, TopAbs_EDGE); it.More(); it.Next()) {
    if (it.Current().IsSame(section.side)) continue;
    TopoDS_Vertex a, b;
    TopExp::Vertices(TopoDS::Edge(it.Current()), a, b);
    if (a.IsNull() || b.IsNull()) return false;
    sides.emplace_back(BRep_Tool::Pnt(a), BRep_Tool::Pnt(b));
  }
  out.assign(1, section.onRight);
  for (int corners = 0; corners < 2; ++corners) {
    const gp_Pnt at = out.back();
    const auto next = std::find_if(sides.begin(), sides.end(), [&](const auto& s) {
      return s.first.Distance(at) < Precision::Confusion() || s.second.Distance(at) < Precision::Confusion();
    });
    if (next == sides.end()) return false;
    out.push_back(next->first.Distance(at) < Precision::Confusion() ? next->second : next->first);
    sides.erase(next);
  }
  return true;
}

// The blend's side screwed point by point into the plane through the
// corner square to the axis, at a fraction of its way from its left
// contact.
using SideImage = std::function<gp_Pnt(double fraction)>;

// Of the side's samples, the first whose image lies inside the body (past
// the centre of the bend the stretch from the left contact lies outside
// it); fails where it runs outside all the way or leaves the body again.
Outcome SideEnters(BRepClass3d_SolidClassifier& body, const SideImage& image, int& enters,
                   int samples = kSideSamples) {
  const auto inside = [&](const gp_Pnt& p) {
    body.Perform(p, Precision::Confusion());
    return body.State() == TopAbs_IN;
  };
  enters = 1;
  while (enters < samples && !inside(image(static_cast<double>(enters) / samples))) ++enters;
  if (enters == samples) return Fail(err::NotDone, kSideOutside);
  for (int k = enters + 1; k < samples; ++k)
    if (!inside(image(static_cast<double>(k) / samples))) return Fail(err::NotDone, kSideLeaves);
  return {};
}

// The same near the sample at which the side of a neighbouring section
// enters (sections a step apart along a lofted region): the samples either
// side of it checked, and every kSideEvery-th past it (all of them where
// the side does not enter there).
Outcome SideEntersNear(BRepClass3d_SolidClassifier& body, const SideImage& image, int near, int& enters,
                       int samples = kSideSamples) {
  const auto inside = [&](int k) {
    body.Perform(image(static_cast<double>(k) / samples), Precision::Confusion());
    return body.State() == TopAbs_IN;
  };
  enters = std::clamp(near, 1, samples - 1);
  while (enters > 1 && inside(enters - 1)) --enters;
  while (enters < samples && !inside(enters)) ++enters;
  if (enters == samples) return Fail(err::NotDone, kSideOutside);
  const int every = kSideEvery * samples / kSideSamples;
  for (int k = enters + every; k < samples + every - 1; k += every)
    if (!inside(std::min(k, samples - 1))) return Fail(err::NotDone, kSideLeaves);
  return {};
}

// Where the side runs outside first, the section starts halfway along
// that stretch, clear of the face it crosses.
double SideStart(int enters, int samples = kSideSamples) {
  return enters == 1 ? 0 : static_cast<double>((enters - 1) / 2 + (enters - 1) % 2) / samples;
}

// The section square to the axis of the side's image from the fraction
// start on (onLeft the image of the left contact), closed round the corner
// outside the body by reach as the section across the edge is, checked at
// checks points along each side of that closing (behind: closed behind
// the right contact, given and found). Lofted (lofted samples), the image
// is interpolated at evenly spaced samples, in one curve between each two
// of the fractions it is broken at (rising, past start), so that every
// section's curves have the same knots and the same corners; else (0)
// fitted within 1e-9.
Outcome SquareClosed(BRepClass3d_SolidClassifier& body, const Helix& helix, const HelicalSection& across,
                     const SideImage& image, const gp_Pnt& onLeft, double start, double reach, int lofted,
                     const std::vector<double>& breaks, int checks, bool& behind, HelicalSection& out) {
  const char* const failed = "The blend's section could not be made.";
  const gp_Pnt& corner = across.corner;
  std::vector<double> ends{start};
  ends.insert(ends.end(), breaks.begin(), breaks.end());
  ends.push_back(1);
  const int samples = lofted > 0 ? lofted : kSideSamples;
  std::vector<gp_Pnt> fitted;
  std::vector<Handle(Geom_BSplineCurve)> curves;
  for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
    TColgp_Array1OfPnt piece(1, samples + 1);
    for (int k = 0; k <= samples; ++k) piece(k + 1) = image(ends[i] + (ends[i + 1] - ends[i]) * k / samples);
    fitted.insert(fitted.end(), piece.begin() + (i == 0 ? 0 : 1), piece.end());
    Handle(Geom_BSplineCurve) fitCurve;
    if (lofted > 0) {
      const Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, samples + 1);
      const Handle(TColStd_HArray1OfReal) at = new TColStd_HArray1OfReal(1, samples + 1);
      for (int k = 0; k <= samples; ++k) {
        points->SetValue(k + 1, piece(k + 1));
        at->SetValue(k + 1, static_cast<double>(k) / samples);
      }
      GeomAPI_Interpolate fit(points, at, Standard_False, Precision::Confusion());
      fit.Perform();
      if (!fit.IsDone()) return Fail(err::NotDone, failed);
      fitCurve = fit.Curve();
    } else {
      GeomAPI_PointsToBSpline fit(piece, 3, 8, GeomAbs_C2, 1e-9);
      if (!fit.IsDone()) return Fail(err::NotDone, failed);
      fitCurve = fit.Curve();
    }
    curves.push_back(fitCurve);
  }
  const gp_Pnt first = curves.front()->StartPoint(), last = curves.back()->EndPoint();
  gp_Vec awayLeft, awayRight;
  if (!AwayFromBody(body, helix, ToHeightOf(helix, corner, across.onLeft), onLeft, across.normalLeft, reach,
                    awayLeft) ||
      !AwayFromBody(body, helix, ToHeightOf(helix, corner, across.onRight), last, across.normalRight, reach,
                    awayRight))
    return Fail(err::NotDone, failed);
  const auto outside = [&](const std::vector<gp_Pnt>& back) {
    for (std::size_t i = 0; i + 1 < back.size(); ++i)
      for (int k = i == 0 ? 1 : 0; k < checks; ++k) {
        body.Perform(back[i].Translated(gp_Vec(back[i], back[i + 1]) * (static_cast<double>(k) / checks)),
                     Precision::Confusion());
        if (body.State() != TopAbs_OUT) return false;
      }
    return true;
  };
  // Closed straight along the contacts' normals and round the corner; where
  // that cuts through the body (a contact far round a curved face), along
  // the section's own closing behind its right contact, screwed point by
  // point (outside the body as it is), and from there straight to the
  // left contact's normal.
  std::vector<gp_Pnt> back{last, last.Translated(awayRight * reach), corner.Translated((awayLeft + awayRight) * reach),
                           first.Translated(awayLeft * reach), first};
  if (behind || !outside(back)) {
    behind = true;
    std::vector<gp_Pnt> corners;
    if (!BehindRight(across, corners)) return Fail(err::NotDone, kBackInside);
    back.assign(1, last);
    for (std::size_t i = 0; i + 1 < corners.size(); ++i)
      for (int k = 1; k <= kBackPieces; ++k) {
        const double f = static_cast<double>(k) / kBackPieces;
        const gp_Pnt p = corners[i].Translated(gp_Vec(corners[i], corners[i + 1]) * f);
        back.push_back(p.Transformed(ToHeightOf(helix, corner, p)));
      }
    back.insert(back.end(), {first.Translated(awayLeft * reach), first});
    if (!outside(back)) return Fail(err::NotDone, kBackInside);
  }
  std::vector<gp_Pnt> loop(fitted.begin(), fitted.end());
  loop.insert(loop.end(), back.begin() + 1, back.end() - 1);
  if (CrossesItself(loop, helix.axis.Direction())) return Fail(err::NotDone, kComesRound);
  BRepBuilderAPI_MakeWire wire;
  for (const Handle(Geom_BSplineCurve)& curve : curves) wire.Add(BRepBuilderAPI_MakeEdge(curve).Edge());
  BRepBuilderAPI_MakePolygon polygon;
  for (const gp_Pnt& p : back) polygon.Add(p);
  if (!polygon.IsDone()) return Fail(err::NotDone, failed);
  wire.Add(polygon.Wire());
  if (!wire.IsDone()) return Fail(err::NotDone, failed);
  out = across;
  out.wire = wire.Wire();
  out.onLeft = onLeft;
  out.onRight = last;
  out.points.assign(back.begin(), back.end());
  for (int k = 1; k < kSideSamples / kSideEvery; ++k)
    out.points.push_back(fitted[k * (fitted.size() - 1) / (kSideSamples / kSideEvery)]);
  return {};
}

// The section of what the blend takes in the plane through the corner
// square to the axis, which the screw crosses everywhere (see
// HelicalRegion): the blend's side screwed point by point into it, from
// where it runs inside the body to its right contact, closed round the
// corner outside the body as the section across the edge is.
Outcome SquareToAxis(BRepClass3d_SolidClassifier& body, const Helix& helix, const HelicalSection& across,
                     HelicalSection& out) {
  if (across.side.IsNull()) return Fail(err::NotDone, "The blend's section could not be made.");
  const BRepAdaptor_Curve side(across.side);
  double from = side.FirstParameter(), to = side.LastParameter();
  if (side.Value(from).Distance(across.onLeft) > side.Value(to).Distance(across.onLeft)) std::swap(from, to);
  const gp_Pnt& corner = across.corner;
  const SideImage image = [&](double s) {
    const gp_Pnt p = side.Value(from + (to - from) * s);
    return p.Transformed(ToHeightOf(helix, corner, p));
  };
  int enters = 0;
  if (Outcome runs = SideEnters(body, image, enters); !runs.ok()) return runs;
  const double reach = 0.5 * std::max(corner.Distance(across.onLeft), corner.Distance(across.onRight));
  bool behind = false;
  return SquareClosed(body, helix, across, image, across.onLeft.Transformed(ToHeightOf(helix, corner, across.onLeft)),
                      SideStart(enters), reach, 0, {}, kBackChecks, behind, out);
}

}  // namespace

gp_Trsf Screwed(const Helix& helix, double angle) {
  gp_Trsf turn, climb;
  turn.SetRotation(helix.axis, angle);
  climb.SetTranslation(gp_Vec(helix.axis.Direction()) * (helix.rise * angle));
  return climb.Multiplied(turn);
}

double AngleBetween(const Helix& helix, const gp_Pnt& a, const gp_Pnt& b) {
  return gp_Vec(a, b).Dot(gp_Vec(helix.axis.Direction())) / helix.rise;
}

bool ScrewSweep(const TopoDS_Wire& wire, const gp_Pnt& start, const Helix& helix, double angle, bool solid,
                double tolerance, TopoDS_Shape& out) {
  if (!(angle > 0)) return false;
  const gp_Dir a = helix.axis.Direction();
  const gp_Pnt foot =
      helix.axis.Location().Translated(gp_Vec(a) * gp_Vec(helix.axis.Location(), start).Dot(gp_Vec(a)));
  const gp_Vec climb = gp_Vec(a) * (helix.rise * angle);
  const TopoDS_Edge spineEdge = BRepBuilderAPI_MakeEdge(foot, foot.Translated(climb));
  const TopoDS_Wire spine = BRepBuilderAPI_MakeWire(spineEdge);
  // The auxiliary helix turns the profile's frame with the screw: about
  // the spine's direction it turns one way or the other as the rise is.
  const double sense = helix.rise > 0 ? 1 : -1;
  gp_Vec outward(foot, start);
  outward -= gp_Vec(a) * outward.Dot(gp_Vec(a));
  if (outward.Magnitude() < Precision::Confusion()) return false;
  const gp_Ax3 frame(foot, gp_Dir(climb), gp_Dir(outward));
  const Handle(Geom2d_TrimmedCurve) line =
      GCE2d_MakeSegment(gp_Pnt2d(0, 0), gp_Pnt2d(sense * angle, std::fabs(helix.rise) * angle));
  BRepBuilderAPI_MakeEdge guideEdge(line, new Geom_CylindricalSurface(frame, helix.radius));
  if (!guideEdge.IsDone()) return false;
  TopoDS_Edge guide = guideEdge.Edge();
  if (!BRepLib::BuildCurves3d(guide, 1e-9, GeomAbs_C2, 14, 400)) return false;
  BRepOffsetAPI_MakePipeShell pipe(spine);
  pipe.SetMode(BRepBuilderAPI_MakeWire(guide).Wire(), Standard_False);
  pipe.SetTolerance(tolerance, tolerance, 1e-6);
  pipe.SetMaxDegree(11);
  pipe.SetMaxSegments(200);
  pipe.Add(wire, Standard_False, Standard_False);
  pipe.Build();
  if (!pipe.IsDone() || (solid && !pipe.MakeSolid())) return false;
  out = pipe.Shape();
  if (!solid) return true;
  GProp_GProps props;
  BRepGProp::VolumeProperties(out, props);
  if (props.Mass() < 0) out.Reverse();
  return BRepCheck_Analyzer(out).IsValid();
}

bool HelixOf(const TopoDS_Edge& edge, Helix& out) {
  if (edge.IsNull() || BRep_Tool::Degenerated(edge)) return false;
  const BRepAdaptor_Curve curve(edge);
  if (curve.GetType() == GeomAbs_Line || curve.GetType() == GeomAbs_Circle) return false;
  const double first = curve.FirstParameter(), last = curve.LastParameter(), middle = (first + last) / 2;
  gp_Pnt p;
  gp_Vec d1, d2, d3;
  curve.D3(middle, p, d1, d2, d3);
  const gp_Vec binormal = d1.Crossed(d2);
  const double speed = d1.Magnitude(), bent = binormal.Magnitude();
  if (!(speed > 1e-12) || !(bent > 1e-12 * speed * speed * speed)) return false;
  // A first guess from the curvature and torsion at the middle.
  const double curvature = bent / (speed * speed * speed), torsion = binormal.Dot(d3) / (bent * bent);
  const gp_Vec tangent = d1 / speed, b = binormal / bent, normal = b.Crossed(tangent);
  const double both = curvature * curvature + torsion * torsion;
  Helix helix;
  helix.radius = curvature / both;
  helix.rise = torsion / both;
  if (!(std::fabs(helix.rise) > 1e-6 * helix.radius)) return false;
  const gp_Dir a(tangent * torsion + b * curvature);
  std::vector<gp_Pnt> points;
  for (int k = 0; k <= kHelixSamples; ++k) points.push_back(curve.Value(first + (last - first) * k / kHelixSamples));
  // Derivatives of a fitted curve are far less true than its points: the
  // guess (axis, rise) is settled on the points by least squares, each
  // point against the middle one screwed to its height.
  const gp_Pnt centre = p.Translated(normal * helix.radius);
  const gp_Dir e1 = gp_Ax2(centre, a).XDirection(), e2 = gp_Ax2(centre, a).YDirection();
  const auto helixAt = [&](const double (&x)[kFitUnknowns]) {
    Helix h;
    h.axis = gp_Ax1(centre.Translated(gp_Vec(e1) * x[2] + gp_Vec(e2) * x[3]),
                    gp_Dir(gp_Vec(a) + gp_Vec(e1) * x[0] + gp_Vec(e2) * x[1]));
    h.rise = x[4];
    return h;
  };
  const auto misses = [&](const Helix& h, std::vector<double>& out) {
    out.clear();
    for (const gp_Pnt& q : points) {
      const gp_Vec off(p.Transformed(Screwed(h, AngleBetween(h, p, q))), q);
      out.insert(out.end(), {off.X(), off.Y(), off.Z()});
    }
  };
  double x[kFitUnknowns] = {0, 0, 0, 0, helix.rise};
  std::vector<double> r0, r1;
  for (int pass = 0; pass < kFitPasses; ++pass) {
    misses(helixAt(x), r0);
    std::vector<std::vector<double>> columns;
    for (int j = 0; j < kFitUnknowns; ++j) {
      const double step = 1e-7 * (j < 2 ? 1 : j < 4 ? helix.radius : std::fabs(helix.rise));
      double moved[kFitUnknowns];
      std::copy(std::begin(x), std::end(x), moved);
      moved[j] += step;
      misses(helixAt(moved), r1);
      for (std::size_t i = 0; i < r1.size(); ++i) r1[i] = (r1[i] - r0[i]) / step;
      columns.push_back(r1);
    }
    math_Matrix normalEquations(1, kFitUnknowns, 1, kFitUnknowns, 0.0);
    math_Vector rhs(1, kFitUnknowns, 0.0), dx(1, kFitUnknowns, 0.0);
    for (int i = 0; i < kFitUnknowns; ++i) {
      for (int j = 0; j < kFitUnknowns; ++j)
        for (std::size_t k = 0; k < r0.size(); ++k) normalEquations(i + 1, j + 1) += columns[i][k] * columns[j][k];
      for (std::size_t k = 0; k < r0.size(); ++k) rhs(i + 1) -= columns[i][k] * r0[k];
    }
    math_Gauss solver(normalEquations);
    if (!solver.IsDone()) return false;
    solver.Solve(rhs, dx);
    for (int i = 0; i < kFitUnknowns; ++i) x[i] += dx(i + 1);
  }
  helix = helixAt(x);
  if (!(std::fabs(helix.rise) > 1e-6 * helix.radius)) return false;
  helix.radius = gp_Lin(helix.axis).Distance(p);
  const double tolerance = Tolerance(helix.radius);
  for (const gp_Pnt& q : points)
    if (q.Distance(p.Transformed(Screwed(helix, AngleBetween(helix, p, q)))) > tolerance) return false;
  out = helix;
  return true;
}

namespace {

// The edge's parameter at the fraction of its rise along the axis from its
// first end.
double ParameterAtRise(const BRepAdaptor_Curve& curve, const Helix& helix, double fraction) {
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  const gp_Vec axis(helix.axis.Direction());
  const gp_Pnt start = curve.Value(first);
  const auto height = [&](double t) { return gp_Vec(start, curve.Value(t)).Dot(axis); };
  const double rises = height(last);
  double lo = first, hi = last;
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    (height(mid) / rises < fraction ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

// The middle section, measured first; false where the faces give none
// there. applies and failed are set where that measure is refused for a
// reason of its own (kHelixContactTouches).
bool MiddleSection(const BRepAdaptor_Curve& curve, const HelicalSectionAt& sectionAt, HelicalSection& middle,
                   bool& applies, Outcome& failed) {
  if (const Outcome measured = sectionAt((curve.FirstParameter() + curve.LastParameter()) / 2, middle);
      !measured.ok() || middle.points.empty()) {
    applies = measured.text == kHelixContactTouches;
    failed = measured;
    return false;
  }
  return true;
}

// Whether the edge's faces carry the middle section along it by the
// helix's screw: the sections at places off its ends match it screwed to
// them.
bool ScrewCarries(const BRepAdaptor_Curve& curve, const Helix& helix, const HelicalSectionAt& sectionAt,
                  const HelicalSection& middle) {
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  double reach = 0;
  for (const gp_Pnt& p : middle.points) reach = std::max(reach, p.Distance(middle.corner));
  // Where a face meets the plane across the edge at a slant, a contact's
  // place in that plane (and the section drawn from it) moves by the face's
  // own error over the slant's sine: 2.49 along the flat face of the twisted
  // half round (radius 2, rise 1), 0.46 degrees off the plane, the places
  // checked came 3.1e-6 apart, beyond 2.8e-6. The checks allow as much more.
  const gp_Vec across(gp_Dir(Velocity(helix, middle.corner)));
  double slant = 1;
  for (const gp_Dir& n : {middle.normalLeft, middle.normalRight})
    slant = std::min(slant, gp_Vec(n).Crossed(across).Magnitude());
  const double tolerance = Tolerance(std::max(reach, helix.radius)) / std::max(slant, kHelixLeastSlant);
  const gp_Vec axis(helix.axis.Direction());
  const auto height = [&](double t) { return gp_Vec(middle.corner, curve.Value(t)).Dot(axis); };
  const double rises = height(last) - height(first);
  double below = 0, above = 0;
  for (const gp_Pnt& p : {middle.onLeft, middle.onRight}) {
    below = std::max(below, -gp_Vec(middle.corner, p).Dot(axis));
    above = std::max(above, gp_Vec(middle.corner, p).Dot(axis));
  }
  // Of the edge's rise, from its first end: the lowest and highest places
  // checked (the edge rises or falls from its first end along the axis).
  const double offLow = std::max(kChecksOffEnds, below / std::fabs(rises) + kChecksOffContacts);
  const double offHigh = std::max(kChecksOffEnds, above / std::fabs(rises) + kChecksOffContacts);
  const double from = rises > 0 ? offLow : offHigh, to = 1 - (rises > 0 ? offHigh : offLow);
  if (!(from < to)) return false;
  for (int k = 0; k < kSectionChecks; ++k) {
    HelicalSection at;
    if (!sectionAt(ParameterAtRise(curve, helix, from + (to - from) * (k + 0.5) / kSectionChecks), at).ok() ||
        at.points.size() != middle.points.size())
      return false;
    const gp_Trsf screw = Screwed(helix, AngleBetween(helix, middle.corner, at.corner));
    if (at.corner.Distance(middle.corner.Transformed(screw)) > tolerance) return false;
    for (std::size_t i = 0; i < at.points.size(); ++i)
      if (at.points[i].Distance(middle.points[i].Transformed(screw)) > tolerance) return false;
  }
  return true;
}

}  // namespace

Outcome HelicalRegion(const TopoDS_Shape& body, const TopoDS_Edge& edge, const Helix& helix,
                      const HelicalSectionAt& sectionAt, TopoDS_Shape& out, bool& applies) {
  applies = false;
  const BRepAdaptor_Curve curve(edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  HelicalSection middle;
  if (Outcome failed; !MiddleSection(curve, sectionAt, middle, applies, failed)) return applies ? failed : Outcome{};
  if (!ScrewCarries(curve, helix, sectionAt, middle)) return {};
  double reach = 0;
  for (const gp_Pnt& p : middle.points) reach = std::max(reach, p.Distance(middle.corner));
  applies = true;
  // The section lies square to the edge: where the screw's velocity stops
  // crossing its plane (the line through the helix's centre of curvature
  // along its binormal), neighbouring sections fold over one another.
  const gp_Vec speed = Velocity(helix, middle.corner);
  const gp_Dir normal(speed);
  bool folds = false;
  for (const gp_Pnt& p : middle.points)
    folds = folds || Velocity(helix, p).Dot(gp_Vec(normal)) < kLeastCrossing * speed.Magnitude();
  BRepClass3d_SolidClassifier inBody(body);
  const gp_Pnt start = curve.Value(first), end = curve.Value(last);
  const double toStart = AngleBetween(helix, middle.corner, start), toEnd = AngleBetween(helix, middle.corner, end);
  const double low = std::min(toStart, toEnd), high = std::max(toStart, toEnd);
  double before = 0, after = 0, span = 0;
  const auto runOn = [&](const HelicalSection& section) {
    if (!RunOn(inBody, helix, section, low, -1, before) || !RunOn(inBody, helix, section, high, 1, after))
      return false;
    span = high - low + before + after;
    return true;
  };
  // Where a helix through the section comes round to it within the sweep
  // the sweep would cross itself; a helix meets the plane square to the
  // axis once only.
  bool square = folds;
  if (!square) {
    if (!runOn(middle)) return Fail(err::NotDone, kNoClearEnd);
    for (const gp_Pnt& p : middle.points)
      square = square || ComesRound(helix, p, middle.corner, normal, span, reach);
  }
  HelicalSection swept = middle;
  if (square) {
    if (Outcome made = SquareToAxis(inBody, helix, middle, swept); !made.ok()) return made;
    if (!runOn(swept)) return Fail(err::NotDone, kNoClearEnd);
  }
  const gp_Trsf toLow = Screwed(helix, low - before);
  const TopoDS_Wire wire = TopoDS::Wire(BRepBuilderAPI_Transform(swept.wire, toLow, Standard_True).Shape());
  BRepBuilderAPI_MakeFace face(wire, Standard_True);
  if (!face.IsDone() ||
      !ScrewSweep(BRepTools::OuterWire(face.Face()), middle.corner.Transformed(toLow), helix, span, true, 1e-8, out))
    return Fail(err::NotDone, "The blend's solid could not be made.");
  return {};
}

namespace {

// A contact's place in the middle's section as its face's distance changes:
// measured (as needed) at distances evenly spaced from the middle's, cubic
// between them. A face whose distance stays the middle's keeps its contact.
class ContactTable {
 public:
  using Measure = std::function<Outcome(double distance, gp_Pnt& out)>;
  ContactTable(double base, double step, Measure measure) : base_(base), step_(step), measure_(std::move(measure)) {}

  // Where one of the four distances about it has no contact (its face lies
  // along the plane across the edge there, the contact itself moving on
  // smoothly through it) but lies beyond it, four nearer the middle's, up
  // to a step past the two about it: the distances run on past an end of a
  // chamfer 2.55 along the flat face of the twisted half round (its centre
  // 2.5) reach 2.54, whose four reached 2.499, and the run-on was held
  // there as though it passed the centre (then cut into nothing). A
  // distance past one with no contact has none.
  Outcome Value(double distance, gp_Pnt& out) {
    const double x = (distance - base_) / step_;
    if (std::fabs(x) < 1e-12) return At(0, out);
    const int below = static_cast<int>(std::floor(x));
    for (const int i0 : {below - 1, below, below - 2, below + 1, below - 3}) {
      gp_XYZ sum(0, 0, 0);
      Outcome measured;
      for (int i = 0; i < 4; ++i) {
        gp_Pnt p;
        if (measured = At(i0 + i, p); !measured.ok()) {
          const int k = i0 + i;
          if (measured.text == kHelixContactTouches && (k > 0 ? x >= k : x <= k)) return measured;
          break;
        }
        double w = 1;
        for (int j = 0; j < 4; ++j)
          if (j != i) w *= (x - (i0 + j)) / (i - j);
        sum += p.XYZ() * w;
      }
      if (measured.ok()) {
        out = gp_Pnt(sum);
        return {};
      }
      if (measured.text != kHelixContactTouches) return measured;
    }
    return Fail(err::NotDone, kHelixContactTouches);
  }

 private:
  Outcome At(int index, gp_Pnt& out) {
    if (const auto found = measured_.find(index); found != measured_.end()) {
      out = found->second;
      return {};
    }
    if (touches_.count(index)) return Fail(err::NotDone, kHelixContactTouches);
    if (Outcome made = measure_(base_ + step_ * index, out); !made.ok()) {
      if (made.text == kHelixContactTouches) touches_.insert(index);
      return made;
    }
    measured_.emplace(index, out);
    return {};
  }

  double base_, step_;
  Measure measure_;
  std::map<int, gp_Pnt> measured_;
  std::set<int> touches_;  // distances measured to have no contact
};

}  // namespace

FinerBrokenLofts::FinerBrokenLofts(double breaksOff, bool endAtSideStart, int entersFiner) {
  finerBrokenLofts = true;
  breaksFartherOff = breaksOff;
  loftsEndAtSideStart = endAtSideStart;
  sidesEnterFiner = entersFiner;
}
FinerBrokenLofts::~FinerBrokenLofts() {
  finerBrokenLofts = false;
  breaksFartherOff = 1;
  loftsEndAtSideStart = true;
  sidesEnterFiner = 1;
}

Outcome HelicalLoftedRegion(const TopoDS_Shape& body, const TopoDS_Edge& edge, const Helix& helix,
                            const HelicalSectionAt& level, const HelicalDistancesAt& distancesAt,
                            const HelicalSectionWith& sectionWith, const std::vector<double>& bends,
                            std::vector<TopoDS_Shape>& out, bool& applies, bool& broken) {
  applies = broken = false;
  const BRepAdaptor_Curve curve(edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  HelicalSection middle;
  if (Outcome failed; !MiddleSection(curve, level, middle, applies, failed)) return applies ? failed : Outcome{};
  if (!ScrewCarries(curve, helix, level, middle)) return {};
  applies = true;
  const double toStart = AngleBetween(helix, middle.corner, curve.Value(first));
  const double toEnd = AngleBetween(helix, middle.corner, curve.Value(last));
  // The distances at the fraction of the edge's rise, run straight on past
  // an end as they leave it (held there, the loft would bend round that
  // kink and overshoot it by about a millionth), or held past an end where
  // running on they would reach past a face.
  bool held[2] = {false, false};
  const auto distancesOf = [&](double fraction) {
    const double end = std::clamp(fraction, 0.0, 1.0);
    const auto [left, right] = distancesAt(ParameterAtRise(curve, helix, end));
    if (fraction == end || held[end > 0.5]) return std::pair{left, right};
    const double in = end + (end > 0.5 ? -kLeavingEnd : kLeavingEnd);
    const auto [inLeft, inRight] = distancesAt(ParameterAtRise(curve, helix, in));
    const double over = (fraction - end) / (end - in);
    return std::pair{left + (left - inLeft) * over, right + (right - inRight) * over};
  };
  const auto distancesAtAngle = [&](double angle) { return distancesOf((angle - toStart) / (toEnd - toStart)); };
  // The section with the distances of the place at the angle from the
  // middle's corner.
  const auto sectionAt = [&](double angle, HelicalSection& at) {
    const auto [left, right] = distancesAtAngle(angle);
    if (!(left > 0 && right > 0)) return Fail(err::NotDone, kNoClearEnd);
    return sectionWith(left, right, at);
  };
  // The section lies square to the edge: where the screw's velocity stops
  // crossing its plane, neighbouring sections fold over one another. Where
  // any would, or a helix through one comes round to it, every place's
  // section is taken square to the axis instead (as one distance's is,
  // HelicalRegion).
  const gp_Vec speed = Velocity(helix, middle.corner);
  const gp_Dir normal(speed);
  const auto folds = [&](const HelicalSection& at) {
    return std::any_of(at.points.begin(), at.points.end(), [&](const gp_Pnt& p) {
      return Velocity(helix, p).Dot(gp_Vec(normal)) < kLeastCrossing * speed.Magnitude();
    });
  };
  const double low = std::min(toStart, toEnd), high = std::max(toStart, toEnd);
  bool square = false;
  for (const double end : {low, high}) {
    HelicalSection at;
    if (Outcome made = sectionAt(end, at); !made.ok()) return made;
    square = square || folds(at);
  }
  BRepClass3d_SolidClassifier inBody(body);
  // How far the region runs on past each end, its sections given by past
  // (the distances changing on past an end as they left it, or held there).
  double before = 0, after = 0;
  const auto runOn = [&](const SectionPast& past) {
    for (auto [end, sense, run] : {std::tuple{low, -1.0, &before}, std::tuple{high, 1.0, &after}}) {
      if (RunOn(inBody, helix, middle.corner, past, end, sense, *run)) continue;
      if (held[end == toEnd]) return false;
      held[end == toEnd] = true;
      if (!RunOn(inBody, helix, middle.corner, past, end, sense, *run)) return false;
    }
    return true;
  };
  // One loft between each two of the law's bends within the edge (and at
  // an end whose distances are held past it): through a bend a smooth loft
  // would round it off and overshoot it (held, 0.2 to 0.95 on a face 1
  // across took 5.5e-5 too much). Its places lie evenly between the bends,
  // and the run-ons past the ends are as long as whole steps of the places
  // beside them.
  std::vector<double> knots{low};
  for (const double t : bends)
    if (const double angle = AngleBetween(helix, middle.corner, curve.Value(t));
        angle > low + kLoftedStep / 2 && angle < high - kLoftedStep / 2)
      knots.push_back(angle);
  std::sort(knots.begin(), knots.end());
  knots.erase(std::unique(knots.begin(), knots.end(), [](double a, double b) { return b - a < kLoftedStep / 2; }),
              knots.end());
  knots.push_back(high);
  const auto placed = [&] {
    std::vector<std::vector<double>> pieces;
    for (std::size_t i = 0; i + 1 < knots.size(); ++i) {
      const double n = std::ceil((knots[i + 1] - knots[i]) / kLoftedStep), step = (knots[i + 1] - knots[i]) / n;
      std::vector<double> places;
      if (i == 0)
        for (int k = static_cast<int>(std::ceil(before / step)); k > 0; --k) places.push_back(knots[i] - step * k);
      if (i == 0 && !places.empty() && held[low == toEnd]) {
        places.push_back(knots[i]);
        pieces.push_back(std::move(places));
        places.clear();
      }
      for (int k = 0; k <= n; ++k) places.push_back(knots[i] + step * k);
      if (i + 2 == knots.size() && after > 0 && held[high == toEnd]) {
        pieces.push_back(std::move(places));
        places = {knots[i + 1]};
      }
      if (i + 2 == knots.size())
        for (int k = 1; k <= std::ceil(after / step); ++k) places.push_back(knots[i + 1] + step * k);
      pieces.push_back(std::move(places));
    }
    return pieces;
  };
  out.clear();
  const auto loft = [&](const std::vector<double>& places, const std::vector<HelicalSection>& at) {
    BRepOffsetAPI_ThruSections made(Standard_True, Standard_False, 1e-6);
    made.CheckCompatibility(Standard_False);
    // The places lie evenly: parametrized so, the loft is built in two
    // thirds of the time, and as close.
    made.SetParType(Approx_IsoParametric);
    for (std::size_t k = 0; k < places.size(); ++k)
      made.AddWire(TopoDS::Wire(BRepBuilderAPI_Transform(at[k].wire, Screwed(helix, places[k]), Standard_True).Shape()));
    made.Build();
    if (!made.IsDone() || made.Shape().IsNull()) return Fail(err::NotDone, "The blend's solid could not be made.");
    out.push_back(made.Shape());
    return Outcome{};
  };
  std::vector<std::vector<double>> pieces;
  std::vector<std::vector<HelicalSection>> sections;
  if (!square) {
    if (!runOn([&](double angle, HelicalSection& at) { return sectionAt(angle, at).ok(); }))
      return Fail(err::NotDone, kNoClearEnd);
    pieces = placed();
    const double span = pieces.back().back() - pieces.front().front();
    for (const std::vector<double>& places : pieces) {
      sections.emplace_back();
      for (const double angle : places) {
        HelicalSection& at = sections.back().emplace_back();
        if (Outcome made = sectionAt(angle, at); !made.ok()) return made;
        square = square || folds(at);
        double reach = 0;
        for (const gp_Pnt& p : at.points) reach = std::max(reach, p.Distance(at.corner));
        for (const gp_Pnt& p : at.points) square = square || ComesRound(helix, p, middle.corner, normal, span, reach);
      }
    }
  }
  if (!square) {
    for (std::size_t i = 0; i < pieces.size(); ++i)
      if (Outcome made = loft(pieces[i], sections[i]); !made.ok()) return made;
    return {};
  }
  // Square to the axis, a point of the place's section lies on the side of
  // the section across the edge whose corner lies level with it: at the
  // fraction s of its way from the left contact, the side of the place
  // found by following that point's rise (a place's contacts from the
  // faces' tables), screwed down into the place's plane. A bevel's side
  // runs straight between its contacts. Every section is closed outside
  // the body by half the law's largest distance.
  double reach = 0;
  for (const double angle : knots) {
    const auto [left, right] = distancesAtAngle(angle);
    reach = std::max({reach, left / 2, right / 2});
  }
  const double spacing = kContactSpacing * helix.radius;
  const std::pair<double, double> middleDistances = distancesAtAngle(0);
  const double middleLeft = middleDistances.first, middleRight = middleDistances.second;
  ContactTable lefts(middleLeft, spacing, [&](double d, gp_Pnt& p) {
    HelicalSection at;
    if (Outcome made = sectionWith(d, middleRight, at); !made.ok()) return made;
    p = at.onLeft;
    return Outcome{};
  });
  ContactTable rights(middleRight, spacing, [&](double e, gp_Pnt& p) {
    HelicalSection at;
    if (Outcome made = sectionWith(middleLeft, e, at); !made.ok()) return made;
    p = at.onRight;
    return Outcome{};
  });
  Outcome imaged;
  const auto imageAt = [&](double angle, double s) {
    // The place whose side's point at s lies level with the place at the
    // angle, by secants from the angle itself.
    gp_Pnt p = middle.corner;
    const auto off = [&](double place) {
      const auto [left, right] = distancesAtAngle(place);
      gp_Pnt onLeft, onRight;
      if (!(left > 0 && right > 0)) imaged = Fail(err::NotDone, kNoClearEnd);
      else if (Outcome made = lefts.Value(left, onLeft); !made.ok()) imaged = made;
      else if (Outcome made = rights.Value(right, onRight); !made.ok()) imaged = made;
      if (!imaged.ok()) return 0.0;
      p = onLeft.Translated(gp_Vec(onLeft, onRight) * s);
      return angle + AngleBetween(helix, p, middle.corner) - place;
    };
    double was = angle, wasOff = off(was), place = was + wasOff;
    for (int pass = 0; pass < kLevelPasses && imaged.ok(); ++pass) {
      const double now = off(place);
      if (std::fabs(now) < kLevelClose || !imaged.ok()) break;
      const double next = now == wasOff ? place + now : place - now * (place - was) / (now - wasOff);
      was = place, wasOff = now, place = next;
    }
    if (imaged.ok() && !(std::fabs(off(place)) < kLevelClose))
      imaged = Fail(err::NotDone, "The blend's section could not be made.");
    return p.Transformed(ToHeightOf(helix, middle.corner, p));
  };
  // Near a bend of the law (or an end it is held past) a place's section
  // square to the axis takes points from both sides of it, and is creased
  // where its side meets the bend's section across the edge (straight
  // between that section's contacts, at the place's height). Each side is
  // broken there, each of its curves interpolated evenly (lofted through
  // the crease, 2.7 / 0.3, 3 / 0.4 at the middle, 2.7 / 0.3 along half a
  // turn took 2.4e-5 too little; ended where the crease reaches the sides'
  // ends, places and samples twice as close, within 8.9e-7, the error
  // changing sign as they were spaced). Short of a side's ends the break
  // stops following its crease and stays; the lofts end where it starts or
  // stops and where the crease meets the side's ends, where the paths of
  // the sections' points bend (followed but not ended there, 2.85 / 0.3,
  // 3.1 / 0.4, 2.85 / 0.3 along a quarter turn took 1.1e-4 too little;
  // ended there, the breaks stopping 1/24, 1/48 and 1/96 of the side from
  // its ends, 1.05e-6, 1.8e-7 and 6.8e-8). A break for every bend, in the
  // order they meet the sides, so that every section has the same curves.
  struct Crease {
    double at;           // the bend's place
    double left, right;  // its section's contacts' heights above its corner, over the rise
  };
  std::vector<Crease> creases;
  // The fractions of the side between which the i-th break follows its
  // crease (else it stays at the nearer), past the fraction the sides are
  // taken from (lowest, once the places' sides are followed into the body).
  double lowest = 0;
  const double offEnds = kBreakOffEnds * breaksFartherOff;
  const auto bounds = [&](std::size_t i) {
    const double margin = (1 - lowest) * offEnds, n = static_cast<double>(creases.size());
    return std::pair{lowest + margin * static_cast<double>(i + 1), 1 - margin * (n - static_cast<double>(i))};
  };
  const auto breaksAt = [&](double angle, std::vector<double>& breaks) {
    breaks.clear();
    for (std::size_t i = 0; i < creases.size(); ++i) {
      const Crease& c = creases[i];
      const auto [lo, hi] = bounds(i);
      breaks.push_back(std::clamp((angle - c.at - c.left) / (c.right - c.left), lo, hi));
      if (i > 0 && !(breaks[i] > breaks[i - 1] + (1 - lowest) * offEnds / 2))
        return Fail(err::NotDone, kHelixFoldsWhereLawBends);
    }
    return Outcome{};
  };
  int brokenSamples = kBrokenSideSamples;
  const int entrySamples = kSideSamples * sidesEnterFiner;
  const auto squareAt = [&](double angle, const HelicalSection& across, double start, int checks, bool& behind,
                            HelicalSection& at) {
    const SideImage image = [&](double s) { return imageAt(angle, s); };
    if (start < 0) {
      int enters = 0;
      const Outcome runs = SideEnters(inBody, image, enters, entrySamples);
      if (!imaged.ok() || !runs.ok()) return imaged.ok() ? runs : imaged;
      start = SideStart(enters, entrySamples);
    }
    std::vector<double> breaks;
    if (Outcome broken = breaksAt(angle, breaks); !broken.ok()) return broken;
    const Outcome made = SquareClosed(inBody, helix, across, image, image(0), start, reach,
                                      creases.empty() ? kLoftedSideSamples : brokenSamples, breaks, checks,
                                      behind, at);
    return imaged.ok() ? made : imaged;
  };
  // Where the distances pass one at which a face lies along the plane
  // across the edge (the centre of the bend, on the twisted half round),
  // the contact there has no place, though the places either side of it
  // may be measured: the face's normal, taken into that plane, turns over
  // there (2.4 to 2.7 on a quarter turn was made 2.1e-6 off so, its
  // contacts interpolated across the centre).
  const auto turnsOver = [&](const HelicalSection& at) {
    const auto inPlane = [&](const gp_Dir& n) { return gp_Vec(n) - gp_Vec(normal) * gp_Vec(n).Dot(gp_Vec(normal)); };
    return inPlane(at.normalLeft).Dot(inPlane(middle.normalLeft)) < 0 ||
           inPlane(at.normalRight).Dot(inPlane(middle.normalRight)) < 0;
  };
  // Past an end where the distances run straight on give no section, they
  // are held (imaged says why the last try failed).
  if (!runOn([&](double angle, HelicalSection& at) {
        HelicalSection across;
        bool behind = false;
        imaged = {};
        if (!sectionAt(angle, across).ok()) return false;
        if (turnsOver(across)) imaged = Fail(err::NotDone, kHelixContactTouches);
        return imaged.ok() && squareAt(angle, across, -1, kBackChecks, behind, at).ok();
      }))
    return imaged.ok() ? Fail(err::NotDone, kNoClearEnd) : imaged;
  imaged = {};
  for (std::size_t i = 0; i < knots.size(); ++i) {
    if ((i == 0 || i + 1 == knots.size()) && !held[knots[i] == toEnd]) continue;
    const auto [left, right] = distancesAtAngle(knots[i]);
    gp_Pnt onLeft, onRight;
    if (Outcome made = lefts.Value(left, onLeft); !made.ok()) return made;
    if (Outcome made = rights.Value(right, onRight); !made.ok()) return made;
    creases.push_back(
        {knots[i], AngleBetween(helix, middle.corner, onLeft), AngleBetween(helix, middle.corner, onRight)});
  }
  // A section whose contacts lie level meets the side all along at once;
  // sections whose contacts lie the other way up meet the sides in the
  // other order.
  const double order = creases.empty() ? 1 : creases.front().right - creases.front().left;
  for (const Crease& c : creases)
    if (!((c.right - c.left) * order > 0) || !(std::fabs(c.right - c.left) > kLevelClose))
      return Fail(err::NotDone, kHelixFoldsWhereLawBends);
  std::sort(creases.begin(), creases.end(),
            [&](const Crease& a, const Crease& b) { return order > 0 ? a.at > b.at : a.at < b.at; });
  broken = !creases.empty();
  if (broken) brokenSamples = kFineBrokenSideSamples;
  // Places evenly along the edge and its run-ons, one start along the side
  // for every place (where it runs outside the body first: halfway along
  // the shortest such stretch), so that the lofted sections' curves match
  // point for point.
  const double from = low - before, to = high + after;
  int enters = entrySamples;
  std::vector<HelicalSection> across;
  const auto enteringAt = [&](const std::vector<double>& places) {
    int near = 0;
    across.assign(places.size(), HelicalSection{});
    for (std::size_t k = 0; k < places.size(); ++k) {
      if (Outcome made = sectionAt(places[k], across[k]); !made.ok()) return made;
      if (turnsOver(across[k])) return Fail(err::NotDone, kHelixContactTouches);
      const SideImage image = [&](double s) { return imageAt(places[k], s); };
      const Outcome runs = near == 0 ? SideEnters(inBody, image, near, entrySamples)
                                     : SideEntersNear(inBody, image, near, near, entrySamples);
      if (!imaged.ok()) return imaged;
      if (!runs.ok()) return runs;
      enters = std::min(enters, near);
    }
    return Outcome{};
  };
  const double squareStep = broken ? kBrokenSquareStep : kSquareStep;
  const int leastSteps = broken && finerBrokenLofts ? kLeastFinerBrokenSquareSteps : kLeastSquareSteps;
  const auto evenly = [squareStep, leastSteps](double a, double b, std::vector<double>& places) {
    const int steps = std::max(leastSteps, static_cast<int>(std::ceil((b - a) / squareStep - 1e-9)));
    for (int k = places.empty() ? 0 : 1; k <= steps; ++k) places.push_back(a + (b - a) * k / steps);
  };
  std::vector<double> places;
  evenly(from, to, places);
  if (Outcome found = enteringAt(places); !found.ok()) return found;
  lowest = -1;
  // A loft between each two places at which a break starts or stops
  // following its crease or its crease meets the side's ends, and at an end
  // the law is held past, where the sections across the edge that close the
  // sections square to the axis stop changing: the paths of the sections'
  // points run smoothly within each (2.6 / 0.3 to 3 / 0.4 along a quarter
  // turn, held past the top, left-handed, took 2.1e-7 too much with no loft
  // ended at the end, 1.5e-8 so; 2.7 / 0.4, 3 / 0.3, 2.8 / 0.4, 7.6e-7 and
  // 1.9e-7. Ended so at a bend within the edge too, a few thousandths from
  // where its crease meets the side's start, 2.9 / 0.3, 3 / 0.4, 2.9 / 0.3
  // along 0.2 of a turn took 2.3e-5 too much). The side's start moves down
  // as places are added; the lofts are placed again until it stays.
  std::vector<std::size_t> junctions{places.size() - 1};
  for (int pass = 0; !creases.empty() && pass < kPlacingPasses && lowest != SideStart(enters, entrySamples);
       ++pass) {
    lowest = SideStart(enters, entrySamples);
    std::vector<double> ends{from, to};
    for (std::size_t i = 0; i < creases.size(); ++i) {
      const Crease& c = creases[i];
      const auto [lo, hi] = bounds(i);
      for (const double s : {0.0, lowest, lo, hi, 1.0})
        if (const double angle = s == 0 ? c.at : c.at + c.left + s * (c.right - c.left);
            (s > 0 || c.at == low || c.at == high) && (s == 0 || s != lowest || loftsEndAtSideStart) &&
            angle > from + kLoftedStep / 4 && angle < to - kLoftedStep / 4)
          ends.push_back(angle);
    }
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end(), [](double a, double b) { return b - a < kLevelClose; }),
               ends.end());
    places.clear();
    junctions.clear();
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
      evenly(ends[i], ends[i + 1], places);
      junctions.push_back(places.size() - 1);
    }
    if (Outcome found = enteringAt(places); !found.ok()) return found;
  }
  // The closing is checked all along at the lofts' ends, at their corners
  // between; where any section is closed behind its right contact, all
  // are, so that the lofted sections have the same sides.
  std::vector<HelicalSection> squares(places.size());
  for (const bool allBehind : {false, true}) {
    bool anyBehind = false, anyStraight = false;
    for (std::size_t k = 0; k < places.size(); ++k) {
      bool behind = allBehind;
      const bool end = k == 0 || std::find(junctions.begin(), junctions.end(), k) != junctions.end();
      const double start = SideStart(enters, entrySamples);
      if (Outcome made = squareAt(places[k], across[k], start, end ? kBackChecks : 1, behind, squares[k]); !made.ok())
        return made;
      (behind ? anyBehind : anyStraight) = true;
    }
    if (!anyBehind || !anyStraight) break;
  }
  std::size_t begin = 0;
  for (const std::size_t end : junctions) {
    const std::vector<double> piece(places.begin() + begin, places.begin() + end + 1);
    const std::vector<HelicalSection> at(squares.begin() + begin, squares.begin() + end + 1);
    if (Outcome made = loft(piece, at); !made.ok()) return made;
    begin = end;
  }
  return {};
}

}  // namespace kern::detail
