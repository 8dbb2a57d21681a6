// The fair bridge: end conditions fix three control points at each end, and
// the rest follow from a small least-squares problem on the bending energy.
#include "kernel/BridgeFit.h"

#include <array>
#include <cmath>
#include <vector>

#include "kernel/src/PointArithmetic.h"
#include "kernel/src/PointConvert.h"

namespace kern {
namespace {

Pt Scale(double s, const Pt& a) { return {s * a.x, s * a.y, s * a.z}; }

// Cox-de Boor: the value at s of every basis function of the degree on the
// knots (half-open spans; s lies inside the range).
std::vector<double> Basis(const std::vector<double>& knots, int degree, double s) {
  const int count = static_cast<int>(knots.size()) - degree - 1;
  std::vector<double> n(knots.size() - 1, 0.0);
  for (std::size_t i = 0; i + 1 < knots.size(); ++i) n[i] = knots[i] <= s && s < knots[i + 1] ? 1.0 : 0.0;
  for (int k = 1; k <= degree; ++k) {
    for (std::size_t i = 0; i + k + 1 < knots.size(); ++i) {
      double v = 0;
      if (const double d = knots[i + k] - knots[i]; d > 0) v += (s - knots[i]) / d * n[i];
      if (const double d = knots[i + k + 1] - knots[i + 1]; d > 0) v += (knots[i + k + 1] - s) / d * n[i + 1];
      n[i] = v;
    }
  }
  n.resize(static_cast<std::size_t>(count));
  return n;
}

// The first two control points after the end point for a start with
// derivative d1 and second derivative d2 (clamped knots u).
void StartPoles(const Pt& p0, const Pt& d1, const Pt& d2, const std::vector<double>& u, int p, Pt* p1, Pt* p2) {
  *p1 = Add(p0, Scale((u[p + 1] - u[1]) / p, d1));
  const Pt q1 = Add(d1, Scale((u[p + 1] - u[2]) / (p - 1), d2));
  *p2 = Add(*p1, Scale((u[p + 2] - u[2]) / p, q1));
}

// Solves the small symmetric system in place (Gaussian elimination with
// partial pivoting); false when it is singular.
bool Solve(std::vector<std::vector<double>>& a, std::vector<Pt>& b) {
  const std::size_t n = b.size();
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r < n; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    if (!(std::fabs(a[pivot][c]) > 1e-300)) return false;
    std::swap(a[c], a[pivot]);
    std::swap(b[c], b[pivot]);
    for (std::size_t r = c + 1; r < n; ++r) {
      const double f = a[r][c] / a[c][c];
      for (std::size_t k = c; k < n; ++k) a[r][k] -= f * a[c][k];
      b[r] = Sub(b[r], Scale(f, b[c]));
    }
  }
  for (std::size_t c = n; c-- > 0;) {
    Pt v = b[c];
    for (std::size_t k = c + 1; k < n; ++k) v = Sub(v, Scale(a[c][k], b[k]));
    b[c] = Scale(1 / a[c][c], v);
  }
  return true;
}

}  // namespace

