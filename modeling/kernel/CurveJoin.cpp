/*
 * Joins two NURBS curves or edge curves end to end into one B-spline, and counts the kinks inside
 * a curve. JoinNurbs finds the closest pair of ends, turns or swaps copies so that the first
 * curve's end meets the second's start, concatenates them, and then lowers the multiplicity of the
 * knot at the joint. The edge versions convert to NURBS form and go through the same code.
 */
#include "kernel/CurveJoin.h"

#include <GeomConvert_CompCurveToBSplineCurve.hxx>
#include <Geom_BSplineCurve.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/SplineForms.h"

namespace kern {

using namespace detail;

namespace {

// The cosine of about 2.56 degrees, the largest turn still taken as running on smoothly.
constexpr double kSameDirection = 0.999;

double Distance(const Pt& a, const Pt& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// The curve running the other way over the mirrored knots.
NurbsCurve Reversed(const NurbsCurve& curve) {
  NurbsCurve r = curve;
  std::reverse(r.poles.begin(), r.poles.end());
  std::reverse(r.weights.begin(), r.weights.end());
  const double low = curve.knots.front(), high = curve.knots.back();
  // Mirroring within the same range keeps the knots ascending: 0, 1, 3 become 0, 2, 3.
  for (std::size_t i = 0; i < r.knots.size(); ++i) r.knots[i] = low + high - curve.knots[r.knots.size() - 1 - i];
  return r;
}

// The index (1-based) of the distinct knot nearest the value.
int NearestKnot(const Geom_BSplineCurve& spline, double value) {
  int best = 1;
  for (int i = 2; i <= spline.NbKnots(); ++i)
    if (std::fabs(spline.Knot(i) - value) < std::fabs(spline.Knot(best) - value)) best = i;
  return best;
}

}  // namespace

Outcome JoinNurbs(const NurbsCurve& a, const NurbsCurve& b, double gap, double knotTolerance, NurbsCurve& out) {
  for (const NurbsCurve* c : {&a, &b})
    if (const std::string problem = NurbsProblem(*c); !problem.empty())
      return Fail(err::BadArgument, "The NURBS curve is inconsistent: " + problem + ".");
  if (!(gap >= 0) || !(knotTolerance >= 0)) return Fail(err::BadArgument, "The tolerances must not be negative.");
  // Pairs of ends in the order they are tried: a's end with b's start
  // first, so that curves already in order keep it.
  const std::array<double, 4> ends = {Distance(a.poles.back(), b.poles.front()), Distance(a.poles.back(), b.poles.back()),
                                      Distance(a.poles.front(), b.poles.front()),
                                      Distance(a.poles.front(), b.poles.back())};
  // On a tie min_element returns the first entry, so the order of the array decides. Distances 5,
  // 0, 5, 7 give index 1: the two ends meet and b is turned round.
  const auto nearest = static_cast<int>(std::min_element(ends.begin(), ends.end()) - ends.begin());
  // Written as a negated comparison so that a NaN distance is refused too.
  if (!(ends[static_cast<std::size_t>(nearest)] <= gap))
    return Fail(err::NotDone, "The curves do not meet end to end.");
  NurbsCurve first = a, second = b;
  switch (nearest) {
    case 1: second = Reversed(b); break;
    case 2: first = Reversed(a); break;
    case 3: std::swap(first, second); break;
    default: break;
  }
  return Guard([&]() -> Outcome {
    Handle(Geom_BSplineCurve) head = SplineOfForm(first);
    const Handle(Geom_BSplineCurve) tail = SplineOfForm(second);
    // Read before the join, because this value is what finds the joint again among the knots of
    // the joined curve.
    const double joint = head->LastParameter();
    const int keep = std::max(first.degree, second.degree);
    // The first True below asks for the tail after the head, which matters when the two curves
    // close a loop and could meet at both ends. Passing the larger degree as the least
    // multiplicity leaves the joint merely continuous in position.
    GeomConvert_CompCurveToBSplineCurve chain(head);
    // The joint keeps its full multiplicity here; thinning it is left to the
    // knot tolerance below.
    if (!chain.Add(tail, std::max(gap, ResAbs()), Standard_True, Standard_True, keep))
      return Fail(err::NotDone, "The curves do not meet end to end.");
    Handle(Geom_BSplineCurve) joined = chain.BSplineCurve();
    if (joined.IsNull()) return Fail(err::NotDone);
    const int knot = NearestKnot(*joined, joint);
    // The end knots hold the curve's ends and are left alone. From multiplicity 3 the loop tries
    // 2, 1 and 0, where 0 removes the knot, and stops at the first refusal.
    if (knot > 1 && knot < joined->NbKnots()) {
      // Each pass takes one more multiplicity away while the shape allows.
      for (int m = joined->Multiplicity(knot) - 1; m >= 0; --m)
        if (!joined->RemoveKnot(knot, m, knotTolerance)) break;
    }
    // Written last and from copies, so out may be the same object as a or b.
    out = FormOfSpline(*joined);
    return {};
  });
}

Outcome JoinEdgeCurves(const Ref& a, const Ref& b, double gap, double knotTolerance, BodyPtr& out) {
  NurbsCurve first, second, joined;
  Outcome done = NurbsOfEdge(a, first);
  if (done.ok()) done = NurbsOfEdge(b, second);
  if (done.ok()) done = JoinNurbs(first, second, gap, knotTolerance, joined);
  if (done.ok()) done = EdgeFromNurbs(joined, out);
  return done;
}

Outcome NurbsKinks(const NurbsCurve& curve, int& kinks) {
  if (const std::string problem = NurbsProblem(curve); !problem.empty())
    return Fail(err::BadArgument, "The NURBS curve is inconsistent: " + problem + ".");
  return Guard([&]() -> Outcome {
    const Handle(Geom_BSplineCurve) spline = SplineOfForm(curve);
    int found = 0;
    // The first and last knots are skipped, so a corner where a closed curve returns to its start
    // is not counted.
    for (int i = 2; i < spline->NbKnots(); ++i) {
      const double u = spline->Knot(i);
      gp_Pnt p;
      gp_Vec before, after;
      // LocalD1 evaluates on the named knot span, which gives the derivative from the left and
      // then from the right of the same knot.
      spline->LocalD1(u, i - 1, i, p, before);
      spline->LocalD1(u, i, i + 1, p, after);
      const double scale = before.Magnitude() * after.Magnitude();
      // A zero derivative has no direction and counts as a kink, and testing it first avoids
      // dividing by zero. A turn of 2 degrees (cosine 0.9994) passes; one of 3 degrees (0.9986)
      // counts.
      if (!(scale > 0) || before.Dot(after) / scale <= kSameDirection) ++found;
    }
    kinks = found;
    return {};
  });
}

Outcome EdgeKinks(const Ref& edge, int& kinks) {
  NurbsCurve form;
  const Outcome read = NurbsOfEdge(edge, form);
  return read.ok() ? NurbsKinks(form, kinks) : read;
}

}  // namespace kern
