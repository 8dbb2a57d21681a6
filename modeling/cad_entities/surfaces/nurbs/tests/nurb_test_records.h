/*
 * Builds small curve and surface records with reproducible random content and compares them with
 * the kernel reference or with each other. Records carry short knot vectors and the reference full
 * ones, so nets pass through a conversion that repeats both end knots. Comparison comes in two
 * strengths: the same net, with knots, points and weights one by one, or the same shape, sampled
 * on a grid, for results whose nets differ. The random helpers advance the caller's generator, so
 * the order of calls decides the data.
 */
#pragma once
// Records for the NURBS library's tests: curves from short knot vectors,
// random clamped nets, and the kernel reference's form of a net.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "cad_entities/surfaces/nurbs/NurbEval.h"
#include "kernel/NurbsReference.h"

namespace nurbtest {

inline NurbCurveRec Curve(int degree, std::vector<Pt3D> points, std::vector<double> knots,
                          std::vector<double> weights = {}) {
  NurbCurveRec c;
  c.degree = degree;
  c.rational = weights.empty() ? 0 : 1;
  // Without given weights the curve is non-rational but still gets a weight of 1 per point, so
  // both arrays have the same length. This must come before the move below, which empties the
  // points it counts.
  c.weights = weights.empty() ? std::vector<double>(points.size(), 1.0) : weights;
  c.points = std::move(points);
  c.knots = std::move(knots);
  NURB_MarkKnotRuns(c.knots, kNurbRunTolerance, c.flags);
  return c;
}

// Short clamped knots on 0 .. 1 with random inner knots (one of them
// doubled when there is room and the degree allows).
inline std::vector<double> ShortKnots(std::mt19937& rng, int degree, int count) {
  std::uniform_real_distribution<double> unit(0.05, 0.95);
  // The short vector has count + degree - 1 knots and the ends take 2 * degree of them. Nine
  // points at degree 3 give 11 knots, 5 of them inner. The count must be at least degree + 1, or
  // the size goes negative and turns huge in the cast.
  std::vector<double> inner(static_cast<std::size_t>(count - degree - 1));
  for (double& k : inner) k = unit(rng);
  std::sort(inner.begin(), inner.end());
  // Copying a neighbour after the sort keeps the order. Degree 1 is left out because a double knot
  // there would reach past the degree and could break the curve apart.
  if (degree >= 2 && inner.size() >= 3) inner[2] = inner[1];
  std::vector<double> knots(static_cast<std::size_t>(degree), 0.0);
  knots.insert(knots.end(), inner.begin(), inner.end());
  knots.insert(knots.end(), static_cast<std::size_t>(degree), 1.0);
  return knots;
}

inline NurbSurfRec RandomNet(std::mt19937& rng, int uDegree, int vDegree, int uCount, int vCount, bool rational) {
  std::uniform_real_distribution<double> coordinate(-10, 10), weight(0.5, 2);
  NurbSurfRec s;
  // The flags start empty and are filled by the marking calls below, once the knots are in place.
  s.u = {uDegree, ShortKnots(rng, uDegree, uCount), {}};
  s.v = {vDegree, ShortKnots(rng, vDegree, vCount), {}};
  NURB_MarkKnotRuns(s.u.knots, kNurbRunTolerance, s.u.flags);
  NURB_MarkKnotRuns(s.v.knots, kNurbRunTolerance, s.v.flags);
  s.rational = rational ? 1 : 0;
  s.rows.assign(static_cast<std::size_t>(uCount), std::vector<Pt3D>(static_cast<std::size_t>(vCount)));
  s.weightRows.assign(static_cast<std::size_t>(uCount), std::vector<double>(static_cast<std::size_t>(vCount), 1.0));
  for (int i = 0; i < uCount; ++i)
    for (int j = 0; j < vCount; ++j) {
      // Braces fix the evaluation order from left to right, so x, y and z take their draws in the
      // same order with every compiler.
      s.rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = {coordinate(rng), coordinate(rng), coordinate(rng)};
      // Weights between 0.5 and 2 stay positive, which keeps the denominator of a rational point
      // away from zero.
      if (rational) s.weightRows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = weight(rng);
    }
  return s;
}

// Turns 0, 0, 1, 1 into 0, 0, 0, 1, 1, 1. The input must not be empty, as its first and last
// values are read unchecked.
inline std::vector<double> Full(const std::vector<double>& shortKnots) {
  std::vector<double> full{shortKnots.front()};
  full.insert(full.end(), shortKnots.begin(), shortKnots.end());
  full.push_back(shortKnots.back());
  return full;
}

inline kern::NurbsSurface KernelNet(const NurbSurfRec& s) {
  kern::NurbsSurface net;
  net.uDegree = s.u.degree;
  net.vDegree = s.v.degree;
  net.rational = s.rational != 0;
  net.uCount = s.UCount();
  net.vCount = s.VCount();
  // The poles are laid out row by row with v running fastest, so point (i, j) lands at i * vCount
  // + j. In a net of 6 by 5 the point (2, 3) is number 13. ExpectSameNet relies on the same
  // layout.
  for (int i = 0; i < s.UCount(); ++i)
    for (int j = 0; j < s.VCount(); ++j) {
      const Pt3D& p = s.rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      net.poles.push_back({p.x, p.y, p.z});
      net.weights.push_back(s.weightRows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
    }
  net.uKnots = Full(s.u.knots);
  net.vKnots = Full(s.v.knots);
  return net;
}

// The record (short knots) against the reference's net (full knots).
inline void ExpectSameNet(const NurbSurfRec& s, const kern::NurbsSurface& net, double tolerance) {
  // A wrong count ends the comparison here, before the loops index into the reference's arrays.
  ASSERT_EQ(s.UCount(), net.uCount);
  ASSERT_EQ(s.VCount(), net.vCount);
  EXPECT_EQ(s.u.degree, net.uDegree);
  EXPECT_EQ(s.v.degree, net.vDegree);
  // A length mismatch inside the lambda leaves only the lambda, so the other direction and the
  // points are still compared.
  const auto sameKnots = [&](const std::vector<double>& mine, const std::vector<double>& theirs) {
    const std::vector<double> full = Full(mine);
    ASSERT_EQ(full.size(), theirs.size());
    for (std::size_t i = 0; i < full.size(); ++i) EXPECT_NEAR(full[i], theirs[i], tolerance) << "knot " << i;
  };
  sameKnots(s.u.knots, net.uKnots);
  sameKnots(s.v.knots, net.vKnots);
  for (int i = 0; i < s.UCount(); ++i)
    for (int j = 0; j < s.VCount(); ++j) {
      const Pt3D& p = s.rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      const kern::Pt& q = net.poles[static_cast<std::size_t>(i * s.VCount() + j)];
      EXPECT_NEAR(p.x, q.x, tolerance) << i << "," << j;
      EXPECT_NEAR(p.y, q.y, tolerance) << i << "," << j;
      EXPECT_NEAR(p.z, q.z, tolerance) << i << "," << j;
      EXPECT_NEAR(s.weightRows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)],
                  net.weights[static_cast<std::size_t>(i * s.VCount() + j)], tolerance);
    }
}

// Both surfaces at the same grid of parameters over 0 .. 1.
inline void ExpectSameShape(const NurbSurfRec& a, const NurbSurfRec& b, double tolerance) {
  // Eighths from 0 to 1 give 81 points, with the corners and all four edges among them.
  for (int i = 0; i <= 8; ++i)
    for (int j = 0; j <= 8; ++j) {
      Pt3D p, q;
      double w = 0;
      ASSERT_EQ(NURB_SurfacePoint(a, i / 8.0, j / 8.0, &p, &w), 0);
      ASSERT_EQ(NURB_SurfacePoint(b, i / 8.0, j / 8.0, &q, &w), 0);
      EXPECT_NEAR(NURB_Distance(p, q), 0, tolerance) << i << "," << j;
    }
}

}  // namespace nurbtest