Outcome FitBridgeNurbs(const BridgeEnd& start, const BridgeEnd& end, int degree, NurbsCurve& out) {
  if (degree < kBridgeFitLeastDegree || degree > kBridgeFitMostDegree)
    return Fail(err::BadArgument, "bridge degree out of range");
  for (const BridgeEnd* e : {&start, &end})
    if (!Finite(e->point) || !Finite(e->derivative) || !Finite(e->curvature))
      return Fail(err::BadArgument, "bridge end not finite");
  if (!(Dot(start.derivative, start.derivative) > 0) || !(Dot(end.derivative, end.derivative) > 0))
    return Fail(err::BadArgument, "bridge end without a derivative");

  const int p = degree;
  const int m = p + 3;
  std::vector<double> u;
  for (int i = 0; i <= p; ++i) u.push_back(0);
  const int inner = m - p - 1;
  for (int i = 1; i <= inner; ++i) u.push_back(static_cast<double>(i) / (inner + 1));
  for (int i = 0; i <= p; ++i) u.push_back(1);

  // A second derivative whose normal part gives the curvature: |d|^2 k,
  // k taken across the derivative.
  const auto across = [](const Pt& k, const Pt& d) { return Sub(k, Scale(Dot(k, d) / Dot(d, d), d)); };
  const Pt s0 = Scale(Dot(start.derivative, start.derivative), across(start.curvature, start.derivative));
  const Pt s1 = Scale(Dot(end.derivative, end.derivative), across(end.curvature, end.derivative));
  std::vector<Pt> poles(static_cast<std::size_t>(m));
  const std::size_t last = poles.size() - 1;
  poles[0] = start.point;
  StartPoles(start.point, start.derivative, s0, u, p, &poles[1], &poles[2]);
  // The knots are symmetric: the end is the start of the reversed curve.
  poles[last] = end.point;
  StartPoles(end.point, Scale(-1, end.derivative), s1, u, p, &poles[last - 1], &poles[last - 2]);

  // Second-derivative control points R = M P, R_j the coefficient of the
  // degree p - 2 basis on the knots without two at each end.
  std::vector<std::vector<double>> r(static_cast<std::size_t>(m - 2), std::vector<double>(poles.size(), 0.0));
  for (int j = 0; j < m - 2; ++j) {
    const double da = u[j + p + 1] - u[j + 1], db = u[j + p + 2] - u[j + 2];
    const double dr = u[j + p + 1] - u[j + 2];
    const auto J = static_cast<std::size_t>(j);
    // Q_j = p (P_{j+1} - P_j) / da; R_j = (p - 1)(Q_{j+1} - Q_j) / dr.
    const double f = static_cast<double>(p) * (p - 1) / dr;
    r[J][J + 2] += f / db;
    r[J][J + 1] -= f / db + f / da;
    r[J][J] += f / da;
  }
  const std::vector<double> inner2(u.begin() + 2, u.end() - 2);

  // Gauss-Legendre with four points per span is exact for the energy of
  // degrees up to 5 and close beyond.
  constexpr std::array<double, 4> kNodes = {-0.8611363115940526, -0.3399810435848563, 0.3399810435848563,
                                            0.8611363115940526};
  constexpr std::array<double, 4> kWeights = {0.3478548451374538, 0.6521451548625461, 0.6521451548625461,
                                              0.3478548451374538};
  const std::size_t free0 = 3, freeCount = poles.size() - 6;
  std::vector<std::vector<double>> normal(freeCount, std::vector<double>(freeCount, 0.0));
  std::vector<Pt> rhs(freeCount);
  for (std::size_t span = static_cast<std::size_t>(p); span + 1 < u.size() - static_cast<std::size_t>(p); ++span) {
    const double a = u[span], b = u[span + 1];
    if (!(b > a)) continue;
    for (std::size_t g = 0; g < kNodes.size(); ++g) {
      const double s = 0.5 * (a + b) + 0.5 * (b - a) * kNodes[g];
      const double w = 0.5 * (b - a) * kWeights[g];
      const std::vector<double> n = Basis(inner2, p - 2, s);
      std::vector<double> row(poles.size(), 0.0);
      for (std::size_t j = 0; j < n.size(); ++j)
        for (std::size_t i = 0; i < poles.size(); ++i) row[i] += n[j] * r[j][i];
      Pt fixedPart;
      for (std::size_t i = 0; i < poles.size(); ++i)
        if (i < free0 || i >= free0 + freeCount) fixedPart = Add(fixedPart, Scale(row[i], poles[i]));
      for (std::size_t i = 0; i < freeCount; ++i) {
        for (std::size_t k = 0; k < freeCount; ++k) normal[i][k] += w * row[free0 + i] * row[free0 + k];
        rhs[i] = Sub(rhs[i], Scale(w * row[free0 + i], fixedPart));
      }
    }
  }
  if (!Solve(normal, rhs)) return Fail(err::NotDone, "bridge energy has no minimum");
  for (std::size_t i = 0; i < freeCount; ++i) poles[free0 + i] = rhs[i];

  out = NurbsCurve{};
  out.degree = p;
  out.poles = std::move(poles);
  out.weights.assign(out.poles.size(), 1.0);
  out.knots = std::move(u);
  return {};
}

}  // namespace kern
